/*
 * Checks the key filters on their own and installed on line edits, spin boxes and plain text
 * edits, sending key events as typing would.
 */
#include "core/gui/uKeyFilters.h"

#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

TEST(KeyFilters, NumberAndPointKeys) {
    struct Case {
        char key;
        bool allowMinus;
        int caret;
        bool hasSelection;
        bool accepted;
    };
    // A 0 is refused at caret 0 unless a selection will be replaced, and a minus is taken only
    // when allowed and at caret 0. A space is refused, while backspace passes.
    const Case cases[] = {
        {'5', false, 0, false, true},  {'.', false, 0, false, true},  {'\b', false, 0, false, true},
        {'a', false, 2, false, false}, {'-', false, 1, false, false}, {'-', true, 0, false, true},
        {' ', true, 1, false, false},  {'0', false, 0, false, false}, {'0', false, 0, true, true},
        {'0', true, 1, false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AcceptNumberKey(QLatin1Char(c.key), c.allowMinus, c.caret, c.hasSelection),
                  c.accepted)
            << "key '" << c.key << "' caret " << c.caret;
}

TEST(KeyFilters, TypingIntoNumberFields) {
    QLineEdit edit;
    InstallKeyFilter(&edit, kf_Number);
    // Trace: the leading 0, a, - and x are refused and the 0 after 1 is taken, leaving "10.5".
    QTest::keyClicks(&edit, QStringLiteral("0a1-0.5x"));
    EXPECT_EQ(edit.text(), QStringLiteral("10.5"));
    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("07"));
    EXPECT_EQ(edit.text(), QStringLiteral("07")) << "a selection from the start takes a 0";
    // Backspace at 2 deletes the 7, and Left moves the caret without being blocked.
    edit.setCursorPosition(2);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Left);
    EXPECT_EQ(edit.text(), QStringLiteral("0"));
    EXPECT_EQ(edit.cursorPosition(), 0) << "keys that type nothing pass";

    QSpinBox spin;
    spin.setRange(-100, 100);
    spin.setValue(5);
    InstallKeyFilter(&spin, kf_Point);
    spin.selectAll();
    // The point filter lets a minus in at the start, so the spin box reads -42.
    QTest::keyClicks(&spin, QStringLiteral("-4a2"));
    EXPECT_EQ(spin.value(), -42);
}

TEST(KeyFilters, PathFieldTakesEveryCharacterAPathCanHold) {
    // The guard lets the test read the dialogs raised while typing.
    TScriptedDialogsGuard dialogs;
    QPlainTextEdit memo;
    InstallKeyFilter(&memo, kf_Path);
    const QString typed = QStringLiteral("a:b*c?\"<>|/d \u00e9\u591c.png");
    // Key events as a keyboard layout sends them, one character each (also beyond ASCII).
    const auto press = [&memo](QChar c) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&memo, &key);
    };
    for (QChar c : typed)
        press(c);
    EXPECT_EQ(memo.toPlainText(), typed);
    EXPECT_TRUE(dialogs->calls.isEmpty());

    // A NUL character is refused and reported with the invalid-path message.
    press(QChar(0));
    EXPECT_EQ(memo.toPlainText(), typed);
    EXPECT_EQ(dialogs->textsOf(QStringLiteral("Error")), QStringList(kInvalidPathCharsMessage));
}
