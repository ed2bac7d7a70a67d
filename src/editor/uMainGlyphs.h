#pragma once

// The window's button glyphs, drawn by the program so that they look the same on every desktop.

#include <QIcon>

enum TGlyph {
    gl_None,
    gl_Background,
    gl_AddObject,
    gl_Select,
    gl_Save,
    gl_Open,
    gl_Help,
    gl_Build,
    gl_Screenshot,
    gl_FitWidth,
    gl_FitHeight,
    gl_ActualSize,
    gl_ZoomIn,
    gl_ZoomOut,
    gl_Magnifier,
    gl_AddFrame,
    gl_DeleteFrame,
    gl_MoveFirst,
    gl_MoveUp,
    gl_MoveDown,
    gl_MoveLast,
    gl_Delete,
    gl_Refresh,
    gl_BringToFront,
    gl_SendToBack,
    gl_Target,
};

QIcon Glyph(TGlyph glyph);
