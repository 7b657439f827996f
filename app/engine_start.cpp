#include "app/engine_start.h"

#include "gfx/screenshotter.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/desktop_screens.h"
#include "app/front_end_scenes.h"
#include "app/game_scene.h"
#include "app/level_viewer.h"
#include "app/movie_viewer.h"
#include "app/physics_demo.h"
#include "app/replay_run.h"
#include "app/run_files.h"
#include "app/screensaver_guard.h"
#include "app/screenshot_notice.h"
#include "app/sound_driver.h"
#include "app/window_state.h"
#include "editor/editor_scene.h"
#include "gfx/camera_control.h"
#include "platform/collision_layers.h"
#include "platform/data_folder.h"
#include "platform/frame_loop.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "platform/renderer.h"
#include "platform/scene_registry.h"
#include "platform/sorting_layers.h"
#include "platform/user_folder.h"
#include "platform/web_host.h"
#include "ui/transition_canvas.h"

namespace {

std::string ExecutablePath() {
    if (std::string web = WebHost::ProgramPath(); !web.empty()) return web;
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, size_t(length)) : std::string("dipflux");
}

}  // namespace

std::string StartSceneName(const Options& options) {
    if (!options.scene.empty()) return options.scene;
    if (options.viewLevel) return LEVEL_VIEWER_SCENE;
    if (options.editFile) return EDITOR_SCENE;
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
    RegisterEditorScene();
}

namespace {

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// The movies of the data folder: Movies/NAME.movie.
std::vector<std::string> MovieNames() {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder::PathOf("Movies"), error)) {
        if (entry.path().extension() == ".movie") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A scene or movie that is not there ends the run before it starts, naming those that are.
std::string UnknownStart(const Options& options) {
    const std::string start = StartSceneName(options);
    if (!SceneRegistry::Has(start)) {
        const std::string from = options.replayFile.empty() ? "--scene " + start : options.replayFile + ": scene " + start;
        return from + ": no such scene; the scenes are " + Joined(SceneRegistry::Names());
    }
    if (!options.movie.empty()) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(DataFolder::PathOf("Movies/" + options.movie + ".movie"), error)) {
            return "--movie " + options.movie + ": no such movie; the movies are " + Joined(MovieNames());
        }
    }
    return "";
}

}  // namespace

int RunEngine(const Options& givenOptions) {
    SetUpEngineTablesAndScenes();
    RegisterGameScene(TimeTrialOptions(givenOptions));
    if (const std::string unknown = UnknownStart(givenOptions); !unknown.empty()) {
        std::fprintf(stderr, "dipflux: %s\n", unknown.c_str());
        return 2;
    }

    // In a browser page the frames run after this call has unwound (Engine::Run does not
    // return there), so the engine and the options it runs with outlive it.
    static Options pageOptions;
    const bool page = WebHost::InBrowser();
    if (page) pageOptions = givenOptions;
    const Options& options = page ? pageOptions : givenOptions;
    auto owned = std::make_unique<Engine>();
    Engine& engine = *owned;
    if (page) owned.release();
    EngineOptions engineOptions;
    engineOptions.headless = options.headless;
    engineOptions.forceX11 = options.x11;
    ApplyStoredWindow(options, engineOptions);
    engineOptions.frames = options.frames.value_or(-1);
    engineOptions.screenshotFrame = options.screenshotFrame.value_or(-1);
    engineOptions.screenshotFile = options.screenshotFile;
    if (options.clipFrom) {
        engineOptions.clipFrom = *options.clipFrom;
        engineOptions.clipTo = options.clipTo;
        engineOptions.clipFile = options.clipFile;
        // Headless, nothing after the clip is wanted.
        if (options.headless && (engineOptions.frames < 0 || engineOptions.frames > options.clipTo)) {
            engineOptions.frames = options.clipTo;
        }
    }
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
        Input::LoadPadMappings({UserDataFolderName() + "gamecontrollerdb.txt"});
    }

    if (!options.movie.empty()) SetViewedMovie(options.movie);
    if (options.editFile && !options.editFile->empty()) OpenInEditor(engine.GetScene(), *options.editFile);
    const std::string start = StartSceneName(options);
    if (!engine.LoadSceneNow(start)) return 1;
    AttachRun(engine, options);
    // F12 takes a screenshot in every scene: the key's object is kept across scene loads.
    Screenshotter::AddTo(engine.GetScene(), ScreenshotFolder(options), ScreenshotLimit(options));
    AddScreenshotNotice(engine.GetScene());
    InstallDesktopScreens(engine);
    engine.afterRun = [&engine, &options](int status) {
        FinishRun(engine, options, status);
        TransitionCanvas::SetEngine(nullptr);
        Prefs::Save();
        WebHost::PersistFiles();
        WebHost::ReportEnd(status);
    };
    const int status = engine.Run();
    StoreWindow(engine);
    const int finished = FinishRun(engine, options, status);
    TransitionCanvas::SetEngine(nullptr);
    return finished;
}
