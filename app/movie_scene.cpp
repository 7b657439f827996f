// "Movie1" and "Movie2": a story movie, skipped by a tap or Escape, then the scene after it.
#include "app/front_end_scenes.h"
#include "platform/frame_loop.h"
#include "platform/scene_object.h"
#include "platform/scene_registry.h"
#include "ui/movie_clip_handler.h"
#include "ui/movie_ui.h"
#include "ui/screen_layout.h"

namespace {

void BuildMovieScene(Engine& engine, const std::string& name) {
    SceneObject* screen = BuildFrontEndScreen(engine, "frontEndScreen");
    if (!screen) screen = engine.GetScene().Create("frontEndScreen");
    // The ending always leads back to the title, whoever started it.
    if (name == MovieUI::ENDING_SCENE) MovieUI::SetSegue(MovieUI::TITLE_SCENE);
    auto* ui = screen->Add<MovieUI>();
    ui->clickThruButton = ScreenLayout::FindButton(*screen, "ClickThruButton");
    SceneObject* movie = screen->FindChild("Movie");
    if (!movie) movie = engine.GetScene().Create("Movie", screen);
    MovieClipHandler::Attach(*movie, name, [ui] { ui->ClickThru(); });
}

}  // namespace

void RegisterMovieScenes() {
    for (const char* name : {MovieUI::STORY_SCENE, MovieUI::ENDING_SCENE}) {
        SceneRegistry::Register(name, [name](Engine& engine) { BuildMovieScene(engine, name); });
    }
}
