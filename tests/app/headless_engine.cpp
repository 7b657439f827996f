/*
 * Brings the game up inside a gtest fixture and steps it one frame at a time. Start opens the
 * store before the game start-up and the engine tables, and only then creates the engine and loads
 * a scene; Stop undoes this while the engine still exists. Input arrives either as window events
 * posted before a frame or through the engine's afterInput hook during it.
 */
#include "tests/app/headless_engine.h"

#include "app/engine_start.h"
#include "app/game_start.h"
#include "app/process_state.h"
#include "app/replay_run.h"
#include "app/sound_driver.h"
#include "platform/preference_store.h"
#include "platform/renderer.h"
#include "tests/log_capture.h"
#include "ui/transition_canvas.h"

void HeadlessEngine::SetUp() {
    CaptureLog(logLines);
    ResetAppProcessState();
    options = GameOptions();
}

void HeadlessEngine::TearDown() {
    Stop();
    LogOutput::Reset();
}

Options HeadlessEngine::GameOptions() {
    Options o;
    o.dataDir = DIPFLUX_DATA_DIR;
    o.headless = true;
    o.seed = 5;
    return o;
}

void HeadlessEngine::Start(const std::string& scene) {
    std::string error;
    // A failed ASSERT returns from this method only, so the calling test runs on unless it checks
    // for a fatal failure.
    ASSERT_TRUE(PrepareRun(options, error)) << error;
    if (storeFile.empty()) {
        Prefs::Store().OpenInMemory();
    } else {
        Prefs::Store().Open(storeFile);
    }
    if (storeOpened) storeOpened();
    StartUpGame(options);
    SetUpEngineTablesAndScenes();
    engine = std::make_unique<Engine>();
    EngineOptions engineOptions;
    engineOptions.headless = true;
    engineOptions.noDrawing = !drawing;
    ASSERT_TRUE(engine->Start(engineOptions));
    AddSoundDriver(engine->GetScene());
    TransitionCanvas::SetEngine(engine.get());
    if (beforeScene) beforeScene(*engine);
    if (scene.empty()) return;
    ASSERT_TRUE(engine->LoadSceneNow(options.scene.empty() ? scene : options.scene));
    AttachRun(*engine, options);
}

void HeadlessEngine::Stop() {
    // TearDown also comes here after a test that stopped the engine itself or never started one.
    if (!engine) return;
    engine->afterFrame = nullptr;
    engine->afterInput = nullptr;
    engine->GetScene().DestroyAllButKept();
    Prefs::Save();
    // The canvas was given a raw pointer, so it is cleared before the engine is destroyed.
    TransitionCanvas::SetEngine(nullptr);
    ResetAppProcessState();
    engine.reset();
}

void HeadlessEngine::Frame() {
    engine->RunFrame();
    if (engine->afterFrame) engine->afterFrame();
}

void HeadlessEngine::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

void HeadlessEngine::FramesUntilIn(const std::string& scene) {
    // Checked before each frame, so none runs if the scene is already settled; running out of
    // frames fails below.
    for (int i = 0; i < 200 && (engine->CurrentSceneName() != scene || TransitionCanvas::Current()); ++i) Frame();
    ASSERT_EQ(engine->CurrentSceneName(), scene);
    ASSERT_EQ(TransitionCanvas::Current(), nullptr);
}

// Inverts the renderer's mapping from two sample pixels, taking it as linear per axis. With origin
// (-400, 300) and step (2, -2), view (0, 0) gives pixel (200, 150).
Vec2 HeadlessEngine::Window(Vec2 view) {
    const Renderer& r = *engine->GetRenderer();
    const Vec2 origin = r.WindowToView({0, 0});
    const Vec2 step = r.WindowToView({1, 1}) - origin;
    return {(view.x - origin.x) / step.x, (view.y - origin.y) / step.y};
}

void HeadlessEngine::PostPress(Vec2 view) { ASSERT_TRUE(Input::PostMouseButton(Window(view), 0, true)); }

void HeadlessEngine::PostMove(Vec2 view) { ASSERT_TRUE(Input::PostMouseMotion(Window(view))); }

void HeadlessEngine::PostRelease(Vec2 view) { ASSERT_TRUE(Input::PostMouseButton(Window(view), 0, false)); }

void HeadlessEngine::PostTap(Key key) {
    ASSERT_TRUE(Input::PostKey(key, true));
    ASSERT_TRUE(Input::PostKey(key, false));
}

void HeadlessEngine::Press(const std::function<void()>& press) {
    // Copied because the member is overwritten next; the copy is both chained and restored.
    const auto previous = engine->afterInput;
    engine->afterInput = [press, previous] {
        press();
        if (previous) previous();
    };
    Frame();
    engine->afterInput = previous;
}

void HeadlessEngine::Tap(Key key) {
    Press([key] { Input::SetKey(key, true); });
    Input::SetKey(key, false);
}

void HeadlessEngine::TapPad(PadButton button) {
    Press([button] { Input::SetPadButton(button, true); });
    Input::SetPadButton(button, false);
}
