#pragma once

// What the preview engine needs of the view it plays in: a background in layer 0 at picture
// coordinates 0,0, and further picture layers stacked in the order they were appended.

#include <QImage>
#include <QRect>

// How a layer shows its picture.
struct TLayerState {
    QRect rect;        // top-left corner and displayed size; the picture is stretched to it
    int angle = 0;     // degrees about the rectangle's centre; positive turns counter-clockwise
    int opacity = 255; // 0 invisible to 255 opaque
};

class TLayeredView {
public:
    virtual ~TLayeredView() = default;

    // Removes every layer but layer 0.
    virtual void RemoveObjectLayers() = 0;
    // Shows picture at its own size in layer 0 (a null picture shows no background).
    virtual void SetBackground(const QImage& picture) = 0;
    // Appends a hidden layer on top of all others and returns its index.
    virtual int AppendLayer() = 0;
    // Shows picture in layer as state says and makes the layer visible.
    virtual void ShowLayer(int layer, const QImage& picture, const TLayerState& state) = 0;
    virtual void HideLayer(int layer) = 0;
};
