/*
 * Tests the program's text loading: the global message table read from INI-style .lng files,
 * placeholder filling with FormatText and FormatMsg, the escaping tokenizer, and per-window
 * language files that set widget properties by object name and property. Helpers write raw bytes,
 * so encodings, byte-order marks and line ends are set exactly.
 */
#include "core/gui/uWindowTranslation.h"
#include "core/uFolders.h"
#include "core/uLanguage.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Encodes as UTF-16 little-endian, with its FF FE byte-order mark unless withBom is false.
QByteArray utf16le(const QString& text, bool withBom = true) {
    QStringEncoder encoder(QStringConverter::Utf16LE);
    return (withBom ? QByteArray("\xFF\xFE") : QByteArray()) + QByteArray(encoder.encode(text));
}

// Restores the current folder when a test changed it.
struct TCurrentFolder {
    // The folder is captured when the object is made, so a test creates it before changing folder.
    QString saved = QDir::currentPath();
    ~TCurrentFolder() { QDir::setCurrent(saved); }
};

} // namespace

// ---- Message table ----------------------------------------------------------------------------

class MessageTableTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // The table is global, so it is emptied before and after each test to keep tests independent.
    void SetUp() override { ClearMessageTable(); }
    void TearDown() override { ClearMessageTable(); }
};

TEST_F(MessageTableTest, ReadsTheSectionsKeysAndLineBreaks) {
    // Loads key 3 first to show that a later file's empty value leaves the earlier text in place.
    writeBytes(dir.filePath("first.lng"), "[Strings]\n3=kept from before\n");
    ASSERT_TRUE(LoadMessageTable(dir.filePath("first.lng"), "Strings", 255));
    writeBytes(dir.filePath("msg.lng"), "\xEF\xBB\xBF; comment\r\n"
                                        "[Other]\n1=wrong section\n"
                                        "[ strings ]\r\n"
                                        "1=First||Second\r\n"
                                        "  2 =  padded value  \n"
                                        "3=\n"
                                        "5=%s has %d items\n"
                                        "7=bad \xFF\xFE\xC3 bytes ok\n"
                                        "8=B\xC3\xBC"
                                        "cher\r"
                                        "9=Next after a bare CR\n"
                                        "1=a repeated key is ignored\n"
                                        "300=beyond the table\n"
                                        "10=" +
                                            QByteArray(3000, 'x') + "\n");
    ASSERT_TRUE(LoadMessageTable(dir.filePath("msg.lng"), "Strings", 255));
    // From the second file: the UTF-8 mark is skipped, and the section name matches despite case
    // and spaces. Keys in other sections are ignored, "||" turns into CR LF, keys and values are
    // trimmed, and a bare CR ends a line like LF.
    EXPECT_EQ(Msg(1), "First\r\nSecond");
    EXPECT_EQ(Msg(2), "padded value");
    EXPECT_EQ(Msg(3), "kept from before");
    EXPECT_EQ(Msg(5), "%s has %d items");
    // Undecodable bytes do not lose the surrounding text. The first value for a repeated key wins,
    // keys above the highest index are dropped, and a 3000-character value is cut to 2047.
    EXPECT_TRUE(Msg(7).startsWith("bad ") && Msg(7).endsWith(" bytes ok"));
    EXPECT_EQ(Msg(8), QString::fromUtf8("B\xC3\xBC"
                                        "cher"));
    EXPECT_EQ(Msg(9), "Next after a bare CR");
    EXPECT_EQ(Msg(10).size(), 2047);
    // Any index outside the table gives empty text instead of failing.
    for (int outside : {-1, 256, 300, 100000})
        EXPECT_EQ(Msg(outside), "") << outside;
}

// The highest index is inclusive: with 4, key 4 is read and key 5 is not.
TEST_F(MessageTableTest, HighestIndexLimitsTheKeysRead) {
    writeBytes(dir.filePath("msg.lng"), "[Strings]\n0=zero\n4=four\n5=five\n");
    LoadMessageTable(dir.filePath("msg.lng"), "Strings", 4);
    EXPECT_EQ(Msg(0), "zero");
    EXPECT_EQ(Msg(4), "four");
    EXPECT_EQ(Msg(5), "");
}

// An empty name fails, but a missing file succeeds and leaves the table empty.
TEST_F(MessageTableTest, MissingOrUnnamedFiles) {
    EXPECT_FALSE(LoadMessageTable("", "Strings", 255));
    EXPECT_TRUE(LoadMessageTable(dir.filePath("none.lng"), "Strings", 255));
    EXPECT_EQ(Msg(59), "");
}

