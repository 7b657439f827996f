// The screen helpers: debug lines for one frame or until cleared, numbered sprite movies,
// image fades, the half-rate switch, the sorting fix and numbered screenshots.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "gfx/fade_images.h"
#include "gfx/fps.h"
#include "gfx/frame_skip.h"
#include "gfx/hack_sort.h"
#include "gfx/sprite_movie.h"
#include "gfx/vector_layer.h"
#include "platform/game_time.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/screen_capture.h"
#include "platform/sorting_layers.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_parts.h"
#include "tests/log_capture.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own scene, a bare 4 x 4 sprite and a list of log lines. The tests step the
// scene by hand, so they can look at a component between two updates.
class ScreenHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        CaptureLog(logLines);
        // The clock is shared by the whole program, so it goes back to its start here; otherwise a
        // frame count left by one test would carry into the next.
        Time::clock = {};
        white.name = "white";
        white.w = white.h = 4;
    }
    void TearDown() override {
        ScreenCapture::Reset();
        LogOutput::Reset();
    }
    // One frame update of the scene.
    void Update() {
        // The count moves on before the updates run, so components see a new frame number in each
        // of them. Destroyed objects are flushed last; a test that must still read an object after
        // its removal calls RunUpdates alone.
        Time::clock.frameCount += 1;
        scene.RunUpdates();
        scene.FlushDestroyed();
    }
    // The sprite has to be in place before the first update, which starts the layer. The reference
    // stays good as long as the scene keeps the "Debug" object.
    VectorLayer& Layer() {
        VectorLayer* layer = scene.Create("Debug")->Add<VectorLayer>();
        layer->white = &white;
        Update();  // started
        return *layer;
    }
    Scene scene;
    Sprite white;
    std::vector<std::string> logLines;
};

TEST_F(ScreenHelpersTest, DebugLinesShowForTheirFrameAndPermanentOnesUntilCleared) {
    VectorLayer& layer = Layer();
    layer.Line({0, 0, 0}, {10, 0, 0}, {1, 0, 0, 1}, 2);
    EXPECT_EQ(layer.SegmentsShown(), 1);
    // The offset counts at the moment of the call. It is back at zero before the corners are read,
    // yet they keep it: x 0 and 16 became 100 and 116, and z became -9.
    layer.offset = Vec3(100, 0, -9);
    layer.Rectangle(0, 0, 16, 8, {0, 1, 0, 1}, 0.5f, true);
    layer.offset = Vec3(0, 0, 0);
    // One segment for the line and four for the rectangle's sides, shown at once without an update
    // in between.
    EXPECT_EQ(layer.SegmentsShown(), 5);
    // Each call one queued drawing: the rectangle a closed line of five points, moved by
    // the layer's offset.
    ASSERT_EQ(layer.jobs.size(), 1u);
    ASSERT_EQ(layer.permanentJobs.size(), 1u);
    // The queue holds its drawings through a base type, so the cast also checks that a rectangle
    // is queued as a line.
    const auto* outline = dynamic_cast<const VectorLine*>(layer.permanentJobs[0].get());
    ASSERT_NE(outline, nullptr);
    EXPECT_FLOAT_EQ(outline->width, 0.5f);
    const std::vector<Vec3> corners{{100, 0, -9}, {116, 0, -9}, {116, 8, -9}, {100, 8, -9}, {100, 0, -9}};
    EXPECT_EQ(outline->p, corners);
    Update();
    EXPECT_EQ(layer.SegmentsShown(), 4) << "the one-frame line went, the rectangle's four sides stay";
    Update();
    EXPECT_EQ(layer.SegmentsShown(), 4);
    layer.Line({0, 0, 0}, {1, 0, 0}, {1, 1, 1, 1});
    EXPECT_EQ(layer.jobs.size(), 1u) << "only this frame's";
    layer.ClearPermanent();
    EXPECT_EQ(layer.SegmentsShown(), 1);
    EXPECT_TRUE(layer.permanentJobs.empty());
    Update();
    EXPECT_EQ(layer.SegmentsShown(), 0);
    // A strip of the white sprite along the segment, as thick as asked.
    layer.Line({0, 0, 0}, {10, 0, 0}, {1, 0, 0, 1}, 2);
    const SceneObject* strip = nullptr;
    // The count was 0 just before this line was drawn, so the one active child is its strip;
    // inactive children are passed over.
    for (int i = 0; i < layer.Object().ChildCount(); ++i)
        if (layer.Object().Child(i)->ActiveSelf()) strip = layer.Object().Child(i);
    ASSERT_NE(strip, nullptr);
    // The strip sits at the middle of the segment, (0 + 10) / 2 = 5. The sprite is 4 units wide
    // and high, so a length of 10 needs a scale of 2.5 and a thickness of 2 needs 0.5.
    EXPECT_FLOAT_EQ(strip->LocalPosition().x, 5);
    EXPECT_FLOAT_EQ(strip->LocalScale().x, 10.0f / 4);
    EXPECT_FLOAT_EQ(strip->LocalScale().y, 2.0f / 4);
    layer.disabled = true;
    layer.Line({0, 0, 0}, {1, 1, 0}, {1, 1, 1, 1});
    // The one segment is the red line from before, still there because no update has run since.
    EXPECT_EQ(layer.SegmentsShown(), 1) << "a disabled layer queues nothing";
}

