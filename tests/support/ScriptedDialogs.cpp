#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

// ADD_FAILURE does not abort, so the code under test keeps running and sees a cancellation.
template <typename T> T take(QQueue<T>& queue, const QString& kind, const T& cancelled) {
    if (queue.isEmpty()) {
        ADD_FAILURE() << "no scripted answer for " << kind.toStdString();
        return cancelled;
    }
    return queue.dequeue();
}

} // namespace

QString TScriptedDialogs::OpenFile(QWidget*, const TFileRequest& request) {
    calls.append({"OpenFile", request.title, request});
    return take(files, "OpenFile", QString());
}

QStringList TScriptedDialogs::OpenFiles(QWidget*, const TFileRequest& request) {
    calls.append({"OpenFiles", request.title, request});
    return take(fileLists, "OpenFiles", QStringList());
}

QString TScriptedDialogs::SaveFile(QWidget*, const TFileRequest& request) {
    calls.append({"SaveFile", request.title, request});
    return take(files, "SaveFile", QString());
}

QString TScriptedDialogs::PickFolder(QWidget*, const QString& title, const QString& folder) {
    // A request is built so that callsOf reports the folder asked for, like the file dialogs.
    TFileRequest request;
    request.title = title;
    request.folder = folder;
    calls.append({"PickFolder", title, request});
    return take(files, "PickFolder", QString());
}

QMessageBox::StandardButton TScriptedDialogs::Question(QWidget*, const QString& text,
                                                       QMessageBox::StandardButtons buttons) {
    calls.append({"Question", text, {}});
    // Cancel if offered, otherwise No, e.g. Yes|No gives No.
    const auto cancelled =
        buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::No;
    return take(answers, "Question: " + text, cancelled);
}

// Information and Error take no queued answer; they are only recorded.
void TScriptedDialogs::Information(QWidget*, const QString& text) {
    calls.append({"Information", text, {}});
}

void TScriptedDialogs::Error(QWidget*, const QString& text) {
    calls.append({"Error", text, {}});
}

QList<TDialogCall> TScriptedDialogs::callsOf(const QString& kind) const {
    QList<TDialogCall> result;
    for (const TDialogCall& call : calls)
        if (call.kind == kind)
            result.append(call);
    return result;
}

QStringList TScriptedDialogs::textsOf(const QString& kind) const {
    QStringList result;
    for (const TDialogCall& call : callsOf(kind))
        result.append(call.text);
    return result;
}

TScriptedDialogsGuard::TScriptedDialogsGuard() {
    auto dialogs = std::make_unique<TScriptedDialogs>();
    // The raw pointer is taken before the move, since the unique_ptr is empty afterwards.
    FDialogs = dialogs.get();
    FPrevious = SetDialogs(std::move(dialogs));
}

TScriptedDialogsGuard::~TScriptedDialogsGuard() {
    SetDialogs(std::move(FPrevious));
}
