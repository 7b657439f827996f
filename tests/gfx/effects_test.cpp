/*
 * Runs the visual effects one update at a time in a small scene and checks what each update leaves
 * on the object: place, scale, rotation, alpha or drawing. An effect is built on an object or a
 * pooled sprite renderer, Main moves it on by one frame until active turns false, and Kill then
 * cleans up by destroying the object, pooling it or leaving it. The last test hands that cycle to
 * GfxList, which calls Main and Kill itself. The effects share static state (pool, effect counter,
 * log, random stream, flash setting), so the fixture or the test has to put it back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gfx/ease_gfx.h"
#include "gfx/fade_gfx.h"
#include "gfx/gfx_list.h"
#include "gfx/motion_gfx.h"
#include "gfx/recycler.h"
#include "gfx/score_gfx.h"
#include "gfx/flash_setting.h"
#include "gfx/spawn_gfx.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/sorting_layers.h"
#include "platform/sprite_renderer.h"
#include "util/rng.h"
#include "tests/log_capture.h"

namespace {

// A scene with the pool, as the game scene has it.
class EffectsTest : public ::testing::Test {
protected:
    // The pool and the counters are static and outlive a test, so they are reset before the new
    // pool is made in this test's scene. Without that, the checks on idle counts and effect
    // numbers would depend on which tests ran earlier.
    void SetUp() override {
        CaptureLog(logLines);
        SortingLayers::Reset();
        Recycler::Reset();
        Gfx::Reset();
        GfxView::Reset();
        Recycler::Create(scene, "defaultAnchor");
    }
    // The capture writes into logLines, which is destroyed before scene because members go in
    // reverse order. Ending the capture here keeps a late log line from reaching a dead vector.
    void TearDown() override { LogOutput::Reset(); }

    Scene scene;
    std::vector<std::string> logLines;
};

struct MoveCase {
    const char* name;
    EaseFunction ease;
    float to;
    int frames;
    // The length matters as much as the values: the effect must still be active before each of
    // these calls and inactive right after the last one.
    std::vector<float> expected;  // x after each Main
};

TEST_F(EffectsTest, EasedMovesStepFrameByFrameAndEndOnTheLastCall) {
    // The steps count from 1, so the first Main already moves. QuadEaseIn to 9 in 3 frames gives 9
    // * (1/3)^2 = 1, then 4, then 9. Nope and Stab finish at their start, so their last value is 0
    // and not 10.
    const std::vector<MoveCase> cases = {
        {"Linear", Easing::Linear, 10, 4, {2.5f, 5, 7.5f, 10}},
        {"Nope", Easing::Nope, 10, 4, {2.5f, 5, 2.5f, 0}},
        {"Stab", Easing::Stab, 10, 8, {5, 10, 6.25f, 5, 3.75f, 2.5f, 1.25f, 0}},
        {"QuadEaseIn ends exactly at dest", Easing::QuadEaseIn, 9, 3, {1, 4, 9}},
        {"one frame", Easing::CubicEaseOut, -3, 1, {-3}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* object = scene.Create("mover");
        EaseGfx move(object, Vec3(0, 0, 0), Vec3(c.to, 0, 0), c.ease, float(c.frames),
                     EaseGfx::Transit::POSITION);
        for (size_t i = 0; i < c.expected.size(); ++i) {
            ASSERT_TRUE(move.active) << "call " << i + 1;
            move.Main();
            EXPECT_FLOAT_EQ(object->LocalPosition().x, c.expected[i]) << "call " << i + 1;
            EXPECT_EQ(move.active, i + 1 < c.expected.size()) << "call " << i + 1;
        }
        // Later calls move nothing.
        move.Main();
        EXPECT_FLOAT_EQ(object->LocalPosition().x, c.expected.back());
    }
}

TEST_F(EffectsTest, AxesThatDoNotMoveKeepTheirExactValue) {
    SceneObject* object = scene.Create("mover");
    const Vec3 from(0.123456f, 2, -7.654321f);
    object->SetLocalPosition(from);
    // With no start given, the move begins at the object's present place. X and z have no change,
    // and the exact comparisons below would fail if easing arithmetic rounded them even in the
    // last bit.
    EaseGfx move(object, Vec3(from.x, 50, from.z), Easing::ElasticEaseOut, 6, EaseGfx::Transit::POSITION);
    while (move.active) {
        move.Main();
        EXPECT_EQ(object->LocalPosition().x, from.x);
        EXPECT_EQ(object->LocalPosition().z, from.z);
    }
    EXPECT_EQ(object->LocalPosition().y, 50);

    // Scale: only the axis that changes is eased.
    EaseGfx grow(object, Vec3(1, 1, 1), Vec3(1, 3, 1), Easing::Linear, 2, EaseGfx::Transit::SCALE);
    // From 1 to 3 in 2 frames, the first step gives 1 + 2 * 1/2 = 2 on y while x and z stay at 1.
    grow.Main();
    EXPECT_EQ(object->LocalScale(), Vec3(1, 2, 1));
    grow.Main();
    EXPECT_EQ(object->LocalScale(), Vec3(1, 3, 1));
}

TEST_F(EffectsTest, ZeroFrameMovesEndAtOnceAndFinishJumpsToTheEnd) {
    SceneObject* object = scene.Create("mover");
    object->SetLocalPosition({4, 4, 0});
    // A move of zero frames ends on its first Main without going to its target: the object stays
    // at (4, 4, 0).
    EaseGfx none(object, Vec3(40, 40, 0), Easing::Linear, 0, EaseGfx::Transit::POSITION);
    none.Main();
    EXPECT_FALSE(none.active);
    EXPECT_EQ(object->LocalPosition(), Vec3(4, 4, 0));

    EaseGfx long_(object, Vec3(100, 4, 0), Easing::QuartEaseIn, 30, EaseGfx::Transit::POSITION);
    long_.Main();
    // Finish puts the object at the last place of the easing and ends the effect, with 29 of the
    // 30 frames still to run.
    long_.Finish();
    EXPECT_FALSE(long_.active);
    EXPECT_EQ(object->LocalPosition(), Vec3(100, 4, 0));

    EaseGfx nope(object, Vec3(0, 0, 0), Vec3(10, 0, 0), Easing::Nope, 6, EaseGfx::Transit::POSITION);
    nope.Main();
    nope.Finish();
    EXPECT_EQ(object->LocalPosition(), Vec3(0, 0, 0));  // there-and-back moves end at their start
}

TEST_F(EffectsTest, RotationMovesStartFromAnglesInZeroTo360) {
    SceneObject* object = scene.Create("spinner");
    object->SetLocalRotation(Quat(glm::radians(Vec3(0, 0, -90))));
    // The -90 degrees are read back as 270, so a turn to 360 covers 90 degrees the short way
    // instead of 450. Halfway is 270 + 45 = 315, which the quaternion gives back as -45.
    EaseGfx turn(object, Vec3(0, 0, 360), Easing::Linear, 2, EaseGfx::Transit::ROTATION);
    EXPECT_NEAR(turn.start.z, 270, 1e-3);
    turn.Main();
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(object->LocalRotation())).z, -45, 1e-3);
}

TEST_F(EffectsTest, FirstEffectIsNumberOneAndEveryKindCounts) {
    SceneObject* object = scene.Create("o");
    // The counter is shared by the effect kinds and goes up before it is handed out. Gfx::Reset in
    // SetUp is what makes the first number 1.
    EaseGfx first(object, Vec3(1, 0, 0), Easing::Linear, 1, EaseGfx::Transit::POSITION);
    BackgroundGfx second(scene.Create("back"));
    EXPECT_EQ(first.gfxNum, 1);
    EXPECT_EQ(second.gfxNum, 2);
    EXPECT_EQ(Gfx::gfxCount, 2);
}

TEST_F(EffectsTest, SetPositionRoundsHalvesToEven) {
    SceneObject* object = scene.Create("o");
    BackgroundGfx gfx(object);
    struct Case { float in, out; };
    // X and y are rounded for display, with halves going to the even neighbour: 0.5 to 0, but 1.5
    // and 2.5 both to 2. Z passes through unrounded, and v keeps the exact input, so slow movement
    // is not lost to rounding.
    for (const Case c : {Case{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}}) {
        gfx.SetPosition(c.in, c.in, 3.25f);
        EXPECT_EQ(object->LocalPosition(), Vec3(c.out, c.out, 3.25f)) << c.in;
        EXPECT_EQ(gfx.v.x, c.in);
    }
}

// Ten digit drawings; digit d is 4 + d units wide, so the layout shows which was used.
class ScoreGfxTest : public EffectsTest {
protected:
    ScoreGfxTest() {
        for (int d = 0; d < 10; ++d) {
            Sprite s;
            s.name = "digit" + std::to_string(d);
            s.w = 4 + d;
            drawings.push_back(s);
        }
    }
    // The pointers lead into drawings, so that vector must not grow while a ScoreGfx uses them.
    // The constructor fills it completely beforehand.
    std::vector<const Sprite*> Digits() const {
        std::vector<const Sprite*> list;
        for (const Sprite& s : drawings) list.push_back(&s);
        return list;
    }
    std::vector<Sprite> drawings;
};

TEST_F(ScoreGfxTest, DigitTextPadsThenCuts) {
    struct Case { int value, maxDigits, minDigits; const char* text; };
    // The text is first padded with zeros on the left to minDigits, then cut to its first
    // maxDigits characters. So 5 with at most 1 and at least 3 becomes "005" and then "0", and 123
    // cut to two shows "12". A negative value counts as 0.
    for (const Case c : {Case{7, 2, 2, "07"}, {123, 2, 2, "12"}, {42, 2, 2, "42"}, {0, 3, 1, "0"},
                         {5, 1, 3, "0"}, {99, 0, 0, ""}, {-4, 2, 2, "00"}}) {
        EXPECT_EQ(ScoreGfx::DigitText(c.value, c.maxDigits, c.minDigits), c.text) << c.value;
    }
}

TEST_F(ScoreGfxTest, RowIsCentredOnTheOffsetWithTracking) {
    SceneObject* checkpoint = scene.Create("checkpoint");
    // 1 (5 wide) and 2 (6 wide), tracking 1: 12 units, centred on -10.5.
    ScoreGfx score(Vec3(-10.5f, 96, 0), Digits(), checkpoint, 123, 2, 2, 1);
    ASSERT_EQ(score.Digits().size(), 2u);
    const SpriteRenderer* one = score.Digits()[0];
    const SpriteRenderer* two = score.Digits()[1];
    EXPECT_EQ(one->sprite, &drawings[1]);
    EXPECT_EQ(two->sprite, &drawings[2]);
    EXPECT_EQ(one->Object().Parent(), checkpoint);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and allows more text after the name.
    EXPECT_EQ(one->Object().name.rfind("scoreGfx1", 0), 0u);
    EXPECT_EQ(one->SortingLayerName(), "scoreGfx");
    EXPECT_FLOAT_EQ(one->Object().LocalPosition().x, -16.5f + 2.5f);
    EXPECT_FLOAT_EQ(two->Object().LocalPosition().x, -16.5f + 5 + 1 + 3);
    EXPECT_FLOAT_EQ(two->Object().LocalPosition().y, 96);

    // A new value gives the old digits back to the pool first.
    score.SetValue(Vec3(0, 0, 0), 7, 2, 2, 0);
    ASSERT_EQ(score.Digits().size(), 2u);
    EXPECT_EQ(score.Digits()[0]->sprite, &drawings[0]);
    EXPECT_EQ(score.Digits()[1]->sprite, &drawings[7]);
    EXPECT_FLOAT_EQ(score.Digits()[0]->Object().LocalPosition().x, -7.5f + 2);
    EXPECT_EQ(Recycler::IdleCount(typeid(SpriteRenderer)), 0u);  // both reused

    score.Kill(true);
    EXPECT_TRUE(score.Digits().empty());
    EXPECT_EQ(Recycler::IdleCount(typeid(SpriteRenderer)), 2u);
}

TEST_F(ScoreGfxTest, FadesOutWhenAskedAndMissingDrawingsAreLeftOut) {
    SceneObject* parent = scene.Create("p");
    std::vector<const Sprite*> digits = Digits();
    // Both digits of 55 lack a drawing, so no renderer is made at all and the row is empty.
    digits[5] = nullptr;
    ScoreGfx score(Vec3(0, 0, 0), digits, parent, 55, 3, 1, 1);
    EXPECT_TRUE(score.Digits().empty());

    ScoreGfx fading(Vec3(0, 0, 0), Digits(), parent, 8, 2, 1, 1);
    fading.Main();
    EXPECT_FLOAT_EQ(fading.Digits()[0]->colour.a, 1);  // no fade until asked
    fading.fade = true;
    int updates = 0;
    // The limit of 20 keeps a fade that never ends from hanging the test. The same guard is used
    // in the gravity test.
    while (fading.active && updates < 20) {
        fading.Main();
        ++updates;
    }
    EXPECT_EQ(updates, 5);
    EXPECT_FLOAT_EQ(fading.Digits()[0]->colour.a, 0);
}

TEST_F(EffectsTest, FadeStepsTowardsTargetAfterItsWait) {
    auto* r = Recycler::GetSpriteRenderer({0, 0, 0}, nullptr, "fx", "fade", nullptr);
    // The numbers are start alpha 0, target 1, 4 steps and a wait of 2 updates. The alpha holds at
    // 0 for two calls, then rises by 1/4 a call, and the effect ends on the call that reaches 1.
    FadeGfx fade(r, 0, 1, 4, 2, false);
    const std::vector<float> alphas = {0, 0, 0.25f, 0.5f, 0.75f, 1};
    for (float a : alphas) {
        EXPECT_TRUE(fade.active);
        fade.Main();
        EXPECT_FLOAT_EQ(r->colour.a, a);
    }
    EXPECT_FALSE(fade.active);
    fade.Kill(true);
    EXPECT_FALSE(r->Object().IsDestroyed());  // no destruct: the sprite stays

    FadeGfx instant(r, 1, 0.3f, 0, 0, true);  // no steps: target at once, no division by zero
    instant.Main();
    EXPECT_FALSE(instant.active);
    EXPECT_FLOAT_EQ(r->colour.a, 0.3f);
}

TEST_F(EffectsTest, RiseComesIntoPlaceFromBelowOrAbove) {
    for (const bool up : {true, false}) {
        SCOPED_TRACE(up ? "up" : "down");
        auto* r = Recycler::GetSpriteRenderer({5, 100, 0}, nullptr, "fx", "rise", nullptr);
        RiseGfx rise(r, 1, up);
        // The sprite starts 16 units off its place, below it for up and above it for down, and
        // covers the first 1.6 of them in the update after the wait.
        EXPECT_FLOAT_EQ(r->Object().LocalPosition().y, up ? 84 : 116);
        EXPECT_FLOAT_EQ(r->colour.a, 0);
        rise.Main();  // the wait
        rise.Main();
        EXPECT_FLOAT_EQ(r->Object().LocalPosition().y, up ? 85.6f : 114.4f);
        // Counting starts at 1 because the first moving update has already run above. The wait is
        // not counted, so the total equals DELAY.
        int updates = 1;
        while (rise.active) {
            rise.Main();
            ++updates;
        }
        EXPECT_EQ(updates, RiseGfx::DELAY);
        EXPECT_FLOAT_EQ(r->Object().LocalPosition().y, 100);
        // Going down, the sprite is transparent when it arrives, and Kill then destroys its
        // object. Going up, it arrives opaque and Kill leaves it in the scene. Kill sets the alpha
        // to 1 either way.
        EXPECT_NEAR(r->colour.a, up ? 1 : 0, 1e-5);
        rise.Kill(true);
        EXPECT_FLOAT_EQ(r->colour.a, 1);
        EXPECT_EQ(r->Object().IsDestroyed(), !up);
    }
}

TEST_F(EffectsTest, RiseOfADestroyedObjectEndsWithOneLine) {
    auto* r = Recycler::GetSpriteRenderer({0, 0, 0}, nullptr, "fx", "gem", nullptr);
    RiseGfx rise(r, 0, true);
    // The object goes away while the effect still holds its renderer. Main must notice this, log
    // one line with the object's name and end, rather than go on moving it.
    scene.Destroy(&r->Object());
    rise.Main();
    EXPECT_FALSE(rise.active);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("gem"), std::string::npos);
}

TEST_F(EffectsTest, GravityFallsOnWholeUnitsUntilOffScreen) {
    auto* r = Recycler::GetSpriteRenderer({0, 0, 0}, nullptr, "fx", "bit", nullptr);
    // The effect starts from the place given here, not from the object's own. The first update
    // gives x = 0.7 + 1 = 1.7, floored to 1 and shown at 1 + 0.05. Gravity joins the speed before
    // the move, so y is already -10, shown at -9.95.
    GravityGfx fall(r, Vec3(0.7f, 0, 0), Vec3(1, 0, 0), Vec3(1, 1, 1), Vec3(0, -10, 0));
    fall.Main();
    EXPECT_FLOAT_EQ(r->Object().LocalPosition().x, 1.05f);
    EXPECT_FLOAT_EQ(r->Object().LocalPosition().y, -9.95f);
    int updates = 1;
    while (fall.active && updates < 100) {
        fall.Main();
        ++updates;
    }
    // Speeds -10, -20, ...: y = -5n(n+1) passes -136 (120 + 16) on the fifth update.
    EXPECT_EQ(updates, 5);
}

TEST_F(EffectsTest, BezierWaitsMovesAndRestsAtItsEnd) {
    SceneObject* object = scene.Create("curve");
    // The two points after the start and end are the control points, 0.5 is the step of t, and the
    // last numbers are a wait of 1 and a rest of 2. At t = 0.5, x is (3 * 10 + 3 * 20 + 30) / 8 =
    // 15 and y is (3 * 30 + 3 * 30) / 8 = 22.5. The effect stays active through its rest and ends
    // on the fifth call.
    BezierGfx curve(Vec3(0, 0, 0), Vec3(30, 0, 0), Vec3(10, 30, 0), Vec3(20, 30, 0), 0.5f, object, 1, 2);
    EXPECT_EQ(object->LocalPosition(), Vec3(0, 0, 0));
    curve.Main();  // start delay
    EXPECT_EQ(object->LocalPosition(), Vec3(0, 0, 0));
    curve.Main();  // t = 0.5: (15, 22.5) floored
    EXPECT_EQ(object->LocalPosition(), Vec3(15, 22, 0));
    curve.Main();  // t = 1
    EXPECT_EQ(object->LocalPosition(), Vec3(30, 0, 0));
    EXPECT_TRUE(curve.active);
    curve.Main();
    EXPECT_TRUE(curve.active);
    curve.Main();
    EXPECT_FALSE(curve.active);
}

TEST_F(EffectsTest, SpawnHopsFlashesAndReleasesOnce) {
    std::vector<float> amounts;
    int swaps = 0;
    FlashMaterial flash;
    // Switching on adds 1 and off adds 100, so one sum shows both counts: 1 after construction and
    // 101 once the material has been given back a single time, although Kill runs twice.
    flash.swap = [&](SpriteRenderer&, bool on) { swaps += on ? 1 : 100; };
    flash.setAmount = [&](SpriteRenderer&, float amount) { amounts.push_back(amount); };
    auto* r = Recycler::GetSpriteRenderer({3, 10, 0}, nullptr, "tile", "spawned", nullptr);
    SpawnGfx spawn(r, flash);
    EXPECT_EQ(swaps, 1);
    std::vector<float> heights;
    while (spawn.active) {
        spawn.Main();
        heights.push_back(r->Object().LocalPosition().y - 10);
    }
    ASSERT_EQ(heights.size(), 4u);  // three hops, the fourth update ends it
    EXPECT_NEAR(heights[0], 8 * 0.98f - 1.2f, 1e-4);
    EXPECT_GT(heights[1], heights[0]);
    EXPECT_EQ(amounts, (std::vector<float>{0.75f, 0.5f, 0.25f}));
    spawn.Kill(true);
    spawn.Kill(true);
    EXPECT_EQ(swaps, 101);
    EXPECT_EQ(r->Object().LocalPosition(), Vec3(3, 10, 0));
    EXPECT_FALSE(r->Object().IsDestroyed());  // kill method NONE
}

TEST_F(EffectsTest, WithFlashesOffASpawnFadesInInsteadAndKeepsItsMaterial) {
    // The setting has to be off before the effect is built, because the constructor already picks
    // the fade and sets the alpha to 0. It is global and the fixture does not reset it, so it is
    // turned on again below before the checks.
    FlashSetting::Set(false);
    int swaps = 0;
    std::vector<float> amounts;
    FlashMaterial flash;
    flash.swap = [&](SpriteRenderer&, bool) { ++swaps; };
    flash.setAmount = [&](SpriteRenderer&, float amount) { amounts.push_back(amount); };
    auto* r = Recycler::GetSpriteRenderer({3, 10, 0}, nullptr, "tile", "spawned", nullptr);
    r->colour.a = 0.8f;
    SpawnGfx spawn(r, flash);
    std::vector<float> alphas{r->colour.a};
    while (spawn.active) {
        spawn.Main();
        alphas.push_back(r->colour.a);
    }
    spawn.Kill(true);
    FlashSetting::Set(true);
    EXPECT_EQ(swaps, 0);
    EXPECT_TRUE(amounts.empty());
    // One alpha from before the loop and four updates. The fade runs in quarters of the sprite's
    // own 0.8, so the first step gives 0.2 and the third 0.6.
    ASSERT_EQ(alphas.size(), 5u);
    EXPECT_FLOAT_EQ(alphas[0], 0);
    EXPECT_FLOAT_EQ(alphas[1], 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(alphas[3], 0.8f * 0.75f);
    EXPECT_FLOAT_EQ(r->colour.a, 0.8f) << "its own alpha back at the end";
}

TEST_F(EffectsTest, KillMethodsDestroyPoolOrLeaveTheObject) {
    auto* pooled = Recycler::GetSpriteRenderer({0, 0, 0}, nullptr, "fx", "debris", nullptr);
    DebrisGfx debris(pooled, Vec3(0, 0, 0), Vec3(1, 1, 0), 2);
    int updates = 0;
    while (debris.active) {
        debris.Main();
        ++updates;
    }
    EXPECT_EQ(updates, DebrisGfx::COUNT);
    // Kill(true) lets this effect return its sprite to the pool, switched off but alive.
    // Kill(false), below, destroys the object instead.
    debris.Kill(true);
    EXPECT_EQ(Recycler::IdleCount(typeid(SpriteRenderer)), 1u);
    EXPECT_FALSE(pooled->Object().ActiveSelf());

    // The pool may hand out the renderer it has just taken back, so the checks on pooled have to
    // come before this call.
    auto* unpooled = Recycler::GetSpriteRenderer({0, 0, 0}, nullptr, "fx", "debris", nullptr);
    DebrisGfx noPool(unpooled, Vec3(0, 0, 0), Vec3(0, 0, 0), 1);
    noPool.Kill(false);
    EXPECT_TRUE(unpooled->Object().IsDestroyed());

    SceneObject* moved = scene.Create("moved");
    EaseGfx destroy(moved, Vec3(1, 0, 0), Easing::Linear, 1, EaseGfx::Transit::POSITION);
    destroy.Kill(true);
    EXPECT_TRUE(moved->IsDestroyed());
}

TEST_F(EffectsTest, LeafDebrisDrawsFromTheOneStreamInOrder) {
    Rng::Init(99);
    auto* r = Recycler::GetSpriteRenderer({0, 0, 0}, nullptr, "fx", "leaf", nullptr);
    LeafDebrisGfx leaf(r, Vec3(0, 0, 0));
    // Seeding again with 99 replays the stream the constructor read. The draws below must keep its
    // order, since x is drawn from a range set by fall and a swapped or added draw would shift the
    // values after it. The arithmetic is the same too, so the floats are compared exactly.
    Rng::Init(99);
    const float spin = Rng::GetFloat(1);
    const float spinStep = Rng::GetFloat(-0.25f, 0.25f);
    const float fall = 0.025f + 0.0125f * Rng::GetFloat(1);
    const float x = Rng::GetFloat(-fall, fall);
    EXPECT_EQ(leaf.spin, spin);
    EXPECT_EQ(leaf.spinStep, spinStep);
    EXPECT_EQ(leaf.fall, fall);
    EXPECT_EQ(leaf.speed.x, x);
    EXPECT_EQ(leaf.count, LeafDebrisGfx::LEAF_COUNT);
    EXPECT_EQ(r->colour.a, 0);
    Rng::Reset();
}

TEST_F(EffectsTest, DestroyGfxRemovesItsObjectAfterItsFrames) {
    SceneObject* puff = scene.Create("puff");
    // The clip length is set after Add, so the component must not ask for it before its first
    // update. At 30 frames a second, 0.1 seconds is 3 frames, and the third update removes the
    // object.
    puff->Add<DestroyGfx>()->clipSeconds = [](const SceneObject&) { return 0.1f; };  // 3 frames
    for (int frame = 1; frame <= 3; ++frame) {
        EXPECT_FALSE(puff->IsDestroyed()) << frame;
        scene.RunUpdates();
    }
    EXPECT_TRUE(puff->IsDestroyed());
}

}  // namespace

namespace {

TEST_F(EffectsTest, TheListStepsActiveEffectsAndKillsEndedOnesOnTheNextStep) {
    GfxList list;
    SceneObject* mover = scene.Create("mover");
    // The list owns the effect and Add returns a plain pointer to its base type, hence the cast.
    // The pointer is good until the step that removes the effect, so move is not read after the
    // third Step.
    auto* move = static_cast<EaseGfx*>(list.Add(std::make_unique<EaseGfx>(
        mover, Vec3(0, 0, 0), Vec3(10, 0, 0), Easing::Linear, 2, EaseGfx::Transit::POSITION)));
    auto* debris = Recycler::GetSpriteRenderer({0, 0, 0}, nullptr, "fx", "debris", nullptr);
    auto* ended = list.Add(std::make_unique<DebrisGfx>(debris, Vec3(0, 0, 0), Vec3(0, 0, 0), 1));
    ended->active = false;

    list.Step();  // the move steps; the ended effect is killed (pooled) and removed
    EXPECT_EQ(list.Count(), 1);
    EXPECT_FLOAT_EQ(mover->LocalPosition().x, 5);
    EXPECT_FALSE(debris->Object().ActiveSelf());
    // The move reaches its end and turns inactive here, but it is killed on the next step. That
    // leaves its final picture in place between the two steps.
    list.Step();  // the move's last step: shown, not yet killed
    EXPECT_FALSE(move->active);
    EXPECT_FALSE(mover->IsDestroyed());
    list.Step();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(mover->IsDestroyed());

    SceneObject* other = scene.Create("other");
    list.Add(std::make_unique<EaseGfx>(other, Vec3(1, 0, 0), Easing::Linear, 5, EaseGfx::Transit::POSITION));
    // Clear kills effects that are still running too: this move has not had a single step, yet its
    // object is destroyed.
    list.Clear(true);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(other->IsDestroyed());
}

}  // namespace
