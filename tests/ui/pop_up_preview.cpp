// Draws the pause and checkpoint panels over a frame of the shipped game into PNG files,
// for a look at their layout: pop_up_preview OUT_DIR. Not a test; nothing checks it.
#include <string>
#include <vector>

#include "app/game_scene.h"
#include "platform/collision_layers.h"
#include "platform/data_folder.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "platform/renderer.h"
#include "platform/screenshot.h"
#include "platform/sorting_layers.h"
#include "ui/pop_up.h"
#include "util/rng.h"

namespace {

bool Shot(Engine& engine, const std::string& path) {
    Renderer* renderer = engine.GetRenderer();
    renderer->BeginFrame(engine.clearColour);
    renderer->DrawScene(engine.GetScene(), engine.GetCamera());
    renderer->DrawCanvas(engine.GetScene());
    std::vector<uint8_t> rgba;
    return renderer->ReadPixels(rgba) &&
           WritePng(path, renderer->ViewWidth(), renderer->ViewHeight(), rgba);
}

void Run(Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.RunFrame();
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
    Run(engine, 60);
    SceneObject* holder = engine.GetScene().Create("popUpHolder");
    PopUp::CreatePopUp(PopUp::ID::PAUSE, holder, true);
    Run(engine, 5);
    bool ok = Shot(engine, out + "/popup-pause-sliding.png");
    Run(engine, 8);
    ok = Shot(engine, out + "/popup-pause.png") && ok;
    PopUp::CreatePopUp(PopUp::ID::REVIVE, holder, true);
    Run(engine, 12);
    ok = Shot(engine, out + "/popup-revive.png") && ok;
    PopUp::CreatePopUp(PopUp::ID::MORE_QUILLET, holder, true);
    Run(engine, 12);
    ok = Shot(engine, out + "/popup-more-quillet.png") && ok;
    // The browser without a game's listener shows no cards: its frame and buttons.
    PopUp::CreatePopUp(PopUp::ID::CHECKPOINT_SELECT, holder, true);
    Run(engine, 12);
    ok = Shot(engine, out + "/popup-checkpoint-select.png") && ok;
    Log("pop-up previews in %s", out.c_str());
    return ok ? 0 : 1;
}
