/*
 * Drives the game: opens the output, swaps scenes and runs frames that turn input into fixed
 * steps, updates and a picture. Start comes first, and each frame then updates the scene
 * completely before a pending scene change and the drawing. Game time advances by a constant
 * amount per frame, while the wall clock serves only for pacing and measurement. Screenshots and
 * clips are picked by the frame count, read back from the drawn view, and their failures decide
 * the exit status.
 */
#include "platform/frame_loop.h"

#include <algorithm>
#include <chrono>

#include <SDL.h>

#include "platform/apng_writer.h"
#include "platform/assets.h"
#include "platform/atlas.h"
#include "platform/audio.h"
#include "platform/collision_layers.h"
#include "platform/frame_loop_page.h"
#include "platform/sorting_layers.h"
#include "platform/canvas.h"
#include "platform/game_time.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics_world.h"
#include "platform/renderer.h"
#include "platform/scene_registry.h"
#include "platform/screen_capture.h"
#include "platform/screenshot.h"
#include "platform/web_host.h"
#include "platform/window.h"

Time::Clock Time::clock;

// Adds one frame's scaled time to both clocks, then takes whole fixed steps out of stepClock. The
// remainder stays there for later frames, so a slow time scale gives some frames no step and a
// fast one gives several. A scale of zero, below zero or NaN fails the test and freezes both
// clocks.
int Time::TakeFixedSteps() {
    if (!(clock.timeScale > 0)) return 0;
    clock.time += double(FRAME_SECONDS) * double(clock.timeScale);
    clock.stepClock += double(FRAME_SECONDS) * double(clock.timeScale);
    int steps = 0;
    // The small margin keeps float rounding from dropping a step at scale 1.
    while (clock.stepClock + 1e-9 >= double(FIXED_STEP)) {
        clock.stepClock -= double(FIXED_STEP);
        ++steps;
    }
    return steps;
}

Engine::Engine() : scene(std::make_unique<Scene>()) {}

// The parts are released by hand because members would otherwise outlive this body, and so outlive
// the stopping of SDL. The scene goes while the renderer still exists, and the renderer before the
// window it was made for.
Engine::~Engine() {
    scene.reset();
    renderer.reset();
    window.reset();
    if (sdlStarted) Window::StopSdl();
}

bool Engine::Start(const EngineOptions& given) {
    options = given;
    // Without drawing both window and renderer stay null, and offscreen there is a renderer but no
    // window; the frame code tests each pointer before use.
    if (options.noDrawing) return true;
    if (options.offscreen) {
        renderer = Renderer::CreateOffscreen(427, Renderer::VIEW_HEIGHT);
        return renderer != nullptr;
    }
    if (!Window::StartSdl(options.headless, options.forceX11)) return false;
    // Set before the window is opened, so the destructor stops SDL even when opening fails.
    sdlStarted = true;
    WindowDesc desc;
    desc.headless = options.headless;
    desc.fullscreen = options.fullscreen && !options.headless;
    desc.scale = options.headless ? 1 : options.scale;
    if (!options.headless) {
        desc.width = options.windowWidth;
        desc.height = options.windowHeight;
        desc.placed = options.windowPlaced;
        desc.x = options.windowX;
        desc.y = options.windowY;
    }
    window = Window::Open(desc);
    if (!window) return false;
    window->LoadIcon();
    renderer = Renderer::CreateForWindow(*window, options.headless);
    return renderer != nullptr;
}

bool Engine::LoadScene(const std::string& name) {
    if (!SceneRegistry::Has(name)) {
        Log("scene '%s' cannot be loaded", name.c_str());
        return false;
    }
    // Only the name is kept, so a later request in the same frame replaces an earlier one.
    pendingScene = name;
    return true;
}

bool Engine::LoadSceneNow(const std::string& name) {
    // Behaviours of the present scene may be on the call stack, so the change is left to the
    // frame's end.
    if (inFrame) return LoadScene(name);
    const SceneRegistry::Builder* builder = SceneRegistry::Find(name);
    if (!builder) {
        Log("scene '%s' cannot be loaded", name.c_str());
        return false;
    }
    // The old objects go first and the camera returns to its defaults, so the builder starts from
    // a known state and can already read the new scene's name. Kept objects are raised once the
    // new ones are in place.
    scene->DestroyAllButKept();
    camera = Camera();
    currentScene = name;
    (*builder)(*this);
    scene->RaiseKept();
    return true;
}

