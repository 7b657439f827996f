#include "app/game_scene.h"

#include <chrono>

#include "app/game_start.h"
#include "editor/editor_scene.h"

#include "actors/player.h"
#include "actors/player_stats.h"
#include "game/assists.h"
#include "game/game_controller.h"
#include "game/input_bindings.h"
#include "game/init_game.h"
#include "game/player_input.h"
#include "game/state_hash.h"
#include "gfx/camera_control.h"
#include "gfx/crisp_font_keeper.h"
#include "gfx/fps.h"
#include "gfx/lib.h"
#include "gfx/recycler.h"
#include "level/level_setup.h"
#include "level/map.h"
#include "level/space.h"
#include "level/tile.h"
#include "gfx/sprite_text.h"
#include "platform/camera.h"
#include "platform/frame_loop.h"
#include "platform/input.h"
#include "platform/renderer.h"
#include "platform/rigid_body.h"
#include "platform/scene_registry.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_parts.h"
#include "platform/atlas.h"
#include "ui/game_ui.h"
#include "ui/swipe_plate.h"
#include "ui/transition_canvas.h"
#include "world/chunk.h"

namespace {

// The plate's screen is the view in screen pixels from its lower-left corner, y up; the
// input's pointer is in view units from the view's centre, y up.
Vec2 ViewToScreen(Vec2 view) {
    return Vec2((view.x + CameraControl::View().halfWidth) / CameraControl::View().widthToScreen,
                (view.y + CameraControl::View().halfHeight) / CameraControl::View().heightToScreen);
}

void ReadSwipes(Engine& engine) {
    PointerFrame pointer;
    const auto& touches = Input::Touches();
    if (!touches.empty()) {
        pointer.hasTouch = true;
        pointer.touch = ViewToScreen(touches.front().position);
        pointer.touchBegan = touches.front().phase == TouchPhase::BEGAN;
    }
    pointer.mouse = ViewToScreen(Input::MousePosition());
    pointer.mouseWentDown = Input::GetMouseButtonDown(0);
    pointer.mouseHeld = Input::GetMouseButton(0);
    SwipeView view;
    view.width = CameraControl::View().width;
    view.height = CameraControl::View().height;
    view.widthToScreen = CameraControl::View().widthToScreen;
    view.heightToScreen = CameraControl::View().heightToScreen;
    const Camera& camera = engine.GetCamera();
    view.cameraPosition = camera.position;
    // World units are view units: the camera shows CameraControl::View().height units over the view's height.
    view.screenToWorld = [&camera](Vec2 screen) {
        return Vec2(screen.x * CameraControl::View().widthToScreen - CameraControl::View().halfWidth,
                    screen.y * CameraControl::View().heightToScreen - CameraControl::View().halfHeight) +
               camera.position;
    };
    SwipePlate::Read(pointer, view);
}

// The full-screen swipe plate of the interface, under every panel: a press reaches it only
// where no button lies.
void AddSwipePlate(Scene& scene) {
    SceneObject* plate = scene.Create("swipePlate");
    auto* area = plate->Add<UiPointerArea>();
    area->onPointerDown = [] { SwipePlate::OnPointerDown(); };
    area->onPointerUp = [] { SwipePlate::OnPointerUp(); };
}

// The HUD over the swipe plate and under the panels: its pause button pauses as P does;
// a hint shows the keys of the character's world and facing, and the pad's when one is in.
void AddGameUI(Scene& scene, GameController& gc) {
    const Lib* catalogue = Lib::In(scene);
    if (!catalogue) return;
    auto* ui = scene.Create("gameUI")->Add<GameUI>();
    ui->Build(*catalogue);
    GameController* controller = &gc;
    ui->onPause = [controller] { controller->PauseKey(); };
    ui->hintContext = [controller] {
        HintContext context;
        if (const Player* p = controller->player) {
            context.world = p->GetWorld();
            context.facingRight = p->facing != TileDir::LEFT;
        }
        context.padConnected = Input::PadConnected();
        using Action = InputBindings::Action;
        context.keysUp = InputBindings::KeysText(Action::JUMP_UP);
        context.keysDown = InputBindings::KeysText(Action::JUMP_DOWN);
        context.keysLeft = InputBindings::KeysText(Action::LEFT);
        context.keysRight = InputBindings::KeysText(Action::RIGHT);
        context.fixedButtons = Assists::Get().fixedButtons;
        context.keysJump = InputBindings::KeysText(Action::JUMP);
        context.keysSwap = InputBindings::KeysText(Action::SWAP);
        context.keysTurn = InputBindings::KeysText(Action::TURN);
        context.padJump = InputBindings::PadText(Action::JUMP);
        context.padSwap = InputBindings::PadText(Action::SWAP);
        context.padTurn = InputBindings::PadText(Action::TURN);
        return context;
    };
    // The rules are the game scene's for its whole life (the settings are another scene).
    ui->ShowAssistMark(Assists::Unearned() ? "invincible" : "");
    gc.gameUI = ui;
}

}  // namespace

