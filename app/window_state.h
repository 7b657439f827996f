#pragma once
// The window remembered between runs in the preference store: its size, place and full
// screen. --windowed, --fullscreen and --scale override the stored state for one run
// (a scale asks for a window). On a handheld (Steam Deck, Steam's Big Picture) the game
// starts full screen unless --windowed or --scale asks for a window.

#include "app/command_line.h"

class Engine;
struct EngineOptions;

// True when Steam says the game runs on a handheld or a television (SteamDeck, SteamTenfoot).
bool OnAHandheld();

// Fills the engine's window options from the command line and the stored window.
void ApplyStoredWindow(const Options& options, EngineOptions& engineOptions);

// Stores the running window's state (nothing for a headless run or without a window).
void StoreWindow(Engine& engine);
