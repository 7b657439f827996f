#pragma once
// TitleUI: the title screen. A tap anywhere starts the game: the first one in the process
// through the story movie "Movie1", later ones straight into "Main". The settings button
// sits in the top right corner, the game-service button in the top left and the
// achievements button in the bottom left (its click is the login-aware button's own), the
// notice along the bottom edge; the title music plays. While the exit question is up the
// screen takes no input.

#include <functional>

#include "platform/behaviour.h"
#include "platform/colour.h"
#include "platform/math_types.h"
#include "ui/front_end_route.h"

class PadHighlight;
class UiButton;
class UiImage;

class TitleUI : public Behaviour {
public:
    static constexpr const char* KIND = "TitleUI";
    const char* KindName() const override { return KIND; }

    static constexpr float BUTTON_INSET = 5;
    static constexpr float NOTICE_INSET = 8;
    static constexpr Colour NOTICE_PLATE{1, 1, 1, 0.9f};

    // Set before Start by the scene's builder (null: the screen has no such part).
    UiButton* clickThruButton = nullptr;
    UiButton* cogButton = nullptr;
    UiButton* achievementsButton = nullptr;
    UiButton* googleServicesButton = nullptr;
    UiImage* notice = nullptr;
    UiImage* backdrop = nullptr;
    // The keys' and pad's highlight over the corner buttons: a press it took starts nothing.
    const PadHighlight* highlight = nullptr;

    void Start() override;
    // Follows a resized view; Return, Space, pad A or Start: ClickThru, unless the
    // highlight took the press for its button.
    void Update() override;

    // Unless a curtain runs: "Movie1" (then "Main") the first time, else "Main".
    void ClickThru();
    // Unless a curtain runs: the settings screen, which comes back here.
    void OpenSettings();
    // The game-service screen does not exist on the desktop: a log line.
    void OpenServices();
    // Escape or pad Back: the owner's (the exit question); nothing while a curtain or that
    // question runs.
    std::function<void()> onEscape;
    // Places every part against the view as it is now.
    void Layout();

    static bool SeenMovie() { return FrontEndRoute::shared.storySeen; }
    static void Reset();  // the movie not seen, for tests

private:
    float laidOutWidth = 0, laidOutHeight = 0;
    Vec2 laidOutNotice{0, 0};
};
