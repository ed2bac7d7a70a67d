/*
 * Decides, before a picture is loaded, whether it can be loaded. The file must exist and be in a
 * format QImageReader recognises from its content. Its size at four bytes per pixel must fit
 * QImageReader's allocation limit, and it must decode when its header gives no size. Each failure
 * puts a user-facing text in why, when given, and returns false.
 */
#include "core/uPictureCheck.h"

#include <QFileInfo>
#include <QImageReader>

namespace {

constexpr qint64 kBytesPerPixel = 4; // pictures are held as 32-bit ARGB
constexpr qint64 kMegabyte = 1024 * 1024;

bool Fail(QString* why, const QString& text) {
    if (why)
        *why = text;
    return false;
}

qint64 AllocationLimitBytes() {
    const int limit = QImageReader::allocationLimit();
    // allocationLimit is in megabytes: 256 gives 268,435,456 bytes, while zero or a negative value
    // means no limit.
    return limit > 0 ? limit * kMegabyte : 0; // 0: no limit set
}

} // namespace

bool ExceedsAllocationLimit(QSize size) {
    const qint64 limit = AllocationLimitBytes();
    // The product is computed in qint64, so 50000 × 50000 × 4 = 10,000,000,000 does not overflow.
    // An invalid size never counts as over the limit.
    return size.isValid() && limit > 0 &&
           qint64(size.width()) * size.height() * kBytesPerPixel > limit;
}

bool CheckPicture(const QString& path, QString* why) {
    const QString name = QFileInfo(path).fileName();
    if (!QFileInfo(path).isFile())
        return Fail(why, QStringLiteral("The file \"%1\" does not exist.").arg(path));
    QImageReader reader(path);
    // The content, not the suffix, decides the format, so a PNG named ".jpg" still reads.
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return Fail(why, QStringLiteral("\"%1\" is not a picture that can be read. Please choose "
                                        "a PNG, JPEG or GIF picture.")
                             .arg(name));
    const QSize size = reader.size();
    if (ExceedsAllocationLimit(size))
        return Fail(why, QStringLiteral("\"%1\" is too large to load (%2 \u00d7 %3 pixels). Please "
                                        "choose a picture of at most %4 million pixels.")
                             .arg(name)
                             .arg(size.width())
                             .arg(size.height())
                             .arg(AllocationLimitBytes() / kBytesPerPixel / 1000000));
    if (!size.isValid() && reader.read().isNull()) // no size in the header: decode to be sure
        return Fail(why,
                    QStringLiteral("\"%1\" cannot be decoded: %2").arg(name, reader.errorString()));
    return true;
}
