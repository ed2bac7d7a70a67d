// One tick of one object, evaluated at chosen elapsed times.

#include "preview/uPreviewTick.h"

#include <QPoint>
#include <QSize>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace {

// The preview's stopped flags of each object under test, kept across ticks as a preview keeps
// them in its own records.
std::map<const TObjectData*, TEffectStops> gStops;

// operator[] default-constructs the flags the first time an object is looked up, so a new object
// starts with no effect stopped; entries are keyed by address and are never removed when the
// object is freed.
TEffectStops& Stops(const TObjectData& object) {
    return gStops[&object];
}

// The same flags go to every evaluation of one object, so a tick that stops an effect is seen by
// all later calls, even ones at an earlier elapsed time.
TObjectFrame Evaluate(const TObjectData& object, int elapsed) {
    return EvaluateObject(object, Stops(object), elapsed);
}

// An object at 0,0 of 40 x 20 that appears from the start.
std::unique_ptr<TObjectData> Plain() {
    auto object = std::make_unique<TObjectData>();
    // A new object can get the address of one freed by an earlier test; without this erase it
    // would inherit that test's flags, and its effects could start out stopped.
    gStops.erase(object.get());
    object->basicInfo().SetWidth(40);
    object->basicInfo().SetHeight(20);
    // frameFile falls back to this name when an animation has no frames.
    object->basicInfo().SetImage("plain.png");
    return object;
}

// Evaluates object once per elapsed time, in order, collecting one value of each tick.
std::vector<int> Play(TObjectData& object, const std::vector<int>& times,
                      const std::function<int(const TObjectFrame&)>& value) {
    // The calls run in the given order and share the object's stop flags, so one Play that stops
    // an effect leaves it stopped for the next Play on the same object.
    std::vector<int> values;
    for (int elapsed : times)
        values.push_back(value(Evaluate(object, elapsed)));
    return values;
}

// Elapsed times of consecutive ticks 0, 25, 50, ...
std::vector<int> Ticks(int count, int every = 1) {
    // With every = 2 the times are 0, 50, 100, ..., one sample per step of an effect whose
    // interval is two ticks.
    std::vector<int> times;
    for (int i = 0; i < count; ++i)
        times.push_back(i * every * kTickMs);
    return times;
}

} // namespace

// Round sends exact halves to the even neighbour (0.5 to 0, 2.5 to 2, -2.5 to -2), but anything
// above a half rounds up. Div and Mod truncate toward zero as C++ does. Mul wraps 65536 squared to
// 0, and INT32_MIN / -1 gives INT32_MIN instead of trapping.
TEST(PreviewMathTest, RoundsTiesToEvenAndWrapsIn32Bits) {
    EXPECT_EQ(PreviewMath::Round(0.5), 0);
    EXPECT_EQ(PreviewMath::Round(1.5), 2);
    EXPECT_EQ(PreviewMath::Round(2.5), 2);
    EXPECT_EQ(PreviewMath::Round(-2.5), -2);
    EXPECT_EQ(PreviewMath::Round(7.5000001), 8);
    EXPECT_EQ(PreviewMath::Div(-7, 2), -3);
    EXPECT_EQ(PreviewMath::Mod(-7, 2), -1);
    EXPECT_EQ(PreviewMath::Mul(65536, 65536), 0);
    EXPECT_EQ(PreviewMath::Div(INT32_MIN, -1), INT32_MIN);
}

// Percent times 2.5, rounded half to even: 1 gives 2.5, which rounds to 2; 3 gives 7.5, which
// rounds to 8; 100 gives 250, so full opacity stays below 255.
TEST(PreviewMathTest, LayerOpacityIsTwoAndAHalfPerPercent) {
    EXPECT_EQ(LayerOpacity(100), 250);
    EXPECT_EQ(LayerOpacity(1), 2);
    EXPECT_EQ(LayerOpacity(3), 8);
    EXPECT_EQ(LayerOpacity(0), 0);
}

