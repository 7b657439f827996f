#pragma once
// Gfx: a small timed effect on a scene object, stepped once per frame update (Main) until
// it clears active; then whoever steps it calls Kill, which destroys the object, gives the
// renderer back to the pool or does nothing (killMethod). Effects are plain heap objects.
// Owners keep effects only while their object lives: a destroyed object is seen through
// IsDestroyed until the end of the frame update it was destroyed in.

#include "platform/math_types.h"
#include "util/node_pool.h"

class SceneObject;
class SpriteRenderer;

class Gfx {
public:
    enum class KillMethod { NONE = 0, LEVEL_SPRITE_POOL = 1, DESTROY_OBJ = 2 };

    // Process-wide: effects made so far, over every scene; the first effect is number 1.
    static int gfxCount;

    // No object yet (the derived kind sets it).
    Gfx();
    // Works on the renderer's object; a null renderer leaves the effect without one.
    explicit Gfx(SpriteRenderer* r);
    virtual ~Gfx() = default;
    // Effects come and go all through play: their memory is pooled.
    static void* operator new(size_t size) { return NodePool::Take(size); }
    static void operator delete(void* p, size_t size) noexcept { NodePool::Give(p, size); }
    Gfx(const Gfx&) = delete;
    Gfx& operator=(const Gfx&) = delete;

    virtual void Main() {}
    // DESTROY_OBJ destroys the object; LEVEL_SPRITE_POOL gives the renderer back to the pool
    // when pool is set (destroys its object otherwise, since nobody may pool it); NONE nothing.
    virtual void Kill(bool pool);

    // v = (x, y, z); the holder is placed at whole units (halves to the even neighbour), z kept.
    void SetPosition(float x, float y, float z);
    // Adds step to the renderer's alpha, kept within 0..1.
    void FadeAlpha(float step);
    void SetAlpha(float alpha);

    static void Reset();  // no effects made yet, for tests

    bool active = false;
    SceneObject* gameObject = nullptr;
    SceneObject* holder = nullptr;  // what is moved (the object itself for most kinds)
    SpriteRenderer* renderer = nullptr;
    Vec3 v{0, 0, 0};  // the effect's own value: position, angles or scale
    KillMethod killMethod = KillMethod::DESTROY_OBJ;
    int gfxNum = 0;

protected:
    // The object is gone (destroyed this frame update, or never given).
    bool ObjectGone() const;
};

// Nearest whole number, halves to the even neighbour (as the camera places itself).
float RoundHalfEven(float value);

// What effects know of the view, set each frame update by the camera controller: its
// centre and half size in world units. Until then, a 16:9 view of 240 units around 0.
// Kept with the camera's view measures (camera_control.cpp): one window, one view.
class GfxView {
public:
    struct Rect {
        Vec2 centre{0, 0};
        Vec2 halfSize{120.0f * 16 / 9, 120.0f};
    };
    static const Rect& Visible();
    static void Set(Vec2 centre, Vec2 halfSize);
    // x in [c.x - (hw + border), c.x + (hw + border)), y likewise.
    static bool OnScreen(Vec3 point, float border);
    static Vec2 BottomLeft() { return Visible().centre - Visible().halfSize; }
    static void Reset();
};
