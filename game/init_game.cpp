#include "game/init_game.h"

#include "game/stored_progress.h"
#include "world/tile_statics.h"
#include "util/rng.h"

InitGame::Hooks InitGame::hooks;
InitGame::Config InitGame::config;
InitGame::Platform InitGame::currentPlatform = InitGame::Platform::IOS;
bool InitGame::isInitialized = false;
int InitGame::targetFrameRate = 0;
int InitGame::vSyncCount = 0;
std::string InitGame::leaderboardId;
std::string InitGame::leaderboardPaidId;

namespace {
template <class F, class... A>
void Call(const F& hook, A&&... args) {
    if (hook) hook(std::forward<A>(args)...);
}
}  // namespace

void InitGame::Go(const TransitionTemplate* curtain) {
    leaderboardId = GOOGLE_LEADERBOARD;
    currentPlatform = Platform::ANDROID;
    leaderboardPaidId = GOOGLE_PAID_LEADERBOARD;
    Call(hooks.measureView);
    if (isInitialized) return;

    Call(hooks.achievementsInit);
    TileStatics::InitRotationConstants();
    isInitialized = true;
    Rng::Init(config.seed.value_or(0));
    Call(hooks.soundManagerInit);
    // The version check may erase the store, so it runs before the chunk reader stores
    // the first checkpoint's unlock and reads the gem keys.
    if (hooks.initScores) {
        hooks.initScores();
    } else {
        CheckStoredDataVersion();
    }
    Call(hooks.stopInBackground);
    ChunkTables::source = config.level;
    ChunkTables::PreprocessChunks();
    targetFrameRate = TARGET_FRAME_RATE;
    vSyncCount = VSYNC_INTERVAL;
    Call(hooks.setTransitionTemplate, curtain);
    Call(hooks.gameServicesInit);
    if (currentPlatform == Platform::ANDROID || currentPlatform == Platform::IOS) {
        Call(hooks.startAnalytics);
    }
}

void InitGame::InitGoogleServicesButton(const std::function<void()>& disableButton) {
    Call(disableButton);
}

void InitGame::Reset() {
    hooks = {};
    config = {};
    currentPlatform = Platform::IOS;
    isInitialized = false;
    targetFrameRate = 0;
    vSyncCount = 0;
    leaderboardId.clear();
    leaderboardPaidId.clear();
}
