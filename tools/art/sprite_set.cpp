/*
 * Gathers checked picture definitions and finds them again by name. Add finishes its checks before
 * it changes anything, so a definition that throws leaves the set as it was. Find returns a
 * pointer into the vector that Add grows, so callers must not hold it across a later Add.
 */
#include "tools/art/sprite_set.h"

namespace art {

void SpriteSet::Add(SpriteDef def)
{
    if (def.drawings.empty())
        throw ArtError(def.where, "'" + def.name + "' has no drawing");
    for (size_t i = 0; i < def.drawings.size(); ++i) {
        const Canvas& c = def.drawings[i];
        if (c.Width() != def.width || c.Height() != def.height)
            throw ArtError(def.where, "drawing " + std::to_string(i) + " of '" + def.name + "' is " +
                           std::to_string(c.Width()) + "x" + std::to_string(c.Height()) + ", not " +
                           std::to_string(def.width) + "x" + std::to_string(def.height));
    }
    if (def.isList) {
        if (def.order.empty())
            throw ArtError(def.where, "list '" + def.name + "' has no frames");
        for (int d : def.order)
            if (d < 0 || d >= static_cast<int>(def.drawings.size()))
                throw ArtError(def.where, "list '" + def.name + "' shows drawing " + std::to_string(d) +
                               " that it does not have");
    }
    // A list claims its own name and those of its drawings: gem with three drawings and no
    // drawingNames takes gem, gem_0, gem_1 and gem_2.
    std::vector<std::string> used{def.name};
    if (def.isList)
        for (size_t i = 0; i < def.drawings.size(); ++i)
            used.push_back(def.DrawingName(static_cast<int>(i)));
    for (const std::string& n : used) {
        auto it = names.find(n);
        if (it != names.end())
            throw ArtError(def.where, "name '" + n + "' is used twice (first at " + it->second.Text() + ")");
    }
    for (const std::string& n : used)
        names[n] = def.where;
    defs.push_back(std::move(def));
}

// Compares definition names, so a list's drawing such as gem_0 is not found through its list.
const SpriteDef* SpriteSet::Find(const std::string& name) const
{
    for (const SpriteDef& d : defs)
        if (d.name == name)
            return &d;
    return nullptr;
}

} // namespace art
