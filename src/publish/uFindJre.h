#pragma once

// Finding a usable Java runtime for the helper tools, and running those tools.

#include "core/AppUtils.h"

#include <QString>
#include <QStringList>

// Verdicts of CheckJavaRuntime besides "" (the runtime on the search path is fine) and the
// double-quoted path of a runtime found by the folder search.
inline const QString kJavaNotExists = QStringLiteral("JavaNotExists");
inline const QString kNeedJre6Up = QStringLiteral("NeedJre6Up");

// Runs a helper jar of toolFolder under the Java launch prefix, toolFolder being the working
// folder. Raises EAppError when the runtime cannot be started.
TRunResult RunJavaTool(const QString& toolFolder, const QString& jarName,
                       const QStringList& arguments);

// Where a runtime is looked for when "java" cannot be started from the search path:
// JAVA_HOME (when set), then /usr/lib/jvm/.
QStringList JavaSearchFolders();

// Probes the runtime with FindJava.jar of toolFolder. When "java" cannot be started, the
// search folders are tried in order, and the first runtime found becomes the launch prefix.
// Returns "", the found runtime's path in double quotes, kJavaNotExists or kNeedJre6Up.
QString CheckJavaRuntime(const QString& toolFolder, const QStringList& searchFolders);
// The same for the program's Tools folder and JavaSearchFolders().
QString CheckJavaRuntime();

// base + "bin/java" when that program exists, else base + <entry> + "/bin/java" for the first
// entry of base, in name order, that has one; in double quotes. Empty when none exists.
QString FindJavaInFolder(const QString& base);

// Whether the verdict leaves the program without a usable runtime, so start-up shows its
// notice, opens the page on getting Java and ends.
bool JavaRuntimeUnusable(const QString& verdict);
