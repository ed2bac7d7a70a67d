/*
 * Tests TXmlHelper, which builds, reads and writes XML documents. In write mode, nodes are added
 * under a created root and the text goes to disk on SaveToFile, or from the destructor when a path
 * was given and the document is unsaved. Read mode and FromText parse a file or bytes and answer
 * lookups by element name, index and attribute. The tests pin the exact written text, CDATA
 * handling, strict readers for plain integers and True/False, EXmlError naming the file, a nesting
 * limit, and that a failed write keeps the old file.
 */
#include "core/uXmlHelper.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Limits the size of files this process writes while it lives.
class TFileSizeLimit {
public:
    // Lowers the soft limit on the size of written files. SIGXFSZ is ignored so that going past
    // the limit makes the write fail instead of ending the process.
    explicit TFileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &FOld);
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = FOld;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the earlier limit and signal handler, so the limit lasts only for this object's
    // scope.
    ~TFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }

private:
    // The previous limits; the hard limit is copied unchanged into the new setting.
    rlimit FOld{};
    void (*FOldHandler)(int) = nullptr;
};

class XmlHelperTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

} // namespace

TEST_F(XmlHelperTest, WritesDeclarationAttributesInOrderAndNoIndentation) {
    const QString file = path("out.xml");
    {
        TXmlHelper xml(file, xhm_write_file);
        TXmlNode root = xml.CreateRoot("wallpaper");
        TXmlNode object = xml.AddEmptyNode(root, "object");
        xml.AddAttribute(object, "zeta", "z");
        // Attributes appear in the order they were added, not sorted, and integers are written as
        // decimal text.
        xml.AddAttribute(object, "alpha", -42);
        xml.AddAttribute(object, "mid", 0);
        xml.AddNodeWithValue(object, "path", "a/b.png");
        // An empty value still gets an empty CDATA section.
        xml.AddNodeWithValueToRoot("empty", "");
    } // the destructor writes the file
    // The whole document is one line, and every element value is wrapped in CDATA.
    EXPECT_EQ(readFile(file),
              QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><wallpaper>"
                         "<object zeta=\"z\" alpha=\"-42\" mid=\"0\"><path><![CDATA[a/b.png]]>"
                         "</path></object><empty><![CDATA[]]></empty></wallpaper>"));
}

TEST_F(XmlHelperTest, NodeWithValueDropsCDataMarkersInAnyCaseButAddValueKeepsThem) {
    struct Case {
        QString value;
        QString stored;
    };
    // Both markers are removed whatever their letter case, and removal repeats: "]]]]>>" minus its
    // "]]>" leaves "]]>", which is removed in turn, giving "".
    const Case cases[] = {
        {"x]]>y", "xy"},
        {"<![CDATA[in", "in"},
        {"a<![cdata[b<![CdAtA[c", "abc"},
        {"]]]]>>", ""}, // removing one marker must not leave a new one behind
        {"plain ] > [ text", "plain ] > [ text"},
    };
    TXmlHelper writer(QString(), xhm_write_file);
    TXmlNode root = writer.CreateRoot("r");
    for (const Case& c : cases)
        writer.AddNodeWithValue(root, "v", c.value);
    // AddValue stores its text as given, so the lowercase marker survives.
    writer.AddValue(writer.AddEmptyNode(root, "raw"), "<![cdata[keep");
    // Reading back through ToText and FromText checks the stored text after a full parse.
    const auto reader = TXmlHelper::FromText(writer.ToText());
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(reader->getValueOfChild(reader->RootNode(), "v", i), cases[i].stored)
            << cases[i].value.toStdString();
    EXPECT_EQ(reader->getValueOfChild(reader->RootNode(), "raw"), "<![cdata[keep");
}

TEST_F(XmlHelperTest, AddValueWithCDataEndStaysWellFormed) {
    TXmlHelper writer(QString(), xhm_write_file);
    writer.AddValue(writer.CreateRoot("r"), "a]]>b");
    const auto reader = TXmlHelper::FromText(writer.ToText());
    // Only the start of the text is fixed; the test requires that the document still parses.
    EXPECT_TRUE(reader->getValue(reader->RootNode()).startsWith("a]]"));
}

