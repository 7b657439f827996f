/*
 * Carries out the game's service calls on the local machine: achievements and best scores go to
 * the preference store, analytics calls to the debug log, shares to the clipboard and the maker's
 * page to the browser. Init supplies default handlers, reads the settings and connects
 * Achievements to ReportAchievement, so it has to run before unlocks arrive here. Calls that need
 * a screen go to the interface's handlers. Handlers and settings live in one static state.
 */
#include "services/game_services.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <sstream>

#include "platform/assets.h"
#include "platform/desktop_bridge.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "services/achievements.h"

GameServices::State GameServices::state;

namespace {

constexpr const char* MORE_QUILLET_KEY = "moreQuilletURL";
constexpr const char* WEB_PAGE_KEY = "webPageURL";
constexpr const char* ANALYTICS_KEY = "analyticsId";

GameServices::Handlers DesktopHandlers() {
    GameServices::Handlers h;
    h.setClipboard = [](const std::string& text, std::string* error) { return SetClipboardText(text, error); };
    h.openUrl = [](const std::string& url, std::string* error) { return OpenUrlInBrowser(url, error); };
    return h;
}

// The value of key in "key value" lines ('#' starts a comment line).
std::string SettingOf(const std::string& text, const std::string& key) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string k, value;
        // The whole first word must equal the key, and the first such line wins. Only the next
        // word is taken: "webPageURL abc def" gives "abc", and a key with nothing after it gives
        // an empty value.
        if (!(words >> k) || k[0] == '#' || k != key) continue;
        words >> value;
        return value;
    }
    return "";
}

}  // namespace

void GameServices::Init() {
    // openUrl stands for the whole set: SetHandlers leaves it filled, so handlers installed that
    // way before Init are kept.
    if (!state.handlers.openUrl) state.handlers = DesktopHandlers();
    // Without the asset the earlier values stay. With it all three are overwritten, and a key it
    // does not hold becomes empty.
    if (std::optional<std::string> text = Assets::GetText(SETTINGS_ASSET)) {
        state.moreQuilletURL = SettingOf(*text, MORE_QUILLET_KEY);
        state.webPageURL = SettingOf(*text, WEB_PAGE_KEY);
        state.analyticsId = SettingOf(*text, ANALYTICS_KEY);
    }
    if (state.moreQuilletURL.empty()) Log("game services: no %s in %s", MORE_QUILLET_KEY, SETTINGS_ASSET);
    Achievements::SetReport([](const std::string& identifier) { return ReportAchievement(identifier); });
}

void GameServices::SetHandlers(Handlers handlers) {
    // Clipboard and browser fall back to the desktop's, so a caller may pass screen handlers
    // alone. The set is replaced as a whole: a screen handler left out here is empty afterwards,
    // even if one was installed before.
    Handlers desktop = DesktopHandlers();
    if (!handlers.setClipboard) handlers.setClipboard = desktop.setClipboard;
    if (!handlers.openUrl) handlers.openUrl = desktop.openUrl;
    state.handlers = std::move(handlers);
}

void GameServices::StartGoogleAnalytics(const std::string& trackingId) {
    LogDebug("analytics: start %s (nothing is sent)", trackingId.c_str());
}

void GameServices::TrackEvent(const std::string& category, const std::string& action, const std::string& label) {
    LogDebug("analytics: event %s / %s / %s", category.c_str(), action.c_str(), label.c_str());
}

void GameServices::TrackEventWithValue(const std::string& category, const std::string& action,
                                       const std::string& label, long value) {
    LogDebug("analytics: event %s / %s / %s = %ld", category.c_str(), action.c_str(), label.c_str(), value);
}

void GameServices::TrackScreenView(const std::string& screenName) {
    LogDebug("analytics: screen view %s", screenName.c_str());
}

void GameServices::SaveGameData(const std::string&) {}

std::string GameServices::ReportAchievement(const std::string& identifier) {
    // NOT_YET_IMPLEMENTED is what Achievements::Identifier returns for an ID missing from its
    // table. Refusing it keeps such IDs from sharing one stored key.
    if (identifier.empty() || identifier == Achievements::NOT_YET_IMPLEMENTED) return "no identifier";
    Prefs::SetInt(ACHIEVEMENT_KEY_PREFIX + identifier, 1);
    return "";
}

bool GameServices::AchievementReported(const std::string& identifier) {
    return Prefs::GetInt(ACHIEVEMENT_KEY_PREFIX + identifier, 0) == 1;
}

void GameServices::SubmitScore(const std::string& leaderboardId, long score) {
    // The store takes an int, but long may be wider: where it has 64 bits, 3000000000 is kept as
    // 2147483647 instead of wrapping to a negative score.
    const long clamped = std::clamp(score, long(INT32_MIN), long(INT32_MAX));
    // HasKey lets in a first score of 0 or less, because BestScore answers 0 for a board without
    // one. After a first -5 is stored, -9 changes nothing and -2 replaces it.
    if (!Prefs::HasKey(BEST_SCORE_KEY_PREFIX + leaderboardId) || clamped > BestScore(leaderboardId)) {
        Prefs::SetInt(BEST_SCORE_KEY_PREFIX + leaderboardId, int32_t(clamped));
    }
}

long GameServices::BestScore(const std::string& leaderboardId) {
    return Prefs::GetInt(BEST_SCORE_KEY_PREFIX + leaderboardId, 0);
}

void GameServices::ShowLeaderboard(const std::string& leaderboardId) {
    if (state.handlers.showLeaderboard) state.handlers.showLeaderboard(leaderboardId);
    else Log("game services: no leaderboard screen (best %ld)", BestScore(leaderboardId));
}

void GameServices::ShowAchievements() {
    if (state.handlers.showAchievements) state.handlers.showAchievements();
    else Log("game services: no achievements screen");
}

void GameServices::ShowExitConfirm() {
    if (state.handlers.showExitConfirm) state.handlers.showExitConfirm();
    else Log("game services: no exit question");
}

void GameServices::GenericShare(const std::string& message, bool, bool, bool) {
    std::string error;
    // Testing the handler first matters, since calling an empty std::function throws. The error
    // text then stays empty and the log says "none".
    const bool copied = state.handlers.setClipboard && state.handlers.setClipboard(message, &error);
    if (copied) Log("share: the message is on the clipboard");
    else Log("share: cannot use the clipboard (%s)", error.empty() ? "none" : error.c_str());
    if (state.handlers.notice) state.handlers.notice(copied ? "Copied to the clipboard" : "Could not copy the message");
}

void GameServices::SocialShare(const std::string&, const std::string& message) { GenericShare(message, false, false, false); }

void GameServices::SocialShareWithScreenshot(const std::string&, const std::string& message) {
    GenericShare(message, false, false, false);
}

bool GameServices::IsWebAddress(const std::string& url) { return IsSafeWebAddress(url); }

bool GameServices::OpenMoreQuillet() {
    const std::string& url = state.moreQuilletURL;
    // The address is checked at each opening, because Init and SetMoreQuilletUrl both store it as
    // given.
    if (!IsWebAddress(url)) {
        Log("more games: refused to open \"%s\": not an http or https address", url.c_str());
        return false;
    }
    std::string error;
    if (!state.handlers.openUrl || !state.handlers.openUrl(url, &error)) {
        Log("more games: the system did not open %s (%s)", url.c_str(), error.empty() ? "no opener" : error.c_str());
        return false;
    }
    Log("more games: opened %s", url.c_str());
    return true;
}

// Leaves the preference store and the report function held by Achievements alone. Handlers and
// settings are empty until Init or the setters fill them again.
void GameServices::Reset() { state = State(); }
