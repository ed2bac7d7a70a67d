#pragma once

// The program's three root folders and the fixed paths below them. Every folder path ends with
// "/"; nothing here checks or creates anything.

#include <QString>

QString ProgramFolder(); // folder of the running executable
QString userDataPath();  // documents folder + "quorl/Lumivane/"
QString WorkFolder();    // temporary folder + "quorl/Lumivane/"

QString defaultObjectImage(); // program folder + "default_object.png"
QString demoProjectPath();    // program folder + "demo/demo.xml"
// Extracted GIF frames live under the user data folder, so a project never depends on the
// temporary folder: gifExtractRoot() = user data folder + "gifExtract/", and each GIF's frames
// go to gifExtractRoot() + "<name>/", its file name without extension made safe (SafeEntryName).
QString gifExtractRoot();
QString gifExtractPath(const QString& gifFile);

// Relative names of the fixed files and folders.
inline const QString kLanguageFolder = QStringLiteral("Language/");
inline const QString kMessageFile = QStringLiteral("Language/English.lng");
inline const QString kResourcesFolder = QStringLiteral("Resources/");
inline const QString kToolsFolder = QStringLiteral("Tools/");
inline const QString kUserConfigName = QStringLiteral("UserConfig");
inline const QString kProjectsFolder = QStringLiteral("Projects/");
inline const QString kKeysFolder = QStringLiteral("Keys/");
inline const QString kDefaultKeyStore = QStringLiteral("default.key");
inline const QString kApplicationsFolder = QStringLiteral("Applications/");
inline const QString kImportFolder = QStringLiteral("wallpapers/");
