#pragma once

// The evaluation of one preview tick for one object: from the milliseconds elapsed since the
// preview started, what the object shows. Integer arithmetic is 32-bit with wrap-around,
// divisions truncate toward zero and rounding sends ties to the even neighbour, so the preview
// plays exactly as the phone-side player does.

#include "model/uObjectData.h"

#include <QString>

constexpr int kTickMs = 25;

// What one tick shows of an object; the geometry is in pixels of the background picture.
struct TObjectFrame {
    bool visible = false;
    QString frameFile;
    int cx = 0; // centre
    int cy = 0;
    int w = 0; // displayed size; zero or less shows nothing
    int h = 0;
    int angle = 0; // degrees, positive counter-clockwise
    int alpha = 0; // opacity in percent
};

namespace PreviewMath {
qint32 Add(qint32 a, qint32 b);
qint32 Sub(qint32 a, qint32 b);
qint32 Mul(qint32 a, qint32 b);
// Truncating division and its remainder; a divisor of 0 gives 0 (callers treat that as no run).
qint32 Div(qint32 a, qint32 b);
qint32 Mod(qint32 a, qint32 b);
// Nearest integer, ties to even, wrapped to 32 bits; not-a-number gives 0.
qint32 Round(double x);
} // namespace PreviewMath

// Step k of a run of n steps (n >= 1) once k has gone past the run: cycles, or for
// ee_BackAndForth runs every other pass backwards.
int CycleReduction(int k, int n, TAfterEffectEnd afterEnd);

// Which effects of an object have reached their end with ee_Stop while a preview plays: run-time
// state of the preview, never part of the design.
struct TEffectStops {
    bool animation = false;
    bool rotate = false;
    bool move = false;
    bool resize = false;
    bool fade = false;
};

// False without an active effect; otherwise whether every active effect has stopped.
bool allEffectsEnded(const TObjectData& object, const TEffectStops& stops);
// The object hides once done: disappearOnEnd, some effect active, every active one stops.
bool endsAndDisappears(const TObjectData& object);

// Whole milliseconds between two clock readings, as a 32-bit count.
int ElapsedMs(qint64 start, qint64 now);

// Evaluates one tick of object at elapsed milliseconds. Marks in stops every effect that reaches
// its end with ee_Stop; the object itself is only read.
TObjectFrame EvaluateObject(const TObjectData& object, TEffectStops& stops, int elapsed);

// Layer opacity 0..255 for an opacity in percent: 100 % gives 250.
int LayerOpacity(int alpha);
