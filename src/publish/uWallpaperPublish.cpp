/*
 * Supplies the live-wallpaper template and fills its staging folder. Background, thumbnail and
 * icon are converted to fixed names. Each wallpaper object is then copied and its picture and
 * animation files packed under numbered asset names. Finally a description of the packaged
 * wallpaper, naming those assets, is saved as wallpaper.xml. TPackaging carries counters and two
 * source-to-asset maps across all objects, so a source used twice is packed once and asset numbers
 * never collide. Failed conversions or copies raise string 71.
 */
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
    // An empty or missing file is left out of the package instead of failing the build.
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

    // Built fresh: only the background and the objects are set, so every other field keeps its
    // default.
    TWallpaperInfo packaged;
    convertOrFail(FuserData->background(), packaging.assets + kBackgroundAsset);
    packaged.SetBackground(kBackgroundAsset);
    convertOrFail(FuserData->thumbnail(), xhdpi + kThumbnail);
    // The icon is written twice, under the thumbnail's name in res/drawable and as the icon.
    convertOrFail(FuserData->icon(), drawable + kThumbnail);
    convertOrFail(FuserData->icon(), drawable + kIcon);
    for (int i = 0; i < total; ++i) {
        packaged.addWallpaperObject(packageObject(FuserData->wallpaperObject(i), packaging));
        // With three objects this reports 0/3, 1/3, 2/3 and 3/3; a cancel takes effect between
        // objects.
        reportProgress(ps_Pictures, i + 1, total);
    }

    reportProgress(ps_Description);
    packaged.saveToFile(packaging.assets + kDescription);
}

std::unique_ptr<TObjectData> TWallpaperPublish::packageObject(const TObjectData& object,
                                                              TPackaging& packaging) {
    // The copy keeps every other field. Only the picture and animation files are replaced by asset
    // names, or by empty text when the source is unusable.
    auto copy = std::make_unique<TObjectData>(object);
    const QString& image = object.basicInfo().image();
    QString packagedImage;
    if (isUsableFile(image)) {
        packagedImage = packageFile(packaging, image, kPictureFormat, packaging.pictures, false);
        // The counter advances even when packageFile reuses an earlier asset. Two objects sharing
        // one picture both get basic_file0.png, and the next new picture gets basic_file2.png.
        ++packaging.pictures;
    }
    copy->basicInfo().SetImage(packagedImage);
    packageAnimation(object.animationEffect(), copy->animationEffect(), packaging);
    return copy;
}

void TWallpaperPublish::packageAnimation(const TAnimationEffect& animation,
                                         TAnimationEffect& packaged, TPackaging& packaging) {
    QString gifFile;
    QStringList frames;
    // For an inactive animation the GIF stays empty and every frame becomes empty text.
    const bool active = animation.activity();
    if (animation.animationType() == at_Gif) {
        // The player reads the GIF itself; its extracted frames stay on this machine.
        if (active && isUsableFile(animation.gifFile())) {
            gifFile = packageFile(packaging, animation.gifFile(), kGifFormat, packaging.gifs, true);
            ++packaging.gifs;
        }
    } else {
        for (const QString& frame : animation.frames()) {
            if (!active || !isUsableFile(frame)) {
                // The empty entry keeps the frame list as long as the original, so positions still
                // line up.
                frames << QString();
                continue;
            }
            frames << packageFile(packaging, frame, kFrameFormat, packaging.frames, false);
            ++packaging.frames;
        }
    }
    packaged.SetGifFile(gifFile);
    packaged.setFrames(frames);
}

QString TWallpaperPublish::packageFile(TPackaging& packaging, const QString& source,
                                       const QString& format, int number, bool plainCopy) {
    // Separate maps, so one source copied as a GIF and converted as a PNG is packed both ways.
    TStringMap& names = plainCopy ? packaging.copyNames : packaging.pngNames;
    QString packaged = names.Get(source);
    if (packaged.isEmpty()) {
        // For example, format "frame%1.png" with number 4 gives assets + "frame4.png".
        packaged = packaging.assets + format.arg(number);
        if (plainCopy) {
            if (const int error = CopyPlainFile(source, packaged); error != 0)
                throw EAppError(FormatMsg(71, source, packaged, error));
        } else {
            convertOrFail(source, packaged);
        }
        // Recorded only after the file was written; a throw leaves the map unchanged.
        names.Put(source, packaged);
    }
    // The description stores bare file names, not staging paths.
    return fileNamePart(packaged);
}

void TWallpaperPublish::convertOrFail(const QString& source, const QString& destination) {
    // ConvertImageFile may itself raise string 70 or 141; those pass through unchanged.
    if (!ConvertImageFile(source, destination))
        throw EAppError(FormatMsg(71, source, destination, LastError()));
}