void Engine::RunFrame() {
    const auto updateStart = std::chrono::steady_clock::now();
    Input::BeginFrame();
    if (window) {
        const bool open = Input::Pump([this](Vec2 p) { return renderer->WindowToView(p); });
        // The frame still runs to its end; quitting is looked at by the loop in Run.
        if (!open) quitting = true;
    }
    // Runs ahead of the fullscreen keys and the canvas, so keys pressed by a replay act like real
    // ones.
    if (afterInput) afterInput();
    if (window) {
        const bool alt = Input::GetKey(Key::LEFT_ALT) || Input::GetKey(Key::RIGHT_ALT);
        if (Input::GetKeyDown(Key::F11) || (alt && Input::GetKeyDown(Key::RETURN))) {
            window->ToggleFullscreen();
        }
    }
    inFrame = true;
    Canvas::HandleInput(*scene);

    // The number of steps is settled before the first one runs, so a time scale changed during a
    // step counts from the next frame.
    const int steps = Time::TakeFixedSteps();
    for (int i = 0; i < steps; ++i) {
        scene->RunFixedUpdates();
        scene->Physics().Step(Time::FIXED_STEP);
    }
    scene->RunUpdates();
    Audio().Advance(Time::FRAME_SECONDS);
    ++Time::clock.frameCount;
    // Still inside the frame, so a scene load asked for while objects are being freed is deferred
    // as well.
    scene->FlushDestroyed();
    inFrame = false;
    lastUpdateSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - updateStart).count();
    if (!pendingScene.empty()) {
        // The name is copied and cleared before loading, so that a request made by the scene's
        // builder survives until the end of the next frame.
        const std::string name = pendingScene;
        pendingScene.clear();
        LoadSceneNow(name);
    }
    Draw();
}

void Engine::Draw() {
    if (!renderer) return;
    // The count is raised before drawing, so the first picture belongs to frame 1, and a request
    // for frame 0 gets that one.
    const bool screenshotDue = options.screenshotFrame >= 0 && !screenshotWritten &&
                               Time::clock.frameCount == std::max<int64_t>(options.screenshotFrame, 1);
    const bool clipDue = ClipFrameDue();
    // Nobody sees a headless frame: only those a screenshot or a clip asks for are drawn.
    if (options.headless && !screenshotDue && !clipDue && !ScreenCapture::Pending()) return;
    renderer->BeginFrame(clearColour);
    renderer->DrawScene(*scene, camera);
    renderer->DrawCanvas(*scene);
    // The clip and the screenshot read the view before it is presented.
    if (clipDue) AddClipFrame();
    if (screenshotDue) {
        std::vector<uint8_t> pixels;
        if (renderer->ReadPixels(pixels) &&
            WritePng(options.screenshotFile, renderer->ViewWidth(), renderer->ViewHeight(), pixels)) {
            screenshotWritten = true;
            Log("screenshot of frame %lld written to %s", (long long)Time::clock.frameCount,
                options.screenshotFile.c_str());
        } else {
            screenshotFailed = true;
        }
    }
    if (ScreenCapture::Pending()) {
        // The whole window as the player sees it, at its size.
        Renderer::Picture picture;
        renderer->Present(&picture);
        ScreenCapture::Write(picture.width, picture.height, picture.rgba, 1);
        // The frame was already presented while its picture was taken; going on would present it
        // twice.
        return;
    }
    renderer->Present();
}

// The start is exclusive and the end inclusive: clipFrom 10 and clipTo 12 take the pictures at
// counts 11 and 12.
bool Engine::ClipFrameDue() const {
    return !clipFailed && options.clipFrom >= 0 && Time::clock.frameCount > options.clipFrom &&
           Time::clock.frameCount <= options.clipTo;
}

