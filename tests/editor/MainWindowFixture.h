#pragma once

// A real main window over a sandboxed user configuration, with every dialog scripted.

#include "core/AppUtils.h"
#include "core/gui/uWindowTranslation.h"
#include "core/uAppGlobals.h"
#include "core/uFolders.h"
#include "core/uLanguage.h"
#include "core/uUserConfig.h"
#include "document/uDesignDocument.h"
#include "editor/uDesignCanvas.h"
#include "editor/uMain.h"
#include "model/uObjectData.h"
#include "model/uWallpaperInfo.h"
#include "preview/gui/uPreviewView.h"
#include "preview/uWallpaperPreview.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QDir>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(userDataPath()).removeRecursively();
        user = std::make_unique<TUser>(userDataPath() + kUserConfigName);
        SetUser(user.get());
        LoadMessageTable(kMessageFile);
        RegisterWidgetTranslators();
        window = std::make_unique<TfrmMain>();
        window->show();
    }
    void TearDown() override {
        window.reset();
        SetUser(nullptr);
    }

    TDesignCanvas& canvas() { return *window->canvas(); }

    // A background picture of its own in the sandbox, loaded the way Set background loads it.
    QString loadBackground(const QString& name = QStringLiteral("sky.png")) {
        const QString path = userDataPath() + QStringLiteral("pictures/") + name;
        QDir().mkpath(userDataPath() + QStringLiteral("pictures/"));
        QImage picture(320, 240, QImage::Format_RGB32);
        picture.fill(qRgb(20, 30, 90));
        picture.save(path);
        canvas().LoadBackground(path);
        window->document()->MarkSaved(); // set up as if read from a project
        window->RefreshCommandStates();
        return path;
    }

    // A screenshot of the window for a person to review, saved only when the environment
    // names a folder for it.
    void keepScreenshot(const QString& name) {
        const QString folder = qEnvironmentVariable("LUMIVANE_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            window->grab().save(IncludeBackslash(folder) + name + ".png");
    }

    // An object 40 x 30 at left, top, given its other values by setUp, in the design as if
    // read from a project (not a change to save).
    const TObjectData* addObject(int left, int top,
                                 const std::function<void(TObjectData&)>& setUp = {}) {
        auto data = std::make_unique<TObjectData>();
        data->basicInfo().SetLeft(left);
        data->basicInfo().SetTop(top);
        data->basicInfo().SetWidth(40);
        data->basicInfo().SetHeight(30);
        if (setUp)
            setUp(*data);
        const TObjectData* added = canvas().AddImageObject(std::move(data));
        window->document()->MarkSaved();
        return added;
    }

    // Some change not yet saved.
    void markModified() { window->document()->undoStack()->resetClean(); }

    std::unique_ptr<TUser> user;
    TScriptedDialogsGuard dialogs;
    std::unique_ptr<TfrmMain> window;
};
