#pragma once
// One-call labels on an interface object: a child "textObj" holding a SpriteText laid out
// over the parent's rectangle (or the size given), centred and wrapped to that box, drawn
// fontSize view units per line (the bitmap font is 8 units high). The parent must carry an
// interface image (its rectangle); otherwise the call is logged and gives null. The game
// has one bitmap font, so CheapoText, the label of throwaway tools, is the same call.

#include <string_view>

#include "platform/colour.h"
#include "platform/math_types.h"

class SceneObject;
class SpriteText;

class TempText {
public:
    static constexpr float DEFAULT_FONT_SIZE = 10;
    static SpriteText* AddTo(SceneObject& parent, std::string_view msg);  // black
    static SpriteText* AddTo(SceneObject& parent, std::string_view msg, Colour col, float fontSize);
    static SpriteText* AddTo(SceneObject& parent, std::string_view msg, Colour col, Vec3 pos,
                             Vec2 sizeDelta, float fontSize);
};

using CheapoText = TempText;
