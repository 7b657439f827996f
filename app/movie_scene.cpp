// "Movie1" and "Movie2": a story movie, skipped by a tap or Escape, then the scene after it.
#include "app/front_end_scenes.h"
#include "gfx/movie_clip.h"
#include "platform/frame_loop.h"
#include "platform/scene_object.h"
#include "platform/scene_registry.h"
#include "ui/movie_clip_handler.h"
#include "ui/movie_ui.h"
#include "ui/screen_layout.h"
#include "world/chunk.h"
#include "world/chunk_tables.h"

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
    if (name == MovieUI::ENDING_SCENE) {
        if (auto* clip = movie->Get<MovieClip>()) CaptionTheEnding(*clip);
    }
}

}  // namespace

// The ending's caption says how many of the level's gems the player has taken.
void CaptionTheEnding(MovieClip& clip) {
    int taken = 0, total = 0;
    for (const Chunk* c : ChunkTables::Records().chunkList) {
        taken += c->GemsCollected();
        total += c->gemsTotal;
    }
    clip.SetText(MovieUI::ENDING_CAPTION, MovieUI::EndingCaption(taken, total));
}

void RegisterMovieScenes() {
    for (const char* name : {MovieUI::STORY_SCENE, MovieUI::ENDING_SCENE}) {
        SceneRegistry::Register(name, [name](Engine& engine) { BuildMovieScene(engine, name); });
    }
}
