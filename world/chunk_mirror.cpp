// The mirror builder: world B's floor, spike-run ends and space groups, derived from a
// chunk's ground line when the chunk is read.

#include <algorithm>

#include "world/chunk.h"
#include "world/chunk_reader.h"
#include "world/tile_statics.h"

namespace {

// Bounds the walk in CreateMirror. Each cell visited costs one step, and the column of a
// one-cell-wide peak is visited twice, so a ground line of more than 1000 visits is cut short.
constexpr int MAX_WALK_STEPS = 1000;

bool IsSpaceName(const std::string& name) {
    return name == "SpaceA" || name == "SpaceB" || name == "SpaceAOff" || name == "SpaceBOff";
}

int SourceLine(ChunkReadContext* context, Pos cell) {
    const auto it = context->floorCellLines.find(cell);
    return it == context->floorCellLines.end() ? context->elementLine : it->second;
}

}  // namespace

// Adds "FloorB" around pos on the sides named in d. A cell that already holds something in the
// floor or mirror layer is left as it is, so authored mirror cells win and repeated calls on one
// spot do no harm. Only cells really painted widen minY and maxY, which PlaceChain later turns
// into the chain's top and bottom rows.
void Chunk::PaintMirror(Pos pos, TileDir d, const Layer& floorLayer, Layer& mirrorLayer) {
    const auto paint = [&](Pos t) {
        if (floorLayer.Contains(t) || mirrorLayer.Contains(t)) return;
        mirrorLayer.Set(t, "FloorB");
        minY = std::min(minY, t.y);
        maxY = std::max(maxY, t.y);
    };
    const auto has = [d](TileDir bit) { return Any(d & bit); };
    // The diagonal cells belong to UP and need both bits: UP | LEFT paints the cell above, the one
    // to the left of that and the one directly left, which closes an outer corner. RIGHT or LEFT
    // without UP paints no diagonal.
    if (has(TileDir::UP)) {
        const Pos up = pos.Dir(TileDir::UP);
        paint(up);
        if (has(TileDir::RIGHT)) paint(up.Dir(TileDir::RIGHT));
        if (has(TileDir::LEFT)) paint(up.Dir(TileDir::LEFT));
    }
    if (has(TileDir::RIGHT)) paint(pos.Dir(TileDir::RIGHT));
    if (has(TileDir::DOWN)) paint(pos.Dir(TileDir::DOWN));
    if (has(TileDir::LEFT)) paint(pos.Dir(TileDir::LEFT));
}

