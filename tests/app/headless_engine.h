#pragma once
// The game's process start-up and a headless engine as the binary has them, for the app
// tests that play its scenes: frame updates, the window system's pointer and key events at
// view coordinates, and keys, pad buttons and the pointer set within a frame's input.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/frame_loop.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

class HeadlessEngine : public ::testing::Test {
public:
    // The log captured, the process state fresh, the options the defaults.
    void SetUp() override;
    // Stop, then the log back to standard error.
    void TearDown() override;

    // The command line of these tests: the shipped data, headless, seed 5.
    static Options GameOptions();

    // The process start as the binary's with `options` (its replay read), in scene (the
    // replay's when it names one), the run attached to the engine. An empty scene: the
    // start-up and the engine only, no scene loaded and no run.
    void Start(const std::string& scene);
    // The process ends as the binary's does: its store written, every process-wide table
    // reset, the engine gone.
    void Stop();

    // One frame update and the run's after-frame hook.
    virtual void Frame();
    void Frames(int n);
    // Frame updates until scene is active and no curtain runs (at most 200).
    void FramesUntilIn(const std::string& scene);

    // The window pixel of a point in view units (origin at the view's centre, y up).
    Vec2 Window(Vec2 view);
    // Window-system events, read by the next frame update's input.
    void PostPress(Vec2 view);
    void PostMove(Vec2 view);
    void PostRelease(Vec2 view);
    // Presses and releases the key before the next frame update.
    void PostTap(Key key);

    // One frame update with press run once its input is read, before the run's own hook.
    void Press(const std::function<void()>& press);
    // A key or pad button held for one frame update (set once the frame's input is read).
    void Tap(Key key);
    void TapPad(PadButton button);

    // How Start starts, set before it.
    std::string storeFile;                        // the store's file; empty: in memory
    bool drawing = false;                         // a renderer (the pointer's window pixels, screenshots)
    std::function<void()> storeOpened;            // once the store is open, before the game starts up
    std::function<void(Engine&)> beforeScene;     // once the engine runs, before the scene loads

    Options options;
    std::unique_ptr<Engine> engine;
    std::vector<std::string> logLines;
};

// The first part of type T on a top object of the scene; null when none has one.
template <class T>
T* FindPart(const Scene& scene) {
    for (int i = 0; i < scene.TopCount(); ++i) {
        if (T* part = scene.Top(i)->Get<T>()) return part;
    }
    return nullptr;
}
