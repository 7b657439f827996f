#pragma once
// EditorSession: what the editor keeps while the author plays the chunk and comes back:
// the chunk with its whole undo history, the level and chunk it is saved as, the cursor,
// the view, the palette choice, and the level source to put back when playing ends. It
// lives on one top object kept across scene loads ("editorSession"); the editor scene
// finds it there, so nothing about it is process-wide.

#include <string>

#include "editor/edit_history.h"
#include "platform/behaviour.h"
#include "platform/math_types.h"
#include "platform/preference_store.h"
#include "world/chunk_tables.h"

class Scene;

class EditorSession : public Behaviour {
public:
    static constexpr const char* KIND = "EditorSession";
    static constexpr const char* OBJECT_NAME = "editorSession";
    const char* KindName() const override { return KIND; }

    // The scene's session; null when there is none.
    static EditorSession* Find(Scene& scene);
    // The scene's session, made (and kept across loads) when there is none.
    static EditorSession& FindOrCreate(Scene& scene);

    // Opens a chunk document file (or a new chunk there when the file does not exist) as
    // the start of the next editor scene. Said on screen: status.
    void OpenFile(const std::string& file);
    // A new chunk in a new level.
    void OpenNew();
    // Opens chunk `chunk` of a user level.
    void OpenLevel(const std::string& level, const std::string& chunk);

    // Play started from the editor: the game's R comes back here.
    bool Playing() const { return playing; }
    // Puts back the level the process read before play started (after play, or when the
    // game is left for another scene).
    void EndPlay();
    // Switches the level tables to a folder for play, remembering the source to go back to;
    // fromEditor: the game's R comes back to the editor.
    bool BeginPlay(const std::string& folder, std::string& why, bool fromEditor = true);
    bool PlayingFromEditor() const { return playing && returnToEditor; }

    EditHistory history;
    std::string level, chunk;  // saved as this chunk of this user level
    bool opened = false;       // OpenFile/OpenNew/OpenLevel ran
    bool dirty = false;        // edits since the last save
    std::string status;        // the message the next scene shows first
    Pos cursor{0, 0};
    Vec2 view{0, 0};           // the camera's centre, world units
    float zoom = 1;
    int paletteIndex = 0;
    int turns = 0;
    bool mirrored = false;

private:
    bool playing = false;
    bool returnToEditor = false;
    LevelSource before;
    // The player's store as it was when play began: play keeps its progress (checkpoints,
    // gems, achievements) in memory only, and this comes back when it ends.
    PreferenceStore storeBefore;
};
