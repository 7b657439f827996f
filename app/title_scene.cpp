// "Title": the title screen over the two worlds.
#include "app/front_end_scenes.h"
#include "game/init_game.h"
#include "platform/frame_loop.h"
#include "platform/scene_object.h"
#include "platform/scene_registry.h"
#include "ui/pad_highlight.h"
#include "ui/screen_layout.h"
#include "ui/title_ui.h"

namespace {

void BuildTitleScene(Engine& engine) {
    SceneObject* screen = BuildFrontEndScreen(engine, "titleScreen");
    if (!screen) screen = engine.GetScene().Create("titleScreen");
    auto* ui = screen->Add<TitleUI>();
    ui->backdrop = ScreenLayout::FindImage(*screen, "Backdrop");
    ui->clickThruButton = ScreenLayout::FindButton(*screen, "ClickThruButton");
    ui->cogButton = ScreenLayout::FindButton(*screen, "CogButton");
    ui->achievementsButton = ScreenLayout::FindButton(*screen, "AchievementsButton");
    ui->googleServicesButton = ScreenLayout::FindButton(*screen, "GoogleServicesButton");
    ui->notice = ScreenLayout::FindImage(*screen, "Notice");
    // Added after TitleUI, so it runs first and takes the A that presses its highlight.
    screen->Add<PadHighlight>()->buttons = {ui->cogButton, ui->achievementsButton};
    UiButton* services = ui->googleServicesButton;
    InitGame::InitGoogleServicesButton([services] { ScreenLayout::Disable(services); });
}

}  // namespace

void RegisterTitleScene() { SceneRegistry::Register("Title", BuildTitleScene); }
