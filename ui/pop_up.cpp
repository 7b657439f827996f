/*
 * Builds a panel from a catalogue template, wires its buttons according to its id, then runs it
 * through OPENING, OPEN, CLOSING and IDLE. CreatePopUp reads the settings and wires the buttons
 * before it places and opens the panel; Update steps the move, and Finish destroys panel and tint
 * once the closing move is done. The active panel is shared through Overlays::shared.panel, while
 * a nested one stays out of that slot. Escape and Space close by clicking the closing button, so
 * closingAction is honoured for them as for a pointer click.
 */
#include "ui/pop_up.h"

#include <algorithm>
#include <cctype>

#include "audio/sound_manager.h"
#include "gfx/camera_control.h"
#include "gfx/frame_skip.h"
#include "gfx/lib.h"
#include "gfx/sprite_text.h"
#include "platform/atlas.h"
#include "platform/frame_loop.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/tuning.h"
#include "platform/ui_parts.h"
#include "ui/device_words.h"
#include "ui/more_quillet.h"
#include "ui/screen_layout.h"
#include "ui/transition_canvas.h"


namespace {

// These words go to the log and, lowercased by ObjectName, name the panel's object:
// CHECKPOINT_SELECT becomes "checkpoint_select". Changing one renames the object too.
const char* IdName(PopUp::ID id) {
    switch (id) {
        case PopUp::ID::NONE: return "NONE";
        case PopUp::ID::PAUSE: return "PAUSE";
        case PopUp::ID::CHECKPOINT_SELECT: return "CHECKPOINT_SELECT";
        case PopUp::ID::REVIVE: return "REVIVE";
        case PopUp::ID::MORE_QUILLET: return "MORE_QUILLET";
    }
    return "?";
}

// For the other ids the tint stays null, which SetTintAlpha and Finish allow for.
bool TintedId(PopUp::ID id) { return id == PopUp::ID::PAUSE || id == PopUp::ID::CHECKPOINT_SELECT; }

// The button that receives a click meant for image: on its object or the nearest above.
UiButton* ClickHandlerOf(UiImage& image) {
    for (SceneObject* o = &image.Object(); o; o = o->Parent()) {
        if (auto* button = o->Get<UiButton>()) return button;
    }
    return nullptr;
}

}  // namespace

// The empty name is the signal for an id without a template; CreatePopUp then gives up before
// touching the panel that is up.
std::string PopUp::TemplateName(ID id) {
    switch (id) {
        case ID::PAUSE: return "popUpPause";
        case ID::REVIVE: return "popUpRevive";
        case ID::CHECKPOINT_SELECT: return "popUpCheckpointSelect";
        case ID::MORE_QUILLET: return "popUpMoreQuillet";
        default: return "";
    }
}

std::string PopUp::ObjectName(ID id) {
    std::string name = IdName(id);
    // The character is taken as unsigned because tolower is undefined for negative values other
    // than EOF.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return name;
}

PopUp* PopUp::CreatePopUp(ID id, SceneObject* parentTransform, bool isActivePopUp, PopUpListener* listener) {
    // Asking for the panel that is already active builds nothing and keeps its present listener.
    // If it is leaving, Open turns it back; if it is opening or open, it is left alone.
    if (isActivePopUp && Overlays::shared.panel && Overlays::shared.panel->id == id) {
        if (Overlays::shared.panel->state == State::CLOSING || Overlays::shared.panel->state == State::IDLE) Overlays::shared.panel->Open();
        return Overlays::shared.panel;
    }
    // The template is looked up before the active panel is closed: a pop-up that cannot be
    // built must not take away the panel that is up (a paused game would lose its way back).
    const std::string templateName = TemplateName(id);
    if (templateName.empty()) {
        Log("no pop-up template for %s; no pop-up", IdName(id));
        return nullptr;
    }
    // A null parent ends here too, since without its scene there is no catalogue to ask.
    const Lib* catalogue = parentTransform ? Lib::In(parentTransform->GetScene()) : nullptr;
    if (!catalogue) {
        Log("no catalogue for the pop-up %s; no pop-up", IdName(id));
        return nullptr;
    }
    // Holding the shared pointer here keeps the template alive while the other overload works from
    // a plain reference.
    const std::shared_ptr<const Template> source = catalogue->GetTemplate(templateName);
    if (!source || source->IsPlaceholder()) {
        Log("the catalogue has no template '%s'; no pop-up", templateName.c_str());
        return nullptr;
    }
    return CreatePopUp(id, parentTransform, *source, isActivePopUp, listener);
}

