/*
 * Builds a whole palette PNG in memory and writes it in one go. Indices become unfiltered rows
 * that libdeflate compresses as zlib. The palette is split into PLTE colours and tRNS alphas. Each
 * chunk is framed with its length and a CRC-32, and a compression failure returns before the file
 * is opened.
 */
#include "model/uPngWriter.h"

#include <QFile>

#include <libdeflate.h>

#include <memory>

namespace {

// Level 2 writes animation frames about 10% larger than level 6 in a third of its time; the
// compression is most of the extraction's work.
constexpr int kDeflateLevel = 2;

// Big-endian, the byte order PNG uses for every length and size.
void putUint32(QByteArray* out, quint32 value) {
    out->append(char(value >> 24));
    out->append(char(value >> 16));
    out->append(char(value >> 8));
    out->append(char(value));
}

void putChunk(QByteArray* out, const char* type, const char* data, qsizetype size) {
    putUint32(out, quint32(size));
    const qsizetype start = out->size();
    out->append(type, 4);
    out->append(data, size);
    // The CRC covers the four type bytes and the data but not the length, hence it starts at start
    // and spans size + 4 bytes.
    putUint32(out, libdeflate_crc32(0, out->constData() + start, size_t(size + 4)));
}

void putChunk(QByteArray* out, const char* type, const QByteArray& data) {
    putChunk(out, type, data.constData(), data.size());
}

QByteArray header(int width, int height) {
    QByteArray data;
    putUint32(&data, quint32(width));
    putUint32(&data, quint32(height));
    data.append("\x08\x03\x00\x00\x00", 5); // 8 bits, palette, deflate, no filter set, no interlace
    return data;
}

// Rows with the filter byte "none" before each: a palette picture gains little from filters.
QByteArray compressedRows(int width, int height, const uchar* indices) {
    // Each row gets one extra leading byte for the filter type, left at zero. For width 3, each
    // row is 4 bytes: 0, i0, i1, i2.
    const size_t stride = size_t(width) + 1;
    QByteArray raw(qsizetype(stride * size_t(height)), '\0');
    for (int y = 0; y < height; ++y)
        memcpy(raw.data() + stride * size_t(y) + 1, indices + size_t(y) * size_t(width),
               size_t(width));
    const std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
        libdeflate_alloc_compressor(kDeflateLevel), libdeflate_free_compressor);
    if (!compressor)
        return {};
    // The buffer is sized to the compressor's worst-case bound, and the result is cut to the bytes
    // written. A returned size of 0 leaves it empty, which WritePalettePng treats as failure.
    QByteArray packed(
        qsizetype(libdeflate_zlib_compress_bound(compressor.get(), size_t(raw.size()))), '\0');
    const size_t size =
        libdeflate_zlib_compress(compressor.get(), raw.constData(), size_t(raw.size()),
                                 packed.data(), size_t(packed.size()));
    packed.truncate(qsizetype(size));
    return packed;
}

} // namespace

bool WritePalettePng(const QString& path, int width, int height, const uchar* indices,
                     const QList<QRgb>& palette) {
    const QByteArray rows = compressedRows(width, height, indices);
    if (rows.isEmpty() || palette.isEmpty() || palette.size() > 256)
        return false;
    QByteArray colours, alphas;
    // tRNS is written only up to the last entry whose alpha is below 255, since missing trailing
    // alphas count as opaque. A fully opaque palette gets no tRNS chunk at all.
    qsizetype lastTranslucent = -1;
    for (qsizetype i = 0; i < palette.size(); ++i) {
        colours.append(char(qRed(palette[i])));
        colours.append(char(qGreen(palette[i])));
        colours.append(char(qBlue(palette[i])));
        alphas.append(char(qAlpha(palette[i])));
        if (qAlpha(palette[i]) != 255)
            lastTranslucent = i;
    }
    QByteArray png("\x89PNG\r\n\x1A\n", 8);
    png.reserve(rows.size() + colours.size() + alphas.size() + 100);
    putChunk(&png, "IHDR", header(width, height));
    putChunk(&png, "PLTE", colours);
    if (lastTranslucent >= 0)
        putChunk(&png, "tRNS", alphas.left(lastTranslucent + 1));
    putChunk(&png, "IDAT", rows);
    putChunk(&png, "IEND", nullptr, 0);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(png) == png.size() && file.flush();
}
