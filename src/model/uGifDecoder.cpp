/*
 * Decodes the bytes of a GIF file one frame at a time onto a canvas of colour numbers. The
 * constructor reads the header and the global palette. nextImage walks the extension and image
 * blocks up to the next complete picture. readNextFrame disposes of the previous frame's area and
 * saves the region of a restore-previous frame. It then joins the sub-blocks, expands them with
 * TLzwDecoder into palette indices and draws them. Colours are numbered through FColourNumbers and
 * FColours, and start enters colour 0 first, so number 0 is transparent. frameCount and
 * canvasPixels scan from FFirstBlock without touching the decoding state.
 */
#include "model/uGifDecoder.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// There are 2^12 table entries, one for each possible 12-bit code.
constexpr int kMaxCodes = 4096;
constexpr int kMaxCodeSize = 12;
// Opaque black is used for indices past the end of the frame's palette.
constexpr QRgb kMissingColour = 0xFF000000;

// These are the graphic control disposal values. Values 0, 1 and any others leave the canvas as
// drawn, because disposePrevious acts only on 2 and 3.
enum TDisposal { dsNone = 1, dsBackground = 2, dsPrevious = 3 };

// Reads a little-endian 16-bit value: bytes 0x40 0x01 give 0x140 = 320.
int readWord(const uchar* p) {
    return p[0] | (p[1] << 8);
}

// Expands GIF LZW data into out (sized to the frame's pixels); returns the pixels produced.
// Corrupt or short data gives the pixels decoded up to the fault.
class TLzwDecoder {
public:
    // A minimum code size outside 1..11 gives 0 pixels. Every call resets the bit reader and seeds
    // the root codes below clear: each stands for one byte, its own value. The clear and end
    // entries are never filled, because run handles those codes before any table lookup.
    qsizetype decode(const std::vector<uchar>& in, int minCodeSize, std::vector<uchar>* out) {
        if (minCodeSize < 1 || minCodeSize > 11)
            return 0;
        FIn = in.data();
        FInSize = qsizetype(in.size());
        FInPos = 0;
        FBits = 0;
        FBitCount = 0;
        const int clear = 1 << minCodeSize;
        for (int code = 0; code < clear; ++code) {
            FPrefix[code] = 0;
            FSuffix[code] = uchar(code);
            FFirst[code] = uchar(code);
            FLength[code] = 1;
        }
        return run(minCodeSize, out->data(), qsizetype(out->size()));
    }

private:
    // Codes are packed least significant bit first. With size 3, the byte 0xAC (10101100) gives
    // 100 = 4 and leaves 10101 for the next code. When the input runs out before a whole code is
    // held, the result is false.
    bool readCode(int size, int* code) {
        while (FBitCount < size) {
            if (FInPos >= FInSize)
                return false;
            FBits |= quint64(FIn[FInPos++]) << FBitCount;
            FBitCount += 8;
        }
        *code = int(FBits & ((1u << size) - 1));
        FBits >>= size;
        FBitCount -= size;
        return true;
    }

    // Writes the string of code at out[pos...], clipped to total; returns its full length.
    int writeString(int code, uchar* out, qsizetype pos, qsizetype total) const {
        const int length = FLength[code];
        // The prefix chain holds a string from its last byte backwards, so the string is filled
        // from right to left.
        for (int i = length - 1; i >= 0; --i) {
            if (pos + i < total)
                out[pos + i] = FSuffix[code];
            code = FPrefix[code];
        }
        return length;
    }

    // Codes start one bit wider than the minimum. With minCodeSize 2: clear is 4, end is 5, codes
    // are 3 bits and new entries start at 6. The first code after a clear must be a root and adds
    // nothing to the table. Each later code adds previous plus the first byte of the current
    // string. Decoding stops at the end code, at an impossible code, when the output is full or
    // when the input runs out.
    qsizetype run(int minCodeSize, uchar* out, qsizetype total) {
        const int clear = 1 << minCodeSize;
        const int endCode = clear + 1;
        int codeSize = minCodeSize + 1;
        int next = clear + 2;
        int previous = -1;
        qsizetype pos = 0;
        int code = 0;
        while (pos < total && readCode(codeSize, &code)) {
            if (code == clear) {
                codeSize = minCodeSize + 1;
                next = clear + 2;
                previous = -1;
                continue;
            }
            if (code == endCode)
                break;
            if (previous < 0) {
                if (code >= clear)
                    break;
                pos += writeString(code, out, pos, total);
                previous = code;
                continue;
            }
            // A code above next is not in the table yet. A code equal to next cannot be built once
            // all 4096 entries are used.
            if (code > next || (code == next && next >= kMaxCodes))
                break;
            if (next < kMaxCodes) {
                // For code == next the new entry is previous + its own first byte.
                const uchar first = code < next ? FFirst[code] : FFirst[previous];
                FPrefix[next] = uint16_t(previous);
                FSuffix[next] = first;
                FFirst[next] = FFirst[previous];
                FLength[next] = uint16_t(FLength[previous] + 1);
                ++next;
                // When next reaches 8 with 3-bit codes, the width becomes 4 bits. At 12 bits the
                // table stays frozen, and codes are still read at 12 bits until a clear.
                if (next == (1 << codeSize) && codeSize < kMaxCodeSize)
                    ++codeSize;
            }
            pos += writeString(code, out, pos, total);
            previous = code;
        }
        // The last string can run past total, because pos adds its full length.
        return std::min(pos, total);
    }