TEST_F(XmlHelperTest, ChildrenAreFoundByExactNameAndPosition) {
    const auto xml = TXmlHelper::FromText("<o><frame>0</frame><frames>x</frames><frame>2</frame>"
                                          "<!-- note --><frame><![CDATA[3]]></frame>"
                                          "<Frame>no</Frame></o>");
    const TXmlNode root = xml->RootNode();
    // "frames" and "Frame" are not counted, because names match exactly with case; the comment
    // node is skipped.
    EXPECT_EQ(xml->ChildCount(root, "frame"), 3);
    EXPECT_EQ(xml->getValue(xml->getChild(root, "frame", 2)), "3");
    // An index past the end, or a negative one, gives a null node rather than an error.
    EXPECT_TRUE(xml->getChild(root, "frame", 3).isNull());
    EXPECT_TRUE(xml->getChild(root, "frame", -1).isNull());
    EXPECT_EQ(xml->getValueOfChild(root, "frame", 1), "2");
    EXPECT_EQ(xml->getValueOfChild(root, "frame", 0), "0");
    EXPECT_EQ(xml->getValueOfChild(root, "frame", 2), "3");
    // A missing child, or an index past the end, reads as empty text.
    EXPECT_EQ(xml->getValueOfChild(root, "missing"), "");
    EXPECT_EQ(xml->getValueOfChild(root, "frame", 7), "");
    EXPECT_EQ(xml->getChildOfRoot("frames", 0).name(), "frames");
    EXPECT_EQ(xml->getValuesOfChildren(root, "frame"), QStringList({"0", "2", "3"}));
    EXPECT_TRUE(xml->getValuesOfChildren(root, "missing").isEmpty());
}

// The fast readings answer only for the exact forms the writer produces; everything else (signs,
// spaces, ten digits and more, other spellings) is left to the general text path.
TEST_F(XmlHelperTest, PlainNumbersAndTruthWordsAreReadOnlyInTheirWrittenForm) {
    const struct {
        const char* text;
        std::optional<int> number;
        std::optional<bool> truth;
    } cases[] = {
        {"0", 0, {}},
        {"-0", 0, {}},
        {"-17", -17, {}},
        {"007", 7, {}},
        {"999999999", 999999999, {}},
        {"-999999999", -999999999, {}},
        {"1234567890", {}, {}},
        {"99999999999999999999", {}, {}},
        {"", {}, {}},
        {"-", {}, {}},
        {"+5", {}, {}},
        {" 5", {}, {}},
        {"5 ", {}, {}},
        {"12a", {}, {}},
        {"True", {}, true},
        {"False", {}, false},
        {"true", {}, {}},
        {"True ", {}, {}},
    };
    // Nine digits at most means any accepted number fits in an int: 999999999 passes, while
    // 1234567890 is refused even though it would fit.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto xml = TXmlHelper::FromText(QByteArray("<o v=\"") + c.text + "\"/>");
        EXPECT_EQ(xml->getPlainIntAttribute(xml->RootNode(), "v"), c.number);
        EXPECT_EQ(xml->getTrueFalseAttribute(xml->RootNode(), "v"), c.truth);
        // A missing attribute is nullopt as well, never 0 or false.
        EXPECT_EQ(xml->getPlainIntAttribute(xml->RootNode(), "missing"), std::nullopt);
        EXPECT_EQ(xml->getTrueFalseAttribute(xml->RootNode(), "missing"), std::nullopt);
    }
}

TEST_F(XmlHelperTest, ValuesAndAttributesWithDefaults) {
    const auto xml = TXmlHelper::FromText(
        "<o a=\"5\" e=\"\"><empty/><text>plain</text><both><![CDATA[first]]>second</both></o>");
    const TXmlNode root = xml->RootNode();
    EXPECT_EQ(xml->getAttribute(root, "a", "100"), "5");
    EXPECT_EQ(xml->getAttribute(root, "missing", "100"), "100");
    EXPECT_EQ(xml->getAttribute(root, "missing"), "");
    // An empty attribute is present, so its empty text wins over the default.
    EXPECT_EQ(xml->getAttribute(root, "e", "100"), "");
    // Attribute names are matched with case.
    EXPECT_EQ(xml->getAttribute(root, "A", "100"), "100");
    EXPECT_EQ(xml->getValueOfChild(root, "empty"), "");
    EXPECT_EQ(xml->getValueOfChild(root, "text"), "plain");
    // With a CDATA piece followed by plain text, only the first piece is returned.
    EXPECT_EQ(xml->getValueOfChild(root, "both"), "first");
}

