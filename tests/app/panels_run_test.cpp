// The game's panels in a headless engine, worked by synthetic keys and mouse clicks as a
// window delivers them: the checkpoint browser, the checkpoint stop's share button and the
// maker's panel.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/game_scene.h"
#include "game/game_controller.h"
#include "actors/player.h"
#include "platform/frame_loop.h"
#include "platform/input.h"
#include "platform/scene_object.h"
#include "platform/ui_parts.h"
#include "platform/preference_store.h"
#include "services/game_services.h"
#include "tests/app/headless_engine.h"
#include "ui/checkpoint_browser.h"
#include "ui/pop_up.h"
#include "ui/transition_canvas.h"
#include "util/stored_keys.h"
#include "world/chunk.h"
#include "world/chunk_tables.h"

namespace {

class PanelsRunTest : public HeadlessEngine {
protected:
    void SetUp() override {
        HeadlessEngine::SetUp();
        drawing = true;
        ASSERT_NO_FATAL_FAILURE(Start(GAME_SCENE));
        // The desktop's clipboard, browser and notices, replaced.
        GameServices::Handlers handlers;
        handlers.setClipboard = [this](const std::string& text, std::string*) {
            clipboard.push_back(text);
            return true;
        };
        handlers.openUrl = [this](const std::string& url, std::string*) {
            opened.push_back(url);
            return true;
        };
        handlers.notice = [this](const std::string& text) { notices.push_back(text); };
        GameServices::SetHandlers(handlers);
        Frames(3);
        gc = GameController::In(engine->GetScene());
        ASSERT_NE(gc, nullptr);
        ASSERT_NE(gc->player, nullptr);
    }
    // A click at a point of the view (units from its centre, y up), then one frame update.
    void Click(Vec2 view) {
        PostPress(view);
        Frame();
        PostRelease(view);
        Frame();
    }
    // A key tap shorter than a frame, then one frame update.
    void TapFrame(Key key) {
        PostTap(key);
        Frame();
    }
    void OpenPausePanel() {
        TapFrame(Key::P);
        Frames(PopUp::SLIDE_FRAMES + 1);
        ASSERT_NE(PopUp::Active(), nullptr);
        ASSERT_EQ(PopUp::Active()->id, PopUp::ID::PAUSE);
        ASSERT_EQ(PopUp::Active()->state, PopUp::State::OPEN);
    }
    int Logged(const std::string& line) const { return int(std::count(logLines.begin(), logLines.end(), line)); }
    // Where the shipped templates put the buttons (view units from the centre).
    static constexpr Vec2 PAUSE_SELECT{-56, 8}, PAUSE_GAMES{112, 8}, MAKER_PAGE{-32, -4}, MAKER_BACK{32, -4};
    static constexpr Vec2 PROMPT_SHARE{-76, -88}, PROMPT_SELECT{76, -88};  // the stop's panel stands on the lower edge

    GameController* gc = nullptr;
    std::vector<std::string> clipboard, opened, notices;
};

// The browser's cards are the chain's checkpoints, exactly those stored as unlocked playable;
// keys step to one and Return restarts there behind the curtain.
TEST_F(PanelsRunTest, TheBrowserOffersTheUnlockedCheckpointsAndRestartsAtTheChosenOne) {
    std::vector<const Chunk*> checkpoints;
    for (const Chunk* c : ChunkTables::Records().chunkList) {
        if (c->hasCheckpoint) checkpoints.push_back(c);
    }
    ASSERT_GE(checkpoints.size(), 3u);
    const Chunk* chosen = checkpoints.back();
    for (const Chunk* c : checkpoints) Prefs::SetInt(StoredKeys::CheckpointUnlocked(c->name), 0);
    Prefs::SetInt(StoredKeys::CheckpointUnlocked(checkpoints[0]->name), 1);
    Prefs::SetInt(StoredKeys::CheckpointUnlocked(chosen->name), 1);

    logLines.clear();
    OpenPausePanel();
    Click(PAUSE_SELECT);
    PopUp* panel = PopUp::Active();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->id, PopUp::ID::CHECKPOINT_SELECT);
    EXPECT_TRUE(gc->paused);
    const SelectCheckpointUI& browser = *panel->Object().Get<SelectCheckpointUI>();
    std::set<std::string> unlocked, shown;
    for (const CheckpointCard& card : browser.cards) {
        shown.insert(card.name);
        if (card.unlocked) unlocked.insert(card.name);
    }
    EXPECT_EQ(shown.size(), checkpoints.size());
    EXPECT_EQ(unlocked, (std::set<std::string>{checkpoints[0]->name, chosen->name}));
    EXPECT_EQ(browser.currentCheckpoint, 0);
    Frames(PopUp::SLIDE_FRAMES + 1);

