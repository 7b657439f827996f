/*
 * Builds a wrapped, centred text label as a child of an interface object, each shorter overload
 * filling in defaults and passing on to the longest, which does the check and the work.
 */
#include "gfx/temp_text.h"

#include <algorithm>

#include "gfx/sprite_text.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/ui_parts.h"

SpriteText* TempText::AddTo(SceneObject& parent, std::string_view msg) {
    return AddTo(parent, msg, Colour{0, 0, 0, 1}, DEFAULT_FONT_SIZE);
}

SpriteText* TempText::AddTo(SceneObject& parent, std::string_view msg, Colour col, float fontSize) {
    const UiImage* image = parent.Get<UiImage>();
    // Without an image the zero size is never laid out: the full overload makes the same check and
    // returns null.
    return AddTo(parent, msg, col, Vec3(0, 0, 0), image ? image->DrawnSize() : Vec2(0, 0), fontSize);
}

SpriteText* TempText::AddTo(SceneObject& parent, std::string_view msg, Colour col, Vec3 pos,
                            Vec2 sizeDelta, float fontSize) {
    if (!parent.Get<UiImage>()) {
        Log("'%s' is not an interface object; no text added", parent.name.c_str());
        return nullptr;
    }
    SceneObject* holder = parent.GetScene().Create("textObj", &parent);
    holder->SetLocalPosition(pos);
    // The box is given in view units; the text lays out in font units under the scale.
    const float scale = std::max(fontSize, 1.0f) / 8;
    holder->SetLocalScale(Vec3(scale, scale, 1));
    auto* text = holder->Add<SpriteText>();
    // Dividing undoes the holder's scale: at fontSize 10 the scale is 1.25, so a box 200 wide is
    // wrapped at 160 font units and still covers 200.
    text->rect = sizeDelta / scale;
    text->alignHoriz = SpriteText::AlignHoriz::CENTER;
    text->alignVert = SpriteText::AlignVert::CENTER;
    text->wordWrap = true;
    text->color = col;
    text->SetText(msg);
    return text;
}
