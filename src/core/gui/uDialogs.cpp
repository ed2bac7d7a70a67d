/*
 * Holds one process-wide TDialogs behind Dialogs(), created as a TQtDialogs the first time it is
 * asked for; SetDialogs swaps in another one and hands back the old one. TQtDialogs maps each
 * request onto QFileDialog and QMessageBox and builds the start path from the request's folder and
 * name. CheckChosenPictures reports through whichever implementation is installed.
 */
#include "core/gui/uDialogs.h"

#include "core/uPictureCheck.h"

#include <QFileDialog>

namespace {

std::unique_ptr<TDialogs>& installed() {
    static std::unique_ptr<TDialogs> dialogs = std::make_unique<TQtDialogs>();
    return dialogs;
}

QString startPath(const TFileRequest& request) {
    // A name alone or a folder alone is used as given; with both, the name is joined to the
    // folder, so "out" and "a.png" give "out/a.png".
    if (request.fileName.isEmpty())
        return request.folder;
    if (request.folder.isEmpty())
        return request.fileName;
    return QDir(request.folder).filePath(request.fileName);
}

QFileDialog::Options saveOptions(const TFileRequest& request) {
    return request.overwritePrompt ? QFileDialog::Options()
                                   : QFileDialog::Options(QFileDialog::DontConfirmOverwrite);
}

} // namespace

TDialogs& Dialogs() {
    return *installed();
}

bool CheckChosenPictures(QWidget* parent, const QStringList& files) {
    for (const QString& file : files) {
        QString why;
        // Stops at the first failing file, so only one reason is shown.
        if (!CheckPicture(file, &why)) {
            Dialogs().Error(parent, why);
            return false;
        }
    }
    return true;
}

std::unique_ptr<TDialogs> SetDialogs(std::unique_ptr<TDialogs> dialogs) {
    std::swap(installed(), dialogs);
    return dialogs;
}

QString TQtDialogs::OpenFile(QWidget* parent, const TFileRequest& request) {
    return QFileDialog::getOpenFileName(parent, request.title, startPath(request), request.filter);
}

QStringList TQtDialogs::OpenFiles(QWidget* parent, const TFileRequest& request) {
    return QFileDialog::getOpenFileNames(parent, request.title, startPath(request), request.filter);
}

QString TQtDialogs::SaveFile(QWidget* parent, const TFileRequest& request) {
    // A dialog object is used rather than the static helper, because the default suffix is set on
    // an instance.
    QFileDialog dialog(parent, request.title, startPath(request), request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOptions(saveOptions(request));
    dialog.setDefaultSuffix(request.defaultSuffix);
    // Cancel, and an accepted dialog with no selection, both give an empty text.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString TQtDialogs::PickFolder(QWidget* parent, const QString& title, const QString& folder) {
    return QFileDialog::getExistingDirectory(parent, title, folder);
}

QMessageBox::StandardButton TQtDialogs::Question(QWidget* parent, const QString& text,
                                                 QMessageBox::StandardButtons buttons) {
    return QMessageBox::question(parent, kApplicationTitle, text, buttons);
}

void TQtDialogs::Information(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, kApplicationTitle, text);
}

void TQtDialogs::Error(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, kApplicationTitle, text);
}
