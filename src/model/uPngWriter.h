#pragma once

// Writes palette PNG files straight from colour indices, compressed in one piece with libdeflate,
// which is faster than zlib and compresses better at the same level.

#include <QList>
#include <QRgb>
#include <QString>

// Writes a width x height picture of palette indices (row by row, width bytes a row) with
// palette (at most 256 colours; alpha below 255 is kept). False when the file cannot be written.
bool WritePalettePng(const QString& path, int width, int height, const uchar* indices,
                     const QList<QRgb>& palette);
