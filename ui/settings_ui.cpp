/*
 * Connects the two sound switches and the way back, and keeps the switch pictures in step with
 * SoundManager, which holds the mute states. A press toggles the setting there, and ShowStates
 * then reads both settings back instead of tracking them here. The button and Escape both end in
 * OnPressBack, which takes its target scene from the shared front-end route.
 */
#include "ui/settings_ui.h"

#include "audio/sound_manager.h"
#include "gfx/camera_control.h"
#include "platform/atlas.h"
#include "platform/input.h"
#include "platform/scene_object.h"
#include "platform/ui_parts.h"
#include "ui/screen_layout.h"
#include "ui/transition_canvas.h"


namespace {

// Changes all the pictures together, so a switch turned off can't show its "on" form while pressed
// or disabled.
void ShowPicture(UiButton* button, const std::string& name) {
    if (!button) return;
    button->normalSprite = Sprites::Find(name);
    button->sprite = button->normalSprite;
    button->pressedSprite = Sprites::Find(name + "Pressed");
    button->disabledSprite = Sprites::Find(name + "Disabled");
}

}  // namespace

void SettingsUI::Start() {
    Layout();
    if (musicButton) {
        musicButton->AddClickListener([this] { OnPressMusicToggle(); });
        SoundManager::AddUIButtonSound(*musicButton);
    }
    if (sfxButton) {
        sfxButton->AddClickListener([this] { OnPressSfxToggle(); });
        SoundManager::AddUIButtonSound(*sfxButton);
    }
    if (quilletButton) {
        quilletButton->AddClickListener([this] { OnPressQuillet(); });
        SoundManager::AddUIButtonSound(*quilletButton);
        quilletButton->colour.a = 0;
    }
    if (backButton) {
        backButton->AddClickListener([this] { OnPressBack(); });
        // A second listener, because Escape calls OnPressBack directly and so goes without this
        // click sound.
        backButton->AddClickListener([] { SoundManager::UIBackButtonSound(); });
    }
    ShowStates();
}

void SettingsUI::Layout() {
    laidOutWidth = CameraControl::View().width;
    ScreenLayout::FitToView(Object(), DESIGN_WIDTH);
    ScreenLayout::CoverViewWith(backdrop);
}

void SettingsUI::Update() {
    // Layout stores the width it used, so one resize leads to one new layout.
    if (CameraControl::View().width != laidOutWidth) Layout();
    if (escapeGoesBack && Input::GetKeyDown(Key::ESCAPE)) OnPressBack();
}

void SettingsUI::ShowStates() {
    ShowPicture(musicButton, SoundManager::MuteMusic() ? musicOff : musicOn);
    ShowPicture(sfxButton, SoundManager::MuteSfx() ? sfxOff : sfxOn);
}

void SettingsUI::OnPressBack() { TransitionCanvas::ToScene(BackButtonScene(), nullptr, TransitionCanvas::Mode::SLIDE); }

void SettingsUI::OnPressMusicToggle() {
    SoundManager::ToggleMusic();
    ShowStates();
}

void SettingsUI::OnPressSfxToggle() {
    SoundManager::ToggleSFX();
    ShowStates();
}

void SettingsUI::Reset() { FrontEndRoute::shared.settingsBack = TITLE_SCENE; }
