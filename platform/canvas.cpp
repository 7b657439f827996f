#include "platform/canvas.h"

#include <vector>

#include "platform/input.h"
#include "platform/scene.h"
#include "platform/ui_parts.h"

namespace {

bool Contains(const UiButton& button, Vec2 pointer) {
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

// Every live button in drawing order (later ones lie on top).
void Collect(SceneObject& object, std::vector<UiButton*>& out) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    if (auto* button = object.Get<UiButton>(); button && button->Enabled()) out.push_back(button);
    for (int i = 0; i < object.ChildCount(); ++i) Collect(*object.Child(i), out);
}

}  // namespace

void Canvas::HandlePointer(Scene& scene, Vec2 pointer, bool held) {
    static std::vector<UiButton*> buttons;
    buttons.clear();
    for (int i = 0; i < scene.TopCount(); ++i) Collect(*scene.Top(i), buttons);
    UiButton* top = nullptr;
    for (UiButton* button : buttons) {
        if (Contains(*button, pointer)) top = button;
    }
    UiButton* clicked = nullptr;
    for (UiButton* button : buttons) {
        const bool over = button == top;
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
    // After the walk: a listener may change the tree.
    if (clicked) clicked->Click();
}

void Canvas::HandleInput(Scene& scene) {
    const auto& touches = Input::Touches();
    if (!touches.empty()) {
        const Touch& t = touches.front();
        HandlePointer(scene, t.position, t.phase != TouchPhase::ENDED && t.phase != TouchPhase::CANCELED);
        return;
    }
    HandlePointer(scene, Input::MousePosition(), Input::GetMouseButton(0));
}
