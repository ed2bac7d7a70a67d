#include "core/uXmlHelper.h"

#include <QFile>
#include <QSaveFile>

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>

namespace {

// A text as the NUL-terminated UTF-8 pugixml takes. Names and most values are short ASCII: those
// are narrowed into a buffer on the stack, without an allocation; others are converted by Qt.
class TUtf8 {
public:
    explicit TUtf8(const QString& text) {
        const qsizetype size = text.size();
        if (size < qsizetype(sizeof(FShort)) && narrowed(text.constData(), size)) {
            FText = FShort;
            return;
        }
        FLong = text.toUtf8();
        FText = FLong.constData();
    }
    TUtf8(const TUtf8&) = delete;
    TUtf8& operator=(const TUtf8&) = delete;
    const char* data() const { return FText; }

private:
    char FShort[256];
    QByteArray FLong;
    const char* FText = nullptr;

    bool narrowed(const QChar* text, qsizetype size) {
        for (qsizetype i = 0; i < size; ++i) {
            const char16_t c = text[i].unicode();
            if (c >= 0x80)
                return false;
            FShort[i] = char(c);
        }
        FShort[size] = '\0';
        return true;
    }
};

QString fromUtf8(const char* text) {
    return QString::fromUtf8(text);
}

pugi::xml_node toPugi(pugi::xml_node_struct* node) {
    return pugi::xml_node(node);
}

pugi::xml_attribute attributeNamed(pugi::xml_node_struct* node, const QString& name) {
    return toPugi(node).attribute(TUtf8(name).data());
}

bool hasName(const pugi::xml_node& node, const char* name) {
    return node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0;
}

// Removes the CDATA delimiters until none is left: removing one can join its neighbours into
// a new one ("]]]]>>" → "]]>").
QString withoutCDataMarkers(QString value) {
    if (!value.contains(u'<') && !value.contains(u']'))
        return value;
    static const QString kOpen = QStringLiteral("<![CDATA[");
    static const QString kClose = QStringLiteral("]]>");
    while (value.contains(kOpen, Qt::CaseInsensitive) || value.contains(kClose)) {
        value.remove(kOpen, Qt::CaseInsensitive);
        value.remove(kClose);
    }
    return value;
}

bool isText(const pugi::xml_node& node) {
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// The node after node in document order, staying below top; null after the last one. Walks
// without recursion, so no nesting can exhaust the stack.
pugi::xml_node nextInTree(pugi::xml_node node, const pugi::xml_node& top, bool descend = true) {
    if (descend && node.first_child())
        return node.first_child();
    for (; node && node != top; node = node.parent())
        if (node.next_sibling())
            return node.next_sibling();
    return {};
}

// The text of a node as a DOM reports it: a text or CDATA node's content, an element's
// descendant texts joined.
QString nodeText(const pugi::xml_node& node) {
    if (isText(node))
        return fromUtf8(node.value());
    QByteArray text;
    for (pugi::xml_node n = nextInTree(node, node); n; n = nextInTree(n, node))
        if (isText(n))
            text += n.value();
    return QString::fromUtf8(text);
}

// The deepest nesting of nodes below the document: the document's children are at depth 0.
// pugixml's traversal walks without recursion, so no nesting can exhaust the stack.
class TDepthWalker : public pugi::xml_tree_walker {
public:
    int deepest = 0;
    bool for_each(pugi::xml_node&) override {
        deepest = std::max(deepest, depth());
        return true;
    }
};

int nestingDepth(pugi::xml_document& document) {
    TDepthWalker walker;
    document.traverse(walker);
    return walker.deepest;
}

struct TFileWriter : pugi::xml_writer {
    QSaveFile* file;
    qint64 total = 0;
    bool ok = true;
    explicit TFileWriter(QSaveFile* target) : file(target) {}
    void write(const void* data, size_t size) override {
        const auto length = static_cast<qint64>(size);
        ok = ok && file->write(static_cast<const char*>(data), length) == length;
        total += length;
    }
};

struct TByteWriter : pugi::xml_writer {
    QByteArray bytes;
    void write(const void* data, size_t size) override {
        bytes.append(static_cast<const char*>(data), static_cast<qsizetype>(size));
    }
};

} // namespace

QString TXmlNode::name() const {
    return fromUtf8(toPugi(FNode).name());
}

TXmlHelper::TXmlHelper() : fXmlDoc(std::make_unique<pugi::xml_document>()) {}

TXmlHelper::TXmlHelper(const QString& filePath, TXmlOpenMode mode)
    : fXmlDoc(std::make_unique<pugi::xml_document>()), fFilePath(filePath), fMode(mode) {
    if (mode == xhm_write_file) {
        pugi::xml_node declaration = fXmlDoc->append_child(pugi::node_declaration);
        declaration.append_attribute("version") = "1.0";
        declaration.append_attribute("encoding") = "utf-8";
        return;
    }
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw EXmlError(QStringLiteral("Cannot read the XML file \"%1\": %2")
                            .arg(filePath, file.errorString()));
    ParseFile(file);
}

std::unique_ptr<TXmlHelper> TXmlHelper::FromText(const QByteArray& xml) {
    std::unique_ptr<TXmlHelper> helper(new TXmlHelper());
    helper->Parse(xml, QStringLiteral("XML text"));
    return helper;
}

TXmlHelper::~TXmlHelper() {
    if (fMode != xhm_write_file || fSaved || fFilePath.isEmpty())
        return;
    try {
        SaveToFile();
    } catch (...) {
        // Nothing can be reported from a destructor; callers that must know save first.
    }
}

void TXmlHelper::Parse(const QByteArray& xml, const QString& source) {
    Parsed(fXmlDoc->load_buffer(xml.constData(), static_cast<size_t>(xml.size())), source);
}

// Large project files are read straight into a buffer the document takes over and parses in
// place, without a second copy. Files whose size is not known beforehand are read whole first.
void TXmlHelper::ParseFile(QFile& file) {
    const qint64 size = file.size();
    void* buffer = file.isSequential() || size <= 0
                       ? nullptr
                       : pugi::get_memory_allocation_function()(static_cast<size_t>(size));
    if (!buffer)
        return Parse(file.readAll(), fFilePath);
    const qint64 read = file.read(static_cast<char*>(buffer), size);
    if (read != size || !file.atEnd()) {
        // The file changed while it was read: take what it holds now, as readAll does.
        QByteArray whole(static_cast<const char*>(buffer), std::max<qint64>(read, 0));
        pugi::get_memory_deallocation_function()(buffer);
        return Parse(whole + file.readAll(), fFilePath);
    }
    Parsed(fXmlDoc->load_buffer_inplace_own(buffer, static_cast<size_t>(size)), fFilePath);
}

void TXmlHelper::Parsed(const pugi::xml_parse_result& result, const QString& source) {
    if (!result)
        throw EXmlError(QStringLiteral("\"%1\" is not a well-formed XML document: %2 (at byte %3)")
                            .arg(source, fromUtf8(result.description()))
                            .arg(result.offset));
    if (nestingDepth(*fXmlDoc) > kMaxNestingDepth) {
        fXmlDoc->reset();
        throw EXmlError(
            QStringLiteral("\"%1\" is not a valid XML document: its elements are nested more "
                           "than %2 deep")
                .arg(source)
                .arg(kMaxNestingDepth));
    }
    fXmlRoot = TXmlNode(fXmlDoc->document_element().internal_object());
}

pugi::xml_node_struct* TXmlHelper::Checked(TXmlNode node) const {
    if (node.isNull())
        throw EXmlError(QStringLiteral("An XML operation was given no node"));
    return node.handle();
}

QByteArray TXmlHelper::ToText() const {
    TByteWriter writer;
    fXmlDoc->save(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return writer.bytes;
}

void TXmlHelper::SaveToFile(const QString& filePath) {
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        throw EXmlError(QStringLiteral("Cannot write the XML file \"%1\": %2")
                            .arg(filePath, file.errorString()));
    if (fPermissions)
        file.setPermissions(*fPermissions);
    TFileWriter writer(&file);
    fXmlDoc->save(writer, "", pugi::format_raw, pugi::encoding_utf8);
    // A short write (disk full, size limit) can go unreported by the buffered device: check the
    // size that reached the disk before the file replaces the old one.
    const bool written = writer.ok && file.flush() && file.size() == writer.total;
    if (!written)
        file.cancelWriting();
    if (!written || !file.commit())
        throw EXmlError(QStringLiteral("Cannot write the XML file \"%1\": %2")
                            .arg(filePath, file.errorString()));
    if (filePath == fFilePath)
        fSaved = true;
}

// ---- Building ----------------------------------------------------------------------------------

TXmlNode TXmlHelper::CreateRoot(const QString& rootKey) {
    if (pugi::xml_node old = fXmlDoc->document_element())
        fXmlDoc->remove_child(old);
    pugi::xml_node root = fXmlDoc->append_child(TUtf8(rootKey).data());
    fXmlRoot = TXmlNode(root.internal_object());
    Modified();
    return fXmlRoot;
}

TXmlNode TXmlHelper::AddEmptyNodeToRoot(const QString& nodeKey) {
    return AddEmptyNode(fXmlRoot, nodeKey);
}

void TXmlHelper::AddNodeWithValueToRoot(const QString& nodeKey, const QString& value) {
    AddNodeWithValue(fXmlRoot, nodeKey, value);
}

TXmlNode TXmlHelper::AddEmptyNode(TXmlNode node, const QString& nodeKey) {
    pugi::xml_node child = toPugi(Checked(node)).append_child(TUtf8(nodeKey).data());
    Modified();
    return TXmlNode(child.internal_object());
}

void TXmlHelper::AddNodeWithValue(TXmlNode node, const QString& nodeKey, const QString& value) {
    AddValue(AddEmptyNode(node, nodeKey), withoutCDataMarkers(value));
}

void TXmlHelper::AddValue(TXmlNode node, const QString& value) {
    toPugi(Checked(node)).append_child(pugi::node_cdata).set_value(TUtf8(value).data());
    Modified();
}

void TXmlHelper::AddAttribute(TXmlNode node, const QString& attrKey, const QString& value) {
    pugi::xml_node target = toPugi(Checked(node));
    target.append_attribute(TUtf8(attrKey).data()).set_value(TUtf8(value).data());
    Modified();
}

void TXmlHelper::AddAttribute(TXmlNode node, const QString& attrKey, qint32 value) {
    // Written straight as decimal digits, without a text in between: large projects hold
    // hundreds of thousands of numbers.
    pugi::xml_node target = toPugi(Checked(node));
    target.append_attribute(TUtf8(attrKey).data()).set_value(int(value));
    Modified();
}

TXmlNode TXmlHelper::AppendCopy(TXmlNode node, TXmlNode source) {
    pugi::xml_node copy = toPugi(Checked(node)).append_copy(toPugi(Checked(source)));
    Modified();
    return TXmlNode(copy.internal_object());
}

// ---- Reading -----------------------------------------------------------------------------------

TXmlNode TXmlHelper::getChildOfRoot(const QString& nodeName, int index) const {
    return getChild(fXmlRoot, nodeName, index);
}

int TXmlHelper::ChildCount(TXmlNode node, const QString& nodeName) const {
    const TUtf8 name(nodeName);
    int count = 0;
    for (const pugi::xml_node& child : toPugi(Checked(node)).children())
        if (hasName(child, name.data()))
            ++count;
    return count;
}

// The cursor of parent's children of that name; a new one takes the least recently used slot.
TXmlHelper::TChildCursor& TXmlHelper::CursorFor(pugi::xml_node_struct* parent,
                                                const char* name) const {
    TChildCursor* slot = &fCursors[0];
    for (TChildCursor& cursor : fCursors) {
        if (cursor.parent == parent && cursor.name == name) {
            slot = &cursor;
            break;
        }
        if (cursor.used < slot->used)
            slot = &cursor;
    }
    if (slot->parent != parent || slot->name != name)
        *slot = {parent, name, -1, nullptr, 0};
    slot->used = ++fCursorClock;
    return *slot;
}

TXmlNode TXmlHelper::getChild(TXmlNode node, const QString& nodeName, int index) const {
    const TUtf8 utf8Name(nodeName);
    const char* name = utf8Name.data();
    pugi::xml_node_struct* parent = Checked(node);
    int seen = 0;
    pugi::xml_node child = toPugi(parent).first_child();
    // The first child of a name is found at once; only runs of later ones need a cursor.
    TChildCursor* cursor = index > 0 ? &CursorFor(parent, name) : nullptr;
    if (cursor && cursor->child && cursor->index <= index) {
        seen = cursor->index;
        child = toPugi(cursor->child);
    }
    for (; child; child = child.next_sibling()) {
        if (!hasName(child, name))
            continue;
        if (seen == index) {
            if (cursor) {
                cursor->index = index;
                cursor->child = child.internal_object();
            }
            return TXmlNode(child.internal_object());
        }
        ++seen;
    }
    return TXmlNode();
}

QString TXmlHelper::getValue(TXmlNode node) const {
    const pugi::xml_node first = toPugi(Checked(node)).first_child();
    return first ? nodeText(first) : QString();
}

QString TXmlHelper::getAttribute(TXmlNode node, const QString& attrNode,
                                 const QString& defaultValue) const {
    const pugi::xml_attribute attribute = attributeNamed(Checked(node), attrNode);
    return attribute ? fromUtf8(attribute.value()) : defaultValue;
}

std::optional<int> TXmlHelper::getPlainIntAttribute(TXmlNode node, const QString& attrNode) const {
    const pugi::xml_attribute attribute = attributeNamed(Checked(node), attrNode);
    if (!attribute)
        return std::nullopt;
    const char* digits = attribute.value();
    const bool negative = *digits == '-';
    if (negative)
        ++digits;
    // Nine digits cannot overflow an int; longer numbers are left to the caller's general path.
    int value = 0;
    int count = 0;
    for (; *digits >= '0' && *digits <= '9' && count < 9; ++digits, ++count)
        value = value * 10 + (*digits - '0');
    if (*digits != '\0' || count == 0) // a tenth digit stops the loop and is left over
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<bool> TXmlHelper::getTrueFalseAttribute(TXmlNode node,
                                                      const QString& attrNode) const {
    const pugi::xml_attribute attribute = attributeNamed(Checked(node), attrNode);
    if (!attribute)
        return std::nullopt;
    if (std::strcmp(attribute.value(), "True") == 0)
        return true;
    if (std::strcmp(attribute.value(), "False") == 0)
        return false;
    return std::nullopt;
}

QStringList TXmlHelper::getValuesOfChildren(TXmlNode node, const QString& nodeName) const {
    const TUtf8 name(nodeName);
    QStringList values;
    for (const pugi::xml_node& child : toPugi(Checked(node)).children())
        if (hasName(child, name.data()))
            values.append(getValue(TXmlNode(child.internal_object())));
    return values;
}

QString TXmlHelper::getValueOfChild(TXmlNode node, const QString& nodeName) const {
    return getValueOfChild(node, nodeName, 0);
}

QString TXmlHelper::getValueOfChild(TXmlNode node, const QString& nodeName, int index) const {
    const TXmlNode child = getChild(node, nodeName, index);
    return child ? getValue(child) : QString();
}
