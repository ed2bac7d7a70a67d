#pragma once

// Project archives (".alp"): ZIP archives whose entries lie at the root under bare file names.
// Writing replaces an existing archive only once the new one is complete; extracting never writes
// outside its folder and replaces an earlier folder only once the new one is complete.

#include <QString>
#include <QStringList>

#include <functional>

// Reports progress in bytes (done of total); returning false cancels the operation. The GUI uses
// it to show progress and to process its events while an archive is written or extracted.
using TArchiveProgress = std::function<bool(qint64 done, qint64 total)>;

// Unpacked archives larger than this are refused before anything is extracted.
inline constexpr qint64 kMaxExtractedSize = qint64(2) * 1024 * 1024 * 1024;

// Writes files into a new archive at archivePath, each under its bare file name, in list order.
// Pictures that are compressed already (PNG, JPEG, GIF) are stored, everything else deflated.
// Of files that meet under one entry name the first listed is kept. Empty paths are skipped.
// Returns false when progress cancelled; raises EAppError when a file is missing or the archive
// cannot be written. In both cases an existing archive at archivePath stays as it was.
bool WriteArchive(const QString& archivePath, const QStringList& files,
                  const TArchiveProgress& progress = {});

// Extracts every entry of an archive into folder (created if missing). The archive is checked
// first: a corrupt archive, an entry with an absolute path or "..", a large entry compressed far
// beyond what real content allows, entries that would unpack to more than kMaxExtractedSize or
// to more than the disk has free raise EAppError before anything is written. What an interrupted
// extraction beside folder left behind is removed first. Extraction goes into
// a new folder beside folder, which replaces folder only once every entry was extracted; on
// failure or cancel (result false) folder stays as it was.
bool ExtractArchive(const QString& archivePath, const QString& folder,
                    const TArchiveProgress& progress = {});

// The folder an archive is imported into: user data folder + "wallpapers/<archive name>/", the
// name made safe (SafeEntryName).
QString ImportFolder(const QString& archivePath);

// The project file of an import folder: the last "*.xml" file in it by name; empty if none.
QString FindProjectFile(const QString& folder);

// Imports an archive into ImportFolder(archivePath) and returns the project file found there.
// An earlier import folder is replaced once the new one is complete: a caller that asks before
// replacing it checks whether ImportFolder(archivePath) exists first. Returns the empty string
// when progress cancelled. Raises EAppError when extraction fails or the archive holds no project
// file; the earlier import folder then stays as it was.
QString ImportProjectArchive(const QString& archivePath, const TArchiveProgress& progress = {});
