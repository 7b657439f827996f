#pragma once
// RequireLoginButton: a button that opens a screen of the game service. It shows its
// normal picture while the player is signed in and its disabled one while not (checked
// every update), stays clickable either way, plays the button sound and calls Pressed()
// on a click. On the desktop the local service is always signed in. The subclasses open
// the achievements screen and the two leaderboards.

#include "platform/behaviour.h"

class Sprite;
class UiButton;

class RequireLoginButton : public Behaviour {
public:
    static constexpr const char* KIND = "RequireLoginButton";
    const char* KindName() const override { return KIND; }

    virtual void Pressed() {}
    void ShowLoginState(bool signedIn);

    void Start() override;
    void Update() override;

    UiButton* button = nullptr;      // the button on the same object, found at Start
    const Sprite* up = nullptr;      // its normal picture
    const Sprite* disabled = nullptr;  // its disabled picture
};

class AchievementsButton : public RequireLoginButton {
public:
    void Pressed() override;  // the achievements screen
};

class HighscoreHardcoreButton : public RequireLoginButton {
public:
    void Pressed() override;  // the leaderboard of InitGame::leaderboardId()
};

class HighscorePaidButton : public RequireLoginButton {
public:
    void Pressed() override;  // the leaderboard of InitGame::leaderboardPaidId()
};
