/*
 * Checks how animations step through the drawings of a named scene, on a pooled sprite renderer
 * and on an interface image. A test fills a table of scenes, gives it to an animation and calls
 * Main once per update, then reads the drawing, transform or opacity from the target. Main shows
 * the current frame and then moves on, so the frame number is one ahead of the drawing seen.
 * Animations in one test may share a target, which keeps what the previous one left on it.
 */
#include "gfx/anim.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "gfx/anim_for_image.h"
#include "gfx/lib.h"
#include "gfx/recycler.h"
#include "platform/atlas.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_parts.h"
#include "tests/log_capture.h"

namespace {

// Four numbered drawings and a scene table built from them.
class AnimTest : public ::testing::Test {
protected:
    // The sprites and the pool are reached through static calls, so both are cleared for each
    // test. The pool must be created before the renderer is requested, because a request without a
    // pool gives null.
    void SetUp() override {
        CaptureLog(logLines);
        Sprites::Reset();
        Recycler::Reset();
        for (int i = 0; i < 5; ++i) {
            Sprite s;
            s.name = "f" + std::to_string(i);
            frames[i] = Sprites::AddSprite(s);
        }
        // Delayed scenes show the sprite of this name while they wait.
        Sprite blank;
        blank.name = "blank";
        blankSprite = Sprites::AddSprite(blank);
        Recycler::Create(scene, "level");
        renderer = Recycler::GetSpriteRenderer(Vec3(0, 0, 0), nullptr, "tile", "anim", nullptr);
    }
    void TearDown() override {
        // The captured lines go into a member of the fixture, so the capture ends before that
        // member is gone.
        LogOutput::Reset();
    }
    // Turns a list of indices into drawings; a negative index gives a null entry.
    std::vector<const Sprite*> Frames(std::initializer_list<int> indices) const {
        std::vector<const Sprite*> out;
        for (int i : indices) out.push_back(i < 0 ? nullptr : frames[i]);
        return out;
    }
    // The index of the drawing shown (-1 for none or another sprite).
    int Shown() const {
        for (int i = 0; i < 5; ++i) {
            if (renderer->sprite == frames[i]) return i;
        }
        // 9 lies outside the indices 0 to 4, so blank can't be mistaken for a numbered drawing.
        return renderer->sprite == blankSprite ? 9 : -1;
    }

