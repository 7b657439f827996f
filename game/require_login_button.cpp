/*
 * Mirrors the sign-in state on a button: Start looks the button up and keeps its two pictures,
 * then Update swaps them by that state, while a click goes to the subclass's Pressed.
 */
#include "game/require_login_button.h"

#include "audio/sound_manager.h"
#include "game/init_game.h"
#include "platform/scene_object.h"
#include "platform/ui_parts.h"
#include "services/game_services.h"
#include "ui/screen_layout.h"

void RequireLoginButton::Start() {
    button = Object().Get<UiButton>();
    if (!button) return;
    if (InitGame::platform() == InitGame::Platform::WEB) {
        // The web has no game service: the button and its picture are off.
        ScreenLayout::Disable(button);
        // With button null, ShowLoginState returns at once, so Update does nothing on the web.
        button = nullptr;
        return;
    }
    // Read before the first ShowLoginState, which overwrites normalSprite.
    up = button->normalSprite;
    disabled = button->disabledSprite;
    SoundManager::AddUIButtonSound(*button);
    button->AddClickListener([this] { Pressed(); });
}

void RequireLoginButton::Update() { ShowLoginState(GameServices::IsPlayerSignedIn()); }

void RequireLoginButton::ShowLoginState(bool signedIn) {
    if (!button) return;
    const Sprite* picture = signedIn ? up : disabled;
    // A missing picture leaves the one on show.
    if (!picture) return;
    button->normalSprite = picture;
    button->sprite = picture;
}

void AchievementsButton::Pressed() { GameServices::ShowAchievements(); }

void HighscoreHardcoreButton::Pressed() { GameServices::ShowLeaderboard(InitGame::leaderboardId()); }

void HighscorePaidButton::Pressed() { GameServices::ShowLeaderboard(InitGame::leaderboardPaidId()); }
