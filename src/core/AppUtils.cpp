/*
 * Wraps child processes, the desktop shell, folder trees and number and text formats in free
 * functions that share no state except the Java launch prefix, which a mutex guards. In
 * RunAndCapture, a command line is split into program and arguments and the program runs with
 * merged output and no input. The caller waits in a nested event loop on the GUI thread, or blocks
 * elsewhere, and the bytes are decoded by DecodeToolOutput. RecreateFolderWithin calls
 * DeleteFolderWithin, which resolves both paths before passing the real target to the recursive
 * DeleteFolder.
 */
#include "core/AppUtils.h"

#include "core/uFolders.h"

#include "uVersion.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <utility>

// ---- Child processes --------------------------------------------------------------------------

namespace {

// A nested event loop works only on the thread that owns the application object and only once an
// event dispatcher exists; anywhere else, including before the application is made, this is false.
bool canDispatchEvents() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread() &&
           QAbstractEventDispatcher::instance() != nullptr;
}

// Qt prefixes the system's text with the failing call ("execve: ..."); keep the system's part.
QString startFailureText(const QProcess& process) {
    const QString text = process.errorString();
    // The last ": " is used, so "execve: No such file or directory" gives "No such file or
    // directory"; a text without one is returned whole.
    const qsizetype colon = text.lastIndexOf(QStringLiteral(": "));
    return colon < 0 ? text : text.mid(colon + 2);
}

void waitForEnd(QProcess& process) {
    if (!canDispatchEvents()) {
        process.waitForFinished(-1);
        return;
    }
    // The window keeps handling its events while the tool runs.
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // Checked after connecting: a process that had already ended would never emit finished again,
    // and the loop would then wait for ever.
    if (process.state() != QProcess::NotRunning)
        loop.exec();
}

} // namespace

// Throws EAppError when the program does not start; waitForStarted has no time limit, so the error
// text is the system's reason and not a timeout. The exit code is stored as unsigned 32 bits.
TRunResult RunAndCapture(const QString& program, const QStringList& arguments,
                         const QString& workingFolder) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // A tool that reads its input sees its end at once instead of waiting for ever.
    process.setStandardInputFile(QProcess::nullDevice());
    // An empty workingFolder is replaced here, so the child never inherits this process's current
    // folder.
    process.setWorkingDirectory(workingFolder.isEmpty() ? ProgramFolder() : workingFolder);
    process.start(program, arguments);
    if (!process.waitForStarted(-1))
        throw EAppError(startFailureText(process));
    waitForEnd(process);

    TRunResult result;
    result.exitCode = static_cast<quint32>(process.exitCode());
    result.output = DecodeToolOutput(process.readAll());
    return result;
}

namespace {

// Blanks separate arguments except between double quotes. Unlike QProcess::splitCommand, a
// quoted empty value stays an argument, so the arguments after it keep their places.
QStringList splitCommandLine(const QString& commandLine) {
    QStringList arguments;
    QString current;
    bool quoted = false;
    bool inArgument = false;
    // Example: a "" b gives the three arguments "a", "", "b", because the quote sets inArgument
    // and the blank after the empty pair still appends it. Quotes inside a word are dropped: x"y
    // z" gives xy z.
    for (const QChar c : commandLine) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            inArgument = true;
        } else if (c.isSpace() && !quoted) {
            if (inArgument)
                arguments.append(std::exchange(current, QString()));
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument)
        arguments.append(current);
    return arguments;
}

} // namespace

TRunResult RunAndCapture(const QString& commandLine, const QString& workingFolder) {
    QStringList arguments = splitCommandLine(commandLine);
    // An empty or all-blank command line gives an empty program name, which fails to start and
    // raises EAppError.
    const QString program = arguments.isEmpty() ? QString() : arguments.takeFirst();
    return RunAndCapture(program, arguments, workingFolder);
}

qint64 StartProcess(const QString& program, const QStringList& arguments) {
    // A detached start gives no exit code, so success is reported as STILL_ACTIVE and failure as
    // -1; the child is not waited for.
    return QProcess::startDetached(program, arguments) ? STILL_ACTIVE : -1;
}

