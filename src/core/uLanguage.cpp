/*
 * Provides two language mechanisms: a fixed table of kMessageCount numbered messages loaded from
 * an INI section, and per-window language files whose lines set properties on a window and its
 * descendants. Both read their files through readLines, which picks the encoding from a byte-order
 * mark or a per-caller fallback. A per-window line is split into name and value and its object is
 * found by objectName. setProperty then tries the registered translators newest first, then the Qt
 * property aliases, then the property of the same name. FormatText and SplitTextEscaped are shared
 * formatting and tokenizing helpers.
 */
#include "core/uLanguage.h"

#include "core/uFolders.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QStringDecoder>

#include <array>
#include <vector>

namespace {

const QString kLineBreakMark = QStringLiteral("||");
const QString kCrLf = QStringLiteral("\r\n");
constexpr int kMaxIniValue = 2047;

// The table and the registry below are function-local statics, built on first use, so they exist
// even when a call comes from another file's static initialization.
std::array<QString, kMessageCount>& messageTable() {
    static std::array<QString, kMessageCount> table;
    return table;
}

std::vector<TPropertyTranslator>& translators() {
    static std::vector<TPropertyTranslator> registry;
    return registry;
}

// A byte-order mark selects the encoding; without one the given encoding is used. Bytes that do
// not decode become replacement characters, so the rest of the text survives.
QString decodeText(QByteArray bytes, QStringConverter::Encoding fallback) {
    QStringConverter::Encoding encoding = fallback;
    // The mark is stripped before decoding so it never appears as a character at the start of the
    // first line; UTF-8 marks take three bytes, UTF-16 marks two.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        encoding = QStringConverter::Utf8;
        bytes.remove(0, 3);
    } else if (bytes.startsWith("\xFF\xFE")) {
        encoding = QStringConverter::Utf16LE;
        bytes.remove(0, 2);
    } else if (bytes.startsWith("\xFE\xFF")) {
        encoding = QStringConverter::Utf16BE;
        bytes.remove(0, 2);
    }
    // ConvertInitialBom stops the decoder from swallowing a leading U+FEFF. Any real mark was
    // already removed above, so a second one stays in the text.
    QStringDecoder decoder(encoding, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

QStringList readLines(const QString& path, QStringConverter::Encoding fallback) {
    QFile file(path);
    // A file that cannot be opened yields no lines, so callers treat it like an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    // CR LF, a lone CR and a lone LF each end a line. A final line break yields a last empty line,
    // which both callers skip because it has no "=".
    return decodeText(file.readAll(), fallback).split(lineEnd);
}

// The keys and values of one INI section; the first of repeated keys counts, as in the
// system's INI reader.
QHash<QString, QString> readIniSection(const QStringList& lines, const QString& section) {
    QHash<QString, QString> values;
    bool inSection = false;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        // A header switches inSection for every following line until the next header, so a section
        // that appears twice is read from both places. Names match ignoring case and surrounding
        // spaces, so "[ strings ]" matches "Strings".
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            inSection =
                line.mid(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Lines before the first header, lines outside the section and lines without "=" are
        // skipped.
        if (!inSection || equals < 0)
            continue;
        // Keys are lowercased and values are trimmed and cut to kMaxIniValue characters, so a
        // 3000-character value keeps its first 2047.
        const QString key = line.left(equals).trimmed().toLower();
        if (!values.contains(key))
            values.insert(key, line.mid(equals + 1).trimmed().left(kMaxIniValue));
    }
    return values;
}

QString argumentText(const QVariant& arg, QChar kind) {
    const int type = arg.typeId();
    // A double given for "%d" is truncated toward zero: 3.9 gives "3" and -3.9 gives "-3". Every
    // other case uses the QVariant's string form.
    if (kind == QLatin1Char('d') && type == QMetaType::Double)
        return QString::number(qlonglong(arg.toDouble()));
    return arg.toString();
}

} // namespace

// ---- Message table ----------------------------------------------------------------------------

bool LoadMessageTable(const QString& fileName, const QString& section, int highestIndex) {
    if (fileName.isEmpty())
        return false;
    // A relative name that exists from the current folder is used as is; otherwise the program
    // folder is prefixed, whether or not that path exists either.
    const QString path = QFileInfo::exists(fileName) ? fileName : ProgramFolder() + fileName;
    const QHash<QString, QString> values =
        readIniSection(readLines(path, QStringConverter::Utf8), section);
    // highestIndex is capped at 255. A negative one loads nothing, yet the function still returns
    // true.
    const int last = qMin(highestIndex, kMessageCount - 1);
    for (int index = 0; index <= last; ++index) {
        // Indices are looked up as plain decimals, so a key written "007" is never found for index
        // 7.
        const QString value = values.value(QString::number(index));
        if (!value.isEmpty())
            messageTable()[index] = QString(value).replace(kLineBreakMark, kCrLf);
    }
    return true;
}

void ClearMessageTable() {
    messageTable().fill(QString());
}

QString Msg(int index) {
    return index >= 0 && index < kMessageCount ? messageTable()[index] : QString();
}

QString FormatText(const QString& format, const QVariantList& args) {
    QString result;
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // kind is null on the last character, so a trailing "%" is copied unchanged, as is a "%"
        // followed by any letter other than s or d.
        const QChar kind = i + 1 < format.size() ? format[i + 1] : QChar();
        if (c == QLatin1Char('%') && kind == QLatin1Char('%')) {
            result += c;
            ++i;
        } else if (c == QLatin1Char('%') &&
                   (kind == QLatin1Char('s') || kind == QLatin1Char('d'))) {
            if (next < args.size())
                result += argumentText(args[next], kind);
            // next advances even when the argument is missing. "%s-%s" with one argument "x" gives
            // "x-".
            ++next;
            ++i;
        } else {
            result += c;
        }
    }
    return result;
}

