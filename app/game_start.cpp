#include "app/game_start.h"

#include "app/engine_start.h"
#include "app/replay_run.h"
#include "app/sound_driver.h"
#include "audio/sound_manager.h"
#include "game/init_game.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "platform/user_folder.h"
#include "util/rng.h"

#include <cstdio>

namespace {
constexpr const char* LOG_FILE_NAME = "dipflux.log";
constexpr const char* PREFS_FILE_NAME = "preferences.sqlite";
}  // namespace

int RunGame(const Options& givenOptions) {
    Options options = givenOptions;
    std::string replayError;
    if (!PrepareRun(options, replayError)) {
        std::fprintf(stderr, "dipflux: %s\n", replayError.c_str());
        return 2;
    }
    const std::string folder = UserDataFolder();
    if (!folder.empty()) {
        LogOutput::OpenFile(folder + LOG_FILE_NAME);
    }
    Log("%s starting", VersionLine().c_str());

    if (!options.prefsFile.empty()) {
        Prefs::Store().Open(options.prefsFile);
    } else if (!options.replayFile.empty()) {
        // A replay is a function of its seed, the data and its inputs: it starts from fresh
        // progress, and the player's stored progress is neither read nor changed.
        Log("replay: progress starts fresh and is kept in memory");
        Prefs::Store().OpenInMemory();
    } else if (!folder.empty()) {
        Prefs::Store().Open(folder + PREFS_FILE_NAME);
    } else {
        Log("no per-user data folder; settings and progress are kept in memory");
        Prefs::Store().OpenInMemory();
    }

    SetUpDataFolder(options);
    SetUpAudio(options);
    InitGame::hooks.soundManagerInit = [] { SoundManager::Init(); };
    InitGame::Config config{options.seed, {}};
    if (!options.levelsDir.empty()) config.level = {LevelSource::Mode::FOLDER, options.levelsDir};
    if (!options.testLevelFile.empty()) config.level = {LevelSource::Mode::SINGLE, options.testLevelFile};
    InitGame::Configure(config);
    InitGame::Go();
    Log("random seed %u", Rng::seed);

    const int status = RunEngine(options);
    Prefs::Save();
    return status;
}
