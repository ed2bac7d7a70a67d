/*
 * Decodes each picture into one of two 32-bit formats and keeps the result keyed by the path
 * string as given, so two spellings of one file are decoded and stored separately.
 */
#include "preview/uPictureCache.h"

#include <QImageReader>

const QImage& TPictureCache::Picture(const QString& path) {
    auto found = Fpictures.constFind(path);
    if (found == Fpictures.constEnd())
        found = Fpictures.insert(path, Decode(path));
    // The reference points into the hash, so the next miss or Clear can invalidate it.
    return *found;
}

QImage TPictureCache::Decode(const QString& path) {
    if (path.isEmpty())
        return {};
    QImageReader reader(path);
    // The content decides the format, even when the file's extension names another one.
    reader.setDecideFormatFromContent(true);
    const QImage picture = reader.read();
    if (picture.isNull())
        return {};
    // Premultiplied alpha (or opaque RGB) is what painting blends fastest.
    return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                             : QImage::Format_RGB32);
}