    Scene scene;
    SpriteRenderer* renderer = nullptr;
    const Sprite* frames[5]{};
    const Sprite* blankSprite = nullptr;
    std::vector<std::string> logLines;
};

struct StepCase {
    const char* what;
    std::vector<int> frames;  // -1: a null entry
    bool loop;
    bool withSegue;           // hands over to "next" (drawing 4, single)
    std::vector<int> shown;   // drawing after each Main (9: blank)
};

// The first Main shows the first drawing, so the lists start at frame 0. In the null entry case,
// {0, -1, 2} shows 0, holds 0 over the gap, shows 2, then wraps to 0 and holds it again.
TEST_F(AnimTest, StepsOneFramePerUpdateWithLoopsSeguesAndHeldDrawings) {
    const StepCase cases[] = {
        {"looping", {0, 1, 2, 3}, true, false, {0, 1, 2, 3, 0, 1}},
        {"once keeps its last drawing", {0, 1, 2, 3}, false, false, {0, 1, 2, 3, 3, 3}},
        {"follow-on scene", {0, 1}, false, true, {0, 1, 4, 4}},
        {"null entry holds the drawing", {0, -1, 2}, true, false, {0, 0, 2, 0, 0}},
        {"one drawing never finishes", {2}, false, false, {2, 2, 2}},
    };
    for (const StepCase& c : cases) {
        auto table = std::make_shared<AnimScenes>();
        std::vector<const Sprite*> list;
        for (int i : c.frames) list.push_back(i < 0 ? nullptr : frames[i]);
        (*table)["play"] = std::make_shared<AnimScene>(list, c.loop, std::nullopt, c.withSegue ? "next" : "");
        (*table)["next"] = std::make_shared<AnimScene>(frames[4], false);
        // Cleared so that a drawing left by the previous case can't pass for one this case has
        // shown.
        renderer->sprite = nullptr;
        Anim anim(renderer, table, "play");
        anim.destroyOnFinish = c.frames.size() == 1;  // has no effect on one drawing
        std::vector<int> shown;
        for (size_t i = 0; i < c.shown.size(); ++i) {
            anim.Main();
            shown.push_back(Shown());
        }
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_TRUE(anim.active) << c.what;
    }
}

TEST_F(AnimTest, OneShotGivesItsRendererBackAfterTheLastDrawing) {
    auto table = std::make_shared<AnimScenes>();
    (*table)["puff"] = std::make_shared<AnimScene>(Frames({0, 1}), false);
    Anim anim(renderer, table, "puff");
    anim.destroyOnFinish = true;
    anim.Main();
    anim.Main();
    EXPECT_TRUE(anim.active);
    EXPECT_EQ(Shown(), 1);
    // Each drawing gets its full update. The third Main finds no frame left, and only then is the
    // renderer handed back.
    anim.Main();
    EXPECT_FALSE(anim.active);
    EXPECT_FALSE(renderer->Object().ActiveSelf()) << "back in the pool";
    EXPECT_EQ(Recycler::IdleCount(typeid(SpriteRenderer)), 1u);
    anim.SetScene("puff", true);
    EXPECT_FALSE(anim.active) << "an inactive animation ignores SetScene";
}

// The same scenes on an interface image: its drawing steps and its object takes the
// scene's transforms; a missing scene is passed over in silence and a one-shot's end only
// stops the animation, the image staying where it is.
TEST_F(AnimTest, AnImagePlaysTheScenesAndKeepsItsPictureAtAOneShotsEnd) {
    auto table = std::make_shared<AnimScenes>();
    const Trans big(Quat(1, 0, 0, 0), Vec3(2, 2, 1));
    (*table)["puff"] = std::make_shared<AnimScene>(Frames({0, 1, 2}), false, AnimScene::TransFrames{{1, &big}});
    UiImage* image = scene.Create("picture")->Add<UiImage>();
    AnimForImage anim(image, table, "puff");
    anim.destroyOnFinish = true;
    // The constructor already shows the first drawing, before any Main.
    EXPECT_EQ(image->sprite, frames[0]);
    // The first Main shows drawing 0 again and the second shows drawing 1, the frame the enlarging
    // transform is keyed to.
    anim.Main();
    anim.Main();
    EXPECT_EQ(image->sprite, frames[1]);
    EXPECT_EQ(image->Object().LocalScale(), Vec3(2, 2, 1)) << "the drawing's transform";
    const size_t logged = logLines.size();
    anim.SetScene("missing");
    EXPECT_EQ(logLines.size(), logged) << "no line for a missing scene";
    EXPECT_EQ(anim.name, "puff");
    // One Main shows drawing 2 and the next finds the scene at its end, which stops the animation.
    anim.Main();
    anim.Main();
    EXPECT_FALSE(anim.active);
    EXPECT_EQ(image->sprite, frames[2]);
    EXPECT_TRUE(image->Object().ActiveSelf()) << "an image is not pooled";
    EXPECT_EQ(Recycler::IdleCount(typeid(SpriteRenderer)), 0u);
    // A delayed scene shows the blank drawing first; a hidden start is transparent.
    AnimForImage delayed(image, table, "");
    delayed.DelayScene(2, "puff");
    EXPECT_EQ(image->sprite, Lib::Blank());
    // The scene delay is set to zero so that only hiding is at work. A hideDelay of 2 leaves the
    // image transparent after the first Main and opaque after the second.
    delayed.hideDelay = 2;
    delayed.sceneDelay = 0;
    delayed.Main();
    EXPECT_FLOAT_EQ(image->colour.a, 0);
    delayed.Main();
    EXPECT_FLOAT_EQ(image->colour.a, 1);
}

// The two delays count differently: DelayScene(6) gives six blank updates and starts on the
// seventh, while a hideDelay of 3 hides two updates and shows the third.
TEST_F(AnimTest, DelaysAndHideDelays) {
    auto table = std::make_shared<AnimScenes>();
    (*table)["run"] = std::make_shared<AnimScene>(Frames({0, 1, 2, 3}), true);
    Anim anim(renderer, table, "");
    anim.DelayScene(6, "run");
    for (int i = 0; i < 6; ++i) {
        anim.Main();
        EXPECT_EQ(Shown(), 9) << "update " << i;
    }
    anim.Main();
    EXPECT_EQ(Shown(), 0);

    Anim hidden(renderer, table, "run");
    hidden.hideDelay = 3;
    hidden.Main();
    EXPECT_EQ(renderer->colour.a, 0);
    hidden.Main();
    EXPECT_EQ(renderer->colour.a, 0);
    hidden.Main();
    EXPECT_EQ(renderer->colour.a, 1);
    // The scene stands still while hidden. Had it advanced, the third update would show drawing 2.
    EXPECT_EQ(Shown(), 0);
}

// Negative, infinite and NaN frames go to 0, and finite ones past the end wrap by the scene's
// length with their fraction kept: 6.5 in four frames becomes 2.5, which shows drawing 2.
TEST_F(AnimTest, SetFrameOutsideTheSceneLandsOnAFrameOfIt) {
    auto table = std::make_shared<AnimScenes>();
    (*table)["walk"] = std::make_shared<AnimScene>(Frames({0, 1, 2, 3}), true);
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float n;
        float frame;  // where the animation goes on from
        int shown;
    };
    const Case cases[] = {
        {-1, 0, 0}, {-0.5f, 0, 0}, {-7.25f, 0, 0}, {-inf, 0, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0, 0}, {inf, 0, 0},
        {4, 0, 0}, {6.5f, 2.5f, 2}, {3.99f, 3.99f, 3},
    };
    for (const Case& c : cases) {
        Anim anim(renderer, table, "walk");
        anim.SetFrame(c.n);
        EXPECT_FLOAT_EQ(anim.frame, c.frame) << c.n;
        EXPECT_EQ(Shown(), c.shown) << c.n;
        // SetFrame shows the drawing without moving on, so the next Main repeats it instead of
        // skipping ahead.
        anim.Main();
        EXPECT_EQ(Shown(), c.shown) << c.n << ": the next step shows it again";
    }
    // Reading a frame from the scene directly has to cope with the same values, without an
    // animation to correct them first.
    const AnimScene& walk = *table->at("walk");
    EXPECT_EQ(walk.GetFrame(-3), frames[0]);
    EXPECT_EQ(walk.GetFrame(std::numeric_limits<float>::quiet_NaN()), frames[0]);
}

