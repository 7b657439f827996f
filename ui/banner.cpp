/*
 * Shows one announcement at a time at the top of the view and queues the others. Show reaches the
 * single instance through Overlays::shared.banner and either begins the item or adds it to
 * waiting. Update counts frames through IN, HOLD and OUT, then takes the next item or goes IDLE.
 * Paint derives position, opacity and flash from phase and count alone, so both must be set before
 * it runs.
 */
#include "ui/banner.h"

#include <algorithm>

#include "gfx/camera_control.h"
#include "gfx/sprite_text.h"
#include "platform/atlas.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/sprite.h"
#include "platform/ui_parts.h"


namespace {

const Colour PLATE_COLOUR{0.10f, 0.07f, 0.16f, 0.92f};
const Colour TITLE_COLOUR{1.0f, 0.86f, 0.42f, 1};
const Colour LINE_COLOUR{1, 1, 1, 1};
constexpr float ICON_SIZE = 28;  // the room kept for an icon, drawn at its own size
constexpr float PADDING = 5;

// Scales the colour's own alpha instead of replacing it: the plate's 0.92 at half fade becomes
// 0.46.
Colour Faded(Colour c, float a) {
    c.a *= a;
    return c;
}

Colour Mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

SpriteText* AddLine(Scene& scene, SceneObject& parent, const char* name, float y) {
    SceneObject* o = scene.Create(name, &parent);
    o->SetLocalPosition(Vec3(0, y, 0));
    auto* t = o->Add<SpriteText>();
    t->alignHoriz = SpriteText::AlignHoriz::LEFT;
    t->alignVert = SpriteText::AlignVert::CENTER;
    return t;
}

}  // namespace

void Banner::AddTo(Scene& scene) {
    // A repeated call does nothing, and the one banner is kept across scene loads, so
    // announcements can outlast the scene that made them.
    if (Overlays::shared.banner) return;
    SceneObject* o = scene.Create("Banner");
    scene.KeepAcrossLoads(o);
    Overlays::shared.banner = o->Add<Banner>();
}

void Banner::Show(const std::string& title, const std::string& line, const Sprite* icon, BannerLook look) {
    Log("banner: %s: %s", title.c_str(), line.c_str());
    Banner* b = Overlays::shared.banner;
    if (!b) return;
    const Item item{title, line, icon, look};
    // The plate is null until Start has run, so an item shown before that waits and Start picks it
    // up.
    if (b->phase == Phase::IDLE && b->plate) b->Begin(item);
    else b->waiting.push_back(item);
}

void Banner::Start() {
    Scene& scene = Object().GetScene();
    plate = scene.Create("plate", &Object())->Add<UiImage>();
    plate->sprite = Sprites::TryFind("blankWhite");
    plate->size = Vec2(WIDTH, HEIGHT);
    iconImage = scene.Create("icon", &Object())->Add<UiImage>();
    iconImage->Object().SetLocalPosition(Vec3(PADDING + ICON_SIZE / 2 - WIDTH / 2, 0, 0));
    titleText = AddLine(scene, Object(), "title", 7);
    lineText = AddLine(scene, Object(), "line", -7);
    Object().SetActive(true);
    if (phase == Phase::IDLE && !waiting.empty()) {
        // Copied first, because pop_front destroys the element.
        const Item next = waiting.front();
        waiting.pop_front();
        Begin(next);
    } else {
        Paint();
    }
}

void Banner::Begin(const Item& item) {
    shown = item;
    phase = Phase::IN;
    count = 0;
    iconImage->sprite = item.icon;
    iconImage->size = Vec2(0, 0);
    // The text starts after the icon, or at the plate's left edge without one.
    const float left = -WIDTH / 2 + PADDING + (item.icon ? ICON_SIZE + PADDING : 0);
    // With an icon the text starts 5 + 28 + 5 = 38 units from the plate's left edge and is WIDTH -
    // 43 wide; without one it starts at 5 and is WIDTH - 10 wide. The boxes are centred on their
    // objects, hence left + width / 2.
    const float width = WIDTH / 2 - PADDING - left;
    for (SpriteText* t : {titleText, lineText}) {
        t->rect = Vec2(width, t->lineSpacing);
        t->Object().SetLocalPosition(Vec3(left + width / 2, t->Object().LocalPosition().y, 0));
    }
    // Resets what an earlier item may have faded: Paint recolours the text only for items without
    // motion.
    titleText->color = TITLE_COLOUR;
    lineText->color = LINE_COLOUR;
    titleText->SetText(item.title);
    lineText->SetText(item.line);
    Paint();
}

