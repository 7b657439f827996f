// Text that fits, through the running game at the narrowest and the widest views: on every
// screen and panel, each text's glyphs lie inside the inner rectangle of the picture they
// are written on (the smallest one under the text's centre and as large as the text; the
// view for a text over a full-view backdrop) and cross no other picture there, and each button lies inside the
// picture it sits on.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/desktop_screens.h"
#include "game/game_controller.h"
#include "game/settings_menu.h"
#include "game/settings_options.h"
#include "gfx/camera_control.h"
#include "gfx/lib.h"
#include "gfx/sprite_text.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/ui_parts.h"
#include "platform/view_layout.h"
#include "tests/app/headless_engine.h"
#include "ui/exit_confirm_panel.h"
#include "ui/game_ui.h"
#include "ui/pop_up.h"
#include "ui/tutorial.h"

namespace {

struct Box {
    float l = 0, r = 0, b = 0, t = 0;
    float Area() const { return (r - l) * (t - b); }
    bool Holds(Vec2 p) const { return p.x >= l && p.x <= r && p.y >= b && p.y <= t; }
    bool Inside(const Box& o, float slack) const {
        return l >= o.l - slack && r <= o.r + slack && b >= o.b - slack && t <= o.t + slack;
    }
    bool Meets(const Box& o, float slack) const {
        return l < o.r - slack && r > o.l + slack && b < o.t - slack && t > o.b + slack;
    }
    Box Shrunk(float by) const { return {l + by, r - by, b + by, t - by}; }
};

std::string Text(const Box& b) {
    std::ostringstream s;
    s << "[" << b.l << ".." << b.r << " x " << b.b << ".." << b.t << "]";
    return s.str();
}

Vec2 WorldScale(const SceneObject& o) {
    Vec2 s(1, 1);
    for (const SceneObject* p = &o; p; p = p->Parent()) s *= Vec2(p->LocalScale().x, p->LocalScale().y);
    return s;
}

Box BoxOf(const UiImage& image) {
    const Vec3 p = image.Object().Position();
    const Vec2 half = image.DrawnSize() * WorldScale(image.Object()) * 0.5f;
    return {p.x - half.x, p.x + half.x, p.y - half.y, p.y + half.y};
}

bool Shown(const Component& c) { return c.Enabled() && c.Object().ActiveInHierarchy(); }

// A glyph's picture: an image under a text's object (or its pool).
bool IsGlyph(const UiImage& image) {
    for (const SceneObject* p = image.Object().Parent(); p; p = p->Parent())
        if (p->Get<SpriteText>()) return true;
    return false;
}

void Collect(SceneObject& o, std::vector<UiImage*>& images, std::vector<SpriteText*>& texts) {
    if (!o.ActiveInHierarchy()) return;
    if (auto* t = o.Get<SpriteText>(); t && t->Visible() && !t->text.empty()) texts.push_back(t);
    if (auto* b = o.Get<UiButton>(); b && Shown(*b) && !IsGlyph(*b)) images.push_back(b);
    else if (auto* i = o.Get<UiImage>(); i && Shown(*i) && !IsGlyph(*i) && i->colour.a > 0) images.push_back(i);
    for (int k = 0; k < o.ChildCount(); ++k) Collect(*o.Child(k), images, texts);
}

// The faults of everything on screen, one line each.
std::vector<std::string> LayoutFaults(const Scene& scene) {
    const ViewMeasures& view = CameraControl::View();
    std::vector<UiImage*> images;
    std::vector<SpriteText*> texts;
    for (int i = 0; i < scene.TopCount(); ++i) Collect(*scene.Top(i), images, texts);
    // The view in the canvas's units, centred where the canvas is.
    Box viewBox{-view.halfWidth, view.halfWidth, -view.halfHeight, view.halfHeight};
    std::vector<std::string> faults;
    // Pictures that cover the view (backdrops, tints, full-view buttons) are the view itself.
    // A picture smaller than what lies on it is not what it is written on (a cloud under
    // a line of text).
    const auto framing = [&](Vec2 at, Vec2 least, const UiImage* except, bool buttons) {
        const UiImage* best = nullptr;
        for (const UiImage* image : images) {
            if (image == except || (!buttons && dynamic_cast<const UiButton*>(image))) continue;
            const Box box = BoxOf(*image);
            if (box.r - box.l >= view.width - 1 || !box.Holds(at)) continue;
            if (box.r - box.l < least.x || box.t - box.b < least.y) continue;
            if (!best || box.Area() < BoxOf(*best).Area()) best = image;
        }
        return best;
    };
    // Inside a frame's border; a ribbon's words stay off its cut ends (6 units each).
    const auto inner = [&](const UiImage* frame) {
        if (!frame) return viewBox.Shrunk(2);
        const Box box = BoxOf(*frame);
        const float border = std::min(4.0f, std::min(box.r - box.l, box.t - box.b) / 8);
        Box in = box.Shrunk(border);
        if (frame->sprite && frame->sprite->name.find("Ribbon") != std::string::npos) {
            const float ends = 7 * WorldScale(frame->Object()).x;
            in.l = box.l + ends;
            in.r = box.r - ends;
        }
        return in;
    };
    const auto name = [](const SceneObject& o) {
        std::string n = o.name;
        for (const SceneObject* p = o.Parent(); p; p = p->Parent()) n = p->name + "/" + n;
        return n;
    };
    for (const SpriteText* text : texts) {
        Box ink{1e9f, -1e9f, 1e9f, -1e9f};
        for (int l = 0; l < text->LineCount(); ++l)
            for (const SceneObject* glyph : text->GetLine(l).entries) {
                const UiImage* g = glyph ? glyph->Get<UiImage>() : nullptr;
                if (!g || !g->Enabled()) continue;
                const Box b = BoxOf(*g);
                ink = {std::min(ink.l, b.l), std::max(ink.r, b.r), std::min(ink.b, b.b), std::max(ink.t, b.t)};
            }
        if (ink.l > ink.r) continue;
        // A wrapped text leaves no word of one or two letters alone on a line.
        for (int l = 0; text->wordWrap && text->LineCount() > 1 && l < text->LineCount(); ++l) {
            const std::string& line = text->GetLine(l).text;
            const size_t from = line.find_first_not_of(' '), to = line.find_last_not_of(' ');
            if (from != std::string::npos && line.find(' ', from) > to && to - from + 1 <= 2)
                faults.push_back(name(text->Object()) + " \"" + text->text + "\" leaves \"" + line + "\" alone");
        }
        const Vec3 at = text->Object().Position();
        const UiImage* frame = framing(Vec2(at.x, at.y), Vec2(ink.r - ink.l, ink.t - ink.b), nullptr, true);
        const Box room = inner(frame);
        const std::string where = name(text->Object()) + " \"" + text->text + "\" " + Text(ink);
        if (!ink.Inside(room, 0.5f))
            faults.push_back(where + " runs out of " + (frame ? name(frame->Object()) : "the view") + " " + Text(room));
        if (frame && !BoxOf(*frame).Inside(viewBox, 0.5f))
            faults.push_back(where + " is on " + name(frame->Object()) + " " + Text(BoxOf(*frame)) + ", off the view");
        // Words on a backdrop may lie over its decorations; on a panel they cross nothing.
        if (!frame) continue;
        const auto top = [](const SceneObject& o) {
            const SceneObject* t = &o;
            while (t->Parent()) t = t->Parent();
            return t;
        };
        // Pictures are drawn in the order collected: those before the frame lie under it.
        const auto order = [&](const UiImage* i) { return std::find(images.begin(), images.end(), i) - images.begin(); };
        for (const UiImage* other : images) {
            if (other == frame || other->Object().Get<SpriteText>() == text || order(other) < order(frame)) continue;
            if (top(other->Object()) != top(frame->Object())) continue;  // another screen's, under this panel
            const Box ob = BoxOf(*other);
            if (ob.r - ob.l >= view.width - 1 || ob.Holds(Vec2(at.x, at.y))) continue;
            // Only pictures drawn on the same one as the text: those inside its frame.
            if (!ob.Meets(BoxOf(*frame), 0)) continue;
            if (ink.Meets(ob, 0.5f) && ob.Area() < BoxOf(*frame).Area())
                faults.push_back(where + " crosses " + name(other->Object()) + " " + Text(ob));
        }
    }
    for (const UiImage* image : images) {
        const auto* button = dynamic_cast<const UiButton*>(image);
        if (!button) continue;
        const Box box = BoxOf(*button);
        if (box.r - box.l >= view.width - 1) continue;
        const Vec2 at((box.l + box.r) / 2, (box.b + box.t) / 2);
        const UiImage* frame = framing(at, Vec2(box.r - box.l, box.t - box.b), button, false);
        if (!box.Inside(inner(frame), 0.5f))
            faults.push_back(name(button->Object()) + " " + Text(box) + " runs out of " +
                             (frame ? name(frame->Object()) : "the view") + " " + Text(inner(frame)));
    }
    return faults;
}

class LayoutFitTest : public HeadlessEngine {
protected:
    void SetUp() override {
        HeadlessEngine::SetUp();
        beforeScene = [](Engine& started) { InstallDesktopScreens(started); };  // the exit question
    }
    void Check(const std::string& what) {
        for (const std::string& fault : LayoutFaults(engine->GetScene())) ADD_FAILURE() << what << ": " << fault;
    }
    void SetView(int width) {
        CameraControl::Init(float(width), float(ViewLayout::VIEW_HEIGHT));
        Frames(2);
    }
};

constexpr int VIEW_WIDTHS[] = {ViewLayout::MIN_VIEW_WIDTH, ViewLayout::MAX_VIEW_WIDTH};

TEST_F(LayoutFitTest, TheFrontEndScreensAndTheExitQuestionFit) {
    for (const char* scene : {"Title", "Settings", "Achievements"}) {
        for (int width : VIEW_WIDTHS) {
            SCOPED_TRACE(std::string(scene) + " " + std::to_string(width));
            Start(scene);
            FramesUntilIn(scene);
            SetView(width);
            Frames(20);
            Check(scene);
            if (std::string(scene) == "Title") {
                Tap(Key::ESCAPE);
                Frames(ExitConfirmPanel::OPEN_FRAMES + 2);
                ASSERT_NE(ExitConfirmPanel::Current(), nullptr) << [this] { std::string a; for (auto& l : logLines) a += l + "\n"; return a; }();
                Check("exit question");
            } else if (std::string(scene) == "Settings") {
                for (int i = 0; i < int(SettingsMenu::Item::CONTROLS); ++i) Tap(Key::DOWN);
                Tap(Key::RETURN);
                Frames(2);
                Check("controls page");
            }
            Stop();
        }
    }
}

TEST_F(LayoutFitTest, ThePanelsAndHintsOfTheGameFit) {
    for (int width : VIEW_WIDTHS) {
        SCOPED_TRACE(width);
        Start("Main");
        FramesUntilIn("Main");
        Frames(10);
        SetView(width);
        ASSERT_NE(PopUp::Active(), nullptr) << [this] { std::string a; for (auto& l : logLines) a += l + "\n"; return a; }();
        Check("checkpoint stop");
        Tap(Key::P);
        Frames(PopUp::SLIDE_FRAMES + 2);
        Check("pause panel");
        ASSERT_TRUE(PopUp::Active()->ClickButton("SelectCheckpointButton"));
        Frames(PopUp::SLIDE_FRAMES + 2);
        Check("checkpoint browser");
        Tap(Key::ESCAPE);
        Frames(PopUp::SLIDE_FRAMES + 2);
        ASSERT_TRUE(PopUp::Active()->ClickButton("MoreGamesButton"));
        Frames(PopUp::SLIDE_FRAMES + 2);
        Check("more games");
        Tap(Key::ESCAPE);
        Frames(PopUp::SLIDE_FRAMES + 2);
        Tap(Key::ESCAPE);
        Frames(PopUp::SLIDE_FRAMES + 2);
        // Every hint in both worlds, with a pad, as the bound keys name it.
        GameController* gc = GameController::In(engine->GetScene());
        ASSERT_NE(gc, nullptr);
        ASSERT_NE(gc->gameUI, nullptr);
        for (int n = 0; n < TutorialHint::COUNT; ++n)
            for (TileWorld world : {TileWorld::A, TileWorld::B}) {
                HintContext context;
                context.world = world;
                context.padConnected = true;
                context.keysUp = "Up / W";
                context.keysDown = "Down / S";
                context.keysLeft = "Left / A";
                context.keysRight = "Right / D";
                SceneObject& holder = *gc->gameUI->tutorialHolder;
                TutorialHint* hint = TutorialHint::Make(n, context, holder, *Lib::In(holder.GetScene()));
                ASSERT_NE(hint, nullptr);
                Frames(TutorialHint::FADE_IN_FRAMES + 1);
                Check("hint " + std::to_string(n) + (world == TileWorld::A ? "a" : "b"));
                engine->GetScene().Destroy(&hint->Object());
                Frame();
            }
        Stop();
    }
}

}  // namespace
