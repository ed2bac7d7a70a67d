#pragma once

// The dialog that sets the Android SDK root folder. It shows at once whether the typed folder is
// a usable SDK (one that has zipalign) but accepts any path.

#include <QDialog>
#include <QList>
#include <QPixmap>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The address that the download link shows and opens.
inline const QString kAndroidSdkDownloadUrl =
    QStringLiteral("https://developer.android.com/studio");

// A valid SDK path is not empty and holds zipalign ("tools/zipalign" or a "build-tools" one).
bool IsValidSdkPath(const QString& path);

class TfrmSetAndroidSDK : public QDialog {
    Q_OBJECT

public:
    explicit TfrmSetAndroidSDK(QWidget* parent = nullptr);

    // Which picture of ilOkNot imgPathOK shows: 0 valid, 1 not valid.
    int pathPicture() const { return FpathPicture; }

    QTabWidget* pgcSetPath = nullptr;
    QWidget* tsSetPath = nullptr;
    QLabel* imgTips = nullptr;
    QLabel* lblTips = nullptr;
    QLabel* lblCanDownload = nullptr;
    QLabel* lblDownloadSDK = nullptr;
    QLabel* lblAsPath = nullptr;
    QLineEdit* edtAsPath = nullptr;
    QPushButton* btnBroswer = nullptr;
    QLabel* imgPathOK = nullptr;
    QList<QPixmap> ilOkNot; // valid, not valid
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildPage();
    void ShowPathPicture(int index);
    void edtAsPathChange(const QString& text);
    void btnBroswerClick();
    void btnOKClick();

    int FpathPicture = 1;
    bool FshownOnce = false;
};
