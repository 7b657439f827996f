// Draws the pause and checkpoint panels over a frame of the shipped game into PNG files,
// for a look at their layout: pop_up_preview OUT_DIR. Not a test; nothing checks it.
#include <string>

#include "platform/frame_loop.h"
#include "platform/log.h"
#include "tests/ui/preview_frame.h"
#include "ui/pop_up.h"

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "/tmp";
    Engine engine;
    if (!StartGameFrame(engine)) return 1;
    RunFrames(engine, 60);
    SceneObject* holder = engine.GetScene().Create("popUpHolder");
    PopUp::CreatePopUp(PopUp::ID::PAUSE, holder, true);
    RunFrames(engine, 5);
    bool ok = WriteFrame(engine, out + "/popup-pause-sliding.png");
    RunFrames(engine, 8);
    ok = WriteFrame(engine, out + "/popup-pause.png") && ok;
    PopUp::CreatePopUp(PopUp::ID::REVIVE, holder, true);
    RunFrames(engine, 12);
    ok = WriteFrame(engine, out + "/popup-revive.png") && ok;
    PopUp::CreatePopUp(PopUp::ID::MORE_QUILLET, holder, true);
    RunFrames(engine, 12);
    ok = WriteFrame(engine, out + "/popup-more-quillet.png") && ok;
    // The browser without a game's listener shows no cards: its frame and buttons.
    PopUp::CreatePopUp(PopUp::ID::CHECKPOINT_SELECT, holder, true);
    RunFrames(engine, 12);
    ok = WriteFrame(engine, out + "/popup-checkpoint-select.png") && ok;
    Log("pop-up previews in %s", out.c_str());
    return ok ? 0 : 1;
}
