#pragma once

// The design as a document: the background, the wallpaper's objects and the undo history.
// Views and panels read it and change it only through its edit operations, each of which pushes
// one undoable command; the objects are handed out as const, so no view can change them behind
// the history's back. Modified means the history is away from its saved state.

#include "model/uObjectData.h"
#include "model/uWallpaperInfo.h"
#include "project/uAppIdentity.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUndoStack>

#include <memory>
#include <type_traits>
#include <utility>

// The parts of an object, one per settings tab.
enum TObjectPart : int { op_Basic, op_Animation, op_Rotate, op_Move, op_Resize, op_Fade };

// The part that a part type belongs to; any other type does not compile.
template <class TPart> constexpr TObjectPart kPartOf = TPart::kNotAnObjectPart;
template <> inline constexpr TObjectPart kPartOf<TBasicInfo> = op_Basic;
template <> inline constexpr TObjectPart kPartOf<TAnimationEffect> = op_Animation;
template <> inline constexpr TObjectPart kPartOf<TRotateEffect> = op_Rotate;
template <> inline constexpr TObjectPart kPartOf<TMoveEffect> = op_Move;
template <> inline constexpr TObjectPart kPartOf<TResizeEffect> = op_Resize;
template <> inline constexpr TObjectPart kPartOf<TFadeEffect> = op_Fade;

// How consecutive edits fold into one undo step: edits with the same kind and key merge
// (one drag, typing in one field); mk_None never merges.
enum TMergeKind { mk_None = -1, mk_Drag = 1, mk_Typing, mk_PickPath };
struct TMergeKey {
    TMergeKind kind = mk_None;
    quintptr key = 0;
};

class TDesignDocument : public QObject {
    Q_OBJECT

public:
    explicit TDesignDocument(QObject* parent = nullptr);
    ~TDesignDocument() override;

    const QString& background() const { return Fwallpaper->background(); }
    int objectCount() const { return Fwallpaper->objectCount(); }
    const TObjectData* object(int index) const { return &Fwallpaper->wallpaperObject(index); }
    int indexOf(const TObjectData* object) const { return Fwallpaper->indexOf(object); }
    // The name, package and version of the application built from the design.
    const TAppIdentity& appIdentity() const { return FappIdentity; }

    QUndoStack* undoStack() { return &FundoStack; }
    bool isModified() const { return !FundoStack.isClean(); }
    // A save has written the design as it stands now.
    void MarkSaved() { FundoStack.setClean(); }

    // Replaces the whole design (a new or opened project) and its application identity: the
    // history starts afresh, saved unless modified is set (a project read with losses). info's
    // objects pass to the document.
    void Reset(TWallpaperInfo& info, const TAppIdentity& identity = {}, bool modified = false);
    // A plain copy of the design; thumbnail and icon are left to the caller.
    std::unique_ptr<TWallpaperInfo> Snapshot() const { return Fwallpaper->clone(); }

    // --- edits, one undoable command each ----------------------------------------------------
    void SetBackground(const QString& file);
    // Appends an object at the front; the document takes ownership.
    const TObjectData* AddObject(std::unique_ptr<TObjectData> data);
    void DeleteObjects(const QList<const TObjectData*>& objects);
    // Moves one object to the front (last) or to the back (first).
    void MoveInZ(const TObjectData* object, bool toFront);
    // The application's identity takes other values (the build wizard's, a raised version code);
    // nothing is pushed when they are the same.
    void SetAppIdentity(const TAppIdentity& identity);

    // One part of several objects takes new values; values equal to the current ones are left
    // out, and nothing is pushed when no value changes.
    template <class TPart>
    void ChangePart(const QList<std::pair<const TObjectData*, TPart>>& changes, const QString& text,
                    TMergeKey merge = {});
    template <class TPart>
    void ChangePart(const TObjectData* object, const TPart& value, const QString& text,
                    TMergeKey merge = {}) {
        ChangePart<TPart>(QList<std::pair<const TObjectData*, TPart>>{{object, value}}, text,
                          merge);
    }
    // The picture and the animation of one object as one undo step (a GIF applied, frames
    // edited); nothing is pushed when neither changes.
    void ChangeParts(const TObjectData* object, const TBasicInfo& basic,
                     const TAnimationEffect& animation, const QString& text);

signals:
    void BackgroundChanged();
    void AppIdentityChanged();
    void ObjectChanged(const TObjectData* object, TObjectPart part);
    void ObjectInserted(int index);
    // Sent before the object leaves the list; it lives on in the history.
    void ObjectRemoving(const TObjectData* object);
    void ObjectsReordered();
    void DocumentReset();
    void ModifiedChanged(bool modified);
    // Undo or redo changed these objects: the views select them and show part.
    void ChangeShown(const QList<const TObjectData*>& objects, TObjectPart part);

private:
    template <class TPart> friend class TChangeObjectPart;
    friend class TInsertObjects;
    friend class TRemoveObjects;
    friend class TReorderObjects;
    friend class TSetBackground;
    friend class TSetAppIdentity;

