#pragma once

// The one way the program writes and reads XML: scalar values as attributes, free text as CDATA
// sections, elements found by name and position among same-named siblings.

#include "core/uErrors.h"

#include <QFileDevice>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

class QFile;

namespace pugi {
class xml_document;
struct xml_parse_result;
struct xml_node_struct;
} // namespace pugi

enum TXmlOpenMode { xhm_write_file, xhm_read_file };

// A reference to an element of a helper's document; valid while the helper lives.
class TXmlNode {
public:
    TXmlNode() = default;
    explicit TXmlNode(pugi::xml_node_struct* node) : FNode(node) {}
    bool isNull() const { return FNode == nullptr; }
    explicit operator bool() const { return FNode != nullptr; }
    QString name() const;
    pugi::xml_node_struct* handle() const { return FNode; }

private:
    pugi::xml_node_struct* FNode = nullptr;
};

// Raised for parse and file errors, and when an operation is given a null node.
class EXmlError : public EAppError {
public:
    using EAppError::EAppError;
};

class TXmlHelper {
public:
    // A document whose elements nest deeper than this is not valid (no program file comes near).
    static constexpr int kMaxNestingDepth = 256;

    // Write mode: an empty document, nothing read or written yet. Read mode: parses the file and
    // takes its document element as the root; a missing or malformed file raises EXmlError.
    TXmlHelper(const QString& filePath, TXmlOpenMode mode);
    // Read mode on text held in memory (a description embedded elsewhere, test fixtures).
    static std::unique_ptr<TXmlHelper> FromText(const QByteArray& xml);
    // A writing helper with a path saves its document there when freed unless it was saved there
    // already; a failure there cannot be reported, so callers that must report one call
    // SaveToFile first. A helper without a path never writes by itself.
    ~TXmlHelper();
    TXmlHelper(const TXmlHelper&) = delete;
    TXmlHelper& operator=(const TXmlHelper&) = delete;

    // Writes the document now, whole or not at all; raises EXmlError when it cannot.
    void SaveToFile(const QString& filePath);
    void SaveToFile() { SaveToFile(fFilePath); }
    QByteArray ToText() const; // the serialised document, as SaveToFile writes it
    // Permissions the written file gets (for files holding secrets); unset keeps the default.
    void SetFilePermissions(QFileDevice::Permissions permissions) { fPermissions = permissions; }

    // Building
    TXmlNode CreateRoot(const QString& rootKey);
    TXmlNode AddEmptyNodeToRoot(const QString& nodeKey);
    void AddNodeWithValueToRoot(const QString& nodeKey, const QString& value);
    TXmlNode AddEmptyNode(TXmlNode node, const QString& nodeKey);
    void AddNodeWithValue(TXmlNode node, const QString& nodeKey, const QString& value);
    void AddValue(TXmlNode node, const QString& value);
    void AddAttribute(TXmlNode node, const QString& attrKey, const QString& value);
    void AddAttribute(TXmlNode node, const QString& attrKey, qint32 value);
    // Copies another document's element, with everything below it, as the last child of node.
    TXmlNode AppendCopy(TXmlNode node, TXmlNode source);

    // Reading
    TXmlNode RootNode() const { return fXmlRoot; }
    TXmlNode getChildOfRoot(const QString& nodeName, int index) const;
    int ChildCount(TXmlNode node, const QString& nodeName) const;
    TXmlNode getChild(TXmlNode node, const QString& nodeName, int index) const;
    QString getValue(TXmlNode node) const;
    QString getAttribute(TXmlNode node, const QString& attrNode,
                         const QString& defaultValue = QString()) const;
    // The attribute when it is written as plain decimal digits with an optional minus, at most
    // nine of them (as whole numbers are written); nullopt otherwise, absent included. Readers
    // take this fast path first and parse getAttribute's text only when it gives nothing.
    std::optional<int> getPlainIntAttribute(TXmlNode node, const QString& attrNode) const;
    // The attribute when it is exactly "True" or "False" (as truth values are written); nullopt
    // otherwise, absent included.
    std::optional<bool> getTrueFalseAttribute(TXmlNode node, const QString& attrNode) const;
    // The values (getValue) of node's children of that name, in order.
    QStringList getValuesOfChildren(TXmlNode node, const QString& nodeName) const;
    QString getValueOfChild(TXmlNode node, const QString& nodeName) const;
    QString getValueOfChild(TXmlNode node, const QString& nodeName, int index) const;

    const QString& filePath() const { return fFilePath; }
    TXmlOpenMode mode() const { return fMode; }

private:
    TXmlHelper(); // read mode without a file (FromText)

    std::unique_ptr<pugi::xml_document> fXmlDoc;
    TXmlNode fXmlRoot;
    QString fFilePath;
    TXmlOpenMode fMode = xhm_read_file;
    bool fSaved = false;
    std::optional<QFileDevice::Permissions> fPermissions;

    void Parse(const QByteArray& xml, const QString& source);
    void ParseFile(QFile& file);
    void Parsed(const pugi::xml_parse_result& result, const QString& source);
    pugi::xml_node_struct* Checked(TXmlNode node) const;
    void Modified() {
        fSaved = false;
        if (fCursorClock == 0)
            return; // no cursor was set since the last change
        fCursors = {};
        fCursorClock = 0;
    }

    // The last children found by getChild: reading the i-th, then the (i+1)-th child of one name
    // continues from there instead of walking the siblings again. Nested reads (objects, then each
    // object's frames) each keep a cursor of their own.
    struct TChildCursor {
        pugi::xml_node_struct* parent = nullptr;
        QByteArray name;
        int index = -1;
        pugi::xml_node_struct* child = nullptr;
        quint64 used = 0;
    };
    TChildCursor& CursorFor(pugi::xml_node_struct* parent, const char* name) const;
    mutable std::array<TChildCursor, 8> fCursors;
    mutable quint64 fCursorClock = 0;
};
