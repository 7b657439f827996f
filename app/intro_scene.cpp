// "Intro", the start scene: the maker's intro movie; any key or button goes on to the title.
#include "app/front_end_scenes.h"
#include "platform/frame_loop.h"
#include "platform/scene_object.h"
#include "platform/scene_registry.h"
#include "ui/intro_ui.h"
#include "ui/movie_clip_handler.h"
#include "ui/screen_layout.h"

namespace {

void BuildIntroScene(Engine& engine) {
    SceneObject* screen = BuildFrontEndScreen(engine, "frontEndScreen");
    if (!screen) screen = engine.GetScene().Create("frontEndScreen");
    auto* ui = screen->Add<IntroUI>();
    ui->quilletButton = ScreenLayout::FindButton(*screen, "QuilletButton");
    // Any key or button ends the intro: a full-screen button would only repeat that.
    ScreenLayout::Disable(ScreenLayout::FindButton(*screen, "ClickThruButton"));
    SceneObject* movie = screen->FindChild("Movie");
    if (!movie) movie = engine.GetScene().Create("Movie", screen);
    MovieClipHandler::Attach(*movie, IntroUI::MOVIE, [ui] { ui->EndOfIntro(); });
}

}  // namespace

void RegisterIntroScene() { SceneRegistry::Register(IntroUI::SCENE, BuildIntroScene); }
