#pragma once
// Every picture of the game before packing: single sprites and sprite lists, each with the
// source it came from. A list's drawings become the sprites NAME_0, NAME_1, ...; its frame
// order may repeat a drawing to hold it for several frame updates.
#include <map>
#include <string>
#include <vector>

#include "tools/art/art_error.h"
#include "tools/art/canvas.h"

namespace art {

struct SpriteDef {
    std::string name;
    bool isList = false;
    int width = 0;
    int height = 0;
    float pivotX = 0.5f;
    float pivotY = 0.5f;
    std::string atlas = "sprites";
    std::vector<Canvas> drawings;
    std::vector<int> order;  // drawing index per frame update (lists only)
    std::vector<std::string> drawingNames;  // own sprite names of the drawings (default NAME_i)
    SourceRef where;

    int FrameCount() const { return isList ? static_cast<int>(order.size()) : 1; }
    // Name of the sprite that holds drawing i.
    std::string DrawingName(int i) const
    {
        if (!isList)
            return name;
        if (i < static_cast<int>(drawingNames.size()))
            return drawingNames[static_cast<size_t>(i)];
        return name + "_" + std::to_string(i);
    }
};

class SpriteSet {
public:
    // Checks the definition (sizes, frames) and its names against those already added; a
    // fault is an ArtError at the definition's source line.
    void Add(SpriteDef def);

    const std::vector<SpriteDef>& Defs() const { return defs; }
    const SpriteDef* Find(const std::string& name) const;

private:
    std::vector<SpriteDef> defs;
    std::map<std::string, SourceRef> names;  // every sprite and list name in use
};

} // namespace art
