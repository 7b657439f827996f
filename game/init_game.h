#pragma once
// InitGame: the one place where the process is set up. Every scene that can run first
// calls Go when it starts; the first call does the once-per-process work (tables, seed,
// sound, stored scores, the level, frame pacing, services), later calls only the cheap
// per-scene steps.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "world/chunk_tables.h"

struct TransitionTemplate;  // the transition curtain's template (ui/)

// The steps of the start-up sequence that belong to modules the caller wires in, run at
// their place in Go's fixed order. The caller passes its own to each Go; a step it does
// not override does nothing (the stored-data check stands in for the scores).
class StartUpSteps {
public:
    virtual ~StartUpSteps() = default;
    virtual void MeasureView() const {}       // CameraControl.Init
    virtual void AchievementsInit() const {}  // Achievements.Init, no counters
    virtual void SoundManagerInit() const {}  // SoundManager.Init (mute flags)
    virtual void InitScores() const;          // GameController.InitScores; here the data check
    virtual void StopInBackground() const {}  // the game pauses without focus
    virtual void SetTransitionTemplate(const TransitionTemplate*) const {}
    virtual void GameServicesInit() const {}  // the game-service singleton
    virtual void StartAnalytics() const {}    // GameServices.StartGoogleAnalytics
};

class InitGame {
public:
    enum class Platform { IOS = 0, ANDROID = 1, WEB = 2 };

    // Set by the caller before the first Go.
    struct Config {
        std::optional<uint32_t> seed;  // --seed N; without it the clock seeds the stream
        LevelSource level;             // --levels DIR, --test-level FILE, or the shipped level
        bool web = false;              // the game runs in a browser page: the WEB profile
    };

    // Runs the start-up sequence with the caller's steps; curtain is handed to the
    // transition canvas.
    static void Go(const StartUpSteps& steps, const TransitionTemplate* curtain = nullptr);
    static void Go() { Go(StartUpSteps()); }
    static void Configure(const Config& config) { state.config = config; }

    // The sign-in button is not offered: disables it (the caller passes its disabler).
    static void InitGoogleServicesButton(const std::function<void()>& disableButton);
    static void ToggleGoogleSignIn() {}

    static Platform platform() { return state.currentPlatform; }
    static bool initialized() { return state.isInitialized; }

    static void Reset();  // start-of-process state, config emptied

    // Frame pacing fixed by Go into the engine's Time::clock.pacing, which the frame loop reads:
    // 0 until then.
    static constexpr int TARGET_FRAME_RATE = 30;
    static constexpr int VSYNC_INTERVAL = 2;  // every second vertical blank
    static int targetFrameRate();
    static int vSyncCount();

    // Leaderboard identifiers per platform (settings); the pair in use is set by Go.
    static inline const std::string GOOGLE_LEADERBOARD = "XXX";
    static inline const std::string GOOGLE_PAID_LEADERBOARD = "XXX";
    static inline const std::string IOS_LEADERBOARD = "XXX";
    static inline const std::string IOS_PAID_LEADERBOARD = "XXX";
    static inline const std::string WEB_LEADERBOARD = "XXX";
    static const std::string& leaderboardId() { return state.leaderboardId; }
    static const std::string& leaderboardPaidId() { return state.leaderboardPaidId; }

private:
    // The start-up sequence's state: one per process, as the sequence runs once.
    struct State {
        Config config;
        Platform currentPlatform = Platform::IOS;
        bool isInitialized = false;
        std::string leaderboardId;
        std::string leaderboardPaidId;
    };
    static State state;
};
