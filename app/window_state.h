#pragma once
// The window remembered between runs in the preference store: its size, place and full
// screen. --windowed, --fullscreen and --scale override the stored state for one run
// (a scale asks for a window).

#include "app/command_line.h"

class Engine;
struct EngineOptions;

// Fills the engine's window options from the command line and the stored window.
void ApplyStoredWindow(const Options& options, EngineOptions& engineOptions);

// Stores the running window's state (nothing for a headless run or without a window).
void StoreWindow(Engine& engine);