// k runs from 3 to 10 over a count of 3.
TEST(PreviewMathTest, CycleReductionRunsBackAndForthShowingEachEndTwice) {
    std::vector<int> cycle, backAndForth;
    for (int k = 3; k < 11; ++k) {
        cycle.push_back(CycleReduction(k, 3, ee_Cycle));
        backAndForth.push_back(CycleReduction(k, 3, ee_BackAndForth));
    }
    EXPECT_EQ(cycle, (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1}));
    // The back-and-forth period is twice the count, 6. k = 3..5 counts down 2, 1, 0 and k = 6..8
    // counts up 0, 1, 2, so each end shows on two ticks in a row, while the cycle is simply k mod
    // 3.
    EXPECT_EQ(backAndForth, (std::vector<int>{2, 1, 0, 0, 1, 2, 2, 1}));
}

// With the default interval a frame lasts 100 ms, four 25 ms ticks: 99 and 199 still show the
// earlier frame. The tenth frame, f9, is followed at 1000 ms by f0 again because the default
// after-end cycles.
TEST(PreviewTickTest, AnimationChangesFrameEveryIntervalAndCycles) {
    auto object = Plain();
    TAnimationEffect& animation = object->animationEffect();
    animation.SetActivity(true);
    for (int i = 0; i < 10; ++i)
        animation.frames().append(QString("f%1.png").arg(i));
    const std::vector<int> times{0, 99, 100, 199, 200, 900, 999, 1000, 1099, 1100};
    std::vector<QString> files;
    for (int elapsed : times)
        files.push_back(Evaluate(*object, elapsed).frameFile);
    EXPECT_EQ(files, (std::vector<QString>{"f0.png", "f0.png", "f1.png", "f1.png", "f2.png",
                                           "f9.png", "f9.png", "f0.png", "f0.png", "f1.png"}));
    // A cycling animation never sets its stopped flag.
    EXPECT_FALSE(Stops(*object).animation);
}

TEST(PreviewTickTest, AnimationPlaysBackAndForthForwardsAndStopsOnItsLastFrame) {
    auto object = Plain();
    TAnimationEffect& animation = object->animationEffect();
    animation.SetActivity(true);
    animation.SetInterval(1);
    animation.frames() = QStringList{"a.png", "b.png", "c.png"};
    // The first character's code stands for the frame, so 'a' means a.png.
    const auto frameIndex = [](const TObjectFrame& f) { return int(f.frameFile.at(0).unicode()); };

    // For animations, BackAndForth is expected to run forwards again after its last frame: c is
    // followed by a, not b.
    animation.SetAfterEnd(ee_BackAndForth);
    EXPECT_EQ(Play(*object, Ticks(5), frameIndex), (std::vector<int>{'a', 'b', 'c', 'a', 'b'}));

    // The BackAndForth run above never stopped the animation, so this Play starts fresh. It
    // reaches c on the third tick and holds it, and the flag it sets keeps c even at elapsed 0.
    animation.SetAfterEnd(ee_Stop);
    EXPECT_EQ(Play(*object, Ticks(5), frameIndex), (std::vector<int>{'a', 'b', 'c', 'c', 'c'}));
    EXPECT_TRUE(Stops(*object).animation);
    EXPECT_EQ(Evaluate(*object, 0).frameFile, "c.png") << "a stopped effect stays ended";
}

TEST(PreviewTickTest, AnimationWithoutFramesShowsThePicture) {
    auto object = Plain();
    object->animationEffect().SetActivity(true);
    EXPECT_EQ(Evaluate(*object, 500).frameFile, "plain.png");
}

