/*
 * Fills in the game service's handlers so that its calls show notices, the achievements scene or
 * the exit question. The current set is fetched, four members are replaced and the whole is handed
 * back, so the others keep what they had.
 */
#include "app/desktop_screens.h"

#include "app/front_end_scenes.h"
#include "gfx/lib.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "platform/template.h"
#include "game/banners.h"
#include "services/achievements.h"
#include "services/game_services.h"
#include "ui/banner.h"
#include "ui/achievements_ui.h"
#include "ui/exit_confirm_panel.h"
#include "ui/notice_line.h"
#include "ui/transition_canvas.h"

void InstallDesktopScreens(Engine& engine) {
    NoticeLine::AddTo(engine.GetScene());
    Banner::AddTo(engine.GetScene());
    // An achievement reached for the first time on this computer shows its banner.
    Achievements::SetUnlockListener([](Achievements::ID id) {
        if (!GameServices::AchievementReported(Achievements::Identifier(id))) ShowAchievementBanner(id);
    });
    GameServices::Handlers h = GameServices::handlers();
    h.notice = [](const std::string& text) { NoticeLine::Show(text); };
    h.showAchievements = [] {
        // While a transition is running the request is dropped, not queued.
        if (TransitionCanvas::Current()) return;
        TransitionCanvas::ToScene(AchievementsUI::SCENE, nullptr, TransitionCanvas::Mode::SLIDE);
    };
    h.showLeaderboard = [](const std::string& id) { NoticeLine::Show(BestScoreText(GameServices::BestScore(id))); };
    h.showExitConfirm = [&engine] {
        // Looked up at each call, as the scene's catalogue may not be the one present at
        // installation.
        const Lib* catalogue = Lib::In(engine.GetScene());
        const std::shared_ptr<const Template> source =
            catalogue ? catalogue->GetTemplate(ExitConfirmPanel::TEMPLATE_NAME) : nullptr;
        // Without a usable panel the question is not asked and the game runs on.
        if (!source || source->IsPlaceholder()) {
            Log("exit question: the catalogue has no '%s'", ExitConfirmPanel::TEMPLATE_NAME);
            return;
        }
        ExitConfirmPanel::Create(engine.GetScene(), *source, [&engine] {
            // Saved before the loop is told to end.
            Prefs::Save();
            engine.Quit();
        });
    };
    GameServices::SetHandlers(std::move(h));
}
