#pragma once

// The settings tabs on the left of the main window: Basic, Animation, Rotate, Move, Resize and
// Fade. This unit lays the controls out under their names; loading and applying values belongs
// to the routines that edit the selected objects.

#include "core/gui/uDialogs.h"
#include "editor/uFramesList.h"

#include <QList>
#include <QString>

#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolBar;
class QToolButton;
class QWidget;

// One effect tab: its "Active" box and the controls it switches.
struct TEffectControls {
    QWidget* page = nullptr;
    QCheckBox* active = nullptr;
    QGroupBox* afterEnd = nullptr;
    QList<QWidget*> controls;             // every control of the tab except the "Active" box
    QList<QRadioButton*> afterEndButtons; // Stop, Cycle[, Back and forth]: ee_ order
};

struct TObjectPanels {
    QTabWidget* pgcSetting = nullptr;
    QWidget* tsBasic = nullptr;

    // Basic tab
    QLineEdit* edtObjLeft = nullptr;
    QLineEdit* edtObjTop = nullptr;
    QLineEdit* edtObjWidth = nullptr;
    QLineEdit* edtObjHeight = nullptr;
    QPlainTextEdit* mmoBasicImage = nullptr;
    QToolButton* btnSelectBasicImage = nullptr;
    QSpinBox* edtTransparency = nullptr;
    QRadioButton* rbAppearFromStart = nullptr;
    QRadioButton* rbAppearOnTime = nullptr;
    QRadioButton* rbAppearByClick = nullptr;
    QSpinBox* edtAppearTime = nullptr;
    QLabel* lblAppearTimeUnit = nullptr;
    QLabel* lblAppearFromStart = nullptr;
    QCheckBox* chkMaintainPosition = nullptr;
    QCheckBox* chkDisappearAfterAllEnd = nullptr;

    // Animation tab
    TEffectControls animation;
    QSpinBox* edtFrameInterval = nullptr;
    QRadioButton* rbAnimationStop = nullptr;
    QRadioButton* rbAnimationRecycle = nullptr;
    QRadioButton* rbGifAnimation = nullptr;
    QRadioButton* rbImagesForFrames = nullptr;
    QPlainTextEdit* mmoGifAnimation = nullptr;
    QToolButton* btnSelectGifImage = nullptr;
    QToolBar* tlbFrames = nullptr; // the frames bar; the frame commands are added to it
    TFramesList* iemFrames = nullptr;

    // Rotate tab
    TEffectControls rotate;
    QSpinBox* edtRotateInterval = nullptr;
    QSpinBox* edtRotateStep = nullptr;
    QComboBox* cbbRotateDirection = nullptr;

    // Move tab
    TEffectControls move;
    QLineEdit* edtFromX = nullptr;
    QLineEdit* edtFromY = nullptr;
    QLineEdit* edtToX = nullptr;
    QLineEdit* edtToY = nullptr;
    QToolButton* btnSelectTarget = nullptr;
    QSpinBox* edtMoveInterval = nullptr;
    QSpinBox* edtMoveStep = nullptr;

    // Resize tab
    TEffectControls resize;
    QSpinBox* edtResizeFromMultiple = nullptr;
    QSpinBox* edtResizeToMultiple = nullptr;
    QSpinBox* edtResizeInterval = nullptr;
    QSpinBox* edtResizeStep = nullptr;

    // Fade tab
    TEffectControls fade;
    QSpinBox* edtFadeFrom = nullptr;
    QSpinBox* edtFadeTo = nullptr;
    QSpinBox* edtFadeInterval = nullptr;
    QSpinBox* edtFadeStep = nullptr;
};

// Page indices of pgcSetting.
enum TSettingPage { sp_Basic, sp_Animation, sp_Rotate, sp_Move, sp_Resize, sp_Fade };

// Creates pgcSetting with its six tabs and every control, under parent.
TObjectPanels BuildObjectPanels(QWidget* parent);

// Checks buttons[index]; an index outside the list checks none of them.
void CheckOneOf(const QList<QRadioButton*>& buttons, int index);
// The after-end button for value (an ee_ value); another value checks none.
void SetAfterEndButton(const TEffectControls& effect, int value);
// The ee_ value of the checked after-end button; -1 when none is checked.
int CheckedAfterEnd(const TEffectControls& effect);

// Marks a number field as holding no valid value: a red frame and a tooltip that says what is
// expected; valid clears the mark. The "invalid" property tells the state.
void ShowFieldValidity(QLineEdit* field, bool valid);
// A point field's text as a decimal integer; nothing when it is empty or no number.
std::optional<int> PointFieldValue(const QLineEdit* field);

// Filters of the picture dialogs, in the "caption|patterns|..." form of the file dialogs.
extern const QString kImageFilter;      // PNG, JPEG and GIF
extern const QString kStillImageFilter; // PNG and JPEG
// A "caption|*.a;*.b|..." filter as the Qt dialogs take it: "caption (*.a *.b);;...".
QString QtFileFilter(const QString& filter);
// An open dialog's request that starts in the folder of lastFile (none when it is empty).
TFileRequest PictureRequest(const QString& title, const QString& lastFile, const QString& filter);
