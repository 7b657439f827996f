/*
 * Carries out the editor's commands on one session, from painting cells to saving, playing and
 * proving a level. Begin comes first, since the other commands use the session, camera and view it
 * sets up. Cell changes go through Edit into the session's history, and Refresh then redraws the
 * chunk and checks it again. Play, Prove and AddChunk go through Save, because the work that
 * follows relies on the level's files on disk. Update ties it together each frame: proof, input,
 * camera, status line and overlay.
 */
#include "editor/level_editor.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>

#include "editor/cell_palette.h"
#include "editor/chunk_document.h"
#include "editor/editor_session.h"
#include "editor/user_levels.h"
#include "gfx/camera_control.h"
#include "platform/camera.h"
#include "platform/data_folder.h"
#include "platform/input.h"
#include "platform/scene_object.h"
#include "platform/log.h"
#include "ui/transition_canvas.h"

namespace fs = std::filesystem;

namespace {

constexpr float MIN_ZOOM = 0.25f, MAX_ZOOM = 3;
constexpr const char* GAME_SCENE = "Main";

std::string Cell(Pos p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; }

// The name with the chosen marks: quarter turns, then the mirror.
std::string Marked(const std::string& name, int turns, bool mirrored) {
    // An entry that cannot turn keeps its bare name. Otherwise two turns and a mirror add "++%",
    // the marks EditorView::Show counts when it draws the cell.
    if (!CellPalette::CanTurn(name)) return name;
    return name + std::string(size_t(turns), '+') + (mirrored ? "%" : "");
}

}  // namespace

const char* LevelEditor::ToolName(Tool t) {
    switch (t) {
        case Tool::PAINT: return "paint";
        case Tool::ERASE: return "erase";
        case Tool::RECTANGLE: return "rectangle";
        case Tool::PICK: return "pick";
        case Tool::WIRE: return "wire";
        case Tool::PATH: return "path";
    }
    return "";
}

void LevelEditor::Begin(EditorSession& s, Camera& c, float viewHalfWidth, float viewHalfHeight) {
    // The session and the camera are kept as plain pointers and not owned, so both must outlive
    // the editor.
    session = &s;
    camera = &c;
    halfWidth = viewHalfWidth;
    halfHeight = viewHalfHeight;
    view.Build(Object().GetScene());
    panel.Build(Object().GetScene(), halfWidth, halfHeight);
    overlay.cursor = s.cursor;
    // A view of (0, 0) stands for a session whose view is not yet placed. The offset puts the
    // cursor's cell 48 units, three cells, from the left edge at zoom 1.
    if (s.view == Vec2(0, 0)) {
        const Vec2 entry = EditorView::CellCentre(s.cursor);
        s.view = Vec2(entry.x + halfWidth - 48, entry.y);
    }
    // Shows the status kept in the session, such as the one Play leaves for the return from the
    // game.
    message = s.status;
    Refresh();
    ApplyCamera();
}

std::string LevelEditor::ChosenName() const {
    const auto& all = CellPalette::Entries();
    // The clamp keeps an index outside the palette from reading past its ends; it needs at least
    // one entry.
    const int i = std::clamp(session->paletteIndex, 0, int(all.size()) - 1);
    return Marked(all[size_t(i)].name, session->turns, session->mirrored);
}

// Writes to the log as well. Code that sets message directly shows its text only on the status
// line.
void LevelEditor::Say(const std::string& text) {
    message = text;
    Log("editor: %s", text.c_str());
}

void LevelEditor::Refresh() {
    const EditChunk& chunk = session->history.Current();
    view.Show(chunk);
    // The checker's faults at their cells: a cell the message names, else the row of the
    // document line.
    const std::string file = session->chunk + ".xml";
    // Kept as a member, since Save refuses on these faults and Update shows the first error. They
    // are only as fresh as the last Refresh, so each change to the chunk has to end in one.
    faults = CheckChunk(chunk, file);
    overlay.faults.clear();
    overlay.faultRows.clear();
    const std::string document = WriteChunkDocument(chunk);
    // Static, so the expression is compiled once and not on each edit.
    static const std::regex AT(R"(\((\d+),\s*(\d+)\))");
    for (const LevelDiagnostic& d : faults.All()) {
        std::smatch m;
        // Only the first cell in the text is marked: "(12, 7)" marks column 12, row 7. A fault
        // that names no cell falls back to the row that its document line belongs to.
        if (std::regex_search(d.text, m, AT)) overlay.faults.insert(Pos(std::stoi(m[1]), std::stoi(m[2])));
        else if (const int row = RowOfLine(document, d.line); row >= 0) overlay.faultRows.insert(row);
    }
    panel.ShowPalette(session->paletteIndex, session->turns, session->mirrored);
}

