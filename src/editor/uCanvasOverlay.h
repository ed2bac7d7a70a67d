#pragma once

// What the design canvas draws over the objects: the move path of a selected object, from its
// start point to its end point. Lines and marks are a light stroke on a dark outline, so that
// they read on dark and light pictures alike, and keep their screen size at every zoom.

#include <QPointF>

class QPainter;

// from and to are picture pixels (the centre positions of the move effect); the painter draws in
// picture coordinates.
void DrawMovePath(QPainter* painter, const QPointF& from, const QPointF& to);

// An object's opacity in percent as a painter opacity from 0 to 1.
double PainterOpacity(int percent);
