#pragma once
// GameServices: where the game talks to the services around it. On the desktop there is no
// network service of ours: the game service is local (achievements and best scores kept in
// the preference store, the player always signed in), analytics texts go to the log at
// debug level and nothing is sent, shares put their message on the clipboard, and the
// maker's page opens in the system browser when its address is an http or https one.
// What shows a screen (achievements, leaderboard, the exit question, a notice) is the
// interface's: it installs its handlers; without one a call is only logged.

#include <functional>
#include <string>

class GameServices {
public:
    // The game's service settings ("key value" lines) in the data folder.
    static constexpr const char* SETTINGS_ASSET = "Settings/services";
    static constexpr const char* ACHIEVEMENT_KEY_PREFIX = "achievement_";
    static constexpr const char* BEST_SCORE_KEY_PREFIX = "best_";

    struct Handlers {
        std::function<void()> showAchievements;
        std::function<void(const std::string& leaderboardId)> showLeaderboard;
        std::function<void()> showExitConfirm;
        std::function<void(const std::string& text)> notice;  // a short message on screen
        // The desktop's clipboard and browser; replaced in tests.
        std::function<bool(const std::string& text, std::string* error)> setClipboard;
        std::function<bool(const std::string& url, std::string* error)> openUrl;
    };

    // Reads the settings and hands the achievements' reports to the local service.
    static void Init();
    static void SetHandlers(Handlers handlers);
    static Handlers& handlers() { return state.handlers; }

    // Analytics: logged at debug level, never sent.
    static void StartGoogleAnalytics(const std::string& trackingId);
    static void TrackEvent(const std::string& category, const std::string& action, const std::string& label);
    static void TrackEventWithValue(const std::string& category, const std::string& action, const std::string& label,
                                    long value);
    static void TrackScreenView(const std::string& screenName);
    static void SaveGameData(const std::string& data);

    // The local game service.
    static bool IsPlayerSignedIn() { return true; }
    // Stores the achievement as reached; an error text, empty on success.
    static std::string ReportAchievement(const std::string& identifier);
    static bool AchievementReported(const std::string& identifier);
    // Keeps the best (highest) score of the board.
    static void SubmitScore(const std::string& leaderboardId, long score);
    static long BestScore(const std::string& leaderboardId);
    static void ShowLeaderboard(const std::string& leaderboardId);
    static void ShowAchievements();

    // Escape on the title: the interface asks whether to quit.
    static void ShowExitConfirm();
    // The message goes to the clipboard and a notice says so; the flags change nothing.
    static void GenericShare(const std::string& message, bool takeScreenShot, bool addScreenShot, bool withReward);
    static void SocialShare(const std::string& service, const std::string& message);
    static void SocialShareWithScreenshot(const std::string& service, const std::string& message);

    // Opens the maker's page; false (and a log line) when the setting is not an http or
    // https address or the system would not open it.
    static bool OpenMoreQuillet();
    static const std::string& MoreQuilletUrl() { return state.moreQuilletURL; }
    static void SetMoreQuilletUrl(std::string url) { state.moreQuilletURL = std::move(url); }
    // The game's web page, which ends the share message (the "webPageURL" setting).
    static const std::string& WebPageUrl() { return state.webPageURL; }
    // The analytics property the start-up starts (the "analyticsId" setting).
    static const std::string& AnalyticsId() { return state.analyticsId; }
    // An absolute http or https address with a host and no blanks or control characters.
    static bool IsWebAddress(const std::string& url);

    static void Reset();

private:
    // One per process, as the services are.
    struct State {
        Handlers handlers;
        std::string moreQuilletURL;
        std::string webPageURL;
        std::string analyticsId;
    };
    static State state;
};
