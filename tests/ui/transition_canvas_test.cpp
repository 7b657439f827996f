// The screen-change curtain in a bare engine with two stand-in scenes: its timing, its
// moves, what runs behind it, the waiting curtain, a scene that cannot be loaded and the
// store written while it covers the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/camera_control.h"
#include "gfx/flash_setting.h"
#include "platform/atlas.h"
#include "platform/frame_loop.h"
#include "platform/preference_store.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/scene_registry.h"
#include "platform/ui_parts.h"
#include "tests/log_capture.h"
#include "ui/transition_canvas.h"

namespace {

using Mode = TransitionCanvas::Mode;
using State = TransitionCanvas::State;

class TransitionCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        CaptureLog(logLines);
        Engine::ResetStatics();
        TransitionCanvas::Reset();
        CameraControl::Reset();
        Prefs::Reset();
        for (const char* name : {"First", "Second"}) {
            SceneRegistry::Register(name, [name](Engine& e) {
                SceneObject* o = e.GetScene().Create(std::string("screenOf") + name);
                button = o->Add<UiButton>();
                button->highlightedSprite = button->normalSprite = Sprites::Placeholder();
            });
        }
        EngineOptions options;
        options.noDrawing = true;
        ASSERT_TRUE(engine.Start(options));
        ASSERT_TRUE(engine.LoadSceneNow("First"));
        TransitionCanvas::SetEngine(&engine);
        logLines.clear();
    }
    void TearDown() override {
        engine.GetScene().DestroyAllButKept();
        TransitionCanvas::Reset();
        Prefs::Reset();
        Engine::ResetStatics();
        LogOutput::Reset();
    }
    // Frame updates until no curtain is current (at most limit); how many ran.
    int FramesUntilGone(int limit = 100) {
        int n = 0;
        while (TransitionCanvas::Current() && n < limit) {
            engine.RunFrame();
            ++n;
        }
        return n;
    }
    int Curtains() {
        int n = 0;
        for (int i = 0; i < engine.GetScene().TopCount(); ++i) {
            if (engine.GetScene().Top(i)->Get<TransitionCanvas>()) ++n;
        }
        return n;
    }

    static inline UiButton* button = nullptr;
    Engine engine;
    std::vector<std::string> logLines;
};

// A method curtain acts on the 16th frame update after it was asked for (the 9th for a
// flash) and is gone on the 16th (9th) after it began to close; the slide decelerates in
// from one view width to the right and accelerates out to the left.
TEST_F(TransitionCanvasTest, CurtainsActAndGoAtTheirFrames) {
    struct Case {
        Mode mode;
        int moveFrames;
    };
    for (const Case c : {Case{Mode::SLIDE, 15}, Case{Mode::FLASH, 8}}) {
        SCOPED_TRACE(c.moveFrames);
        int ranAt = -1, frame = 0;
        TransitionCanvas* t = TransitionCanvas::ToMethod([&] { ranAt = frame; }, c.mode);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->state, State::OPENING);
        const float width = TransitionCanvas::BackSize().x;
        EXPECT_EQ(width, CameraControl::View().width);
        std::vector<float> offsets, alphas;
        while (ranAt < 0 && frame < 100) {
            ++frame;
            engine.RunFrame();
            offsets.push_back(t->offset);
            alphas.push_back(t->background->colour.a);
        }
        EXPECT_EQ(ranAt, c.moveFrames + 1);
        EXPECT_EQ(t->state, State::CLOSING);
        if (c.mode == Mode::SLIDE) {
            EXPECT_FLOAT_EQ(offsets[0], std::pow(14.f / 15.f, 3.f) * width);
            EXPECT_FLOAT_EQ(offsets[size_t(c.moveFrames) - 1], 0);
        } else {
            EXPECT_FLOAT_EQ(alphas[0], 1.f / 8.f);
            EXPECT_FLOAT_EQ(alphas[size_t(c.moveFrames) - 1], 1);
        }
        // The curtain is freed at the end of the update that finished it.
        int closing = 0;
        float lastOffset = 0;
        while (TransitionCanvas::Current() == t && closing < 100) {
            lastOffset = t->offset;
            engine.RunFrame();
            ++closing;
        }
        EXPECT_EQ(closing, c.moveFrames + 1);
        if (c.mode == Mode::SLIDE) {
            EXPECT_FLOAT_EQ(lastOffset, -width);
        }
        EXPECT_EQ(Curtains(), 0);
    }
}