    TapFrame(Key::RIGHT);  // a locked one: Return does nothing
    TapFrame(Key::RETURN);
    EXPECT_EQ(Logged("RESET"), 0);
    EXPECT_EQ(PopUp::Active(), panel);
    for (size_t i = 1; i + 1 < checkpoints.size(); ++i) TapFrame(Key::RIGHT);
    EXPECT_EQ(browser.cards[size_t(browser.currentCheckpoint)].name, chosen->name);
    TapFrame(Key::RETURN);
    EXPECT_EQ(Logged("RESET"), 1);
    Frames(TransitionCanvas::IN_DELAY[0] + 1);
    EXPECT_EQ(Logged("new game"), 1);
    EXPECT_EQ(gc->progress.checkpointChunk, chosen);
    EXPECT_EQ(Prefs::GetString(StoredKeys::CHECKPOINT).value_or(""), chosen->name);
    EXPECT_FALSE(gc->paused);
    ASSERT_NE(gc->player, nullptr);
    EXPECT_GE(gc->player->Position().x, float(chosen->x * 16 - 16 * 4)) << "starts in that chunk";
}

// A drag across the open browser pages through its cards as the arrows do.
TEST_F(PanelsRunTest, SwipesPageThroughTheBrowser) {
    OpenPausePanel();
    Click(PAUSE_SELECT);
    Frames(PopUp::SLIDE_FRAMES + 1);
    const SelectCheckpointUI& browser = *PopUp::Active()->Object().Get<SelectCheckpointUI>();
    ASSERT_EQ(browser.currentCheckpoint, 0);
    const auto drag = [this](Vec2 from, float dx) {
        ASSERT_TRUE(Input::PostMouseButton(Window(from), 0, true));
        Frame();
        for (int i = 1; i <= 3; ++i) {
            ASSERT_TRUE(Input::PostMouseMotion(Window(from + Vec2(dx * float(i) / 3, 0))));
            Frame();
        }
        ASSERT_TRUE(Input::PostMouseButton(Window(from + Vec2(dx, 0)), 0, false));
        Frames(PopUp::SLIDE_FRAMES);
    };
    drag({-20, 40}, -40);  // over the card, leftwards: the next one
    EXPECT_EQ(browser.currentCheckpoint, 1);
    drag({-140, 0}, 40);  // beside the panel, rightwards: back
    EXPECT_EQ(browser.currentCheckpoint, 0);
    EXPECT_EQ(PopUp::Active()->id, PopUp::ID::CHECKPOINT_SELECT);
}

// Escape in the browser goes back to the pause panel, still paused; Escape there resumes,
// and the checkpoint stop's prompt, which the pause panel replaced, is back while the
// character still waits at the start; a direction then sends it on.
TEST_F(PanelsRunTest, EscapeLeavesTheBrowserForThePausePanelAndResumingBringsThePromptBack) {
    ASSERT_EQ(gc->state, GameController::State::CHECKPOINT_PROMPT);
    OpenPausePanel();
    Click(PAUSE_SELECT);
    Frames(PopUp::SLIDE_FRAMES + 1);
    TapFrame(Key::ESCAPE);
    ASSERT_NE(PopUp::Active(), nullptr);
    EXPECT_EQ(PopUp::Active()->id, PopUp::ID::PAUSE);
    EXPECT_TRUE(gc->paused);
    Frames(PopUp::SLIDE_FRAMES + 1);
    TapFrame(Key::ESCAPE);
    EXPECT_FALSE(gc->paused);
    const float waitingAt = gc->player->Position().x;
    Frames(PopUp::SLIDE_FRAMES + 2);
    ASSERT_NE(PopUp::Active(), nullptr);
    EXPECT_EQ(PopUp::Active()->id, PopUp::ID::REVIVE);
    EXPECT_EQ(gc->state, GameController::State::CHECKPOINT_PROMPT);
    EXPECT_EQ(gc->player->Position().x, waitingAt) << "still waiting";
    TapFrame(Key::RIGHT);
    Frames(PopUp::MOVE_FRAMES + 2);
    EXPECT_EQ(gc->state, GameController::State::IDLE);
    EXPECT_EQ(PopUp::Active(), nullptr);
}

