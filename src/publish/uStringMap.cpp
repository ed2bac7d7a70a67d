/*
 * Keeps keys and values in insertion order in parallel lists, with a hash from each key to its
 * position so lookups and replacements need no scan.
 */
#include "publish/uStringMap.h"

void TStringMap::Put(const QString& key, const QString& value) {
    if (value.isEmpty())
        return;
    const auto found = Findex.constFind(key);
    if (found != Findex.constEnd()) {
        FvalueList[*found] = value;
        return;
    }
    Findex.insert(key, FkeyList.size());
    FkeyList.append(key);
    FvalueList.append(value);
}

QString TStringMap::Get(const QString& key) const {
    const auto found = Findex.constFind(key);
    return found != Findex.constEnd() ? FvalueList.at(*found) : QString();
}