// With flashes off a flash is the night's ink fading in and out over the same frames, no
// white.
TEST_F(TransitionCanvasTest, WithFlashesOffAFlashIsADarkFade) {
    for (const bool flashes : {true, false}) {
        SCOPED_TRACE(flashes);
        FlashSetting::Set(flashes);
        int ranAt = -1, frame = 0;
        TransitionCanvas* t = TransitionCanvas::ToMethod([&] { ranAt = frame; }, Mode::FLASH);
        ASSERT_NE(t, nullptr);
        float brightest = 0;
        while (TransitionCanvas::Current() == t && frame < 100) {
            ++frame;
            engine.RunFrame();
            if (TransitionCanvas::Current() == t) {
                const Colour c = t->background->colour;
                brightest = std::max(brightest, c.a * (c.r + c.g + c.b) / 3);
            }
        }
        EXPECT_EQ(ranAt, 9) << "the same timing";
        if (flashes) EXPECT_GT(brightest, 0.9f);
        else EXPECT_LT(brightest, 0.25f);
    }
    FlashSetting::Set(true);
}

// Two requests in one frame: the second waits, runs after the first has closed, in order;
// a third request while one waits replaces the waiting one, which never runs.
TEST_F(TransitionCanvasTest, WaitingCurtainsRunInOrderAndTheLastWaitingWins) {
    std::vector<std::string> ran;
    TransitionCanvas::ToMethod([&] { ran.push_back("first"); }, Mode::SLIDE);
    TransitionCanvas* second = TransitionCanvas::ToMethod([&] { ran.push_back("second"); }, Mode::FLASH);
    EXPECT_EQ(TransitionCanvas::Next(), second);
    EXPECT_EQ(second->state, State::WAITING);
    FramesUntilGone();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));

    ran.clear();
    TransitionCanvas::ToMethod([&] { ran.push_back("a"); }, Mode::FLASH);
    TransitionCanvas::ToMethod([&] { ran.push_back("b"); }, Mode::FLASH);
    TransitionCanvas::ToMethod([&] { ran.push_back("c"); }, Mode::FLASH);
    FramesUntilGone();
    engine.RunFrame();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(Curtains(), 0);
}

// A scene change: the curtain survives the load, closes on the new scene's first frame
// and takes the highlighted pictures away; the store is written while it covers.
TEST_F(TransitionCanvasTest, SceneChangeHappensBehindTheCurtainAndWritesTheStore) {
    const std::string file = (std::filesystem::temp_directory_path() / "transition_store.sqlite").string();
    std::filesystem::remove(file);
    Prefs::Store().Open(file);
    Prefs::SetInt("probe", 1);
    const long writes = Prefs::Store().DiskWrites();
    bool fellBack = false;
    TransitionCanvas* t = TransitionCanvas::ToScene("Second", [&] { fellBack = true; }, Mode::SLIDE);
    for (int i = 0; i < 16; ++i) engine.RunFrame();
    EXPECT_EQ(engine.CurrentSceneName(), "Second");
    // Drawn over the new scene's interface from the new scene's first drawing on.
    EXPECT_EQ(&t->Object(), engine.GetScene().Top(engine.GetScene().TopCount() - 1));
    EXPECT_EQ(Prefs::Store().DiskWrites(), writes + 1);
    EXPECT_EQ(t->state, State::OPEN);
    EXPECT_NE(button->highlightedSprite, nullptr);
    engine.RunFrame();
    EXPECT_EQ(t->state, State::CLOSING);
    EXPECT_EQ(button->highlightedSprite, nullptr);
    EXPECT_NE(button->normalSprite, nullptr);
    EXPECT_FALSE(fellBack);
    FramesUntilGone();
    std::filesystem::remove(file);
}

TEST_F(TransitionCanvasTest, AMissingSceneRunsTheFallbackAndCloses) {
    int fallbacks = 0;
    TransitionCanvas* t = TransitionCanvas::ToScene("Nowhere", [&] { ++fallbacks; }, Mode::FLASH);
    for (int i = 0; i < 9; ++i) engine.RunFrame();
    EXPECT_EQ(fallbacks, 1);
    EXPECT_EQ(t->state, State::CLOSING);
    EXPECT_EQ(engine.CurrentSceneName(), "First");
    EXPECT_NE(std::find(logLines.begin(), logLines.end(),
                        "cannot load scene: Nowhere - is it included in the build?"),
              logLines.end());
    EXPECT_EQ(FramesUntilGone(), 9);
    EXPECT_EQ(fallbacks, 1);
}

// Without an engine (a bare test scene) there is nothing to draw the curtain in: the
// change happens at once.
TEST_F(TransitionCanvasTest, WithoutAnEngineTheChangeHappensAtOnce) {
    TransitionCanvas::SetEngine(nullptr);
    int ran = 0;
    EXPECT_EQ(TransitionCanvas::ToMethod([&] { ++ran; }, Mode::SLIDE), nullptr);
    EXPECT_EQ(TransitionCanvas::ToScene("Second", [&] { ++ran; }, Mode::SLIDE), nullptr);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(TransitionCanvas::Current(), nullptr);
}

}  // namespace
