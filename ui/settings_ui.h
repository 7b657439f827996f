#pragma once
// SettingsUI: the music and sound switches, each showing its state, and the way back to
// the screen that opened it (also Escape). The switches are stored at once.

#include <string>

#include "platform/behaviour.h"
#include "ui/front_end_route.h"

class Sprite;
class UiButton;
class UiImage;

class SettingsUI : public Behaviour {
public:
    static constexpr const char* KIND = "SettingsUI";
    const char* KindName() const override { return KIND; }

    static constexpr const char* SCENE = "Settings";
    static constexpr const char* TITLE_SCENE = "Title";
    // The screen's width as laid out; a narrower view draws it smaller to fit.
    static constexpr float DESIGN_WIDTH = 430;

    // Set before Start by the scene's builder (null: none).
    UiButton* musicButton = nullptr;
    UiButton* sfxButton = nullptr;
    UiButton* quilletButton = nullptr;
    UiButton* backButton = nullptr;
    UiImage* backdrop = nullptr;
    // False when another part of the screen takes Escape (and calls OnPressBack itself).
    bool escapeGoesBack = true;
    // The switches' pictures by state, each with its pressed and disabled forms found by
    // name ("buttonMusicOn", "buttonMusicOnPressed", ...).
    std::string musicOn = "buttonMusicOn", musicOff = "buttonMusicOff";
    std::string sfxOn = "buttonSfxOn", sfxOff = "buttonSfxOff";

    void Start() override;
    void Update() override;  // Escape: back

    void OnPressBack();
    void OnPressMusicToggle();
    void OnPressSfxToggle();
    void OnPressQuillet() {}

    // The scene the back button returns to ("Title" at process start).
    static const std::string& BackButtonScene() { return FrontEndRoute::shared.settingsBack; }
    static void SetBackButtonScene(const std::string& scene) { FrontEndRoute::shared.settingsBack = scene; }
    static void Reset();

private:
    void ShowStates();
    void Layout();
    float laidOutWidth = 0;
};
