#pragma once

// A TDialogs for tests: answers come from queues filled by the test, and every call is recorded.
// A call with no answer queued records a test failure and answers as a user cancelling would.

#include "core/gui/uDialogs.h"

#include <QList>
#include <QQueue>

#include <memory>

struct TDialogCall {
    QString kind; // "OpenFile", "OpenFiles", "SaveFile", "PickFolder", "Question", "Information",
                  // "Error"
    QString text; // the message, or the dialog's title
    TFileRequest request;
};

class TScriptedDialogs : public TDialogs {
public:
    QQueue<QString> files;                       // OpenFile, SaveFile, PickFolder answers
    QQueue<QStringList> fileLists;               // OpenFiles answers
    QQueue<QMessageBox::StandardButton> answers; // Question answers
    QList<TDialogCall> calls;

    QString OpenFile(QWidget*, const TFileRequest& request) override;
    QStringList OpenFiles(QWidget*, const TFileRequest& request) override;
    QString SaveFile(QWidget*, const TFileRequest& request) override;
    QString PickFolder(QWidget*, const QString& title, const QString& folder) override;
    QMessageBox::StandardButton Question(QWidget*, const QString& text,
                                         QMessageBox::StandardButtons buttons) override;
    void Information(QWidget*, const QString& text) override;
    void Error(QWidget*, const QString& text) override;

    // The calls of one kind, in order.
    QList<TDialogCall> callsOf(const QString& kind) const;
    QStringList textsOf(const QString& kind) const;
};

// Installs a TScriptedDialogs for the lifetime of the guard and restores the previous one after.
class TScriptedDialogsGuard {
public:
    TScriptedDialogsGuard();
    ~TScriptedDialogsGuard();
    TScriptedDialogs* operator->() { return FDialogs; }
    TScriptedDialogs& operator*() { return *FDialogs; }

private:
    TScriptedDialogs* FDialogs;
    std::unique_ptr<TDialogs> FPrevious;
};
