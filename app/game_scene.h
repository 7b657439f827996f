#pragma once
// The game scene "Main": the pool, the catalogue and layer tables, the game controller on
// the engine's camera, the swipe plate read from the pointer, the HUD over it (GameUI, with
// the level error line over the panels), and the run figures.

class Engine;

inline constexpr const char* GAME_SCENE = "Main";

void RegisterGameScene();
void BuildGameScene(Engine& engine);
