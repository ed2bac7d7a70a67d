#pragma once

// The live wallpaper product: the live wallpaper template, with the wallpaper's pictures and its
// packaged description written into its assets.

#include "publish/uPublish.h"
#include "publish/uStringMap.h"

#include <memory>

class TAnimationEffect;
class TObjectData;

class TWallpaperPublish : public TPublish {
public:
    using TPublish::TPublish;

protected:
    void InitAppSource(int appType) override;
    // Background, thumbnail and icon, then every object's picture, frames and GIF file as
    // numbered assets, and "wallpaper.xml" naming them. A file used twice in one role is
    // packaged once; a GIF that is both a picture and an animation is packaged in both roles.
    // A file that is missing or not packaged is named by an empty value: the description holds
    // no path of this machine.
    void copyResources(const QString& appTempPath, const QString& publishId) override;

private:
    // Source files and their packaged names for one pass over the objects, one map per role:
    // pictures converted to PNG (object pictures and frames), and files copied byte for byte.
    struct TPackaging {
        QString assets;
        TStringMap pngNames;
        TStringMap copyNames;
        int pictures = 1;
        int frames = 1;
        int gifs = 1;
    };

    std::unique_ptr<TObjectData> packageObject(const TObjectData& object, TPackaging& packaging);
    void packageAnimation(const TAnimationEffect& animation, TAnimationEffect& packaged,
                          TPackaging& packaging);
    // The packaged file name of source: the one of its first use, else the name format filled
    // with number, written by conversion or, for plainCopy, by a byte copy.
    QString packageFile(TPackaging& packaging, const QString& source, const QString& format,
                        int number, bool plainCopy);
    void convertOrFail(const QString& source, const QString& destination);
};
