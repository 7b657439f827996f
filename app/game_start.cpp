#include "app/game_start.h"

#include <cstdio>
#include <filesystem>

#include "app/engine_start.h"
#include "app/nothing_to_play.h"
#include "app/replay_run.h"
#include "app/sound_driver.h"
#include "audio/sound_manager.h"
#include "game/game_controller.h"
#include "game/init_game.h"
#include "game/comfort_settings.h"
#include "game/input_bindings.h"
#include "platform/log.h"
#include "platform/message_box.h"
#include "platform/preference_store.h"
#include "platform/state_folder.h"
#include "platform/user_folder.h"
#include "services/achievements.h"
#include "ui/transition_canvas.h"
#include "services/game_services.h"
#include "util/rng.h"

namespace {

constexpr const char* LOG_FILE_NAME = "dipflux.log";
constexpr const char* PREFS_FILE_NAME = "preferences.sqlite";

// Where this run writes its log: beside a named store; nowhere for a headless run without
// one (tests and tools must not push the player's log out); else the per-user state folder
// (the data folder when there is none).
std::string LogFilePath(const Options& options) {
    if (!options.prefsFile.empty()) {
        return (std::filesystem::path(options.prefsFile).parent_path() / LOG_FILE_NAME).string();
    }
    if (options.headless) return "";
    std::string folder = UserStateFolder();
    if (folder.empty()) folder = UserDataFolder();
    return folder.empty() ? "" : folder + LOG_FILE_NAME;
}

bool TestsALevel(const Options& options) {
    return !options.levelsDir.empty() || !options.testLevelFile.empty() || options.viewLevel;
}

// --prefs names the store; a replay or a level being tried keeps progress in memory, so
// the player's own checkpoint and gems are neither read nor changed; else the per-user one.
void OpenStore(const Options& options) {
    if (!options.prefsFile.empty()) {
        Prefs::Store().Open(options.prefsFile);
        return;
    }
    if (!options.replayFile.empty()) {
        // A replay is a function of its seed, the data and its inputs.
        Log("replay: progress starts fresh and is kept in memory");
        Prefs::Store().OpenInMemory();
        return;
    }
    if (TestsALevel(options)) {
        Log("level testing: progress starts fresh and is kept in memory (--prefs FILE keeps it)");
        Prefs::Store().OpenInMemory();
        return;
    }
    if (const std::string folder = UserDataFolder(); !folder.empty()) {
        Prefs::Store().Open(folder + PREFS_FILE_NAME);
        return;
    }
    Log("no per-user data folder; settings and progress are kept in memory");
    Prefs::Store().OpenInMemory();
}

}  // namespace

void StartUpGame(const Options& options) {
    SetUpDataFolder(options);
    SetUpAudio(options);
    InitGame::Config config{options.seed, {}};
    if (!options.levelsDir.empty()) config.level = {LevelSource::Mode::FOLDER, options.levelsDir};
    if (!options.testLevelFile.empty()) config.level = {LevelSource::Mode::SINGLE, options.testLevelFile};
    InitGame::Configure(config);
    InitGame::Go(GameStartUpSteps());
    // A curtain that loads a scene tells it as the game's moment ("Enter Game At:N").
    TransitionCanvas::SetSceneTracker(GameController::TrackGameEvents);
    InputBindings::Load();
    ComfortSettings::Load();
    Log("random seed %u", Rng::stream.seed);
}

void GameStartUpSteps::AchievementsInit() const { Achievements::Init({}); }
void GameStartUpSteps::SoundManagerInit() const { SoundManager::Init(); }
void GameStartUpSteps::InitScores() const { GameController::InitScores(); }
void GameStartUpSteps::GameServicesInit() const { GameServices::Init(); }
void GameStartUpSteps::StartAnalytics() const { GameServices::StartGoogleAnalytics(GameServices::AnalyticsId()); }

int RunGame(const Options& givenOptions) {
    Options options = givenOptions;
    std::string replayError;
    if (!PrepareRun(options, replayError)) {
        std::fprintf(stderr, "dipflux: %s\n", replayError.c_str());
        return 2;
    }
    const std::string logFile = LogFilePath(options);
    if (!logFile.empty()) LogOutput::OpenFile(logFile);
    Log("%s starting", VersionLine().c_str());
    if (logFile.empty()) Log("headless run without --prefs: the log goes to standard error only");

    OpenStore(options);
    StartUpGame(options);
    if (const std::string missing = NothingToPlay(options); !missing.empty()) {
        Log("%s", missing.c_str());
        if (!options.headless) ShowErrorBox("Dip Flux", missing);
        return 1;
    }
    if (!ApplyReplayStart(options, replayError)) {
        std::fprintf(stderr, "dipflux: %s\n", replayError.c_str());
        return 2;
    }

    const int status = RunEngine(options);
    Prefs::Save();
    return status;
}
