/*
 * Implements the document's edit operations: each checks that the edit changes something and then
 * pushes one command onto the undo stack, and that command makes the change and sends the signals.
 * Reset replaces the wallpaper and starts a new history. The stack's clean state, relayed as
 * ModifiedChanged, tells whether the design differs from the last save.
 */
#include "document/uDesignDocument.h"

#include <QSignalBlocker>

TDesignDocument::TDesignDocument(QObject* parent)
    : QObject(parent), Fwallpaper(std::make_unique<TWallpaperInfo>()) {
    // The clean flag flips on push, undo, redo, setClean and resetClean; modified is its inverse.
    connect(&FundoStack, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit ModifiedChanged(!clean); });
}

TDesignDocument::~TDesignDocument() {
    // The history's commands hold objects and refer to the wallpaper: they go first, telling no
    // view, since the views may be gone already.
    const QSignalBlocker blocker(this);
    const QSignalBlocker historyBlocker(&FundoStack);
    FundoStack.clear();
}

void TDesignDocument::Reset(TWallpaperInfo& info, const TAppIdentity& identity, bool modified) {
    // The history goes first, while the old wallpaper that its commands may refer to still exists.
    FundoStack.clear();
    auto wallpaper = std::make_unique<TWallpaperInfo>();
    wallpaper->SetBackground(info.background());
    // The objects are moved out of info, which is left without them; the background is only
    // copied.
    for (auto& object : info.takeWallpaperObjects())
        wallpaper->addWallpaperObject(std::move(object));
    Fwallpaper = std::move(wallpaper);
    FappIdentity = identity;
    // The new start counts as saved before resetClean may take that away.
    FundoStack.setClean();
    if (modified)
        FundoStack.resetClean(); // no saved state to come back to
    emit DocumentReset();
}

void TDesignDocument::SetBackground(const QString& file) {
    if (file != background())
        FundoStack.push(new TSetBackground(*this, file, tr("Set background")));
}

const TObjectData* TDesignDocument::AddObject(std::unique_ptr<TObjectData> data) {
    // The pointer is taken before the move, since data is empty after it; index objectCount() puts
    // the object at the end of the list, the front.
    const TObjectData* added = data.get();
    FundoStack.push(new TInsertObjects(*this, objectCount(), std::move(data), tr("Add object")));
    return added;
}

void TDesignDocument::DeleteObjects(const QList<const TObjectData*>& objects) {
    if (!objects.isEmpty())
        FundoStack.push(new TRemoveObjects(*this, objects, tr("Delete")));
}

void TDesignDocument::MoveInZ(const TObjectData* object, bool toFront) {
    // For five objects the front is index 4 and the back 0; an object already there pushes
    // nothing.
    const int target = toFront ? objectCount() - 1 : 0;
    if (indexOf(object) == target)
        return;
    FundoStack.push(new TReorderObjects(*this, object, target,
                                        toFront ? tr("Bring to front") : tr("Send to back")));
}

void TDesignDocument::SetAppIdentity(const TAppIdentity& identity) {
    if (identity != FappIdentity)
        FundoStack.push(new TSetAppIdentity(*this, identity, tr("Change application settings")));
}

void TDesignDocument::ChangeParts(const TObjectData* object, const TBasicInfo& basic,
                                  const TAnimationEffect& animation, const QString& text) {
    const bool basicChanges = !(object->basicInfo() == basic);
    const bool animationChanges = !(object->animationEffect() == animation);
    if (!basicChanges && !animationChanges)
        return;
    // The macro makes the one or two part commands a single undo step under the given text.
    FundoStack.beginMacro(text);
    // The animation is changed before the picture, so undoing the macro restores the picture
    // first.
    if (animationChanges)
        ChangePart(object, animation, text);
    if (basicChanges)
        ChangePart(object, basic, text);
    FundoStack.endMacro();
}
