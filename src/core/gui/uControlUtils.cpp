#include "core/gui/uControlUtils.h"

#include <QWidget>

// Children first, through findChildren, which reaches every depth, then control itself; a null
// control does nothing.
void EnableControlTree(QWidget* control, bool enabled) {
    if (!control)
        return;
    for (QWidget* child : control->findChildren<QWidget*>())
        child->setEnabled(enabled);
    control->setEnabled(enabled);
}
