// LevelEditor's tools at a cell: paint, erase, rectangle, pick, wire and path.

#include <algorithm>

#include "editor/cell_palette.h"
#include "editor/editor_session.h"
#include "editor/level_editor.h"

namespace {

std::string Cell(Pos p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; }

}  // namespace

// Keys, pad and mouse all use the tools through here, so the check for cells outside the chunk
// stands in one place.
void LevelEditor::UseTool(Pos p) {
    if (!session->history.Current().Inside(p)) return;
    switch (tool) {
        case Tool::PAINT: {
            // Current() is read-only, so each tool changes a copy and hands the whole chunk to
            // Edit.
            EditChunk next = session->history.Current();
            next.Paint(p, ChosenName());
            Edit(std::move(next), "painted " + ChosenName() + " at " + Cell(p));
            break;
        }
        case Tool::ERASE: EraseCell(p); break;
        case Tool::RECTANGLE: UseRectangle(p); break;
        case Tool::PICK: UsePick(p); break;
        case Tool::WIRE: UseWire(p); break;
        case Tool::PATH: UsePath(p); break;
    }
}

// Takes two calls: the first stores a corner, the second fills and ends the gesture.
void LevelEditor::UseRectangle(Pos p) {
    if (!overlay.rectangle) {
        overlay.rectangle = true;
        overlay.rectFrom = p;
        message = "rectangle from " + Cell(p) + ": now the other corner";
        return;
    }
    overlay.rectangle = false;
    EditChunk next = session->history.Current();
    // The corners may come in either order: from (5,2) to (3,4) fills x 3 to 5 and y 2 to 4, nine
    // cells. All of them go into one Edit.
    for (int y = std::min(p.y, overlay.rectFrom.y); y <= std::max(p.y, overlay.rectFrom.y); ++y)
        for (int x = std::min(p.x, overlay.rectFrom.x); x <= std::max(p.x, overlay.rectFrom.x); ++x)
            next.Paint(Pos(x, y), ChosenName());
    Edit(std::move(next), "filled with " + ChosenName());
}

void LevelEditor::UsePick(Pos p) {
    const std::string name = session->history.Current().TopAt(p);
    const int index = CellPalette::IndexOf(name);
    // An empty cell and a name the palette lacks both end here, before the current choice is
    // touched.
    if (index < 0) {
        message = name.empty() ? "nothing to pick at " + Cell(p) : name + " is not in the palette";
        return;
    }
    // A name carries its turns as plus signs and its mirroring as a percent sign: two plus signs
    // give 2, five give 1. Both are stored before Choose runs.
    session->turns = int(std::count(name.begin(), name.end(), '+')) % 4;
    session->mirrored = name.find('%') != std::string::npos;
    Choose(index);
    SetTool(Tool::PAINT);
    message = "picked " + name;
}

void LevelEditor::UseWire(Pos p) {
    EditChunk next = session->history.Current();
    if (!overlay.wiring) {
        // The start only has to hold something; which pairs can be wired is left to Connect.
        if (next.TopAt(p).empty()) {
            message = "wire: start on a switch or a portal";
            return;
        }
        overlay.wiring = true;
        overlay.wireFrom = p;
        message = "wire from " + next.TopAt(p) + ": now its door, gap or portal";
        return;
    }
    // Cleared whatever the outcome, so after a refused wire the next use picks a new start.
    overlay.wiring = false;
    const Pos from = overlay.wireFrom;
    // The same two cells again take the wire away.
    if (next.Disconnect(from, p)) Edit(std::move(next), "wire " + Cell(from) + " to " + Cell(p) + " removed");
    else if (next.Connect(from, p)) Edit(std::move(next), "wired " + Cell(from) + " to " + Cell(p));
    else message = "no wire from a cell to itself";
}

// Collects points over several calls, with the actor's own cell as the first. Using the last point
// again ends the path.
void LevelEditor::UsePath(Pos p) {
    EditChunk next = session->history.Current();
    if (overlay.pathNodes.empty()) {
        if (next.At("entity", p) == nullptr) {
            message = "path: start on the actor that walks it";
            return;
        }
        overlay.pathNodes.push_back(p);
        message = "path of " + *next.At("entity", p) + ": add points, the last twice ends";
        return;
    }
    if (p != overlay.pathNodes.back()) {
        overlay.pathNodes.push_back(p);
        message = "path point " + Cell(p);
        return;
    }
    // The last point again: the path is done (one point alone takes the path away).
    const Pos actor = overlay.pathNodes.front();
    std::string pts;
    // An actor at (2,3) with one more point at (6,3) gives [2,3]>[6,3].
    for (const Pos& n : overlay.pathNodes) pts += (pts.empty() ? "[" : ">[") + std::to_string(n.x) + "," + std::to_string(n.y) + "]";
    const bool one = overlay.pathNodes.size() < 2;
    overlay.pathNodes.clear();
    next.SetPath(actor, one ? "" : pts);
    Edit(std::move(next), "path of " + Cell(actor) + ": " + (one ? "removed" : pts));
}