TEST(PreviewTickTest, RotationTurnsByStepsInEitherDirection) {
    struct Case {
        TAfterEffectEnd afterEnd;
        TRotateDirection direction;
        std::vector<int> angles;
        bool stopped;
    };
    // A counterclockwise turn gives positive angles and a clockwise turn negative ones. Stop lands
    // on the full turn, shown as 0, and holds it; BackAndForth shows 270 twice and then comes
    // back.
    const std::vector<Case> cases{
        {ee_Cycle, rd_Counterclockwise, {0, 90, 180, 270, 0, 90}, false},
        {ee_Cycle, rd_Clockwise, {0, -90, -180, -270, 0, -90}, false},
        {ee_Stop, rd_Counterclockwise, {0, 90, 180, 270, 0, 0}, true},
        {ee_BackAndForth, rd_Counterclockwise, {0, 90, 180, 270, 270, 180}, false},
    };
    for (const Case& c : cases) {
        auto object = Plain();
        TRotateEffect& rotation = object->rotateEffect();
        rotation.SetActivity(true);
        rotation.SetStep(90);
        rotation.SetInterval(1);
        rotation.SetAfterEnd(c.afterEnd);
        rotation.SetDirection(c.direction);
        // Interval 1 with a 90 degree step means one step per tick, so Ticks(6) covers a full turn
        // and two steps past it.
        EXPECT_EQ(Play(*object, Ticks(6), [](auto& f) { return f.angle; }), c.angles)
            << "after end " << c.afterEnd << ", direction " << c.direction;
        EXPECT_EQ(Stops(*object).rotate, c.stopped);
    }
}

TEST(PreviewTickTest, MovementWalksTheCentreAlongThePath) {
    struct Case {
        TAfterEffectEnd afterEnd;
        std::vector<int> xs; // one value every 50 ms, from 0 ms
    };
    // The path runs from x 0 to 100 at 10 percent a step. Only Stop ever shows 100: Cycle restarts
    // after 90, and BackAndForth turns at 90, shows it twice, and shows 0 twice at the other end.
    const std::vector<Case> cases{
        {ee_Stop, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100, 100}},
        {ee_BackAndForth,
         {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0, 0, 10}},
        {ee_Cycle, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 0, 10}},
    };
    for (const Case& c : cases) {
        auto object = Plain();
        TMoveEffect& move = object->moveEffect();
        move.SetActivity(true);
        move.SetMoveToX(100);
        move.SetMoveFromY(7);
        move.SetMoveToY(7);
        move.SetStep(10);
        move.SetInterval(2);
        move.SetAfterEnd(c.afterEnd);
        EXPECT_EQ(Play(*object, Ticks(int(c.xs.size()), 2), [](auto& f) { return f.cx; }), c.xs)
            << "after end " << c.afterEnd;
        // Evaluated again at 25 ms, inside the first step: the cycling runs show the start of the
        // path, while the stopped run keeps its end.
        EXPECT_EQ(Evaluate(*object, 25).cx, c.afterEnd == ee_Stop ? 100 : 0)
            << "the second tick of a step shows the same place";
        EXPECT_EQ(Evaluate(*object, 75).cy, 7);
    }
}

// Multiplying first gives 3 * 33 / 100 = 0 and 3 * 66 / 100 = 1, so x is 10 and then 11; dividing
// 3 by 100 first would give 0 at every step. The last step lands exactly on 13.
TEST(PreviewTickTest, MovementMultipliesBeforeDividing) {
    auto object = Plain();
    TMoveEffect& move = object->moveEffect();
    move.SetActivity(true);
    move.SetMoveFromX(10);
    move.SetMoveToX(13); // a third of a pixel per step: truncated only after multiplying
    move.SetMoveToY(-3);
    move.SetStep(33);
    move.SetInterval(1);
    EXPECT_EQ(Play(*object, Ticks(4), [](auto& f) { return f.cx; }),
              (std::vector<int>{10, 10, 11, 13}));
    // Clearing the flag lets the move run again, so the y path from 0 to -3 can be sampled.
    Stops(*object).move = false;
    // -3 * 33 / 100 = -0.99 becomes 0, and -1.98 becomes -1. Rounding down instead would give -1
    // and -2.
    EXPECT_EQ(Play(*object, {25, 50}, [](auto& f) { return f.cy; }), (std::vector<int>{0, -1}))
        << "truncated toward zero";
}

