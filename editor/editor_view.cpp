/*
 * Draws a chunk in two ways: as scene objects that stay from frame to frame, and as vector lines
 * that are issued again each frame. Build has to run first, because Show and ShowGhost do nothing
 * without the root object and DrawOverlay does nothing without the layer. Show keeps its cell
 * objects for reuse, while ShowGhost destroys and remakes its own. Both place things through
 * CellCentre, which negates y: rows count downwards while world y grows upwards.
 */
#include "editor/editor_view.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "editor/cell_palette.h"
#include "gfx/vector_layer.h"
#include "platform/atlas.h"
#include "platform/colour.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"
#include "world/pos.h"

namespace {

// Palette colours (assets/palette): the day's sky, the night's deep, the ground line's
// white, the hazard colour for faults, gold for the cursor, teal for wires.
constexpr Colour SKY{0xd8 / 255.f, 0xe6 / 255.f, 0xc4 / 255.f, 1};
constexpr Colour NIGHT{0x1c / 255.f, 0x1e / 255.f, 0x54 / 255.f, 1};
constexpr Colour GRID_DAY{0x9c / 255.f, 0xcf / 255.f, 0xd8 / 255.f, 0.5f};
constexpr Colour GRID_NIGHT{0x2e / 255.f, 0x3a / 255.f, 0x86 / 255.f, 0.7f};
constexpr Colour CURSOR{0xff / 255.f, 0xc8 / 255.f, 0x30 / 255.f, 1};
constexpr Colour FAULT{0xff / 255.f, 0x2e / 255.f, 0x6a / 255.f, 1};
constexpr Colour WIRE{0x74 / 255.f, 0xe4 / 255.f, 0xd0 / 255.f, 1};
constexpr Colour PATH{0xb4 / 255.f, 0x96 / 255.f, 0xf0 / 255.f, 1};
constexpr Colour ROUTE{0xff / 255.f, 0xfb / 255.f, 0xe8 / 255.f, 0.8f};

// The object has no useful size or place until Show sets them. The two backgrounds share one
// sorting order, which does no harm because they meet at the ground line and do not overlap.
SceneObject* Quad(Scene& scene, SceneObject* parent, const char* name, Colour colour, int order) {
    SceneObject* o = scene.Create(name, parent);
    auto* r = o->Add<SpriteRenderer>();
    r->sprite = Sprites::TryFind("blankWhite");
    r->colour = colour;
    r->SetSortingLayer("back");
    r->sortingOrder = order;
    return o;
}

// The 8 is half of CELL, so the box is exactly one cell. Rectangle starts from the corner with the
// smallest x and y.
void CellBox(VectorLayer& layer, Pos p, Colour c, float width) {
    const Vec2 centre = EditorView::CellCentre(p);
    layer.Rectangle(centre.x - 8, centre.y - 8, 16, 16, c, width);
}

}  // namespace

// Rounds down rather than towards zero, so a point just outside the left or top edge gives -1 and
// not cell 0. World (20, -5) gives cell (1, 0), and (-3, 5) gives (-1, -1).
Pos EditorView::CellAt(Vec2 world) { return Pos(int(std::floor(world.x / CELL)), int(std::floor(-world.y / CELL))); }

void EditorView::Build(Scene& scene) {
    layer = VectorLayer::In(scene);
    root = scene.Create("editorGrid");
    day = Quad(scene, root, "day", SKY, -30000);
    night = Quad(scene, root, "night", NIGHT, -30000);
}

