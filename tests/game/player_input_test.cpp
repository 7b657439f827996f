/*
 * Checks how keys, pad buttons and swipes become one direction per frame, and how a run's
 * directions are recorded and played back. The tests put raw states into Input; ReadLive picks a
 * direction from them by priority, while Current gives the frame's direction, from a replay if one
 * is in use. Frames are counted from Begin using Time::clock.frameCount, which the tests advance
 * themselves. All of this state belongs to the process, so the fixture resets it around each test.
 */
#include "game/player_input.h"

#include <gtest/gtest.h>

#include "game/assists.h"
#include "platform/game_time.h"
#include "platform/input.h"
#include "platform/log.h"
#include "util/rng.h"

namespace {

class PlayerInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogOutput::Reset();
        LogOutput::SetEchoToStderr(false);
        Input::Reset();
        PlayerInput::Reset();
        Time::Reset();
        // The recording takes its seed from here; the replay test expects 4242 back.
        Rng::Init(4242);
    }
    void TearDown() override {
        Input::Reset();
        PlayerInput::Reset();
        Time::Reset();
        Rng::Reset();
        LogOutput::Reset();
    }
    // One frame update: this frame's keys held, the player reads twice, the frame ends.
    TileDir Frame(const std::vector<Key>& held) {
        // Starting the frame comes first, because it drops the taps left from the frame before.
        Input::BeginFrame();
        // Input remembers keys from frame to frame, so every direction key is let go before this
        // frame's keys are pressed. Otherwise a key from an earlier call would still steer.
        for (Key k : {Key::UP, Key::DOWN, Key::LEFT, Key::RIGHT, Key::W, Key::A, Key::S, Key::D}) {
            Input::SetKey(k, false);
        }
        for (Key k : held) Input::SetKey(k, true);
        const TileDir first = PlayerInput::Current();
        EXPECT_EQ(PlayerInput::Current(), first);  // a second read in the frame agrees
        // Advanced only after both reads, so they fall in the same frame and the next call gets
        // the next number.
        ++Time::clock.frameCount;
        return first;
    }
};