TEST(PreviewTickTest, ResizeStretchesAroundTheDesignedCentre) {
    auto object = Plain();
    object->basicInfo().SetLeft(100);
    object->basicInfo().SetTop(50);
    TResizeEffect& resize = object->resizeEffect();
    resize.SetActivity(true);
    resize.SetResizeFrom(1);
    resize.SetResizeTo(3);
    resize.SetStep(50);
    resize.SetInterval(1);
    // From 1 to 3 times at 50 percent a step is one whole multiple per step: 40, 80 and 120 wide,
    // then stopped at the end.
    EXPECT_EQ(Play(*object, Ticks(5), [](auto& f) { return f.w; }),
              (std::vector<int>{40, 80, 120, 120, 120}));
    EXPECT_TRUE(Stops(*object).resize);
    const TObjectFrame frame = Evaluate(*object, 0);
    EXPECT_EQ(frame.h, 60);
    // The designed centre is (100 + 40 / 2, 50 + 20 / 2), and it stays put while the size grows
    // threefold to 120 x 60.
    EXPECT_EQ(QPoint(frame.cx, frame.cy), QPoint(120, 60));
}

TEST(PreviewTickTest, ResizeRoundsFractionalMultiplesToEven) {
    auto object = Plain();
    object->basicInfo().SetWidth(5);
    object->basicInfo().SetHeight(3);
    TResizeEffect& resize = object->resizeEffect();
    resize.SetActivity(true);
    resize.SetStep(50); // 1.5 times: 7.5 rounds to 8, 4.5 rounds to 4
    resize.SetInterval(1);
    const TObjectFrame frame = Evaluate(*object, 25);
    EXPECT_EQ(QSize(frame.w, frame.h), QSize(8, 4));
}

TEST(PreviewTickTest, FadeStepsTowardsItsEndOpacity) {
    struct Case {
        int from, to, step;
        TAfterEffectEnd afterEnd;
        std::vector<int> alphas;
    };
    // 100 / 30 gives three whole steps. Stop shows 0, 30 and 60 and then lands on 100. The cycling
    // modes move among 0, 30 and 60 the way CycleReduction does with a count of 3, and never show
    // 100.
    const std::vector<Case> cases{
        {0, 100, 30, ee_Stop, {0, 30, 60, 100, 100}},
        {0, 100, 30, ee_Cycle, {0, 30, 60, 0, 30, 60, 0}},
        {0, 100, 30, ee_BackAndForth, {0, 30, 60, 60, 30, 0, 0}},
        {100, 0, 25, ee_Stop, {100, 75, 50, 25, 0, 0}},
    };
    for (const Case& c : cases) {
        auto object = Plain();
        TFadeEffect& fade = object->fadeEffect();
        fade.SetActivity(true);
        fade.SetFadeFrom(c.from);
        fade.SetFadeTo(c.to);
        fade.SetStep(c.step);
        fade.SetInterval(1);
        fade.SetAfterEnd(c.afterEnd);
        EXPECT_EQ(Play(*object, Ticks(int(c.alphas.size())), [](auto& f) { return f.alpha; }),
                  c.alphas)
            << c.from << " to " << c.to << " by " << c.step << ", after end " << c.afterEnd;
    }
}

