#include "publish/uWallpaperPublish.h"

#include "core/AppUtils.h"
#include "core/uErrors.h"
#include "core/uLanguage.h"
#include "model/uObjectData.h"
#include "model/uWallpaperInfo.h"

#include <QFileInfo>

namespace {

const QString kBackgroundAsset = QStringLiteral("background.png");
const QString kThumbnail = QStringLiteral("thumbnail.png");
const QString kIcon = QStringLiteral("icon.png");
const QString kDescription = QStringLiteral("wallpaper.xml");
const QString kPictureFormat = QStringLiteral("basic_file%1.png");
const QString kFrameFormat = QStringLiteral("frame%1.png");
const QString kGifFormat = QStringLiteral("gif%1.gif");

bool isUsableFile(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString fileNamePart(const QString& path) {
    return QFileInfo(path).fileName();
}

} // namespace

void TWallpaperPublish::InitAppSource(int) {
    FappResource = std::make_unique<TLiveWallpaperResource>(folders().resourceRoot);
}

void TWallpaperPublish::copyResources(const QString& appTempPath, const QString& publishId) {
    TPublish::copyResources(appTempPath, publishId);
    const QString staging = IncludeBackslash(appTempPath);
    const QString drawable = staging + QStringLiteral("res/drawable/");
    const QString xhdpi = staging + QStringLiteral("res/drawable-xhdpi/");
    TPackaging packaging;
    packaging.assets = staging + QStringLiteral("assets/");
    const int total = FuserData->objectCount();
    reportProgress(ps_Pictures, 0, total);

    TWallpaperInfo packaged;
    convertOrFail(FuserData->background(), packaging.assets + kBackgroundAsset);
    packaged.SetBackground(kBackgroundAsset);
    convertOrFail(FuserData->thumbnail(), xhdpi + kThumbnail);
    convertOrFail(FuserData->icon(), drawable + kThumbnail);
    convertOrFail(FuserData->icon(), drawable + kIcon);
    for (int i = 0; i < total; ++i) {
        packaged.addWallpaperObject(packageObject(FuserData->wallpaperObject(i), packaging));
        reportProgress(ps_Pictures, i + 1, total);
    }

    reportProgress(ps_Description);
    packaged.saveToFile(packaging.assets + kDescription);
}

std::unique_ptr<TObjectData> TWallpaperPublish::packageObject(const TObjectData& object,
                                                              TPackaging& packaging) {
    auto copy = std::make_unique<TObjectData>(object);
    const QString& image = object.basicInfo().image();
    if (isUsableFile(image)) {
        copy->basicInfo().SetImage(
            packageFile(packaging, image, kPictureFormat, packaging.pictures, false));
        ++packaging.pictures;
    }

    const TAnimationEffect& animation = object.animationEffect();
    if (!animation.activity())
        return copy;
    if (animation.animationType() == at_Frames) {
        for (int i = 0; i < animation.frameCount(); ++i) {
            const QString& frame = animation.getFrame(i);
            if (!isUsableFile(frame))
                continue;
            copy->animationEffect().setFrame(
                i, packageFile(packaging, frame, kFrameFormat, packaging.frames, false));
            ++packaging.frames;
        }
    } else if (animation.animationType() == at_Gif && isUsableFile(animation.gifFile())) {
        copy->animationEffect().SetGifFile(
            packageFile(packaging, animation.gifFile(), kGifFormat, packaging.gifs, true));
        copy->animationEffect().frames().clear();
        ++packaging.gifs;
    }
    return copy;
}

QString TWallpaperPublish::packageFile(TPackaging& packaging, const QString& source,
                                       const QString& format, int number, bool plainCopy) {
    QString packaged = packaging.names.Get(source);
    if (packaged.isEmpty()) {
        packaged = packaging.assets + format.arg(number);
        if (plainCopy) {
            if (const int error = CopyPlainFile(source, packaged); error != 0)
                throw EAppError(FormatMsg(71, source, packaged, error));
        } else {
            convertOrFail(source, packaged);
        }
        packaging.names.Put(source, packaged);
    }
    return fileNamePart(packaged);
}

void TWallpaperPublish::convertOrFail(const QString& source, const QString& destination) {
    if (!ConvertImageFile(source, destination))
        throw EAppError(FormatMsg(71, source, destination, LastError()));
}
