/*
 * Finds interface parts and fits them to the camera's view even when their ancestors are scaled.
 * Sizes are multiplied by the ancestors' scale before CameraControl places a part, and the result
 * is divided by it again to become a local position. Tucking and covering read the scale at the
 * time of the call, so FitToView belongs before them, and they need repeating when the scale or
 * the view changes.
 */
#include "ui/screen_layout.h"

#include <cmath>

#include "platform/scene_object.h"
#include "platform/ui_parts.h"

namespace {

// The scale of the part's parent on the view: a screen fitted to a narrow view is drawn
// smaller, and its corners and cover are measured in its own units.
Vec2 ParentScale(const SceneObject& o) {
    // The part's own scale is left out; ancestors at 0.5 and 0.8 give 0.4.
    Vec2 s(1, 1);
    for (const SceneObject* p = o.Parent(); p; p = p->Parent()) s *= Vec2(p->LocalScale().x, p->LocalScale().y);
    return s;
}

// Undoes scale only, not an ancestor's position, and needs a nonzero scale on both axes.
Vec3 InParent(const SceneObject& o, Vec3 p) {
    const Vec2 s = ParentScale(o);
    return Vec3(p.x / s.x, p.y / s.y, p.z);
}

}  // namespace

namespace ScreenLayout {

float FitScale(float designWidth, float margin) {
    const float room = CameraControl::View().width - 2 * margin;
    // A view 300 wide with margin 4 leaves 292, so a 400-wide design gets 0.73. A width of zero or
    // less gives 1 and never reaches the division.
    return designWidth <= room || designWidth <= 0 ? 1.0f : room / designWidth;
}

void FitToView(SceneObject& root, float designWidth) {
    const float s = FitScale(designWidth);
    const Vec3 now = root.LocalScale();
    // Replaces the root's x and y scale instead of multiplying it, so repeated calls do not
    // accumulate.
    if (now.x != s || now.y != s) root.SetLocalScale(Vec3(s, s, now.z));
}

UiButton* FindButton(SceneObject& root, const std::string& path) {
    SceneObject* child = root.FindChild(path);
    // Null also when the child exists but carries no button.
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
    const Vec2 p = ParentScale(o);
    o.SetLocalPosition(InParent(o, CameraControl::TuckToCorner(part->DrawnSize(), Vec2(scale.x, scale.y) * p,
                                                               o.LocalPosition().z, corner, Vec2(inset, inset))));
}

void TuckToEdge(UiImage* part, CameraControl::Edge edge, float inset) {
    if (!part) return;
    SceneObject& o = part->Object();
    const Vec3 scale = o.LocalScale();
    const Vec2 size = part->DrawnSize();
    const bool vertical = edge == CameraControl::Edge::T || edge == CameraControl::Edge::B;
    // The inset acts only across the chosen edge, and in view units, since InParent converts
    // afterwards.
    const Vec2 p = ParentScale(o);
    o.SetLocalPosition(InParent(o, CameraControl::TuckToEdge(Vec2(size.x * scale.x * p.x, size.y * scale.y * p.y),
                                                             o.LocalPosition().z, edge,
                                                             vertical ? Vec2(0, inset) : Vec2(inset, 0))));
}

void CoverViewWith(UiImage* backdrop) {
    if (!backdrop) return;
    const ViewMeasures& view = CameraControl::View();
    // Clears the stretch of an earlier call, so that DrawnSize measures the picture itself.
    backdrop->size = Vec2(0, 0);
    const Vec2 own = backdrop->DrawnSize();
    const Vec2 p = ParentScale(backdrop->Object());
    const float w = (view.width + 2) / p.x, h = (view.height + 2) / p.y;
    // Each axis grows separately: a 700 by 300 picture that must cover 644 by 400 becomes 700 by
    // 400.
    if (own.x < w || own.y < h) backdrop->size = Vec2(std::fmax(own.x, w), std::fmax(own.y, h));
}

void CoverView(UiButton* button) {
    if (!button) return;
    const Vec2 p = ParentScale(button->Object());
    button->size = Vec2(CameraControl::View().width / p.x, CameraControl::View().height / p.y);
    button->colour.a = 0;
    button->Object().SetLocalPosition(Vec3(0, 0, button->Object().LocalPosition().z));
}

void Disable(UiButton* button) {
    if (!button) return;
    // Switching the button back on takes both steps, since activating the object does not set this
    // flag.
    button->interactable = false;
    button->Object().SetActive(false);
}

}  // namespace ScreenLayout
