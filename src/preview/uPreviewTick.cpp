/*
 * EvaluateObject starts from the object's basic frame, lets Appears shift the tick count for
 * delayed objects, then has each active effect overwrite its own fields. Each effect turns its
 * step into a run of n steps and asks RunPosition where tick t falls: inside the run, at the end
 * state, or folded back by CycleReduction. Reaching the end with ee_Stop is written into the
 * caller's TEffectStops. Because ended is computed before this tick's effects run, a
 * disappearOnEnd object hides only from the tick after its last effect stops. All integer
 * arithmetic goes through the wrapping helpers below.
 */
#include "preview/uPreviewTick.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace PreviewMath {

// Adding as unsigned and casting back wraps in two's complement without signed overflow, so
// Add(INT32_MAX, 1) gives INT32_MIN.
qint32 Add(qint32 a, qint32 b) {
    return static_cast<qint32>(static_cast<quint32>(a) + static_cast<quint32>(b));
}

qint32 Sub(qint32 a, qint32 b) {
    return static_cast<qint32>(static_cast<quint32>(a) - static_cast<quint32>(b));
}

qint32 Mul(qint32 a, qint32 b) {
    return static_cast<qint32>(static_cast<quint32>(a) * static_cast<quint32>(b));
}

qint32 Div(qint32 a, qint32 b) {
    if (b == 0)
        return 0;
    // Only INT32_MIN / -1 overflows; Sub(0, a) gives -a for every other a and INT32_MIN for that
    // one.
    if (b == -1)
        return Sub(0, a); // the one quotient that overflows wraps instead
    return a / b;
}

qint32 Mod(qint32 a, qint32 b) {
    // A divisor of -1 always leaves remainder 0, and returning it here avoids INT32_MIN % -1,
    // which is undefined.
    if (b == 0 || b == -1)
        return 0;
    return a % b;
}

qint32 Round(double x) {
    if (std::isnan(x))
        return 0;
    constexpr double limit = 9.2e18; // inside the 64-bit range
    // The clamp keeps the cast to qint64 defined, and nearbyint in the default rounding mode sends
    // ties to even: Round(2.5) is 2 and Round(3.5) is 4.
    const double rounded = std::nearbyint(std::clamp(x, -limit, limit));
    // Keeping only the low 32 bits wraps large values, so 2^32 + 5 gives 5.
    return static_cast<qint32>(static_cast<quint32>(static_cast<qint64>(rounded)));
}

} // namespace PreviewMath

using namespace PreviewMath;

int CycleReduction(int k, int n, TAfterEffectEnd afterEnd) {
    const int q = Div(k, n);
    int r = Mod(k, n);
    if (afterEnd == ee_BackAndForth && Mod(q, 2) != 0)
        r = Sub(Sub(n, 1), r);
    return r;
}

