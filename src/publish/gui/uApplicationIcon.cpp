/*
 * A text field with a "..." button for choosing a picture for the application's icon, and the step
 * that turns that picture into the icon file. Browse opens a file dialog beside the current choice
 * and keeps a picture only when CheckChosenPictures accepts it. RenderApplicationIcon checks the
 * picture again, crops it to a 192-pixel square and writes it as a PNG under one fixed name in the
 * work folder, so each render replaces the previous icon.
 */
#include "publish/gui/uApplicationIcon.h"

#include "core/gui/uDialogs.h"
#include "core/uErrors.h"
#include "core/uFolders.h"
#include "core/uPictureCheck.h"
#include "model/uPictureFit.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The size of a launcher icon on the densest screens; smaller ones scale it down.
constexpr int kIconSide = 192;

} // namespace

TIconField::TIconField(QWidget* parent)
    : QWidget(parent), FEdit(new QLineEdit(this)),
      FButton(new QPushButton(QStringLiteral("..."), this)) {
    setObjectName(QStringLiteral("edtIcon"));
    FEdit->setObjectName(QStringLiteral("edtIconFile"));
    FEdit->setPlaceholderText(QStringLiteral("drawn from the design"));
    FEdit->setClearButtonEnabled(true);
    FButton->setObjectName(QStringLiteral("btnSelIcon"));
    FButton->setFixedWidth(32);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(FEdit, 1);
    layout->addWidget(FButton);
    connect(FButton, &QPushButton::clicked, this, &TIconField::Browse);
}

// Surrounding spaces are dropped, so a field holding only spaces reads as empty and the icon is
// then drawn from the design.
QString TIconField::file() const {
    return FEdit->text().trimmed();
}

void TIconField::setFile(const QString& file) {
    FEdit->setText(file);
}

void TIconField::Browse() {
    TFileRequest request;
    request.title = QStringLiteral("Choose a picture for the application's icon");
    // With no file chosen yet the dialog gets an empty folder; otherwise it opens where the
    // current picture lies.
    request.folder = file().isEmpty() ? QString() : QFileInfo(file()).absolutePath();
    request.filter = QStringLiteral("Pictures (*.png *.jpg *.jpeg *.gif)");
    const QString chosen = Dialogs().OpenFile(window(), request);
    if (!chosen.isEmpty() && CheckChosenPictures(window(), {chosen}))
        setFile(chosen);
}

QString RenderApplicationIcon(const QString& picture) {
    QString why;
    if (!CheckPicture(picture, &why))
        throw EAppError(why);
    const QImage icon = CropToFill(QImage(picture), QSize(kIconSide, kIconSide));
    const QString path = WorkFolder() + QStringLiteral("application-icon.png");
    // The work folder is created before saving, because QImage::save does not create missing
    // folders; an unreadable picture (a null image) gets the same message as a failed write.
    QDir().mkpath(WorkFolder());
    if (icon.isNull() || !icon.save(path, "PNG"))
        throw EAppError(QStringLiteral("The application's icon could not be made from \"%1\".")
                            .arg(QFileInfo(picture).fileName()));
    return path;
}
