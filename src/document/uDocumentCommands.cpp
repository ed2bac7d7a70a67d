/*
 * Carries out the document's undoable edits: each command moves an object, an index or a value
 * between the document and itself, then emits the document signal that makes views follow.
 * Inserting and removing hand ownership of TObjectData back and forth with the wallpaper through
 * unique_ptr. Reorder, background and identity commands exchange the stored value with the current
 * one, so one Swap serves both redo and undo. Every command ends in Swapped, which tells views
 * what to show only from the second run on.
 */
#include "document/uDocumentCommands.h"

#include "document/uDesignDocument.h"

#include <algorithm>

void TDocumentCommand::Swapped(const QList<const TObjectData*>& objects, TObjectPart part) {
    // FDone is still false on the first call, which QUndoStack makes when the command is pushed,
    // so that run emits nothing.
    if (FDone)
        emit FDocument.ChangeShown(objects, part);
    FDone = true;
}

// ---- insert -----------------------------------------------------------------------------------

TInsertObjects::TInsertObjects(TDesignDocument& document, int index,
                               std::unique_ptr<TObjectData> object, const QString& text)
    : TDocumentCommand(document, text), FIndex(index), FObject(std::move(object)),
      FShown(FObject.get()) {}

void TInsertObjects::redo() {
    // Ownership moves into the wallpaper and FObject becomes empty; FShown keeps the raw pointer
    // so the object can still be shown after this.
    FDocument.Wallpaper().insertWallpaperObject(FIndex, std::move(FObject));
    emit FDocument.ObjectInserted(FIndex);
    Swapped({FShown}, op_Basic);
}

void TInsertObjects::undo() {
    // Emitted before the take, so listeners can still find the object while it sits at FIndex.
    emit FDocument.ObjectRemoving(FShown);
    // The wallpaper hands ownership back; the command holds the object until the next redo.
    FObject = FDocument.Wallpaper().takeWallpaperObject(FIndex);
    Swapped({}, op_Basic);
}

// ---- remove -----------------------------------------------------------------------------------

TRemoveObjects::TRemoveObjects(TDesignDocument& document, const QList<const TObjectData*>& objects,
                               const QString& text)
    : TDocumentCommand(document, text), FObjects(objects) {}

void TRemoveObjects::redo() {
    QList<int> indexes;
    for (const TObjectData* object : FObjects)
        indexes.append(FDocument.indexOf(object));
    // Taking from the highest index down keeps the lower indexes valid. Inserting each pair at the
    // front keeps FRemoved ascending: indexes {5, 2} are taken as 5, then 2, leaving [(2, ...),
    // (5, ...)].
    std::sort(indexes.begin(), indexes.end());
    FRemoved.clear();
    for (auto index = indexes.crbegin(); index != indexes.crend(); ++index) {
        emit FDocument.ObjectRemoving(FDocument.object(*index));
        FRemoved.emplace(FRemoved.begin(), *index,
                         FDocument.Wallpaper().takeWallpaperObject(*index));
    }
    Swapped({}, op_Basic);
}

void TRemoveObjects::undo() {
    // Ascending reinsertion restores each object at its old index, because every earlier insert
    // lands below it: 2 first, then 5.
    for (auto& [index, object] : FRemoved) {
        FDocument.Wallpaper().insertWallpaperObject(index, std::move(object));
        emit FDocument.ObjectInserted(index);
    }
    FRemoved.clear();
    Swapped(FObjects, op_Basic);
}

// ---- reorder ----------------------------------------------------------------------------------

TReorderObjects::TReorderObjects(TDesignDocument& document, const TObjectData* object, int toIndex,
                                 const QString& text)
    : TDocumentCommand(document, text), FObject(object), FOtherIndex(toIndex) {}

void TReorderObjects::Swap() {
    TWallpaperInfo& wallpaper = FDocument.Wallpaper();
    // The object's present index is read each time, so a redo and an undo each move it back to
    // where the other one found it: from 1 to 3, then with FOtherIndex 1, back again.
    const int from = wallpaper.indexOf(FObject);
    wallpaper.insertWallpaperObject(FOtherIndex, wallpaper.takeWallpaperObject(from));
    FOtherIndex = from;
    emit FDocument.ObjectsReordered();
    Swapped({FObject}, op_Basic);
}

// ---- background -------------------------------------------------------------------------------

TSetBackground::TSetBackground(TDesignDocument& document, const QString& file, const QString& text)
    : TDocumentCommand(document, text), FFile(file) {}

void TSetBackground::Swap() {
    // The background now shown is kept, so the next Swap restores it.
    const QString shown = FDocument.background();
    FDocument.Wallpaper().SetBackground(FFile);
    FFile = shown;
    emit FDocument.BackgroundChanged();
    Swapped({}, op_Basic);
}

// ---- application identity ---------------------------------------------------------------------

TSetAppIdentity::TSetAppIdentity(TDesignDocument& document, const TAppIdentity& identity,
                                 const QString& text)
    : TDocumentCommand(document, text), FIdentity(identity) {}

void TSetAppIdentity::Swap() {
    // Exchanges the identity in the document with the stored one; the command then holds the
    // identity that was replaced.
    std::swap(FDocument.FappIdentity, FIdentity);
    emit FDocument.AppIdentityChanged();
    Swapped({}, op_Basic);
}
