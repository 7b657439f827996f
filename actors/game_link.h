#pragma once
// GameLink: what level objects ask of the game controller. actors/ never includes game/,
// so the controller fills these in when a game starts; each call is skipped while unset.

#include <functional>

class Checkpoint;

struct GameLink {
    // The controller is in normal play (no prompt, camera pan or ending).
    static std::function<bool()> idle;
    // From now on the world origin may be moved back (a checkpoint was reached).
    static std::function<void()> protectPhysics;
    // A locked checkpoint was reached: the controller unlocks it.
    static std::function<void(Checkpoint&)> unlockCheckpoint;
    // The character stopped at an unlocked checkpoint: the prompt opens.
    static std::function<void()> openPrompt;

    static bool Idle() { return !idle || idle(); }
    static void Reset();
};
