#pragma once

// The application's icon chosen by the user: a field with a "..." button on the wizard's
// application page, and the icon rendered from the chosen picture. An empty field means the icon
// is drawn from the design.

#include <QString>
#include <QWidget>

class QLineEdit;
class QPushButton;

class TIconField : public QWidget {
    Q_OBJECT

public:
    explicit TIconField(QWidget* parent = nullptr); // objectName "edtIcon"

    QString file() const;
    void setFile(const QString& file);

    QLineEdit* edit() const { return FEdit; }
    QPushButton* button() const { return FButton; }

private:
    void Browse();

    QLineEdit* FEdit;
    QPushButton* FButton;
};

// The picture cropped to its centre and scaled to the square icon, as a PNG in the work folder;
// returns its path. Raises EAppError with a finished message when the picture cannot be used or
// the icon cannot be written.
QString RenderApplicationIcon(const QString& picture);