void LevelEditor::Edit(EditChunk next, const std::string& what) {
    // If the history does not take the chunk, nothing else changes: no dirty mark, no new message,
    // no redraw.
    if (!session->history.Apply(std::move(next))) return;
    session->dirty = true;
    leaveAsked = false;
    message = what;
    // The route was proven for the chunk as it was before this edit, so it goes away along with
    // its ghost.
    if (!overlay.route.empty()) {
        overlay.route.clear();
        view.ShowGhost(session->history.Current(), {});
    }
    Refresh();
}

void LevelEditor::SetTool(Tool t) {
    tool = t;
    // Drops a half-finished rectangle, wire or path, so that the new tool does not carry on with
    // it.
    overlay.rectangle = overlay.wiring = false;
    overlay.pathNodes.clear();
    message = std::string("tool: ") + ToolName(t);
}

void LevelEditor::EraseCell(Pos p) {
    EditChunk next = session->history.Current();
    // The name has to be read before the erase, while the cell is still there to be named.
    const std::string name = next.TopAt(p);
    if (next.EraseAt(p)) Edit(std::move(next), "erased " + name + " at " + Cell(p));
}

void LevelEditor::Undo() {
    if (!session->history.Undo()) {
        message = "nothing to undo";
        return;
    }
    // A step back counts as unsaved even when it returns to the state on disk.
    session->dirty = true;
    message = "undone (" + std::to_string(session->history.UndoSteps()) + " more)";
    Refresh();
}

void LevelEditor::Redo() {
    if (!session->history.Redo()) {
        message = "nothing to redo";
        return;
    }
    session->dirty = true;
    message = "redone";
    Refresh();
}

bool LevelEditor::Save() {
    // Errors stop the save, other diagnostics do not. Only the first error is reported.
    if (faults.HasErrors()) {
        for (const LevelDiagnostic& d : faults.All())
            if (d.IsError()) {
                Say("not saved: " + d.text);
                break;
            }
        return false;
    }
    UserLevels levels = UserLevels::ForPlayer();
    std::string why;
    if (!levels.SaveChunk(session->level, session->chunk, WriteChunkDocument(session->history.Current()), why)) {
        Say("not saved: " + why);
        return false;
    }
    // Cleared only once the write has succeeded, so a failed save still holds GoToChunk back.
    session->dirty = false;
    Say("saved " + session->level + "/" + session->chunk + ".xml");
    return true;
}

bool LevelEditor::WritePlayFolder(bool fromCursor, std::string& folder, std::string& why) {
    const UserLevels levels = UserLevels::ForPlayer();
    if (levels.Root().empty()) {
        why = "there is no per-user data folder to play from";
        return false;
    }
    const fs::path play = fs::path(levels.Root()) / ".play";
    std::error_code error;
    // Empties the folder first, so that no chunk of an earlier play is left in it.
    fs::remove_all(play, error);
    fs::create_directories(play, error);
    if (error) {
        why = "cannot make " + play.string();
        return false;
    }
    // The chain from this chunk on, so the game starts in it; from the cursor, the chunk's
    // own starts give way to one in the cursor's column, on the ground line.
    EditChunk start = session->history.Current();
    if (fromCursor) {
        for (const Pos& p : start.Checkpoints()) start.Set("entity", p, "");
        const std::vector<int> ground = start.GroundRows();
        const int x = std::clamp(overlay.cursor.x, 0, start.Width() - 1);
        // One row above the ground line: with the line at row 8 the start goes to row 7. A line at
        // row 0 keeps it at 0, inside the chunk.
        start.Set("entity", Pos(x, std::max(0, ground[size_t(x)] - 1)), "Player");
    } else if (start.Checkpoints().empty()) {
        why = "the chunk has no checkpoint (Player) to start from";
        return false;
    }
    const std::vector<std::string> chunks = levels.ChunkNames(session->level);
    auto at = std::find(chunks.begin(), chunks.end(), session->chunk);
    std::string list = session->chunk + "\n";
    // Written from the copy above, so the loop below begins one past this chunk. For a level a, b,
    // c played from b, the list becomes b, c.
    std::ofstream(play / (session->chunk + ".xml")) << WriteChunkDocument(start);
    if (at != chunks.end()) {
        for (++at; at != chunks.end(); ++at) {
            fs::copy_file(levels.ChunkFile(session->level, *at), play / (*at + ".xml"), error);
            // Only chunks that were really copied are listed, so the list names no file that is
            // absent.
            if (!error) list += *at + "\n";
        }
    }
    std::ofstream(play / "chunk-list.txt") << list;
    folder = play.string();
    return true;
}

