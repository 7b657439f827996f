/*
 * Produces the statement text for one picture, one character per pixel. A sprite is its header and
 * rows; a list is rebuilt from order, with runs of the same drawing folded into hold and returning
 * drawings written as frame copy. Outlines come out as ordinary pixels, so the header carries no
 * outline option.
 */
#include "tools/art/grid_writer.h"

#include <sstream>

namespace art {

namespace {

void Rows(std::ostringstream& out, const Canvas& c, const Palette& palette)
{
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x)
            out << palette.At(c.At(x, y)).key;
        out << "\n";
    }
}

} // namespace

std::string WriteGrid(const SpriteDef& def, const Palette& palette)
{
    std::ostringstream out;
    std::string size = std::to_string(def.width) + "x" + std::to_string(def.height);
    std::string pivot;
    if (def.pivotX != 0.5f || def.pivotY != 0.5f) {
        std::ostringstream p;
        p << " pivot " << def.pivotX << " " << def.pivotY;
        pivot = p.str();
    }
    if (!def.isList) {
        out << "sprite " << def.name << " " << size << pivot << "\n";
        Rows(out, def.drawings[0], palette);
        return out.str();
    }
    out << "list " << def.name << " " << def.FrameCount() << " " << size << pivot << "\n";
    int drawn = 0;                  // drawings written so far, in source order
    // Drawings are renumbered by first appearance, since that is how the reader counts them. Order
    // 2, 2, 0, 2 writes "frame hold 2", "frame", "frame copy 0": drawing 2 becomes 0 and drawing 0
    // becomes 1.
    std::vector<int> sourceIndex(def.drawings.size(), -1);
    for (size_t i = 0; i < def.order.size();) {
        int d = def.order[i];
        size_t run = 1;
        while (i + run < def.order.size() && def.order[i + run] == d)
            ++run;
        std::string hold = run > 1 ? " hold " + std::to_string(run) : "";
        if (sourceIndex[static_cast<size_t>(d)] >= 0) {
            out << "frame copy " << sourceIndex[static_cast<size_t>(d)] << hold << "\n";
        } else {
            sourceIndex[static_cast<size_t>(d)] = drawn++;
            out << "frame" << hold << "\n";
            Rows(out, def.drawings[static_cast<size_t>(d)], palette);
        }
        i += run;
    }
    return out.str();
}

} // namespace art