// ---- Tokenizer --------------------------------------------------------------------------------

void SplitTextEscaped(const QString& text, const QString& delimiter, QStringList* list,
                      QChar escapeChar, const QString& quoteChars) {
    if (!list)
        return;
    list->clear();
    QString piece;
    bool quoting = false;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        // An escape character as the last character is dropped: i jumps past the end and nothing
        // is added.
        if (!escapeChar.isNull() && c == escapeChar) {
            if (i + 1 < text.size())
                piece += text[i + 1];
            i += 2;
        } else if (quoteChars.contains(c)) {
            quoting = !quoting;
            ++i;
        } else if (!quoting && !delimiter.isEmpty() &&
                   QStringView(text).sliced(i).startsWith(delimiter)) {
            list->append(piece);
            piece.clear();
            i += delimiter.size();
        } else {
            piece += c;
            ++i;
        }
    }
    // The last piece is always appended, so "" gives one empty piece and "a=" gives "a" and "".
    list->append(piece);
}

// ---- Per-window language files ----------------------------------------------------------------

void RegisterPropertyTranslator(const TPropertyTranslator& translator) {
    translators().push_back(translator);
}

namespace {

// Language-file names of properties and the Qt properties they stand for, tried in order.
struct TPropertyAlias {
    QLatin1String name;
    QList<const char*> targets;
    bool setAll; // every target the object has, not only the first
};

// "caption" tries title, text and windowTitle and stops at the first writable one the object has;
// "hint" sets both toolTip and statusTip where present.
const TPropertyAlias kAliases[] = {
    {QLatin1String("caption"), {"title", "text", "windowTitle"}, false},
    {QLatin1String("hint"), {"toolTip", "statusTip"}, true},
    {QLatin1String("text"), {"text", "plainText"}, false},
};

QStringList splitList(const QString& value) {
    QStringList items;
    SplitTextEscaped(value, kLineBreakMark, &items, QLatin1Char('\\'), QStringLiteral("\""));
    return items;
}

// The value converted for kind; an invalid QVariant when it does not convert.
QVariant convertValue(const QString& value, TTranslateKind kind) {
    switch (kind) {
    case tk_Integer: {
        bool ok = false;
        const int number = value.toInt(&ok, 10);
        return ok ? QVariant(number) : QVariant();
    }
    case tk_Text:
        // Splitting "a||\"b||c\"" gives "a" and "b||c", because the quoted stretch is not split
        // and the quotes are removed.
        return QString(value).replace(kLineBreakMark, kCrLf);
    case tk_List:
        return splitList(value);
    }
    return {};
}

bool kindOfType(int typeId, TTranslateKind* kind) {
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        *kind = tk_Integer;
        return true;
    case QMetaType::QString:
        *kind = tk_Text;
        return true;
    case QMetaType::QStringList:
        *kind = tk_List;
        return true;
    default:
        // Properties of any other type are skipped, so writeProperty returns false for them.
        return false; // booleans, enumerations, numbers with decimals: not translated
    }
}

QMetaProperty findProperty(const QObject* object, const QString& name) {
    const QMetaObject* meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // Only writable properties count. The first case-insensitive match in metaObject order
        // wins, and in that order inherited properties come before the class's own.
        if (property.isWritable() &&
            QString::fromLatin1(property.name()).compare(name, Qt::CaseInsensitive) == 0)
            return property;
    }
    return {};
}

bool writeProperty(QObject* object, const QMetaProperty& property, const QString& value) {
    TTranslateKind kind;
    if (!kindOfType(property.metaType().id(), &kind))
        return false;
    const QVariant converted = convertValue(value, kind);
    // Both a value that fails to convert and a write that Qt refuses give false.
    return converted.isValid() && property.write(object, converted);
}

