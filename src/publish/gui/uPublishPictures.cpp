/*
 * Paints the wizard's pictures as pixmaps at run time. Each public function hands a drawing lambda
 * to paintPicture, which makes a transparent pixmap at the application's device pixel ratio and
 * scales the painter so the lambda always draws on a 100 x 100 grid, whatever size is asked for.
 * The key, success and tip pictures first fill a gradient circle with paintBadge and then draw
 * their symbol on top of it, so the order of the calls inside each lambda decides what covers
 * what.
 */
#include "publish/gui/uPublishPictures.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

// A transparent square picture of size logical pixels, painted on a 100 x 100 grid.
QPixmap paintPicture(int size, const std::function<void(QPainter&)>& paint) {
    // The backing store gets size times ratio device pixels, and giving the pixmap the same ratio
    // makes it show at size logical pixels; for example, size 48 at ratio 2 gives a 96 x 96 pixmap
    // that is drawn as 48 x 48.
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap picture(QSize(size, size) * ratio);
    picture.setDevicePixelRatio(ratio);
    // A new QPixmap's contents are undefined, so it is cleared first; otherwise the areas outside
    // the shapes would show stray pixels instead of transparency.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Maps the 100-unit grid onto size logical pixels: at size 48, grid coordinate 50 lands at 24.
    // Device pixels are already covered by the pixmap's ratio, so they are not scaled again here.
    painter.scale(size / 100.0, size / 100.0);
    paint(painter);
    return picture;
}

void paintBadge(QPainter& painter, const QColor& top, const QColor& bottom) {
    // The gradient runs top to bottom over the whole grid, from top at y 0 to bottom at y 100.
    QLinearGradient fill(0, 0, 0, 100);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // The 4-unit margin on each side keeps the antialiased edge of the circle inside the picture.
    painter.drawEllipse(QRectF(4, 4, 92, 92));
}

} // namespace

QPixmap PhonePicture(int size) {
    return paintPicture(size, [](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x3d, 0xdc, 0x84));
        // The phone's body is drawn first, and the screen, moon, stars and button are painted over
        // it.
        painter.drawRoundedRect(QRectF(24, 4, 52, 92), 9, 9);
        QLinearGradient sky(0, 14, 0, 82);
        sky.setColorAt(0, QColor(0x0b, 0x1d, 0x4a));
        sky.setColorAt(1, QColor(0x3a, 0x5b, 0xa8));
        painter.setBrush(sky);
        painter.drawRect(QRectF(29, 14, 42, 68));
        painter.setBrush(QColor(0xff, 0xf3, 0xb0));
        // The pale disc is drawn before a second disc in the sky's bottom colour that overlaps it,
        // so that only a crescent stays visible; swapping the two calls would hide the moon.
        painter.drawEllipse(QRectF(50, 21, 13, 13));
        painter.setBrush(QColor(0x3a, 0x5b, 0xa8));
        painter.drawEllipse(QRectF(54, 19, 12, 12));
        painter.setBrush(Qt::white);
        // Each star is a small white dot of radius 1.6 grid units, at a fixed place on the screen.
        for (const QPointF& star :
             {QPointF(36, 26), QPointF(43, 40), QPointF(62, 47), QPointF(34, 57), QPointF(52, 66)})
            painter.drawEllipse(star, 1.6, 1.6);
        painter.setBrush(QColor(0x1f, 0x8f, 0x52));
        // The home button sits below the screen on the phone's body.
        painter.drawEllipse(QRectF(45, 85, 10, 7));
    });
}

QPixmap KeyPicture(int size) {
    return paintPicture(size, [](QPainter& painter) {
        paintBadge(painter, QColor(0xe8, 0xf1, 0xfb), QColor(0xc4, 0xd8, 0xf0));
        QPainterPath key;
        // The ring, shaft and two teeth are separate overlapping subpaths; the winding fill and
        // simplified() merge them into one outline, so the pen strokes only the key's outer edge
        // and not the seams between the parts.
        key.addEllipse(QRectF(18, 30, 36, 36));
        key.addRect(QRectF(48, 43, 36, 10));
        key.addRect(QRectF(70, 53, 7, 11));
        key.addRect(QRectF(60, 53, 6, 8));
        key.setFillRule(Qt::WindingFill);
        QLinearGradient gold(0, 30, 0, 66);
        gold.setColorAt(0, QColor(0xf6, 0xd3, 0x65));
        gold.setColorAt(1, QColor(0xc8, 0x8a, 0x12));
        painter.setPen(QPen(QColor(0x8a, 0x5d, 0x05), 2));
        painter.setBrush(gold);
        painter.drawPath(key.simplified());
        // The hole is painted over the key in the badge's top colour, so it only looks cut out.
        // The brown pen is still set at that point, so the hole gets an outline too.
        painter.setBrush(QColor(0xe8, 0xf1, 0xfb));
        painter.drawEllipse(QRectF(27, 41, 13, 13));
    });
}

QPixmap SuccessPicture(int size) {
    return paintPicture(size, [](QPainter& painter) {
        paintBadge(painter, QColor(0x4c, 0xc2, 0x6a), QColor(0x23, 0x8b, 0x3e));
        // The round caps and joins keep the thick 10-unit tick from ending in square corners.
        painter.setPen(QPen(Qt::white, 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF({{28, 52}, {43, 67}, {72, 35}}));
    });
}

QPixmap TipPicture(int size) {
    return paintPicture(size, [](QPainter& painter) {
        paintBadge(painter, QColor(0x5a, 0x9b, 0xe6), QColor(0x1f, 0x5f, 0xb4));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        // The dot and the stem of the "i" are both 14 units wide and share one horizontal
        // position, so they line up.
        painter.drawEllipse(QRectF(43, 20, 14, 14));
        painter.drawRoundedRect(QRectF(43, 40, 14, 40), 4, 4);
    });
}
