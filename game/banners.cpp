/*
 * Turns game events into Banner::Show calls, choosing the title, the line below it and the
 * picture. The look is built from the comfort options at each call, so a changed option shows from
 * the next banner on.
 */
#include "game/banners.h"

#include <string>

#include "game/comfort_settings.h"
#include "platform/atlas.h"
#include "services/achievement_texts.h"
#include "ui/banner.h"

namespace {

BannerLook Look() {
    BannerLook look;
    // Screen shake is the player's one motion option: off, the banner does not slide either.
    look.motion = ComfortSettings::ScreenShake();
    look.flashes = ComfortSettings::Flashes();
    return look;
}

}  // namespace

void ShowAchievementBanner(Achievements::ID id) {
    for (const AchievementText& t : AchievementTexts()) {
        if (t.id != id) continue;
        Banner::Show("achievement", t.title, Sprites::TryFind(t.medal), Look());
        return;
    }
    // An achievement without an entry in the text table still gets its banner, by name and without
    // a medal.
    Banner::Show("achievement", Achievements::Name(id), nullptr, Look());
}

void ShowCheckpointBanner(int number, bool fresh, const std::string& split) {
    // A fresh checkpoint 4 without a split reads "new checkpoint" over "checkpoint 4"; an old one
    // with a split reads "checkpoint 4" over the time.
    Banner::Show(fresh ? "new checkpoint" : "checkpoint " + std::to_string(number),
                 split.empty() ? "checkpoint " + std::to_string(number) : split, Sprites::TryFind("buttonCheckpoint"),
                 Look());
}

void ShowEndBanner(const std::string& time, const std::string& split) {
    Banner::Show("the end " + time, split, Sprites::TryFind("buttonCheckpoint"), Look());
}

void ShowBanner(const std::string& title, const std::string& line) {
    Banner::Show(title, line, Sprites::TryFind("buttonCheckpoint"), Look());
}