TEST_F(MessageTableTest, RelativeNameTriesTheCurrentFolderThenTheProgramFolder) {
    TCurrentFolder restore;
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    // With no such file in the current folder, the same relative name is found in the program
    // folder, whose file has message 59.
    LoadMessageTable(kMessageFile, "Strings", 255);
    EXPECT_FALSE(Msg(59).isEmpty()) << "the program folder's English.lng was not found";

    // writeBytes makes no folders, so the Language folder is created for the file the relative
    // name points to.
    QDir().mkpath(dir.filePath("Language"));
    writeBytes(dir.filePath(kMessageFile), "[Strings]\n59=from the current folder\n");
    LoadMessageTable(kMessageFile, "Strings", 255);
    EXPECT_EQ(Msg(59), "from the current folder");
}

// Every message the program shows exists in the shipped English file, with its placeholders in
// the order the callers fill them.
TEST_F(MessageTableTest, ShippedEnglishFileHasEveryMessageWithItsPlaceholders) {
    ASSERT_TRUE(LoadMessageTable(ProgramFolder() + kMessageFile, "Strings", 255));
    // Each value lists the placeholders the message must hold in order, s for %s and d for %d, and
    // empty means none; a file that drops or reorders one fails.
    const QHash<int, QString> expected = {
        {36, ""},   {37, ""},   {38, ""},     {39, ""},    {40, ""},    {41, ""},   {42, ""},
        {44, ""},   {45, "s"},  {46, ""},     {47, ""},    {48, ""},    {49, ""},   {50, "s"},
        {51, ""},   {52, ""},   {54, ""},     {55, "s"},   {56, "s"},   {57, ""},   {58, ""},
        {59, ""},   {60, ""},   {61, ""},     {62, ""},    {63, ""},    {64, ""},   {65, ""},
        {67, ""},   {68, ""},   {69, ""},     {70, "s"},   {71, "ssd"}, {72, "s"},  {74, "s"},
        {75, "s"},  {76, "s"},  {77, "s"},    {83, ""},    {90, ""},    {91, ""},   {92, "s"},
        {93, "s"},  {94, ""},   {101, "ssd"}, {102, "ss"}, {103, "s"},  {104, ""},  {105, ""},
        {107, "s"}, {108, "s"}, {109, ""},    {110, "ss"}, {141, "ss"}, {142, "s"}, {143, ""},
        {144, "s"},
    };
    static const QRegularExpression placeholder("%([sd])");
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const QString text = Msg(it.key());
        EXPECT_FALSE(text.isEmpty()) << "string " << it.key();
        QString kinds;
        for (const QRegularExpressionMatch& m : placeholder.globalMatch(text))
            kinds += m.captured(1);
        EXPECT_EQ(kinds, it.value()) << "string " << it.key();
    }
    // These messages hold file names relative to the program folder, and those files must exist
    // there.
    for (int document : {57, 58, 60, 61, 62})
        EXPECT_TRUE(QFile::exists(ProgramFolder() + Msg(document))) << Msg(document).toStdString();
}

