#pragma once
// The engine: window, renderer, scene, camera and the frame loop. Each frame: input,
// interface pointer events, fixed steps (each: behaviours' fixed-step calls, one physics
// step, its contact events), frame updates, audio clock, deferred destruction, a pending
// scene load, drawing. 30 frames per second in a window; as fast as it can headless,
// where only the frame a screenshot asks for is drawn.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/camera.h"
#include "platform/colour.h"
#include "platform/scene.h"

class ApngWriter;
class Renderer;
class Window;

struct EngineOptions {
    bool headless = false;   // dummy video driver, software renderer, no pacing
    bool offscreen = false;  // no SDL video at all: an offscreen renderer (tests)
    bool noDrawing = false;  // no renderer at all (logic-only tests)
    bool fullscreen = false;
    bool forceX11 = false;   // X11 (XWayland) even in a Wayland session
    int scale = 0;
    // The remembered window (see WindowDesc): size 0 for none.
    int windowWidth = 0, windowHeight = 0;
    bool windowPlaced = false;
    int windowX = 0, windowY = 0;
    int64_t frames = -1;          // stop after this many frame updates; -1: run on
    int64_t screenshotFrame = -1; // write the picture of this frame to screenshotFile
    std::string screenshotFile;
    // Write the pictures after frame updates clipFrom + 1 to clipTo to clipFile, an
    // animated PNG at the game's pace (a frame update each 1/30 s); -1: no clip.
    int64_t clipFrom = -1, clipTo = -1;
    std::string clipFile;
};

class Engine {
public:
    Engine();
    ~Engine();
    // Opens what the options ask for. False, logged, when the window cannot be opened.
    bool Start(const EngineOptions& options);

    Scene& GetScene() { return *scene; }
    Camera& GetCamera() { return camera; }
    Renderer* GetRenderer() { return renderer.get(); }
    Window* GetWindow() { return window.get(); }
    const EngineOptions& Options() const { return options; }
    Colour clearColour{0.08f, 0.09f, 0.12f, 1};

    // Asks for a scene change at the end of this frame. False (logged "scene 'X' cannot be
    // loaded") for an unknown name; the current scene stays.
    bool LoadScene(const std::string& name);
    // Replaces the scene now (start-up, tests); asked during a frame, it waits for the
    // frame's end like LoadScene, so no running behaviour is freed under itself.
    bool LoadSceneNow(const std::string& name);
    const std::string& CurrentSceneName() const { return currentScene; }

    void RunFrame();
    // Runs frames until the window closes, Quit is called or the frame limit is reached.
    // Returns the exit status (0; 1 when a requested screenshot or clip could not be written).
    // In a browser page it hands the frames to the page's loop and never returns: the
    // status goes to afterRun when the run ends.
    int Run();
    void Quit() { quitting = true; }
    bool Quitting() const { return quitting; }
    bool FrameLimitReached() const;
    // The status Run returns, once its frames are done.
    int RunStatus() const;
    // Called with the status when a run in a browser page ends (the page's loop has stopped).
    std::function<void(int)> afterRun;
    // Every process-wide engine table back to its start (layers, sorting layers, sprites,
    // assets, scenes, input, time), for tests.
    static void ResetStatics();
    bool ScreenshotWritten() const { return screenshotWritten; }
    // Steady-clock seconds the last frame's update took (input to deferred destruction,
    // without drawing): a measurement for reports, never game logic.
    double LastUpdateSeconds() const { return lastUpdateSeconds; }
    // Frames run in the last full steady-clock second (the debug line's rate).
    int MeasuredFrameRate() const { return measuredFrameRate; }
    // Called by Run after each frame (run figures, replays); may call Quit.
    std::function<void()> afterFrame;
    // Called in each frame once the input is read, before anything acts on it (replays
    // press keys and the pointer here, recordings read them).
    std::function<void()> afterInput;

private:
    void Draw();
    EngineOptions options;
    std::unique_ptr<Scene> scene;
    Camera camera;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::string currentScene, pendingScene;
    bool sdlStarted = false;
    bool quitting = false;
    bool inFrame = false;
    bool screenshotWritten = false;
    bool screenshotFailed = false;
    // The clip being written, from its first frame to its end (or the run's).
    bool ClipFrameDue() const;
    void AddClipFrame();
    void FinishClip();
    std::unique_ptr<ApngWriter> clip;
    bool clipFailed = false;
    double lastUpdateSeconds = 0;
    int measuredFrameRate = 0;
};
