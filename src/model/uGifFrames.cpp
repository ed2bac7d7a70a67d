#include "model/uGifFrames.h"

#include "core/AppUtils.h"
#include "core/uFolders.h"
#include "model/uGifDecoder.h"
#include "model/uPngWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QImageWriter>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

namespace {

// Frames of more than 256 colours go through Qt, which maps this to zlib level 2: about 1.3
// times level 6's size in a third of its time.
constexpr int kPngQuality = 75;

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A composed frame handed to a writer: colour numbers and the colours they stand for.
struct TFrame {
    int width = 0;
    int height = 0;
    std::vector<quint32> pixels;
    std::shared_ptr<const std::vector<QRgb>> colours;
};

// The frame's pixels as palette indices with their colours; false when it holds more than 256.
bool toIndexed(const TFrame& frame, std::vector<uchar>* indices, QList<QRgb>* palette) {
    std::vector<int> paletteIndex(frame.colours->size(), -1);
    indices->resize(frame.pixels.size());
    uchar* target = indices->data();
    for (const quint32 number : frame.pixels) {
        int& index = paletteIndex[number];
        if (index < 0) {
            if (palette->size() == 256)
                return false;
            index = int(palette->size());
            palette->append((*frame.colours)[number]);
        }
        *target++ = uchar(index);
    }
    return true;
}

QImage toTrueColour(const TFrame& frame) {
    QImage image(frame.width, frame.height, QImage::Format_ARGB32);
    bool transparent = false;
    const quint32* source = frame.pixels.data();
    for (int y = 0; y < frame.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < frame.width; ++x, ++source) {
            line[x] = (*frame.colours)[*source];
            transparent |= *source == 0;
        }
    }
    return transparent ? image : image.convertToFormat(QImage::Format_RGB32);
}

bool writeFrame(const TFrame& frame, const QString& path) {
    std::vector<uchar> indices;
    QList<QRgb> palette;
    if (toIndexed(frame, &indices, &palette))
        return WritePalettePng(path, frame.width, frame.height, indices.data(), palette);
    QImageWriter writer(path, "png");
    writer.setQuality(kPngQuality);
    return writer.write(toTrueColour(frame));
}

// Frames waiting for a writer hold at most this many bytes of pixels (at least one frame).
constexpr qint64 kQueuedBytes = qint64(64) * 1024 * 1024;

// Decodes on the calling thread and writes the pictures on a pool of workers, a few frames
// ahead at most, so memory stays bounded however long the animation and large its canvas.
class TFrameWriter {
public:
    TFrameWriter(const QString& folder, const QString& name, int total, TFrameProgress progress)
        : FFolder(folder), FName(name), FTotal(total), FProgress(std::move(progress)) {
        FPool.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
    }

    QStringList run(TGifDecoder* decoder) {
        const qint64 frameBytes = qint64(sizeof(quint32)) * decoder->canvasPixels();
        const int ahead = int(std::clamp<qint64>(kQueuedBytes / std::max<qint64>(frameBytes, 1), 1,
                                                 2 * FPool.maxThreadCount()));
        for (int i = 0; i < FTotal && !FStopped && decoder->readNextFrame(); ++i) {
            const QString path = FFolder + FName + QString::number(i) + QStringLiteral(".png");
            TFrame frame{decoder->width(), decoder->height(), decoder->pixels(),
                         decoder->colours()};
            FPending.push_back(
                {path, QtConcurrent::run(&FPool, writeFrame, std::move(frame), path)});
            while (int(FPending.size()) >= ahead)
                finishOldest();
        }
        while (!FPending.empty())
            finishOldest();
        return FWritten;
    }

    bool cancelled() const { return FStopped && !FFailed; }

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

namespace {

QString tooLarge(const QString& gifFile, const QString& why) {
    return QStringLiteral("The GIF file \"%1\" is too large to extract: %2")
        .arg(QFileInfo(gifFile).fileName(), why);
}

// Why the GIF's frames are refused before anything is written; empty when they are not.
QString refusal(const QString& gifFile, const TGifDecoder& decoder, int total) {
    const qint64 canvas = decoder.canvasPixels();
    if (canvas > TGifDecoder::kMaxCanvasPixels)
        return tooLarge(gifFile, QStringLiteral("its picture has %1 million pixels, more than %2 "
                                                "million.")
                                     .arg(canvas / 1000000)
                                     .arg(TGifDecoder::kMaxCanvasPixels / 1000000));
    if (total > kMaxGifFrames)
        return tooLarge(
            gifFile,
            QStringLiteral("it has %1 frames, more than %2.").arg(total).arg(kMaxGifFrames));
    if (canvas * total > kMaxGifFramePixels)
        return tooLarge(
            gifFile,
            QStringLiteral("its %1 frames of %2 pixels each are too many.").arg(total).arg(canvas));
    return {};
}

} // namespace

TGifExtraction ExtractGifFramesReporting(const QString& gifFile, const TFrameProgress& progress) {
    TGifExtraction result;
    const QString name = FileNameWithoutExt(gifFile);
    // Without a name there is no file to extract.
    if (name.isEmpty())
        return result;
    const QByteArray data = readFile(gifFile);
    TGifDecoder decoder(data);
    const int total = decoder.frameCount();
    result.error = refusal(gifFile, decoder, total);
    if (!result.error.isEmpty())
        return result;
    const QString folder = gifExtractPath(gifFile);
    QDir().mkpath(gifExtractRoot());
    if (!RecreateFolderWithin(folder, gifExtractRoot())) {
        result.error = QStringLiteral("The frames of \"%1\" cannot be written into \"%2\".")
                           .arg(QFileInfo(gifFile).fileName(), folder);
        return result;
    }
    if (total == 0)
        return result;
    TFrameWriter writer(folder, SafeEntryName(name), total, progress);
    result.frames = writer.run(&decoder);
    result.cancelled = writer.cancelled();
    if (!result.cancelled && result.frames.size() < total)
        result.error = QStringLiteral("Only %1 of the %2 frames of \"%3\" could be written.")
                           .arg(result.frames.size())
                           .arg(total)
                           .arg(QFileInfo(gifFile).fileName());
    return result;
}

QStringList extractGifFrames(const QString& gifFile, const TFrameProgress& progress) {
    return ExtractGifFramesReporting(gifFile, progress).frames;
}
