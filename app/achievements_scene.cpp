// "Achievements": every achievement locked or unlocked as the local game service has it,
// and the local best (the lifetime gem count) beside the leaderboard button.
#include "app/front_end_scenes.h"
#include "game/init_game.h"
#include "game/require_login_button.h"
#include "gfx/sprite_text.h"
#include "platform/frame_loop.h"
#include "platform/scene_object.h"
#include "platform/scene_registry.h"
#include "platform/ui_parts.h"
#include "services/achievement_texts.h"
#include "services/game_services.h"
#include "ui/achievements_ui.h"
#include "ui/screen_layout.h"

namespace {

// Fills the AchievementsUI component with texts and pointers to the screen's parts. Locked states
// and the best score are read here, once, as the scene is built.
void BuildAchievementsScene(Engine& engine) {
    SceneObject* screen = BuildFrontEndScreen(engine, "achievementsScreen");
    // If the screen can't be built, a bare object takes its place so that the component still has
    // an owner.
    if (!screen) screen = engine.GetScene().Create("achievementsScreen");
    auto* ui = screen->Add<AchievementsUI>();
    for (const AchievementText& t : AchievementTexts()) {
        // The text's own id is first turned into the identifier the game service uses.
        const bool unlocked = GameServices::AchievementReported(Achievements::Identifier(t.id));
        ui->entries.push_back({t.medal, t.title, t.how, unlocked});
    }
    ui->bestText = BestScoreText(GameServices::BestScore(InitGame::leaderboardId()));
    ui->backdrop = ScreenLayout::FindImage(*screen, "Backdrop");
    ui->backButton = ScreenLayout::FindButton(*screen, "BackButton");
    ui->leaderboardButton = ScreenLayout::FindButton(*screen, "LeaderboardButton");
    if (SceneObject* best = screen->FindChild("Best")) ui->bestLine = best->Get<SpriteText>();
    // The button component is added only where the layout has such a button.
    if (ui->leaderboardButton) ui->leaderboardButton->Object().Add<HighscoreHardcoreButton>();
}

}  // namespace

// 1 gives "best: 1 gem"; 0 and 2 give "gems".
std::string BestScoreText(long best) { return "best: " + std::to_string(best) + (best == 1 ? " gem" : " gems"); }

void RegisterAchievementsScene() { SceneRegistry::Register(AchievementsUI::SCENE, BuildAchievementsScene); }
