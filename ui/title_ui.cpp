/*
 * Wires the title screen's buttons, keeps its parts placed against the view, and turns clicks,
 * keys and pad presses into scene changes. Clicks arrive through the listeners set in Start, keys
 * and pad through Update, and both kinds of start press meet in ClickThru. Whether the story has
 * been shown is kept in the shared route and not in this object, so it outlasts the screen itself.
 */
#include "ui/title_ui.h"

#include "audio/sound_manager.h"
#include "gfx/camera_control.h"
#include "gfx/sprite_text.h"
#include "platform/atlas.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/ui_parts.h"
#include "ui/device_words.h"
#include "ui/exit_confirm_panel.h"
#include "ui/movie_ui.h"
#include "ui/pad_highlight.h"
#include "ui/screen_layout.h"
#include "ui/settings_ui.h"
#include "ui/transition_canvas.h"


void TitleUI::Start() {
    // The notice names the device in use in place of the picture's "tap to start", on a
    // plate of cloud white that reads over the clouds and the gaps between them.
    if (SceneObject* words = notice ? notice->Object().FindChild("Words") : nullptr) {
        if (auto* text = words->Get<SpriteText>()) {
            if (const Sprite* plate = Sprites::TryFind("blankWhite")) notice->sprite = plate;
            // Set outside the sprite lookup, so the notice takes the plate colour even where
            // "blankWhite" is not found and it keeps its own picture.
            notice->colour = NOTICE_PLATE;
            auto* device = words->Add<DeviceWords>();
            device->text = text;
            device->backing = notice;
            device->words = DeviceWords::StartWords;
        }
    }
    Layout();
    SoundManager::PlayMusic(SoundManager::TITLE_MUSIC, 0, true, 0);
    if (clickThruButton) {
        clickThruButton->AddClickListener([this] { ClickThru(); });
        SoundManager::AddUIButtonSound(*clickThruButton);
    }
    if (cogButton) {
        cogButton->AddClickListener([this] { OpenSettings(); });
        SoundManager::AddUIButtonSound(*cogButton);
    }
    if (googleServicesButton) {
        googleServicesButton->AddClickListener([this] { OpenServices(); });
        SoundManager::AddUIButtonSound(*googleServicesButton);
    }
}

void TitleUI::Layout() {
    using CC = CameraControl;
    const ViewMeasures& view = CC::View();
    // These are the values Update compares with. If the view goes from 372 to 430 wide, the next
    // Update calls Layout, which stores 430, and the frames after it compare equal.
    laidOutWidth = view.width;
    laidOutHeight = view.height;
    laidOutNotice = notice ? notice->DrawnSize() : Vec2(0, 0);
    ScreenLayout::CoverViewWith(backdrop);
    ScreenLayout::CoverView(clickThruButton);
    ScreenLayout::TuckToCorner(cogButton, CC::Corner::TR, BUTTON_INSET);
    ScreenLayout::TuckToCorner(googleServicesButton, CC::Corner::TL, BUTTON_INSET);
    ScreenLayout::TuckToCorner(achievementsButton, CC::Corner::BL, BUTTON_INSET);
    ScreenLayout::TuckToEdge(notice, CC::Edge::B, NOTICE_INSET);
}

void TitleUI::Update() {
    const ViewMeasures& view = CameraControl::View();
    // The view resized, or the notice's plate follows new words.
    if (view.width != laidOutWidth || view.height != laidOutHeight || (notice && notice->DrawnSize() != laidOutNotice))
        Layout();
    // Checked after the layout, so the screen still follows a resize behind the exit question.
    if (ExitConfirmPanel::Blocking()) return;
    if (Input::GetKeyDown(Key::ESCAPE) || Input::GetPadButtonDown(PadButton::BACK)) {
        if (!TransitionCanvas::Current() && onEscape) onEscape();
        // Leaves even when a curtain kept onEscape from running, so a start key pressed in the
        // same frame is not acted on.
        return;
    }
    // Keyboards and pads have no tap: Return, Space, A or Start do what a tap does.
    if (highlight && highlight->TookPress()) return;
    if (Input::GetKeyDown(Key::RETURN) || Input::GetKeyDown(Key::SPACE) || Input::GetPadButtonDown(PadButton::A) ||
        Input::GetPadButtonDown(PadButton::START)) {
        ClickThru();
    }
}

void TitleUI::ClickThru() {
    // Clicks come here straight from the button without passing Update's checks, so the guard has
    // to be repeated.
    if (TransitionCanvas::Current() || ExitConfirmPanel::Blocking()) return;
    // The story movie plays before the first game of the process only.
    if (!FrontEndRoute::shared.storySeen) {
        // Marked as the change begins, not when the movie ends: the first start goes to the story,
        // and the next one takes the other branch even if the movie was cut short.
        FrontEndRoute::shared.storySeen = true;
        MovieUI::SetSegue(MovieUI::GAME_SCENE);
        TransitionCanvas::ToScene(MovieUI::STORY_SCENE, nullptr, TransitionCanvas::Mode::SLIDE);
    } else {
        TransitionCanvas::ToScene(MovieUI::GAME_SCENE, nullptr, TransitionCanvas::Mode::SLIDE);
    }
}

void TitleUI::OpenSettings() {
    if (TransitionCanvas::Current() || ExitConfirmPanel::Blocking()) return;
    // The way back is shared and may still hold another screen's name, so it is set anew on each
    // opening.
    SettingsUI::SetBackButtonScene(SettingsUI::TITLE_SCENE);
    TransitionCanvas::ToScene(SettingsUI::SCENE, nullptr, TransitionCanvas::Mode::SLIDE);
}

void TitleUI::OpenServices() { Log("game-service screen: not built yet"); }

// Takes the default from a fresh route, so it is written in one place, and leaves the route's
// other fields alone.
void TitleUI::Reset() { FrontEndRoute::shared.storySeen = FrontEndRoute{}.storySeen; }