TEST_F(XmlHelperTest, NonAsciiTextRoundTrips) {
    // The file name is non-ASCII too, so path encoding is checked along with the content.
    const QString file = path("ünï.xml");
    const QString value = QString::fromUtf8("Bücher/日本/😀");
    {
        TXmlHelper xml(file, xhm_write_file);
        TXmlNode root = xml.CreateRoot("r");
        xml.AddAttribute(root, "name", value);
        xml.AddNodeWithValue(root, "v", value);
        xml.SaveToFile();
    }
    // Read mode parses the file in the constructor, which is where bad input raises.
    TXmlHelper xml(file, xhm_read_file);
    EXPECT_EQ(xml.getAttribute(xml.RootNode(), "name"), value);
    EXPECT_EQ(xml.getValueOfChild(xml.RootNode(), "v"), value);
}

TEST_F(XmlHelperTest, NullNodeRaises) {
    TXmlHelper xml(QString(), xhm_write_file);
    EXPECT_THROW(xml.AddEmptyNodeToRoot("x"), EXmlError); // no root yet
    // A default TXmlNode is null, and each of these calls raises for it rather than returning an
    // empty value.
    EXPECT_THROW(xml.AddValue(TXmlNode(), "v"), EXmlError);
    EXPECT_THROW(xml.getValue(TXmlNode()), EXmlError);
    EXPECT_THROW(xml.getChild(TXmlNode(), "x", 0), EXmlError);
    EXPECT_THROW(xml.getAttribute(TXmlNode(), "x"), EXmlError);
}

