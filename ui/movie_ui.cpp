/*
 * A click on the view-wide button, Escape, pad Start or pad B all lead to ClickThru, which slides
 * to the scene named in the shared front-end route. EndingCaption stands apart and works from its
 * two counts alone.
 */
#include "ui/movie_ui.h"

#include "audio/sound_manager.h"
#include "platform/input.h"
#include "platform/ui_parts.h"
#include "ui/screen_layout.h"
#include "ui/transition_canvas.h"


void MovieUI::Start() {
    ScreenLayout::CoverView(clickThruButton);
    SoundManager::PlayMusic(SoundManager::TITLE_MUSIC, 0, true, 0);
    if (clickThruButton) {
        clickThruButton->AddClickListener([this] { ClickThru(); });
        SoundManager::AddUIButtonSound(*clickThruButton);
    }
}

void MovieUI::Update() {
    if (Input::GetKeyDown(Key::ESCAPE) || Input::GetPadButtonDown(PadButton::START) ||
        Input::GetPadButtonDown(PadButton::B)) {
        ClickThru();
    }
}

void MovieUI::ClickThru() {
    // A press while a curtain runs is dropped, so it cannot start a second transition.
    if (TransitionCanvas::Current()) return;
    TransitionCanvas::ToScene(Segue(), nullptr, TransitionCanvas::Mode::SLIDE);
}

void MovieUI::Reset() { FrontEndRoute::shared.afterMovie = GAME_SCENE; }

std::string MovieUI::EndingCaption(int taken, int total) {
    // With total 0 this test fails, so 0 of 0 gets the "still wait" words.
    if (total > 0 && taken >= total) return "every gem is home|and both worlds shine";
    if (taken <= 0) return "the gems still wait|on the line";
    return std::to_string(taken) + " of " + std::to_string(total) + " gems are home|the rest wait on the line";
}
