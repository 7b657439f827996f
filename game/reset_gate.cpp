/*
 * Lets one reset through by holding a flag from Ask to NewGameStarted; a refusal changes nothing.
 */
#include "game/reset_gate.h"

#include "platform/log.h"
#include "ui/transition_canvas.h"

bool ResetGate::Ask(bool ending) {
    if (ending || pending || TransitionCanvas::Current()) {
        Log("reset dropped: %s", ending ? "the ending has begun" : "one is under way");
        return false;
    }
    pending = true;
    return true;
}
