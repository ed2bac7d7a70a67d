#pragma once

// System functions: child processes, the shell, folder trees, path and file-name helpers, and the
// program's fixed conventions for numbers and texts. None of them shows a message.

#include "core/uErrors.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// ---- Child processes --------------------------------------------------------------------------

struct TRunResult {
    quint32 exitCode = 0;
    QString output; // stdout and stderr merged, decoded (BOM aware, else the locale's encoding)
};

// Runs a program to its end and captures its merged output, keeping the GUI responsive while it
// waits (also safe on a worker thread). Every argument reaches the program intact.
// Raises EAppError carrying the system's text when the program cannot be started.
// An empty working folder means the program folder.
TRunResult RunAndCapture(const QString& program, const QStringList& arguments,
                         const QString& workingFolder = QString());
// The same for a whole command line, split into program and arguments with shell-like quoting.
TRunResult RunAndCapture(const QString& commandLine, const QString& workingFolder = QString());

// Exit code reported for a process that is still running right after it was started.
constexpr qint64 STILL_ACTIVE = 259;
// Starts a program without waiting for it: STILL_ACTIVE once it runs, -1 when it cannot start.
qint64 StartProcess(const QString& program, const QStringList& arguments = QStringList());

// Opens a file, folder, document or web address with the desktop's default handler.
// Parameters are accepted for the shell verb's shape and ignored on this platform.
void ShellOpen(const QString& target, const QString& parameters = QString());

// The launch prefix of every Java tool command: the program and the arguments that come before
// the jar's path ("java", "-jar" until the Java runtime discovery replaces it).
QStringList JavaLaunchPrefix();
void SetJavaLaunchPrefix(const QStringList& prefix);

// Decodes captured tool output: a UTF-8, UTF-16LE or UTF-16BE byte-order mark selects that
// encoding; otherwise the locale's encoding, or Latin-1 where the bytes are not valid in it.
QString DecodeToolOutput(const QByteArray& bytes);

// ---- Folders and paths (folders are held with a trailing "/") ---------------------------------

QString IncludeBackslash(const QString& path); // appends the separator "/" unless empty or present
QString ExcludeBackslash(const QString& path); // removes one trailing separator
QString MyDocumentsPath();                     // the documents folder, with trailing "/"
QString TempFolderPath();                      // the temporary folder, with trailing "/"
QString FileNameWithoutExt(const QString& path);
QString RemoveInvalidFileNameChars(const QString& text);
// A plain-ASCII file name from text: accents dropped ("Été" gives "Ete"), other non-ASCII
// characters and those RemoveInvalidFileNameChars removes left out, blanks trimmed and single.
// Empty when nothing of text is left.
QString PlainFileName(const QString& text);
bool IsPlainPathText(const QString& text);

bool DeleteFolder(const QString& folder);
// A name usable as one folder or file name that cannot climb out of the folder it is put in:
// "%", the separators, and names made only of dots are escaped ("%25", "%2F", "%5C", "%2E"), an
// empty name becomes "%". Other names are kept as they are.
QString SafeEntryName(const QString& name);
// Deletes folder only when it lies strictly inside root (both resolved, links included); a link
// in folder's place is removed itself, never followed. False when it refused or failed.
bool DeleteFolderWithin(const QString& folder, const QString& root);
// Makes folder an empty real folder inside root: an earlier folder there is deleted (see
// DeleteFolderWithin) and created afresh. False when it is not empty and real afterwards.
bool RecreateFolderWithin(const QString& folder, const QString& root);
bool CopyFolder(const QString& source, const QString& destination);

// ---- Texts and numbers ------------------------------------------------------------------------

// Appends the pieces of text between separators to list, always including the last piece.
void SplitText(const QString& text, const QString& separator, QStringList* list);

QString FormatFixed(int minimumWidth, int decimals, double value);
bool IsDecimalText(const QString& text);
double ParseDecimal(const QString& text);
QString LettersFromNumber(qint64 n);
QString NewPackageName();

// "major.minor.release " plus "Beta" for a pre-release build.
QString VersionText();
