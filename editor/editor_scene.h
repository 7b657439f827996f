#pragma once
// The editor's scenes: "Editor" (the level editor over one chunk) and what the rest of
// the game calls to reach it.

#include <string>

class Engine;
class Scene;

inline constexpr const char* EDITOR_SCENE = "Editor";

// Registers "Editor" and the level picker "Levels" with the scene registry.
void RegisterEditorScene();
// Builds the editor into the engine's scene: the session's chunk, or a new one.
void BuildEditorScene(Engine& engine);
// --edit FILE: the next editor scene opens FILE (a new chunk there when it is missing).
// OpenNewInEditor: the next editor scene starts a new level.
void OpenInEditor(Scene& scene, const std::string& file);
void OpenNewInEditor(Scene& scene);
// For the game scene: when play was started from the editor, the function that takes the
// player back to it (the game's R); empty otherwise.
bool PlayingFromEditor(Scene& scene);
void ReturnToEditor();
// For scenes other than the game: play from the editor is over, the level read before it
// goes back into the tables.
void EndEditorPlay(Scene& scene);