bool applyTranslator(QObject* object, const QString& name, const QString& value, bool* applied) {
    const auto& registry = translators();
    // Walking the registry backwards lets a later registration for the same name and object
    // override an earlier one.
    for (auto it = registry.rbegin(); it != registry.rend(); ++it) {
        if (it->property.compare(name, Qt::CaseInsensitive) != 0 || !it->accepts(object))
            continue;
        const QVariant converted = convertValue(value, it->kind);
        *applied = converted.isValid();
        if (*applied)
            it->apply(object, converted);
        // A matching translator ends the search even when conversion fails, so "Left=abc" sets
        // nothing and no Qt property is tried.
        return true;
    }
    return false;
}

// The Qt properties a language-file name stands for; the window's caption is its title bar.
QList<QByteArray> propertyCandidates(const QString& name, bool isWindow, bool* setAll) {
    *setAll = false;
    // On a window, "Caption" maps to windowTitle alone, without the alias list or the raw name.
    if (isWindow && name.compare(QLatin1String("caption"), Qt::CaseInsensitive) == 0)
        return {"windowTitle"};
    QList<QByteArray> candidates;
    for (const TPropertyAlias& alias : kAliases) {
        if (name.compare(alias.name, Qt::CaseInsensitive) != 0)
            continue;
        *setAll = alias.setAll;
        for (const char* target : alias.targets)
            candidates << target;
    }
    // The raw name is always tried last: "Caption" on a non-window tries title, text, windowTitle,
    // then a property called "Caption" ignoring case.
    candidates << name.toLatin1();
    return candidates;
}

bool setProperty(QObject* object, const QString& name, const QString& value, bool isWindow) {
    bool applied = false;
    // When a translator matched, its result decides the outcome and Qt properties are never
    // consulted.
    if (applyTranslator(object, name, value, &applied))
        return applied;
    bool setAll = false;
    for (const QByteArray& candidate : propertyCandidates(name, isWindow, &setAll)) {
        const QMetaProperty property = findProperty(object, QString::fromLatin1(candidate));
        if (!property.isValid())
            continue;
        if (!writeProperty(object, property, value))
            return applied;
        applied = true;
        if (!setAll)
            break;
    }
    return applied;
}

QObject* findComponent(QObject* window, const QString& name) {
    // findChildren searches every depth. Among descendants with the same name, the first in that
    // list wins.
    const QList<QObject*> descendants = window->findChildren<QObject*>();
    for (QObject* object : descendants)
        if (object->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return object;
    return nullptr;
}

QString languageFilePath(const QObject* window, const QString& fileName) {
    QString name = fileName;
    if (name.isEmpty()) {
        const QString unit = window->property(kUnitNameProperty).toString();
        // A window whose unitName is "uMain" reads "uMain.lng" from the program folder's
        // "Language/".
        name = (unit.isEmpty() ? window->objectName() : unit) + QStringLiteral(".lng");
    }
    return QFileInfo(name).isAbsolute() ? name : ProgramFolder() + kLanguageFolder + name;
}

void translateLine(QObject* window, const QString& line) {
    QStringList pieces;
    // Only unescaped "=" split, and the later pieces are rejoined, so "Btn.Text=a=b" keeps "a=b".
    // Escapes are consumed, so a value needs "\\" to keep one backslash.
    SplitTextEscaped(line, QStringLiteral("="), &pieces, QLatin1Char('\\'), QString());
    if (pieces.size() < 2)
        return;
    const QString name = pieces.takeFirst().trimmed();
    const QString value = pieces.join(QLatin1Char('='));

    QStringList parts;
    SplitTextEscaped(name, QStringLiteral("."), &parts, QLatin1Char('\\'), QStringLiteral("\""));
    // A name without a dot, or with more than one unquoted dot, is taken as a property of the
    // window itself, so "Caption=Main" sets the window's title.
    if (parts.size() != 2) {
        setProperty(window, name, value, true);
        return;
    }
    const QString component = parts[0].trimmed();
    const QString property = parts[1].trimmed();
    if (property.isEmpty())
        return;
    // ".Caption" and "<window name>.Caption" both address the window, which makes Caption map to
    // its title bar.
    const bool isWindow =
        component.isEmpty() || component.compare(window->objectName(), Qt::CaseInsensitive) == 0;
    QObject* target = isWindow ? window : findComponent(window, component);
    if (target)
        setProperty(target, property, value, isWindow);
}

} // namespace

bool TranslateWindow(QObject* window, const QString& fileName) {
    if (!window)
        return false;
    const QString path = languageFilePath(window, fileName);
    if (!QFileInfo(path).isFile())
        return false;
    // Per-window files fall back to UTF-16LE when there is no mark, unlike the UTF-8 message
    // table.
    for (const QString& line : readLines(path, QStringConverter::Utf16LE))
        translateLine(window, line);
    return true;
}

bool SetPropertyByName(QObject* object, const QString& propertyName, const QString& value) {
    // isWindow is false, so "Caption" here goes through the alias list rather than straight to
    // windowTitle.
    return object && setProperty(object, propertyName, value, false);
}