// Opens the file at the first due frame, when the view's size is known. After a failure clipFailed
// keeps further frames from being tried.
void Engine::AddClipFrame() {
    std::vector<uint8_t> pixels;
    const int width = renderer->ViewWidth(), height = renderer->ViewHeight();
    if (!clip) {
        clip = std::make_unique<ApngWriter>();
        if (!clip->Open(options.clipFile, width, height, 1, uint16_t(Time::FRAMES_PER_SECOND))) {
            clipFailed = true;
            return;
        }
    }
    if (!renderer->ReadPixels(pixels) || !clip->AddFrame(width, height, pixels)) {
        clipFailed = true;
        return;
    }
    if (Time::clock.frameCount == options.clipTo) FinishClip();
}

// Called after the clip's last frame and again when Run ends; without an open clip it returns at
// once. The frames are counted before closing, so a clip cut short logs the range it really holds.
void Engine::FinishClip() {
    if (!clip || !clip->IsOpen()) return;
    const int frames = clip->Frames();
    if (clip->Close()) {
        Log("clip of %d frames (frame updates %lld to %lld) written to %s", frames, (long long)options.clipFrom + 1,
            (long long)options.clipFrom + frames, options.clipFile.c_str());
    } else {
        clipFailed = true;
    }
}

int Engine::Run() {
    if (WebHost::InBrowser()) RunInPage(*this);  // the page's loop; does not return
    // The pacing the game's start-up set; vsync, where the renderer has it, waits for the
    // blanks between the paced frames.
    const int rate = Time::clock.pacing.targetFrameRate;
    const bool paced = window && !options.headless && rate > 0;
    if (window && !options.headless) {
        if (paced) Log("frame pacing: %d frames per second, every %d vertical blanks", rate, Time::clock.pacing.vSyncCount);
        else Log("frame pacing: no frame rate set, frames run as fast as they come");
    }
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 next = paced ? SDL_GetPerformanceCounter() : 0;
    Uint64 secondStart = SDL_GetPerformanceCounter();
    int framesThisSecond = 0;
    while (!quitting) {
        // Tested before the frame, so a limit of 0 runs none.
        if (FrameLimitReached()) break;
        RunFrame();
        if (afterFrame) afterFrame();
        ++framesThisSecond;
        // The rate is the number of frames since secondStart, taken at the first frame end at
        // least one second later.
        if (const Uint64 now = SDL_GetPerformanceCounter(); now - secondStart >= frequency) {
            measuredFrameRate = framesThisSecond;
            framesThisSecond = 0;
            secondStart = now;
        }
        if (paced) {
            // Wall clock for pacing only; the game itself counts frames. The period is read
            // each frame: the game speed may change at any time.
            const Uint64 period = std::max<Uint64>(1, Uint64(Time::FramePeriod() * double(frequency)));
            // The target moves on from the last target, not from now, so small delays are made up
            // instead of adding up. With 1,000,000,000 ticks a second, 33,333,333 ticks left
            // become a 33 ms delay; the lost fraction does not shift the schedule. More than four
            // periods behind, the schedule restarts at now.
            next += period;
            const Uint64 now = SDL_GetPerformanceCounter();
            if (now < next) SDL_Delay(Uint32((next - now) * 1000 / frequency));
            else if (now > next + 4 * period) next = now;  // fell far behind: do not race
        }
    }
    FinishClip();  // a run that ended before the clip's last frame keeps what it had
    return RunStatus();
}

bool Engine::FrameLimitReached() const { return options.frames >= 0 && Time::clock.frameCount >= options.frames; }

// A clip that was never begun or that failed gives 1, while one merely cut short by the end of the
// run does not. The message about an undrawn screenshot is left out when the frame was drawn but
// its picture could not be read or written.
int Engine::RunStatus() const {
    if (options.clipFrom >= 0 && (clipFailed || !clip)) {
        if (!clip) Log("frame update %lld was never reached; no clip written", (long long)options.clipFrom + 1);
        return 1;
    }
    if (options.screenshotFrame >= 0 && !screenshotWritten) {
        if (!screenshotFailed) {
            Log("frame %lld was never drawn; no screenshot written", (long long)options.screenshotFrame);
        }
        return 1;
    }
    return 0;
}

// Touches only process-wide state; the scene, camera and options of an existing Engine stay as
// they are.
void Engine::ResetStatics() {
    CollisionLayers::Reset();
    SortingLayers::Reset();
    Sprites::Reset();
    Assets::Reset();
    SceneRegistry::Reset();
    Input::Reset();
    Time::Reset();
}
