/*
 * Applies the comfort options to the camera and the flash switch and keeps them in the preference
 * store. Load reads them back, and each setter applies its value before storing it. Screen shake
 * has no copy in the state, as CameraControl holds it.
 */
#include "game/comfort_settings.h"

#include "gfx/camera_control.h"
#include "gfx/flash_setting.h"
#include "platform/preference_store.h"
#include "util/stored_keys.h"

ComfortSettings::State ComfortSettings::state;

void ComfortSettings::Load() {
    CameraControl::SetScreenShake(Prefs::GetInt(StoredKeys::SCREEN_SHAKE, 1) != 0);
    state.flashes = Prefs::GetInt(StoredKeys::FLASHES, 1) != 0;
    // The state keeps the player's own choice, while the switch also needs reduced motion to be
    // off.
    FlashSetting::Set(state.flashes && !CameraControl::ReducedMotion());
    state.pauseOnFocusLoss = Prefs::GetInt(StoredKeys::PAUSE_ON_FOCUS_LOSS, 1) != 0;
}

void ComfortSettings::SetScreenShake(bool on) {
    CameraControl::SetScreenShake(on);
    Prefs::SetInt(StoredKeys::SCREEN_SHAKE, on ? 1 : 0);
}

bool ComfortSettings::ScreenShake() { return CameraControl::ScreenShake(); }

void ComfortSettings::SetFlashes(bool on) {
    state.flashes = on;
    // Reduced motion (an assist) keeps them off whatever this option says.
    FlashSetting::Set(on && !CameraControl::ReducedMotion());
    Prefs::SetInt(StoredKeys::FLASHES, on ? 1 : 0);
}

void ComfortSettings::SetPauseOnFocusLoss(bool on) {
    state.pauseOnFocusLoss = on;
    Prefs::SetInt(StoredKeys::PAUSE_ON_FOCUS_LOSS, on ? 1 : 0);
}

void ComfortSettings::Defaults() {
    SetScreenShake(true);
    SetFlashes(true);
    SetPauseOnFocusLoss(true);
}

void ComfortSettings::Reset() {
    // A fresh State clears the assists held in it too.
    state = State();
    CameraControl::SetScreenShake(true);
    FlashSetting::Set(true);
}
