/*
 * Turns the calls of drawing programs into SpriteDefs in a shared set and gives earlier pictures
 * back for reuse. Sprite and the list calls copy the drawings, fill in size, pivot and source
 * line, and leave the checking to SpriteSet::Add. Def and Get look in that same set, so a picture
 * must be added before another can build on it. The caller's source location is handed on to inner
 * calls, because a default argument there would name a line of Studio itself.
 */
#include "tools/art/studio.h"

namespace art {

namespace {

// The fields every sprite list shares, sized by its first drawing.
SpriteDef ListDef(const std::string& name, const std::vector<Canvas>& drawings, Pivot pivot)
{
    SpriteDef d;
    d.name = name;
    d.isList = true;
    // An empty list gets size 0 by 0 here and is refused later by SpriteSet::Add. The frame order
    // and source line are left to the caller.
    d.width = drawings.empty() ? 0 : drawings[0].Width();
    d.height = drawings.empty() ? 0 : drawings[0].Height();
    d.pivotX = pivot.x;
    d.pivotY = pivot.y;
    d.drawings = drawings;
    return d;
}

}  // namespace

uint8_t Studio::C(const std::string& name, std::source_location at) const
{
    return palette.Require(name, Ref(at));
}

void Studio::Sprite(const std::string& name, const Canvas& drawing, Pivot pivot, const std::string& atlas,
                    std::source_location at)
{
    SpriteDef d;
    d.name = name;
    d.width = drawing.Width();
    d.height = drawing.Height();
    d.pivotX = pivot.x;
    d.pivotY = pivot.y;
    d.atlas = atlas;
    // Copied before Add runs, so drawing may be a reference from Get into the very set that Add is
    // about to grow.
    d.drawings = {drawing};
    d.where = Ref(at);
    set.Add(std::move(d));
}

void Studio::List(const std::string& name, const std::vector<Canvas>& drawings, int hold, Pivot pivot,
                  const std::string& atlas, std::source_location at)
{
    // Three drawings with hold 2 give 0, 0, 1, 1, 2, 2. A hold of 0 or less gives an empty order,
    // which Add rejects as a list without frames.
    std::vector<int> order;
    for (int i = 0; i < static_cast<int>(drawings.size()); ++i)
        for (int h = 0; h < hold; ++h)
            order.push_back(i);
    ListOrdered(name, drawings, order, pivot, atlas, at);
}

void Studio::ListOrdered(const std::string& name, const std::vector<Canvas>& drawings, const std::vector<int>& order,
                         Pivot pivot, const std::string& atlas, std::source_location at)
{
    SpriteDef d = ListDef(name, drawings, pivot);
    d.atlas = atlas;
    d.order = order;
    d.where = Ref(at);
    set.Add(std::move(d));
}

void Studio::ListNamed(const std::string& name, const std::vector<Canvas>& drawings,
                       const std::vector<std::string>& names, Pivot pivot, std::source_location at)
{
    SpriteDef d = ListDef(name, drawings, pivot);
    // Drawings beyond the end of names fall back to NAME_i.
    d.drawingNames = names;
    for (int i = 0; i < static_cast<int>(drawings.size()); ++i)
        d.order.push_back(i);
    d.where = Ref(at);
    set.Add(std::move(d));
}

Canvas Studio::Rows(const std::vector<std::string>& rows, std::source_location at) const
{
    // The first row sets the width that the others must match.
    Canvas c(rows.empty() ? 0 : static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < c.Height(); ++y) {
        const std::string& row = rows[static_cast<size_t>(y)];
        if (static_cast<int>(row.size()) != c.Width())
            throw ArtError(Ref(at), "row " + std::to_string(y) + " is " + std::to_string(row.size()) +
                           " wide; it should be " + std::to_string(c.Width()));
        for (int x = 0; x < c.Width(); ++x) {
            int k = palette.FindKey(row[static_cast<size_t>(x)]);
            if (k < 0)
                throw ArtError(Ref(at), std::string("colour '") + row[static_cast<size_t>(x)] + "' is not in the palette");
            c.Set(x, y, static_cast<uint8_t>(k));
        }
    }
    return c;
}

// The reference points into the set and can go stale at the next Add, so copy whatever is needed
// beyond that. The same holds for Get.
const SpriteDef& Studio::Def(const std::string& name, std::source_location at) const
{
    const SpriteDef* d = set.Find(name);
    if (!d)
        throw ArtError(Ref(at), "'" + name + "' is not drawn before this line");
    return *d;
}

const Canvas& Studio::Get(const std::string& name, int i, std::source_location at) const
{
    const SpriteDef& d = Def(name, at);
    if (i < 0 || i >= static_cast<int>(d.drawings.size()))
        throw ArtError(Ref(at), "'" + name + "' has no drawing " + std::to_string(i));
    return d.drawings[static_cast<size_t>(i)];
}

std::vector<Canvas> Studio::Recolour(const std::vector<Canvas>& drawings,
                                     std::initializer_list<std::pair<const char*, const char*>> swaps, bool flipY,
                                     std::source_location at) const
{
    std::vector<std::pair<uint8_t, uint8_t>> map;
    // Names become indices up front, so an unknown colour throws before a drawing is worked on.
    for (const auto& [from, to] : swaps)
        map.emplace_back(C(from, at), C(to, at));
    std::vector<Canvas> out;
    for (Canvas c : drawings) {
        // Pixels are compared in c and written to r, so a pair does not see what an earlier pair
        // wrote: a to b together with b to a exchanges the two. One pair alone works one way.
        Canvas r = c;
        for (int y = 0; y < c.Height(); ++y)
            for (int x = 0; x < c.Width(); ++x)
                for (const auto& [from, to] : map)
                    if (c.At(x, y) == from)
                        r.Set(x, y, to);
        out.push_back(flipY ? r.FlippedY() : r);
    }
    return out;
}

} // namespace art
