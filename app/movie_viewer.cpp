/*
 * Plays a single movie and then ends the run. SetViewedMovie stores the name, which the scene's
 * builder reads once, so it must be set before the scene is built. The builder attaches the movie
 * to a holder object along with the skip keys. The run ends through Engine::Quit, called either by
 * the movie's end callback or by a skip key.
 */
#include "app/movie_viewer.h"

#include "app/front_end_scenes.h"

#include "gfx/camera_control.h"
#include "gfx/gfx.h"
#include "gfx/movie_clip.h"
#include "platform/behaviour.h"
#include "platform/frame_loop.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/renderer.h"
#include "platform/scene_registry.h"
#include "ui/movie_clip_handler.h"
#include "ui/movie_ui.h"

namespace {

// Process-wide: the one movie the command line asked for.
std::string& ViewedMovie() {
    // Made on the first call and empty until SetViewedMovie fills it.
    static std::string name;
    return name;
}

// A skip ends the run at once: seeking to the end would play every sound left in one frame.
class MovieSkipKeys : public Behaviour {
public:
    void Update() override {
        if (Input::GetKeyDown(Key::ESCAPE) || Input::GetKeyDown(Key::RETURN) || Input::GetKeyDown(Key::SPACE)) {
            Log("movie %s: skipped", name.c_str());
            engine->Quit();
        }
    }
    // Set by the builder right after the component is added; Update relies on it.
    Engine* engine = nullptr;
    std::string name;
};

void BuildMovieViewer(Engine& engine) {
    Scene& scene = engine.GetScene();
    engine.clearColour = Colour{0, 0, 0, 1};
    const Renderer* renderer = engine.GetRenderer();
    CameraControl::Init(renderer ? renderer->ViewWidth() : 427, renderer ? renderer->ViewHeight() : 240);
    engine.GetCamera().position = Vec2(0, 0);
    const ViewMeasures& view = CameraControl::View();
    // Centred on the origin, like the camera.
    GfxView::Set(Vec2(0, 0), Vec2(view.halfWidth, view.halfHeight));

    const std::string name = ViewedMovie();
    SceneObject* holder = scene.Create("movieViewer");
    // The name is captured by value, since the callback outlives the builder's local variable.
    MovieClipHandler* handler = MovieClipHandler::Attach(*holder, name, [&engine, holder, name] {
        // A clip that did not load is told apart here only for the log; the run ends either way.
        if (holder->Get<MovieClip>()->Loaded()) {
            Log("movie %s: played to its end", name.c_str());
        } else {
            Log("movie %s: not loaded, nothing to play", name.c_str());
        }
        engine.Quit();
    });
    // The caption is written into the clip, so the handler must be attached first.
    if (name == MovieUI::ENDING_SCENE) CaptionTheEnding(*holder->Get<MovieClip>());
    auto* skip = holder->Add<MovieSkipKeys>();
    skip->engine = &engine;
    skip->name = name;
    if (const MovieClip* clip = holder->Get<MovieClip>(); clip->Loaded()) {
        // Length at 30 frames a second: 450 frames are logged as 15.0 s.
        Log("movie %s: %d frames (%.1f s), %zu sounds", name.c_str(), clip->FrameCount(),
            double(clip->FrameCount()) / 30, handler->soundFrames.size());
    }
}

}  // namespace

void SetViewedMovie(const std::string& name) { ViewedMovie() = name; }

void RegisterMovieViewer() { SceneRegistry::Register(MOVIE_VIEWER_SCENE, BuildMovieViewer); }
