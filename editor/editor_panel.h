#pragma once
// EditorPanel: the editor's interface over the grid, in view units: the palette of the
// chosen family along the right edge (each entry its picture, the chosen one framed), the
// family's name above it, and two status lines along the bottom (tool, chosen name and
// cursor; the last message or the checker's first fault).

#include <string>
#include <vector>

#include "platform/math_types.h"

class Scene;
class SceneObject;
class SpriteText;
class UiImage;

class EditorPanel {
public:
    static constexpr float ENTRY = 20;  // one palette entry's square, view units
    static constexpr int COLUMNS = 4;

    // Makes the panel for a view of that size (again, replacing the old, when it changes).
    void Build(Scene& scene, float viewHalfWidth, float viewHalfHeight);
    // Shows the family of palette entry `chosen`, framing it; turns and mirror as chosen.
    void ShowPalette(int chosen, int turns, bool mirrored);
    void ShowStatus(const std::string& top, const std::string& bottom);
    // The progress bar over the status lines, 0 to 1; below 0 hides it.
    void ShowProgress(float done);
    // The palette entry under a view point, -1 for none; the family arrows give -2 (back)
    // and -3 (on). Whether the point is over the panel at all.
    int EntryAt(Vec2 view) const;
    bool Over(Vec2 view) const;

private:
    SceneObject* MakeImage(Scene& scene, const char* name, Vec2 at, Vec2 size);
    float left = 0, top = 0, bottom = 0;
    SceneObject* background = nullptr;
    SceneObject* frame = nullptr;
    SceneObject* barBack = nullptr;
    SceneObject* bar = nullptr;
    float barWidth = 0, barLeft = 0;
    SpriteText* family = nullptr;
    SpriteText* status = nullptr;
    SpriteText* message = nullptr;
    std::vector<UiImage*> icons;
    std::vector<SpriteText*> labels;
    std::vector<int> shown;  // palette index of each icon
    Scene* scene = nullptr;
    SceneObject* root = nullptr;
};