void LevelEditor::Play(bool fromCursor) {
    // The later chunks are copied from the level's files and the game takes over the scene, so the
    // edits have to be on disk first.
    if (!Save()) return;
    std::string folder, why;
    if (!WritePlayFolder(fromCursor, folder, why) || !session->BeginPlay(folder, why)) {
        Say("cannot play: " + why);
        return;
    }
    // Stored in the session, where Begin picks the cursor up again after the game returns.
    session->cursor = overlay.cursor;
    session->status = "back from play: R in the game returns here";
    TransitionCanvas::ToScene(GAME_SCENE, nullptr, TransitionCanvas::Mode::SLIDE);
}

void LevelEditor::GoToChunk(int step) {
    if (session->dirty) {
        message = "unsaved edits: f5 saves them first";
        return;
    }
    const std::vector<std::string> chunks = UserLevels::ForPlayer().ChunkNames(session->level);
    const auto at = std::find(chunks.begin(), chunks.end(), session->chunk);
    // A chunk that the level does not list gives -1 whatever the step, so it ends in the refusal
    // below. From the second of three chunks, a step of 1 gives index 2.
    const long i = at == chunks.end() ? -1 : long(at - chunks.begin()) + step;
    if (i < 0 || i >= long(chunks.size())) {
        message = step < 0 ? "this is the level's first chunk" : "this is the level's last chunk: insert adds one";
        return;
    }
    session->OpenLevel(session->level, chunks[size_t(i)]);
    // A fresh overlay drops the old chunk's route, marks and unfinished tool work. The faults are
    // filled in again by Refresh.
    overlay = EditorView::Overlay();
    overlay.cursor = session->cursor;
    view.ShowGhost(session->history.Current(), {});
    message = session->status;
    Refresh();
}

void LevelEditor::AddChunk() {
    if (!Save()) return;
    UserLevels levels = UserLevels::ForPlayer();
    const std::vector<std::string> chunks = levels.ChunkNames(session->level);
    std::string name;
    // Numbers start at one past the chunk count and go up until a name is free: with three chunks
    // it tries 4, then 5 if 4 is taken. The empty test lets the first pass run.
    for (int n = int(chunks.size()) + 1; name.empty() || std::find(chunks.begin(), chunks.end(), name) != chunks.end(); ++n)
        name = UserLevels::ChunkName(session->level, n);
    // The new chunk's ground line meets this one's exit row.
    const EditChunk& here = session->history.Current();
    const EditChunk next = EditChunk::Empty(EditChunk::DEFAULT_WIDTH, here.Height(), here.Exit().y);
    std::string why;
    if (!levels.SaveChunk(session->level, name, WriteChunkDocument(next), why, session->chunk)) {
        Say("no new chunk: " + why);
        return;
    }
    // Works only because Save above cleared the dirty mark, and counts on the new chunk being
    // listed right after the current one. Say comes afterwards because GoToChunk replaces the
    // message.
    GoToChunk(1);
    Say("new chunk " + name + ": , and . go between chunks");
}

