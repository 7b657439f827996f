// The mirror builder: world B's floor, spike-run ends and space groups, derived from a
// chunk's ground line when the chunk is read.

#include <algorithm>
#include <vector>

#include "world/chunk.h"
#include "world/chunk_reader.h"
#include "world/tile_statics.h"

namespace {

// Bounds the walk in CreateMirror. Each cell visited costs one step, and the column of a
// one-cell-wide peak is visited twice, so a ground line of more than 1000 visits is cut short.
constexpr int MAX_WALK_STEPS = 1000;

// The ids of the names the builder reads and writes (the vocabulary's, so always there).
struct MirrorIds {
    CellId floorB = CellNames::Intern("FloorB");
    CellId spikes = CellNames::Intern("Spikes");
    CellId spikesLeft = CellNames::Intern("SpikesLeft");
    CellId spikesRight = CellNames::Intern("SpikesRight");
    CellId spaces[4] = {CellNames::Intern("SpaceA"), CellNames::Intern("SpaceB"), CellNames::Intern("SpaceAOff"),
                        CellNames::Intern("SpaceBOff")};
    bool IsSpace(CellId id) const {
        return id != CellNames::NO_ID && (id == spaces[0] || id == spaces[1] || id == spaces[2] || id == spaces[3]);
    }
};

const MirrorIds& Ids() {
    static const MirrorIds ids;
    return ids;
}

CellId FloorBId() { return Ids().floorB; }

int SourceLine(ChunkReadContext* context, Pos cell) {
    const auto it = context->floorCellLines.find(cell);
    return it == context->floorCellLines.end() ? context->elementLine : it->second;
}

}  // namespace

