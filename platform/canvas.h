#pragma once
// Pointer events of the interface canvas: the topmost live button under the pointer is
// highlighted, pressed while the pointer is held on it and clicked when it is released
// over the button it was pressed on.

#include "platform/math_types.h"

class Scene;

class Canvas {
public:
    // pointer in view units; held: a mouse button or touch is down this frame.
    static void HandlePointer(Scene& scene, Vec2 pointer, bool held);
    // Both from Input: the mouse, or the first touch when there is one.
    static void HandleInput(Scene& scene);
};
