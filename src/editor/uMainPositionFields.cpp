// The canvas and the fields that show positions: the Basic tab's Left, Top, Width and Height
// follow the selected object both ways, and move-target picking shows its points in the Move
// tab's From and To fields.

#include "editor/uDesignCanvas.h"
#include "editor/uMain.h"

#include <QLineEdit>

namespace {

QLineEdit* positionField(const TObjectPanels& p, TPositionField field) {
    QLineEdit* const fields[] = {p.edtObjLeft, p.edtObjTop, p.edtObjWidth, p.edtObjHeight};
    return fields[field];
}

QList<QLineEdit*> pointFields(const TObjectPanels& p) {
    return {p.edtObjLeft, p.edtObjTop, p.edtObjWidth, p.edtObjHeight,
            p.edtFromX,   p.edtFromY,  p.edtToX,      p.edtToY};
}

} // namespace

void TfrmMain::ClearPointFieldMarks() {
    for (QLineEdit* edit : pointFields(FPanels))
        ShowFieldValidity(edit, true);
}

void TfrmMain::ApplyPositionField(TPositionField field) {
    QLineEdit* edit = positionField(FPanels, field);
    edit->setModified(false);
    if (ievMain->SelectedCount() == 0)
        return;
    // Text that is no number is marked in the field and changes nothing.
    const std::optional<int> value = PointFieldValue(edit);
    ShowFieldValidity(edit, value.has_value());
    if (value)
        ievMain->ApplyPosition(field, *value);
}

void TfrmMain::ConnectPositionFields() {
    for (TPositionField field : {pf_Left, pf_Top, pf_Width, pf_Height}) {
        QLineEdit* edit = positionField(FPanels, field);
        // Typing shows at once whether the field holds a number; Enter or leaving applies it.
        connect(edit, &QLineEdit::textEdited, this,
                [edit] { ShowFieldValidity(edit, PointFieldValue(edit).has_value()); });
        connect(edit, &QLineEdit::returnPressed, this,
                [this, field] { ApplyPositionField(field); });
        // Leaving the field applies only what the user typed, not text the program put there.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, field] {
            if (edit->isModified())
                ApplyPositionField(field);
        });
    }
    // A number put in a field, by the user or the program, clears its invalid mark.
    for (QLineEdit* edit : pointFields(FPanels))
        connect(edit, &QLineEdit::textChanged, this, [edit] {
            if (PointFieldValue(edit))
                ShowFieldValidity(edit, true);
        });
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