namespace {

// True when at least one effect is active and test holds for every active one.
template <typename Test>
bool EveryActiveEffect(const TObjectData& object, const TEffectStops& stops, Test test) {
    const std::pair<const TEffect*, bool> effects[] = {{&object.animationEffect(), stops.animation},
                                                       {&object.rotateEffect(), stops.rotate},
                                                       {&object.moveEffect(), stops.move},
                                                       {&object.fadeEffect(), stops.fade},
                                                       {&object.resizeEffect(), stops.resize}};
    bool anyActive = false;
    for (const auto& [effect, stopped] : effects) {
        if (!effect->activity())
            continue;
        if (!test(*effect, stopped))
            return false;
        anyActive = true;
    }
    return anyActive;
}

// Where an effect stands at a tick: at its end state, or at step p of its run.
struct TRunPosition {
    bool atEnd = false;
    int p = 0;
};

// Places an effect with a run of n steps at tick t. An effect that cannot be reduced (a run of
// 0 or less, an interval of 0 or less) shows its end state; when it stops at its end, it is
// marked stopped.
TRunPosition RunPosition(const TEffect& effect, bool& stopped, int t, int n,
                         TAfterEffectEnd afterEnd) {
    // A recorded stop overrides t, so the end state holds even if t later falls back inside the
    // run.
    if (stopped)
        return {true, 0};
    const bool reducible = n >= 1 && effect.interval() >= 1;
    // With interval 4, tick 10 is step 2.
    const int k = reducible ? Div(t, effect.interval()) : 0;
    if (reducible && k < n)
        return {false, k};
    if (afterEnd == ee_Stop) {
        // Written through the reference into the caller's TEffectStops.
        stopped = true;
        return {true, 0};
    }
    if (!reducible)
        return {true, 0};
    return {false, CycleReduction(k, n, afterEnd)};
}

void Animate(const TAnimationEffect& effect, bool& stopped, int t, TObjectFrame& frame) {
    const int count = effect.frameCount();
    // With no frames, frameFile stays the basic image.
    if (!effect.activity() || count == 0)
        return;
    // Frames cycle forwards only, also for ee_BackAndForth.
    const TAfterEffectEnd rule = effect.afterEnd() == ee_Stop ? ee_Stop : ee_Cycle;
    const TRunPosition at = RunPosition(effect, stopped, t, count, rule);
    frame.frameFile = effect.getFrame(at.atEnd ? count - 1 : at.p);
}

void Rotate(const TRotateEffect& effect, bool& stopped, int t, TObjectFrame& frame) {
    if (!effect.activity())
        return;
    const TRunPosition at =
        RunPosition(effect, stopped, t, Div(360, effect.step()), effect.afterEnd());
    frame.angle = at.atEnd ? 0 : Mul(at.p, effect.step());
    if (effect.direction() == rd_Clockwise)
        frame.angle = Sub(0, frame.angle);
}

void Move(const TMoveEffect& effect, bool& stopped, int t, TObjectFrame& frame) {
    if (!effect.activity())
        return;
    const TRunPosition at =
        RunPosition(effect, stopped, t, Div(100, effect.step()), effect.afterEnd());
    if (at.atEnd) {
        frame.cx = effect.moveToX();
        frame.cy = effect.moveToY();
        return;
    }
    const int dx = Sub(effect.moveToX(), effect.moveFromX());
    const int dy = Sub(effect.moveToY(), effect.moveFromY());
    // Multiplying before dividing by 100 keeps the fraction until the end: step 25, x from 0 to
    // 200, p 2 gives 2 * 200 * 25 / 100 = 100.
    frame.cx = Add(Div(Mul(Mul(at.p, dx), effect.step()), 100), effect.moveFromX());
    frame.cy = Add(Div(Mul(Mul(at.p, dy), effect.step()), 100), effect.moveFromY());
}

void Resize(const TResizeEffect& effect, bool& stopped, const TBasicInfo& basic, int t,
            TObjectFrame& frame) {
    if (!effect.activity())
        return;
    const TRunPosition at =
        RunPosition(effect, stopped, t, Div(100, effect.step()), effect.afterEnd());
    if (at.atEnd) {
        // The end state multiplies the basic size by resizeTo as a whole factor.
        frame.w = Mul(basic.width(), effect.resizeTo());
        frame.h = Mul(basic.height(), effect.resizeTo());
        return;
    }
    const int way = Mul(Mul(Sub(effect.resizeTo(), effect.resizeFrom()), at.p), effect.step());
    // way is in hundredths of a factor: from 1 to 3, step 25, p 2 gives way 2 * 2 * 25 = 100, so m
    // is 2.0.
    const double m = effect.resizeFrom() + way / 100.0;
    frame.w = Round(basic.width() * m);
    frame.h = Round(basic.height() * m);
}

void Fade(const TFadeEffect& effect, bool& stopped, int t, TObjectFrame& frame) {
    if (!effect.activity())
        return;
    int s = effect.step();
    if (effect.fadeFrom() > effect.fadeTo())
        s = Sub(0, s);
    const int n = Div(Sub(effect.fadeTo(), effect.fadeFrom()), s);
    const TRunPosition at = RunPosition(effect, stopped, t, n, effect.afterEnd());
    frame.alpha = at.atEnd ? effect.fadeTo() : Add(effect.fadeFrom(), Mul(at.p, s));
}

// Whether the object shows at all, and the tick count its effects run from.
bool Appears(const TBasicInfo& basic, int elapsed, int& t) {
    switch (basic.appearType()) {
    case pt_Start:
        return true;
    case pt_AfterStart:
        // The check uses milliseconds, but t shifts by whole ticks: appearTime 60 at elapsed 100
        // gives t = 4 - 2 = 2.
        if (elapsed < basic.appearTime())
            return false;
        t = Sub(t, Div(Round(basic.appearTime()), kTickMs));
        return true;
    default: // by-click objects show only through their tap copies
        return false;
    }
}

} // namespace

bool allEffectsEnded(const TObjectData& object, const TEffectStops& stops) {
    // Only the recorded stops count here.
    return EveryActiveEffect(object, stops, [](const TEffect&, bool stopped) { return stopped; });
}

bool endsAndDisappears(const TObjectData& object) {
    return object.basicInfo().disappearOnEnd() &&
           EveryActiveEffect(object, TEffectStops(), [](const TEffect& effect, bool) {
               return effect.afterEnd() == ee_Stop;
           });
}

int ElapsedMs(qint64 start, qint64 now) {
    // A reading earlier than start counts as the same distance forward, and the result caps at
    // INT32_MAX.
    const qint64 elapsed = now >= start ? now - start : start - now;
    return static_cast<int>(std::min<qint64>(elapsed, std::numeric_limits<qint32>::max()));
}

TObjectFrame EvaluateObject(const TObjectData& object, TEffectStops& stops, int elapsed) {
    const TBasicInfo& basic = object.basicInfo();
    TObjectFrame frame;
    // Whole ticks: elapsed 99 is tick 3.
    int t = Div(elapsed, kTickMs);
    // Read before this tick's effects can add stops.
    const bool ended = allEffectsEnded(object, stops);
    frame.frameFile = basic.image();
    frame.alpha = basic.transparency();
    frame.cx = Add(basic.left(), Div(basic.width(), 2));
    frame.cy = Add(basic.top(), Div(basic.height(), 2));
    frame.w = basic.width();
    frame.h = basic.height();

    frame.visible = Appears(basic, elapsed, t) && !(basic.disappearOnEnd() && ended);
    if (!frame.visible)
        return frame;
    // Each call writes only its own fields of frame, so no effect's result depends on another's.
    Animate(object.animationEffect(), stops.animation, t, frame);
    Rotate(object.rotateEffect(), stops.rotate, t, frame);
    Move(object.moveEffect(), stops.move, t, frame);
    Resize(object.resizeEffect(), stops.resize, basic, t, frame);
    Fade(object.fadeEffect(), stops.fade, t, frame);
    return frame;
}

int LayerOpacity(int alpha) {
    // Rounding sends ties to even, so 1 % gives 2. Nothing clamps here, so above 102 % the result
    // passes 255.
    return Round(alpha * 2.5);
}
