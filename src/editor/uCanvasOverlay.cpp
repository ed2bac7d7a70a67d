#include "editor/uCanvasOverlay.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

const QColor kOutline(0, 0, 0, 230);
const QColor kStroke(255, 255, 255);
constexpr double kOutlineWidth = 5; // screen pixels
constexpr double kStrokeWidth = 2;
constexpr double kMarkRadius = 6;
constexpr double kArrowLength = 14;

// The path in screen pixels: the line, a ring at the start and an arrowhead at the end.
QPainterPath PathShape(const QPointF& from, const QPointF& to) {
    QPainterPath shape;
    const QLineF line(from, to);
    const double length = line.length();
    const QPointF unit = length > 0 ? (to - from) / length : QPointF(1, 0);
    const QPointF normal(-unit.y(), unit.x());
    shape.addEllipse(from, kMarkRadius, kMarkRadius);
    if (length > kMarkRadius) {
        shape.moveTo(from + unit * kMarkRadius);
        shape.lineTo(to);
    }
    const QPointF back = to - unit * kArrowLength;
    shape.moveTo(back + normal * (kArrowLength / 2));
    shape.lineTo(to);
    shape.lineTo(back - normal * (kArrowLength / 2));
    return shape;
}

} // namespace

void DrawMovePath(QPainter* painter, const QPointF& from, const QPointF& to) {
    // Drawn in screen pixels, so that the marks stay readable when zoomed far out or in.
    const QTransform world = painter->worldTransform();
    const QPainterPath shape =
        PathShape(world.map(from + QPointF(0.5, 0.5)), world.map(to + QPointF(0.5, 0.5)));
    painter->save();
    painter->resetTransform();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(kOutline, kOutlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->drawPath(shape);
    painter->setPen(QPen(kStroke, kStrokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->drawPath(shape);
    painter->restore();
}

double PainterOpacity(int percent) {
    return std::clamp(percent, 0, 100) / 100.0;
}
