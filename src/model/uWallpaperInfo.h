#pragma once

// One whole wallpaper: background, objects, thumbnail and icon, and its XML description (the
// format the phone-side player reads, also embedded in project files).

#include "model/uObjectData.h"
#include "model/uXmlHelper.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// Reports the frames of one GIF written while a description is read (frames done, total);
// returning false cancels the reading.
using TGifReadProgress = std::function<bool(const QString& gifFile, int done, int total)>;

// What reading a description could not take, for the caller to show, and how it reports the
// GIF extractions it runs.
struct TLoadReport {
    TGifReadProgress progress;
    QStringList problems; // one human-readable sentence each, in reading order
    bool cancelled = false;
};

class TWallpaperInfo {
public:
    TWallpaperInfo() = default;
    TWallpaperInfo(const TWallpaperInfo&) = delete;
    TWallpaperInfo& operator=(const TWallpaperInfo&) = delete;

    const QString& background() const { return Fbackground; }
    const QString& thumbnail() const { return Fthumbnail; }
    const QString& icon() const { return Ficon; }
    void SetBackground(const QString& value) { Fbackground = value; }
    void SetThumbnail(const QString& value) { Fthumbnail = value; }
    void SetIcon(const QString& value) { Ficon = value; }

    // The wallpaper takes ownership.
    void addWallpaperObject(std::unique_ptr<TObjectData> wpObject);
    int objectCount() const { return static_cast<int>(FwallpaperObjects.size()); }
    // index must be in range; ownership stays with the wallpaper.
    TObjectData& wallpaperObject(int index) { return *FwallpaperObjects.at(index); }
    const TObjectData& wallpaperObject(int index) const { return *FwallpaperObjects.at(index); }
    // Hands every object over to the caller; the list is left empty.
    std::vector<std::unique_ptr<TObjectData>> takeWallpaperObjects();
    // Inserts before index (0 to objectCount()); the wallpaper takes ownership.
    void insertWallpaperObject(int index, std::unique_ptr<TObjectData> wpObject);
    // Removes the object at index and hands it to the caller.
    std::unique_ptr<TObjectData> takeWallpaperObject(int index);
    // The position of wpObject in the list, -1 when it is not there.
    int indexOf(const TObjectData* wpObject) const;
    // A plain copy: background, thumbnail, icon and a copy of every object in order.
    std::unique_ptr<TWallpaperInfo> clone() const;

    // Writes "background" and "objects" into wallpaperRoot. Always true; a null xmlTool writes
    // nothing.
    bool saveToNode(TXmlHelper* xmlTool, TXmlNode wallpaperRoot) const;
    // Writes a stand-alone description with the root "wallpaper", whole or not at all; raises
    // EXmlError when the file cannot be written.
    void saveToFile(const QString& filePath) const;
    // Fills an empty wallpaper from wallpaperRoot as far as it can be read; pictures are found
    // again relative to projectRoot (the project file's folder, with trailing "/"). A picture
    // that was one of a GIF's extracted frames is extracted again when it is gone. What could
    // not be taken goes into report's problems. False only when report's progress cancelled.
    bool loadFromNode(const TXmlHelper* xmlTool, TXmlNode wallpaperRoot, const QString& projectRoot,
                      TLoadReport* report = nullptr);

    // Finds a picture again after its project folder has moved: as stored, then by file name
    // directly in projectRoot, then under its old parent folder's name in projectRoot. origFile
    // keeps the last candidate tried. An empty origFile counts as found.
    static bool replaceFile(QString& origFile, const QString& projectRoot);

private:
    QString Fbackground;
    std::vector<std::unique_ptr<TObjectData>> FwallpaperObjects;
    QString Fthumbnail;
    QString Ficon;
};