TEST(FormatText, FillsPlaceholdersInOrder) {
    struct Case {
        const char* format;
        QVariantList args;
        const char* result;
    };
    // Missing arguments give empty text and extra ones are ignored. "%%" gives one percent sign, a
    // lone trailing % and an unknown %x stay as written, and %d takes a text argument as it is.
    const Case cases[] = {
        {"%s has %d items", {"list", 3}, "list has 3 items"},
        {"code %d", {qlonglong(-5)}, "code -5"},
        {"%s and %s", {"one"}, "one and "},
        {"plain", {"extra", 1}, "plain"},
        {"100%% of %d%", {7}, "100% of 7%"},
        {"%d", {"text"}, "text"},
        {"%x %s", {"a"}, "%x a"},
        {"ends with %", {}, "ends with %"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatText(c.format, c.args), c.result) << c.format;
}

TEST(FormatText, FormatMsgTakesTextsAndNumbers) {
    ClearMessageTable();
    QTemporaryDir dir;
    writeBytes(dir.filePath("m.lng"), "[Strings]\n71=%s to %s failed (%d)\n");
    LoadMessageTable(dir.filePath("m.lng"), "Strings", 255);
    // Arguments may be texts, C strings or unsigned numbers. A missing one is filled with empty
    // text, and an unknown message gives empty text whatever the arguments.
    EXPECT_EQ(FormatMsg(71, QString("a.png"), "7.png", quint32(5)), "a.png to 7.png failed (5)");
    EXPECT_EQ(FormatMsg(71), " to  failed ()");
    EXPECT_EQ(FormatMsg(999, "x"), "");
    ClearMessageTable();
}

// ---- Tokenizer --------------------------------------------------------------------------------

TEST(SplitTextEscaped, EscapesQuotesAndDelimiters) {
    struct Case {
        QString text;
        QString delimiter;
        QString quotes;
        QStringList pieces;
    };
    // The list is cleared before the pieces go in, since "left over" never appears, and empty text
    // gives one empty piece. An escape keeps the next character and drops itself, and one at the
    // end vanishes. Quotes keep delimiters inside a piece even when they open mid-piece, and an
    // unclosed quote runs to the end. With no quote characters, quotes are plain text. A delimiter
    // counts only when fully present, so "a|b" stays whole.
    const Case cases[] = {
        {"a=b=c", "=", "", {"a", "b", "c"}},
        {"", "=", "", {""}},
        {"a=", "=", "", {"a", ""}},
        {"=a", "=", "", {"", "a"}},
        {"a\\=b=c", "=", "", {"a=b", "c"}},
        {"a\\\\b", "=", "", {"a\\b"}},
        {"trailing\\", "=", "", {"trailing"}},
        {"a.\"b.c\".d", ".", "\"", {"a", "b.c", "d"}},
        {"x||\"y||z\"", "||", "\"", {"x", "y||z"}},
        {"x||y\"||\"z", "||", "\"", {"x", "y||z"}},
        {"\"a\\\"b\"", ".", "\"", {"a\"b"}},
        {"\"open.x", ".", "\"", {"open.x"}},
        {"\"a.b\"", ".", "", {"\"a", "b\""}},
        {"a|b||c|", "||", "", {"a|b", "c|"}},
    };
    for (const Case& c : cases) {
        QStringList list{"left over"};
        SplitTextEscaped(c.text, c.delimiter, &list, '\\', c.quotes);
        EXPECT_EQ(list, c.pieces) << c.text.toStdString();
    }
}

// ---- Per-window language files ----------------------------------------------------------------

class TranslateWindowTest : public ::testing::Test {
protected:
    // A language file refers to object names, not variable names, and SetUp sets them. The page
    // has no parent until addTab takes it.
    QTemporaryDir dir;
    QWidget window;
    QPushButton* button = new QPushButton("OK", &window);
    QGroupBox* group = new QGroupBox("group", &window);
    QLabel* label = new QLabel(group); // nested: found among all descendants
    QComboBox* combo = new QComboBox(&window);
    QLineEdit* edit = new QLineEdit(&window);
    QPlainTextEdit* memo = new QPlainTextEdit(&window);
    QTabWidget* tabs = new QTabWidget(&window);
    QWidget* page = new QWidget;

    void SetUp() override {
        RegisterWidgetTranslators();
        window.setObjectName("frmTest");
        button->setObjectName("btnOk");
        group->setObjectName("grpOptions");
        label->setObjectName("lblPath");
        combo->setObjectName("cbKind");
        edit->setObjectName("edtName");
        memo->setObjectName("mmoNotes");
        page->setObjectName("tsFirst");
        tabs->addTab(page, "old tab");
        combo->addItems({"x", "y"});
        // A length of 50 lets a test see that a bad MaxLength value leaves the old one.
        edit->setMaxLength(50);
    }

    // Applies the lines as a UTF-16LE file with byte-order mark and CR LF line ends.
    bool translate(const QStringList& lines) {
        const QString file = dir.filePath("window.lng");
        writeBytes(file, utf16le(lines.join("\r\n")));
        return TranslateWindow(&window, file);
    }
    QStringList comboItems() const {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }
};

TEST_F(TranslateWindowTest, SetsWindowAndComponentProperties) {
    // Only the first = splits a line, and a line without a dot sets the window. Names and property
    // words are trimmed and matched without case, while values keep their leading spaces. Hint
    // sets both tooltip and status tip, an empty name before the dot means the window, and a tab
    // page's Caption sets its tab text. Lines that cannot apply are skipped, later ones still
    // apply, and the result stays true.
    ASSERT_TRUE(translate({
        "Caption=Main = window",
        "  BTNOK . caption =&Apply",
        "grpOptions.Caption=Options",
        "lblPath.Caption=  Line one||Line two",
        "btnOk.Hint=Press to apply",
        "frmTest.Hint=The window",
        ".Width=321",
        "tsFirst.Caption=First tab",
        "no assignment here",
        "missing.Caption=nobody",
        "btnOk.=no property",
        "btnOk.NoSuchProperty=ignored",
        "a.b.c=three parts",
        "edtName.MaxLength=abc",
        "edtName.Text=after the bad line",
    }));
    EXPECT_EQ(window.windowTitle(), "Main = window");
    EXPECT_EQ(button->text(), "&Apply");
    EXPECT_EQ(group->title(), "Options");
    EXPECT_EQ(label->text(), "  Line one\r\nLine two");
    EXPECT_EQ(button->toolTip(), "Press to apply");
    EXPECT_EQ(button->statusTip(), "Press to apply");
    EXPECT_EQ(window.toolTip(), "The window");
    EXPECT_EQ(window.width(), 321);
    EXPECT_EQ(tabs->tabText(0), "First tab");
    EXPECT_EQ(edit->maxLength(), 50);
    EXPECT_EQ(edit->text(), "after the bad line");
}

TEST_F(TranslateWindowTest, IntegerAndListProperties) {
    // Items replaces the list and selects the first entry; Lines joins its pieces with LF.
    translate({
        "edtName.MaxLength=12",
        "cbKind.Items=one||two||three",
        "mmoNotes.Lines=first||second",
    });
    EXPECT_EQ(edit->maxLength(), 12);
    EXPECT_EQ(comboItems(), QStringList({"one", "two", "three"}));
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(memo->toPlainText(), "first\nsecond");

    // A quote may open mid-item and hold "||" inside: the quote marks vanish and the item stays
    // whole.
    translate({"cbKind.Items=one\"||two||\"three"});
    EXPECT_EQ(comboItems(), QStringList({"one||two||three"}));
    translate({"cbKind.Items=one||\"two||three\""});
    EXPECT_EQ(comboItems(), QStringList({"one", "two||three"}));
}

TEST_F(TranslateWindowTest, BackslashesPassTheTokenizerOncePerLevel) {
    // A value passes the tokenizer once, so a single backslash vanishes and a doubled one leaves
    // one. Items splits again per item, so four backslashes leave one and two leave none. An
    // escaped = in the name keeps it in the name, which then matches no property.
    translate({
        "lblPath.Caption=C:\\dir\\file",
        "btnOk.Caption=C:\\\\dir\\\\file",
        "grpOptions.Cap\\=tion=escaped name",
        "cbKind.Items=C:\\\\\\\\dir||D:\\\\x",
    });
    EXPECT_EQ(label->text(), "C:dirfile");
    EXPECT_EQ(button->text(), "C:\\dir\\file");
    EXPECT_EQ(group->title(), "group"); // "Cap=tion" is no property
    EXPECT_EQ(comboItems(), QStringList({"C:\\dir", "D:x"}));
}

TEST_F(TranslateWindowTest, FileEncodingsAndLineEnds) {
    const QString file = dir.filePath("plain.lng");
    // A file without a byte-order mark is still read as UTF-16LE, and LF alone ends lines.
    writeBytes(file, utf16le("Caption=no mark\nbtnOk.Caption=LF only\n", false));
    ASSERT_TRUE(TranslateWindow(&window, file));
    EXPECT_EQ(window.windowTitle(), "no mark");
    EXPECT_EQ(button->text(), "LF only");

    window.setWindowTitle("unchanged");
    // A missing file and a null window both report false and change nothing.
    EXPECT_FALSE(TranslateWindow(&window, dir.filePath("missing.lng")));
    EXPECT_FALSE(TranslateWindow(nullptr));
    EXPECT_EQ(window.windowTitle(), "unchanged");
}

TEST_F(TranslateWindowTest, DefaultFileIsNamedAfterTheWindowsUnit) {
    // The process id keeps the unit name unique, and the file is removed before the checks so it
    // is gone whatever they find.
    const QString unit = QString("uTranslateTest%1").arg(QCoreApplication::applicationPid());
    const QString file = ProgramFolder() + kLanguageFolder + unit + ".lng";
    QDir().mkpath(ProgramFolder() + kLanguageFolder);
    writeBytes(file, utf16le("Caption=from the unit file"));
    window.setProperty(kUnitNameProperty, unit);
    // Without a file argument, the file looked for is in the language folder under the program
    // folder, named after the window's unit-name property.
    const bool applied = TranslateWindow(&window);
    QFile::remove(file);
    EXPECT_TRUE(applied);
    EXPECT_EQ(window.windowTitle(), "from the unit file");
}
