#pragma once
// The interface canvas's parts: images, buttons and invisible pointer areas (text is laid
// out of images by the layers above). They are drawn over the game view in view units
// (origin at the centre of the view, y up, 240 units high) at their object's world
// position, in the order of the object tree.

#include <functional>
#include <string>
#include <vector>

#include "platform/colour.h"
#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/sprite.h"

class UiImage : public Component {
public:
    static constexpr const char* KIND = "UiImage";
    const char* KindName() const override { return KIND; }
    const Sprite* sprite = nullptr;
    Colour colour;
    Vec2 size{0, 0};  // view units; 0 takes the sprite's size
    Vec2 DrawnSize() const;
};

// A button: an image that swaps its picture with its state and calls its listeners on a
// click (pointer pressed and released over it).
class UiButton : public UiImage {
public:
    enum class State { NORMAL, HIGHLIGHTED, PRESSED, DISABLED };
    static constexpr const char* KIND = "UiButton";
    const char* KindName() const override { return KIND; }

    const Sprite* normalSprite = nullptr;  // also the picture of a state without its own
    const Sprite* highlightedSprite = nullptr;
    const Sprite* pressedSprite = nullptr;
    const Sprite* disabledSprite = nullptr;
    bool interactable = true;

    void AddClickListener(std::function<void()> listener);
    void RemoveAllListeners();
    void Click();  // calls every listener in the order added (nothing when not interactable)
    State GetState() const;
    // The picture of the current state.
    const Sprite* CurrentSprite() const;

protected:
    void OnAttach() override;  // the scene's list of buttons
    void OnDetach() override;

private:
    friend class Canvas;
    std::vector<std::function<void()>> listeners;
    bool hovered = false;
    bool pressed = false;
    bool pressedBefore = false;  // the pointer was down last frame
};

// An invisible pointer target (the swipe plate): it hears of a press that begins over it
// when no button or later area lies on top there, and of that press's release wherever
// the pointer then is. A size of 0 covers the whole canvas. Drawn as nothing.
class UiPointerArea : public Component {
public:
    static constexpr const char* KIND = "UiPointerArea";
    const char* KindName() const override { return KIND; }
    Vec2 size{0, 0};  // view units, centred on the object's position; 0: everywhere
    std::function<void()> onPointerDown;
    std::function<void()> onPointerUp;
    bool Contains(Vec2 pointer) const;

protected:
    void OnAttach() override;  // the scene's list of pointer areas
    void OnDetach() override;

private:
    friend class Canvas;
    bool pressedOn = false;  // a press began here and has not been released
};
