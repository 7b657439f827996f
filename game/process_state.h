#pragma once
// The one reset of everything the game keeps in the process between scenes, in layer
// order from the engine up: ResetLevelProcessState, then the game's own (the controller's
// gem counters and origin-shift switch, the start-up sequence, the input source and
// recording, the run figures, the state-hash feeder), the pop-ups and swipes, and the
// achievements. What a fresh process starts with; for tests, benchmarks and replays that
// run many games in one process. The game itself never calls it.

void ResetProcessState();
