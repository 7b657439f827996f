#pragma once
// The desktop's screens behind the game service's calls: the achievements screen (a
// scene of ours), the leaderboard's local best (a notice), the exit question (a panel
// over the running scene; yes writes the store and ends the engine's loop, so the run
// closes as after the window's close button) and the notice line over every scene.

class Engine;

// Installs the handlers for engine and adds the notice line to its scene. The engine must
// outlive the handlers (ResetProcessState drops them).
void InstallDesktopScreens(Engine& engine);
