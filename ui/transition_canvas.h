#pragma once
// TransitionCanvas: the curtain every change of screen goes through. It comes in over the
// old screen (SLIDE: a panel slides in from the right; FLASH: a white fill fades in), the
// change happens behind it (a scene is loaded, or an action runs), and it goes out again.
// At most one curtain runs (current) and one more may wait (next); a curtain survives
// scene loads and runs in frame updates, so it keeps moving over a paused game. The
// preference store is written to disk each time a curtain has covered the screen.
//
// The curtain lies on the interface canvas, over every other part of it: tracking the
// camera is keeping its offset from the view's centre.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/behaviour.h"
#include "platform/math_types.h"

class Engine;
class SceneObject;
class Scene;
class Sprite;
class Template;
class UiImage;

// The curtain's template, handed over by the start-up: a root with the children
// "Background" (the curtain picture, stretched to the view's width), "Emblem" (drawn over
// it at its own size; hidden in a flash) and "Loading" (kept hidden).
struct TransitionTemplate {
    std::shared_ptr<const Template> curtain;
};

class TransitionCanvas : public Behaviour {
public:
    static constexpr const char* KIND = "TransitionCanvas";
    const char* KindName() const override { return KIND; }

    enum class State { WAITING = 0, OPENING = 1, OPEN = 2, CLOSING = 3 };
    enum class Mode { SLIDE = 0, FLASH = 1 };
    enum class ChangeOver { SCENE = 0, METHOD = 1, METHOD_DELAYED = 2 };

    // Frames of the in and out moves, by mode.
    static constexpr std::array<int, 2> IN_DELAY{15, 8};
    static constexpr std::array<int, 2> OUT_DELAY{15, 8};
    static constexpr float Z = -9.5f;
    static constexpr const char* TEMPLATE_NAME = "transitionCanvas";
    static constexpr const char* WHITE_FILL = "blankWhite";
    static constexpr const char* SOUND = "transition";

    // The engine whose scenes the curtains load and in whose scene they live; set once by
    // the app before the first curtain. Without one, no curtain is made (logged) and a
    // method runs at once.
    static void SetEngine(Engine* engine) { shared.engine = engine; }
    // The template of every curtain (the start-up's hand-over); null: the catalogue's
    // "transitionCanvas", else a plain dark panel.
    static void SetTemplate(const TransitionTemplate* source);
    // Told the name of each scene a curtain starts to load (the game's analytics moments);
    // unset: nothing is told.
    static void SetSceneTracker(std::function<void(const std::string& scene)> tracker) {
        shared.sceneTracker = std::move(tracker);
    }

    // Changes to scene behind a curtain; fallback (may be empty) runs instead when the
    // scene cannot be loaded, and the curtain goes out over the old screen.
    static TransitionCanvas* ToScene(const std::string& scene, std::function<void()> fallback, Mode mode);
    // Runs call behind the curtain, then takes it away.
    static TransitionCanvas* ToMethod(std::function<void()> call, Mode mode, const std::string& what = "method");
    // Runs call behind the curtain and leaves it in until something calls Close on it.
    static TransitionCanvas* ToMethodDelayed(std::function<void()> call, Mode mode);
    // A new curtain: opens at once, or waits as next (replacing a waiting one, which never
    // runs) while another is current.
    static TransitionCanvas* CreateTransition(ChangeOver changeOver, Mode mode);

    // The running curtain and the waiting one; null: none.
    static TransitionCanvas* Current() { return shared.current; }
    static TransitionCanvas* Next() { return shared.next; }
    // Every button of the scene, active or not, loses its highlighted picture.
    static void ClearButtonHighlights(Scene& scene);
    // The view size the slide moves over (world units); each Open takes the view's.
    static Vec2 BackSize() { return shared.backSize; }

    void InitPos();
    void Open();
    void Close();
    // Keeps the curtain over the view at its offset, on top of the interface.
    void TrackCamera();
    void Update() override;

    State state = State::WAITING;
    ChangeOver changeOver = ChangeOver::METHOD;
    Mode mode = Mode::SLIDE;
    UiImage* background = nullptr;
    UiImage* loading = nullptr;
    SceneObject* emblem = nullptr;
    const Sprite* whiteFill = nullptr;
    float offset = 0;  // horizontal, from the view's centre, world units
    int count = 0;     // frames left in the current move
    float alphaStep = 0;
    std::string scene;
    std::function<void()> call;

    static void Reset();  // no curtain, no engine, the first view size, for tests

protected:
    void OnDetach() override;

private:
    void Act();
    void Finish();
    void SetAlpha(float alpha);
    // A sliding curtain under reduced motion: it fades in and out where it stands instead,
    // over the same frames.
    bool Steady() const;
    const Sprite* curtainSprite = nullptr;

    // One per process: one window, one running scene, at most one curtain and one waiting.
    struct Shared {
        Engine* engine = nullptr;
        std::shared_ptr<const Template> curtainTemplate;
        TransitionCanvas* current = nullptr;
        TransitionCanvas* next = nullptr;
        Vec2 backSize{372, 360};
        std::function<void(const std::string&)> sceneTracker;
    };
    static Shared shared;
};