void LevelEditor::Choose(int index) {
    const int n = int(CellPalette::Entries().size());
    // Wraps at both ends. The second addition is for negative values, whose remainder is negative
    // in C++: with 40 entries, -1 becomes 39.
    session->paletteIndex = ((index % n) + n) % n;
    // Marks chosen for an earlier entry must not carry over to one that cannot turn.
    if (!CellPalette::CanTurn(CellPalette::Entries()[size_t(session->paletteIndex)].name)) {
        session->turns = 0;
        session->mirrored = false;
    }
    panel.ShowPalette(session->paletteIndex, session->turns, session->mirrored);
}

void LevelEditor::ChooseFamily(int step) {
    const auto& all = CellPalette::Entries();
    // The search below runs until the family changes, so the palette needs entries of at least two
    // families.
    const CellFamily now = all[size_t(session->paletteIndex)].family;
    int i = session->paletteIndex;
    // The first entry of the next (or previous) family.
    do i = (i + step + int(all.size())) % int(all.size());
    while (all[size_t(i)].family == now);
    // Going backwards lands on the last entry of the family, so this walks to its first. With
    // families A A B B B C, stepping back from index 5 lands on 4 and ends on 2.
    if (step < 0)
        while (i > 0 && all[size_t(i - 1)].family == all[size_t(i)].family) --i;
    Choose(i);
}

void LevelEditor::MoveCursor(int dx, int dy) {
    const EditChunk& c = session->history.Current();
    // Keeps the cursor inside the chunk, which Update relies on when it uses the column as an
    // index into the ground rows.
    overlay.cursor = Pos(std::clamp(overlay.cursor.x + dx, 0, c.Width() - 1), std::clamp(overlay.cursor.y + dy, 0, c.Height() - 1));
    KeepCursorInView();
}

void LevelEditor::KeepCursorInView() {
    const Vec2 c = EditorView::CellCentre(overlay.cursor);
    // World units per unit of the view: 0.5 at zoom 2. The margins are multiplied by it, so they
    // keep their size on the screen at any zoom.
    const float k = 1 / session->zoom;
    // The panel takes the right of the view and the status lines its bottom.
    const float left = session->view.x - halfWidth * k + 24 * k, right = session->view.x + (halfWidth - 120) * k;
    const float top = session->view.y + halfHeight * k - 16 * k, bottom = session->view.y - (halfHeight - 40) * k;
    // The view moves only by the overshoot and rests while the cursor is within the margins. With
    // half width 240, zoom 1 and view x 240, the right limit is 360, so a cursor at 376 moves the
    // view by 16.
    if (c.x < left) session->view.x -= left - c.x;
    if (c.x > right) session->view.x += c.x - right;
    if (c.y > top) session->view.y += c.y - top;
    if (c.y < bottom) session->view.y -= bottom - c.y;
}

void LevelEditor::Zoom(float factor) {
    session->zoom = std::clamp(session->zoom * factor, MIN_ZOOM, MAX_ZOOM);
    message = "zoom " + std::to_string(int(std::lround(session->zoom * 100))) + "%";
}

void LevelEditor::ApplyCamera() {
    camera->position = session->view;
    // A larger zoom shows less of the world: half height 135 gives a size of 45 at zoom 3 and 540
    // at zoom 0.25.
    camera->size = halfHeight / session->zoom;
}

void LevelEditor::Prove() {
    // The proof job is given the level's folder, so it works from the saved files and not from the
    // history.
    if (!Save()) return;
    const UserLevels levels = UserLevels::ForPlayer();
    proof = std::make_unique<ProveJob>(levels.FolderOf(session->level), ProgramFolder(),
                                       (fs::path(levels.Root()) / ".proof-route.replay").string());
    overlay.route.clear();
    // When Start returns false there is nothing to step, and the result is shown at once.
    if (!proof->Start()) ShowProof(proof->Result());
    else Say(std::string("proving ") + session->level + ": " + proof->StageName() + " (f4 cancels)");
}

void LevelEditor::StepProof() {
    // The Done test keeps a finished job from having its result shown again on each later frame.
    if (!proof || proof->Done()) return;
    if (proof->Step(1.0 / 30)) {
        panel.ShowProgress(proof->Progress());
        message = std::string("proving: ") + proof->StageName() + " (f4 cancels)";
        return;
    }
    ShowProof(proof->Result());
}

