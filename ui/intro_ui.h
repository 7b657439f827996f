#pragma once
// IntroUI: the start scene, the maker's intro movie. Any key or pointer button held, the
// maker button or the movie's end goes on to the title.

#include "platform/behaviour.h"

class UiButton;

class IntroUI : public Behaviour {
public:
    static constexpr const char* KIND = "IntroUI";
    const char* KindName() const override { return KIND; }

    static constexpr const char* SCENE = "Intro";
    static constexpr const char* MOVIE = "intro";
    static constexpr const char* NEXT_SCENE = "Title";

    // Set before Start by the scene's builder (null: none). The maker button is off on the
    // desktop, as on every platform but the web.
    UiButton* quilletButton = nullptr;

    void Start() override;
    void Update() override;
    // Unless a curtain runs: to the title.
    void EndOfIntro();
    void OnPressQuillet() { EndOfIntro(); }
};