// How far the banner is in, from 0 (hidden) to 1 (in place). IN ends and OUT starts at 1, so
// neither jumps against HOLD; halfway through, both give 1 - 0.125 = 0.875.
float Banner::Progress() const {
    switch (phase) {
        case Phase::IDLE: return 0;
        case Phase::HOLD: return 1;
        case Phase::IN: {
            const float t = float(count) / float(IN_FRAMES);
            return 1 - (1 - t) * (1 - t) * (1 - t);  // decelerates into place
        }
        case Phase::OUT: {
            const float t = float(count) / float(OUT_FRAMES);
            return 1 - t * t * t;  // accelerates away
        }
    }
    return 0;
}

float Banner::Y() const {
    const ViewMeasures& view = CameraControl::View();
    const float shownAt = view.halfHeight - TOP_INSET - HEIGHT / 2;
    if (!shown.look.motion) return shownAt;
    // Here the plate's lower edge touches the top of the view, so it is just out of sight.
    const float hiddenAt = view.halfHeight + HEIGHT / 2;
    return hiddenAt + (shownAt - hiddenAt) * Progress();
}

float Banner::Alpha() const {
    if (phase == Phase::IDLE) return 0;
    return shown.look.motion ? 1 : Progress();
}

float Banner::Flash() const {
    if (!shown.look.flashes || phase != Phase::HOLD || count >= FLASH_FRAMES) return 0;
    // Falls evenly from 1 on the first HOLD frame to 0 at FLASH_FRAMES.
    return 1 - float(count) / float(FLASH_FRAMES);
}

void Banner::Update() {
    if (!plate || phase == Phase::IDLE) return;
    // Counts calls, not seconds, so the durations follow the frame rate.
    count += 1;
    const int length = phase == Phase::IN ? IN_FRAMES : phase == Phase::HOLD ? HOLD_FRAMES : OUT_FRAMES;
    if (count >= length) {
        count = 0;
        if (phase == Phase::IN) {
            phase = Phase::HOLD;
        } else if (phase == Phase::HOLD) {
            phase = Phase::OUT;
        } else if (waiting.empty()) {
            phase = Phase::IDLE;
        } else {
            const Item next = waiting.front();
            waiting.pop_front();
            Begin(next);
            // Begin has already reset the count and painted the first frame of IN; the next item
            // follows without passing through IDLE.
            return;
        }
    }
    Paint();
}

void Banner::Paint() {
    const bool on = phase != Phase::IDLE;
    // Over everything of the interface, the curtains and the panels made after it included.
    Scene& scene = Object().GetScene();
    // Checked on each paint while showing, since other objects may be added on top at any time;
    // skipped when the banner is already last.
    if (on && scene.TopCount() > 0 && scene.Top(scene.TopCount() - 1) != &Object()) Object().SetParent(nullptr, false);
    const float a = Alpha();
    Object().SetLocalPosition(Vec3(0, Y(), 0));
    plate->SetEnabled(on);
    // A full flash takes the plate 80 percent of the way to white before the fade is applied.
    plate->colour = Faded(Mix(PLATE_COLOUR, Colour{1, 1, 1, 1}, Flash() * 0.8f), a);
    iconImage->SetEnabled(on && shown.icon);
    iconImage->colour = Faded(Colour{}, a);
    for (SpriteText* t : {titleText, lineText}) t->SetVisible(on);
    // Without motion the text fades with the plate; it is laid out again only then.
    if (on && !shown.look.motion) {
        titleText->color = Faded(TITLE_COLOUR, a);
        lineText->color = Faded(LINE_COLOUR, a);
        titleText->UpdateText();
        lineText->UpdateText();
    }
}

void Banner::OnDetach() {
    // Clears the pointer only if it is this banner's, so detaching another instance leaves the
    // registered one. Afterwards Show just logs, and AddTo can make a new banner.
    if (Overlays::shared.banner == this) Overlays::shared.banner = nullptr;
    Behaviour::OnDetach();
}
