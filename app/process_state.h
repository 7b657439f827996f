#pragma once
// The one reset of everything the process keeps between scenes, in layer order from the
// engine up: what a fresh process starts with. For tests, benchmarks and replays that run
// many games in one process; the game itself never calls it.

void ResetProcessState();
