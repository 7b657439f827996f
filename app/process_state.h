#pragma once
// ResetProcessState (game/process_state.h) and the run plumbing of the binary (the replay
// loaded, the recording, the run figures): a fresh process's state for the app's tests.

#include "game/process_state.h"

void ResetAppProcessState();