void Chunk::PaintMirror(Pos pos, TileDir d, const Layer& floorLayer, Layer& mirrorLayer) {
    const CellId floorB = FloorBId();
    const auto paint = [&](Pos t) {
        if (floorLayer.Contains(t) || mirrorLayer.Contains(t)) return;
        mirrorLayer.SetId(t, floorB);
        minY = std::min(minY, t.y);
        maxY = std::max(maxY, t.y);
    };
    const auto has = [d](TileDir bit) { return Any(d & bit); };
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

namespace {

// The floor's space cells in row order; most chunks have none.
std::vector<Pos> SpaceCells(const Chunk::Layer& f) {
    std::vector<Pos> cells;
    const MirrorIds& ids = Ids();
    for (auto it = f.begin(); it != f.end(); ++it) {
        if (ids.IsSpace(it.Id())) cells.push_back(it.At());
    }
    return cells;
}

// Exposed sides of the space cells: every side whose neighbour is not the same space.
void MarkExposedSides(Chunk& chunk, const std::vector<Pos>& spaces) {
    const Chunk::Layer& f = chunk.floor();
    for (const Pos cell : spaces) {
        const CellId id = f.IdAt(cell);
        TileDir sides = TileDir::NONE;
        for (TileDir d : TileStatics::DIRS) {
            const Pos n = cell.Dir(d);
            if (f.IdAt(n) != id) {
                sides = sides | d;
                chunk.minY = std::min(chunk.minY, n.y);
                chunk.maxY = std::max(chunk.maxY, n.y);
            }
        }
        if (Any(sides)) chunk.floorLines[cell] = sides;
    }
}

void MakeSpaceGroups(Chunk& chunk, const std::vector<Pos>& spaces, ChunkReadContext* context) {
    const bool lint = context && context->options.lint;
    for (const Pos cell : spaces) {
        if (chunk.spaceGroupLookup.count(cell)) continue;
        const std::string& name = CellNames::NameOf(chunk.floor().IdAt(cell));
        chunk.spaceGroups.push_back(std::make_unique<SpaceGroup>(cell, name, chunk.floor(), chunk.spaceGroupLookup));
        if (lint && chunk.spaceGroups.back()->stillQueued > 0) {
            context->Warning(SourceLine(context, cell),
                             "space group \"" + name + "\" from " + cell.ToString() + " stops at " +
                                 std::to_string(SpaceGroup::MAX_FILL) + " cells, " +
                                 std::to_string(chunk.spaceGroups.back()->stillQueued) +
                                 " still queued: split the run");
        }
    }
}

// The walk along the top of the ground line from the entry cell: paints world B's floor
// and marks the ends of spike runs.
class GroundWalk {
public:
    GroundWalk(Chunk& chunk, ChunkReadContext* context)
        : chunk(chunk), f(chunk.floor()), m(chunk.mirror()), context(context),
          lint(context && context->options.lint), pos(chunk.leftMost) {}

    void Run() {
        int step = 0;
        for (; step < MAX_WALK_STEPS; ++step) {
            chunk.PaintMirror(pos, paintSet, f, m);
            if (!Step()) break;
            pos.Step(heading);
        }
        if (lint && step == MAX_WALK_STEPS) {
            context->Warning(context->elementLine,
                             "the ground-line walk stops after " + std::to_string(MAX_WALK_STEPS) +
                                 " steps at " + pos.ToString() + "; no mirror floor beyond it");
        }
    }

private:
    bool In(Pos p) const { return f.Contains(p); }
    void Paint(TileDir d) { chunk.PaintMirror(pos, d, f, m); }
    void Head(TileDir paint, TileDir to) {
        paintSet = paint;
        heading = to;
    }

    // One step's turn at pos; false where the line ends.
    bool Step() {
        const Pos up = pos.Dir(TileDir::UP), down = pos.Dir(TileDir::DOWN), right = pos.Dir(TileDir::RIGHT);
        if (heading == TileDir::UP) {  // climbing the left face of a rise
            if (In(up)) return true;
            if (In(right)) {
                Paint(TileDir::UP | TileDir::LEFT);
                Head(TileDir::UP, TileDir::RIGHT);
            } else {  // a peak one cell wide: down its other face
                Paint(TileDir::UP | TileDir::RIGHT | TileDir::LEFT);
                Head(TileDir::RIGHT, TileDir::DOWN);
            }
            return true;
        }
        if (heading == TileDir::DOWN) {  // descending the right face of a drop
            if (In(down)) {
                Paint(TileDir::RIGHT);
            } else if (!In(right)) {
                return false;
            } else {
                Head(TileDir::UP, TileDir::RIGHT);
            }
            return true;
        }
        if (In(up)) {
            Head(TileDir::LEFT, TileDir::UP);
            spikes = false;
        } else if (In(down)) {
            Paint(TileDir::UP | TileDir::RIGHT);
            Head(TileDir::NONE, TileDir::DOWN);
            spikes = false;
        } else if (!In(right)) {
            return false;
        } else {
            MarkSpikeEnd(right);
        }
        return true;
    }

    // Along a flat stretch: the first cell of a spike run and the cell after its last.
    void MarkSpikeEnd(Pos right) {
        const CellId id = f.IdAt(pos);
        if (spikes) {
            if (f.IdAt(right) == ids.spikes) return;
            if (lint && id != ids.spikes) {
                context->Warning(SourceLine(context, pos.Dir(TileDir::LEFT)),
                                 "single-cell spike run at " + pos.Dir(TileDir::LEFT).ToString() +
                                     ": the cell after it, " + pos.ToString() + " (\"" + CellNames::NameOf(id) +
                                     "\"), becomes \"SpikesRight\"; use runs of two or more");
            }
            chunk.floor().SetId(pos, ids.spikesRight);
            spikes = false;
        } else if (id == ids.spikes) {
            chunk.floor().SetId(pos, ids.spikesLeft);
            spikes = true;
        }
    }

    const MirrorIds& ids = Ids();
    Chunk& chunk;
    const Chunk::Layer& f;
    Chunk::Layer& m;
    ChunkReadContext* context;
    bool lint;
    Pos pos;
    TileDir paintSet = TileDir::UP;
    TileDir heading = TileDir::RIGHT;
    bool spikes = false;
};

}  // namespace

bool Chunk::CreateMirror(ChunkReadContext* context) {
    const std::vector<Pos> spaces = SpaceCells(floor());
    MarkExposedSides(*this, spaces);
    MakeSpaceGroups(*this, spaces, context);
    if (!floor().Contains(leftMost)) return false;
    // The painted skin lies within one cell of the line: one grid for all of it.
    const Layer& f = floor();
    mirror().Reserve(f.Origin() - Pos(1, 1), f.Origin() + f.Extent());
    GroundWalk(*this, context).Run();
    return true;
}