PopUp* PopUp::CreatePopUp(ID id, SceneObject* parentTransform, const Template& source, bool isActivePopUp,
                          PopUpListener* listener) {
    // Repeated from the overload above because this one can also be called directly with a
    // template.
    if (isActivePopUp && Overlays::shared.panel && Overlays::shared.panel->id == id) {
        if (Overlays::shared.panel->state == State::CLOSING || Overlays::shared.panel->state == State::IDLE) Overlays::shared.panel->Open();
        return Overlays::shared.panel;
    }
    if (!parentTransform) {
        Log("no scene for the pop-up %s; no pop-up", IdName(id));
        return nullptr;
    }
    Scene* scene = &parentTransform->GetScene();
    const Lib* catalogue = Lib::In(*scene);
    // The browser pauses the game itself: from the checkpoint prompt nothing has yet.
    if (id == ID::CHECKPOINT_SELECT && listener) listener->PauseWithoutPanel();
    // One already leaving goes on leaving: closing it again would pull it back on screen.
    if (isActivePopUp && Overlays::shared.panel && Overlays::shared.panel->state != State::CLOSING) Overlays::shared.panel->Close(false);

    // The tint comes first among the siblings, so it is drawn behind the panel.
    UiImage* tint = nullptr;
    if (TintedId(id)) {
        SceneObject* tintObject = scene->Create("tint", parentTransform);
        tint = tintObject->Add<UiImage>();
        tint->sprite = catalogue ? catalogue->GetSprite("tint") : Lib::Blank();
        // Starts fully transparent; SetTintAlpha brings it up in step with the opening move.
        tint->colour = Colour{1, 1, 1, 0};
        tint->size = Vec2(CameraControl::View().width + 1, CameraControl::View().height + 1);
    }
    SceneObject* root = source.Instantiate(*scene, parentTransform);
    root->name = ObjectName(id);
    PopUp* popUp = root->Add<PopUp>();
    popUp->id = id;
    popUp->listener = listener;
    popUp->tint = tint;
    // Must precede SetupClosingButton, which needs closingButton, and Open, which needs transit.
    popUp->ReadSettings();
    popUp->SetupClosingButton();
    // A panel wider than a narrow view is drawn smaller to fit it.
    if (const Tuning* tuning = root->Get<Tuning>()) ScreenLayout::FitToView(*root, tuning->GetFloat("width", 0));
    // Read after the fitting because the pause band is divided by it: in a view 300 wide with a
    // scale of 0.75 the band is made 400 wide, which the root's scale brings back to 300.
    const float fit = root->LocalScale().x;
    if (id == ID::PAUSE) {
        SetupBackButton(root, listener);
        SetupRestartButton(root, listener);
        SetupSelectCheckpointButton(root, listener);
        MoreQuilletPopUpHolder::SetupMoreGamesButton(root, parentTransform, listener);
        popUp->CollectPadButtons();
        if (SceneObject* band = root->FindChild("Panel")) {
            if (auto* image = band->Get<UiImage>()) image->size = Vec2(CameraControl::View().width / fit, image->DrawnSize().y);
        }
    } else if (id == ID::REVIVE) {
        SetupShareButton(root->FindChild("Panel"), listener);
        SetupSelectCheckpointButton(root->FindChild("Panel"), listener);
        // The way on, worded for the device in use.
        if (SceneObject* hint = root->FindChild("Panel/Hint"); hint && hint->Get<SpriteText>()) {
            auto* words = hint->Add<DeviceWords>();
            words->text = hint->Get<SpriteText>();
            words->words = DeviceWords::GoOnWords;
        }
    } else if (id == ID::CHECKPOINT_SELECT) {
        auto* browser = root->Add<SelectCheckpointUI>();
        if (catalogue) browser->Build(*catalogue, listener);
        // The closing button now asks the browser to close instead of running Close(true). The
        // captured pointer is to a component on this same root.
        popUp->closingAction = [browser] { browser->Close(); };
    } else if (id == ID::MORE_QUILLET) {
        SetupQuilletButton(root, listener);
        popUp->CollectPadButtons();
    }
    // Open starts from the positions set here, so the two calls cannot change places.
    popUp->SetPos();
    popUp->Open();
    // A replaced panel may still be sliding out at this point; its Finish finds another panel in
    // the slot and leaves the slot alone.
    if (isActivePopUp) Overlays::shared.panel = popUp;
    // No button of the new panel starts highlighted.
    TransitionCanvas::ClearButtonHighlights(*scene);
    return popUp;
}

