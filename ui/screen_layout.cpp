/*
 * Finds the parts of a screen by path and sizes or places them against the current view. The
 * placing helpers measure a part, leave the corner and edge arithmetic to CameraControl and keep
 * the part's own depth. Each of them ignores a null part, so the result of a failed search can be
 * passed straight in. Nothing here follows the view, so callers repeat the calls when its size
 * changes.
 */
#include "ui/screen_layout.h"

#include <cmath>

#include "platform/scene_object.h"
#include "platform/ui_parts.h"

namespace ScreenLayout {

UiButton* FindButton(SceneObject& root, const std::string& path) {
    SceneObject* child = root.FindChild(path);
    return child ? child->Get<UiButton>() : nullptr;
}

UiImage* FindImage(SceneObject& root, const std::string& path) {
    SceneObject* child = root.FindChild(path);
    return child ? child->Get<UiImage>() : nullptr;
}

void TuckToCorner(UiImage* part, CameraControl::Corner corner, float inset) {
    if (!part) return;
    SceneObject& o = part->Object();
    const Vec3 scale = o.LocalScale();
    o.SetLocalPosition(CameraControl::TuckToCorner(part->DrawnSize(), Vec2(scale.x, scale.y), o.LocalPosition().z,
                                                   corner, Vec2(inset, inset)));
}

void TuckToEdge(UiImage* part, CameraControl::Edge edge, float inset) {
    if (!part) return;
    SceneObject& o = part->Object();
    const Vec3 scale = o.LocalScale();
    const Vec2 size = part->DrawnSize();
    // The inset applies across the edge: 4 becomes (0, 4) at the top or bottom and (4, 0) at the
    // sides.
    const bool vertical = edge == CameraControl::Edge::T || edge == CameraControl::Edge::B;
    o.SetLocalPosition(CameraControl::TuckToEdge(Vec2(size.x * scale.x, size.y * scale.y), o.LocalPosition().z, edge,
                                                 vertical ? Vec2(0, inset) : Vec2(inset, 0)));
}

void CoverViewWith(UiImage* backdrop) {
    if (!backdrop) return;
    const ViewMeasures& view = CameraControl::View();
    // Clearing the size drops the stretch of an earlier call, so DrawnSize measures the picture
    // itself.
    backdrop->size = Vec2(0, 0);
    const Vec2 own = backdrop->DrawnSize();
    if (own.x < view.width || own.y < view.height) {
        // Each axis is settled alone, with 2 units to spare: a 300 by 200 picture in a 320 by 180
        // view becomes 322 by 200.
        backdrop->size = Vec2(std::fmax(own.x, view.width + 2), std::fmax(own.y, view.height + 2));
    }
}

void CoverView(UiButton* button) {
    if (!button) return;
    button->size = Vec2(CameraControl::View().width, CameraControl::View().height);
    button->colour.a = 0;
    button->Object().SetLocalPosition(Vec3(0, 0, button->Object().LocalPosition().z));
}

void Disable(UiButton* button) {
    if (!button) return;
    button->interactable = false;
    button->Object().SetActive(false);
}

}  // namespace ScreenLayout
