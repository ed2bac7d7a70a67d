#pragma once

// A small GIF encoder for building test pictures: every frame's rectangle, palette,
// transparency, disposal and interlacing can be chosen freely.

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QRgb>

#include <algorithm>
#include <vector>

namespace GifWriter {

struct TFrame {
    QRect rect;                 // position and size on the logical screen
    std::vector<uchar> indices; // rect.width() * rect.height() palette indices, row by row
    QList<QRgb> localPalette;   // empty: the global palette
    int transparentIndex = -1;
    int disposal = 0; // 0 unspecified, 1 keep, 2 clear to background, 3 restore
    bool interlaced = false;
    bool deferredClear = false; // keep coding with a full string table instead of clearing it
};

namespace detail {

inline void putWord(QByteArray* out, int value) {
    out->append(char(value & 0xFF));
    out->append(char((value >> 8) & 0xFF));
}

// Palette size field: the table holds 2 << field entries.
inline int sizeField(qsizetype colours) {
    int field = 0;
    while ((2 << field) < colours)
        ++field;
    return field;
}

inline void putPalette(QByteArray* out, const QList<QRgb>& palette) {
    const int entries = 2 << sizeField(palette.size());
    for (int i = 0; i < entries; ++i) {
        const QRgb c = i < palette.size() ? palette[i] : 0;
        out->append(char(qRed(c)));
        out->append(char(qGreen(c)));
        out->append(char(qBlue(c)));
    }
}

class TBitWriter {
public:
    void put(int code, int size) {
        FBits |= quint32(code) << FCount;
        FCount += size;
        while (FCount >= 8) {
            FBytes.push_back(uchar(FBits & 0xFF));
            FBits >>= 8;
            FCount -= 8;
        }
    }
    std::vector<uchar> finish() {
        if (FCount > 0)
            FBytes.push_back(uchar(FBits & 0xFF));
        return FBytes;
    }

private:
    quint32 FBits = 0;
    int FCount = 0;
    std::vector<uchar> FBytes;
};

// LZW with a hashed string table; the table is reset with a clear code when it fills.
inline std::vector<uchar> compress(const std::vector<uchar>& indices, int minCodeSize,
                                   bool deferredClear) {
    constexpr int kSlots = 8192;
    const int clear = 1 << minCodeSize;
    std::vector<int> keys(kSlots), codes(kSlots);
    TBitWriter bits;
    int codeSize = minCodeSize + 1;
    int next = clear + 2;
    auto reset = [&] {
        std::fill(keys.begin(), keys.end(), -1);
        codeSize = minCodeSize + 1;
        next = clear + 2;
    };
    reset();
    bits.put(clear, codeSize);
    if (indices.empty()) {
        bits.put(clear + 1, codeSize);
        return bits.finish();
    }
    int prefix = indices[0];
    for (size_t i = 1; i < indices.size(); ++i) {
        const int key = (prefix << 8) | indices[i];
        int slot = int((unsigned(key) * 2654435761u) >> 19) & (kSlots - 1);
        while (keys[size_t(slot)] >= 0 && keys[size_t(slot)] != key)
            slot = (slot + 1) & (kSlots - 1);
        if (keys[size_t(slot)] == key) {
            prefix = codes[size_t(slot)];
            continue;
        }
        bits.put(prefix, codeSize);
        if (next < 4096) {
            keys[size_t(slot)] = key;
            codes[size_t(slot)] = next;
            if (next == (1 << codeSize))
                ++codeSize;
            ++next;
        } else if (!deferredClear) {
            bits.put(clear, codeSize);
            reset();
        }
        prefix = indices[i];
    }
    bits.put(prefix, codeSize);
    // The reader adds one more entry for the last code and may widen the code before the end code.
    if (next < 4096 && next == (1 << codeSize) && codeSize < 12)
        ++codeSize;
    bits.put(clear + 1, codeSize);
    return bits.finish();
}

inline std::vector<uchar> interlace(const std::vector<uchar>& indices, int width, int height) {
    std::vector<uchar> out;
    out.reserve(indices.size());
    static constexpr int starts[] = {0, 4, 2, 1};
    static constexpr int steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = starts[pass]; y < height; y += steps[pass])
            out.insert(out.end(), indices.begin() + qsizetype(y) * width,
                       indices.begin() + qsizetype(y + 1) * width);
    return out;
}

inline void putFrame(QByteArray* out, const TFrame& frame, int globalSizeField) {
    out->append("\x21\xF9\x04", 3);
    out->append(char((frame.disposal << 2) | (frame.transparentIndex >= 0 ? 1 : 0)));
    putWord(out, 10);
    out->append(char(std::max(frame.transparentIndex, 0)));
    out->append('\0');

    out->append('\x2C');
    putWord(out, frame.rect.left());
    putWord(out, frame.rect.top());
    putWord(out, frame.rect.width());
    putWord(out, frame.rect.height());
    const bool local = !frame.localPalette.isEmpty();
    const int field = local ? sizeField(frame.localPalette.size()) : globalSizeField;
    out->append(char((local ? 0x80 | field : 0) | (frame.interlaced ? 0x40 : 0)));
    if (local)
        putPalette(out, frame.localPalette);

    const int minCodeSize = std::max(2, field + 1);
    out->append(char(minCodeSize));
    const std::vector<uchar> data = compress(
        frame.interlaced ? interlace(frame.indices, frame.rect.width(), frame.rect.height())
                         : frame.indices,
        minCodeSize, frame.deferredClear);
    for (size_t pos = 0; pos < data.size(); pos += 255) {
        const size_t length = std::min<size_t>(255, data.size() - pos);
        out->append(char(length));
        out->append(reinterpret_cast<const char*>(data.data() + pos), qsizetype(length));
    }
    out->append('\0');
}

} // namespace detail

// A GIF89a file with a global palette (at least two colours) and the given frames.
inline QByteArray encode(int width, int height, const QList<QRgb>& palette,
                         const std::vector<TFrame>& frames) {
    QByteArray out("GIF89a");
    detail::putWord(&out, width);
    detail::putWord(&out, height);
    const int field = detail::sizeField(palette.size());
    out.append(char(0x80 | (7 << 4) | field));
    out.append('\0');
    out.append('\0');
    detail::putPalette(&out, palette);
    // Loop forever, as animations do.
    out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (const TFrame& frame : frames)
        detail::putFrame(&out, frame, field);
    out.append('\x3B');
    return out;
}

} // namespace GifWriter
