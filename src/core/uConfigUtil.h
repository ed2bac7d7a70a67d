#pragma once

// A settings store that writes and reads, by kind, every property its descendant declares: one
// XML element per property under the root, in the order of declaration.

#include <QList>
#include <QString>

#include <functional>
#include <variant>

// In the order of TPropertyAccess's alternatives.
enum TPropertyKind { pk_Integer, pk_String, pk_Boolean, pk_Float };

template <typename T> struct TPropertyAccessor {
    std::function<T()> get;
    std::function<void(const T&)> set;
};

using TPropertyAccess = std::variant<TPropertyAccessor<qint32>, TPropertyAccessor<QString>,
                                     TPropertyAccessor<bool>, TPropertyAccessor<double>>;

// One declared property: its element name and how to read and assign it.
struct TConfigProperty {
    QString name;
    TPropertyAccess access;
    TPropertyKind kind() const { return static_cast<TPropertyKind>(access.index()); }
};

class TConfigUtil {
public:
    // The file is path + ".xml"; its folder is created, with missing parents, when absent.
    explicit TConfigUtil(const QString& path);
    virtual ~TConfigUtil() = default;
    TConfigUtil(const TConfigUtil&) = delete;
    TConfigUtil& operator=(const TConfigUtil&) = delete;

    // Fills the properties from the file. A missing or unreadable file, and a file that is not
    // well-formed XML, leave every property as it is; nothing is reported.
    void LoadConfigs();
    // Writes every property, replacing the file whole or not at all, readable by the owner only.
    // On failure returns false with the reason in errorText; the earlier file stays.
    bool SaveConfigs(QString* errorText = nullptr);

    const QString& UserConfigFilePath() const { return FUserConfigFilePath; }

protected:
    // The declared properties, in the order of the file's elements.
    virtual QList<TConfigProperty> Properties() = 0;

private:
    QString FUserConfigFilePath;
};
