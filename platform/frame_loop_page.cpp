#include "platform/frame_loop_page.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <cmath>

#include "platform/frame_loop.h"
#include "platform/game_time.h"
#include "platform/web_host.h"

namespace {

constexpr double FRAME_MS = 1000.0 / Time::FRAMES_PER_SECOND;
// A page that fell this far behind (a hidden tab, a slow machine) picks up from now.
constexpr double MAX_OWED_MS = 4 * FRAME_MS;
// A headless run uses this much of each animation frame, so the page stays responsive.
constexpr double HEADLESS_SLICE_MS = 25;

struct PageLoop {
    Engine* engine = nullptr;
    double last = 0;  // the page's clock at the last call, ms
    double owed = 0;  // page time not yet turned into frame updates, ms
    bool ended = false;
    bool firstFrameRun = false;  // the page is told once (start-up figures)
};

PageLoop loop;

bool Ended(Engine& engine) { return engine.Quitting() || engine.FrameLimitReached(); }

void End(Engine& engine) {
    loop.ended = true;
    emscripten_cancel_main_loop();
    const int status = engine.RunStatus();
    if (engine.afterRun) engine.afterRun(status);
}

void RunOne(Engine& engine) {
    engine.RunFrame();
    if (engine.afterFrame) engine.afterFrame();
    if (!loop.firstFrameRun) {
        loop.firstFrameRun = true;
        EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
    }
}

void Tick() {
    if (loop.ended) return;
    Engine& engine = *loop.engine;
    const double now = emscripten_get_now();
    if (engine.Options().headless) {
        while (!Ended(engine) && emscripten_get_now() - now < HEADLESS_SLICE_MS) RunOne(engine);
    } else {
        loop.owed = std::fmin(loop.owed + (now - loop.last), MAX_OWED_MS);
        loop.last = now;
        // The game speed stretches each frame update's share of the page's clock.
        const double frameMs = Time::FramePeriod() > 0 ? Time::FramePeriod() * 1000 : FRAME_MS;
        while (loop.owed >= frameMs && !Ended(engine)) {
            loop.owed -= frameMs;
            RunOne(engine);
        }
    }
    if (Ended(engine)) End(engine);
}

}  // namespace

void RunInPage(Engine& engine) {
    if (!WebHost::InBrowser()) return;
    loop.engine = &engine;
    loop.last = emscripten_get_now();
    loop.owed = FRAME_MS;  // the first frame at once
    // 0: the browser's animation frames; true: this call does not return.
    emscripten_set_main_loop(Tick, 0, true);
}

#else

void RunInPage(Engine&) {}

#endif
