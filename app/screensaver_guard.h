#pragma once
// The desktop's screensaver: held off only while the character is running in the game
// scene; allowed while paused, at a checkpoint's prompt, in the ending and on every
// front-end screen, so a game left alone still lets the screen blank.

class Engine;
class Scene;

// True while the scene's game is running on its own (not paused, not waiting for a direction).
bool GameIsRunning(const Scene& scene);

// Adds the kept "ScreensaverGuard" object, which checks once per frame update.
void AddScreensaverGuard(Engine& engine);
