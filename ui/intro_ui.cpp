/*
 * Goes on to the title scene, from held input on each update or from the listener that Start puts
 * on the button before switching it off.
 */
#include "ui/intro_ui.h"

#include "platform/input.h"
#include "platform/ui_parts.h"
#include "ui/screen_layout.h"
#include "ui/transition_canvas.h"

void IntroUI::Start() {
    if (quilletButton) quilletButton->AddClickListener([this] { OnPressQuillet(); });
    ScreenLayout::Disable(quilletButton);
}

void IntroUI::Update() {
    if (Input::AnyKeyOrButton()) EndOfIntro();
}

void IntroUI::EndOfIntro() {
    if (TransitionCanvas::Current()) return;
    TransitionCanvas::ToScene(NEXT_SCENE, nullptr, TransitionCanvas::Mode::SLIDE);
}
