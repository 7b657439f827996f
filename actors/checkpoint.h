#pragma once
// Checkpoint: the pole of a checkpoint chunk, where every game after a death restarts.
// LOCKED until the character first stops at it; then unlocked (stored at once under
// "checkpoint:" + the chunk's name) and SELECTED, the current checkpoint stored under
// "checkpoint". An older current checkpoint goes back to UNLOCKED. A HIDDEN checkpoint
// (a start without a pole) never changes and cannot be touched. A sign with the chunk's
// number (index + 1, two digits) hangs from the pole's arm.

#include <memory>
#include <string>

#include "actors/stop_pole.h"

class ScoreGfx;

class Checkpoint : public StopPole {
public:
    enum class State { LOCKED = 0, UNLOCKED = 1, SELECTED = 2, HIDDEN = 3 };

    static constexpr float NUM_X = -10.5f, NUM_Y = 96;
    static constexpr float SIGN_X = -8, SIGN_Y = 96;

    static Checkpoint* Create(TileContext* map, const TileDef& def, bool hidden);
    // The scene names of the states: "locked", "unlocked", "selected", "hide".
    static std::string StateStr(State s);
    // Stores the n-th chunk of the chunk list as unlocked.
    static void UnlockAt(int n);

    Checkpoint(TileContext* map, const TileDef& def, bool hidden);
    ~Checkpoint() override;
    void Built() override;

    // The landing action: stops the character; a locked checkpoint is unlocked by the
    // controller, an unlocked one becomes current and the prompt opens.
    void HitTrigger() override;
    void Select(bool animate);
    // The character's current checkpoint from now on (stored); the previous one goes back
    // to its unlocked look. Nothing without a character.
    void BecomeCurrent(bool animate);
    void Unlocked();  // back to the unlocked look (another checkpoint became current)
    void Unlock();
    void Kill(bool pool) override;

    State state = State::LOCKED;
    std::unique_ptr<ScoreGfx> num;

private:
    bool hidden;
};
