#pragma once

// Exporting a project as one archive: the project file written beside the archive, then the
// archive holding it and every picture the wallpaper uses, each under its bare file name.

#include "project/uAppIdentity.h"
#include "project/uProjectArchive.h"

#include <QString>
#include <QStringList>

class TUser;
class TWallpaperInfo;

// The project file written beside the archive: the archive's folder plus the file name of
// projectPath, or, for a project never saved, plus applicationName without the characters a file
// name cannot hold, plus ".xml".
QString ExportProjectFilePath(const QString& archivePath, const QString& projectPath,
                              const QString& applicationName);

// The archive's files in order: the project file, the background, then for each object its
// picture, its GIF file (when set and present) and its frame pictures. Empty paths are left out.
QStringList ArchiveFileList(const QString& projectFile, const TWallpaperInfo& wallpaper);

// Writes the project file (see ExportProjectFilePath; it stays there) and then the archive,
// replacing an earlier archive only once the new one is complete. A caller that asks before
// replacing an archive checks whether archivePath exists first. Returns false when progress
// cancelled; raises EAppError when the project file or the archive cannot be written (a picture
// is missing, the disk is full).
bool ExportProject(const QString& archivePath, const QString& projectFile, const TUser& user,
                   const TAppIdentity& identity, const TWallpaperInfo& wallpaper,
                   const TArchiveProgress& progress = {});
