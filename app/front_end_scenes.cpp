/*
 * Registers the front-end scenes and gives their builders a common start, which readies the
 * engine's shared parts before a screen is made from its template.
 */
#include "app/front_end_scenes.h"

#include "app/game_start.h"
#include "game/init_game.h"
#include "gfx/camera_control.h"
#include "gfx/lib.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "platform/renderer.h"
#include "platform/template.h"
#include "ui/transition_canvas.h"

void RegisterFrontEndScenes() {
    RegisterIntroScene();
    RegisterTitleScene();
    RegisterSettingsScene();
    RegisterMovieScenes();
    RegisterAchievementsScene();
}

SceneObject* BuildFrontEndScreen(Engine& engine, const std::string& templateName) {
    TransitionCanvas::SetEngine(&engine);
    // A catalogue already in the scene is reused; Init runs only when there is none.
    Lib* read = Lib::In(engine.GetScene());
    const Lib& catalogue = read ? *read : Lib::Init(engine.GetScene());
    const Renderer* renderer = engine.GetRenderer();
    // Without a renderer there is no view to measure, so a size of 427 by 240 stands in.
    CameraControl::Init(renderer ? renderer->ViewWidth() : 427, renderer ? renderer->ViewHeight() : 240);
    InitGame::Go(GameStartUpSteps());
    const std::shared_ptr<const Template> source = catalogue.GetTemplate(templateName);
    if (!source || source->IsPlaceholder()) {
        Log("the catalogue has no screen '%s'", templateName.c_str());
        return nullptr;
    }
    return source->Instantiate(engine.GetScene());
}
