#pragma once
// VectorLayer: debug lines and rectangles drawn over the scene in world units. Each call
// queues a drawing (a VectorDrawing: a VectorLine for both), kept for the frame update it
// was queued in (jobs), or until ClearPermanent when permanent (permanentJobs). A line's
// segments are tinted strips of the white sprite (width 0: one view pixel), drawn when it
// is queued, so the layer draws with the scene and needs nothing of the renderer. One
// layer per scene, found through the scene (In); without one nothing is drawn.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/behaviour.h"
#include "platform/colour.h"
#include "platform/math_types.h"

class SpriteRenderer;
class VectorLayer;
struct Sprite;

// A queued debug drawing in colour c; the base draws nothing.
class VectorDrawing {
public:
    virtual ~VectorDrawing() = default;
    virtual void Draw(VectorLayer&, bool /*permanent*/) const {}
    Colour c{1, 1, 1, 1};
};

// A polyline through p: each segment between consecutive points, width units wide (0:
// thin).
class VectorLine : public VectorDrawing {
public:
    void Draw(VectorLayer& layer, bool permanent) const override;
    float width = 0;
    std::vector<Vec3> p;
};

class VectorLayer : public Behaviour {
public:
    static constexpr float THIN = 1;  // a width-0 line: one view pixel
    static constexpr const char* SORTING_LAYER = "front";

    // The scene's layer, or null.
    static VectorLayer* In(const class Scene& scene);

    // A segment from a to b (each plus offset).
    void Line(Vec3 a, Vec3 b, Colour c, float width = 0, bool permanent = false);
    // The rectangle's outline from (x, y) to (x + w, y + h): one closed line of five points.
    void Rectangle(float x, float y, float w, float h, Colour c, float width = 0, bool permanent = false);
    void ClearPermanent();
    // Queues any drawing (its points already include offset).
    void Queue(std::unique_ptr<VectorDrawing> drawing, bool permanent);
    // One segment's strip: what a drawing draws with.
    void Strip(Vec3 a, Vec3 b, Colour c, float width, bool permanent);

    Vec3 offset{0, 0, 0};
    bool disabled = false;
    const Sprite* white = nullptr;  // the strip's picture: the catalogue's white sprite

    void Start() override;
    void Update() override;
    // Segments shown now (one-frame and permanent).
    int SegmentsShown() const;
    std::vector<std::unique_ptr<VectorDrawing>> jobs;           // this frame update's
    std::vector<std::unique_ptr<VectorDrawing>> permanentJobs;  // until ClearPermanent


private:
    struct Segment {
        SpriteRenderer* renderer = nullptr;
        int64_t frame = 0;  // the frame update it was queued in
        bool permanent = false;
        bool shown = false;
    };
    void HideOld();
    Segment& Free();
    std::vector<Segment> segments;
    int64_t jobsFrame = 0;  // the frame update jobs were queued in
};
