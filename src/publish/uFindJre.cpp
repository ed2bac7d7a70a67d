/*
 * Locates a Java runtime and runs the helper jars under it. RunJavaTool puts a UTF-8 locale into
 * the environment, then starts the launch prefix with the jar and its arguments in the tools
 * folder. CheckJavaRuntime first probes the current launcher with FindJava.jar. Only when that
 * launcher cannot start at all does it scan the search folders with FindJavaInFolder and install
 * the first runtime it finds as the new launch prefix.
 */
#include "publish/uFindJre.h"

#include "core/uFolders.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kProbeJar = QStringLiteral("FindJava.jar");
// The probe's output contains this text when the runtime is too old for the jar's class files.
const QString kTooOldMarker = QStringLiteral("UnsupportedClassVersionError");

bool isProgram(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString unquoted(const QString& text) {
    // Drops the first and last characters, which are the quotes that quoted() adds.
    return text.mid(1, text.size() - 2);
}

bool isUtf8Locale(const QByteArray& name) {
    const QByteArray lower = name.toLower();
    // This accepts names such as en_US.UTF-8 or C.utf8, in any case.
    return lower.contains("utf-8") || lower.contains("utf8");
}

// Java decodes its arguments and file names in the locale's character set, so under a plain
// "C" locale every non-ASCII value or path would reach the tools as "?". The tools are given a
// UTF-8 character set instead; once set, this changes nothing more.
void useUtf8ForJava() {
    // LC_ALL overrides the other locale variables, so when it is set, it alone is checked and
    // replaced.
    const QByteArray all = qgetenv("LC_ALL");
    if (!all.isEmpty()) {
        if (!isUtf8Locale(all)) {
            qputenv("LC_ALL", "C.UTF-8");
        }
        return;
    }
    // Without LC_ALL, LC_CTYPE decides the character set, or LANG when LC_CTYPE is empty. Only
    // LC_CTYPE is overridden, which leaves the other categories alone.
    QByteArray ctype = qgetenv("LC_CTYPE");
    if (ctype.isEmpty()) {
        ctype = qgetenv("LANG");
    }
    if (!isUtf8Locale(ctype)) {
        qputenv("LC_CTYPE", "C.UTF-8");
    }
}

} // namespace

TRunResult RunJavaTool(const QString& toolFolder, const QString& jarName,
                       const QStringList& arguments) {
    useUtf8ForJava();
    const QStringList prefix = JavaLaunchPrefix();
    // The prefix's first item is the program and the rest are its options; with a prefix of java
    // and -jar, for example, this runs "java -jar KeyTool.jar" followed by the arguments.
    return RunAndCapture(prefix.value(0), prefix.mid(1) + QStringList{jarName} + arguments,
                         toolFolder);
}

QStringList JavaSearchFolders() {
    QStringList folders;
    const QString javaHome = qEnvironmentVariable("JAVA_HOME");
    if (!javaHome.isEmpty()) {
        folders << javaHome;
    }
    folders << QStringLiteral("/usr/lib/jvm/");
    return folders;
}

QString CheckJavaRuntime(const QString& toolFolder, const QStringList& searchFolders) {
    try {
        const TRunResult probe = RunJavaTool(toolFolder, kProbeJar, {});
        // A runtime that starts is kept even when it is too old: the verdict is then kNeedJre6Up,
        // and no folder is searched.
        return probe.output.contains(kTooOldMarker) ? kNeedJre6Up : QString();
    } catch (const EAppError&) {
        // "java" could not be started at all: look for a runtime in the usual places.
    }
    for (const QString& folder : searchFolders) {
        const QString found = FindJavaInFolder(folder);
        if (!found.isEmpty()) {
            // The quotes are stripped for the launch program but kept in the returned verdict.
            SetJavaLaunchPrefix({unquoted(found), QStringLiteral("-jar")});
            return found;
        }
    }
    return kJavaNotExists;
}

QString CheckJavaRuntime() {
    return CheckJavaRuntime(ProgramFolder() + kToolsFolder, JavaSearchFolders());
}

QString FindJavaInFolder(const QString& base) {
    const QString folder = IncludeBackslash(base);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        return QString();
    }
    const QString direct = folder + QStringLiteral("bin/java");
    // The folder itself is tried first, as fits JAVA_HOME, and then each subfolder in name order,
    // as fits /usr/lib/jvm/; entries a and b, for example, try a/bin/java before b/bin/java.
    if (isProgram(direct)) {
        return quoted(direct);
    }
    const QStringList entries =
        QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        const QString candidate = folder + entry + QStringLiteral("/bin/java");
        if (isProgram(candidate)) {
            return quoted(candidate);
        }
    }
    return QString();
}

bool JavaRuntimeUnusable(const QString& verdict) {
    return verdict == kJavaNotExists || verdict == kNeedJre6Up;
}
