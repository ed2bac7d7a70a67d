// The design document: every kind of edit is one step that undo and redo take back and forth to
// exactly the design it found (compared as written project files), merging folds a drag or a
// run of typing into one step, and modified follows the saved state of the history.

#include "document/uDesignDocument.h"

#include "core/uFolders.h"
#include "core/uUserConfig.h"
#include "project/ProjectFixture.h"
#include "project/uProjectFile.h"
#include "support/TestEnv.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

// SetUp requires at least two objects, so First and Last are different objects.
class DesignDocumentTest : public ::testing::Test {
public:
    void SetUp() override {
        root = TestEnv::sandbox() + "document/";
        user = std::make_unique<TUser>(root + kUserConfigName);
        auto wallpaper = makeWallpaper(root);
        ASSERT_GE(wallpaper->objectCount(), 2);
        document.Reset(*wallpaper);
    }

    // The project file written from the design as it stands.
    QByteArray Written() {
        // Designs are compared as the bytes of a written project file; each call overwrites the
        // same file.
        const QString path = root + "written.xml";
        WriteProjectFile(path, *user, document.appIdentity(), *document.Snapshot());
        return readFile(path);
    }

    const TObjectData* First() const { return document.object(0); }
    const TObjectData* Last() const { return document.object(document.objectCount() - 1); }
    QUndoStack& History() { return *document.undoStack(); }

    template <class TPart>
    void Edit(const TObjectData* object, const std::function<void(TPart&)>& change,
              TMergeKey merge = {}) {
        // The part is copied, changed and handed back through ChangePart. An empty merge key makes
        // each call its own step.
        TPart value = PartValue<TPart>(*object);
        change(value);
        document.ChangePart(object, value, "Change", merge);
    }

    QString root;
    std::unique_ptr<TUser> user;
    TDesignDocument document;
};

TEST_F(DesignDocumentTest, EveryKindOfEditUndoesAndRedoesExactly) {
    const QString extra = root + "objects/extra.png";
    writePicture(extra, qRgb(1, 2, 3));
    using TEditFn = std::function<void(DesignDocumentTest&)>;
    // Each entry must produce exactly one undo step. Edit is a member template called through a
    // generic parameter, so it needs the template keyword.
    const std::pair<const char*, TEditFn> edits[] = {
        {"basic",
         [](auto& t) {
             t.template Edit<TBasicInfo>(t.First(), [](auto& b) {
                 b.SetLeft(99);
                 b.SetTransparency(5);
             });
         }},
        {"animation",
         [](auto& t) {
             t.template Edit<TAnimationEffect>(t.First(), [](auto& a) {
                 a.setFrames({});
                 a.SetInterval(9);
             });
         }},
        {"rotate",
         [](auto& t) {
             t.template Edit<TRotateEffect>(t.Last(), [](auto& r) {
                 r.SetDirection(rd_Clockwise);
                 r.SetStep(7);
             });
         }},
        {"move",
         [](auto& t) {
             t.template Edit<TMoveEffect>(t.Last(), [](auto& m) {
                 m.SetMoveToX(-40);
                 m.SetActivity(true);
             });
         }},
        {"resize",
         [](auto& t) {
             t.template Edit<TResizeEffect>(t.First(), [](auto& r) { r.SetResizeTo(9); });
         }},
        {"fade",
         [](auto& t) {
             t.template Edit<TFadeEffect>(t.Last(), [](auto& f) {
                 f.SetFadeFrom(33);
                 f.SetAfterEnd(ee_BackAndForth);
             });
         }},
        {"add",
         [&extra](auto& t) {
             auto data = std::make_unique<TObjectData>();
             data->basicInfo().SetImage(extra);
             t.document.AddObject(std::move(data));
         }},
        {"delete first and last",
         [](auto& t) {
             // The objects are passed last first, so deletion does not depend on the order in the
             // list.
             t.document.DeleteObjects({t.Last(), t.First()});
         }},
        {"bring to front", [](auto& t) { t.document.MoveInZ(t.First(), true); }},
        {"send to back", [](auto& t) { t.document.MoveInZ(t.Last(), false); }},
        {"background", [&extra](auto& t) { t.document.SetBackground(extra); }},
        {"picture and animation",
         [&extra](auto& t) {
             TBasicInfo basic = t.First()->basicInfo();
             basic.SetImage(extra);
             TAnimationEffect animation = t.First()->animationEffect();
             animation.setFrames({extra, extra});
             t.document.ChangeParts(t.First(), basic, animation, "Apply GIF");
         }},
        {"application identity",
         [](auto& t) {
             TAppIdentity identity = t.document.appIdentity();
             identity.applicationName = "Night Sky";
             ++identity.versionCode;
             t.document.SetAppIdentity(identity);
         }},
    };
    // For each edit, undo must restore the written bytes and the unmodified state, and redo must
    // give back exactly the edited bytes. Undoing and clearing afterwards starts the next edit
    // from the original design with an empty history.
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        const QByteArray before = Written();
        edit(*this);
        ASSERT_EQ(History().count(), 1);
        const QByteArray after = Written();
        EXPECT_NE(after, before);
        EXPECT_TRUE(document.isModified());

        History().undo();
        EXPECT_EQ(Written(), before);
        EXPECT_FALSE(document.isModified()) << "back at the saved state";
        History().redo();
        EXPECT_EQ(Written(), after);
        History().undo();
        History().clear();
    }
}