TEST_F(AnimTest, SetSceneAndSetFrame) {
    // Scenes hold pointers to their transforms, so these must outlive every scene and animation
    // that uses them.
    static const Trans turned(Quat(0, 0, 0, 1), Vec3(1, 1, 1));
    static const Trans other(Quat(0, 0, 1, 0), Vec3(2, 2, 1));
    auto table = std::make_shared<AnimScenes>();
    (*table)["walk"] = std::make_shared<AnimScene>(Frames({0, 1, 2, 3}), true,
                                                   AnimScene::TransFrames{{0, &turned}, {2, &other}});
    (*table)["plain"] = std::make_shared<AnimScene>(Frames({1, -1, -1, 3}), true);
    Anim anim(renderer, table, "walk");
    // Frame 0's transform is applied on construction, before any Main.
    EXPECT_EQ(renderer->Object().LocalRotation(), turned.localRotation);
    anim.Main();
    anim.Main();
    anim.Main();  // frame 2 applies its transform
    EXPECT_EQ(renderer->Object().LocalScale(), Vec3(2, 2, 1));

    anim.SetScene("walk", false, "", &other);
    EXPECT_EQ(anim.overrideTrans, nullptr) << "the playing scene without supersede changes nothing";
    // Still 3 after three Mains: the refused call neither restarted the scene nor moved it.
    EXPECT_EQ(anim.frame, 3);
    anim.SetScene("walk", true);
    EXPECT_EQ(anim.frame, 0) << "supersede restarts";

    anim.SetScene("missing");
    EXPECT_EQ(anim.name, "walk");
    ASSERT_FALSE(logLines.empty());
    EXPECT_EQ(logLines.back(), "no anim scene called: missing");

    anim.SetScene("plain");
    EXPECT_EQ(renderer->Object().LocalScale(), Vec3(1, 1, 1)) << "a scene without transforms resets them";
    // 5.5 wraps to 1.5 in four entries. Entry 1 is null, so the search goes back to entry 0, which
    // holds drawing 1.
    anim.SetFrame(5.5f);
    EXPECT_FLOAT_EQ(anim.frame, 1.5f);
    EXPECT_EQ(Shown(), 1) << "a null entry shows the drawing before it";

    const AnimScene& plain = *table->at("plain");
    // 6 wraps to entry 2, which is null like entry 1, so entry 0's drawing is returned; 7 wraps to
    // entry 3, which has its own.
    EXPECT_EQ(plain.GetFrame(6), frames[1]);
    EXPECT_EQ(plain.GetFrame(7), frames[3]);
    // 5 wraps to 1, and the transform keyed to 0 is the last one not after it; the one keyed to 2
    // comes too late.
    EXPECT_EQ(table->at("walk")->GetTrans(5, nullptr), &turned) << "latest entry at or before the wrapped frame";
    EXPECT_EQ(plain.GetTrans(0, nullptr), nullptr);
}

}  // namespace
