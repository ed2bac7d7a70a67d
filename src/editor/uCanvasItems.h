#pragma once

// Graphics items of the design canvas: a picture stretched over a rectangle of whole picture
// pixels, the image object that carries its TObjectData, and its eight resize handles.

#include <QGraphicsItem>
#include <QImage>
#include <QRect>
#include <QString>

#include <memory>

class TObjectData;

// A picture stretched over (0, 0, width, height) in item coordinates. When shown smaller than
// the picture it draws a copy shrunk with the Hermite filter for the current zoom.
class TPictureItem : public QGraphicsItem {
public:
    explicit TPictureItem(QGraphicsItem* parent = nullptr);

    const QImage& Picture() const { return FPicture; }
    void SetPicture(const QImage& picture);
    QSize Size() const { return FSize; }
    void SetSize(const QSize& size);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void DrawPicture(QPainter* painter);

private:
    QImage FPicture;
    QSize FSize;
    QImage FShrunk; // FPicture at FShrunk's size, for a zoomed-out view
};

enum THandleEdge { he_Left = 1, he_Top = 2, he_Right = 4, he_Bottom = 8 };

class TCanvasObjectItem;

// A small square at a corner or side of a selected object; dragging it resizes the object.
class TResizeHandle : public QGraphicsRectItem {
public:
    TResizeHandle(TCanvasObjectItem* object, int edges);
    int Edges() const { return FEdges; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;

private:
    TCanvasObjectItem* FObject;
    int FEdges;
};

// One image object of the design, showing a TObjectData of the design document (not owned). Its
// rectangle is whole pixels of the
// background: left/top are the item's position, width/height its size (inclusive rule: the
// right edge pixel is left + width - 1).
class TCanvasObjectItem : public TPictureItem {
public:
    enum { Type = UserType + 1 };

    explicit TCanvasObjectItem(const TObjectData* data);
    ~TCanvasObjectItem() override;

    int type() const override { return Type; }
    const TObjectData* Data() const { return FData; }
    // The file the shown picture was loaded from.
    const QString& PictureFile() const { return FPictureFile; }
    void SetPictureFile(const QString& file) { FPictureFile = file; }

    QRect Rect() const; // left, top, width, height
    void SetRect(const QRect& rect);
    // Whole numbers; a width or height below 1 becomes 1.
    void SetLeft(int value);
    void SetTop(int value);
    void SetWidth(int value);
    void SetHeight(int value);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void PlaceHandles();

    const TObjectData* FData;
    QString FPictureFile;
    QList<TResizeHandle*> FHandles;
};