    // For the commands only: the one way to reach an object mutably.
    TObjectData& Mutable(const TObjectData* object) {
        return Fwallpaper->wallpaperObject(indexOf(object));
    }
    TWallpaperInfo& Wallpaper() { return *Fwallpaper; }

    std::unique_ptr<TWallpaperInfo> Fwallpaper;
    TAppIdentity FappIdentity;
    QUndoStack FundoStack;
};

#include "document/uDocumentCommands.h"

template <class TPart>
void TDesignDocument::ChangePart(const QList<std::pair<const TObjectData*, TPart>>& changes,
                                 const QString& text, TMergeKey merge) {
    QList<std::pair<const TObjectData*, TPart>> real;
    for (const auto& change : changes)
        if (!(PartValue<TPart>(*change.first) == change.second))
            real.append(change);
    if (!real.isEmpty())
        FundoStack.push(new TChangeObjectPart<TPart>(*this, real, text, merge));
}

// ---- the part command, for every part type ----------------------------------------------------

template <class TPart> const TPart& PartValue(const TObjectData& object) {
    if constexpr (std::is_same_v<TPart, TBasicInfo>)
        return object.basicInfo();
    else if constexpr (std::is_same_v<TPart, TAnimationEffect>)
        return object.animationEffect();
    else if constexpr (std::is_same_v<TPart, TRotateEffect>)
        return object.rotateEffect();
    else if constexpr (std::is_same_v<TPart, TMoveEffect>)
        return object.moveEffect();
    else if constexpr (std::is_same_v<TPart, TResizeEffect>)
        return object.resizeEffect();
    else
        return object.fadeEffect();
}

template <class TPart> TPart& MutablePart(TObjectData& object) {
    return const_cast<TPart&>(PartValue<TPart>(object));
}

template <class TPart>
TChangeObjectPart<TPart>::TChangeObjectPart(
    TDesignDocument& document, const QList<std::pair<const TObjectData*, TPart>>& changes,
    const QString& text, TMergeKey merge)
    : TDocumentCommand(document, text), FChanges(changes), FMergeKind(merge.kind),
      FMergeKey(merge.key) {}

template <class TPart> void TChangeObjectPart<TPart>::Swap() {
    QList<const TObjectData*> objects;
    for (auto& [object, value] : FChanges) {
        std::swap(MutablePart<TPart>(FDocument.Mutable(object)), value);
        objects.append(object);
        emit FDocument.ObjectChanged(object, kPartOf<TPart>);
    }
    Swapped(objects, kPartOf<TPart>);
}

template <class TPart> int TChangeObjectPart<TPart>::id() const {
    // One id per kind of merge and part, so a drag never merges with typing or another part.
    return FMergeKind == mk_None ? -1 : FMergeKind * 16 + kPartOf<TPart>;
}

template <class TPart> bool TChangeObjectPart<TPart>::mergeWith(const QUndoCommand* other) {
    const auto* later = static_cast<const TChangeObjectPart<TPart>*>(other);
    if (later->FMergeKey != FMergeKey || later->FChanges.size() != FChanges.size())
        return false;
    for (int i = 0; i < FChanges.size(); ++i)
        if (later->FChanges[i].first != FChanges[i].first)
            return false;
    // Both are done: the document holds the later values and this command the values from
    // before the first, so keeping this command's values is the merged step.
    bool unchanged = true;
    for (const auto& [object, value] : FChanges)
        unchanged = unchanged && PartValue<TPart>(*object) == value;
    setObsolete(unchanged);
    return true;
}
