#include "game/init_game.h"

#include "game/stored_progress.h"
#include "platform/game_time.h"
#include "world/tile_statics.h"
#include "util/rng.h"

InitGame::State InitGame::state;

void StartUpSteps::InitScores() const { CheckStoredDataVersion(); }

void InitGame::Go(const StartUpSteps& steps, const TransitionTemplate* curtain) {
    // A browser page is the web platform; everywhere else the game is the Android one.
    const bool web = state.config.web;
    state.leaderboardId = web ? WEB_LEADERBOARD : GOOGLE_LEADERBOARD;
    state.currentPlatform = web ? Platform::WEB : Platform::ANDROID;
    state.leaderboardPaidId = web ? WEB_LEADERBOARD : GOOGLE_PAID_LEADERBOARD;
    steps.MeasureView();
    if (state.isInitialized) return;

    steps.AchievementsInit();
    TileStatics::InitRotationConstants();
    state.isInitialized = true;
    Rng::Init(state.config.seed.value_or(0));
    steps.SoundManagerInit();
    // The version check may erase the store, so it runs before the chunk reader stores
    // the first checkpoint's unlock and reads the gem keys.
    steps.InitScores();
    steps.StopInBackground();
    ChunkTables::SetSource(state.config.level);
    ChunkTables::PreprocessChunks();
    // Every duration of the game is a count of frames: this fixes the game's speed.
    Time::clock.pacing = {TARGET_FRAME_RATE, VSYNC_INTERVAL};
    steps.SetTransitionTemplate(curtain);
    steps.GameServicesInit();
    const bool mobile = state.currentPlatform == Platform::ANDROID || state.currentPlatform == Platform::IOS;
    if (mobile) steps.StartAnalytics();
}

void InitGame::InitGoogleServicesButton(const std::function<void()>& disableButton) {
    if (disableButton) disableButton();
}

void InitGame::Reset() { state = State{}; }

int InitGame::targetFrameRate() { return Time::clock.pacing.targetFrameRate; }
int InitGame::vSyncCount() { return Time::clock.pacing.vSyncCount; }