// The counter counts frame updates and shows the count of each whole second of its clock:
// nothing before the first, the last second's count after, a stall counted as one second.
TEST_F(ScreenHelpersTest, TheFrameRateCounterShowsTheLastWholeSecondsFrames) {
    double now = 0;
    FPS* fps = scene.Create("FPS")->Add<FPS>();
    // The counter reads the test's own variable, so time passes only where the test adds to it and
    // the results don't depend on the machine's speed.
    fps->clock = [&now] { return now; };
    // frames updates, each followed by `each` seconds.
    const auto run = [&](int frames, double each) {
        for (int i = 0; i < frames; ++i) {
            Update();
            now += each;
        }
    };
    // Steps that add up exactly in binary.
    run(32, 1.0 / 32);
    // The 32 updates ran at times 0 to 31/32. The clock reached 1 only after the last of them, so
    // no update has seen the second end.
    EXPECT_TRUE(fps->Running());
    EXPECT_FALSE(fps->Measured()) << "the first second has not ended";
    EXPECT_EQ(fps->Value(), 0);
    // This update runs at time 1: it closes the first second with 32 and is itself the first frame
    // of the next. With the 63 that follow, that second comes to 64.
    run(1, 1.0 / 64);
    EXPECT_TRUE(fps->Measured());
    EXPECT_EQ(fps->Value(), 32);
    run(63, 1.0 / 64);
    EXPECT_EQ(fps->Value(), 32) << "until the second ends";
    run(1, 0);
    EXPECT_EQ(fps->Value(), 64) << "a faster second";
    // The update at time 2 was the only one counted since the last result, so after the jump to 7
    // the count shown is 1, not spread over the five seconds. The update at 7 and the 15 after it
    // make the 16 shown at 8.
    now += 5;  // a stall, then a slow second
    run(1, 1.0 / 16);
    EXPECT_EQ(fps->Value(), 1);
    run(15, 1.0 / 16);
    run(1, 0);
    EXPECT_EQ(fps->Value(), 16);
    EXPECT_EQ(FPS::In(scene), fps) << "found through its scene";
    scene.Destroy(&fps->Object());
    // Until this flush the object is only marked for removal.
    scene.FlushDestroyed();
    EXPECT_EQ(FPS::In(scene), nullptr) << "gone with its object";
}

TEST_F(ScreenHelpersTest, ASpriteMovieHoldsItsLastFrameThenLoopsWithItsSounds) {
    SpriteMovie* movie = scene.Create("movie")->Add<SpriteMovie>();
    std::vector<std::string> shown, played;
    movie->framesFolder = "wave_";
    movie->leadingZeros = 2;
    movie->lastFrame = 3;
    movie->endDelay = 2;
    movie->loopFrame = 1;
    movie->startDelay = 1;
    // Sounds and frames pair up by position: frame 0 with "splash", frame 2 with "drip".
    movie->soundFrames = {0, 2, 9};
    movie->soundNames = {"splash", "drip"};  // the unpaired frame 9 plays nothing
    // Noting the paths and handing back the same sprite each time lets the order of frames be
    // checked without image files.
    movie->loadSprite = [&](const std::string& path) {
        shown.push_back(path);
        return &white;
    };
    movie->playSound = [&](const std::string& name) { played.push_back(name); };
    // Eleven updates cover one full round and a loop: 1 of start delay, 4 for frames 0 to 3, 2
    // holds, 1 to set the loop and 3 for frames 1 to 3.
    for (int i = 0; i < 11; ++i) Update();
    const std::vector<std::string> expected{"wave_000", "wave_001", "wave_002", "wave_003",
                                            "wave_001", "wave_002", "wave_003"};
    EXPECT_EQ(shown, expected) << "a start delay, 0-3, two holds, the loop set, 1-3";
    EXPECT_TRUE(movie->hasLooped);
    // The loop goes back to frame 1, so frame 0 and its splash come once while frame 2 comes round
    // twice.
    EXPECT_EQ(played, (std::vector<std::string>{"splash", "drip", "drip"}));
    EXPECT_EQ(movie->FramePath(7), "wave_007");
}

