// The screen dressing: sprite groups fading in and out, the scrolling cloud borders and
// scene snapshots into pixels.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/camera_control.h"
#include "gfx/cloud_scroll.h"
#include "gfx/fade_sprites.h"
#include "gfx/snapshot.h"
#include "platform/atlas.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_parts.h"
#include "tests/log_capture.h"

namespace {

class ScreenDressingTest : public ::testing::Test {
protected:
    void SetUp() override {
        CaptureLog(logLines);
        CameraControl::Init(427, 240);
        // A 4 x 4 red square and a 64 x 12 strip.
        std::vector<uint8_t> rgba(68 * 12 * 4, 0);
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 68; ++x) {
                if (x < 64 || y < 4) {
                    uint8_t* p = &rgba[size_t((y * 68 + x) * 4)];
                    p[0] = 255, p[3] = 255;
                }
            }
        }
        const int image = Sprites::AddImage("dressing", 68, 12, rgba);
        Sprite strip;
        strip.name = "strip";
        strip.image = image;
        strip.w = 64, strip.h = 12;
        Sprites::AddSprite(strip);
        Sprite square;
        square.name = "square";
        square.image = image;
        square.x = 64, square.w = 4, square.h = 4;
        Sprites::AddSprite(square);
    }
    void TearDown() override {
        Sprites::Reset();
        LogOutput::Reset();
    }
    void Update() {
        scene.RunUpdates();
        scene.FlushDestroyed();
    }
    Scene scene;
    std::vector<std::string> logLines;
};

// Ten frames: 0.1 .. 1.0 over the first ten updates (animations on at the tenth), then it
// holds; after Fade 0.9 .. 0.1 over nine updates and the object goes on the tenth,
// without a last colouring.
TEST_F(ScreenDressingTest, SpritesFadeInHoldAndFadeOutThenGo) {
    SceneObject* group = scene.Create("hand");
    std::vector<SpriteRenderer*> renderers;
    for (int i = 0; i < 2; ++i) renderers.push_back(scene.Create("part", group)->Add<SpriteRenderer>());
    FadeSprites* fade = group->Add<FadeSprites>();
    fade->frames = 10;
    fade->renderers = renderers;
    std::vector<bool> animating;
    fade->animators = {[&](bool on) { animating.push_back(on); }};
    std::vector<float> in;
    for (int i = 0; i < 12; ++i) {
        Update();
        in.push_back(renderers[1]->colour.a);
    }
    const std::vector<float> expectedIn{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 1.0f, 1.0f};
    ASSERT_EQ(in.size(), expectedIn.size());
    for (size_t i = 0; i < in.size(); ++i) EXPECT_NEAR(in[i], expectedIn[i], 1e-6) << "update " << i + 1;
    EXPECT_EQ(animating, (std::vector<bool>{false, true})) << "off while fading in, on once in";
    EXPECT_EQ(fade->GetState(), FadeSprites::State::STAY);

    fade->Fade();
    EXPECT_EQ(animating.back(), false);
    std::vector<float> out;
    for (int i = 0; i < 9; ++i) {
        Update();
        out.push_back(renderers[0]->colour.a);
        EXPECT_FALSE(group->IsDestroyed()) << "update " << i + 1;
    }
    for (size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], 0.9f - 0.1f * float(i), 1e-6) << "update " << i + 1;
    scene.RunUpdates();
    EXPECT_TRUE(group->IsDestroyed()) << "gone on the tenth";
    EXPECT_NEAR(renderers[0]->colour.a, 0.1f, 1e-6) << "no last colouring";
}

// The borders are tiled along their edges under the scroller, which moves left a speed
// a update and jumps back one image width once it has gone that far: the strips never
// show a gap.
TEST_F(ScreenDressingTest, CloudBordersTileTheirEdgesAndScrollWithoutAGap) {
    SceneObject* clouds = scene.Create("Clouds");
    const auto border = [&](const char* name) {
        auto* image = scene.Create(name, clouds)->Add<UiImage>();
        image->sprite = Sprites::Find("strip");
        return image;
    };
    auto* scroll = clouds->Add<CloudScroll>();
    scroll->topBorder = border("top");
    scroll->bottomBorder = border("bottom");
    scroll->borderSpeed = 3;
    Update();
    ASSERT_NE(scroll->topAnchor, nullptr);
    ASSERT_NE(scroll->bottomAnchor, nullptr);
    EXPECT_EQ(scroll->topAnchor->Parent(), clouds);
    EXPECT_EQ(scroll->topAnchor->ChildCount(), 1 + 7) << "the image and ceil(427 / 64) copies";
    EXPECT_FLOAT_EQ(scroll->topBorder->Object().Position().y, 120 - 6) << "along the top edge";
    EXPECT_FLOAT_EQ(scroll->bottomBorder->Object().Position().y, 6 - 120) << "along the bottom edge";
    float least = 0;
    for (int i = 0; i < 60; ++i) {
        Update();
        const float x = clouds->LocalPosition().x;
        least = std::min(least, x);
        ASSERT_GE(x, -64) << "update " << i;
        ASSERT_LE(x, 0) << "update " << i;
    }
    EXPECT_LT(least, -60) << "it went nearly a whole width";
    // 1 + 60 updates of 3: 183 units, so 183 - 2 * 64 = 55 to the left.
    EXPECT_FLOAT_EQ(clouds->LocalPosition().x, -55);
}

// A snapshot is what a camera at the given place sees: the red square in the middle, the
// transparent background around it; a size out of range gives nothing, logged.
TEST_F(ScreenDressingTest, ASnapshotRendersPartOfTheSceneIntoPixels) {
    SceneObject* o = scene.Create("square");
    o->SetLocalPosition(Vec3(100, 50, 0));
    o->Add<SpriteRenderer>()->sprite = Sprites::Find("square");
    const Snapshot::Pixels shot = Snapshot::GetTexture(scene, Vec2(100, 50), 8, 8);
    ASSERT_EQ(shot.width, 8);
    ASSERT_EQ(shot.height, 8);
    ASSERT_EQ(shot.rgba.size(), 8u * 8u * 4u);
    const auto at = [&](int x, int y) { return &shot.rgba[size_t((y * 8 + x) * 4)]; };
    EXPECT_EQ(at(4, 4)[0], 255);
    EXPECT_EQ(at(4, 4)[3], 255);
    EXPECT_EQ(at(0, 0)[3], 0) << "transparent around it";
    // Two pixels a unit: the square fills the middle 8 x 8 of a 16 x 16 shot.
    const Snapshot::Pixels zoomed = Snapshot::GetTexture(scene, Vec2(100, 50), 16, 16, 2);
    ASSERT_EQ(zoomed.width, 16);
    EXPECT_EQ(zoomed.rgba[size_t((4 * 16 + 4) * 4 + 3)], 255);
    EXPECT_EQ(zoomed.rgba[size_t((2 * 16 + 2) * 4 + 3)], 0);
    for (const auto& [w, h] : {std::pair{0, 8}, std::pair{8, Snapshot::TEX_MAX + 1}}) {
        logLines.clear();
        EXPECT_EQ(Snapshot::GetTexture(scene, Vec2(0, 0), w, h).width, 0);
        EXPECT_EQ(logLines.size(), 1u);
    }
}

}  // namespace
