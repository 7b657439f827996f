#pragma once
// The drawing programs, one per family of pictures. Each adds its sprites and lists to the
// studio; they run after the text grids, in the order of RunFamilies.
#include "tools/art/studio.h"

namespace art {

void DrawTerrain(Studio& s);
void DrawPlayerFx(Studio& s);
void DrawObjects(Studio& s);
void DrawHazards(Studio& s);
void DrawGeneral(Studio& s);
void DrawText(Studio& s);
void DrawInterface(Studio& s);
void DrawIcons(Studio& s);
void DrawAchievementArt(Studio& s);

inline void RunFamilies(Studio& s)
{
    DrawTerrain(s);
    DrawPlayerFx(s);
    DrawObjects(s);
    DrawHazards(s);
    DrawGeneral(s);
    DrawText(s);
    DrawInterface(s);
    DrawIcons(s);
    DrawAchievementArt(s);
}

} // namespace art
