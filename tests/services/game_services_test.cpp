// The local game services: the address rule of the maker's page, shares through the
// clipboard, achievements and best scores kept in the store, analytics only logged.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/preference_store.h"
#include "services/achievements.h"
#include "services/game_services.h"

namespace {

// Swaps the outside world for recorders: opened addresses, clipboard text, notices and log lines
// land in members that the tests read back.
class GameServicesTest : public ::testing::Test {
protected:
    // The services keep their state in statics, so whatever an earlier test stored is cleared
    // before the handlers are set.
    void SetUp() override {
        Prefs::Reset();
        Achievements::Reset();
        GameServices::Reset();
        LogOutput::SetEchoToStderr(false);
        LogOutput::SetSink([this](std::string_view line) { lines.emplace_back(line); });
        GameServices::Handlers h;
        // Succeeds for whatever address it is given, so a false from OpenMoreQuillet can only come
        // from the address check.
        h.openUrl = [this](const std::string& url, std::string*) {
            opened.push_back(url);
            return true;
        };
        // Fails on demand: the error text is filled in and the old clipboard text stays, as the
        // share test expects.
        h.setClipboard = [this](const std::string& text, std::string* error) {
            if (!clipboardWorks) *error = "no clipboard";
            else clipboard = text;
            return clipboardWorks;
        };
        h.notice = [this](const std::string& text) { notices.push_back(text); };
        GameServices::SetHandlers(h);
    }
    // The log sink and the handlers capture this, so they have to be let go before the fixture is
    // destroyed.
    void TearDown() override {
        LogOutput::Reset();
        GameServices::Reset();
        Achievements::Reset();
    }
    std::vector<std::string> lines, opened, notices;
    std::string clipboard;
    bool clipboardWorks = true;
};

TEST_F(GameServicesTest, TheMakersPageOpensOnlyAtAnHttpOrHttpsAddress) {
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://quillet.games/more", true},
        {"http://quillet.games", true},
        {"HTTPS://quillet.games/?a=b#c", true},
        {"", false},
        {"https://", false},
        {"https:///path", false},
        {"ftp://quillet.games/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"quillet.games", false},
        {"https://quillet.games/a b", false},
        {"https://quillet.games/\n--flag", false},
        {"-https://quillet.games", false},
    };
    for (const Case& c : cases) {
        // Emptied for each address, so the count and the last log line belong to this case alone.
        opened.clear();
        lines.clear();
        GameServices::SetMoreQuilletUrl(c.url);
        EXPECT_EQ(GameServices::OpenMoreQuillet(), c.opens) << c.url;
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
        if (!c.opens) {
            // Fatal, since back() on an empty vector is undefined.
            ASSERT_FALSE(lines.empty()) << c.url;
            EXPECT_NE(lines.back().find("refused to open"), std::string::npos) << lines.back();
        }
    }
}

TEST_F(GameServicesTest, ASharePutsTheMessageOnTheClipboardAndSaysSo) {
    GameServices::SocialShare("twitter", "I reached checkpoint 3 in Dip Flux");
    EXPECT_EQ(clipboard, "I reached checkpoint 3 in Dip Flux");
    // Network name, screenshot and flags make no difference to the outcome here: each call puts
    // its message on the clipboard, the later one replacing the earlier.
    GameServices::SocialShareWithScreenshot("facebook", "second");
    GameServices::GenericShare("third", true, true, true);
    EXPECT_EQ(clipboard, "third");
    clipboardWorks = false;
    GameServices::GenericShare("fourth", false, false, false);
    // A failed copy leaves the third message in place, and the handler's error text ends up in
    // brackets in the log.
    EXPECT_EQ(clipboard, "third");
    const std::vector<std::string> expected{"Copied to the clipboard", "Copied to the clipboard",
                                            "Copied to the clipboard", "Could not copy the message"};
    EXPECT_EQ(notices, expected);
    EXPECT_EQ(lines.back(), "share: cannot use the clipboard (no clipboard)");
}

TEST_F(GameServicesTest, AnUnlockedAchievementIsKeptInTheStore) {
    GameServices::Init();
    // Shows the store starts without the entry, so the later true must stem from the unlock.
    EXPECT_FALSE(GameServices::AchievementReported(Achievements::Identifier(Achievements::ID::BATS)));
    Achievements::Unlock(Achievements::ID::BATS);
    EXPECT_TRUE(GameServices::AchievementReported(Achievements::Identifier(Achievements::ID::BATS)));
    // The key is the prefix followed by the full identifier, so changing either would lose sight
    // of achievements already stored.
    EXPECT_TRUE(Prefs::HasKey(std::string(GameServices::ACHIEVEMENT_KEY_PREFIX) + "com.quillet.dipflux.bats"));
    EXPECT_FALSE(GameServices::AchievementReported(Achievements::Identifier(Achievements::ID::SWAP)));
    // The result is an error text, so an achievement without an identifier is refused with a
    // reason.
    EXPECT_EQ(GameServices::ReportAchievement(Achievements::NOT_YET_IMPLEMENTED), "no identifier");
}

TEST_F(GameServicesTest, TheBoardKeepsTheBestScore) {
    EXPECT_EQ(GameServices::BestScore("board"), 0);
    // The best runs -3, 12, 12, 40, 40: lower scores after a high one change nothing.
    for (long score : {-3L, 12L, 7L, 40L, 39L}) GameServices::SubmitScore("board", score);
    EXPECT_EQ(GameServices::BestScore("board"), 40);
    // An empty board reads as 0, yet -3 must replace it, so having no score has to be told apart
    // from a score of 0.
    GameServices::SubmitScore("other", -3);
    EXPECT_EQ(GameServices::BestScore("other"), -3);  // a first score stands even below 0
}

TEST_F(GameServicesTest, AnalyticsGoToTheLogAtDebugLevelOnly) {
    GameServices::TrackScreenView("Died At:3");
    GameServices::TrackEventWithValue("game", "gems", "total", 12);
    // Exactly one line per call; fatal because both lines are indexed next.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "debug: analytics: screen view Died At:3");
    EXPECT_EQ(lines[1], "debug: analytics: event game / gems / total = 12");
}

}  // namespace
