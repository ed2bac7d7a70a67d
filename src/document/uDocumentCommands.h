#pragma once

// The undoable commands of a design document. Each swaps a value between the document and
// itself, so redo and undo are the same operation and a command restores exactly what it found.

#include "model/uObjectData.h"
#include "project/uAppIdentity.h"

#include <QList>
#include <QString>
#include <QUndoCommand>

#include <memory>
#include <utility>
#include <vector>

class TDesignDocument;
enum TObjectPart : int;
struct TMergeKey;

template <class TPart> const TPart& PartValue(const TObjectData& object);
template <class TPart> TPart& MutablePart(TObjectData& object);

// What every document command shares: its document, and telling the views what an undo or a
// redo (other than the first, which the user just did) has changed.
class TDocumentCommand : public QUndoCommand {
public:
    TDocumentCommand(TDesignDocument& document, const QString& text)
        : QUndoCommand(text), FDocument(document) {}

protected:
    // Runs the swap; after the first time, shows objects at part.
    void Swapped(const QList<const TObjectData*>& objects, TObjectPart part);

    TDesignDocument& FDocument;

private:
    bool FDone = false;
};

// One part of one or more objects takes other values.
template <class TPart> class TChangeObjectPart : public TDocumentCommand {
public:
    TChangeObjectPart(TDesignDocument& document,
                      const QList<std::pair<const TObjectData*, TPart>>& changes,
                      const QString& text, TMergeKey merge);

    void redo() override { Swap(); }
    void undo() override { Swap(); }
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    void Swap();

    QList<std::pair<const TObjectData*, TPart>> FChanges; // the values not in the document
    int FMergeKind;
    quintptr FMergeKey;
};

// Objects enter the design at their indexes (add; the undo of a delete is its reverse).
class TInsertObjects : public TDocumentCommand {
public:
    TInsertObjects(TDesignDocument& document, int index, std::unique_ptr<TObjectData> object,
                   const QString& text);
    void redo() override;
    void undo() override;

private:
    int FIndex;
    std::unique_ptr<TObjectData> FObject; // held while not in the design
    const TObjectData* FShown;
};

// Objects leave the design; they are kept here for an undo.
class TRemoveObjects : public TDocumentCommand {
public:
    TRemoveObjects(TDesignDocument& document, const QList<const TObjectData*>& objects,
                   const QString& text);
    void redo() override;
    void undo() override;

private:
    QList<const TObjectData*> FObjects;
    // While removed: each object with the index it had, in ascending index order.
    std::vector<std::pair<int, std::unique_ptr<TObjectData>>> FRemoved;
};

// One object moves to another place in the z-order.
class TReorderObjects : public TDocumentCommand {
public:
    TReorderObjects(TDesignDocument& document, const TObjectData* object, int toIndex,
                    const QString& text);
    void redo() override { Swap(); }
    void undo() override { Swap(); }

private:
    void Swap();

    const TObjectData* FObject;
    int FOtherIndex; // where the object is not now
};

class TSetBackground : public TDocumentCommand {
public:
    TSetBackground(TDesignDocument& document, const QString& file, const QString& text);
    void redo() override { Swap(); }
    void undo() override { Swap(); }

private:
    void Swap();

    QString FFile; // the background not in the document
};

// The application's name, package and version take other values.
class TSetAppIdentity : public TDocumentCommand {
public:
    TSetAppIdentity(TDesignDocument& document, const TAppIdentity& identity, const QString& text);
    void redo() override { Swap(); }
    void undo() override { Swap(); }

private:
    void Swap();

    TAppIdentity FIdentity; // the identity not in the document
};