void EditorView::Show(const EditChunk& chunk) {
    if (!root) return;
    Scene& scene = root->GetScene();
    // The day over the rows above the ground line's entry row, the night from it down.
    const int ground = chunk.GroundRow();
    const float w = float(chunk.Width()) * CELL;
    const Sprite* blank = Sprites::TryFind("blankWhite");
    // Scales are divided by the picture's width in both directions, which counts on a square
    // picture. Without the picture the divisor is 1, so there is no null access.
    const float unit = blank ? float(blank->w) : 1;
    // Positions are centres. With the ground at row 10 of 20, the day is centred on y -80 and
    // covers 0 to -160, and the night is centred on -240 and covers -160 to -320.
    day->SetLocalPosition(Vec3(w / 2, -float(ground) * CELL / 2, 0));
    day->SetLocalScale(Vec3(w / unit, float(ground) * CELL / unit, 1));
    const float nightRows = float(chunk.Height() - ground);
    night->SetLocalPosition(Vec3(w / 2, -(float(ground) + nightRows / 2) * CELL, 0));
    night->SetLocalScale(Vec3(w / unit, nightRows * CELL / unit, 1));
    // The cell objects are kept from one edit to the next and given their cells again, so
    // an edit of a full chunk makes no objects (a larger chunk makes the ones it lacks).
    size_t used = 0;
    int order = 0;
    for (const auto& [layer, names] : chunk.Layers()) {
        // A prefix test: each layer whose name starts with "back" goes behind the tiles.
        const bool back = layer.rfind("back", 0) == 0;
        for (const auto& [p, name] : names) {
            int turns = 0;
            bool mirrored = false;
            // Marks are counted wherever they stand in the name: two '+' and a '%' mean a half
            // turn, mirrored.
            for (const char c : name) turns += c == '+', mirrored = mirrored || c == '%';
            if (used == cells.size()) {
                SceneObject* made = scene.Create("cell", root);
                made->Add<SpriteRenderer>();
                cells.push_back(made);
            }
            // A reused object still carries its former cell's look, so everything that differs
            // between cells has to be set again below: picture, layer, order, flip, place and
            // turn.
            SceneObject* o = cells[used++];
            o->SetActive(true);
            auto* r = o->Get<SpriteRenderer>();
            r->sprite = CellPalette::Picture(name);
            r->SetSortingLayer(back ? "back" : "tile");
            // One running count over all layers, so a cell that comes later gets a higher order
            // than the earlier ones. Back cells start at -1000, still well above the backgrounds
            // at -30000.
            r->sortingOrder = back ? -1000 + order : order;
            r->flipX = mirrored;
            ++order;
            const Vec2 c = CellCentre(p);
            o->SetLocalPosition(Vec3(c.x, c.y, 0));
            // A negative angle about z turns clockwise. Five marks leave one quarter turn, -90
            // degrees; a multiple of four gives the identity, whose w comes first.
            o->SetLocalRotation(turns % 4 ? glm::angleAxis(glm::radians(-90.0f * float(turns % 4)), glm::vec3(0, 0, 1))
                                          : Quat(1, 0, 0, 0));
        }
    }
    // Objects left over are only switched off: after 300 cells, a chunk of 280 leaves 20 inactive,
    // ready for the next call.
    for (size_t i = used; i < cells.size(); ++i) cells[i]->SetActive(false);
    shown = used;
}

void EditorView::ShowGhost(const EditChunk& chunk, const std::vector<Pos>& route) {
    if (!root) return;
    for (SceneObject* o : ghost) root->GetScene().Destroy(o);
    ghost.clear();
    const std::vector<int> ground = chunk.GroundRows();
    constexpr size_t EVERY = 2;  // a drawing every second cell of the route
    for (size_t i = 0; i < route.size(); i += EVERY) {
        const Pos p = route[i];
        // The route may run through other chunks of the level, so cells outside this one are
        // skipped. The test also has to come before p.x is used as an index into the ground rows.
        if (!chunk.Inside(p) || ground.empty()) continue;
        // Only rows strictly below the line count as b; a cell on the line itself gets the A
        // drawing.
        const bool b = p.y > ground[size_t(p.x)];
        const SpriteList* walk = Sprites::TryFindList(b ? "playerWalkB" : "playerWalkA");
        SceneObject* o = root->GetScene().Create("ghost", root);
        auto* r = o->Add<SpriteRenderer>();
        // i moves in steps of EVERY, so dividing by it gives frames 0, 1, 2 and so on, wrapping at
        // the list's end. A missing or empty list gives a null sprite.
        r->sprite = walk && !walk->frames.empty() ? walk->frames[i / EVERY % walk->frames.size()] : nullptr;
        r->colour = Colour{1, 1, 1, 0.45f};
        r->SetSortingLayer("tile");
        r->sortingOrder = 30000;
        const Vec2 c = CellCentre(p);
        o->SetLocalPosition(Vec3(c.x, c.y, 0));
        ghost.push_back(o);
    }
}

