/*
 * Takes a run from its parsed options to the process exit status. RunGame checks the run's files
 * and loads any replay before the log opens, then opens the store, hands over to StartUpGame, runs
 * the engine and saves the preferences. Each check that fails returns early, so later steps can
 * count on the earlier ones. GameStartUpSteps gives the start-up sequence its calls into the
 * game's services.
 */
#include "app/game_start.h"

#include <cstdio>

#include "app/engine_start.h"
#include "app/nothing_to_play.h"
#include "app/replay_run.h"
#include "app/run_files.h"
#include "app/sound_driver.h"
#include "audio/sound_manager.h"
#include "game/game_controller.h"
#include "game/init_game.h"
#include "game/assists.h"
#include "game/comfort_settings.h"
#include "game/input_bindings.h"
#include "platform/log.h"
#include "platform/message_box.h"
#include "platform/preference_store.h"
#include "platform/web_host.h"
#include "services/achievements.h"
#include "ui/transition_canvas.h"
#include "services/game_services.h"
#include "util/rng.h"

void StartUpGame(const Options& options) {
    SetUpDataFolder(options);
    SetUpAudio(options);
    InitGame::Config config{options.seed, {}};
    config.web = WebHost::InBrowser();
    if (!options.levelsDir.empty()) config.level = {LevelSource::Mode::FOLDER, options.levelsDir};
    // Set after the folder, so a test level file wins when both are given.
    if (!options.testLevelFile.empty()) config.level = {LevelSource::Mode::SINGLE, options.testLevelFile};
    // Go works from this configuration, so Configure comes first.
    InitGame::Configure(config);
    InitGame::Go(GameStartUpSteps());
    // A curtain that loads a scene tells it as the game's moment ("Enter Game At:N").
    TransitionCanvas::SetSceneTracker(GameController::TrackGameEvents);
    InputBindings::Load();
    ComfortSettings::Load();
    Assists::Load();
    // A switch given is stored, as if chosen on the settings page.
    if (options.gameSpeed) Assists::SetGameSpeed(*options.gameSpeed);
    // The option is tested for being given, not for its value, so a given zero still counts.
    if (options.forgivingInput) Assists::SetForgivingInput(*options.forgivingInput);
    // The plain switches can only turn an assist on; without one, the setting loaded above stands.
    if (options.invincible) Assists::SetInvincible(true);
    if (options.fixedButtons) Assists::SetFixedButtons(true);
    if (options.reducedMotion) Assists::SetReducedMotion(true);
    // Comes after the stored settings and switches: a replay brings its own rules, and only the
    // switches for forgiving input and invincibility change them.
    FixReplayAssists(options);
    Log("random seed %u", Rng::stream.seed);
}

void GameStartUpSteps::AchievementsInit() const { Achievements::Init({}); }
void GameStartUpSteps::SoundManagerInit() const { SoundManager::Init(); }
void GameStartUpSteps::InitScores() const { RunLedger::InitScores(); }
void GameStartUpSteps::GameServicesInit() const { GameServices::Init(); }
void GameStartUpSteps::StartAnalytics() const { GameServices::StartGoogleAnalytics(GameServices::AnalyticsId()); }

int RunGame(const Options& givenOptions) {
    // A copy, because PrepareRun writes the replay's seed into it, and its scene and length where
    // none were given.
    Options options = givenOptions;
    if (const RunFileProblem problem = CheckRunFiles(options); problem.status != 0) {
        // Status 1 is a run with nothing to play, said as such; 2 a file that is refused.
        std::fprintf(stderr, problem.status == 1 ? "%s\n" : "dipflux: %s\n", problem.line.c_str());
        if (problem.status == 1 && !options.headless) ShowErrorBox("Dip Flux", problem.line);
        return problem.status;
    }
    std::string replayError;
    // Must come before StartUpGame, which passes the seed on to InitGame.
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
    // Needs the chunk tables filled by the start-up, to compare the level's hash and find the
    // checkpoint.
    if (!ApplyReplayStart(options, replayError)) {
        std::fprintf(stderr, "dipflux: %s\n", replayError.c_str());
        return 2;
    }
    // Until this has run, TimeTrialOptions hands out no bests.
    PrepareBests(options);

    const int status = RunEngine(options);
    Prefs::Save();
    if (Prefs::Store().LosesChanges()) {
        // The player must not take a run whose progress is gone for a good one.
        Log("%s: this run's progress was not saved", Prefs::Store().SaveProblem().c_str());
        // Lost progress turns a 0 into 1, but a failure the engine reported keeps its own number.
        return status == 0 ? 1 : status;
    }
    return status;
}
