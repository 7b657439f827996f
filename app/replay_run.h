#pragma once
// --replay and --record around the engine's run: the replay is read before the game
// starts (its seed and scene are used; the run stops after its end frames unless --frames
// says otherwise), the per-frame input source is started with the scene, and at exit the
// recording is written and the --stats figures printed.

#include <string>

#include "app/command_line.h"
#include "game/time_trial.h"

class Engine;

// Reads the --replay file and applies it to options (seed, scene, frames). False with
// "FILE: line N: what" (or "FILE: cannot be read") in error; the game must not start.
bool PrepareRun(Options& options, std::string& error);

// A replay plays by the assists its header names, with this run's own switches added;
// the stored options are not its.
void FixReplayAssists(const Options& options);

// After the level is read, before the engine starts: a replay made with another version
// of the game or another level is warned of in the log; its start line makes its
// checkpoint chunk the stored, unlocked one. False with "FILE: line N: what" in error for
// a name that is no checkpoint chunk of the chain; the game must not start.

bool ApplyReplayStart(const Options& options, std::string& error);

// After the level is read: the player's bests (BestsFolder), those whose replay changed
// since it was proven proven again.
void PrepareBests(const Options& options);
// What the game scene's timer is given: --timer, the bests and the run's recording.
TimeTrial::Options TimeTrialOptions(const Options& options);

// After the start scene is loaded: starts the input source and the frame figures.
void AttachRun(Engine& engine, const Options& options);

// After the run: proves the run's new bests, writes --record and prints --stats. Returns the exit status: status, or
// 1 when the recording could not be written.
int FinishRun(Engine& engine, const Options& options, int status);

void ResetRun();  // no replay loaded, for tests
