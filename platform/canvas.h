#pragma once
// Pointer events of the interface canvas. The topmost live button or pointer area under
// the pointer takes it: a button is highlighted, pressed while the pointer is held on it
// and clicked when it is released over the button it was pressed on; an area hears of a
// press that begins on it (the pointer went down this frame) and of that press's release,
// wherever it ends. Only the scene's lists of buttons and areas are walked, never the
// whole object tree.

#include "platform/math_types.h"

class Scene;

class Canvas {
public:
    // pointer in view units; held: a mouse button or touch is down this frame; began: it
    // went down during this frame (a press for the areas).
    static void HandlePointer(Scene& scene, Vec2 pointer, bool held, bool began);
    // Both from Input: the mouse, or the first touch when there is one. A press and its
    // release between two frame updates is a click, as if they came in two frames.
    static void HandleInput(Scene& scene);
};
