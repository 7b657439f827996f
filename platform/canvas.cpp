/*
 * Routes one pointer to the buttons and pointer areas of a scene. HandleInput picks the pointer,
 * and HandlePointer collects the live targets in drawing order, finds the topmost one under it,
 * updates the press state and only then calls listeners. The press state lives in the targets
 * between calls, so HandlePointer has to see the releases as well as the presses.
 */
#include "platform/canvas.h"

#include <vector>

#include "platform/input.h"
#include "platform/scene.h"
#include "platform/ui_parts.h"

namespace {

bool Contains(const UiButton& button, Vec2 pointer) {
    const SceneObject& object = button.Object();
    const glm::mat4 m = object.WorldMatrix();
    // The lengths of the matrix's first two columns are the world scale; rotation is not applied
    // to the rectangle.
    const Vec2 scale(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])));
    const Vec2 size = button.DrawnSize() * scale;
    const Vec3 p = object.Position();
    const Sprite* sprite = button.CurrentSprite();
    const float pivotX = sprite ? sprite->pivotX : 0.5f, pivotY = sprite ? sprite->pivotY : 0.5f;
    // With a centre pivot, x 100 and width 40, left is 80 and the hit range is 80 up to but not
    // including 120, so buttons sharing an edge do not both match.
    const float left = p.x - pivotX * size.x, bottom = p.y - pivotY * size.y;
    return pointer.x >= left && pointer.x < left + size.x && pointer.y >= bottom &&
           pointer.y < bottom + size.y;
}

// Every live button and pointer area in drawing order (later ones lie on top).
struct Targets {
    std::vector<UiButton*> buttons;
    std::vector<UiPointerArea*> areas;
    std::vector<Component*> all;
};

void Collect(SceneObject& object, Targets& out) {
    // Returning here skips the children too, whereas a disabled button or area leaves its children
    // reachable.
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    if (auto* button = object.Get<UiButton>(); button && button->Enabled()) {
        out.buttons.push_back(button);
        out.all.push_back(button);
    }
    if (auto* area = object.Get<UiPointerArea>(); area && area->Enabled()) {
        out.areas.push_back(area);
        out.all.push_back(area);
    }
    for (int i = 0; i < object.ChildCount(); ++i) Collect(*object.Child(i), out);
}

bool Contains(const Component* target, Vec2 pointer) {
    if (const auto* button = dynamic_cast<const UiButton*>(target)) return Contains(*button, pointer);
    // The cast holds because Collect puts only these two types into all.
    return static_cast<const UiPointerArea*>(target)->Contains(pointer);
}

}  // namespace

void Canvas::HandlePointer(Scene& scene, Vec2 pointer, bool held, bool began) {
    static Targets targets;
    targets.buttons.clear();
    targets.areas.clear();
    targets.all.clear();
    for (int i = 0; i < scene.TopCount(); ++i) Collect(*scene.Top(i), targets);
    Component* top = nullptr;
    for (Component* target : targets.all) {
        // The last hit wins, so a button that is not interactable still blocks what lies under it.
        if (Contains(target, pointer)) top = target;
    }
    UiButton* clicked = nullptr;
    for (UiButton* button : targets.buttons) {
        const bool over = button == top;
        button->hovered = over && button->interactable;
        if (held) {
            // A press must begin on the button: pressedBefore is already true when a held pointer
            // slides on from elsewhere, or returns after sliding off.
            if (over && button->interactable && !button->pressedBefore) button->pressed = true;
            if (!over) button->pressed = false;
        } else {
            // Only the topmost target can be over, so at most one button is clicked per call.
            if (button->pressed && over) clicked = button;
            button->pressed = false;
        }
        button->pressedBefore = held;
    }
    std::vector<UiPointerArea*> downs, ups;
    for (UiPointerArea* area : targets.areas) {
        if (held && began && area == top) {
            area->pressedOn = true;
            downs.push_back(area);
        } else if (!held && area->pressedOn) {
            area->pressedOn = false;
            ups.push_back(area);
        }
    }
    // After the walk: a listener may change the tree.
    for (UiPointerArea* area : ups) {
        if (area->onPointerUp) area->onPointerUp();
    }
    for (UiPointerArea* area : downs) {
        if (area->onPointerDown) area->onPointerDown();
    }
    if (clicked) clicked->Click();
}

void Canvas::HandleInput(Scene& scene) {
    const auto& touches = Input::Touches();
    if (!touches.empty()) {
        const Touch& t = touches.front();
        // An ended or cancelled touch counts as not held, which gives the targets their release.
        // While touches exist the mouse is ignored.
        HandlePointer(scene, t.position, t.phase != TouchPhase::ENDED && t.phase != TouchPhase::CANCELED,
                      t.phase == TouchPhase::BEGAN);
        return;
    }
    HandlePointer(scene, Input::MousePosition(), Input::GetMouseButton(0), Input::GetMouseButtonDown(0));
}
