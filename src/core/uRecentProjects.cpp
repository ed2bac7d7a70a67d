/*
 * Keeps the recently used project paths, newest first, capped at kRecentProjectCount.
 * WithRecentProject builds the new list in memory, LoadRecentProjects reads it from a UTF-8 text
 * file and SaveRecentProjects writes it back one path per line.
 */
#include "core/uRecentProjects.h"

#include "core/uFolders.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

// Example: recent [a, b, c] with path b gives [b, a, c], because the earlier b is skipped and the
// list stops growing at the cap.
QStringList WithRecentProject(const QStringList& recent, const QString& path) {
    QStringList result{path};
    for (const QString& entry : recent)
        if (entry != path && result.size() < kRecentProjectCount)
            result.append(entry);
    return result;
}

QStringList LoadRecentProjects(const QString& file) {
    QFile input(file);
    // A missing or unreadable file gives an empty list rather than an error.
    if (!input.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList recent;
    QTextStream stream(&input);
    stream.setEncoding(QStringConverter::Utf8);
    // Blank lines and repeated paths are dropped, so a hand-edited file still gives a capped list
    // without duplicates.
    while (!stream.atEnd() && recent.size() < kRecentProjectCount) {
        const QString line = stream.readLine().trimmed();
        if (!line.isEmpty() && !recent.contains(line))
            recent.append(line);
    }
    return recent;
}

bool SaveRecentProjects(const QString& file, const QStringList& recent) {
    QSaveFile output(file);
    if (!output.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    output.write((recent.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    // QSaveFile replaces the old file only on a successful commit.
    return output.commit();
}

QString RecentProjectsFile() {
    return userDataPath() + QStringLiteral("RecentProjects.txt");
}
