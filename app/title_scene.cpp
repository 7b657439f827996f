// "Title": the title screen over the two worlds.
#include "app/front_end_scenes.h"
#include "editor/editor_scene.h"
#include "game/init_game.h"
#include "game/require_login_button.h"
#include "gfx/cloud_scroll.h"
#include "platform/frame_loop.h"
#include "platform/scene_object.h"
#include "platform/scene_registry.h"
#include "ui/pad_highlight.h"
#include "platform/ui_parts.h"
#include "platform/web_host.h"
#include "services/game_services.h"
#include "ui/screen_layout.h"
#include "ui/title_ui.h"

namespace {

void BuildTitleScene(Engine& engine) {
    // A game played from the editor is over: the level read before it comes back.
    EndEditorPlay(engine.GetScene());
    SceneObject* screen = BuildFrontEndScreen(engine, "titleScreen");
    if (!screen) screen = engine.GetScene().Create("titleScreen");
    auto* ui = screen->Add<TitleUI>();
    ui->backdrop = ScreenLayout::FindImage(*screen, "Backdrop");
    ui->clickThruButton = ScreenLayout::FindButton(*screen, "ClickThruButton");
    ui->cogButton = ScreenLayout::FindButton(*screen, "CogButton");
    ui->achievementsButton = ScreenLayout::FindButton(*screen, "AchievementsButton");
    ui->googleServicesButton = ScreenLayout::FindButton(*screen, "GoogleServicesButton");
    ui->notice = ScreenLayout::FindImage(*screen, "Notice");
    // Added after TitleUI, so it runs first and takes the press that works its highlight.
    auto* highlight = screen->Add<PadHighlight>();
    highlight->buttons = {ui->cogButton, ui->achievementsButton, ui->googleServicesButton};
    ui->highlight = highlight;
    if (ui->achievementsButton) ui->achievementsButton->Object().Add<AchievementsButton>();
    // A page is never quit: Escape on the title asks nothing there.
    if (!WebHost::InBrowser()) ui->onEscape = [] { GameServices::ShowExitConfirm(); };
    if (SceneObject* clouds = screen->FindChild("Clouds")) {
        auto* scroll = clouds->Add<CloudScroll>();
        scroll->topBorder = ScreenLayout::FindImage(*screen, "Clouds/CloudTop");
        scroll->bottomBorder = ScreenLayout::FindImage(*screen, "Clouds/CloudBottom");
    }
    UiButton* services = ui->googleServicesButton;
    InitGame::InitGoogleServicesButton([services] { ScreenLayout::Disable(services); });
}

}  // namespace

void RegisterTitleScene() { SceneRegistry::Register("Title", BuildTitleScene); }