TEST_F(PlayerInputTest, LiveDirectionsFollowTheirPriority) {
    // Tapped keys and buttons were pressed and released between two frame updates.
    struct Case {
        const char* name;
        std::vector<Key> keys;
        std::vector<PadButton> buttons;
        TileDir swipe;
        TileDir expected;
        std::vector<Key> tappedKeys = {};
        std::vector<PadButton> tappedButtons = {};
    };
    // From weakest to strongest: horizontal, vertical, pad button, swipe. A tap ranks exactly as
    // if it were held, so a tapped S still beats a held Right, and a held W beats a tapped Left.
    const std::vector<Case> cases = {
        {"nothing", {}, {}, TileDir::NONE, TileDir::NONE},
        {"up", {Key::UP}, {}, TileDir::NONE, TileDir::UP},
        {"vertical before horizontal", {Key::RIGHT, Key::DOWN}, {}, TileDir::NONE, TileDir::DOWN},
        {"left", {Key::A}, {}, TileDir::NONE, TileDir::LEFT},
        {"a button over the axes", {Key::UP}, {PadButton::A}, TileDir::NONE, TileDir::DOWN},
        {"right button wins over the others", {}, {PadButton::Y, PadButton::X, PadButton::B},
         TileDir::NONE, TileDir::RIGHT},
        {"a swipe over everything", {Key::UP}, {PadButton::B}, TileDir::LEFT, TileDir::LEFT},
        {"a tapped key", {}, {}, TileDir::NONE, TileDir::UP, {Key::UP}},
        {"a tapped d-pad", {}, {}, TileDir::NONE, TileDir::LEFT, {}, {PadButton::DPAD_LEFT}},
        {"a tapped vertical before a held horizontal", {Key::RIGHT}, {}, TileDir::NONE, TileDir::DOWN, {Key::S}},
        {"a held vertical before a tapped horizontal", {Key::W}, {}, TileDir::NONE, TileDir::UP, {Key::LEFT}},
        {"a tapped button over a held key", {Key::UP}, {}, TileDir::NONE, TileDir::DOWN, {}, {PadButton::A}},
        {"a held right button over a tapped one", {}, {PadButton::B}, TileDir::NONE, TileDir::RIGHT, {}, {PadButton::X}},
        {"a swipe over a tap", {}, {}, TileDir::RIGHT, TileDir::RIGHT, {Key::UP}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the keys, buttons and taps of the row before, which would otherwise mix into this
        // one.
        Input::Reset();
        for (Key k : c.keys) Input::SetKey(k, true);
        for (PadButton b : c.buttons) Input::SetPadButton(b, true);
        // Pressed and let go without a new frame in between, which is what makes it a tap: the key
        // is up by the time ReadLive looks.
        for (Key k : c.tappedKeys) {
            Input::SetKey(k, true);
            Input::SetKey(k, false);
        }
        for (PadButton b : c.tappedButtons) {
            Input::SetPadButton(b, true);
            Input::SetPadButton(b, false);
        }
        // Copied so that the reader holds the value itself and not a reference to the loop's row.
        const TileDir swipe = c.swipe;
        PlayerInput::SetSwipeReader([swipe] { return swipe; });
        EXPECT_EQ(PlayerInput::ReadLive(), c.expected);
    }
    // The tap belongs to its frame only.
    Input::Reset();
    // The last row left a reader that gives RIGHT. It has to go, or the check for NONE below would
    // see that swipe.
    PlayerInput::SetSwipeReader(nullptr);
    Input::SetKey(Key::UP, true);
    Input::SetKey(Key::UP, false);
    Input::BeginFrame();
    EXPECT_EQ(PlayerInput::ReadLive(), TileDir::NONE);
}

// The fixed buttons make the same move in either world and facing: the direction is the
// one that makes it there, and the direction keys no longer steer.
TEST_F(PlayerInputTest, TheFixedButtonsGiveTheirMoveInEitherWorldAndTheArrowsStop) {
    // The fixture does not reset Assists, so this test must switch them off itself, as it does
    // before its last check.
    Assists::SetFixedButtons(true);
    struct Case {
        const char* name;
        std::vector<Key> keys;
        std::vector<PadButton> buttons;
        TileWorld world;
        TileDir facing, expected;
    };
    // A jump goes up in world A and down in world B, and a swap goes the other way, so the same
    // button gives opposite directions in the two worlds. Turn depends only on the facing and
    // gives its opposite.
    const Case cases[] = {
        {"Z jumps up in world A", {Key::Z}, {}, TileWorld::A, TileDir::RIGHT, TileDir::UP},
        {"Z jumps down in world B", {Key::Z}, {}, TileWorld::B, TileDir::RIGHT, TileDir::DOWN},
        {"X swaps down in world A", {Key::X}, {}, TileWorld::A, TileDir::LEFT, TileDir::DOWN},
        {"the pad's X swaps up in world B", {}, {PadButton::X}, TileWorld::B, TileDir::LEFT, TileDir::UP},
        {"C turns a right-facing character left", {Key::C}, {}, TileWorld::B, TileDir::RIGHT, TileDir::LEFT},
        {"the pad's B turns a left-facing one right", {}, {PadButton::B}, TileWorld::A, TileDir::LEFT, TileDir::RIGHT},
        {"turn wins over jump", {Key::SPACE, Key::C}, {}, TileWorld::A, TileDir::RIGHT, TileDir::LEFT},
        {"the arrows do nothing", {Key::UP, Key::LEFT}, {}, TileWorld::A, TileDir::RIGHT, TileDir::NONE},
        {"nor does the d-pad", {}, {PadButton::DPAD_DOWN}, TileWorld::A, TileDir::RIGHT, TileDir::NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input::Reset();
        for (Key k : c.keys) Input::SetKey(k, true);
        for (PadButton b : c.buttons) Input::SetPadButton(b, true);
        EXPECT_EQ(PlayerInput::ReadLive(c.world, c.facing), c.expected);
    }
    // A character waiting at a stop takes any of them as the way on alone.
    Input::Reset();
    Input::SetKey(Key::X, true);
    // The last argument says that the character is waiting. X would otherwise be a swap, DOWN in
    // world A; here it gives LEFT, the way the character faces.
    EXPECT_EQ(PlayerInput::ReadLive(TileWorld::A, TileDir::LEFT, true), TileDir::LEFT);
    Assists::Reset();
    Input::Reset();
    Input::SetKey(Key::Z, true);
    EXPECT_EQ(PlayerInput::ReadLive(), TileDir::NONE) << "off, Z is nobody's";
}

TEST_F(PlayerInputTest, ARecordedRunReplaysFrameByFrame) {
    Time::clock.frameCount = 12;  // the scene starts later than the process
    // Frames are numbered from this call, so process frame 12 becomes frame 0 of the recording.
    PlayerInput::Begin("Main");
    const std::vector<std::vector<Key>> play = {{}, {Key::UP}, {Key::UP}, {}, {Key::S}, {}, {Key::LEFT}, {}};
    std::vector<TileDir> given;
    // Keeps what the game was given in each frame, to compare with the playback later.
    for (const auto& keys : play) given.push_back(Frame(keys));
    Frame({});  // a frame nobody reads still counts towards the end

    const Replay recorded = PlayerInput::Recorded();
    EXPECT_EQ(recorded.seed, 4242u);
    EXPECT_EQ(recorded.scene, "Main");
    // Eight frames from the list and the extra one make 9.
    EXPECT_EQ(recorded.end, int64_t(play.size()) + 1);
    // Only frames with a direction are stored, and a held key is stored for each of its frames: Up
    // is held in frames 1 and 2, so both appear. Frames 0, 3, 5 and 7 are left out and read as
    // NONE.
    EXPECT_EQ(recorded.inputs, (std::map<int64_t, TileDir>{
                                   {1, TileDir::UP}, {2, TileDir::UP}, {4, TileDir::DOWN}, {6, TileDir::LEFT}}));

    // Through the text form and back, then played with other keys held: the replay wins.
    Replay parsed;
    std::string error;
    ASSERT_TRUE(ParseReplay(FormatReplay(recorded), parsed, error)) << error;
    // A different start from the recording's 12, which shows that playback does not depend on the
    // process's own frame count.
    Time::clock.frameCount = 500;
    PlayerInput::Begin("Main", &parsed);
    EXPECT_TRUE(PlayerInput::Replaying());
    for (size_t i = 0; i < given.size(); ++i) {
        // Right is held throughout and would steer in every frame if live input were read. Even in
        // frames where the replay has nothing, the answer must be NONE and not RIGHT.
        EXPECT_EQ(Frame({Key::RIGHT}), given[i]) << "frame " << i;
    }
    EXPECT_EQ(PlayerInput::Recorded().inputs, recorded.inputs);  // a replay records what it gave

    // A run that writes no recording keeps none, however long it plays.
    PlayerInput::SetKeepRecording(false);
    // The replay still steers with recording off; only the keeping of inputs stops.
    PlayerInput::Begin("Main", &parsed);
    for (size_t i = 0; i < given.size(); ++i) EXPECT_EQ(Frame({}), given[i]) << "frame " << i;
    EXPECT_TRUE(PlayerInput::Recorded().inputs.empty());
    // The end is still counted, to 8 this time, because the extra frame is not played here.
    EXPECT_EQ(PlayerInput::Recorded().end, int64_t(given.size()));
}

TEST_F(PlayerInputTest, AReplayOfAnotherSceneIsNotUsed) {
    Replay replay;
    replay.scene = "Main";
    // Placed at frame 0, so a replay wrongly taken up would show as UP in the first frame read
    // below.
    replay.inputs[0] = TileDir::UP;
    // The replay names Main and the scene is Title, so Begin ignores it and live input is read
    // instead.
    PlayerInput::Begin("Title", &replay);
    EXPECT_FALSE(PlayerInput::Replaying());
    EXPECT_EQ(Frame({}), TileDir::NONE);
}

}  // namespace