bool Chunk::CreateMirror(ChunkReadContext* context) {
    Layer& f = floor();
    Layer& m = mirror();
    const bool lint = context && context->options.lint;

    for (const auto& [cell, name] : f) {
        if (!IsSpaceName(name)) continue;
        TileDir sides = TileDir::NONE;
        for (TileDir d : TileStatics::DIRS) {
            const Pos n = cell.Dir(d);
            const std::string* other = f.Find(n);
            // The whole name is compared, so "SpaceA" beside "SpaceAOff" counts as an edge just
            // like "SpaceA" beside an empty cell.
            if (!other || *other != name) {
                sides = sides | d;
                minY = std::min(minY, n.y);
                maxY = std::max(maxY, n.y);
            }
        }
        if (Any(sides)) floorLines[cell] = sides;
    }

    for (const auto& [cell, name] : f) {
        // Relies on the SpaceGroup constructor entering its cells in spaceGroupLookup: a cell
        // found there already has a group and must not start a second one.
        if (!IsSpaceName(name) || spaceGroupLookup.count(cell)) continue;
        spaceGroups.push_back(std::make_unique<SpaceGroup>(cell, name, f, spaceGroupLookup));
        if (lint && spaceGroups.back()->stillQueued > 0) {
            context->Warning(SourceLine(context, cell),
                             "space group \"" + name + "\" from " + cell.ToString() + " stops at " +
                                 std::to_string(SpaceGroup::MAX_FILL) + " cells, " +
                                 std::to_string(spaceGroups.back()->stillQueued) +
                                 " still queued: split the run");
        }
    }

    // Space edges and groups are finished before this test, so they exist even when there is no
    // entry cell to start the walk from.
    if (!f.Contains(leftMost)) return false;
    const auto in = [&f](Pos p) { return f.Contains(p); };
    Pos pos = leftMost;
    // The walk's state: heading is the step taken next, and paintSet is what each newly reached
    // cell gets painted before its neighbours are looked at. A turn paints any extra sides of the
    // current cell itself, then sets paintSet for the cells that follow.
    TileDir paintSet = TileDir::UP;
    TileDir heading = TileDir::RIGHT;
    bool spikes = false;
    int step = 0;
    for (; step < MAX_WALK_STEPS; ++step) {
        PaintMirror(pos, paintSet, f, m);
        const Pos up = pos.Dir(TileDir::UP), down = pos.Dir(TileDir::DOWN),
                  right = pos.Dir(TileDir::RIGHT);
        bool stop = false;
        if (heading == TileDir::UP) {
            if (!in(up)) {
                if (in(right)) {
                    PaintMirror(pos, TileDir::UP | TileDir::LEFT, f, m);
                    paintSet = TileDir::UP;
                    heading = TileDir::RIGHT;
                } else {  // a peak one cell wide: down its other face
                    PaintMirror(pos, TileDir::UP | TileDir::RIGHT | TileDir::LEFT, f, m);
                    paintSet = TileDir::RIGHT;
                    heading = TileDir::DOWN;
                }
            }
        } else if (heading == TileDir::DOWN) {
            if (in(down)) {
                // After a ledge paintSet is NONE, so this call is what paints the right face. It
                // is skipped on the bottom cell, where the line goes on to the right.
                PaintMirror(pos, TileDir::RIGHT, f, m);
            } else if (!in(right)) {
                stop = true;
            } else {
                paintSet = TileDir::UP;
                heading = TileDir::RIGHT;
            }
        } else if (in(up)) {
            paintSet = TileDir::LEFT;
            heading = TileDir::UP;
            // Ends any open spike run at the turn; otherwise a flat cell met later on the new
            // level could be renamed "SpikesRight".
            spikes = false;
        } else if (in(down)) {
            PaintMirror(pos, TileDir::UP | TileDir::RIGHT, f, m);
            paintSet = TileDir::NONE;
            heading = TileDir::DOWN;
            spikes = false;
        } else if (!in(right)) {
            stop = true;
        } else if (spikes) {
            // The branch before this one has made sure that the right cell exists, so Find gives
            // no null here. The walk has not reached that cell yet, so its name is still the
            // authored one. A run of three becomes "SpikesLeft", "Spikes", "SpikesRight".
            if (*f.Find(right) != "Spikes") {
                std::string& name = *f.Find(pos);
                if (lint && name != "Spikes") {
                    context->Warning(SourceLine(context, pos.Dir(TileDir::LEFT)),
                                     "single-cell spike run at " + pos.Dir(TileDir::LEFT).ToString() +
                                         ": the cell after it, " + pos.ToString() + " (\"" + name +
                                         "\"), becomes \"SpikesRight\"; use runs of two or more");
                }
                name = "SpikesRight";
                spikes = false;
            }
        } else {
            std::string& name = *f.Find(pos);
            if (name == "Spikes") {
                name = "SpikesLeft";
                spikes = true;
            }
        }
        if (stop) break;
        pos.Step(heading);
    }
    // A walk that ends by itself breaks out with step still below the limit, so equality means
    // that it was cut off.
    if (lint && step == MAX_WALK_STEPS) {
        context->Warning(context->elementLine,
                         "the ground-line walk stops after " + std::to_string(MAX_WALK_STEPS) +
                             " steps at " + pos.ToString() + "; no mirror floor beyond it");
    }
    return true;
}
