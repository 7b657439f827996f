// Draws every tutorial hint, in both worlds and with a pad connected, over a frame of the
// shipped game into PNG files, for a look at their layout: hint_preview OUT_DIR. Not a
// test; nothing checks it.
#include <string>

#include "game/game_controller.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "tests/ui/preview_frame.h"
#include "ui/game_ui.h"

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "/tmp";
    Engine engine;
    if (!StartGameFrame(engine)) return 1;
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
            RunFrames(engine, 10);
            const std::string name = "hint" + std::to_string(n) + (world == TileWorld::A ? "a" : "b") + "-pad.png";
            ok = WriteFrame(engine, out + "/" + name) && ok;
        }
    }
    Log("hint previews in %s", out.c_str());
    return ok ? 0 : 1;
}
