#pragma once

// Every file dialog, folder picker and message box of the program goes through TDialogs, so that
// tests can answer them. The program installs TQtDialogs; tests install a scripted one.

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

struct TFileRequest {
    QString title;
    QString folder;               // starting folder, may be empty
    QString fileName;             // suggested name (save dialogs), may be empty
    QString filter;               // "Pictures (*.png *.jpg);;All files (*)"
    QString defaultSuffix;        // appended by save dialogs when the name has none
    bool overwritePrompt = false; // save dialogs: let the dialog ask before replacing a file
};

class TDialogs {
public:
    virtual ~TDialogs() = default;

    // Empty result or list: the user cancelled.
    virtual QString OpenFile(QWidget* parent, const TFileRequest& request) = 0;
    virtual QStringList OpenFiles(QWidget* parent, const TFileRequest& request) = 0;
    virtual QString SaveFile(QWidget* parent, const TFileRequest& request) = 0;
    virtual QString PickFolder(QWidget* parent, const QString& title, const QString& folder) = 0;

    // Message boxes carry the application title as caption.
    // buttons: QMessageBox::Yes | QMessageBox::No [| QMessageBox::Cancel]
    virtual QMessageBox::StandardButton Question(QWidget* parent, const QString& text,
                                                 QMessageBox::StandardButtons buttons) = 0;
    virtual void Information(QWidget* parent, const QString& text) = 0;
    virtual void Error(QWidget* parent, const QString& text) = 0;
};

// The installed implementation; a TQtDialogs until SetDialogs replaces it.
TDialogs& Dialogs();
// Installs a new implementation (ownership passes); returns the previous one.
std::unique_ptr<TDialogs> SetDialogs(std::unique_ptr<TDialogs> dialogs);

// True when every file is a picture that can be used; otherwise shows why the first one cannot
// and returns false, so that the caller changes nothing.
bool CheckChosenPictures(QWidget* parent, const QStringList& files);

// The caption of every message box.
inline const QString kApplicationTitle = QStringLiteral("Lumivane");

class TQtDialogs : public TDialogs {
public:
    QString OpenFile(QWidget* parent, const TFileRequest& request) override;
    QStringList OpenFiles(QWidget* parent, const TFileRequest& request) override;
    QString SaveFile(QWidget* parent, const TFileRequest& request) override;
    QString PickFolder(QWidget* parent, const QString& title, const QString& folder) override;
    QMessageBox::StandardButton Question(QWidget* parent, const QString& text,
                                         QMessageBox::StandardButtons buttons) override;
    void Information(QWidget* parent, const QString& text) override;
    void Error(QWidget* parent, const QString& text) override;
};