void EditorView::DrawOverlay(const EditChunk& chunk, const Overlay& overlay) const {
    if (!layer) return;
    const float w = float(chunk.Width()) * CELL, h = float(chunk.Height()) * CELL;
    const int ground = chunk.GroundRow();
    // Runs up to and including the width, because n cells have n + 1 edges. Each vertical line is
    // split at the ground line to take both grid colours.
    for (int x = 0; x <= chunk.Width(); ++x) {
        layer->Line(Vec3(x * CELL, 0, 0), Vec3(x * CELL, -float(ground) * CELL, 0), GRID_DAY);
        layer->Line(Vec3(x * CELL, -float(ground) * CELL, 0), Vec3(x * CELL, -h, 0), GRID_NIGHT);
    }
    for (int y = 0; y <= chunk.Height(); ++y)
        layer->Line(Vec3(0, -y * CELL, 0), Vec3(w, -y * CELL, 0), y <= ground ? GRID_DAY : GRID_NIGHT);
    for (const Pos& p : overlay.faults) CellBox(*layer, p, FAULT, 2);
    for (const int row : overlay.faultRows)
        layer->Rectangle(0, -float(row + 1) * CELL, w, CELL, FAULT, 1);
    for (const auto& [a, b] : chunk.Conns()) {
        const Vec2 ca = CellCentre(a), cb = CellCentre(b);
        layer->Line(Vec3(ca.x, ca.y, 0), Vec3(cb.x, cb.y, 0), WIRE, 1);
        CellBox(*layer, b, WIRE, 1);
    }
    for (const auto& [p, pts] : chunk.Paths()) {
        const std::vector<Pos> points = Pos::ParsePath(pts, false);
        // Starts at 1 because each line joins a point to the one before it; a path of a single
        // point draws nothing.
        for (size_t i = 1; i < points.size(); ++i) {
            const Vec2 a = CellCentre(points[i - 1]), b = CellCentre(points[i]);
            layer->Line(Vec3(a.x, a.y, 0), Vec3(b.x, b.y, 0), PATH, 1);
        }
    }
    for (size_t i = 0; i < overlay.pathNodes.size(); ++i) {
        CellBox(*layer, overlay.pathNodes[i], PATH, 1);
        if (i == 0) continue;
        const Vec2 a = CellCentre(overlay.pathNodes[i - 1]), b = CellCentre(overlay.pathNodes[i]);
        layer->Line(Vec3(a.x, a.y, 0), Vec3(b.x, b.y, 0), PATH, 2);
    }
    // The route is drawn whole, including the parts that lie outside this chunk.
    for (size_t i = 1; i < overlay.route.size(); ++i) {
        const Vec2 a = CellCentre(overlay.route[i - 1]), b = CellCentre(overlay.route[i]);
        layer->Line(Vec3(a.x, a.y, 0), Vec3(b.x, b.y, 0), ROUTE, 1);
    }
    if (overlay.wiring) {
        const Vec2 a = CellCentre(overlay.wireFrom), b = CellCentre(overlay.cursor);
        layer->Line(Vec3(a.x, a.y, 0), Vec3(b.x, b.y, 0), WIRE, 2);
    }
    if (overlay.rectangle) {
        const Pos lo(std::min(overlay.rectFrom.x, overlay.cursor.x), std::min(overlay.rectFrom.y, overlay.cursor.y));
        const Pos hi(std::max(overlay.rectFrom.x, overlay.cursor.x), std::max(overlay.rectFrom.y, overlay.cursor.y));
        // The smallest y belongs to the bottom row, so the corner is taken from hi.y + 1. From
        // (2,3) to (5,1), lo is (2,1) and hi is (5,3): the corner is (32, -64) and the size 64 by
        // 48, both end cells included.
        layer->Rectangle(lo.x * CELL, -(hi.y + 1) * CELL, (hi.x - lo.x + 1) * CELL, (hi.y - lo.y + 1) * CELL, CURSOR, 1);
    }
    CellBox(*layer, overlay.cursor, CURSOR, 2);
}
