#pragma once
// MovieUI: the screen of a story movie ("Movie1" before the first game, "Movie2" the
// ending). A tap, Escape or the movie's end goes on to the scene after the movie.

#include <string>

#include "platform/behaviour.h"
#include "ui/front_end_route.h"

class UiButton;

class MovieUI : public Behaviour {
public:
    static constexpr const char* KIND = "MovieUI";
    const char* KindName() const override { return KIND; }

    static constexpr const char* STORY_SCENE = "Movie1";
    static constexpr const char* ENDING_SCENE = "Movie2";
    static constexpr const char* GAME_SCENE = "Main";
    static constexpr const char* TITLE_SCENE = "Title";

    // Set before Start by the scene's builder (null: none).
    UiButton* clickThruButton = nullptr;

    void Start() override;
    void Update() override;  // Escape, pad Start or B: ClickThru
    // Unless a curtain runs: on to the scene after the movie.
    void ClickThru();

    // The ending's caption item and its words for the gems taken of the level's gems:
    // "every gem is home" only when every one is.
    static constexpr const char* ENDING_CAPTION = "say2";
    static std::string EndingCaption(int taken, int total);

    // The scene after the movie ("Main" at process start).
    static const std::string& Segue() { return FrontEndRoute::shared.afterMovie; }
    static void SetSegue(const std::string& scene) { FrontEndRoute::shared.afterMovie = scene; }
    static void Reset();  // "Main" again, for tests
};
