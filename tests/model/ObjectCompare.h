/*
 * Gives the model tests one TObjectData whose values all differ from a new object's, and a
 * value-by-value comparison of two objects. FillObject writes into the basic info and into all
 * five effects. ExpectSameValues reads the same values back from both objects, and uses
 * ExpectSameEffect for the four values that every effect shares through TEffect. A test fills one
 * object, copies, saves or loads it, and hands both objects to ExpectSameValues.
 */
#pragma once

// Shared by the model tests: an object with every value set, and a field-by-field comparison.

#include "model/uObjectData.h"

#include <gtest/gtest.h>

// Gives every value of data something other than its initial value.
inline void FillObject(TObjectData& data) {
    // The chosen values avoid the initial ones that ObjectDataTest checks, such as left 0,
    // transparency 100 and pt_Start. This lets a value that was dropped or reset show up in a
    // comparison. The fraction in 1500.5 survives a copy but not a save, so the round-trip test
    // replaces it with 1500.
    TBasicInfo& basic = data.basicInfo();
    basic.SetLeft(10);
    basic.SetTop(-20);
    basic.SetWidth(30);
    basic.SetHeight(40);
    basic.SetImage(QStringLiteral("/pics/star.png"));
    basic.SetAppearType(pt_ByClick);
    basic.SetAppearTime(1500.5);
    basic.SetDisappearOnEnd(true);
    basic.SetTransparency(55);
    basic.SetMaintainPosition(true);

    TAnimationEffect& animation = data.animationEffect();
    animation.SetInterval(7);
    animation.SetStep(2);
    animation.SetAfterEnd(ee_BackAndForth);
    animation.SetActivity(true);
    animation.SetAnimationType(at_Frames);
    animation.SetGifFile(QStringLiteral("/pics/walk.gif"));
    // The frames are listed b before a. Frame lists are compared as ordered lists, so a sort or
    // reversal during copying or saving would fail the comparison.
    animation.setFrames({QStringLiteral("/f/b.png"), QStringLiteral("/f/a.png")});

    // The other four effects get only some of their values. The rest keep their initial values;
    // for example, the rotate interval stays 4.
    data.rotateEffect().SetDirection(rd_Clockwise);
    data.rotateEffect().SetStep(90);
    data.moveEffect().SetMoveFromX(1);
    data.moveEffect().SetMoveFromY(2);
    data.moveEffect().SetMoveToX(3);
    data.moveEffect().SetMoveToY(4);
    data.moveEffect().SetActivity(true);
    data.fadeEffect().SetFadeFrom(20);
    data.fadeEffect().SetFadeTo(80);
    data.fadeEffect().SetAfterEnd(ee_Cycle);
    data.resizeEffect().SetResizeFrom(3);
    data.resizeEffect().SetResizeTo(5);
    data.resizeEffect().SetInterval(9);
}

// Covers only the values held by TEffect itself. ExpectSameValues compares each effect's own
// values separately after calling this.
inline void ExpectSameEffect(const TEffect& a, const TEffect& b) {
    EXPECT_EQ(a.interval(), b.interval());
    EXPECT_EQ(a.step(), b.step());
    EXPECT_EQ(a.afterEnd(), b.afterEnd());
    EXPECT_EQ(a.activity(), b.activity());
}

// Compares every stored value.
inline void ExpectSameValues(const TObjectData& a, const TObjectData& b) {
    // EXPECT_EQ rather than ASSERT_EQ, so one failing run reports every differing value instead of
    // stopping at the first.
    const TBasicInfo& x = a.basicInfo();
    const TBasicInfo& y = b.basicInfo();
    EXPECT_EQ(x.left(), y.left());
    EXPECT_EQ(x.top(), y.top());
    EXPECT_EQ(x.width(), y.width());
    EXPECT_EQ(x.height(), y.height());
    EXPECT_EQ(x.image(), y.image());
    EXPECT_EQ(x.appearType(), y.appearType());
    EXPECT_EQ(x.appearTime(), y.appearTime());
    EXPECT_EQ(x.disappearOnEnd(), y.disappearOnEnd());
    EXPECT_EQ(x.transparency(), y.transparency());
    EXPECT_EQ(x.maintainPosition(), y.maintainPosition());

    ExpectSameEffect(a.animationEffect(), b.animationEffect());
    EXPECT_EQ(a.animationEffect().animationType(), b.animationEffect().animationType());
    EXPECT_EQ(a.animationEffect().gifFile(), b.animationEffect().gifFile());
    // QStringList equality needs the same length, the same order and each path equal.
    EXPECT_EQ(a.animationEffect().frames(), b.animationEffect().frames());
    ExpectSameEffect(a.rotateEffect(), b.rotateEffect());
    EXPECT_EQ(a.rotateEffect().direction(), b.rotateEffect().direction());
    ExpectSameEffect(a.moveEffect(), b.moveEffect());
    EXPECT_EQ(a.moveEffect().moveFromX(), b.moveEffect().moveFromX());
    EXPECT_EQ(a.moveEffect().moveFromY(), b.moveEffect().moveFromY());
    EXPECT_EQ(a.moveEffect().moveToX(), b.moveEffect().moveToX());
    EXPECT_EQ(a.moveEffect().moveToY(), b.moveEffect().moveToY());
    ExpectSameEffect(a.fadeEffect(), b.fadeEffect());
    EXPECT_EQ(a.fadeEffect().fadeFrom(), b.fadeEffect().fadeFrom());
    EXPECT_EQ(a.fadeEffect().fadeTo(), b.fadeEffect().fadeTo());
    ExpectSameEffect(a.resizeEffect(), b.resizeEffect());
    EXPECT_EQ(a.resizeEffect().resizeFrom(), b.resizeEffect().resizeFrom());
    EXPECT_EQ(a.resizeEffect().resizeTo(), b.resizeEffect().resizeTo());
}
