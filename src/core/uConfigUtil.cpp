/*
 * Writes the properties a descendant returns from Properties into one XML file and reads them
 * back. Two visitors over the accessor variant do the per-kind work. TWriteValue turns a value
 * into element text, and TReadValue parses element text and assigns it only when the text fits the
 * kind. Loading looks each element up by property name under whatever root the file has. Saving
 * always rebuilds the whole document under a "Configs" root.
 */
#include "core/uConfigUtil.h"

#include "core/AppUtils.h"
#include "core/uXmlHelper.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kRootName = QStringLiteral("Configs");

// The element text of one property; an empty QString means "no element for this kind".
struct TWriteValue {
    QString operator()(const TPropertyAccessor<qint32>& a) const {
        return QString::number(a.get());
    }
    QString operator()(const TPropertyAccessor<QString>& a) const { return a.get(); }
    QString operator()(const TPropertyAccessor<bool>& a) const {
        return a.get() ? QStringLiteral("true") : QStringLiteral("false");
    }
    QString operator()(const TPropertyAccessor<double>& a) const {
        // Doubles are written through FormatFixed and read back through IsDecimalText and
        // ParseDecimal in TReadValue below.
        return FormatFixed(3, 2, a.get());
    }
};

// Assigns the element text by kind; text a kind cannot take leaves the property as it is.
struct TReadValue {
    const QString& text;

    void operator()(const TPropertyAccessor<qint32>& a) const {
        bool ok = false;
        // The text is parsed in base 10 only: "12" sets 12, while "12.5", "0x10" or "" fail and
        // leave the property unchanged.
        const qint32 value = text.toInt(&ok, 10);
        if (ok)
            a.set(value);
    }
    void operator()(const TPropertyAccessor<QString>& a) const { a.set(text); }
    void operator()(const TPropertyAccessor<bool>& a) const {
        // Case is ignored, so "TRUE" sets true and "False" sets false; any other text, such as
        // "yes" or "1", keeps the current value.
        const QString lower = text.toLower();
        if (lower == QLatin1String("true") || lower == QLatin1String("false"))
            a.set(lower == QLatin1String("true"));
    }
    void operator()(const TPropertyAccessor<double>& a) const {
        if (IsDecimalText(text))
            a.set(ParseDecimal(text));
    }
};

} // namespace

TConfigUtil::TConfigUtil(const QString& path) : FUserConfigFilePath(path + QStringLiteral(".xml")) {
    // The result of mkpath is not checked; it creates every missing parent folder of the file.
    QDir().mkpath(QFileInfo(FUserConfigFilePath).absolutePath());
}

void TConfigUtil::LoadConfigs() {
    if (!QFileInfo::exists(FUserConfigFilePath))
        return;
    try {
        const TXmlHelper xml(FUserConfigFilePath, xhm_read_file);
        // The root's name is not compared with kRootName, so a file with another root name still
        // loads.
        const TXmlNode root = xml.RootNode(); // whatever its name
        for (const TConfigProperty& property : Properties()) {
            const QString text = xml.getValueOfChild(root, property.name);
            // The visitor picks the overload by the variant's active accessor, so the same element
            // text is parsed as integer, string, boolean or decimal according to the property.
            std::visit(TReadValue{text}, property.access);
        }
    } catch (const EXmlError&) {
        // Unreadable or not XML: the values at hand are the best there are.
    }
}

bool TConfigUtil::SaveConfigs(QString* errorText) {
    TXmlHelper xml(FUserConfigFilePath, xhm_write_file);
    // The saved file is to be readable and writable by its owner only.
    xml.SetFilePermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const TXmlNode root = xml.CreateRoot(kRootName);
    for (const TConfigProperty& property : Properties())
        xml.AddNodeWithValue(root, property.name, std::visit(TWriteValue{}, property.access));
    try {
        // Only SaveToFile is inside the try; an EXmlError thrown while constructing the helper or
        // adding nodes above propagates to the caller instead of returning false.
        xml.SaveToFile();
        return true;
    } catch (const EXmlError& error) {
        if (errorText)
            *errorText = error.message();
        return false;
    }
}
