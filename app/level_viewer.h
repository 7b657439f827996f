#pragma once
// The level viewer for authors, scene "level-viewer" (--view-level): the chain as the game
// streams it, every tile drawn, animated and carrying its colliders, without a character.
// Keys: arrows (or a mouse drag) move the camera, Shift moves faster; N / P jump to the
// next / previous chunk; W flips the view to the other world; C draws collider outlines;
// Backspace goes back to the start.

class Engine;

inline constexpr const char* LEVEL_VIEWER_SCENE = "level-viewer";

// Registers the scene with the scene registry.
void RegisterLevelViewer();
// Builds the viewer into the engine's scene (the registered builder).
void BuildLevelViewer(Engine& engine);
