#pragma once
// Helpers of the front-end screens: their parts found by name, and placed against the
// view's corners and edges by their drawn size (the inset is between the part's edge and
// the view's).

#include <string>

#include "gfx/camera_control.h"

class SceneObject;
class UiButton;
class UiImage;

namespace ScreenLayout {

UiButton* FindButton(SceneObject& root, const std::string& path);  // null: none
UiImage* FindImage(SceneObject& root, const std::string& path);    // null: none
void TuckToCorner(UiImage* part, CameraControl::Corner corner, float inset);
void TuckToEdge(UiImage* part, CameraControl::Edge edge, float inset);
// A backdrop at its own size while that covers the view (pixels stay whole), else
// stretched to cover it.
void CoverViewWith(UiImage* backdrop);
// A screen or panel laid out designWidth units wide: the scale that fits it in the view
// with margin on each side (1 when it fits as it is), and that scale set on its root.
// The helpers here measure a part under a scaled root in the root's own units.
float FitScale(float designWidth, float margin = 4);
void FitToView(SceneObject& root, float designWidth);
// The button takes clicks everywhere on the view and shows nothing.
void CoverView(UiButton* button);
// The button and its picture are switched off.
void Disable(UiButton* button);

}  // namespace ScreenLayout
