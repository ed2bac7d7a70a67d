/*
 * Filters key presses in text fields: number fields take only digits, a dot and sometimes a minus,
 * and path fields refuse NUL and show an error box. InstallKeyFilter attaches a TKeyFilter owned
 * by the field, and its eventFilter consumes a refused key before the field sees it.
 */
#include "core/gui/uKeyFilters.h"

#include "core/gui/uDialogs.h"

#include <QAbstractSpinBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

const QString kInvalidPathCharsMessage =
    QStringLiteral("A file or folder name cannot contain the NUL character.");

namespace {

const QChar kBackspace(0x08);

struct TCaret {
    int position = 0;
    bool hasSelection = false;
};

template <typename TTextEdit> TCaret textEditCaret(const TTextEdit* edit) {
    const QTextCursor cursor = edit->textCursor();
    return {cursor.position(), cursor.hasSelection()};
}

TCaret caretOf(QObject* field) {
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(field))
        field = spin->findChild<QLineEdit*>();
    if (auto* line = qobject_cast<QLineEdit*>(field))
        return {line->cursorPosition(), line->hasSelectedText()};
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        return textEditCaret(plain);
    if (auto* rich = qobject_cast<QTextEdit*>(field))
        return textEditCaret(rich);
    return {};
}

class TKeyFilter : public QObject {
public:
    TKeyFilter(QWidget* field, TKeyFilterKind kind) : QObject(field), FKind(kind) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (text.size() != 1 || key->modifiers().testFlag(Qt::ControlModifier))
            return false;
        const QChar typed = text.front();
        // Control characters other than backspace, such as Enter or Tab, pass through unless they
        // are refused path characters, so NUL is the only one that reaches refuses.
        if (typed != kBackspace && typed.unicode() < 32 && !IsRefusedPathChar(typed))
            return false;
        return refuses(watched, typed);
    }

private:
    bool refuses(QObject* watched, QChar typed) const {
        if (FKind != kf_Path) {
            const TCaret caret = caretOf(watched);
            // Every kind other than kf_Path is a number field, and only kf_Point accepts a minus.
            return !AcceptNumberKey(typed, FKind == kf_Point, caret.position, caret.hasSelection);
        }
        if (!IsRefusedPathChar(typed))
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        Dialogs().Error(widget != nullptr ? widget->window() : nullptr, kInvalidPathCharsMessage);
        return true;
    }

    TKeyFilterKind FKind;
};

} // namespace

bool AcceptNumberKey(QChar key, bool allowMinus, int caret, bool hasSelection) {
    // A zero at caret 0 without a selection is refused, so no leading zero can be typed; with a
    // selection the zero replaces the selected text and is allowed.
    if (key == QLatin1Char('0'))
        return caret != 0 || hasSelection;
    return key == kBackspace || key == QLatin1Char('.') ||
           (key >= QLatin1Char('1') && key <= QLatin1Char('9')) ||
           (allowMinus && key == QLatin1Char('-'));
}

bool IsRefusedPathChar(QChar key) {
    // "/" separates the names of a path, so NUL is the one character a path cannot hold.
    return key.isNull();
}

void InstallKeyFilter(QWidget* field, TKeyFilterKind kind) {
    field->installEventFilter(new TKeyFilter(field, kind));
}
