// "Title": the title screen over the two worlds.
#include "app/front_end_scenes.h"
#include "editor/editor_scene.h"
#include "game/init_game.h"
#include "game/require_login_button.h"
#include "gfx/camera_control.h"
#include "gfx/cloud_scroll.h"
#include "gfx/sprite_text.h"
#include "platform/atlas.h"
#include "platform/behaviour.h"
#include "platform/input.h"
#include "ui/exit_confirm_panel.h"
#include "ui/transition_canvas.h"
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

// The way to the player's own levels and the editor: L (or the pad's Y) opens the level
// picker, E a new level in the editor; the line near the top says so and takes a click.
class TitleLevelsKeys : public Behaviour {
public:
    static constexpr const char* KIND = "TitleLevelsKeys";
    const char* KindName() const override { return KIND; }
    void Update() override {
        if (TransitionCanvas::Current() || ExitConfirmPanel::Blocking()) return;
        if (Input::GetKeyDown(Key::L) || Input::GetPadButtonDown(PadButton::Y)) {
            TransitionCanvas::ToScene("Levels", nullptr, TransitionCanvas::Mode::SLIDE);
        } else if (Input::GetKeyDown(Key::E)) {
            OpenNewInEditor(Object().GetScene());
            TransitionCanvas::ToScene(EDITOR_SCENE, nullptr, TransitionCanvas::Mode::SLIDE);
        }
    }
};

void AddLevelsLine(Scene& scene) {
    SceneObject* line = scene.Create("levelsLine");
    line->SetLocalPosition(Vec3(0, CameraControl::View().halfHeight - 14, 0));
    // On a dark strip, as the notice at the bottom is: readable over the clouds.
    auto* plate = line->Add<UiImage>();
    plate->sprite = Sprites::TryFind("blankWhite");
    plate->size = Vec2(288, 13);
    plate->colour = Colour{0x14 / 255.f, 0x0c / 255.f, 0x1c / 255.f, 0.75f};
    auto* text = line->Add<SpriteText>();
    text->rect = Vec2(300, 8);
    text->alignHoriz = SpriteText::AlignHoriz::CENTER;
    text->SetText("l: your levels    e: level editor");
    auto* area = line->Add<UiPointerArea>();
    area->size = Vec2(300, 12);
    area->onPointerUp = [] { TransitionCanvas::ToScene("Levels", nullptr, TransitionCanvas::Mode::SLIDE); };
    line->Add<TitleLevelsKeys>();
}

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
    if (!WebHost::InBrowser()) AddLevelsLine(engine.GetScene());
    UiButton* services = ui->googleServicesButton;
    InitGame::InitGoogleServicesButton([services] { ScreenLayout::Disable(services); });
}

}  // namespace

void RegisterTitleScene() { SceneRegistry::Register("Title", BuildTitleScene); }
