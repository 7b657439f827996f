#include "ui/intro_ui.h"

#include "platform/input.h"
#include "platform/ui_parts.h"
#include "platform/web_host.h"
#include "ui/screen_layout.h"
#include "ui/transition_canvas.h"

void IntroUI::Start() {
    if (quilletButton) quilletButton->AddClickListener([this] { OnPressQuillet(); });
    // In a page the maker button works but shows nothing; elsewhere it is off.
    if (!WebHost::InBrowser()) ScreenLayout::Disable(quilletButton);
    else if (quilletButton) quilletButton->colour.a = 0;
}

void IntroUI::Update() {
    if (Input::AnyKeyOrButton()) EndOfIntro();
}

void IntroUI::EndOfIntro() {
    if (TransitionCanvas::Current()) return;
    TransitionCanvas::ToScene(NEXT_SCENE, nullptr, TransitionCanvas::Mode::SLIDE);
}
