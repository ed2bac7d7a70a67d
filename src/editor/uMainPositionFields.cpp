// The canvas and the fields that show positions: the Basic tab's Left, Top, Width and Height
// follow the selected object both ways, and move-target picking shows its points in the Move
// tab's From and To fields.

#include "core/gui/uDialogs.h"
#include "core/uErrors.h"
#include "editor/uDesignCanvas.h"
#include "editor/uMain.h"

#include <QLineEdit>

namespace {

QLineEdit* positionField(const TObjectPanels& p, TPositionField field) {
    QLineEdit* const fields[] = {p.edtObjLeft, p.edtObjTop, p.edtObjWidth, p.edtObjHeight};
    return fields[field];
}

} // namespace

void TfrmMain::ApplyPositionField(TPositionField field) {
    QLineEdit* edit = positionField(FPanels, field);
    edit->setModified(false);
    if (ievMain->SelectedCount() == 0)
        return;
    try {
        ievMain->ApplyPositionText(field, edit->text());
    } catch (const EAppError& error) {
        Dialogs().Error(this, error.message());
    }
}

void TfrmMain::ConnectPositionFields() {
    for (TPositionField field : {pf_Left, pf_Top, pf_Width, pf_Height}) {
        QLineEdit* edit = positionField(FPanels, field);
        connect(edit, &QLineEdit::returnPressed, this,
                [this, field] { ApplyPositionField(field); });
        // Leaving the field applies only what the user typed, not text the program put there.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, field] {
            if (edit->isModified())
                ApplyPositionField(field);
        });
    }
    connect(ievMain, &TDesignCanvas::PositionFieldChanged, this,
            [this](TPositionField field, int value) {
                positionField(FPanels, field)->setText(QString::number(value));
            });
    connect(ievMain, &TDesignCanvas::MoveTargetPointShown, this,
            [this](bool toPoint, const QPoint& point) {
                (toPoint ? FPanels.edtToX : FPanels.edtFromX)->setText(QString::number(point.x()));
                (toPoint ? FPanels.edtToY : FPanels.edtFromY)->setText(QString::number(point.y()));
            });
}
