#include "platform/canvas.h"

#include <algorithm>
#include <vector>

#include "platform/input.h"
#include "platform/scene.h"
#include "platform/ui_parts.h"

namespace {

bool ButtonContains(const UiButton& button, Vec2 pointer) {
    const SceneObject& object = button.Object();
    const glm::mat4 m = object.WorldMatrix();
    const Vec2 scale(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])));
    const Vec2 size = button.DrawnSize() * scale;
    const Vec3 p = object.Position();
    const Sprite* sprite = button.CurrentSprite();
    const float pivotX = sprite ? sprite->pivotX : 0.5f, pivotY = sprite ? sprite->pivotY : 0.5f;
    const float left = p.x - pivotX * size.x, bottom = p.y - pivotY * size.y;
    return pointer.x >= left && pointer.x < left + size.x && pointer.y >= bottom &&
           pointer.y < bottom + size.y;
}

// How deep an object lies below the top of the scene (a top object: 0).
int Depth(const SceneObject* object) {
    int depth = 0;
    for (const SceneObject* o = object->Parent(); o; o = o->Parent()) ++depth;
    return depth;
}

// True when a is drawn after b in the order of the object tree (depth first, an object
// before its children, children in order).
bool ObjectDrawnAfter(const SceneObject& a, const SceneObject& b) {
    if (&a == &b) return false;
    const int depthA = Depth(&a), depthB = Depth(&b);
    const SceneObject* x = &a;
    const SceneObject* y = &b;
    for (int d = depthA; d > depthB; --d) x = x->Parent();
    for (int d = depthB; d > depthA; --d) y = y->Parent();
    if (x == y) return depthA > depthB;  // one lies under the other
    while (x->Parent() != y->Parent()) {
        x = x->Parent();
        y = y->Parent();
    }
    return x->SiblingIndex() > y->SiblingIndex();
}

// A live pointer target: a button or an area. Of one object's two, the area lies on top.
struct Target {
    UiButton* button = nullptr;
    UiPointerArea* area = nullptr;
    bool Empty() const { return !button && !area; }
    const SceneObject& Object() const { return button ? button->Object() : area->Object(); }
    bool Contains(Vec2 pointer) const {
        return button ? ButtonContains(*button, pointer) : area->Contains(pointer);
    }
    bool DrawnAfter(const Target& other) const {
        if (&Object() == &other.Object()) return area && other.button;
        return ObjectDrawnAfter(Object(), other.Object());
    }
};

}  // namespace

void Canvas::HandlePointer(Scene& scene, Vec2 pointer, bool held, bool began) {
    // The live targets, copied: a listener may add or remove parts.
    static std::vector<UiButton*> buttons;
    static std::vector<UiPointerArea*> areas;
    buttons.clear();
    areas.clear();
    Target top;
    for (UiButton* button : scene.Buttons()) {
        if (!button->IsLive()) continue;
        buttons.push_back(button);
        const Target target{button, nullptr};
        if (target.Contains(pointer) && (top.Empty() || target.DrawnAfter(top))) top = target;
    }
    for (UiPointerArea* area : scene.PointerAreas()) {
        if (!area->IsLive()) continue;
        areas.push_back(area);
        const Target target{nullptr, area};
        if (target.Contains(pointer) && (top.Empty() || target.DrawnAfter(top))) top = target;
    }
    UiButton* clicked = nullptr;
    for (UiButton* button : buttons) {
        const bool over = button == top.button;
        button->hovered = over && button->interactable;
        if (held) {
            if (over && button->interactable && !button->pressedBefore) button->pressed = true;
            if (!over) button->pressed = false;
        } else {
            if (button->pressed && over) clicked = button;
            button->pressed = false;
        }
        button->pressedBefore = held;
    }
    UiPointerArea* down = nullptr;
    std::vector<UiPointerArea*> ups;
    for (UiPointerArea* area : areas) {
        if (held && began && area == top.area) {
            area->pressedOn = true;
            down = area;
        } else if (!held && area->pressedOn) {
            area->pressedOn = false;
            ups.push_back(area);
        }
    }
    // In drawing order, after the walk: a listener may change the tree.
    std::sort(ups.begin(), ups.end(), [](const UiPointerArea* a, const UiPointerArea* b) {
        return ObjectDrawnAfter(b->Object(), a->Object());
    });
    for (UiPointerArea* area : ups) {
        if (area->onPointerUp) area->onPointerUp();
    }
    if (down && down->onPointerDown) down->onPointerDown();
    if (clicked) clicked->Click();
}

void Canvas::HandleInput(Scene& scene) {
    const auto& touches = Input::Touches();
    if (!touches.empty()) {
        const Touch& t = touches.front();
        HandlePointer(scene, t.position, t.phase != TouchPhase::ENDED && t.phase != TouchPhase::CANCELED,
                      t.phase == TouchPhase::BEGAN);
        return;
    }
    const Vec2 at = Input::MousePosition();
    const bool held = Input::GetMouseButton(0), down = Input::GetMouseButtonDown(0);
    if (down && Input::GetMouseButtonUp(0)) {
        // Both edges between two frame updates: a click that began and ended here (or a
        // release and a new press, when the button is held again), in the order they came.
        HandlePointer(scene, at, !held, !held);
        HandlePointer(scene, at, held, held);
        return;
    }
    HandlePointer(scene, at, held, down);
}
