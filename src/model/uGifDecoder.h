#pragma once

// A GIF decoder that composes every frame on the logical screen as a viewer shows it:
// transparent pixels leave what lies below, and each frame's disposal (keep, clear to
// transparent, restore the previous picture) applies before the next frame.

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class TGifDecoder {
public:
    // The largest canvas decoded, in pixels (64 MiB of colour numbers, as Qt's image reader
    // bounds its allocations); a larger GIF gives no frame.
    static constexpr qint64 kMaxCanvasPixels = qint64(1) << 24;

    // The decoder keeps a reference to data; it must outlive the decoder.
    explicit TGifDecoder(const QByteArray& data);

    // False when the header or the logical screen cannot be read.
    bool isValid() const { return FValid; }

    // Frames whose data lies complete in the file, counted without decoding them.
    int frameCount() const;
    // The pixels of the canvas the frames are composed on (the logical screen, or the first
    // frame's extent when the screen is zero), found without decoding; 0 without a frame.
    qint64 canvasPixels() const;

    // Composes the next frame on the canvas; false after the last complete frame.
    bool readNextFrame();

    int width() const { return FWidth; }
    int height() const { return FHeight; }

    // The composed frame, row by row, as colour numbers: pixel i shows colours()[pixels()[i]].
    // Number 0 is transparent.
    const std::vector<quint32>& pixels() const { return FCanvas; }
    // The colours met so far. The list is never changed once handed out, so it may be read
    // on another thread while decoding goes on.
    std::shared_ptr<const std::vector<QRgb>> colours() const { return FColours; }

    // The composed frame as a picture (ARGB32, not premultiplied; transparent pixels are 0).
    QImage canvas() const;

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
    bool start(const TImageBlock& first);
    quint32 colourNumber(QRgb colour);
    quint32 screenBackground(const TImageBlock& first);
    void disposePrevious();
    void saveRegion(const TImageBlock& block);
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

    int FWidth = 0;
    int FHeight = 0;
    std::vector<quint32> FCanvas;
    // What a frame that restores the previous picture covers, as it was before the frame.
    std::vector<quint32> FSaved;
    std::unordered_map<QRgb, quint32> FColourNumbers;
    std::shared_ptr<std::vector<QRgb>> FColours;
    TImageBlock FPrevious;
    std::vector<uchar> FCompressed;
    std::vector<uchar> FIndices;
};
