#pragma once

// The projects opened or saved last, newest first, kept in a small text file (one path a line)
// in the user data folder.

#include <QString>
#include <QStringList>

inline constexpr int kRecentProjectCount = 10;

// The list with path put first (once), cut to kRecentProjectCount entries.
QStringList WithRecentProject(const QStringList& recent, const QString& path);

QStringList LoadRecentProjects(const QString& file);
// Whole or not at all; false when the file cannot be written.
bool SaveRecentProjects(const QString& file, const QStringList& recent);

// userDataPath() + "RecentProjects.txt"
QString RecentProjectsFile();