    const uchar* FIn = nullptr;
    qsizetype FInSize = 0;
    qsizetype FInPos = 0;
    quint64 FBits = 0;
    int FBitCount = 0;
    // For each code the table keeps the code of the string without its last byte, the last byte,
    // the first byte and the length.
    std::array<uint16_t, kMaxCodes> FPrefix{};
    std::array<uchar, kMaxCodes> FSuffix{};
    std::array<uchar, kMaxCodes> FFirst{};
    std::array<uint16_t, kMaxCodes> FLength{};
};

// Row of the frame that the n-th decoded row fills, for interlaced frames.
std::vector<int> interlacedRows(int height) {
    std::vector<int> rows;
    rows.reserve(size_t(height));
    static constexpr int starts[] = {0, 4, 2, 1};
    static constexpr int steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = starts[pass]; y < height; y += steps[pass])
            rows.push_back(y);
    return rows;
}

} // namespace

// The 13 bytes are the signature, the screen width and height, the flags, the background index and
// one more byte. A global palette with flags&7 = 7 has 2<<7 = 256 entries, or 768 bytes. A palette
// that runs past the data leaves the decoder invalid.
TGifDecoder::TGifDecoder(const QByteArray& data) : FData(data) {
    const auto* p = reinterpret_cast<const uchar*>(data.constData());
    if (data.size() < 13 || (std::memcmp(p, "GIF87a", 6) != 0 && std::memcmp(p, "GIF89a", 6) != 0))
        return;
    FScreenWidth = readWord(p + 6);
    FScreenHeight = readWord(p + 8);
    const int flags = p[10];
    FBackgroundIndex = p[11];
    FFirstBlock = 13;
    if (flags & 0x80) {
        FGlobalPaletteSize = 2 << (flags & 7);
        FGlobalPalette = p + 13;
        FFirstBlock += 3 * FGlobalPaletteSize;
        if (FFirstBlock > data.size())
            return;
    }
    FPos = FFirstBlock;
    FValid = true;
}

// Each sub-block is a length byte followed by that many bytes, and a zero length ends the chain.
// The result is true only when that terminator is found and all the data lies inside the file.
bool TGifDecoder::skipSubBlocks(qsizetype* pos) const {
    const auto* p = reinterpret_cast<const uchar*>(FData.constData());
    const qsizetype size = FData.size();
    while (*pos < size) {
        const int length = p[*pos];
        *pos += 1 + length;
        if (length == 0)
            return *pos <= size;
    }
    return false;
}

// Walks the blocks from pos to the next picture whose data is complete, gathering its graphic
// control settings; leaves pos after that picture.
bool TGifDecoder::nextImage(qsizetype* pos, TImageBlock* block) const {
    const auto* p = reinterpret_cast<const uchar*>(FData.constData());
    const qsizetype size = FData.size();
    *block = TImageBlock();
    while (*pos < size) {
        const uchar introducer = p[(*pos)++];
        if (introducer == 0x21) {
            if (*pos >= size)
                return false;
            const uchar label = p[(*pos)++];
            // Graphic control needs a size byte of at least 4. Bits 2 to 4 of its flags hold the
            // disposal, bit 0 says whether a transparent index is given, and that index is at byte
            // 4.
            if (label == 0xF9 && *pos + 5 <= size && p[*pos] >= 4) {
                const int flags = p[*pos + 1];
                block->disposal = (flags >> 2) & 7;
                block->transparentIndex = (flags & 1) ? p[*pos + 4] : -1;
            }
            if (!skipSubBlocks(pos))
                return false;
        } else if (introducer == 0x2C) {
            if (*pos + 10 > size)
                return false;
            const uchar* d = p + *pos;
            block->left = readWord(d);
            block->top = readWord(d + 2);
            block->width = readWord(d + 4);
            block->height = readWord(d + 6);
            block->interlaced = d[8] & 0x40;
            *pos += 9;
            block->palette = FGlobalPalette;
            block->paletteSize = FGlobalPaletteSize;
            // A local palette replaces the global one for this frame only. Running past the end is
            // caught by the check that follows.
            if (d[8] & 0x80) {
                block->paletteSize = 2 << (d[8] & 7);
                block->palette = p + *pos;
                *pos += 3 * block->paletteSize;
            }
            if (*pos >= size)
                return false;
            block->minCodeSize = p[(*pos)++];
            block->dataStart = *pos;
            return skipSubBlocks(pos);
        } else {
            return false; // the trailer, or bytes that are no block
        }
    }
    return false;
}