// Each call leaves the design as it was: the object already at the front is brought to the front,
// and an empty list is deleted. None of them may push a step or mark the document modified.
TEST_F(DesignDocumentTest, EditsThatChangeNothingAreNoSteps) {
    document.ChangePart(First(), First()->basicInfo(), "Nothing");
    document.SetBackground(document.background());
    document.MoveInZ(Last(), true);
    document.DeleteObjects({});
    document.ChangeParts(First(), First()->basicInfo(), First()->animationEffect(), "Nothing");
    document.SetAppIdentity(document.appIdentity());
    EXPECT_EQ(History().count(), 0);
    EXPECT_FALSE(document.isModified());
}

// Edits with the same key merge, so 1, 12 and 123 become one step ending at 123, while a new key
// id starts a new step. A drag that moves by 5, then 10, then back to 0 merges to no change, and
// leaves no step at all.
TEST_F(DesignDocumentTest, ARunOfTypingOrADragIsOneStepAndAReturnToTheStartIsNone) {
    const QByteArray before = Written();
    const TMergeKey field{mk_Typing, 1};
    for (int value : {1, 12, 123})
        Edit<TFadeEffect>(
            First(), [value](auto& f) { f.SetFadeTo(value); }, field);
    EXPECT_EQ(History().count(), 1);
    EXPECT_EQ(First()->fadeEffect().fadeTo(), 123);
    Edit<TFadeEffect>(First(), [](auto& f) { f.SetFadeFrom(4); }, {mk_Typing, 2});
    EXPECT_EQ(History().count(), 2) << "another field is another step";
    History().undo();
    History().undo();
    EXPECT_EQ(Written(), before);

    History().clear();
    const int left = First()->basicInfo().left();
    const TMergeKey drag{mk_Drag, 7};
    for (int dx : {5, 10, 0}) // away and back to where it started
        Edit<TBasicInfo>(
            First(), [left, dx](auto& b) { b.SetLeft(left + dx); }, drag);
    EXPECT_EQ(History().count(), 0);
    EXPECT_FALSE(document.isModified());
}

// The save lies between two edits with the same key, so the second edit must not merge into the
// first. Otherwise undo would go past the saved state.
TEST_F(DesignDocumentTest, TypingAfterASaveStartsANewStepSoUndoReachesTheSavedState) {
    const TMergeKey field{mk_Typing, 1};
    Edit<TBasicInfo>(
        First(), [](auto& b) { b.SetTransparency(50); }, field);
    document.MarkSaved();
    const QByteArray saved = Written();
    Edit<TBasicInfo>(
        First(), [](auto& b) { b.SetTransparency(55); }, field);
    EXPECT_TRUE(document.isModified());
    History().undo();
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(Written(), saved);
}

// The edit itself names the object and part through ObjectChanged but does not ask for it to be
// shown. Undo asks through ChangeShown with the affected objects and part. ModifiedChanged fires
// on each switch, once per step here.
TEST_F(DesignDocumentTest, SignalsNameWhatChangedAndUndoAsksToShowIt) {
    QSignalSpy changed(&document, &TDesignDocument::ObjectChanged);
    QSignalSpy shown(&document, &TDesignDocument::ChangeShown);
    QSignalSpy modified(&document, &TDesignDocument::ModifiedChanged);
    Edit<TRotateEffect>(Last(), [](auto& r) { r.SetStep(3); });
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<const TObjectData*>(), Last());
    EXPECT_EQ(changed.at(0).at(1).value<TObjectPart>(), op_Rotate);
    EXPECT_EQ(shown.count(), 0) << "the user sees the edit already";
    EXPECT_EQ(modified.count(), 1);

    History().undo();
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.at(0).at(0).value<QList<const TObjectData*>>(),
              QList<const TObjectData*>{Last()});
    EXPECT_EQ(shown.at(0).at(1).value<TObjectPart>(), op_Rotate);
    EXPECT_EQ(modified.count(), 2);
}

// Undo restores the very same object pointers at their former indexes, with one removal and one
// insertion signalled.
TEST_F(DesignDocumentTest, DeletedObjectsComeBackAsTheSameObjectsInTheirPlaces) {
    QList<const TObjectData*> order;
    for (int i = 0; i < document.objectCount(); ++i)
        order.append(document.object(i));
    QSignalSpy removing(&document, &TDesignDocument::ObjectRemoving);
    QSignalSpy inserted(&document, &TDesignDocument::ObjectInserted);
    document.DeleteObjects({order.first()});
    EXPECT_EQ(removing.count(), 1);
    EXPECT_EQ(document.indexOf(order.first()), -1);
    History().undo();
    for (int i = 0; i < order.size(); ++i)
        EXPECT_EQ(document.object(i), order[i]) << i;
    EXPECT_EQ(inserted.count(), 1);
}

// A reset flagged as lossy starts modified with an empty history, so only MarkSaved brings the
// document back to unmodified.
TEST_F(DesignDocumentTest, AResetWithLossesIsModifiedWithNoSavedStateToUndoTo) {
    TWallpaperInfo read;
    read.SetBackground(root + "backgrounds/sky.jpg");
    document.Reset(read, {}, true);
    EXPECT_TRUE(document.isModified());
    EXPECT_EQ(document.objectCount(), 0);
    EXPECT_FALSE(History().canUndo());
    document.MarkSaved();
    EXPECT_FALSE(document.isModified());
}

} // namespace
