/*
 * Checks TObjectData on its own. It covers the values a new object starts with, and checks that
 * the copy constructor and Copy bring over every value. It also checks that a copy is not changed
 * by later edits to its source, and how TAnimationEffect's frame list is set and edited. The copy
 * tests build their source with FillObject and judge the result with ExpectSameValues.
 */
#include "model/uObjectData.h"

#include "ObjectCompare.h"

#include <gtest/gtest.h>

namespace {

// An untouched effect has interval 4, step 1 and is inactive. Only afterEnd differs between the
// effects, so the caller passes the value it expects.
void ExpectPlainEffect(const TEffect& effect, TAfterEffectEnd afterEnd) {
    EXPECT_EQ(effect.interval(), 4);
    EXPECT_EQ(effect.step(), 1);
    EXPECT_EQ(effect.afterEnd(), afterEnd);
    EXPECT_FALSE(effect.activity());
}

TEST(ObjectData, NewObjectHasInitialValues) {
    const TObjectData data;
    const TBasicInfo& basic = data.basicInfo();
    EXPECT_EQ(basic.left(), 0);
    EXPECT_EQ(basic.top(), 0);
    EXPECT_EQ(basic.width(), 0);
    EXPECT_EQ(basic.height(), 0);
    EXPECT_TRUE(basic.image().isEmpty());
    EXPECT_EQ(basic.appearType(), pt_Start);
    // appearTime is a double (FillObject sets 1500.5), so it is compared with 0.0.
    EXPECT_EQ(basic.appearTime(), 0.0);
    EXPECT_FALSE(basic.disappearOnEnd());
    EXPECT_EQ(basic.transparency(), 100);
    EXPECT_FALSE(basic.maintainPosition());

    // The animation alone cycles by default.
    ExpectPlainEffect(data.animationEffect(), ee_Cycle);
    EXPECT_EQ(data.animationEffect().animationType(), at_Gif);
    EXPECT_TRUE(data.animationEffect().gifFile().isEmpty());
    // A new animation holds no frames.
    EXPECT_EQ(data.animationEffect().frameCount(), 0);

    ExpectPlainEffect(data.rotateEffect(), ee_Stop);
    EXPECT_EQ(data.rotateEffect().direction(), rd_Counterclockwise);
    ExpectPlainEffect(data.moveEffect(), ee_Stop);
    EXPECT_EQ(data.moveEffect().moveFromX(), 0);
    EXPECT_EQ(data.moveEffect().moveFromY(), 0);
    EXPECT_EQ(data.moveEffect().moveToX(), 0);
    EXPECT_EQ(data.moveEffect().moveToY(), 0);
    ExpectPlainEffect(data.fadeEffect(), ee_Stop);
    EXPECT_EQ(data.fadeEffect().fadeFrom(), 0);
    EXPECT_EQ(data.fadeEffect().fadeTo(), 100);
    ExpectPlainEffect(data.resizeEffect(), ee_Stop);
    EXPECT_EQ(data.resizeEffect().resizeFrom(), 1);
    EXPECT_EQ(data.resizeEffect().resizeTo(), 2);
}

TEST(ObjectData, CopyConstructorCopiesEveryValue) {
    TObjectData source;
    FillObject(source);

    const TObjectData copy(source);
    ExpectSameValues(copy, source);
    // Besides matching each value, operator== must also report the two objects equal.
    EXPECT_TRUE(copy == source);
}

TEST(ObjectData, CopyIsIndependentOfItsSource) {
    TObjectData source;
    FillObject(source);
    const TObjectData copy(source);

    // Each change hits a different part of the source: a string, the frame list through the
    // reference that frames() returns, one frame by index, and an effect value. The copy must
    // still hold FillObject's values for each of them.
    source.basicInfo().SetImage(QStringLiteral("/other.png"));
    source.animationEffect().frames().append(QStringLiteral("/f/c.png"));
    source.animationEffect().setFrame(0, QStringLiteral("/f/z.png"));
    source.fadeEffect().SetFadeTo(1);

    EXPECT_EQ(copy.basicInfo().image(), QStringLiteral("/pics/star.png"));
    EXPECT_EQ(copy.animationEffect().frames(),
              QStringList({QStringLiteral("/f/b.png"), QStringLiteral("/f/a.png")}));
    EXPECT_EQ(copy.fadeEffect().fadeTo(), 80);
}

// The target already holds two frames. ExpectSameValues then needs exactly the source's two
// frames, so Copy must replace the list, not append to it.
TEST(ObjectData, CopyOntoAnObjectInUseReplacesItsFrames) {
    TObjectData source;
    FillObject(source);
    TObjectData target;
    target.animationEffect().setFrames({QStringLiteral("/old0.png"), QStringLiteral("/old1.png")});

    target.Copy(source);
    ExpectSameValues(target, source);
}

TEST(ObjectData, FrameListOperations) {
    TAnimationEffect animation;
    QStringList given{QStringLiteral("/a.png"), QStringLiteral("/b.png")};
    animation.setFrames(given);
    given.clear(); // the caller keeps its own list
    ASSERT_EQ(animation.frameCount(), 2);

    // setFrame replaces only the given index; frame 0 keeps its path.
    animation.setFrame(1, QStringLiteral("/c.png"));
    EXPECT_EQ(animation.getFrame(0), QStringLiteral("/a.png"));
    EXPECT_EQ(animation.getFrame(1), QStringLiteral("/c.png"));
}

} // namespace
