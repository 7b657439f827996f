#pragma once
// The engine's process-wide state back to a fresh process's, in one call: the layer and
// sorting-layer tables, sprites, assets, scene builders, input, time, the data folder,
// the preference store (empty, in memory) and the audio back-end (the device-free one).
// The log is left alone (a test's capture stays). For tests, benchmarks and replays.

void ResetPlatformProcessState();
