#include "game/init_game.h"

#include "game/stored_progress.h"
#include "world/tile_statics.h"
#include "util/rng.h"

InitGame::Config InitGame::config;
InitGame::Platform InitGame::currentPlatform = InitGame::Platform::IOS;
bool InitGame::isInitialized = false;
int InitGame::targetFrameRate = 0;
int InitGame::vSyncCount = 0;
std::string InitGame::leaderboardId;
std::string InitGame::leaderboardPaidId;

void StartUpSteps::InitScores() const { CheckStoredDataVersion(); }

void InitGame::Go(const StartUpSteps& steps, const TransitionTemplate* curtain) {
    leaderboardId = GOOGLE_LEADERBOARD;
    currentPlatform = Platform::ANDROID;
    leaderboardPaidId = GOOGLE_PAID_LEADERBOARD;
    steps.MeasureView();
    if (isInitialized) return;

    steps.AchievementsInit();
    TileStatics::InitRotationConstants();
    isInitialized = true;
    Rng::Init(config.seed.value_or(0));
    steps.SoundManagerInit();
    // The version check may erase the store, so it runs before the chunk reader stores
    // the first checkpoint's unlock and reads the gem keys.
    steps.InitScores();
    steps.StopInBackground();
    ChunkTables::SetSource(config.level);
    ChunkTables::PreprocessChunks();
    targetFrameRate = TARGET_FRAME_RATE;
    vSyncCount = VSYNC_INTERVAL;
    steps.SetTransitionTemplate(curtain);
    steps.GameServicesInit();
    if (currentPlatform == Platform::ANDROID || currentPlatform == Platform::IOS) steps.StartAnalytics();
}

void InitGame::InitGoogleServicesButton(const std::function<void()>& disableButton) {
    if (disableButton) disableButton();
}

void InitGame::Reset() {
    config = {};
    currentPlatform = Platform::IOS;
    isInitialized = false;
    targetFrameRate = 0;
    vSyncCount = 0;
    leaderboardId.clear();
    leaderboardPaidId.clear();
}
