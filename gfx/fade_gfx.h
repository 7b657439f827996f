#pragma once
// Effects that fade or rise a sprite into view.

#include "gfx/gfx.h"

// Fades a renderer's alpha from start to target over count updates after wait updates.
// A count of 0 or less sets target at once and ends on the first update.
class FadeGfx : public Gfx {
public:
    FadeGfx(SpriteRenderer* r, float start, float target, int count, int wait, bool destruct);
    void Main() override;
    // White with alpha target; the base kill only when destruct was given.
    void Kill(bool pool) override;

    float target = 1;
    float step = 0;
    int count = 0;
    int wait = 0;
    bool destruct = false;
};

// Brings an object into its place over DELAY updates after wait updates: from 16 units
// below when up (alpha rising by 0.1 per update), from 16 units above otherwise.
class RiseGfx : public Gfx {
public:
    static constexpr int DELAY = 10;
    static constexpr float DROP = 16;

    RiseGfx(SpriteRenderer* r, int wait, bool up);
    void Main() override;
    // Its place and full alpha again; the base kill only when up is false.
    void Kill(bool pool) override;

    Vec3 home{0, 0, 0};
    int wait = 0;
    int count = 0;
    bool up = true;
};