void ShellOpen(const QString& target, const QString& parameters) {
    Q_UNUSED(parameters);
    const QUrl url(target);
    // One-letter schemes are drive letters, not addresses.
    if (url.scheme().size() > 1 && !target.startsWith(QLatin1Char('/'))) {
        QDesktopServices::openUrl(url);
        return;
    }
    // A target that is neither an address nor absolute is joined to the program folder as it
    // stands, so "help/index.html" becomes ProgramFolder() + "help/index.html".
    const QString path = QDir::isAbsolutePath(target) ? target : ProgramFolder() + target;
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

namespace {

// Guards javaPrefix, so reads and writes from different threads each see a whole list;
// JavaLaunchPrefix returns a copy taken under the lock.
QMutex javaPrefixLock;
QStringList javaPrefix{QStringLiteral("java"), QStringLiteral("-jar")};

} // namespace

QStringList JavaLaunchPrefix() {
    QMutexLocker locker(&javaPrefixLock);
    return javaPrefix;
}

void SetJavaLaunchPrefix(const QStringList& prefix) {
    QMutexLocker locker(&javaPrefixLock);
    javaPrefix = prefix;
}

QString DecodeToolOutput(const QByteArray& bytes) {
    struct Mark {
        QByteArray bytes;
        QStringConverter::Encoding encoding;
    };
    static const Mark marks[] = {
        {QByteArray("\xEF\xBB\xBF"), QStringConverter::Utf8},
        {QByteArray("\xFF\xFE"), QStringConverter::Utf16LE},
        {QByteArray("\xFE\xFF"), QStringConverter::Utf16BE},
    };
    QStringConverter::Encoding encoding = QStringConverter::System;
    QByteArrayView body(bytes);
    // Only the first matching mark counts, and its bytes are cut from body, so the decoder never
    // sees the mark.
    for (const Mark& mark : marks) {
        if (bytes.startsWith(mark.bytes)) {
            encoding = mark.encoding;
            body = body.sliced(mark.bytes.size());
            break;
        }
    }
    // Tools are judged by markers in their output, so a stray byte must not cost the whole text:
    // a marked encoding keeps replacement characters, unmarked bytes fall back to Latin-1.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    // Stateless decoding treats body as one complete text, so hasError covers all of it; only the
    // unmarked case gives up on the decoded result.
    const QString text = decoder.decode(body);
    if (decoder.hasError() && encoding == QStringConverter::System)
        return QString::fromLatin1(body);
    return text;
}

// ---- Folders and paths ------------------------------------------------------------------------

QString IncludeBackslash(const QString& path) {
    // Empty stays empty, so a missing folder never turns into the root "/".
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return path;
    return path + QLatin1Char('/');
}

QString ExcludeBackslash(const QString& path) {
    return path.endsWith(QLatin1Char('/')) ? path.chopped(1) : path;
}

QString MyDocumentsPath() {
    return IncludeBackslash(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

QString TempFolderPath() {
    return IncludeBackslash(QDir::tempPath());
}

QString FileNameWithoutExt(const QString& path) {
    // Only the last path part counts: "dir/a.tar.gz" gives "a.tar", "noext" stays "noext", and
    // ".hidden" gives an empty name because its dot is at 0.
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString RemoveInvalidFileNameChars(const QString& text) {
    static const QString invalid = QStringLiteral("/\\:*?\"<>|");
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (!invalid.contains(c))
            result += c;
    }
    return result;
}

QString PlainFileName(const QString& text) {
    QString ascii;
    // Form KD splits an accented letter into its base and a combining mark; the mark is above 127
    // and is dropped along with characters below 32.
    for (const QChar c : text.normalized(QString::NormalizationForm_KD))
        if (c.unicode() < 128 && c.unicode() >= 32)
            ascii += c;
    return RemoveInvalidFileNameChars(ascii).simplified();
}

bool IsPlainPathText(const QString& text) {
    static const QString refused = QStringLiteral("\"*<>?|");
    // Only non-ASCII and the six listed characters are refused; separators, ":" and control
    // characters pass, and empty text counts as plain.
    for (const QChar c : text) {
        if (c.unicode() >= 128 || refused.contains(c))
            return false;
    }
    return true;
}

namespace {

QFileInfoList folderEntries(const QString& folder) {
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                      QDir::NoDotAndDotDot);
}

} // namespace

bool DeleteFolder(const QString& folder) {
    // Depth first: subfolders are emptied before this folder's rmdir. The first entry that cannot
    // be removed stops the loop, and rmdir then fails on the non-empty folder, so the result is
    // false.
    for (const QFileInfo& entry : folderEntries(folder)) {
        // A link is removed itself; following it would delete what lies outside the tree.
        const bool removed = entry.isDir() && !entry.isSymLink()
                                 ? DeleteFolder(entry.absoluteFilePath())
                                 : QFile::remove(entry.absoluteFilePath());
        if (!removed)
            break;
    }
    return QDir().rmdir(folder);
}

QString SafeEntryName(const QString& name) {
    // An empty name maps to "%", which no other name can produce because every literal "%" becomes
    // "%25".
    if (name.isEmpty())
        return QStringLiteral("%");
    // A name made only of dots has every dot escaped, so "." gives "%2E" and ".." gives "%2E%2E";
    // a name with other characters keeps its dots, as "a.b" does.
    const bool onlyDots = std::all_of(name.begin(), name.end(), [](QChar c) { return c == u'.'; });
    QString safe;
    safe.reserve(name.size());
    for (const QChar c : name) {
        if (c == u'%')
            safe += QStringLiteral("%25");
        else if (c == u'/')
            safe += QStringLiteral("%2F");
        else if (c == u'\\')
            safe += QStringLiteral("%5C");
        else if (onlyDots)
            safe += QStringLiteral("%2E");
        else
            safe += c;
    }
    return safe;
}

bool DeleteFolderWithin(const QString& folder, const QString& root) {
    const QFileInfo target(ExcludeBackslash(folder));
    // Checked before resolving, because canonicalFilePath follows a link: the link itself is
    // removed, wherever it points.
    if (target.isSymLink())
        return QFile::remove(target.absoluteFilePath());
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    const QString canonicalTarget = target.canonicalFilePath();
    // Resolved paths are empty for missing entries. The separator added to root makes the test
    // strict: root "/data/w" refuses "/data/w" itself and "/data/w2/x" but accepts "/data/w/x".
    if (canonicalRoot.isEmpty() || canonicalTarget.isEmpty() || !target.isDir() ||
        !canonicalTarget.startsWith(IncludeBackslash(canonicalRoot)))
        return false;
    return DeleteFolder(canonicalTarget);
}

bool RecreateFolderWithin(const QString& folder, const QString& root) {
    const QFileInfo target(ExcludeBackslash(folder));
    // A dangling link does not exist but is still a link, so it is removed before mkpath; a
    // refusal by DeleteFolderWithin ends here with false.
    if ((target.exists() || target.isSymLink()) && !DeleteFolderWithin(folder, root))
        return false;
    QDir().mkpath(folder);
    const QFileInfo made(ExcludeBackslash(folder));
    // Success is judged here and not by mkpath: the path must be a real folder, not a link, and
    // empty.
    return made.isDir() && !made.isSymLink() && folderEntries(folder).isEmpty();
}

bool CopyFolder(const QString& source, const QString& destination) {
    const QString from = IncludeBackslash(source);
    const QString to = IncludeBackslash(destination);
    QDir().mkpath(to);
    for (const QFileInfo& entry : folderEntries(from)) {
        const QString name = entry.fileName();
        // ".svn" entries are skipped at every depth, because each subfolder is copied by this same
        // function.
        if (name == QLatin1String(".svn"))
            continue;
        if (entry.isDir()) {
            // An existing destination subfolder is deleted first, so it ends up as a copy of the
            // source rather than a merge.
            if (QFileInfo(to + name).isDir())
                DeleteFolder(to + name);
            CopyFolder(from + name, to + name);
            continue;
        }
        // QFile::copy does not overwrite, so an existing file or link at the destination is
        // removed first; the first failed copy ends the walk with false.
        if (QFileInfo::exists(to + name) || QFileInfo(to + name).isSymLink())
            QFile::remove(to + name);
        if (!QFile::copy(from + name, to + name))
            return false;
    }
    return true;
}

// ---- Texts and numbers ------------------------------------------------------------------------

void SplitText(const QString& text, const QString& separator, QStringList* list) {
    // Nothing is appended for a null list or empty text, and an empty separator appends text as
    // one piece. Example: "a,,b" with "," appends "a", "", "b", and "a," appends "a", "".
    if (!list || text.isEmpty())
        return;
    if (separator.isEmpty()) {
        list->append(text);
        return;
    }
    list->append(text.split(separator));
}

namespace {

// The general format with 15 significant digits: fixed notation down to 0.00001, an exponent
// below that or beyond 15 integer digits.
QString generalText(double value) {
    if (!std::isfinite(value))
        return QStringLiteral("E");
    const double magnitude = std::fabs(value);
    // Values in this band are written as fixed-point with 19 decimals, and trailing zeros are then
    // cut, so 0.00005 gives "0.00005" rather than an exponent.
    if (magnitude >= 1e-5 && magnitude < 1e-4) {
        QString text = QString::number(value, 'f', 19);
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        return text;
    }
    // Upper-casing turns the exponent letter into "E", so 1e20 gives "1E+20"; FormatFixed looks
    // for that letter.
    return QString::number(value, 'g', 15).toUpper();
}

} // namespace

QString FormatFixed(int minimumWidth, int decimals, double value) {
    QString text = generalText(value);
    // Any exponent form, and the "E" for infinity or NaN, becomes "0.00", so 1e20 and 0.000001
    // both format as zero.
    if (text.contains(QLatin1Char('E')))
        text = QStringLiteral("0.00");
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot >= 0 && decimals <= 0)
        text.truncate(dot);
    if (dot < 0 && decimals > 0)
        text += QLatin1Char('.');
    // Digits are cut, not rounded. Example: width 6, 2 decimals, 3.14159: "3.14159" gets "00"
    // appended, is cut to "3.14" and is padded to "003.14"; 2.999 gives "2.99".
    if (decimals > 0) {
        text += QString(decimals, QLatin1Char('0'));
        text.truncate(text.indexOf(QLatin1Char('.')) + 1 + decimals);
    }
    // Padding goes after a minus sign, so that a negative value stays a number.
    const qsizetype digitsStart = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    // Example: -2.5 with width 6 and 1 decimal becomes "-2.50", is cut back to "-2.5" and is
    // padded to "-002.5".
    while (text.size() < minimumWidth)
        text.insert(digitsStart, QLatin1Char('0'));
    return text;
}

bool IsDecimalText(const QString& text) {
    const QString trimmed = text.trimmed();
    // The first minus may only stand at position 0; empty text and "." alone pass and parse to 0.
    if (trimmed.indexOf(QLatin1Char('-')) > 0)
        return false;
    int dots = 0;
    for (const QChar c : trimmed) {
        if (c == QLatin1Char('.'))
            ++dots;
        else if (c != QLatin1Char('-') && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            return false;
    }
    return dots <= 1;
}

double ParseDecimal(const QString& text) {
    if (!IsDecimalText(text))
        return 0;
    const QString trimmed = text.trimmed();
    const qsizetype dot = trimmed.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return trimmed.toInt();
    // The whole part's sign is dropped and taken from the text instead, since "-0.5" has a whole
    // part of 0 with no sign. Example: "-3.25" gives 3, then 25 / 10^2 = 0.25, so -3.25. A part
    // outside int range reads as 0, because toInt fails.
    const qint64 whole = std::abs(static_cast<qint64>(trimmed.left(dot).toInt()));
    const QString digits = trimmed.mid(dot + 1, 9);
    // At most nine fraction digits are read, so they always fit an int; any later digits are
    // ignored.
    const double fraction = digits.toInt() / std::pow(10.0, digits.size());
    const double value = static_cast<double>(whole) + fraction;
    return trimmed.contains(QLatin1Char('-')) ? -value : value;
}

QString LettersFromNumber(qint64 n) {
    QString letters;
    // Bijective base 26 with A for 1: 1 gives "A", 26 gives "Z", and 28 gives "AB" (27 % 26 = 1 is
    // B, then 27 / 26 = 1 is A). Zero or a negative value gives an empty text.
    while (n > 0) {
        letters.prepend(QChar(u'A' + static_cast<char16_t>((n - 1) % 26)));
        n = (n - 1) / 26;
    }
    return letters;
}

QString NewPackageName() {
    // Day 1 is 1 January of year 1; its Julian day number is 1721426.
    constexpr qint64 julianDayBeforeYearOne = 1721425;
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 dayNumber = now.date().toJulianDay() - julianDayBeforeYearOne;
    const qint64 msecsToday = now.time().msecsSinceStartOfDay();
    // The tick count wraps like a 32-bit millisecond counter since boot.
    const auto ticks = static_cast<qint32>(
        static_cast<quint32>(QDeadlineTimer::current(Qt::PreciseTimer).deadline()));
    // The three runs are joined without a separator; a tick count that reads as negative in qint32
    // adds no letters.
    return LettersFromNumber(dayNumber) + LettersFromNumber(msecsToday) + LettersFromNumber(ticks);
}

QString VersionText() {
    // The space after the release number stays even when "Beta" is not added.
    return QString::asprintf("%d.%d.%d ", LUMIVANE_VERSION_MAJOR, LUMIVANE_VERSION_MINOR,
                             LUMIVANE_VERSION_RELEASE) +
           (LUMIVANE_PRERELEASE ? QStringLiteral("Beta") : QString());
}