TEST(PreviewTickTest, EffectsThatCannotRunShowTheirEndStateAndOnlyStoppingOnesEnd) {
    // Each case makes one effect unable to run: an interval of 0 or a run of no steps.
    struct Case {
        const char* name;
        std::function<TEffect&(TObjectData&)> setUp;
        std::function<int(const TObjectFrame&)> value;
        int expected;
    };
    // Expected values: a 20-point fade is shorter than a 30-point step; a rotation step of 400 is
    // above 360 degrees; 101 percent is more than the whole path; with interval 0, the resize to 3
    // times gives 3 x 40 = 120 wide.
    const std::vector<Case> cases{
        {"fade shorter than its step",
         [](TObjectData& o) -> TEffect& {
             o.fadeEffect().SetFadeFrom(40);
             o.fadeEffect().SetFadeTo(60);
             o.fadeEffect().SetStep(30);
             return o.fadeEffect();
         },
         [](auto& f) { return f.alpha; }, 60},
        {"fade of no distance",
         [](TObjectData& o) -> TEffect& {
             o.fadeEffect().SetFadeFrom(70);
             o.fadeEffect().SetFadeTo(70);
             return o.fadeEffect();
         },
         [](auto& f) { return f.alpha; }, 70},
        {"fade with step 0",
         [](TObjectData& o) -> TEffect& {
             o.fadeEffect().SetStep(0);
             return o.fadeEffect();
         },
         [](auto& f) { return f.alpha; }, 100},
        {"rotation step above a turn",
         [](TObjectData& o) -> TEffect& {
             o.rotateEffect().SetStep(400);
             return o.rotateEffect();
         },
         [](auto& f) { return f.angle; }, 0},
        {"move step above 100",
         [](TObjectData& o) -> TEffect& {
             o.moveEffect().SetMoveToX(90);
             o.moveEffect().SetStep(101);
             return o.moveEffect();
         },
         [](auto& f) { return f.cx; }, 90},
        {"resize with interval 0",
         [](TObjectData& o) -> TEffect& {
             o.resizeEffect().SetResizeTo(3);
             o.resizeEffect().SetInterval(0);
             return o.resizeEffect();
         },
         [](auto& f) { return f.w; }, 120},
        {"move with interval 0",
         [](TObjectData& o) -> TEffect& {
             o.moveEffect().SetMoveToX(-5);
             o.moveEffect().SetInterval(0);
             return o.moveEffect();
         },
         [](auto& f) { return f.cx; }, -5},
    };
    for (TAfterEffectEnd afterEnd : {ee_Stop, ee_Cycle, ee_BackAndForth}) {
        for (const Case& c : cases) {
            auto object = Plain();
            TEffect& effect = c.setUp(*object);
            effect.SetActivity(true);
            effect.SetAfterEnd(afterEnd);
            // The same value at 0 and at 250 ms shows the effect is pinned to its end and never
            // moves.
            EXPECT_EQ(Play(*object, {0, 250}, c.value), (std::vector<int>{c.expected, c.expected}))
                << c.name << ", after end " << afterEnd;
            // Only effects set to Stop count as ended. Cycle and BackAndForth count as never
            // ending, even when they cannot move.
            EXPECT_EQ(allEffectsEnded(*object, Stops(*object)), afterEnd == ee_Stop)
                << c.name << ", after end " << afterEnd;
        }
    }
}

// With interval 0 the animation jumps straight to its last frame and, since it cycles by default,
// is never flagged stopped.
TEST(PreviewTickTest, AnimationWithIntervalZeroShowsItsLastFrame) {
    auto object = Plain();
    TAnimationEffect& animation = object->animationEffect();
    animation.SetActivity(true);
    animation.SetInterval(0);
    animation.frames() = QStringList{"a.png", "b.png"};
    EXPECT_EQ(Evaluate(*object, 0).frameFile, "b.png");
    EXPECT_FALSE(Stops(*object).animation) << "a cycling animation never ends";
}

