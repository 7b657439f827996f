#pragma once
// The spawn hop of an object appearing, the view-pinned backdrop, and the template part
// that destroys its object after a number of frame updates.

#include <functional>

#include "gfx/gfx.h"
#include "platform/behaviour.h"

// The flash look of a spawning object, given by its maker: swap a renderer to the flash
// material (or back) and set its flash amount 0..1. Unset: no flash, the hop stays.
struct FlashMaterial {
    std::function<void(SpriteRenderer&, bool flash)> swap;
    std::function<void(SpriteRenderer&, float amount)> setAmount;
};

// Hops the object up and back (vy from -8, damped by DAMP, pulled by GRAV) while flashing
// for COUNT - 1 updates; ends on the COUNT-th. With flashes off (FlashSetting) it fades in
// from clear over the same updates instead. Kill (Release) puts back place, material and
// colour.
class SpawnGfx : public Gfx {
public:
    static constexpr int COUNT = 4;
    static constexpr float DAMP = 0.98f;
    static constexpr float GRAV = 1.2f;
    static constexpr float START_VY = -8;

    explicit SpawnGfx(SpriteRenderer* r, FlashMaterial flash = {});
    void Main() override;
    void Kill(bool) override { Release(); }
    void Release();  // once; later calls do nothing

    Vec3 home{0, 0, 0};
    int count = COUNT;
    float vy = START_VY;
    float height = 0;
    bool released = false;
    FlashMaterial flashMaterial;
    bool fade = false;     // flashes off: a fade in
    float fullAlpha = 1;   // the renderer's own alpha, restored at the end
};

// A backdrop pinned to the view's bottom-left corner at z 10; Reset places it again.
class BackgroundGfx : public Gfx {
public:
    static constexpr float Z = 10;
    explicit BackgroundGfx(SceneObject* object);
    void Reset();
};

// On a template object: destroys its object on the frame update where frames was 1.
// frames 0 at the start takes the length of the object's first animation clip, through
// clipSeconds (set by the object's maker before its first update; unset or no clip: 0,
// and the object stays).
class DestroyGfx : public Behaviour {
public:
    static constexpr const char* KIND = "DestroyGfx";
    const char* KindName() const override { return KIND; }

    void Start() override;
    void Update() override;

    int frames = 0;
    std::function<float(const SceneObject&)> clipSeconds;
};
