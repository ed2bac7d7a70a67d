/*
 * Builds an archive from a project. It works out where the project file goes, lists the files the
 * wallpaper uses, writes the project file there and then archives the list with WriteArchive.
 */
#include "project/uProjectExport.h"

#include "core/AppUtils.h"
#include "model/uWallpaperInfo.h"
#include "project/uProjectFile.h"

#include <QFileInfo>

// For example, the archive "/out/a.alp" with the project "/p/My.xml" gives "/out/My.xml"; when
// there is no project path, the cleaned application name plus ".xml" is used instead.
QString ExportProjectFilePath(const QString& archivePath, const QString& projectPath,
                              const QString& applicationName) {
    const QString folder = IncludeBackslash(QFileInfo(archivePath).path());
    if (!projectPath.isEmpty())
        return folder + QFileInfo(projectPath).fileName();
    return folder + RemoveInvalidFileNameChars(applicationName) + QStringLiteral(".xml");
}

QStringList ArchiveFileList(const QString& projectFile, const TWallpaperInfo& wallpaper) {
    QStringList files{projectFile, wallpaper.background()};
    for (int i = 0; i < wallpaper.objectCount(); ++i) {
        const TObjectData& object = wallpaper.wallpaperObject(i);
        files << object.basicInfo().image();
        const QString& gifFile = object.animationEffect().gifFile();
        // Only the GIF file is skipped when it is missing; any other listed file that is missing
        // makes WriteArchive raise.
        if (!gifFile.isEmpty() && QFileInfo(gifFile).isFile())
            files << gifFile;
        files << object.animationEffect().frames();
    }
    files.removeAll(QString());
    return files;
}

bool ExportProject(const QString& archivePath, const QString& projectFile, const TUser& user,
                   const TAppIdentity& identity, const TWallpaperInfo& wallpaper,
                   const TArchiveProgress& progress) {
    // The project file is written first because it is the first entry of the list. If writing it
    // throws, no archive is written.
    WriteProjectFile(projectFile, user, identity, wallpaper);
    return WriteArchive(archivePath, ArchiveFileList(projectFile, wallpaper), progress);
}