// This uses the same rule as start. A zero screen with the first frame at left 10, width 100, top
// 5 and height 50 gives 110*55 = 6050.
qint64 TGifDecoder::canvasPixels() const {
    TImageBlock first;
    qsizetype pos = FFirstBlock;
    if (!FValid || !nextImage(&pos, &first))
        return 0;
    const qint64 width = FScreenWidth > 0 ? FScreenWidth : first.left + first.width;
    const qint64 height = FScreenHeight > 0 ? FScreenHeight : first.top + first.height;
    return width * height;
}

// Counting stops at the trailer, at a byte that starts no block, or at a picture cut short.
int TGifDecoder::frameCount() const {
    if (!FValid)
        return 0;
    int count = 0;
    qsizetype pos = FFirstBlock;
    TImageBlock block;
    while (nextImage(&pos, &block))
        ++count;
    return count;
}

// The payloads are joined without bounds checks; this relies on nextImage having already checked
// the chain with skipSubBlocks.
void TGifDecoder::gatherData(qsizetype pos, std::vector<uchar>* out) const {
    const auto* p = reinterpret_cast<const uchar*>(FData.constData());
    out->clear();
    for (int length = p[pos]; length != 0; length = p[pos]) {
        out->insert(out->end(), p + pos + 1, p + pos + 1 + length);
        pos += 1 + length;
    }
}

// The same colour always gets the same number, and numbers are dense from 0 in the order colours
// are first met.
quint32 TGifDecoder::colourNumber(QRgb colour) {
    const auto [entry, added] = FColourNumbers.try_emplace(colour, quint32(FColours->size()));
    if (added) {
        // Lists handed out stay as they are; a new colour goes into a fresh copy.
        if (FColours.use_count() > 1)
            FColours = std::make_shared<std::vector<QRgb>>(*FColours);
        FColours->push_back(colour);
    }
    return entry->second;
}

// What lies outside the first frame: transparent when that frame uses transparency, otherwise
// the screen's background colour, as ImageMagick composes it.
quint32 TGifDecoder::screenBackground(const TImageBlock& first) {
    // With no global palette the result is 0. Otherwise the index is clamped to the last entry:
    // index 9 with a 4-entry palette uses entry 3.
    if (first.transparentIndex >= 0 || FGlobalPaletteSize == 0)
        return 0;
    const uchar* c = FGlobalPalette + 3 * std::min(FBackgroundIndex, FGlobalPaletteSize - 1);
    return colourNumber(qRgb(c[0], c[1], c[2]));
}

// Only the part of the canvas a frame covers is kept for "restore previous": a full copy per
// frame would cost a whole canvas of memory and time for every tiny frame.
void TGifDecoder::saveRegion(const TImageBlock& block) {
    // The rows of the clipped rectangle are stored one after another, each x1-x0 wide.
    // disposePrevious clips FPrevious in the same way to read them back.
    FSaved.clear();
    const int x0 = block.left;
    const int x1 = std::min(FWidth, block.left + block.width);
    const int y1 = std::min(FHeight, block.top + block.height);
    for (int y = block.top; y < y1 && x0 < x1; ++y) {
        const auto row = FCanvas.begin() + qsizetype(y) * FWidth;
        FSaved.insert(FSaved.end(), row + x0, row + x1);
    }
}

