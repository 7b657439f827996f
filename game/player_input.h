#pragma once
// PlayerInput: the player's input direction of the current frame update, from one source:
// the keys' "Horizontal"/"Vertical" axes, the first pad's shoulder and face buttons and
// this frame's swipe (live play), or a replay. With the fixed buttons, the jump, swap and
// turn buttons steer instead of the directions, each turned into the direction that
// makes its move for the character's world and facing, so a replay records directions
// either way. Frames are counted from the last Begin (the
// scene's start). Whatever it gives is recorded, so a live run can be written as a replay.
// The first read in a frame update decides; later reads in it give the same direction.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/replay_file.h"
#include "world/tile_dir.h"

class PlayerInput {
public:
    // The swipe of this frame (the swipe plate's), set by the game's start-up; null: none.
    static void SetSwipeReader(std::function<TileDir()> reader) { state.swipeReader = std::move(reader); }
    // Whether inputs are recorded (a run with --record); off, a long run keeps nothing.
    static void SetKeepRecording(bool keep) { state.keepRecording = keep; }
    // A new run of scene sceneName from this frame update on: frame 0, empty recording.
    // With a replay, its inputs are given instead of live ones while the scene is its scene.
    static void Begin(const std::string& sceneName, const Replay* replay = nullptr);
    // This frame update's direction (UP, RIGHT, DOWN, LEFT or NONE); records it. world,
    // facing and waiting (at a checkpoint's stop or a stop after quick turns): the
    // character's, which the fixed buttons' moves depend on.
    static TileDir Current(TileWorld world = TileWorld::A, TileDir facing = TileDir::RIGHT, bool waiting = false);
    // Live input as the keys, pad and swipe give it in this frame: vertical before
    // horizontal, any held button over the axes, a swipe over everything. A key or button
    // tapped between two frame updates counts as held in this one.
    static TileDir ReadLive(TileWorld world = TileWorld::A, TileDir facing = TileDir::RIGHT, bool waiting = false);
    // The fixed buttons' direction alone: jump, then swap, then turn, a later one held
    // replacing an earlier one. While the character waits, any of them is the way on
    // alone: the facing's own direction, which makes no move.
    static TileDir ReadFixed(TileWorld world, TileDir facing, bool waiting = false);
    // Frame updates since Begin.
    static int64_t Frame();
    static bool Replaying() { return state.run.replay != nullptr; }
    // The replay given since Begin; null: live input.
    static const Replay* Source() { return state.run.replay; }
    // A key or click of this frame update, kept in the recording (when recording).
    static void RecordEvent(const ReplayEvent& event) {
        if (state.keepRecording) state.run.recording.events[Frame()].push_back(event);
    }
    // What has been given so far as a replay: the seed, the scene, each frame with input,
    // end = the frame updates since Begin.
    static Replay Recorded();

    // The guide: route's directions from frame update `from` on (as the route's frame 0),
    // given as the player's own and recorded as such, until a live (or replayed) direction
    // comes: that one takes over for good, in the same game.
    static void Guide(std::shared_ptr<const Replay> route, int64_t from);
    static void StopGuide() { state.guide.reset(); }
    static bool Guiding() { return state.guide != nullptr; }

    static void Reset();  // no run, live input, nothing recorded

private:
    // The run since the last Begin.
    struct Run {
        const Replay* replay = nullptr;
        std::string scene;
        int64_t startFrame = 0;
        int64_t lastFrame = -1;  // the frame update `last` belongs to; -1: none yet
        TileDir last = TileDir::NONE;
        Replay recording;
    };
    // One per process, as there is one player's input: where it is read and the run.
    struct State {
        std::function<TileDir()> swipeReader;
        bool keepRecording = true;
        Run run;
        std::shared_ptr<const Replay> guide;  // outlives a scene's Begin, as the game it guides
        int64_t guideFrom = 0;
    };
    static State state;
};
