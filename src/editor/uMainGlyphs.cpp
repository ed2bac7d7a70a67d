/*
 * Draws every command icon with QPainter instead of loading image files. Glyph renders one shape
 * at two sizes and hands both to a QIcon. Each shape is painted in a 32 by 32 unit space, and the
 * painter's scale stretches that space to the pixmap. The small helpers (pen, arrow, magnifier,
 * stack, frameStrip) hold the strokes that several shapes share, and paint picks the shape for a
 * TGlyph.
 */
#include "editor/uMainGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

const QColor kInk(0x3a, 0x40, 0x4c);
const QColor kBlue(0x2f, 0x6f, 0xd8);
const QColor kSky(0x8c, 0xc4, 0xf2);
const QColor kGreen(0x3c, 0xa5, 0x5c);
const QColor kOrange(0xf0, 0xa2, 0x2c);
const QColor kRed(0xd6, 0x45, 0x41);

// Round caps and joins keep short strokes and polygon corners soft at both icon sizes. When no
// width is given, the stroke is 2.2 units, which becomes 4.4 pixels on the 64-pixel copy.
QPen pen(const QColor& color, qreal width = 2.2) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Draws the shaft, then two head strokes from the tip, each going back 6 units along the unit
// direction d and 5 units along its normal n. Example: from (16,16) to (26,16) gives d (1,0) and n
// (0,1), so the head strokes end at (20,21) and (20,11).
void arrow(QPainter& p, QPointF from, QPointF to) {
    p.drawLine(from, to);
    const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF n(-d.y(), d.x());
    p.drawLine(to, to - d * 6 + n * 5);
    p.drawLine(to, to - d * 6 - n * 5);
}

// The circle and the handle are always drawn. "+" adds both bars, "-" adds only the horizontal
// one, and any other sign, such as the empty string used for gl_Magnifier, leaves the lens blank.
void magnifier(QPainter& p, const QString& sign) {
    p.setPen(pen(kInk, 2.6));
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawEllipse(QPointF(13, 13), 9, 9);
    p.setPen(pen(kInk, 4.5));
    p.drawLine(QPointF(20, 20), QPointF(28, 28));
    p.setPen(pen(kBlue, 2.6));
    if (sign == QLatin1String("+") || sign == QLatin1String("-"))
        p.drawLine(QPointF(8.5, 13), QPointF(17.5, 13));
    if (sign == QLatin1String("+"))
        p.drawLine(QPointF(13, 8.5), QPointF(13, 17.5));
}

// The rectangle painted second covers the first where they overlap. With frontOnTop the light back
// square is drawn first and the blue front square over it; otherwise the blue front square goes
// first and the light back square lies over it.
void stack(QPainter& p, bool frontOnTop) {
    const QRectF back(4, 4, 17, 17), front(11, 11, 17, 17);
    p.setPen(pen(kInk, 1.8));
    p.setBrush(frontOnTop ? QColor(0xdd, 0xe3, 0xec) : kBlue);
    p.drawRect(frontOnTop ? back : front);
    p.setBrush(frontOnTop ? kBlue : QColor(0xdd, 0xe3, 0xec));
    p.drawRect(frontOnTop ? front : back);
}

// The page outline shared by the add-frame and delete-frame icons; the caller draws its mark over
// it.
void frameStrip(QPainter& p) {
    p.setPen(pen(kInk, 1.8));
    p.setBrush(QColor(0xf3, 0xf5, 0xf8));
    p.drawRoundedRect(QRectF(6, 3, 20, 26), 2, 2);
}

