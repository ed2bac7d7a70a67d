/*
 * Checks that EnableControlTree sets the enabled state of a container and of every widget under
 * it, nested ones included.
 */
#include "core/gui/uControlUtils.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

TEST(EnableControlTree, SetsEveryNestedControlAndTheContainer) {
    QWidget page;
    auto* group = new QGroupBox(&page);
    auto* edit = new QLineEdit(group);
    auto* button = new QPushButton(&page);
    const QList<QWidget*> all{&page, group, edit, button};

    EnableControlTree(&page, false);
    for (QWidget* w : all)
        EXPECT_FALSE(w->isEnabled());
    // Each control is disabled in its own right, not only through its container.
    page.setEnabled(true);
    EXPECT_FALSE(edit->isEnabled());

    // A control disabled by hand is enabled again, so enabling the tree overrides each control's
    // own state.
    edit->setEnabled(false);
    EnableControlTree(&page, true);
    for (QWidget* w : all)
        EXPECT_TRUE(w->isEnabled());
}
