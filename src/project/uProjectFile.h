#pragma once

// Project files: an XML document with the root "project" holding the eleven application settings
// the publish wizard uses ("config") and the wallpaper description ("wallpapers"). Four of the
// settings are the project's application identity; the others belong to the user configuration.

#include "project/uAppIdentity.h"

#include <QString>

#include <memory>

class TUser;
class TWallpaperInfo;
struct TLoadReport;

// Writes identity, user's project settings and the wallpaper to path, whole or not at all.
// Raises EAppError when the file cannot be written; an earlier file at path then stays as it was.
void WriteProjectFile(const QString& path, const TUser& user, const TAppIdentity& identity,
                      const TWallpaperInfo& wallpaper);

// Reads a project file: copies its identity into identity and its other settings into user, and
// returns its wallpaper, whose pictures are found again relative to the file's folder. A missing
// value reads as empty (version code 1). A file that cannot be read, is not well-formed XML or
// lacks "config" or "wallpapers" raises EAppError ("not a valid project") and leaves user and
// identity unchanged. With a report, what could not be taken is listed there and GIF extraction
// reports progress through it; when that progress cancels, the result is null and user and
// identity are unchanged.
std::unique_ptr<TWallpaperInfo> ReadProjectFile(const QString& path, TUser& user,
                                                TAppIdentity& identity,
                                                TLoadReport* report = nullptr);
