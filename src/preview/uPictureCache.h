#pragma once

// Decoded pictures by file path: each file is read once and reused on every later tick.

#include <QHash>
#include <QImage>
#include <QString>

class TPictureCache {
public:
    // The picture of path, recognised by content (PNG, JPEG, GIF: its first frame); a null
    // image when the file is missing or cannot be decoded. Misses are remembered too.
    const QImage& Picture(const QString& path);
    void Clear() { Fpictures.clear(); }

    // Decodes a file without the cache, in the form the cache keeps.
    static QImage Decode(const QString& path);

private:
    QHash<QString, QImage> Fpictures;
};
