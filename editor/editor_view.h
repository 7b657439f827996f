#pragma once
// EditorView: the editor's grid in the game's world units, one cell 16 units: the day
// above the ground line and the night below it, every named cell drawn by its own picture
// (turned and mirrored as its marks say), and over them each frame the cursor, the
// rectangle being filled, wires, paths and the cells the checker finds fault with.

#include <set>
#include <string>
#include <vector>

#include "editor/edit_chunk.h"
#include "platform/math_types.h"

class Scene;
class SceneObject;
class VectorLayer;

class EditorView {
public:
    static constexpr float CELL = 16;

    // Makes the view's objects under a new top object of scene.
    void Build(Scene& scene);
    // Draws the chunk again (after an edit): one sprite object per named cell.
    void Show(const EditChunk& chunk);

    // A cell's centre in world units, and the cell under a world point.
    static Vec2 CellCentre(Pos p) { return Vec2(p.x * CELL + CELL / 2, -(p.y * CELL + CELL / 2)); }
    static Pos CellAt(Vec2 world);

    // What the overlay shows this frame.
    struct Overlay {
        Pos cursor{0, 0};
        bool rectangle = false;
        Pos rectFrom{0, 0};
        bool wiring = false;
        Pos wireFrom{0, 0};
        std::vector<Pos> pathNodes;    // a path being placed
        std::set<Pos, PosLess> faults; // cells the checker names
        std::set<int> faultRows;       // rows of faults without a cell
        std::vector<Pos> route;        // a proof's route, cell by cell
    };
    // Draws the overlay of this frame (the vector layer forgets it by the next).
    void DrawOverlay(const EditChunk& chunk, const Overlay& overlay) const;

    // The proof's route as a ghost: the character's drawing, faint, along the cells (each
    // world's drawing on its side of the line); an empty route takes it away.
    void ShowGhost(const EditChunk& chunk, const std::vector<Pos>& route);

    int ObjectCount() const { return int(shown); }

private:
    VectorLayer* layer = nullptr;  // the scene's, found at Build; none: no overlay
    SceneObject* root = nullptr;
    SceneObject* day = nullptr;
    SceneObject* night = nullptr;
    std::vector<SceneObject*> cells;
    std::vector<SceneObject*> ghost;
    size_t shown = 0;  // cells in use, the rest inactive
};