void PopUp::ReadSettings() {
    const Tuning* tuning = Object().Get<Tuning>();
    // Without settings the panel keeps its default transit and has no closing button.
    if (!tuning) return;
    const std::string kind = tuning->GetString("transit", "SLIDE");
    if (kind == "SLIDE") transit = Transit::SLIDE;
    else if (kind == "EXPAND") transit = Transit::EXPAND;
    else if (kind == "SLIDE_UP") transit = Transit::SLIDE_UP;
    else if (kind == "SLIDE_DOWN") transit = Transit::SLIDE_DOWN;
    else Log("pop-up '%s': unknown transit '%s'; sliding", Object().name.c_str(), kind.c_str());
    const std::string path = tuning->GetString("closingButton");
    if (path.empty()) return;
    SceneObject* child = Object().FindChild(path);
    closingButton = child ? child->Get<UiImage>() : nullptr;
    // Reached both when the path finds no child and when the child has no image.
    if (!closingButton) {
        Log("pop-up '%s': no closing button '%s'; it closes without one", Object().name.c_str(), path.c_str());
    }
}

void PopUp::SetupClosingButton() {
    if (!closingButton) return;
    UiButton* button = ClickHandlerOf(*closingButton);
    // Without a button there is nothing to listen to, and ClickClosingButton falls back to
    // Close(true).
    if (!button) return;
    button->AddClickListener([this] {
        // A second click while the panel leaves would restart its move.
        if (state == State::IDLE || state == State::CLOSING) return;
        // closingAction stands in for Close, so the action itself has to bring the closing about.
        if (closingAction) closingAction();
        else Close(true);
    });
    SoundManager::AddUIButtonSound(*button);
}

// Takes the view's width as it is now: at 400 the panel waits at -400, opens at 0 and leaves to
// 400.
void PopUp::SetPos() {
    const float width = CameraControl::View().width;
    leftPos = Vec3(-width, 0, 0);
    openPos = Vec3(0, 0, 0);
    rightPos = Vec3(width, 0, 0);
    Object().SetLocalPosition(leftPos);
    if (tint) tint->Object().SetLocalPosition(Vec3(0, 0, 0));
}

void PopUp::Open() {
    state = State::OPENING;
    // The other transits move a child or scale the root, so the root itself already stands at its
    // open place.
    Object().SetLocalPosition(transit == Transit::SLIDE ? leftPos : openPos);
    SetTintAlpha(0);
    StartMove(true);
}

// Starts the leaving move; the panel keeps its slot until Finish, so CreatePopUp can still call it
// back. With unpause the listener is told before the move, not after it. Close(false) is for a
// panel that gives way to another while the pause goes on.
void PopUp::Close(bool unpause) {
    queueClose = false;
    // A panel closed halfway through opening jumps to its open place first, where the closing
    // slide begins.
    Object().SetLocalPosition(openPos);
    if (unpause && listener) listener->UnPause();
    state = State::CLOSING;
    StartMove(false);
}

// Each call replaces gfx, dropping an unfinished move. The new move runs between fixed end points,
// not from where the panel happens to be.
void PopUp::StartMove(bool opening) {
    const float height = CameraControl::View().height;
    auto out = Easing::CubicEaseOut, in = Easing::CubicEaseIn;
    SceneObject* self = &Object();
    switch (transit) {
        case Transit::SLIDE:
            // In from the left and out to the right, easing out both ways, over SLIDE_FRAMES where
            // the other transits take MOVE_FRAMES.
            gfx = std::make_unique<EaseGfx>(self, opening ? leftPos : openPos, opening ? openPos : rightPos,
                                            out, float(SLIDE_FRAMES), EaseGfx::Transit::POSITION);
            return;
        case Transit::EXPAND:
            gfx = std::make_unique<EaseGfx>(self, opening ? Vec3(1, 0, 1) : Vec3(1, 1, 1),
                                            opening ? Vec3(1, 1, 1) : Vec3(1, 0, 1), opening ? out : in,
                                            float(MOVE_FRAMES), EaseGfx::Transit::SCALE);
            return;
        case Transit::SLIDE_UP: {
            if (!panel) {
                SceneObject* child = self->FindChild("Panel");
                panel = child ? child->Get<UiImage>() : nullptr;
            }
            SceneObject* moved = panel ? &panel->Object() : nullptr;
            const Vec3 at = moved ? moved->LocalPosition() : Vec3(0, 0, 0);
            const float h = panel ? panel->DrawnSize().y : 0;
            // Heights are measured from the view's centre. In a view 200 high a panel of 80 starts
            // at -140, its top just at the bottom edge, and stops at -60, its bottom resting on
            // that edge.
            const Vec3 below(at.x, -(height + h) / 2, at.z), shown(at.x, h / 2 - height / 2, at.z);
            gfx = std::make_unique<EaseGfx>(moved, opening ? below : shown, opening ? shown : below,
                                            opening ? out : in, float(MOVE_FRAMES), EaseGfx::Transit::POSITION);
            return;
        }
        case Transit::SLIDE_DOWN: {
            if (!anchor) anchor = self->FindChild("Panel");
            const Vec3 at = anchor ? anchor->LocalPosition() : Vec3(0, 0, 0);
            // Drops from a full view height above the centre line to y 0, keeping the child's own
            // x and z.
            const Vec3 above(at.x, height, at.z), shown(at.x, 0, at.z);
            gfx = std::make_unique<EaseGfx>(anchor, opening ? above : shown, opening ? shown : above,
                                            opening ? out : in, float(MOVE_FRAMES), EaseGfx::Transit::POSITION);
            return;
        }
    }
}

