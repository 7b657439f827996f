#pragma once
// GameLink: what the character and the level objects ask of the game they belong to: the
// level's listener widened by the actors' calls. actors/ never includes game/; the game
// controller owns one and hands it to its map, so it is gone with the game and nothing
// keeps a pointer into an old one. Every call has a default for a level without a game.

#include <functional>
#include <string>

#include "actors/run_event.h"
#include "level/level_listener.h"
#include "platform/math_types.h"
#include "world/tile_dir.h"

class Checkpoint;
class CheckpointProgress;
class Player;
class Tile;

class GameLink : public LevelListener {
public:
    // This frame update's input direction (keys, pad, swipe or replay).
    virtual TileDir ReadInput() { return TileDir::NONE; }
    // The frame count of the running game, for turn timing.
    virtual int FrameCount() const { return 0; }
    // Shakes the camera by (x, y).
    virtual void Shake(float /*x*/, float /*y*/) {}
    // The character died (the controller starts its countdown).
    virtual void PlayerDied() {}
    // The controller is in normal play (no prompt, camera pan or ending).
    virtual bool Idle() const { return true; }
    // From now on the world origin may be moved back (a checkpoint was reached).
    virtual void ProtectPhysics() {}
    // A locked checkpoint was reached: true when the controller took it over (it unlocks
    // c); false, and the checkpoint unlocks itself.
    virtual bool UnlockCheckpoint(Checkpoint& /*c*/) { return false; }
    // The character stopped at an unlocked checkpoint: the prompt opens.
    virtual void OpenPrompt() {}
    // The game's checkpoint progress; null without a game.
    virtual CheckpointProgress* Progress() { return nullptr; }
    // The game's character, null before its start (or without a game).
    virtual Player* ThePlayer() const { return nullptr; }
    // v (under the level's anchor) lies inside the camera's view widened by border units.
    virtual bool OnScreen(Vec3 /*v*/, float /*border*/) const { return false; }
    // The level-testing modes: progress such as gems is kept only until the next game.
    virtual bool Debugging() const { return false; }
    // The game's gem count (the stored balance the HUD shows).
    virtual int Gems() const { return 0; }
    // A moment the run counts; id names the killed enemy's tile for KILL ("BatA"). A
    // taken gem raises the gem count by one (stored, with the lifetime total and the gem
    // achievements); kills and crossings count towards their achievements.
    virtual void Count(RunEvent /*event*/, const std::string& /*id*/) {}
    void Count(RunEvent event) { Count(event, std::string()); }
    // The camera eases over frames to target (plus the look-ahead for facing and world)
    // while the game waits; then action runs.
    virtual void CameraPan(Vec3 /*target*/, int /*frames*/, std::function<void()> /*action*/, TileDir /*facing*/,
                           TileWorld /*world*/) {}
    // The character was teleported: the camera follows it slowly for a while.
    virtual void TeleportCamera() {}
    // The end is reached: the HUD goes (trailer mode) and no revive panel comes up.
    virtual void HideUI() {}
    // The end cannon fired: the game stops in its ending state, the camera heads for
    // cameraTarget (under the level's anchor), the ending's achievement is unlocked.
    virtual void StartEnding(Vec3 /*cameraTarget*/) {}
    // The end cannon's firing is over: the game leaves for the ending after this update.
    virtual void EndGame() {}

    // The link of the game whose map made t, or null.
    static GameLink* Of(const Tile& t);
};
