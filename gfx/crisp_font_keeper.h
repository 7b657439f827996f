#pragma once
// CrispFontKeeper: placed with the interface fonts of a scene, naming them (targets). The
// bitmap font is drawn with nearest-neighbour sampling at whole scales everywhere, so it
// stays crisp with nothing to do: the keeper does nothing when made and nothing reads it;
// it marks which fonts a scene's interface uses.

#include <string>
#include <vector>

#include "platform/component.h"

class CrispFontKeeper : public Component {
public:
    static constexpr const char* KIND = "CrispFontKeeper";
    const char* KindName() const override { return KIND; }

    // The font of every interface text: the 8x8 bitmap font's asset path.
    static constexpr const char* INTERFACE_FONT = "Textures/font-small-chunk-8x8";

    std::vector<std::string> targets{INTERFACE_FONT};
    bool allDone = false;
};
