#pragma once

// State of the design canvas shared by its implementation files.

#include "editor/uCanvasItems.h"
#include "editor/uDesignCanvas.h"

#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QTimer>

class TBasicInfo;

// One position value of a canvas rectangle or of a TBasicInfo.
int RectValue(const QRect& rect, TPositionField field);
int InfoValue(const TBasicInfo& info, TPositionField field);
QRect InfoRect(const TBasicInfo& info);
void SetInfoValue(TBasicInfo& info, TPositionField field, int value);

struct TDesignCanvas::TPrivate {
    QGraphicsScene* scene = nullptr;
    TPictureItem* background = nullptr; // z 0, under every object
    QImage defaultPicture;              // default_object.png, loaded once

    QList<TCanvasObjectItem*> objects;   // z-order, back to front
    QList<TCanvasObjectItem*> selection; // in selection order

    TMouseMode mouseMode = mm_Select;
    int selectFromTo = -1;
    TCanvasObjectItem* selectedIndex = nullptr; // object whose move target is picked

    double zoom = 100;
    QString zoomLabel = QStringLiteral("100%");
    QTimer* zoomTimer = nullptr;

    // Drawing a new object or the target line: start in picture pixels and on screen.
    bool drawing = false;
    QPointF drawStart;
    QPoint drawStartView;
    QGraphicsRectItem* drawRect = nullptr;
    QGraphicsLineItem* line = nullptr;

    // Each drag and each move-target pick is one undoable step: its edits merge by this number.
    quintptr gesture = 0;

    // Scrolling by dragging with the middle button.
    bool panning = false;
    QPoint panLast;

    TCanvasObjectItem* ItemOf(const TObjectData* data) const;
};
