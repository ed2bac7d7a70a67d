#pragma once

// Language-file setters for widgets whose texts are not plain Qt properties: list items, memo
// lines, tab captions and the placement integers. Call once at start, before any window is
// translated.
void RegisterWidgetTranslators();
