/*
 * Brings an engine up to a loaded game scene, steps it by whole frames and saves a drawing of it.
 * StartGameFrame comes first, since the other two work on the scene and renderer it leaves in the
 * engine. WriteFrame draws anew without stepping the game.
 */
#include "tests/ui/preview_frame.h"

#include <vector>

#include "app/game_scene.h"
#include "platform/collision_layers.h"
#include "platform/data_folder.h"
#include "platform/frame_loop.h"
#include "platform/renderer.h"
#include "platform/screenshot.h"
#include "platform/sorting_layers.h"
#include "util/rng.h"

bool StartGameFrame(Engine& engine) {
    DataFolder::Set(DIPFLUX_DATA_DIR);
    Rng::Init(1);
    CollisionLayers::Load(DataFolder::PathOf("Physics/layers.xml"));
    SortingLayers::Load(DataFolder::PathOf("Graphics/sorting-layers.txt"));
    RegisterGameScene();
    EngineOptions options;
    options.offscreen = true;
    return engine.Start(options) && engine.LoadSceneNow(GAME_SCENE);
}

void RunFrames(Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.RunFrame();
}

bool WriteFrame(Engine& engine, const std::string& path) {
    Renderer* renderer = engine.GetRenderer();
    renderer->BeginFrame(engine.clearColour);
    renderer->DrawScene(engine.GetScene(), engine.GetCamera());
    renderer->DrawCanvas(engine.GetScene());
    std::vector<uint8_t> rgba;
    // The && has rgba filled before WritePng reads it, and a failed read writes nothing.
    return renderer->ReadPixels(rgba) && WritePng(path, renderer->ViewWidth(), renderer->ViewHeight(), rgba);
}
