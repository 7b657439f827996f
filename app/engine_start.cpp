#include "app/engine_start.h"

#include "gfx/screenshotter.h"

#include <unistd.h>

#include <climits>

#include "app/desktop_screens.h"
#include "app/front_end_scenes.h"
#include "app/game_scene.h"
#include "app/level_viewer.h"
#include "app/movie_viewer.h"
#include "app/physics_demo.h"
#include "app/replay_run.h"
#include "app/screensaver_guard.h"
#include "app/sound_driver.h"
#include "app/window_state.h"
#include "gfx/camera_control.h"
#include "platform/collision_layers.h"
#include "platform/data_folder.h"
#include "platform/frame_loop.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/renderer.h"
#include "platform/scene_registry.h"
#include "platform/sorting_layers.h"
#include "platform/user_folder.h"
#include "ui/transition_canvas.h"

namespace {

std::string ExecutablePath() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, size_t(length)) : std::string("dipflux");
}

}  // namespace

std::string StartSceneName(const Options& options) {
    if (!options.scene.empty()) return options.scene;
    if (options.viewLevel) return LEVEL_VIEWER_SCENE;
    if (!options.movie.empty()) return MOVIE_VIEWER_SCENE;
    // An author trying a level plays it at once, without the front end.
    if (!options.levelsDir.empty() || !options.testLevelFile.empty()) return GAME_SCENE;
    return SceneRegistry::Has("Intro") ? "Intro" : GAME_SCENE;
}

void SetUpDataFolder(const Options& options) {
    if (!options.dataDir.empty()) {
        DataFolder::Set(options.dataDir);
    } else if (!DataFolder::FindDefault(ExecutablePath())) {
        Log("no data folder beside the executable or in the install prefix; assets will be missing");
    }
    Log("data folder %s", DataFolder::Get().c_str());
}

void SetUpEngineTablesAndScenes() {
    CollisionLayers::Load(DataFolder::PathOf("Physics/layers.xml"));
    SortingLayers::Load(DataFolder::PathOf("Graphics/sorting-layers.txt"));
    RegisterPhysicsDemo();
    RegisterLevelViewer();
    RegisterMovieViewer();
    RegisterGameScene();
    RegisterFrontEndScenes();
}

int RunEngine(const Options& options) {
    SetUpEngineTablesAndScenes();

    Engine engine;
    EngineOptions engineOptions;
    engineOptions.headless = options.headless;
    engineOptions.forceX11 = options.x11;
    ApplyStoredWindow(options, engineOptions);
    engineOptions.frames = options.frames.value_or(-1);
    engineOptions.screenshotFrame = options.screenshotFrame.value_or(-1);
    engineOptions.screenshotFile = options.screenshotFile;
    if (!engine.Start(engineOptions)) return 1;
    if (Renderer* renderer = engine.GetRenderer()) {
        // A resized window resizes the view: the camera measures it again at once.
        renderer->onViewResized = [](int width, int height) { CameraControl::Init(width, height); };
    }
    AddSoundDriver(engine.GetScene());
    AddScreensaverGuard(engine);
    TransitionCanvas::SetEngine(&engine);
    if (!options.headless) {
        // No database ships with the game: SDL's own mappings cover the common pads, and a
        // player adds one in the per-user folder (or in SDL_GAMECONTROLLERCONFIG).
        Input::LoadPadMappings({UserDataFolder() + "gamecontrollerdb.txt"});
    }

    if (!options.movie.empty()) SetViewedMovie(options.movie);
    const std::string start = StartSceneName(options);
    if (!engine.LoadSceneNow(start)) {
        // An unknown --scene is logged by the registry; the usual start scene runs instead.
        Options fallback = options;
        fallback.scene.clear();
        if (!engine.LoadSceneNow(StartSceneName(fallback))) return 1;
    }
    AttachRun(engine, options);
    // F12 takes a screenshot in every scene: the key's object is kept across scene loads.
    Screenshotter::AddTo(engine.GetScene());
    InstallDesktopScreens(engine);
    const int status = engine.Run();
    StoreWindow(engine);
    const int finished = FinishRun(engine, options, status);
    TransitionCanvas::SetEngine(nullptr);
    return finished;
}
