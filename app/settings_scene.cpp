// "Settings": the music and sound switches, the options and the controls.
#include "app/front_end_scenes.h"
#include "game/settings_options.h"
#include "platform/frame_loop.h"
#include "platform/scene_object.h"
#include "platform/scene_registry.h"
#include "ui/screen_layout.h"
#include "ui/settings_ui.h"

namespace {

// Wires the scene in two steps: SettingsUI gets its widgets from the screen by name, then
// SettingsOptions gets that UI and the engine's window.
void BuildSettingsScene(Engine& engine) {
    SceneObject* screen = BuildFrontEndScreen(engine, "settingsScreen");
    // When no screen was built, an empty object of the same name takes its place, so the
    // components below still have an owner.
    if (!screen) screen = engine.GetScene().Create("settingsScreen");
    auto* ui = screen->Add<SettingsUI>();
    ui->backdrop = ScreenLayout::FindImage(*screen, "Backdrop");
    ui->musicButton = ScreenLayout::FindButton(*screen, "MusicButton");
    ui->sfxButton = ScreenLayout::FindButton(*screen, "SfxButton");
    ui->quilletButton = ScreenLayout::FindButton(*screen, "QuilletButton");
    ui->backButton = ScreenLayout::FindButton(*screen, "BackButton");
    auto* options = screen->Add<SettingsOptions>();
    options->ui = ui;
    options->window = engine.GetWindow();
}

}  // namespace

void RegisterSettingsScene() { SceneRegistry::Register(SettingsUI::SCENE, BuildSettingsScene); }
