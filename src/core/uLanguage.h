#pragma once

// Language resources: the process-wide table of numbered messages, and the per-window language
// files that replace captions, labels and lists of a window when it is shown.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <type_traits>

// ---- Message table ----------------------------------------------------------------------------

constexpr int kMessageCount = 256;

// Fills the table from the section of an INI file (UTF-8; key = decimal index, value = text to the
// end of the line, "||" = CR LF). A relative name is looked for in the current folder, then in
// the program folder. Keys that are absent or empty leave their entries as they were; a missing
// file leaves the table as it is. Returns false only for an empty file name.
bool LoadMessageTable(const QString& fileName, const QString& section = QStringLiteral("Strings"),
                      int highestIndex = kMessageCount - 1);
void ClearMessageTable();

// The message with that number; empty for an unknown number.
QString Msg(int index);

// Fills "%s" and "%d" in order from args ("%%" gives "%"). A placeholder without an argument
// becomes empty; arguments left over are ignored.
QString FormatText(const QString& format, const QVariantList& args);

template <typename T> QVariant MsgArg(const T& value) {
    if constexpr (std::is_integral_v<T>)
        return QVariant(qlonglong(value));
    else if constexpr (std::is_floating_point_v<T>)
        return QVariant(double(value));
    else
        return QVariant(QString(value));
}

// FormatMsg(71, source, packaged, errorCode): the message filled with its arguments.
template <typename... Args> QString FormatMsg(int index, const Args&... args) {
    return FormatText(Msg(index), QVariantList{MsgArg(args)...});
}

// ---- Tokenizer --------------------------------------------------------------------------------

// Splits text at delimiter into list (cleared first; always at least one piece). escapeChar makes
// the next character literal; a character of quoteChars starts or ends a quoted stretch in which
// the delimiter does not split. Escape and quote characters are not kept. A null escapeChar or
// empty quoteChars switch those off.
void SplitTextEscaped(const QString& text, const QString& delimiter, QStringList* list,
                      QChar escapeChar = QLatin1Char('\\'), const QString& quoteChars = QString());

// ---- Per-window language files ----------------------------------------------------------------

// How a language-file value is converted before it reaches a property.
enum TTranslateKind {
    tk_Integer, // decimal integer; a line whose value does not convert is skipped
    tk_Text,    // "||" becomes CR LF
    tk_List     // split at "||" (escape "\", double-quote quoting)
};

// A setter for a property name that Qt's own properties do not cover (a combo box's items, a
// tab's caption). accepts decides whether it applies to an object; value is an int, a QString
// or a QStringList according to kind. Later registrations are tried first.
struct TPropertyTranslator {
    QString property; // as written in language files; compared without regard to case
    TTranslateKind kind = tk_Text;
    std::function<bool(const QObject*)> accepts;
    std::function<void(QObject*, const QVariant&)> apply;
};
void RegisterPropertyTranslator(const TPropertyTranslator& translator);

// The dynamic property that names a window's unit ("uMain"), and so its language file.
inline constexpr char kUnitNameProperty[] = "unitName";

// Applies a per-window language file (UTF-16LE, optional byte-order mark; lines
// "Component.Property=value" or "Property=value"). Without a file name the file is
// "<unit name>.lng", the unit name being the window's "unitName" property or, when that is
// empty, its objectName. A relative file name lies in the program folder's "Language/".
// Components are the window's descendants, found by objectName without regard to case.
// Lines that name nothing known or cannot be applied are skipped. Returns false when the file
// does not exist.
bool TranslateWindow(QObject* window, const QString& fileName = QString());

// Sets an object's property from language-file text: a registered translator, else a Qt property
// found through the usual language-file names (Caption, Hint, Text, ...) or by its own name,
// ignoring case. Returns false when nothing was set.
bool SetPropertyByName(QObject* object, const QString& propertyName, const QString& value);
