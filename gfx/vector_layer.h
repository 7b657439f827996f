#pragma once
// VectorLayer: debug lines and rectangles drawn over the scene in world units. A drawing
// shows for the frame update it was queued in, or until ClearPermanent when permanent.
// Each segment is a tinted strip of the white sprite (width 0: one view pixel), so the
// layer draws with the scene and needs nothing of the renderer. One layer per scene, found
// through inst; without one the calls do nothing.

#include <cstdint>
#include <vector>

#include "platform/behaviour.h"
#include "platform/colour.h"
#include "platform/math_types.h"

class SpriteRenderer;
struct Sprite;

class VectorLayer : public Behaviour {
public:
    static constexpr float THIN = 1;  // a width-0 line: one view pixel
    static constexpr const char* SORTING_LAYER = "front";

    // The running scene's layer, or null.
    static VectorLayer* inst;

    // A segment from a to b (each plus offset).
    static void Line(Vec3 a, Vec3 b, Colour c, float width = 0, bool permanent = false);
    // The rectangle's outline from (x, y) to (x + w, y + h).
    static void Rectangle(float x, float y, float w, float h, Colour c, float width = 0, bool permanent = false);
    static void ClearPermanent();

    Vec3 offset{0, 0, 0};
    bool disabled = false;
    const Sprite* white = nullptr;  // the strip's picture: the catalogue's white sprite

    void Start() override;
    void Update() override;
    // Segments shown now (one-frame and permanent).
    int SegmentsShown() const;

protected:
    void OnAttach() override;
    void OnDetach() override;

private:
    struct Segment {
        SpriteRenderer* renderer = nullptr;
        int64_t frame = 0;  // the frame update it was queued in
        bool permanent = false;
        bool shown = false;
    };
    void Add(Vec3 a, Vec3 b, Colour c, float width, bool permanent);
    void HideOld();
    Segment& Free();
    std::vector<Segment> segments;
};
