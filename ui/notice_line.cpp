/*
 * Show puts a message and a countdown into the one registered notice, and Update takes one off the
 * countdown and repaints. Paint derives visibility, fade and strip width from that countdown and
 * the text, so there is no separate hide step.
 */
#include "ui/notice_line.h"

#include <algorithm>

#include "gfx/camera_control.h"
#include "gfx/sprite_text.h"
#include "platform/atlas.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/ui_parts.h"


namespace {

constexpr float STRIP_HEIGHT = 14;
constexpr float STRIP_PADDING = 8;
const Colour STRIP_COLOUR{0.08f, 0.05f, 0.11f, 0.8f};
const Colour TEXT_COLOUR{1.0f, 0.94f, 0.63f, 1};

}  // namespace

void NoticeLine::AddTo(Scene& scene) {
    if (Overlays::shared.notice) return;
    SceneObject* o = scene.Create("NoticeLine");
    scene.KeepAcrossLoads(o);
    Overlays::shared.notice = o->Add<NoticeLine>();
}

void NoticeLine::Show(const std::string& message) {
    Log("notice: %s", message.c_str());
    NoticeLine* n = Overlays::shared.notice;
    if (!n) return;
    n->text = message;
    n->left = SHOW_FRAMES;
    // Before Start has run there is no line to paint; the message waits in text and left, and
    // Start's own Paint draws it.
    if (n->line) n->Paint();
}

void NoticeLine::Start() {
    Scene& scene = Object().GetScene();
    SceneObject* s = scene.Create("strip", &Object());
    strip = s->Add<UiImage>();
    strip->sprite = Sprites::TryFind("blankWhite");
    SceneObject* t = scene.Create("text", &Object());
    line = t->Add<SpriteText>();
    line->alignHoriz = SpriteText::AlignHoriz::CENTER;
    line->alignVert = SpriteText::AlignVert::CENTER;
    line->rect = Vec2(400, 10);
    line->tracking = -1;
    Paint();
}

// With FADE_FRAMES at 10, left 60 is capped at 1 and left 5 gives 0.5.
float NoticeLine::Alpha() const { return left <= 0 ? 0 : std::min(1.0f, float(left) / float(FADE_FRAMES)); }

void NoticeLine::Update() {
    if (left <= 0) return;
    left -= 1;
    // The update that brings left to 0 still paints, and that paint hides the text and the strip.
    Paint();
}

void NoticeLine::Place() {
    const ViewMeasures& view = CameraControl::View();
    Object().SetLocalPosition(Vec3(0, BOTTOM_INSET - view.halfHeight, 0));
}

void NoticeLine::Paint() {
    Place();
    const bool on = left > 0;
    line->SetText(on ? text : "");
    line->SetVisible(on);
    const float a = Alpha();
    Colour c = TEXT_COLOUR;
    c.a = a;
    line->color = c;
    // Laid out before the strip is measured: a widest line of 100 makes a strip of 116.
    if (on) line->UpdateText();
    if (strip) {
        float width = 0;
        for (int i = 0; i < line->LineCount(); ++i) width = std::max(width, line->GetLine(i).width);
        strip->size = Vec2(width + 2 * STRIP_PADDING, STRIP_HEIGHT);
        Colour sc = STRIP_COLOUR;
        // The fade multiplies the strip's own 0.8, so half faded is 0.4.
        sc.a *= a;
        strip->colour = sc;
        strip->SetEnabled(on);
    }
}

void NoticeLine::OnDetach() {
    if (Overlays::shared.notice == this) Overlays::shared.notice = nullptr;
    Behaviour::OnDetach();
}
