/*
 * Table tests for the text, path and name helpers: each case gives an input and the exact result
 * expected, and a failed check prints the input.
 */
#include "core/AppUtils.h"

#include "uVersion.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

// Digits beyond decimals are cut, not rounded, so 0.99999 gives "0.99"; width pads the integer
// part with zeros and counts the minus sign, so -7 at width 4 gives "-007".
TEST(FormatFixed, WritesTruncatedFixedPointText) {
    struct Case {
        int width;
        int decimals;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {3, 2, 1.5, "1.50"},
        {3, 2, 2, "2.00"},
        {3, 2, 12.3456, "12.34"},
        {3, 2, 0.000001, "0.00"},
        {3, 2, 0.99999, "0.99"},
        {3, 2, 0.00005, "0.00"},
        {1, 0, 66.67, "66"},
        {1, 0, 0, "0"},
        {5, 0, 7, "00007"},
        {6, 3, 1.25, "01.250"},
        {3, 2, -1.5, "-1.50"},
        {1, 0, -66.67, "-66"},
        {4, 0, -7, "-007"},
        {3, 2, 1e20, "0.00"},
        {3, 2, 123456789012345.0, "123456789012345.00"},
        {1, 6, 0.00005, "0.000050"},
        {3, 12, 0.5, "0.500000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFixed(c.width, c.decimals, c.value), QString::fromLatin1(c.text))
            << c.width << "/" << c.decimals << " " << c.value;
}

// Acceptance and value are separate: "-1-2", "", "-" and "99999999999" pass the check yet parse to
// 0, and "0.1234567891" parses to 0.123456789, keeping only nine decimals.
TEST(DecimalText, ChecksAndParsesTheProgramsNumberSyntax) {
    struct Case {
        const char* text;
        bool accepted;
        double value;
    };
    const Case cases[] = {
        {"-0.5", true, -0.5},     {"1.05", true, 1.05},
        {"3.", true, 3},          {"42", true, 42},
        {"-42", true, -42},       {"  2.5 ", true, 2.5},
        {"1.2.3", false, 0},      {"-1-2", true, 0},
        {"1-2", false, 0},        {"", true, 0},
        {"-", true, 0},           {".", true, 0},
        {".5", true, 0.5},        {"0.1234567891", true, 0.123456789},
        {"1e5", false, 0},        {"1,5", false, 0},
        {"99999999999", true, 0},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(IsDecimalText(text), c.accepted) << c.text;
        EXPECT_DOUBLE_EQ(ParseDecimal(text), c.value) << c.text;
    }
}

// Letters count like spreadsheet columns with no zero digit: 27 is 1×26+1, "AA"; 702 is 26×26+26,
// "ZZ"; the next number, 703, needs three letters. Values below 1 give empty text.
TEST(LettersFromNumber, WritesBijectiveBase26) {
    const std::pair<qint64, const char*> cases[] = {
        {1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {702, "ZZ"}, {703, "AAA"}, {0, ""}, {-5, ""},
    };
    for (const auto& [n, letters] : cases)
        EXPECT_EQ(LettersFromNumber(n), QString::fromLatin1(letters)) << n;
}

TEST(NewPackageName, IsCapitalLettersOnly) {
    const QString name = NewPackageName();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z]+$")).match(name).hasMatch())
        << name.toStdString();
    // The day number alone (about 739,000) takes three letters.
    EXPECT_GE(name.size(), 3);
}

// Pieces are appended after what the list already held; a trailing delimiter yields a final empty
// piece, empty text adds nothing, and a null list is taken without a crash.
TEST(SplitText, AppendsEveryPieceIncludingTheLast) {
    QStringList list{QStringLiteral("kept")};
    SplitText(QStringLiteral("one\r\ntwo\r\n"), QStringLiteral("\r\n"), &list);
    EXPECT_EQ(list, QStringList({"kept", "one", "two", ""}));

    SplitText(QString(), QStringLiteral("\r\n"), &list);
    EXPECT_EQ(list.size(), 4);
    SplitText(QStringLiteral("a,,b"), QStringLiteral(","), &list);
    EXPECT_EQ(list.mid(4), QStringList({"a", "", "b"}));
    SplitText(QStringLiteral("x"), QStringLiteral(","), nullptr);
}

// IncludeBackslash adds "/" and leaves empty text empty. Only the last extension is dropped, and
// dots in folder names are ignored. A name that starts with a dot is all extension, so ".hidden"
// gives empty text.
TEST(PathHelpers, HandleTrailingSeparatorsAndNames) {
    EXPECT_EQ(IncludeBackslash(QStringLiteral("/a/b")), QStringLiteral("/a/b/"));
    EXPECT_EQ(IncludeBackslash(QStringLiteral("/a/b/")), QStringLiteral("/a/b/"));
    EXPECT_EQ(IncludeBackslash(QString()), QString());
    EXPECT_EQ(ExcludeBackslash(QStringLiteral("/a/b/")), QStringLiteral("/a/b"));
    EXPECT_EQ(ExcludeBackslash(QStringLiteral("/a/b")), QStringLiteral("/a/b"));

    const std::pair<const char*, const char*> names[] = {
        {"/x/cat.walk.gif", "cat.walk"},
        {"/x.y/noext", "noext"},
        {"pic.png", "pic"},
        {"/x/", ""},
        {"/x/.hidden", ""},
    };
    for (const auto& [path, name] : names)
        EXPECT_EQ(FileNameWithoutExt(QString::fromLatin1(path)), QString::fromLatin1(name)) << path;
}

// Characters not allowed in file names are dropped, while spaces and dots are kept. Path text
// refuses wildcard, quote, angle bracket and pipe characters, and a character beyond ASCII such as
// ü, while drive colons and both separators pass.
TEST(FileNameTexts, RemoveAndRefuseTheRightCharacters) {
    EXPECT_EQ(RemoveInvalidFileNameChars(QStringLiteral("My \"Wall\"/paper: v1.2*?<>|\\")),
              QStringLiteral("My Wallpaper v1.2"));

    EXPECT_TRUE(IsPlainPathText(QStringLiteral("C:\\out\\my app-1.apk")));
    EXPECT_TRUE(IsPlainPathText(QStringLiteral("/home/u/Applications/app.apk")));
    for (const char* refused : {"a\"b", "a*b", "a<b", "a>b", "a?b", "a|b"})
        EXPECT_FALSE(IsPlainPathText(QString::fromLatin1(refused))) << refused;
    EXPECT_FALSE(IsPlainPathText(QStringLiteral("/home/j\u00fcrgen/app.apk")));
}

// The expected text ends in a space, followed by "Beta" only for a prerelease build.
TEST(VersionText, ShowsTheBuildsVersion) {
    QString expected = QString::asprintf("%d.%d.%d ", LUMIVANE_VERSION_MAJOR,
                                         LUMIVANE_VERSION_MINOR, LUMIVANE_VERSION_RELEASE);
    if (LUMIVANE_PRERELEASE)
        expected += QStringLiteral("Beta");
    EXPECT_EQ(VersionText(), expected);
}