TEST_F(ScreenHelpersTest, FadedImagesLoseAQuarterAnUpdateAndGoWithTheLast) {
    SceneObject* group = scene.Create("group");
    UiImage* a = scene.Create("a", group)->Add<UiImage>();
    UiImage* b = scene.Create("b", group)->Add<UiImage>();
    FadeImages* fade = group->Add<FadeImages>();
    fade->frames = 4;
    fade->images = {a, b};
    bool animating = true;
    fade->animators = {[&](bool on) { animating = on; }};
    Update();
    EXPECT_FLOAT_EQ(a->colour.a, 1) << "nothing before Fade";
    fade->Fade();
    EXPECT_FALSE(animating);
    std::vector<float> alphas;
    for (int i = 0; i < 4; ++i) {
        // Without the flush, the images and their group can still be read after the fourth update
        // has destroyed them.
        scene.RunUpdates();
        alphas.push_back(b->colour.a);
        if (i < 3) {
            EXPECT_FALSE(group->IsDestroyed());
        }
    }
    // Quarters are exact in binary, so the values can be compared without a tolerance.
    EXPECT_EQ(alphas, (std::vector<float>{0.75f, 0.5f, 0.25f, 0}));
    EXPECT_TRUE(group->IsDestroyed()) << "removed in the update that reached 0";
}

TEST_F(ScreenHelpersTest, TheHalfRateSwitchFlipsEveryUpdateWhileItExists) {
    // Going from the new component to its scene and finding the object by name also shows that it
    // stands at the top level under that name.
    SceneObject* o = FrameSkip::Create(scene)->Object().GetScene().FindTop("FrameSkip");
    std::vector<bool> seen;
    for (int i = 0; i < 4; ++i) {
        Update();
        seen.push_back(FrameSkip::Yes(scene));
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
    // A fifth update leaves the switch on, so the false below can come only from its removal and
    // not from its normal turn.
    Update();
    scene.Destroy(o);
    scene.FlushDestroyed();
    EXPECT_FALSE(FrameSkip::Yes(scene)) << "gone: the panels run every update";
}

TEST_F(ScreenHelpersTest, ScreenshotsAreNumberedOnWithoutOverwritingAndScaled) {
    const fs::path folder = fs::temp_directory_path() / ("dipflux_shots_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // Number 1 is taken before the first capture. The text is 16 bytes long, which the size check
    // further down uses to see that the file was left alone.
    std::ofstream(folder / "screenshot_4x2_1.png") << "an earlier run's";
    // One row of two RGBA pixels; written at scale 2 it becomes 4 x 2, the size in the file names.
    const std::vector<unsigned char> pixels(2 * 1 * 4, 200);
    std::vector<std::string> written;
    // The first capture takes the free number 0; the second finds 0 and 1 in use and takes 2. Each
    // needs its own request, since writing uses the request up.
    for (int i = 0; i < 2; ++i) {
        ScreenCapture::Request(folder.string(), "screenshot_");
        EXPECT_TRUE(ScreenCapture::Pending());
        written.push_back(fs::path(ScreenCapture::Write(2, 1, pixels, 2)).filename().string());
        EXPECT_FALSE(ScreenCapture::Pending());
    }
    EXPECT_EQ(written, (std::vector<std::string>{"screenshot_4x2_0.png", "screenshot_4x2_2.png"}));
    EXPECT_EQ(fs::file_size(folder / "screenshot_4x2_1.png"), 16u) << "kept";
    ScreenCapture::Request(folder.string(), "screenshot_");
    EXPECT_EQ(ScreenCapture::Write(2, 1, {}, 1), "");
    EXPECT_FALSE(ScreenCapture::Pending()) << "a failed capture is not tried again";
    fs::remove_all(folder);
}

TEST_F(ScreenHelpersTest, TheSortingFixKeepsItsLayer) {
    // The layer list is shared by all scenes, so it is cleared before and after to keep these
    // names out of other tests.
    SortingLayers::Reset();
    SortingLayers::Set({"Default", "back", "fx"});
    SceneObject* o = scene.Create("effect");
    SpriteRenderer* r = o->Add<SpriteRenderer>();
    o->Add<HackSort>()->sortLayerName = "fx";
    // The renderer starts on another layer, so only the component's update can have brought it to
    // "fx".
    r->SetSortingLayer("back");
    Update();
    EXPECT_EQ(r->SortingLayerName(), "fx");
    SortingLayers::Reset();
}

}  // namespace
