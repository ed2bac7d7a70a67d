#include "model/uGifFrames.h"

#include "core/AppUtils.h"
#include "core/uFolders.h"
#include "model/uGifDecoder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QImageWriter>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <array>
#include <deque>

namespace {

// zlib level 6 costs a third of level 9's time for nearly the same size on GIF frames.
constexpr int kPngQuality = 35;

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Open-addressed colour set of at most 256 entries; finds the palette index of each colour.
class TColourIndex {
public:
    // The index of colour, added when new; -1 once more than 256 colours were seen.
    int indexOf(QRgb colour) {
        size_t slot = (colour * 2654435761u) >> 23 & (kSlots - 1);
        while (FUsed[slot]) {
            if (FKeys[slot] == colour)
                return FValues[slot];
            slot = (slot + 1) & (kSlots - 1);
        }
        if (FColours.size() == 256)
            return -1;
        FUsed[slot] = true;
        FKeys[slot] = colour;
        FValues[slot] = uchar(FColours.size());
        FColours.push_back(colour);
        return FValues[slot];
    }
    const QList<QRgb>& colours() const { return FColours; }

private:
    static constexpr size_t kSlots = 512;
    std::array<bool, kSlots> FUsed{};
    std::array<QRgb, kSlots> FKeys{};
    std::array<uchar, kSlots> FValues{};
    QList<QRgb> FColours;
};

// The frame as a palette picture when it holds at most 256 colours; otherwise a null image.
QImage toIndexed(const QImage& frame) {
    QImage indexed(frame.size(), QImage::Format_Indexed8);
    TColourIndex palette;
    QRgb last = 0;
    int lastIndex = palette.indexOf(0);
    for (int y = 0; y < frame.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        uchar* target = indexed.scanLine(y);
        for (int x = 0; x < frame.width(); ++x) {
            if (source[x] != last) {
                last = source[x];
                lastIndex = palette.indexOf(last);
                if (lastIndex < 0)
                    return {};
            }
            target[x] = uchar(lastIndex);
        }
    }
    indexed.setColorTable(palette.colours());
    return indexed;
}

bool hasTransparency(const QImage& frame) {
    for (int y = 0; y < frame.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        for (int x = 0; x < frame.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return true;
    }
    return false;
}

bool writeFrame(const QImage& frame, const QString& path) {
    QImage picture = toIndexed(frame);
    if (picture.isNull())
        picture = hasTransparency(frame) ? frame : frame.convertToFormat(QImage::Format_RGB32);
    QImageWriter writer(path, "png");
    writer.setQuality(kPngQuality);
    return writer.write(picture);
}

// Decodes on the calling thread and writes the pictures on a pool of workers, a few frames
// ahead at most, so memory stays bounded however long the animation is.
class TFrameWriter {
public:
    TFrameWriter(const QString& folder, const QString& name, int total, TFrameProgress progress)
        : FFolder(folder), FName(name), FTotal(total), FProgress(std::move(progress)) {
        FPool.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
    }

    QStringList run(TGifDecoder* decoder) {
        const int ahead = 2 * FPool.maxThreadCount();
        for (int i = 0; i < FTotal && !FStopped && decoder->readNextFrame(); ++i) {
            const QString path = FFolder + FName + QString::number(i) + QStringLiteral(".png");
            const QImage frame = decoder->canvas().copy();
            FPending.push_back({path, QtConcurrent::run(&FPool, writeFrame, frame, path)});
            while (int(FPending.size()) >= ahead)
                finishOldest();
        }
        while (!FPending.empty())
            finishOldest();
        return FWritten;
    }

private:
    struct TPending {
        QString path;
        QFuture<bool> written;
    };

    void finishOldest() {
        const TPending pending = FPending.front();
        FPending.pop_front();
        if (FFailed || !pending.written.result()) {
            // A later picture without the one before it would break the frame order.
            FFailed = FStopped = true;
            QFile::remove(pending.path);
            return;
        }
        FWritten.append(pending.path);
        if (FProgress && !FStopped && !FProgress(int(FWritten.size()), FTotal))
            FStopped = true;
    }

    QThreadPool FPool;
    QString FFolder;
    QString FName;
    int FTotal;
    TFrameProgress FProgress;
    std::deque<TPending> FPending;
    QStringList FWritten;
    bool FStopped = false;
    bool FFailed = false;
};

} // namespace

int GifFrameCount(const QString& gifFile) {
    const QByteArray data = readFile(gifFile);
    return TGifDecoder(data).frameCount();
}

QStringList extractGifFrames(const QString& gifFile, const TFrameProgress& progress) {
    const QString name = FileNameWithoutExt(gifFile);
    // Without a name the folder would be the one that holds every GIF's frames.
    if (name.isEmpty())
        return {};
    const QByteArray data = readFile(gifFile);
    TGifDecoder decoder(data);
    const int total = decoder.frameCount();
    const QString folder = gifExtractPath(gifFile);
    if (QFileInfo::exists(folder))
        DeleteFolder(folder);
    QDir().mkpath(folder);
    if (total == 0)
        return {};
    return TFrameWriter(folder, name, total, progress).run(&decoder);
}