// Coordinates here are in the 32-unit space set up by Glyph, not in pixels. gl_None draws nothing,
// so its icon stays fully transparent.
void paint(QPainter& p, TGlyph glyph) {
    switch (glyph) {
    case gl_None:
        break;
    case gl_Background:
        p.setPen(pen(kInk, 1.8));
        p.setBrush(kSky);
        p.drawRoundedRect(QRectF(3, 6, 26, 20), 2, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(kOrange);
        p.drawEllipse(QPointF(22, 12), 3, 3);
        p.setBrush(kGreen);
        p.drawPolygon(QPolygonF({{4, 25}, {12, 14}, {18, 21}, {21, 18}, {28, 25}}));
        break;
    case gl_AddObject:
        p.setPen(QPen(kInk, 1.6, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(4, 4, 19, 19));
        p.setPen(pen(kGreen, 3));
        p.drawLine(QPointF(24, 17), QPointF(24, 29));
        p.drawLine(QPointF(18, 23), QPointF(30, 23));
        break;
    case gl_Select:
        p.setPen(pen(kInk, 1.6));
        p.setBrush(Qt::white);
        p.drawPolygon(
            QPolygonF({{9, 4}, {9, 26}, {14, 21}, {18, 29}, {21, 28}, {17, 20}, {24, 20}}));
        break;
    case gl_Save:
        p.setPen(pen(kInk, 1.8));
        p.setBrush(kBlue);
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 3, 3);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 4, 14, 9));
        p.setBrush(QColor(0xdd, 0xe3, 0xec));
        p.drawRect(QRectF(8, 18, 16, 10));
        break;
    case gl_Open:
        p.setPen(pen(kInk, 1.8));
        p.setBrush(kOrange.lighter(130));
        p.drawPolygon(QPolygonF({{3, 8}, {12, 8}, {15, 11}, {27, 11}, {27, 26}, {3, 26}}));
        p.setBrush(kOrange);
        p.drawPolygon(QPolygonF({{3, 26}, {8, 15}, {30, 15}, {26, 26}}));
        break;
    case gl_Help:
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawEllipse(QPointF(16, 16), 13, 13);
        p.setPen(Qt::white);
        // The font size is scaled along with everything else, so the 64-pixel copy gets a text
        // size twice as large.
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 15, QFont::Bold));
        p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("?"));
        break;
    case gl_Build:
        p.setPen(pen(kInk, 1.8));
        p.setBrush(kGreen);
        p.drawRoundedRect(QRectF(8, 3, 16, 26), 3, 3);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(10, 7, 12, 16));
        p.setPen(pen(kOrange, 2.6));
        arrow(p, QPointF(16, 9), QPointF(16, 20));
        break;
    case gl_Screenshot:
        p.setPen(pen(kInk, 1.8));
        p.setBrush(QColor(0x55, 0x5d, 0x6b));
        p.drawRoundedRect(QRectF(3, 9, 26, 18), 3, 3);
        p.drawRect(QRectF(11, 5, 10, 5));
        p.setBrush(kSky);
        p.drawEllipse(QPointF(16, 18), 6, 6);
        break;
    case gl_FitWidth:
    // Both fit icons draw two arrows pointing outward from the centre (16,16). They run to x 26
    // and 6 for width, or to y 26 and 6 for height.
    case gl_FitHeight: {
        p.setPen(pen(kInk, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(4, 4, 24, 24));
        p.setPen(pen(kBlue, 2.4));
        const bool across = glyph == gl_FitWidth;
        const QPointF a(16, 16);
        arrow(p, a, across ? QPointF(26, 16) : QPointF(16, 26));
        arrow(p, a, across ? QPointF(6, 16) : QPointF(16, 6));
        break;
    }
    case gl_ActualSize:
        p.setPen(pen(kInk, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(4, 6, 24, 20));
        p.setPen(kBlue);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 9, QFont::Bold));
        p.drawText(QRectF(4, 6, 24, 20), Qt::AlignCenter, QStringLiteral("1:1"));
        break;
    case gl_ZoomIn:
        magnifier(p, QStringLiteral("+"));
        break;
    case gl_ZoomOut:
        magnifier(p, QStringLiteral("-"));
        break;
    case gl_Magnifier:
        magnifier(p, QString());
        break;
    case gl_AddFrame:
        frameStrip(p);
        p.setPen(pen(kGreen, 3));
        p.drawLine(QPointF(16, 10), QPointF(16, 22));
        p.drawLine(QPointF(10, 16), QPointF(22, 16));
        break;
    case gl_DeleteFrame:
        frameStrip(p);
        p.setPen(pen(kRed, 3));
        p.drawLine(QPointF(11, 11), QPointF(21, 21));
        p.drawLine(QPointF(21, 11), QPointF(11, 21));
        break;
    case gl_MoveFirst:
    case gl_MoveUp:
    case gl_MoveDown:
    case gl_MoveLast: {
        // First and Up point upward (shaft from y 27 to 8), and Down and Last point downward (y 5
        // to 24). The First and Last variants add a bar at the far end, at y 4 or y 28.
        const bool up = glyph == gl_MoveFirst || glyph == gl_MoveUp;
        p.setPen(pen(kBlue, 3));
        arrow(p, QPointF(16, up ? 27 : 5), QPointF(16, up ? 8 : 24));
        if (glyph == gl_MoveFirst || glyph == gl_MoveLast) {
            p.setPen(pen(kInk, 3));
            const qreal y = up ? 4 : 28;
            p.drawLine(QPointF(8, y), QPointF(24, y));
        }
        break;
    }
    case gl_Delete:
        p.setPen(pen(kInk, 1.8));
        p.setBrush(QColor(0xe9, 0xec, 0xf1));
        p.drawPolygon(QPolygonF({{8, 9}, {24, 9}, {22, 29}, {10, 29}}));
        p.drawLine(QPointF(5, 8), QPointF(27, 8));
        p.drawLine(QPointF(13, 4), QPointF(19, 4));
        p.setPen(pen(kRed, 2));
        p.drawLine(QPointF(13, 13), QPointF(14, 25));
        p.drawLine(QPointF(19, 13), QPointF(18, 25));
        break;
    case gl_Refresh: {
        p.setPen(pen(kGreen, 3));
        p.setBrush(Qt::NoBrush);
        // Qt measures arc angles in sixteenths of a degree. The arc starts at 90 degrees, the top
        // of the circle, and sweeps 270 degrees counter-clockwise, leaving the top-right quarter
        // open. The triangle sits at that start point, near (16,6).
        p.drawArc(QRectF(6, 6, 20, 20), 90 * 16, 270 * 16);
        p.setBrush(kGreen);
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({{14, 1}, {22, 6}, {14, 11}}));
        break;
    }
    case gl_BringToFront:
        stack(p, true);
        break;
    case gl_SendToBack:
        stack(p, false);
        break;
    case gl_Target:
        p.setPen(pen(kInk, 1.8));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(8, 24), 4, 4);
        p.setPen(QPen(QColor(128, 128, 128), 2, Qt::DashLine));
        p.drawLine(QPointF(11, 21), QPointF(22, 10));
        p.setPen(pen(kRed, 2.4));
        p.drawLine(QPointF(20, 4), QPointF(28, 12));
        p.drawLine(QPointF(28, 4), QPointF(20, 12));
        break;
    }
}

} // namespace

// Builds a 32-pixel and a 64-pixel copy of the same drawing so the icon has a sharp pixmap for
// both normal and doubled display scales. Example: for size 64 the scale is 2.0, so the point
// (16,16) lands at (32,32).
QIcon Glyph(TGlyph glyph) {
    QIcon icon;
    for (int size : {32, 64}) {
        QPixmap pixmap(size, size);
        // The fill clears the uninitialised pixmap so the areas a shape leaves unpainted stay
        // transparent.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 32.0, size / 32.0);
        paint(painter, glyph);
        // Ends the painter so the drawing is complete before the pixmap is added to the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
