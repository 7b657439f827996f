// The shipped level's first stretch (c00 to c04's checkpoint) played by a player who does
// only what the hints say: one press of the hinted move a while after each hint comes up,
// nothing else but the set-off from the pole. Through the game as the binary runs it, with
// key taps as a window delivers them.

#include <gtest/gtest.h>

#include "actors/player.h"
#include "app/game_scene.h"
#include "game/game_controller.h"
#include "platform/input.h"
#include "tests/app/headless_engine.h"
#include "ui/game_ui.h"
#include "ui/tutorial.h"
#include "world/chunk.h"

namespace {

class TeachingRouteTest : public HeadlessEngine {
protected:
    struct Outcome {
        int deaths = 0;
        std::string checkpoint;
        int firstHintFrame = -1;  // frame updates from the set-off to the first hint
        int presses = 0;
    };
    // Sets off from the first pole, then presses each hint's move `delay` frame updates
    // after the hint came up, until c04's checkpoint or the frame limit.
    Outcome FollowTheHints(int delay) {
        drawing = true;  // a window to take the key events
        Start(GAME_SCENE);
        GameController* gc = GameController::In(engine->GetScene());
        EXPECT_NE(gc, nullptr);
        Outcome out;
        if (!gc || !gc->gameUI) return out;
        Frames(2);
        PostTap(Key::RIGHT);  // the checkpoint prompt: any arrow sets off
        int shownFor = -1;    // frame updates the current hint has been up; -1: none up
        for (int f = 0; f < 1500; ++f) {
            Frame();
            const GameUI& ui = *gc->gameUI;
            const Player* p = gc->player;
            if (!ui.tutorialAnim || !p) {
                shownFor = -1;
            } else if (++shownFor == 0 && out.firstHintFrame < 0) {
                out.firstHintFrame = f + 1;
            }
            if (shownFor == delay) {
                const bool b = p->world == TileWorld::B;
                const bool jump = TutorialHint::MoveOf(ui.tutorialN) == TutorialHint::Move::JUMP;
                // Away from the other world jumps, towards it swaps.
                PostTap(jump != b ? Key::UP : Key::DOWN);
                out.presses += 1;
            }
            if (gc->progress.checkpointChunk && gc->progress.checkpointChunk->name == "c04") break;
        }
        out.deaths = gc->ledger.Tally().Of(RunEvent::DEATH);
        out.checkpoint = gc->progress.checkpointChunk ? gc->progress.checkpointChunk->name : "";
        return out;
    }
};

// Quick, middling and slow reactions to each hint all reach the second checkpoint alive:
// every move the stretch needs is hinted, and a hint stays up long enough to act on.
TEST_F(TeachingRouteTest, AHintFollowerReachesTheSecondCheckpointWithoutADeath) {
    for (int delay : {2, 12, 22}) {
        SCOPED_TRACE("pressed " + std::to_string(delay) + " frame updates after each hint came up");
        const Outcome out = FollowTheHints(delay);
        EXPECT_EQ(out.deaths, 0);
        EXPECT_EQ(out.checkpoint, "c04");
        // Two jumps in c00, one in c01, one in c03 and its two swaps: no hint goes unused.
        EXPECT_EQ(out.presses, 6);
        // The first hint comes up within a second of setting off.
        EXPECT_GE(out.firstHintFrame, 0);
        EXPECT_LE(out.firstHintFrame, 30);
        Stop();
        HeadlessEngine::SetUp();
    }
}

}  // namespace
