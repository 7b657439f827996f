#pragma once
// A frame of the shipped game in an offscreen engine, for the programs that draw the
// interface over it into PNG files for a look at its layout.

#include <string>

class Engine;

// The data folder, the seeded random stream, the physics and sorting layers and the game
// scene, loaded in the engine with an offscreen renderer. False when any step fails.
bool StartGameFrame(Engine& engine);
void RunFrames(Engine& engine, int frames);
// The scene and its canvas drawn into the PNG at path. False when it cannot be written.
bool WriteFrame(Engine& engine, const std::string& path);
