#pragma once

// A GIF decoder that composes every frame on the logical screen as a viewer shows it:
// transparent pixels leave what lies below, and each frame's disposal (keep, clear to
// transparent, restore the previous picture) applies before the next frame.

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <vector>

class TGifDecoder {
public:
    // The decoder keeps a reference to data; it must outlive the decoder.
    explicit TGifDecoder(const QByteArray& data);

    // False when the header or the logical screen cannot be read.
    bool isValid() const { return FValid; }

    // Frames whose data lies complete in the file, counted without decoding them.
    int frameCount() const;

    // Composes the next frame on the canvas; false after the last complete frame.
    bool readNextFrame();

    // The composed frame (ARGB32, not premultiplied; transparent pixels are 0).
    const QImage& canvas() const { return FCanvas; }

private:
    struct TImageBlock {
        int left = 0, top = 0, width = 0, height = 0;
        bool interlaced = false;
        int transparentIndex = -1;
        int disposal = 0;
        const uchar* palette = nullptr; // RGB triples
        int paletteSize = 0;
        int minCodeSize = 0;
        qsizetype dataStart = 0; // first sub-block of the picture data
    };

    bool nextImage(qsizetype* pos, TImageBlock* block) const;
    bool skipSubBlocks(qsizetype* pos) const;
    void gatherData(qsizetype pos, std::vector<uchar>* out) const;
    QRgb screenBackground(const TImageBlock& first) const;
    void disposePrevious();
    void draw(const TImageBlock& block, const std::vector<uchar>& indices, qsizetype decoded);

    const QByteArray& FData;
    bool FValid = false;
    int FScreenWidth = 0;
    int FScreenHeight = 0;
    const uchar* FGlobalPalette = nullptr;
    int FGlobalPaletteSize = 0;
    int FBackgroundIndex = 0;
    qsizetype FFirstBlock = 0;
    qsizetype FPos = 0;
    bool FStarted = false;

    QImage FCanvas;
    QImage FSaved; // the canvas before a frame that restores the previous picture
    TImageBlock FPrevious;
    std::vector<uchar> FCompressed;
    std::vector<uchar> FIndices;
};
