#pragma once

class QWidget;

// Enables or disables every widget inside control, at any depth, and then control itself.
void EnableControlTree(QWidget* control, bool enabled);
