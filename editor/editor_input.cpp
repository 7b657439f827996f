// LevelEditor's keys, pad and mouse.

#include <algorithm>

#include "editor/cell_palette.h"
#include "editor/editor_session.h"
#include "editor/level_editor.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "ui/transition_canvas.h"

namespace {

constexpr Key PAGE_UP = Key(75), PAGE_DOWN = Key(78), INSERT = Key(73), COMMA = Key(54), PERIOD = Key(55);
// Columns added or removed by one F6 or F7 press; the height keys change one row at a time.
constexpr int RESIZE_STEP = 4;

bool Shift() { return Input::GetKey(Key::LEFT_SHIFT) || Input::GetKey(Key::RIGHT_SHIFT); }
bool Ctrl() { return Input::GetKey(Key::LEFT_CTRL) || Input::GetKey(Key::RIGHT_CTRL); }

}  // namespace

// Keys are handled in a fixed order within one call: a running proof first, then cursor, tools and
// palette, then the chunk's size, and Escape last, so that it sees what the earlier keys left
// pending.
void LevelEditor::ReadKeys() {
    if (Proving()) {
        // While the tools run, the chunk stays as they read it: only cancel.
        if (Input::GetKeyDown(Key::F4) || Input::GetKeyDown(Key::ESCAPE) || Input::GetPadButtonDown(PadButton::B)) {
            proof->Cancel();
            ShowProof(proof->Result());
        }
        // Without this return the F4 that cancelled would reach Prove() below in the same call.
        return;
    }
    if (Input::GetKeyDown(Key::F4)) Prove();
    const int step = Shift() ? 4 : 1;
    if (Input::GetKeyDown(Key::LEFT)) MoveCursor(-step, 0);
    if (Input::GetKeyDown(Key::RIGHT)) MoveCursor(step, 0);
    if (Input::GetKeyDown(Key::UP)) MoveCursor(0, -step);
    if (Input::GetKeyDown(Key::DOWN)) MoveCursor(0, step);
    if (Input::GetKeyDown(Key::SPACE) || Input::GetKeyDown(Key::RETURN)) UseTool(overlay.cursor);
    if (Input::GetKeyDown(Key::DELETE) || Input::GetKeyDown(Key::BACKSPACE)) EraseCell(overlay.cursor);
    // Key n selects Tool(n - 1), so this order has to match the numeric order of Tool.
    const Key tools[] = {Key::NUM_1, Key::NUM_2, Key::NUM_3, Key::NUM_4, Key::NUM_5, Key::NUM_6};
    for (int i = 0; i < 6; ++i)
        if (Input::GetKeyDown(tools[i])) SetTool(Tool(i));
    // The neighbour is passed on unwrapped: Shift+Tab at index 0 hands -1 to Choose.
    if (Input::GetKeyDown(Key::TAB)) Choose(session->paletteIndex + (Shift() ? -1 : 1));
    if (Input::GetKeyDown(Key::Q)) ChooseFamily(-1);
    if (Input::GetKeyDown(Key::E)) ChooseFamily(1);
    if (Input::GetKeyDown(Key::T) && CellPalette::CanTurn(ChosenName())) {
        // Turns cycle 0, 1, 2, 3, 0. Choose runs again on the same index once the new value is
        // stored, the order UsePick keeps too.
        session->turns = (session->turns + 1) % 4;
        Choose(session->paletteIndex);
    }
    if (Input::GetKeyDown(Key::F) && CellPalette::CanTurn(ChosenName())) {
        session->mirrored = !session->mirrored;
        Choose(session->paletteIndex);
    }
    // Z is shared with undo, so the zoom has to ignore it while Ctrl is held.
    if (Input::GetKeyDown(Key::Z) && !Ctrl()) Zoom(0.5f);
    if (Input::GetKeyDown(Key::X)) Zoom(2);
    if (Input::GetKeyDown(Key::U) || (Ctrl() && Input::GetKeyDown(Key::Z))) Undo();
    if (Input::GetKeyDown(Key::Y)) Redo();
    if (Input::GetKeyDown(Key::F5) || (Ctrl() && Input::GetKeyDown(Key::S))) Save();
    if (Input::GetKeyDown(Key::P)) Play(true);
    if (Input::GetKeyDown(Key::O)) Play(false);
    if (Input::GetKeyDown(COMMA)) GoToChunk(-1);
    if (Input::GetKeyDown(PERIOD)) GoToChunk(1);
    if (Input::GetKeyDown(INSERT)) AddChunk();
    // c refers to the history's own chunk, read after the undo and chunk keys so that the size
    // keys start from what those left. Resize and MoveGround work on the copy, and Edit is called
    // only when they return true.
    const EditChunk& c = session->history.Current();
    EditChunk next = c;
    // next goes in without std::move because the message in the same call reads it, and C++ does
    // not fix the order in which arguments are evaluated.
    if (Input::GetKeyDown(Key::F6) && next.Resize(c.Width() - RESIZE_STEP, c.Height())) Edit(next, "width " + std::to_string(next.Width()));
    if (Input::GetKeyDown(Key::F7) && next.Resize(c.Width() + RESIZE_STEP, c.Height())) Edit(next, "width " + std::to_string(next.Width()));
    if (Input::GetKeyDown(Key::F8) && next.Resize(c.Width(), c.Height() - 1)) Edit(next, "height " + std::to_string(next.Height()));
    if (Input::GetKeyDown(Key::F9) && next.Resize(c.Width(), c.Height() + 1)) Edit(next, "height " + std::to_string(next.Height()));
    if (Input::GetKeyDown(PAGE_UP) && next.MoveGround(c.GroundRow() - 1)) Edit(next, "ground row " + std::to_string(next.GroundRow()));
    if (Input::GetKeyDown(PAGE_DOWN) && next.MoveGround(c.GroundRow() + 1)) Edit(next, "ground row " + std::to_string(next.GroundRow()));
    MoveCursor(0, 0);  // back inside a smaller chunk
    // Escape works in stages: it drops a half-made rectangle, wire or path, else asks once about
    // unsaved edits, else leaves for the title.
    if (Input::GetKeyDown(Key::ESCAPE)) {
        if (overlay.rectangle || overlay.wiring || !overlay.pathNodes.empty()) {
            // The message is set after SetTool, so it is the text that stays whatever SetTool
            // writes.
            SetTool(tool);
            message = "cancelled";
        } else if (session->dirty && !leaveAsked) {
            leaveAsked = true;
            message = "unsaved edits: f5 saves, escape again leaves";
        } else {
            TransitionCanvas::ToScene("Title", nullptr, TransitionCanvas::Mode::SLIDE);
        }
    }
}