void BuildGameScene(Engine& engine, const TimeTrial::Options& options) {
    Scene& scene = engine.GetScene();
    // Each entry starts its level at the origin: the shift a game before it left behind would
    // put the same level at other floats and play it a little differently.
    Map::origin.offset = Vec3(0, 0, 0);
    Recycler::Init();
    SetUpLevelScene(scene);
    const Renderer* renderer = engine.GetRenderer();
    CameraControl::Init(renderer ? renderer->ViewWidth() : 427, renderer ? renderer->ViewHeight() : 240);
    // The process's start-up has normally run Go already; a scene built without it runs
    // the game's steps here.
    InitGame::Go(GameStartUpSteps());

    Engine* running = &engine;
    TransitionCanvas::SetEngine(running);

    AddSwipePlate(scene);
    SceneObject* controller = scene.Create("gameController");
    auto* gc = controller->Add<GameController>();
    gc->cam = &engine.GetCamera();
    gc->readSwipes = [running] { ReadSwipes(*running); };
    gc->readInput = [gc] {
        const Player* p = gc->player;
        const bool waiting = gc->state == GameController::State::CHECKPOINT_PROMPT || (p && p->stats && p->stats->turnStop);
        return p ? PlayerInput::Current(p->GetWorld(), p->facing, waiting) : PlayerInput::Current();
    };
    if (PlayingFromEditor(scene)) gc->onRestart = [] { ReturnToEditor(); };
    AddGameUI(scene, *gc);
    // The timer under the gem counter, under the panels as the HUD is; TimeTrial shows it
    // when asked for. Its plate first, so drawn under it; the text a box one line high and
    // no width: the line starts at the object.
    SceneObject* plate = scene.Create("timerPlate");
    gc->timerPlate = plate->Add<UiImage>();
    const Lib* catalogue = Lib::In(scene);
    gc->timerPlate->sprite = catalogue ? catalogue->GetSprite("blankWhite") : nullptr;
    gc->timerPlate->colour = Colour{0.06f, 0.04f, 0.1f, 0.72f};  // the gem counter's plate
    plate->SetActive(false);
    SceneObject* timer = scene.Create("timer");
    gc->timerText = timer->Add<SpriteText>();
    gc->timerText->rect = Vec2(0, gc->timerText->lineSpacing);
    gc->timerText->SetText("");
    timer->SetActive(false);
    // The in-game panels sit on the interface canvas, whose origin is the view's centre.
    gc->popUpHolder = scene.Create("popUpHolder");
    if (gc->gameUI) gc->gameUI->BuildErrorLine(*scene.Create("levelErrorHolder"));
    // The debug line along the bottom edge, hidden until F3.
    SceneObject* debug = scene.Create("debugInfo");
    gc->debugInfo = debug->Add<SpriteText>();
    // A box one line high and no width: the line starts at the object, centred on it.
    gc->debugInfo->rect = Vec2(0, gc->debugInfo->lineSpacing);
    gc->debugInfo->SetText("");
    debug->SetActive(false);
    gc->timeTrialOptions = options;
    // The ghost: a picture of the level's layer of the character, behind it; no collider.
    SceneObject* ghost = scene.Create("ghost");
    gc->ghostLook = ghost->Add<SpriteRenderer>();
    gc->ghostLook->SetSortingLayer("player");
    gc->ghostLook->sortingOrder = -1;
    ghost->SetActive(false);
    // With the interface's fonts, naming them.
    scene.Create("CrispFontKeeper")->Add<CrispFontKeeper>();
    // The debug line's frame-rate counter: frames per second of the wall clock in a window,
    // of game time headless (where frames run as fast as they can).
    auto* fps = scene.Create(FPS::OBJECT)->Add<FPS>();
    if (!running->Options().headless) {
        fps->clock = [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
    }
}

void RegisterGameScene(const TimeTrial::Options& options) {
    SceneRegistry::Register(GAME_SCENE, [options](Engine& engine) { BuildGameScene(engine, options); });
}