float PopUp::MoveProgress() const {
    // No move, or one without steps, counts as finished, which also avoids dividing by zero. Step
    // 5 of 20 gives 0.25.
    if (!gfx || gfx->steps <= 0) return 1;
    return std::clamp(gfx->t / gfx->steps, 0.0f, 1.0f);
}

void PopUp::SetTintAlpha(float alpha) {
    // The tint is a sibling of the panel, not its child, so it can be destroyed separately; hence
    // the check. An alpha of 1 means TINT_ALPHA, not opaque.
    if (tint && !tint->Object().IsDestroyed()) tint->colour.a = std::clamp(alpha, 0.0f, 1.0f) * TINT_ALPHA;
}

void PopUp::Update() {
    if (FrameSkip::Yes(Object().GetScene())) return;  // the half-rate switch
    switch (state) {
        case State::IDLE:
            return;
        case State::OPENING:
            // The panel becomes OPEN in the update after the last step. CheckKeys below then sees
            // the new state, so Space in that update closes at once instead of being queued.
            if (gfx && gfx->active) gfx->Main();
            else state = State::OPEN;
            SetTintAlpha(MoveProgress());
            CheckKeys();
            return;
        case State::OPEN:
            if (Input::GetKeyDown(Key::ESCAPE)) {
                // Only Close clears this flag, so while the panel stays OPEN after the click, each
                // later update clicks the button again.
                queueClose = true;
                ClickClosingButton();
            } else if (queueClose) {
                ClickClosingButton();
            } else {
                CheckKeys();
                CheckPad();
            }
            return;
        case State::CLOSING:
            if (gfx && gfx->active) {
                gfx->Main();
                // The tint fades as the panel leaves: a quarter of the way out it is at 0.75 of
                // TINT_ALPHA.
                SetTintAlpha(1 - MoveProgress());
            } else {
                Finish();
            }
            return;
    }
}

void PopUp::Finish() {
    state = State::IDLE;
    Object().SetLocalPosition(leftPos);
    // A replaced or nested panel is not the one in the slot and must not clear it.
    if (Overlays::shared.panel == this) Overlays::shared.panel = nullptr;
    Scene& scene = Object().GetScene();
    // Destroying the root would leave the tint behind, as it hangs under the parent beside the
    // panel.
    if (tint) scene.Destroy(&tint->Object());
    tint = nullptr;
    scene.Destroy(&Object());
}

void PopUp::CheckKeys() {
    if (!Input::GetKeyDown(Key::SPACE)) return;
    // During opening Space is only remembered, and only when there is a closing button; the first
    // OPEN update without Escape acts on it.
    if (state != State::OPENING) ClickClosingButton();
    else if (closingButton) queueClose = true;
}

void PopUp::ClickClosingButton() {
    if (state == State::IDLE || state == State::CLOSING) return;
    UiButton* button = closingButton ? ClickHandlerOf(*closingButton) : nullptr;
    // Clicking the button rather than calling Close runs whatever listens on it, closingAction
    // included.
    if (button) button->Click();
    else Close(true);
}

bool PopUp::ClickButton(const std::string& name) {
    // A panel that is leaving or gone takes no clicks. True means a click was sent, not that it
    // had an effect.
    if (state != State::OPENING && state != State::OPEN) return false;
    SceneObject* child = Object().FindChild(name);
    UiButton* button = child ? child->Get<UiButton>() : nullptr;
    if (!button) return false;
    button->Click();
    return true;
}

void PopUp::OnDetach() {
    // Covers a panel that goes without passing through Finish, so the process-wide slot keeps no
    // pointer to a dead one.
    if (Overlays::shared.panel == this) Overlays::shared.panel = nullptr;
    Behaviour::OnDetach();
}

// Empties the slot only; a panel still on screen is neither closed nor destroyed.
void PopUp::Reset() { Overlays::shared.panel = nullptr; }
