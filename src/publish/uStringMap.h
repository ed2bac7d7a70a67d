#pragma once

// Which source file became which packaged file during one build.

#include <QHash>
#include <QString>
#include <QStringList>

class TStringMap {
public:
    TStringMap() = default;

    // An empty value is ignored. A present key has its value replaced; a new one is appended.
    void Put(const QString& key, const QString& value);
    // The value of key (exact, case-sensitive), or the empty text.
    QString Get(const QString& key) const;
    bool Exists(const QString& key) const { return !Get(key).isEmpty(); }

    const QStringList& keys() const { return FkeyList; }
    const QStringList& values() const { return FvalueList; }

private:
    QStringList FkeyList;
    QStringList FvalueList;
    QHash<QString, qsizetype> Findex; // key -> position in both lists
};
