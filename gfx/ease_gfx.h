#pragma once
// EaseGfx: an eased move of a scene object's local position, rotation (Euler angles in
// degrees) or scale over a whole number of frame updates. A move of n frames reaches its
// end on the n-th Main, which clears active; the last step puts the object exactly at
// dest. Nope and Stab moves return to where they began.

#include "gfx/easing.h"
#include "gfx/gfx.h"

class EaseGfx : public Gfx {
public:
    enum class Transit { POSITION = 0, ROTATION = 1, SCALE = 2 };

    // From the object's current value to dest.
    EaseGfx(SceneObject* object, Vec3 dest, EaseFunction ease, float frames, Transit transit);
    // From start (the object is put there at once) to dest.
    EaseGfx(SceneObject* object, Vec3 start, Vec3 dest, EaseFunction ease, float frames,
            Transit transit);

    void SetMove(Vec3 dest, EaseFunction ease, float frames, Transit transit);
    void SetMove(Vec3 start, Vec3 dest, EaseFunction ease, float frames, Transit transit);

    void Main() override;
    // One step; true once the move has ended (and on every later call).
    bool UpdateMove();
    // Jumps to the end at once and ends.
    void Finish();

    // The object's current value for a transit (rotation as angles in 0..360).
    static Vec3 CurrentValue(const SceneObject& object, Transit transit);

    Vec3 start{0, 0, 0};
    Vec3 dest{0, 0, 0};
    Transit transit = Transit::POSITION;
    float t = 0;
    float steps = 0;
    EaseFunction ease = Easing::Linear;

private:
    void Apply(Vec3 value);
};
