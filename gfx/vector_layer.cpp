/*
 * Turns debug shapes into pooled white sprites. Line and Rectangle add the offset and pass a
 * VectorLine to Queue, which retires stale strips and calls the drawing's Draw; that calls back
 * into Strip once per pair of neighbouring points. Strip poses a Segment obtained from Free.
 * Update and Queue share HideOld, which judges age by the frame count, so their order within a
 * frame doesn't matter.
 */
#include "gfx/vector_layer.h"

#include <algorithm>
#include <cmath>

#include "gfx/lib.h"
#include "platform/game_time.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"

// Searches top-level objects only, so a layer placed deeper in the scene is not found; the first
// match wins.
VectorLayer* VectorLayer::In(const Scene& scene) {
    for (int i = 0; i < scene.TopCount(); ++i) {
        const SceneObject* o = scene.Top(i);
        if (o->IsDestroyed()) continue;
        if (VectorLayer* layer = o->Get<VectorLayer>()) return layer;
    }
    return nullptr;
}

void VectorLayer::Start() {
    const Lib* catalogue = Lib::In(Object().GetScene());
    if (!white && catalogue) white = catalogue->GetSprite("blankWhite");
}

void VectorLine::Draw(VectorLayer& layer, bool permanent) const {
    for (size_t i = 1; i < p.size(); ++i) layer.Strip(p[i - 1], p[i], c, width, permanent);
}

void VectorLayer::Line(Vec3 a, Vec3 b, Colour c, float width, bool permanent) {
    if (disabled) return;
    auto line = std::make_unique<VectorLine>();
    line->c = c;
    line->width = width;
    line->p = {a + offset, b + offset};
    Queue(std::move(line), permanent);
}

void VectorLayer::Rectangle(float x, float y, float w, float h, Colour c, float width, bool permanent) {
    if (disabled) return;
    auto line = std::make_unique<VectorLine>();
    line->c = c;
    line->width = width;
    const Vec3 o = offset;
    line->p = {Vec3(x, y, 0) + o, Vec3(x + w, y, 0) + o, Vec3(x + w, y + h, 0) + o, Vec3(x, y + h, 0) + o,
               Vec3(x, y, 0) + o};
    Queue(std::move(line), permanent);
}

void VectorLayer::Queue(std::unique_ptr<VectorDrawing> drawing, bool permanent) {
    if (!drawing || disabled) return;
    // Retiring first lets the new drawing reuse strips that expired this frame instead of making
    // more objects.
    HideOld();
    drawing->Draw(*this, permanent);
    (permanent ? permanentJobs : jobs).push_back(std::move(drawing));
}

void VectorLayer::ClearPermanent() {
    // The stored drawings and their strips are separate records, so both must be cleared; hidden
    // strips stay in the list for Free to hand out again.
    permanentJobs.clear();
    for (Segment& s : segments) {
        if (s.shown && s.permanent) {
            s.shown = false;
            s.renderer->Object().SetActive(false);
        }
    }
}

void VectorLayer::Update() { HideOld(); }

int VectorLayer::SegmentsShown() const {
    return int(std::count_if(segments.begin(), segments.end(), [](const Segment& s) { return s.shown; }));
}

// One-frame segments of an earlier frame update go, whichever of the layer's update and a
// new drawing comes first in this one.
void VectorLayer::HideOld() {
    if (jobsFrame < Time::clock.frameCount) jobs.clear();
    jobsFrame = Time::clock.frameCount;
    for (Segment& s : segments) {
        if (s.shown && !s.permanent && s.frame < Time::clock.frameCount) {
            s.shown = false;
            s.renderer->Object().SetActive(false);
        }
    }
}

// The reference lasts only until the next call that grows the vector. The slot still counts as
// free until the caller sets shown.
VectorLayer::Segment& VectorLayer::Free() {
    for (Segment& s : segments)
        if (!s.shown) return s;
    Segment s;
    SceneObject* o = Object().GetScene().Create("debugLine", &Object());
    s.renderer = o->Add<SpriteRenderer>();
    s.renderer->SetSortingLayer(SORTING_LAYER);
    segments.push_back(s);
    return segments.back();
}

void VectorLayer::Strip(Vec3 a, Vec3 b, Colour c, float width, bool permanent) {
    // Looked up again here because a drawing may arrive before Start has run or found the sprite.
    if (!white) {
        const Lib* catalogue = Lib::In(Object().GetScene());
        white = catalogue ? catalogue->GetSprite("blankWhite") : nullptr;
    }
    if (!white) return;
    Segment& s = Free();
    s.frame = Time::clock.frameCount;
    s.permanent = permanent;
    s.shown = true;
    SpriteRenderer& r = *s.renderer;
    r.sprite = white;
    r.colour = c;
    const Vec3 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    SceneObject& o = r.Object();
    o.SetActive(true);
    // The strip's middle at the segment's middle, turned along it; a point is a square.
    o.SetLocalPosition((a + b) * 0.5f - Object().Position());
    // A quaternion takes half the angle: a vertical segment (0, 5) is at 90 degrees, so w and z
    // are both cos 45 = sin 45, about 0.707.
    o.SetLocalRotation(Quat(std::cos(std::atan2(d.y, d.x) / 2), 0, 0, std::sin(std::atan2(d.y, d.x) / 2)));
    const float thick = std::max(width, THIN);
    // Dividing by the sprite's size makes the scale give view units: with an 8x8 sprite, length 32
    // and width 0 scale to 4 by 0.125.
    o.SetLocalScale(Vec3(std::max(length, thick) / float(white->w), thick / float(white->h), 1));
}
