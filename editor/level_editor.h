#pragma once
// LevelEditor: the "Editor" scene's behaviour. It reads keys, mouse and pad, turns them
// into edits of the session's chunk (each one undoable), saves the chunk into the user
// level, and plays it. Keys (docs/editor.md has the whole table):
//   arrows move the cursor (Shift: 4 cells); Space or Return uses the tool at the cursor;
//   1 paint, 2 erase, 3 rectangle, 4 pick, 5 wire, 6 path; Delete erases;
//   Tab / Shift+Tab the next / previous palette entry, Q / E the family; T turns, F mirrors;
//   Z / X zoom out / in; F6 / F7 width, F8 / F9 height, PageUp / PageDown the ground row;
//   U or Ctrl+Z undo, Y or Ctrl+Y redo; F5 or Ctrl+S saves; P plays from the cursor,
//   O from the chunk's checkpoint; , / . the level's previous / next chunk, Insert a new
//   chunk after this one; F4 proves the level (F4 or Escape cancels); Escape
//   leaves for the title (twice with unsaved edits).
// Mouse: a click or drag uses the tool, a drag with the right or middle button scrolls, the
// wheel zooms; a click on the palette chooses. Pad: d-pad cursor, A tool, B erase, X / Y
// palette, shoulders the tool, Back saves, Start plays.

#include <memory>
#include <string>
#include <vector>

#include "editor/edit_chunk.h"
#include "editor/editor_panel.h"
#include "editor/editor_view.h"
#include "editor/prove_job.h"
#include "platform/behaviour.h"
#include "world/level_diagnostics.h"

class Camera;
class EditorSession;

class LevelEditor : public Behaviour {
public:
    static constexpr const char* KIND = "LevelEditor";
    const char* KindName() const override { return KIND; }

    enum class Tool { PAINT, ERASE, RECTANGLE, PICK, WIRE, PATH };
    static const char* ToolName(Tool tool);

    void Begin(EditorSession& session, Camera& camera, float viewHalfWidth, float viewHalfHeight);
    void Update() override;

    // The actions behind the keys (also for tests).
    void UseTool(Pos p);
    void EraseCell(Pos p);
    bool Save();
    void Undo();
    void Redo();
    void Play(bool fromCursor);
    // Saves, then proves the level in the background (F4 again or Escape cancels).
    void Prove();
    bool Proving() const { return proof && !proof->Done(); }
    void Choose(int paletteIndex);
    // Another chunk of the level: step -1 / +1 the one before / after in its chunk list;
    // AddChunk saves this one and starts a new one after it. Unsaved edits keep you here.
    void GoToChunk(int step);
    void AddChunk();
    Tool CurrentTool() const { return tool; }
    void SetTool(Tool t);
    const LevelDiagnostics& Faults() const { return faults; }
    const std::string& Message() const { return message; }
    int DrawnCells() const { return view.ObjectCount(); }

private:
    void Edit(EditChunk next, const std::string& what);
    void UseRectangle(Pos p);
    void UsePick(Pos p);
    void UseWire(Pos p);
    void UsePath(Pos p);
    void Refresh();
    void ReadKeys();
    void ReadMouse();
    void ReadPad();
    void MoveCursor(int dx, int dy);
    void Zoom(float factor);
    void KeepCursorInView();
    void ApplyCamera();
    void ChooseFamily(int step);
    std::string ChosenName() const;
    void Say(const std::string& text);
    bool WritePlayFolder(bool fromCursor, std::string& folder, std::string& why);
    void StepProof();
    void ShowProof(const ProofResult& result);

    EditorSession* session = nullptr;
    std::unique_ptr<ProveJob> proof;
    Camera* camera = nullptr;
    EditorView view;
    EditorPanel panel;
    EditorView::Overlay overlay;
    LevelDiagnostics faults;
    Tool tool = Tool::PAINT;
    std::string message;
    bool leaveAsked = false;
    bool painting = false;     // a left drag paints or erases as it goes
    bool scrolling = false;
    Vec2 lastMouse{0, 0};
    Pos lastPainted{-1, -1};
    float halfWidth = 213, halfHeight = 120;
};
