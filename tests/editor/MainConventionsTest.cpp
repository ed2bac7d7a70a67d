// What desktop users take for granted: the usual shortcuts, a menu bar that starts with File,
// file dialogs that say what they are for and open where that kind of file was last chosen, and
// a zoom label that always shows a whole percentage in full.

#include "PanelsFixture.h"

#include <QMenuBar>
#include <QRegularExpression>
#include <QTabWidget>

#include <functional>

TEST_F(PanelsTest, ShortcutsAndMenuFollowDesktopConventions) {
    EXPECT_EQ(window->actLoadProject->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(window->actSaveProject->shortcut(), QKeySequence("Ctrl+S"));
    EXPECT_EQ(window->actExit->shortcut(), QKeySequence("Ctrl+Q"));
    // Ctrl+O is taken by Load project, so Add object needs another shortcut that is not empty.
    EXPECT_NE(window->actAddObject->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_FALSE(window->actAddObject->shortcut().isEmpty());

    // Shortcuts only reach an active window, so the test waits for activation before the key
    // press.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // An empty path is returned as if the dialog were cancelled, so nothing is opened.
    dialogs->files.enqueue(QString());
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(dialogs->callsOf("OpenFile").size(), 1) << "Ctrl+O asks for a project to open";
    EXPECT_EQ(dialogs->callsOf("OpenFile").first().request.filter, "XML Documents (*.xml)");

    const QList<QAction*> top = window->menuBar()->actions();
    ASSERT_FALSE(top.isEmpty());
    EXPECT_EQ(top.first()->menu(), window->miFile);
    // Every top-level menu has visible text.
    for (QAction* item : top)
        EXPECT_FALSE(item->text().trimmed().isEmpty());
}

TEST_F(PanelsTest, FileDialogsHaveATitleAndStartWhereTheirKindWasLastChosen) {
    selectedObject();
    const QString folder = TestEnv::sandbox() + "remembered/";
    using Setter = void (TUser::*)(const QString&);
    const struct {
        QAction* action;
        Setter remember;
        const char* kind;
        std::function<void()> prepare;
    } commands[] = {
        {window->actSetBackground, &TUser::SetbackgroundFile, "OpenFile", {}},
        {window->actScreenshot, &TUser::SetscreenshotFile, "SaveFile", {}},
        {window->actSaveProject, &TUser::SetsaveProjectFile, "SaveFile",
         [this] { markModified(); }},
        {window->actExportProject, &TUser::SetsavePackageFile, "SaveFile", {}},
        {window->actSelectBasicImage, &TUser::SetbasicImage, "OpenFile", {}},
        {window->actSelectGifImage, &TUser::SetgifImage, "OpenFile",
         [this] { activate(sp_Animation, p().animation.active); }},
        {window->actAddFrame, &TUser::SetframeFile, "OpenFiles",
         [this] { click(p().rbImagesForFrames); }},
        {window->actLoadProject, &TUser::SetloadProjectFile, "OpenFile",
         [this] { dialogs->answers.enqueue(QMessageBox::No); }},
        {window->actImportProject, &TUser::SetloadPackageFile, "OpenFile",
         [this] { dialogs->answers.enqueue(QMessageBox::No); }},
    };
    for (const auto& c : commands) {
        const QString name = c.action->objectName();
        (user.get()->*c.remember)(folder + name + "/last.file");
        if (c.prepare)
            c.prepare();
        // The old calls are cleared so only this command's dialog is counted. An empty path and an
        // empty list are both queued, so either kind of open dialog is cancelled; leftovers are
        // cleared after.
        dialogs->calls.clear();
        dialogs->files.enqueue(QString());
        dialogs->fileLists.enqueue(QStringList());
        ASSERT_TRUE(c.action->isEnabled()) << name.toStdString();
        c.action->trigger();
        const QList<TDialogCall> calls = dialogs->callsOf(c.kind);
        ASSERT_EQ(calls.size(), 1) << name.toStdString();
        EXPECT_FALSE(calls.first().request.title.trimmed().isEmpty()) << name.toStdString();
        EXPECT_EQ(QDir::cleanPath(calls.first().request.folder), folder + name)
            << name.toStdString();
        dialogs->files.clear();
        dialogs->fileLists.clear();
    }
}

TEST_F(PanelsTest, ZoomLabelShowsAWholePercentageInFull) {
    // Zoom in twice, then fit to width. After each, the label must be digits and a percent sign,
    // and wide enough for "9999%" so four digits are not cut off.
    for (QAction* zoom : {window->actZoomin, window->actZoomin, window->actFitWidth}) {
        zoom->trigger();
        const QString text = window->lblZoom->text();
        EXPECT_TRUE(QRegularExpression("^[0-9]+%$").match(text).hasMatch()) << text.toStdString();
        EXPECT_GE(window->lblZoom->width(),
                  window->lblZoom->fontMetrics().horizontalAdvance(QStringLiteral("9999%")));
    }
}