// The browser opens from the checkpoint stop too, pausing the game under it; and the keys
// alone reach it from the pause panel: the arrows move the highlight, Return presses.
TEST_F(PanelsRunTest, TheBrowserOpensFromTheStopAndByKeysFromThePausePanel) {
    ASSERT_EQ(PopUp::Active()->id, PopUp::ID::REVIVE);
    Frames(PopUp::MOVE_FRAMES + 1);
    ASSERT_FALSE(gc->paused);
    Click(PROMPT_SELECT);
    ASSERT_NE(PopUp::Active(), nullptr);
    EXPECT_EQ(PopUp::Active()->id, PopUp::ID::CHECKPOINT_SELECT);
    EXPECT_TRUE(gc->paused);
    EXPECT_EQ(gc->state, GameController::State::CHECKPOINT_PROMPT) << "the click is no direction";
    Frames(PopUp::SLIDE_FRAMES + 1);
    TapFrame(Key::ESCAPE);
    EXPECT_EQ(PopUp::Active()->id, PopUp::ID::PAUSE);
    Frames(PopUp::SLIDE_FRAMES + 1);
    TapFrame(Key::A);  // the first move goes on from resume, the default
    EXPECT_EQ(PopUp::Active()->padButtons[size_t(PopUp::Active()->highlighted)]->Object().name,
              "SelectCheckpointButton");
    TapFrame(Key::RETURN);
    EXPECT_EQ(PopUp::Active()->id, PopUp::ID::CHECKPOINT_SELECT);
    EXPECT_TRUE(gc->paused);
}

// The stop's share button puts the progress message on the clipboard and says so; the click
// on it is no direction for the character.
TEST_F(PanelsRunTest, TheShareButtonCopiesTheMessageAndShowsTheNotice) {
    ASSERT_NE(PopUp::Active(), nullptr);
    ASSERT_EQ(PopUp::Active()->id, PopUp::ID::REVIVE);
    Frames(PopUp::MOVE_FRAMES + 1);
    Click(PROMPT_SHARE);
    ASSERT_EQ(clipboard.size(), 1u);
    EXPECT_EQ(clipboard[0], "I got to checkpoint 0 in Dip Flux! How far did you get? " + GameServices::WebPageUrl() + " ");
    EXPECT_FALSE(GameServices::WebPageUrl().empty());
    EXPECT_EQ(notices, (std::vector<std::string>{"Copied to the clipboard"}));
    EXPECT_EQ(gc->state, GameController::State::CHECKPOINT_PROMPT);
}

// The maker's panel opens from the pause panel; its button opens the maker's page only when
// the setting is an http or https address; its back button returns to the pause panel.
TEST_F(PanelsRunTest, TheMakersButtonOpensOnlyAWebAddress) {
    OpenPausePanel();
    Click(PAUSE_GAMES);
    ASSERT_NE(PopUp::Active(), nullptr);
    ASSERT_EQ(PopUp::Active()->id, PopUp::ID::MORE_QUILLET);
    Frames(PopUp::MOVE_FRAMES + 1);
    const std::string shipped = GameServices::MoreQuilletUrl();
    ASSERT_TRUE(GameServices::IsWebAddress(shipped));
    Click(MAKER_PAGE);
    EXPECT_EQ(opened, (std::vector<std::string>{shipped}));
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "https://", ""}) {
        SCOPED_TRACE(url);
        GameServices::SetMoreQuilletUrl(url);
        logLines.clear();
        Click(MAKER_PAGE);
        EXPECT_EQ(opened.size(), 1u) << "refused";
        EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                                [](const std::string& l) { return l.find("more games: refused") == 0; }),
                  1);
    }
    Click(MAKER_BACK);
    ASSERT_NE(PopUp::Active(), nullptr);
    EXPECT_EQ(PopUp::Active()->id, PopUp::ID::PAUSE);
    EXPECT_TRUE(gc->paused);
}

}  // namespace