TEST_F(XmlHelperTest, MissingOrMalformedInputRaises) {
    // Truncated, binary, empty and missing files must each raise an error whose message contains
    // the file name.
    writeFile(path("truncated.xml"), "<?xml version=\"1.0\"?><Configs><a><![CDATA[x]]></a><b>");
    writeFile(path("binary.xml"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    writeFile(path("empty.xml"), "");
    for (const char* name : {"missing.xml", "truncated.xml", "binary.xml", "empty.xml"}) {
        try {
            TXmlHelper xml(path(name), xhm_read_file);
            ADD_FAILURE() << name << " was accepted";
        } catch (const EXmlError& error) {
            EXPECT_TRUE(error.message().contains(name)) << error.message().toStdString();
        }
    }
    // Mismatched tags in text raise as well.
    EXPECT_THROW(TXmlHelper::FromText("<a><b></a>"), EXmlError);
}

// Wraps inner in depth nested elements; depth 2 gives <e><e>x</e></e>.
QByteArray nested(int depth, const QByteArray& inner = "x") {
    return QByteArray("<e>").repeated(depth) + inner + QByteArray("</e>").repeated(depth);
}

// Text is collected without recursion up to the deepest nesting allowed; deeper documents (tens
// of thousands of levels once overflowed the stack) are not valid.
TEST_F(XmlHelperTest, NestingIsBoundedAndTextCollectedWithoutRecursion) {
    // The root adds one level to the deepest-1 nested elements, so the innermost text lies at
    // exactly the allowed depth.
    const int deepest = TXmlHelper::kMaxNestingDepth;
    const auto allowed =
        TXmlHelper::FromText("<r>" + nested(deepest - 1, "a<![CDATA[b]]>") + "<e>c</e></r>");
    // The text is gathered down the first-child chain to the deepest level, with plain and CDATA
    // parts joined, so the later sibling's "c" is not included.
    EXPECT_EQ(allowed->getValue(allowed->RootNode()), "ab"); // the first child's text
    // One level past the limit and a very deep document must both be refused with a message about
    // nesting.
    for (const int depth : {deepest + 1, 100000}) {
        try {
            TXmlHelper::FromText(nested(depth));
            ADD_FAILURE() << depth << " levels were accepted";
        } catch (const EXmlError& error) {
            EXPECT_TRUE(error.message().contains("nested")) << error.message().toStdString();
        }
    }
}

// A helper without a path writes only when asked: freeing it never writes the document again.
TEST_F(XmlHelperTest, HelperWithoutPathWritesOnlyWhenAsked) {
    // Reads the running total of bytes this process has written from the Linux per-process io
    // counters, or -1 when that is unavailable.
    const auto written = [] {
        QFile io("/proc/self/io");
        if (!io.open(QIODevice::ReadOnly))
            return qint64(-1);
        for (const QByteArray& line : io.readAll().split('\n'))
            if (line.startsWith("wchar:"))
                return line.mid(6).trimmed().toLongLong();
        return qint64(-1);
    };
    const QString file = path("once.xml");
    const qint64 before = written();
    {
        TXmlHelper xml(QString(), xhm_write_file);
        // A value of 1 MiB makes a single written copy clearly measurable.
        xml.AddNodeWithValue(xml.CreateRoot("r"), "text", QString(1 << 20, 'x'));
        xml.SaveToFile(file);
    }
    const qint64 after = written();
    ASSERT_GE(before, 0);
    EXPECT_GT(readFile(file).size(), 1 << 20);
    // Fewer than 1.5 MiB allows one write of the document of just over 1 MiB, but not two.
    EXPECT_LT(after - before, 3 * (1 << 20) / 2); // one write of the document, not two
}

TEST_F(XmlHelperTest, FailedWriteKeepsTheOldFile) {
    const QString file = path("keep.xml");
    writeFile(file, "<old/>");
    {
        TXmlHelper xml(file, xhm_write_file);
        xml.AddNodeWithValue(xml.CreateRoot("new"), "text", QString(200, 'x'));
        // A file size limit holds for every user, also root: the write fails half way.
        TFileSizeLimit limit(64);
        // The 64-byte limit stops the write before the 200-character text is out, and the old file
        // must survive it.
        EXPECT_THROW(xml.SaveToFile(), EXmlError);
    } // the destructor's second attempt succeeds now
    // The destructor retries the unsaved document once the limit is gone, so the new text arrives.
    EXPECT_TRUE(readFile(file).contains(QByteArray(200, 'x')));
    {
        TXmlHelper xml(file, xhm_write_file);
        xml.AddNodeWithValue(xml.CreateRoot("newer"), "text", QString(200, 'y'));
        {
            TFileSizeLimit limit(64);
            EXPECT_THROW(xml.SaveToFile(), EXmlError);
        }
        xml.SaveToFile(file + ".other"); // saving elsewhere does not count as saved
        // Until this helper ends, the original path still holds the x document from the first
        // block.
        EXPECT_TRUE(readFile(file).contains(QByteArray(200, 'x')));
    }
    // The destructor writes the y document to the original path, since only the save elsewhere
    // succeeded.
    EXPECT_TRUE(readFile(file).contains(QByteArray(200, 'y')));
}

TEST_F(XmlHelperTest, WritingReplacesAndSetsPermissions) {
    const QString file = path("secret.xml");
    writeFile(file, "<old/>");
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ReadOther | QFileDevice::ReadGroup);
    TXmlHelper xml(file, xhm_write_file);
    // The rights apply on save and replace the wider ones the old file had.
    xml.SetFilePermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    xml.CreateRoot("new");
    xml.SaveToFile();
    // endsWith allows for the XML declaration in front.
    EXPECT_TRUE(readFile(file).endsWith("<new/>"));
    struct stat status {};
    ASSERT_EQ(stat(QFile::encodeName(file).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(XmlHelperTest, AppendCopyCopiesASubtree) {
    const auto source = TXmlHelper::FromText("<w><o id=\"1\"><p><![CDATA[x.png]]></p></o></w>");
    TXmlHelper target(QString(), xhm_write_file);
    // Copies the source node, with its attributes and children, from another document under the
    // new root and returns the copy in the target.
    TXmlNode copy = target.AppendCopy(target.CreateRoot("project"), source->getChildOfRoot("o", 0));
    EXPECT_EQ(target.getAttribute(copy, "id"), "1");
    EXPECT_TRUE(
        target.ToText().endsWith("<project><o id=\"1\"><p><![CDATA[x.png]]></p></o></project>"));
}