TEST(PreviewTickTest, DelayedObjectCountsTicksFromItsAppearTime) {
    struct Case {
        double appearTime;
        int elapsed;
        bool visible;
        int angle; // rotation by 1 degree every tick: the object's own tick count
    };
    // The expected angles match whole 25 ms ticks counted on the clock, minus the tick the rounded
    // appear time falls in. At 1025 the clock is on tick 41 and 1010 lies in tick 40, so one tick
    // has passed after only 15 ms. 1024.5 rounds to 1024, which is still in tick 40.
    const std::vector<Case> cases{
        {1010, 0, false, 0},      {1010, 1009, false, 0},  {1010, 1010, true, 0},
        {1010, 1024, true, 0},    {1010, 1025, true, 1},   {990, 1000, true, 1},
        {1009.5, 1009, false, 0}, {1009.5, 1010, true, 0}, // rounds to 1010 for the count only
        {1024.5, 1025, true, 1},                           // ties round to even: 1024
    };
    for (const Case& c : cases) {
        auto object = Plain();
        object->basicInfo().SetAppearType(pt_AfterStart);
        object->basicInfo().SetAppearTime(c.appearTime);
        object->rotateEffect().SetActivity(true);
        object->rotateEffect().SetInterval(1);
        const TObjectFrame frame = Evaluate(*object, c.elapsed);
        EXPECT_EQ(frame.visible, c.visible) << c.appearTime << " at " << c.elapsed;
        if (c.visible) {
            EXPECT_EQ(frame.angle, c.angle) << c.appearTime << " at " << c.elapsed;
        }
    }
}

// Neither at the start nor long after; it is shown only through the copies a click adds.
TEST(PreviewTickTest, ByClickObjectIsNeverShownItself) {
    auto object = Plain();
    object->basicInfo().SetAppearType(pt_ByClick);
    EXPECT_FALSE(Evaluate(*object, 0).visible);
    EXPECT_FALSE(Evaluate(*object, 100000).visible);
}

TEST(PreviewTickTest, DisappearOnEndHidesFromTheTickAfterTheLastEffectEnds) {
    auto object = Plain();
    object->basicInfo().SetDisappearOnEnd(true);
    EXPECT_TRUE(Evaluate(*object, 100000).visible) << "no active effect: never ends";

    object->fadeEffect().SetActivity(true);
    object->fadeEffect().SetInterval(1);
    object->fadeEffect().SetStep(50); // 0, 50, then 100 and stopped at the third tick
    object->rotateEffect().SetActivity(true);
    object->rotateEffect().SetInterval(1);
    object->rotateEffect().SetStep(180); // 0, 180, then stopped at the third tick
    // Both effects stop on the third tick, which is still drawn; the object is hidden from the
    // fourth tick on.
    EXPECT_EQ(Play(*object, Ticks(5), [](auto& f) { return int(f.visible); }),
              (std::vector<int>{1, 1, 1, 0, 0}));

    // The rotation stops on its own, but the cycling fade keeps the object from ever ending.
    auto cycling = Plain();
    cycling->basicInfo().SetDisappearOnEnd(true);
    cycling->fadeEffect().SetActivity(true);
    cycling->fadeEffect().SetAfterEnd(ee_Cycle);
    cycling->fadeEffect().SetInterval(1);
    cycling->rotateEffect().SetActivity(true);
    cycling->rotateEffect().SetInterval(1);
    cycling->rotateEffect().SetStep(180);
    // The first evaluation at a late time stops the rotation at once.
    Evaluate(*cycling, 100000);
    EXPECT_TRUE(Stops(*cycling).rotate);
    EXPECT_TRUE(Evaluate(*cycling, 100025).visible) << "a cycling effect never ends";
}

// True only with disappear-on-end set, at least one active effect, and every active effect set to
// stop.
TEST(PreviewTickTest, EndsAndDisappearsNeedsEveryActiveEffectToStop) {
    auto object = Plain();
    EXPECT_FALSE(endsAndDisappears(*object));
    object->basicInfo().SetDisappearOnEnd(true);
    EXPECT_FALSE(endsAndDisappears(*object)) << "no active effect";
    object->moveEffect().SetActivity(true);
    EXPECT_TRUE(endsAndDisappears(*object));
    // Activating a cycling effect is enough to keep the object from ending.
    object->animationEffect().SetActivity(true); // cycles by default
    EXPECT_FALSE(endsAndDisappears(*object));
    object->animationEffect().SetAfterEnd(ee_Stop);
    EXPECT_TRUE(endsAndDisappears(*object));
    object->basicInfo().SetDisappearOnEnd(false);
    EXPECT_FALSE(endsAndDisappears(*object));
}
