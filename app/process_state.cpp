/*
 * Resets the game's process state first, then the run plumbing's.
 */
#include "app/process_state.h"

#include "app/replay_run.h"

void ResetAppProcessState() {
    ResetProcessState();
    ResetRun();
}
