// Draws every tutorial hint, in both worlds and with a pad connected, over a frame of the
// shipped game into PNG files, for a look at their layout: hint_preview OUT_DIR. Not a
// test; nothing checks it.
#include <string>
#include <vector>

#include "app/game_scene.h"
#include "game/game_controller.h"
#include "platform/collision_layers.h"
#include "platform/data_folder.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "platform/renderer.h"
#include "platform/screenshot.h"
#include "platform/sorting_layers.h"
#include "ui/game_ui.h"
#include "util/rng.h"

namespace {

bool Shot(Engine& engine, const std::string& path) {
    Renderer* renderer = engine.GetRenderer();
    renderer->BeginFrame(engine.clearColour);
    renderer->DrawScene(engine.GetScene(), engine.GetCamera());
    renderer->DrawCanvas(engine.GetScene());
    std::vector<uint8_t> rgba;
    return renderer->ReadPixels(rgba) && WritePng(path, renderer->ViewWidth(), renderer->ViewHeight(), rgba);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "/tmp";
    DataFolder::Set(DIPFLUX_DATA_DIR);
    Rng::Init(1);
    CollisionLayers::Load(DataFolder::PathOf("Physics/layers.xml"));
    SortingLayers::Load(DataFolder::PathOf("Graphics/sorting-layers.txt"));
    RegisterGameScene();
    Engine engine;
    EngineOptions options;
    options.offscreen = true;
    if (!engine.Start(options) || !engine.LoadSceneNow(GAME_SCENE)) return 1;
    GameController* gc = GameController::In(engine.GetScene());
    if (!gc || !gc->gameUI) return 1;
    GameUI& ui = *gc->gameUI;
    bool ok = true;
    for (const TileWorld world : {TileWorld::A, TileWorld::B}) {
        for (int n = 0; n < GameUI::TUTORIALS; ++n) {
            ui.hintContext = [world] {
                HintContext context;
                context.world = world;
                context.padConnected = true;
                return context;
            };
            ui.InitTutorial(n);
            for (int i = 0; i < 10; ++i) engine.RunFrame();
            const std::string name = "hint" + std::to_string(n) + (world == TileWorld::A ? "a" : "b") + "-pad.png";
            ok = Shot(engine, out + "/" + name) && ok;
        }
    }
    Log("hint previews in %s", out.c_str());
    return ok ? 0 : 1;
}
