#pragma once
// LevelPicker: the "Levels" scene, the player's own levels reached from the title. A list
// of the level folders (name, chunks, whether the last proof found the level playable);
// play, edit, make a new one, delete (asked first), export to one file and import from
// the imports folder. Keys: Up / Down choose, Return plays, E edits, N a new level, Delete
// deletes (Y confirms, any other key keeps), X exports, I imports, Escape goes back to the
// title. Pad: d-pad, A plays, X edits, Y exports, B back. Mouse: click a row, then a
// button.

#include <string>
#include <vector>

#include "editor/user_levels.h"
#include "platform/behaviour.h"

class SpriteText;
class UiImage;

class LevelPicker : public Behaviour {
public:
    static constexpr const char* KIND = "LevelPicker";
    const char* KindName() const override { return KIND; }
    static constexpr int ROWS = 9;

    void Begin(float viewHalfWidth, float viewHalfHeight);
    void Update() override;

    // The actions (also for tests).
    void Play();
    void Edit();
    void New();
    void AskDelete();
    void Export();
    void ImportAll();
    // Where exports go and imports are looked for: beside the levels, in the per-user folder.
    static std::string ExportFolder();
    static std::string ImportFolder();

private:
    void Refresh();
    void Show();
    void Click(Vec2 view);

    UserLevels levels = UserLevels::ForPlayer();
    std::vector<UserLevelInfo> list;
    int chosen = 0, first = 0;
    bool confirming = false;
    std::string message;
    std::vector<SpriteText*> rows;
    SpriteText* title = nullptr;
    SpriteText* status = nullptr;
    UiImage* highlight = nullptr;
    float halfWidth = 213, halfHeight = 120;
};

// Registers "Levels" with the scene registry.
void RegisterLevelPickerScene();