void LevelEditor::ShowProof(const ProofResult& result) {
    panel.ShowProgress(-1);
    UserLevels levels = UserLevels::ForPlayer();
    const bool cancelled = result.text == ProveJob::CANCELLED;
    // A cancelled run says nothing about the level, so no proof is saved for it.
    if (!cancelled) levels.SaveProof(session->level, result.text, result.proven);
    Say(cancelled ? result.text : (result.proven ? "proven: " : "not proven: ") + result.text);
    if (!result.checkpoints.empty()) {
        std::string passed;
        for (const std::string& c : result.checkpoints) passed += " " + c;
        Log("editor: the route passes the checkpoints of%s", passed.c_str());
    }
    // The route and the pockets in this chunk's cells: the chain's chunks before it set
    // where it lies on the map.
    int x = 0, y = 0, row = 0;
    for (const std::string& name : levels.ChunkNames(session->level)) {
        LevelDiagnostics ignored;
        const auto text = ReadTextFile(levels.ChunkFile(session->level, name), nullptr, 4u << 20);
        // The open chunk comes from the history, so the offset fits what is on the screen even if
        // it was edited while the proof ran.
        const auto c = name == session->chunk ? std::optional<EditChunk>(session->history.Current())
                       : text ? ReadChunkDocument(*text, name, ignored) : std::nullopt;
        if (!c) continue;
        y = row - c->Entry().y;
        if (name == session->chunk) break;
        x += c->Width();
        row += c->Exit().y - c->Entry().y;
    }
    overlay.route.clear();
    // The whole level's route is shifted, so cells of other chunks land outside this one;
    // ShowGhost skips those.
    for (const Pos& p : result.route) overlay.route.push_back(Pos(p.x - x, p.y - y));
    view.ShowGhost(session->history.Current(), overlay.route);
    // Pockets share the set of the checker's faults, so their marks last until the next Refresh
    // clears it.
    for (const ProofPocket& p : result.pockets)
        if (p.chunk == session->chunk)
            for (int cx = p.from.x; cx <= p.to.x; ++cx) overlay.faults.insert(Pos(cx, p.from.y));
}

void LevelEditor::Update() {
    // A resized window resizes the view: the panel is laid out for it again.
    const ViewMeasures& measures = CameraControl::View();
    // Building the panel anew loses what it showed, so the palette and a running proof's progress
    // are given to it again.
    if (measures.halfWidth != halfWidth || measures.halfHeight != halfHeight) {
        halfWidth = measures.halfWidth;
        halfHeight = measures.halfHeight;
        panel.Build(Object().GetScene(), halfWidth, halfHeight);
        panel.ShowPalette(session->paletteIndex, session->turns, session->mirrored);
        if (Proving()) panel.ShowProgress(proof->Progress());
    }
    // The proof and the input come before the camera, so that a change they make to the view or
    // the cursor shows in this same frame.
    StepProof();
    ReadKeys();
    ReadPad();
    ReadMouse();
    ApplyCamera();
    session->cursor = overlay.cursor;
    const EditChunk& c = session->history.Current();
    std::string first;
    // The first error takes the place of the ordinary message for as long as the chunk has one.
    for (const LevelDiagnostic& d : faults.All())
        if (d.IsError()) {
            first = "error: " + d.text;
            break;
        }
    const int line = c.GroundRows().empty() ? 0 : c.GroundRows()[size_t(overlay.cursor.x)];
    // Rows count downwards, so a smaller row lies above the line. With the line at row 10, row 9
    // is world a, row 10 the ground line and row 11 world b.
    const char* world = overlay.cursor.y < line ? "world a" : overlay.cursor.y == line ? "ground line" : "world b";
    panel.ShowStatus(std::string(ToolName(tool)) + " " + ChosenName() + "  " + Cell(overlay.cursor) + " " + world + "  " + std::to_string(c.Width()) + "x" +
                         std::to_string(c.Height()) + (session->dirty ? " *" : ""),
                     first.empty() ? message : first);
    view.DrawOverlay(c, overlay);
}