// Runs before the next frame is drawn. Background disposal clears to number 0, which is
// transparent, not to the background colour.
void TGifDecoder::disposePrevious() {
    const int x0 = FPrevious.left;
    const int x1 = std::min(FWidth, FPrevious.left + FPrevious.width);
    const int y1 = std::min(FHeight, FPrevious.top + FPrevious.height);
    if (x0 >= x1 || FPrevious.top >= y1)
        return;
    if (FPrevious.disposal == dsPrevious) {
        auto saved = FSaved.cbegin();
        for (int y = FPrevious.top; y < y1; ++y, saved += x1 - x0)
            std::copy(saved, saved + (x1 - x0), FCanvas.begin() + qsizetype(y) * FWidth + x0);
    } else if (FPrevious.disposal == dsBackground) {
        for (int y = FPrevious.top; y < y1; ++y)
            std::fill_n(FCanvas.begin() + qsizetype(y) * FWidth + x0, x1 - x0, 0u);
    }
}

void TGifDecoder::draw(const TImageBlock& block, const std::vector<uchar>& indices,
                       qsizetype decoded) {
    // The palette map is rebuilt for each frame, because each frame may have its own palette.
    std::array<quint32, 256> numbers;
    numbers.fill(colourNumber(kMissingColour));
    for (int i = 0; i < block.paletteSize; ++i) {
        const uchar* c = block.palette + 3 * i;
        numbers[size_t(i)] = colourNumber(qRgb(c[0], c[1], c[2]));
    }
    const std::vector<int> rows =
        block.interlaced ? interlacedRows(block.height) : std::vector<int>();
    const int x1 = std::min(FWidth, block.left + block.width);
    const int transparent = block.transparentIndex;
    // A row is drawn only if the decoded pixels reach its start, and a partial row stops where
    // they end. With width 10 and 25 pixels decoded, rows 0 and 1 are full and row 2 gets its
    // first 5 pixels.
    for (int n = 0; n < block.height && qsizetype(n) * block.width < decoded; ++n) {
        const int y = block.top + (block.interlaced ? rows[size_t(n)] : n);
        if (y >= FHeight || block.left >= x1)
            continue;
        quint32* line = FCanvas.data() + qsizetype(y) * FWidth;
        // The source pointer is moved back by left, so that source[x] is the row's pixel at
        // x-left. Pixels of the transparent index leave the canvas as it was.
        const uchar* source = indices.data() + qsizetype(n) * block.width - block.left;
        const int end =
            int(std::min<qsizetype>(x1, decoded - qsizetype(n) * block.width + block.left));
        for (int x = block.left; x < end; ++x) {
            const uchar index = source[x];
            if (index != transparent)
                line[x] = numbers[index];
        }
    }
}

// Called once, by the first frame that readNextFrame accepts.
bool TGifDecoder::start(const TImageBlock& first) {
    // A zero logical screen is taken from the first frame, as viewers do.
    FWidth = FScreenWidth > 0 ? FScreenWidth : first.left + first.width;
    FHeight = FScreenHeight > 0 ? FScreenHeight : first.top + first.height;
    // The limit is 1<<24 = 16,777,216 pixels: 4096x4096 is decoded, 4097x4096 is not.
    if (FWidth <= 0 || FHeight <= 0 || qint64(FWidth) * FHeight > kMaxCanvasPixels)
        return false;
    FColours = std::make_shared<std::vector<QRgb>>();
    colourNumber(0);
    FCanvas.assign(size_t(FWidth) * size_t(FHeight), screenBackground(first));
    FStarted = true;
    return true;
}

// A refused frame leaves the canvas and FPos unchanged, because every check runs before any state
// changes. The order matters: the previous frame is disposed of, then this frame's region is
// saved, and only then is it drawn.
bool TGifDecoder::readNextFrame() {
    if (!FValid)
        return false;
    TImageBlock block;
    qsizetype pos = FPos;
    if (!nextImage(&pos, &block))
        return false;
    const qint64 pixels = qint64(block.width) * block.height;
    if (pixels > kMaxCanvasPixels)
        return false;
    if (FStarted)
        disposePrevious();
    else if (!start(block))
        return false;
    FPos = pos;
    if (block.disposal == dsPrevious)
        saveRegion(block);
    // Indices past the decoded count may hold values from an earlier frame. draw reads only the
    // decoded part.
    FIndices.resize(size_t(pixels));
    gatherData(block.dataStart, &FCompressed);
    TLzwDecoder lzw;
    const qsizetype decoded = lzw.decode(FCompressed, block.minCodeSize, &FIndices);
    draw(block, FIndices, decoded);
    FPrevious = block;
    return true;
}

// Number 0 maps to colour 0, so transparent pixels come out as all-zero ARGB.
QImage TGifDecoder::canvas() const {
    QImage image(FWidth, FHeight, QImage::Format_ARGB32);
    for (int y = 0; y < FHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < FWidth; ++x)
            line[x] = (*FColours)[FCanvas[size_t(y) * size_t(FWidth) + size_t(x)]];
    }
    return image;
}
