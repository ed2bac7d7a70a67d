#pragma once

// Keyboard filters for number, point and path fields. Each typed character is judged before it
// reaches the field and a refused one is dropped. Keys that type nothing (arrows, Delete, Enter,
// Tab) and shortcuts with Ctrl pass untouched, so navigation and the clipboard keep working.

#include <QChar>
#include <QString>

class QWidget;

enum TKeyFilterKind {
    kf_Number, // digits, "." and Backspace
    kf_Point,  // the same and "-"
    kf_Path    // everything a Linux path can hold: all but NUL
};

// The text of the error box shown when the path filter refuses a character.
extern const QString kInvalidPathCharsMessage;

// Whether a number or point field takes key. A "0" typed with the caret at the start and
// nothing selected is refused: numbers get no leading zero.
bool AcceptNumberKey(QChar key, bool allowMinus, int caret, bool hasSelection);
// Whether the path filter refuses key: only NUL, the one character no path can hold.
bool IsRefusedPathChar(QChar key);

// Installs the filter on a QLineEdit, QPlainTextEdit, QTextEdit or spin box; it lives as long
// as the field. A refused path character also shows an error box through the Dialogs seam.
void InstallKeyFilter(QWidget* field, TKeyFilterKind kind);