void LevelEditor::ReadPad() {
    if (Proving()) return;
    if (Input::GetPadButtonDown(PadButton::DPAD_LEFT)) MoveCursor(-1, 0);
    if (Input::GetPadButtonDown(PadButton::DPAD_RIGHT)) MoveCursor(1, 0);
    if (Input::GetPadButtonDown(PadButton::DPAD_UP)) MoveCursor(0, -1);
    if (Input::GetPadButtonDown(PadButton::DPAD_DOWN)) MoveCursor(0, 1);
    if (Input::GetPadButtonDown(PadButton::A)) UseTool(overlay.cursor);
    if (Input::GetPadButtonDown(PadButton::B)) EraseCell(overlay.cursor);
    if (Input::GetPadButtonDown(PadButton::X)) Choose(session->paletteIndex + 1);
    if (Input::GetPadButtonDown(PadButton::Y)) Choose(session->paletteIndex - 1);
    // Adding 5 modulo 6 steps back without going negative: tool 0 gives 5, tool 3 gives 2.
    if (Input::GetPadButtonDown(PadButton::LEFT_SHOULDER)) SetTool(Tool((int(tool) + 5) % 6));
    if (Input::GetPadButtonDown(PadButton::RIGHT_SHOULDER)) SetTool(Tool((int(tool) + 1) % 6));
    if (Input::GetPadButtonDown(PadButton::BACK)) Save();
    if (Input::GetPadButtonDown(PadButton::START)) Play(true);
    // The stick scrolls the view.
    const Vec2 stick = Input::PadStick();
    // Divided by the zoom to keep the speed on screen the same: a stick value of 1 moves 4 world
    // units per call at zoom 1 and 2 at zoom 2.
    session->view += stick * (4 / session->zoom);
}

void LevelEditor::ReadMouse() {
    if (Proving()) return;
    const Vec2 mouse = Input::MousePosition();
    // World units per view unit: at zoom 2, a mouse 100 units right of the centre points 50 world
    // units right of the view's centre.
    const float k = 1 / session->zoom;
    const Vec2 world = session->view + mouse * k;
    if (const float wheel = Input::MouseWheel(); wheel != 0) Zoom(wheel > 0 ? 1.25f : 0.8f);
    // Right or middle drag scrolls.
    if (Input::GetMouseButton(1) || Input::GetMouseButton(2)) {
        // Subtracted so the grid follows the pointer. The first call of a drag only sets
        // scrolling, as there is no earlier position of this drag to measure from.
        if (scrolling) session->view -= (mouse - lastMouse) * k;
        scrolling = true;
    } else {
        scrolling = false;
    }
    lastMouse = mouse;
    if (Input::GetMouseButtonDown(0)) {
        // The panel lies over the grid, so it is asked first; a click on it never reaches the cell
        // beneath, even where EntryAt finds nothing.
        if (panel.Over(mouse)) {
            const int entry = panel.EntryAt(mouse);
            if (entry >= 0) Choose(entry);
            else if (entry == -2) ChooseFamily(-1);
            else if (entry == -3) ChooseFamily(1);
            return;
        }
        const Pos p = EditorView::CellAt(world);
        if (!session->history.Current().Inside(p)) return;
        overlay.cursor = p;
        UseTool(p);
        // Paint and erase go on along a drag. A rectangle or path must not, since each further
        // cell would count as its next corner or point.
        painting = tool == Tool::PAINT || tool == Tool::ERASE;
        lastPainted = p;
    } else if (Input::GetMouseButton(0) && painting) {
        const Pos p = EditorView::CellAt(world);
        // lastPainted keeps a resting pointer from using the tool again on the same cell in each
        // call.
        if (p != lastPainted && session->history.Current().Inside(p) && !panel.Over(mouse)) {
            overlay.cursor = p;
            UseTool(p);
            lastPainted = p;
        }
    } else if (Input::GetMouseButtonUp(0)) {
        // A wire drawn by a drag ends where the button is let go.
        const Pos p = EditorView::CellAt(world);
        // Wires can be made by two clicks or by one drag. Letting go on the starting cell changes
        // nothing, so the wire stays pending for a second click.
        if (tool == Tool::WIRE && overlay.wiring && p != overlay.wireFrom && session->history.Current().Inside(p)) {
            overlay.cursor = p;
            UseTool(p);
        }
        painting = false;
    }
}
