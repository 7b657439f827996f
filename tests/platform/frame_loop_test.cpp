/*
 * Drives the engine by hand, one RunFrame at a time, and checks the order inside a frame: start
 * calls, fixed steps with their collision calls, the update, then a scene load that was asked for.
 * Other tests feed mouse edges and watch which button or pointer area takes them, either through
 * Input and a running engine or through Canvas::HandlePointer on a bare scene. Callbacks write
 * into traces and counters owned by the test, which are read after the frame. Input, the clock and
 * the scene registry are static, so the tests lean on the fixture's reset of engine statics.
 */
#include "platform/frame_loop.h"

#include "engine_fixture.h"
#include "platform/behaviour.h"
#include "platform/canvas.h"
#include "platform/collider.h"
#include "platform/rigid_body.h"
#include "platform/scene_registry.h"
#include "platform/ui_parts.h"

namespace {

using FrameLoopTest = EngineTest;

// Writes each call into a shared trace.
class Tracer : public Behaviour {
public:
    // Owned by the test and used without a null check, so it has to be set before the first frame
    // runs.
    std::vector<std::string>* trace = nullptr;
    void Start() override { trace->push_back("start"); }
    void FixedUpdate() override {
        const float y = Object().Position().y;
        // In thousandths, rounded, so that positions can be compared as text: 11.9 becomes "fixed
        // y11900".
        trace->push_back("fixed y" + std::to_string(int(std::round(y * 1000))));
    }
    void Update() override { trace->push_back("update"); }
    void OnCollisionEnter(const Collision&) override { trace->push_back("hit"); }
};

TEST_F(FrameLoopTest, EachFrameRunsTwoFixedStepsThenTheUpdate) {
    Engine engine;
    EngineOptions options;
    options.noDrawing = true;
    ASSERT_TRUE(engine.Start(options));
    Scene& scene = engine.GetScene();
    std::vector<std::string> trace;
    SceneObject* floor = scene.Create("floor");
    floor->Add<BoxCollider>()->SetSize({64, 16});
    SceneObject* box = scene.Create("box");
    box->SetLocalPosition({0, 11.9f, 0});  // already touching the floor's top at 8
    box->Add<BoxCollider>()->SetSize({8, 8});
    auto* body = box->Add<RigidBody>();
    // The box's lower edge starts at 11.9 - 4 = 7.9, already 0.1 inside the floor, and it moves
    // down, so the first step must report the hit. Starting clear of the floor would make the step
    // of the hit depend on speed and step length.
    body->SetVelocity({0, -60});
    box->Add<Tracer>()->trace = &trace;

    engine.RunFrame();
    // Fixed call, step and its hit, fixed call (seeing the moved box), step, update.
    ASSERT_EQ(trace.size(), 5u);
    EXPECT_EQ(trace[0], "start");
    EXPECT_EQ(trace[1], "fixed y11900");
    EXPECT_EQ(trace[2], "hit");
    // Only a change of height is asked for, not a value: it proves that the physics step ran
    // between the two fixed calls without tying the test to how contacts are resolved.
    EXPECT_TRUE(trace[3].starts_with("fixed") && trace[3] != "fixed y11900");
    EXPECT_EQ(trace[4], "update");
    EXPECT_EQ(Time::clock.frameCount, 1);

    trace.clear();
    // A stopped clock gives no fixed steps, but the update still runs. "start" must not come again
    // either, as the trace is compared as a whole.
    Time::clock.timeScale = 0;
    const Vec3 before = box->Position();
    engine.RunFrame();
    EXPECT_EQ(trace, (std::vector<std::string>{"update"}));
    EXPECT_EQ(box->Position(), before);
    Time::clock.timeScale = 0.5f;  // one step per frame
    trace.clear();
    engine.RunFrame();
    engine.RunFrame();
    // Counted over both frames together: two steps a frame at full speed, halved, over two frames
    // makes 2.
    EXPECT_EQ(std::count_if(trace.begin(), trace.end(),
                            [](const std::string& t) { return t.starts_with("fixed"); }), 2);
}

TEST_F(FrameLoopTest, ScenesLoadByNameAndAnUnknownNameKeepsTheCurrentScene) {
    Engine engine;
    EngineOptions options;
    options.noDrawing = true;
    ASSERT_TRUE(engine.Start(options));
    SceneRegistry::Register("Title", [](Engine& e) { e.GetScene().Create("titleScreen"); });
    SceneRegistry::Register("Main", [](Engine& e) { e.GetScene().Create("level"); });
    ASSERT_TRUE(engine.LoadSceneNow("Title"));
    SceneObject* music = engine.GetScene().Create("music");
    // Marks the object to be carried over into the next scene. The pointer comparison at the end
    // shows that the same object is carried, not a copy.
    engine.GetScene().KeepAcrossLoads(music);

    EXPECT_FALSE(engine.LoadScene("Movie9"));
    EXPECT_TRUE(Logged("scene 'Movie9' cannot be loaded"));
    // A whole frame is run so that a load wrongly left waiting by the refused name would show.
    engine.RunFrame();
    EXPECT_EQ(engine.CurrentSceneName(), "Title");
    EXPECT_NE(engine.GetScene().FindTop("titleScreen"), nullptr);

    // True means only that the name is known and the load is queued; the old scene stays usable
    // until the frame ends.
    EXPECT_TRUE(engine.LoadScene("Main"));
    EXPECT_NE(engine.GetScene().FindTop("titleScreen"), nullptr);  // at the end of the frame
    engine.RunFrame();
    EXPECT_EQ(engine.CurrentSceneName(), "Main");
    EXPECT_EQ(engine.GetScene().FindTop("titleScreen"), nullptr);
    EXPECT_NE(engine.GetScene().FindTop("level"), nullptr);
    EXPECT_EQ(engine.GetScene().FindTop("music"), music);
}

// Loads a scene from inside its own update.
class SceneSwitcher : public Behaviour {
public:
    Engine* engine = nullptr;
    void Update() override {
        // Inside a frame even this call only queues the load, whereas the test's own call between
        // frames takes effect at once. Freeing the scene here would destroy the object whose
        // update is still running.
        engine->LoadSceneNow("Main");
        Object().name = "stillHere";  // its object must outlive the call
    }
};

TEST_F(FrameLoopTest, ASceneLoadAskedDuringTheFrameWaitsForItsEnd) {
    Engine engine;
    EngineOptions options;
    options.noDrawing = true;
    ASSERT_TRUE(engine.Start(options));
    SceneRegistry::Register("Title", [](Engine& e) { e.GetScene().Create("title")->Add<SceneSwitcher>()->engine = &e; });
    SceneRegistry::Register("Main", [](Engine& e) { e.GetScene().Create("level"); });
    ASSERT_TRUE(engine.LoadSceneNow("Title"));
    engine.RunFrame();
    EXPECT_EQ(engine.CurrentSceneName(), "Main");
    // The new name proves that the update ran to its end after asking for the load; the object
    // then went away with the old scene.
    EXPECT_EQ(engine.GetScene().FindTop("stillHere"), nullptr);
    EXPECT_NE(engine.GetScene().FindTop("level"), nullptr);
}

TEST_F(FrameLoopTest, ButtonsClickWhenPressedAndReleasedOverThem) {
    Engine engine;
    EngineOptions options;
    options.noDrawing = true;
    ASSERT_TRUE(engine.Start(options));
    Scene& scene = engine.GetScene();
    SceneObject* panel = scene.Create("panel");
    auto addButton = [&](const char* name, Vec2 at) {
        SceneObject* o = scene.Create(name, panel);
        o->SetLocalPosition(Vec3(at, 0));
        auto* b = o->Add<UiButton>();
        b->size = {40, 20};
        return b;
    };
    // With 40 x 20 buttons this one spans x -20..20 and the next one x -10..30. So x 5 lies in
    // both, x -15 only in this one, and x 100 in neither.
    UiButton* under = addButton("under", {0, 0});
    UiButton* over = addButton("over", {10, 0});  // later in the tree: on top
    int underClicks = 0, overClicks = 0;
    under->AddClickListener([&] { ++underClicks; });
    over->AddClickListener([&] { ++overClicks; });

    struct Step {
        Vec2 at;
        bool down;
    };
    // One frame per step, so a press and its release always fall into different frames here, and a
    // repeated step means the button is held.
    auto play = [&](std::initializer_list<Step> steps) {
        for (const Step& s : steps) {
            Input::SetMouse(s.at, 0, s.down);
            engine.RunFrame();
        }
    };
    play({{{5, 0}, true}, {{5, 0}, false}});  // both cover x 5: the upper one gets it
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(underClicks, 0);
    // Held for a second frame before the release: holding must not add a click.
    play({{{-15, 0}, true}, {{-15, 0}, true}, {{-15, 0}, false}});
    EXPECT_EQ(underClicks, 1);
    play({{{-15, 0}, true}, {{100, 0}, false}});  // released elsewhere: no click
    play({{{100, 0}, true}, {{-15, 0}, false}});  // pressed elsewhere: no click
    EXPECT_EQ(underClicks, 1);
    under->interactable = false;
    play({{{-15, 0}, true}, {{-15, 0}, false}});
    EXPECT_EQ(underClicks, 1);
    EXPECT_EQ(under->GetState(), UiButton::State::DISABLED);
}

// A full-screen pointer area under a button hears of presses the button does not take,
// and of their release wherever it happens.
TEST_F(FrameLoopTest, PointerAreasHearPressesThatNoButtonTakes) {
    Scene scene;
    std::string heard;
    // No size is set, so this area takes presses anywhere. It is made first and therefore lies
    // under the button and the strip.
    auto* plate = scene.Create("plate")->Add<UiPointerArea>();
    plate->onPointerDown = [&] { heard += "D"; };
    plate->onPointerUp = [&] { heard += "U"; };
    auto* button = scene.Create("button")->Add<UiButton>();
    button->size = {40, 20};
    int clicks = 0;
    button->AddClickListener([&] { ++clicks; });
    auto* strip = scene.Create("strip")->Add<UiPointerArea>();  // a small area on top of all
    strip->size = {10, 10};
    strip->onPointerDown = [&] { heard += "S"; };
    // Off for every case but the last; left on, it would take the presses meant for the button.
    strip->SetEnabled(false);

    struct Step {
        Vec2 at;
        bool down;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::string heard;
        int clicks;
    };
    const Case cases[] = {
        {"a press off the button", {{{100, 0}, true}, {{100, 50}, true}, {{100, 50}, false}}, "DU", 0},
        {"released over the button", {{{100, 0}, true}, {{0, 0}, false}}, "DU", 0},
        {"a press on the button", {{{0, 0}, true}, {{100, 0}, true}, {{100, 0}, false}}, "", 0},
        {"a click", {{{0, 0}, true}, {{0, 0}, false}}, "", 1},
        {"the small area on top", {{{0, 0}, true}, {{0, 0}, false}}, "S", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        clicks = 0;
        strip->SetEnabled(c.heard == "S");
        bool before = false;
        for (const Step& s : c.steps) {
            // The last argument marks the frame in which the press begins, worked out here because
            // no Input is involved. For held, held, released it is true, false, false, and
            // whichever target takes the press at that moment also gets the release, wherever the
            // pointer has moved.
            Canvas::HandlePointer(scene, s.at, s.down, s.down && !before);
            before = s.down;
        }
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(clicks, c.clicks);
    }
    // Held on from before: no press.
    heard.clear();
    Canvas::HandlePointer(scene, {100, 0}, true, false);
    Canvas::HandlePointer(scene, {100, 0}, false, false);
    EXPECT_EQ(heard, "");
}

// The pointer walk reads the scene's lists of buttons and areas: the one on top is the
// last in the object tree, whatever the order the parts were made in, and buttons under an
// inactive or destroyed object take nothing.
TEST_F(FrameLoopTest, TheTopmostTargetFollowsTheTreeNotTheOrderPartsWereMade) {
    Scene scene;
    SceneObject* back = scene.Create("back");
    SceneObject* front = scene.Create("front");
    std::string heard;
    auto addButton = [&](SceneObject* parent, const char* name) {
        auto* b = scene.Create(name, parent)->Add<UiButton>();
        b->size = {40, 20};
        // The name is captured by value because it is a parameter of this lambda and is gone once
        // the lambda returns; the text it adds to lives in the test, so a reference is enough.
        b->AddClickListener([&heard, name] { heard += name; });
        return b;
    };
    addButton(front, "f");            // made first, drawn after the whole back panel
    UiButton* deep = addButton(back, "b");
    SceneObject* child = scene.Create("child", &deep->Object());
    auto* area = child->Add<UiPointerArea>();  // under the back button: drawn over it
    area->onPointerDown = [&] { heard += "a"; };
    // A full press and release at one point. It returns a copy of what was heard, so clearing for
    // the next click does not touch an earlier result.
    auto click = [&] {
        heard.clear();
        Canvas::HandlePointer(scene, {0, 0}, true, true);
        Canvas::HandlePointer(scene, {0, 0}, false, false);
        return heard;
    };
    EXPECT_EQ(click(), "f");
    front->SetActive(false);
    EXPECT_EQ(click(), "a") << "the back button's child lies over it";
    child->SetActive(false);
    EXPECT_EQ(click(), "b");
    front->SetActive(true);
    // The object was already at the top level. Setting the same parent again moves it behind its
    // siblings, so its button now lies over the front one; its child is still inactive and takes
    // nothing.
    back->SetParent(nullptr, false);  // now last at the top
    EXPECT_EQ(click(), "b");
    // Destroying only marks the object. Until the flush its button is still in the scene's list,
    // and the pointer walk has to pass over it.
    scene.Destroy(back);
    EXPECT_EQ(click(), "f") << "destroyed, not yet freed";
    scene.FlushDestroyed();
    EXPECT_EQ(scene.Buttons().size(), 1u);
    // The area belonged to a child of the destroyed object, so it leaves its list too.
    EXPECT_TRUE(scene.PointerAreas().empty());
    EXPECT_EQ(click(), "f");
}

// A press and its release between two frame updates, as a quick click or a tap on a touch
// pad gives them, is a click; a release and a new press between two is a click and a press.
TEST_F(FrameLoopTest, APressAndReleaseWithinOneFrameUpdateIsAClick) {
    Engine engine;
    EngineOptions options;
    options.noDrawing = true;
    ASSERT_TRUE(engine.Start(options));
    Scene& scene = engine.GetScene();
    auto* button = scene.Create("button")->Add<UiButton>();
    button->size = {40, 20};
    int clicks = 0;
    button->AddClickListener([&] { ++clicks; });
    std::string heard;
    auto* plate = scene.Create("plate")->Add<UiPointerArea>();
    plate->size = {20, 20};
    plate->Object().SetLocalPosition({100, 0, 0});
    plate->onPointerDown = [&] { heard += "D"; };
    plate->onPointerUp = [&] { heard += "U"; };
    struct Case {
        const char* name;
        Vec2 at;
        std::vector<bool> edges;  // the button's changes within the frame, in order
        int clicks;
        std::string heard;
        bool heldAfter;
    };
    const Case cases[] = {
        {"a quick click on the button", {0, 0}, {true, false}, 1, "", false},
        {"a quick click on the plate", {100, 0}, {true, false}, 0, "DU", false},
        {"a quick click off both", {0, 100}, {true, false}, 0, "", false},
        {"released and pressed again", {0, 0}, {false, true}, 1, "", true},
    };
    // The edges come in once the frame's input is read, as the window's events would.
    Vec2 at;
    std::vector<bool> edges;
    engine.afterInput = [&] {
        for (bool down : edges) Input::SetMouse(at, 0, down);
        // The hook runs in every frame, so edges left in the list would be played again in the
        // next one.
        edges.clear();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        at = c.at;
        // A first edge that is a release needs a button already down, so one frame with just the
        // press goes before. The counters are cleared after it, so that only the frame under test
        // is counted.
        if (!c.edges.front()) {  // held from the frame before
            edges = {true};
            engine.RunFrame();
        }
        clicks = 0;
        heard.clear();
        edges = c.edges;
        engine.RunFrame();
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(button->GetState() == UiButton::State::PRESSED, c.heldAfter);
        // Lets go of whatever the case left held. For the last case this is one more click, which
        // the next clearing would throw away.
        edges = {false};
        engine.RunFrame();
    }
}

TEST_F(FrameLoopTest, KeysAxesAndTouchesHaveTheirFramePhases) {
    Input::SetKey(Key::D, true);
    EXPECT_TRUE(Input::GetKeyDown(Key::D));
    EXPECT_TRUE(Input::GetKey(Key::D));
    // Ends the "went down" phase but not the held state; the same call ends the "went up" phase
    // further on.
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(Key::D));
    EXPECT_TRUE(Input::GetKey(Key::D));
    Input::SetKey(Key::D, false);
    EXPECT_TRUE(Input::GetKeyUp(Key::D));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyUp(Key::D));

    struct Case {
        std::vector<Key> keys;
        PadButton pad;
        bool padDown;
        Vec2 stick;
        float horizontal, vertical;
    };
    // Opposite keys cancel to 0. In the last row S decides only the vertical axis, while the
    // stick's 0.6 still counts for the horizontal one, so keys win axis by axis.
    const Case cases[] = {
        {{Key::RIGHT}, PadButton::A, false, {0, 0}, 1, 0},
        {{Key::A, Key::W}, PadButton::A, false, {0, 0}, -1, 1},
        {{Key::LEFT, Key::RIGHT}, PadButton::A, false, {0, 0}, 0, 0},
        {{}, PadButton::DPAD_DOWN, true, {0, 0}, 0, -1},
        {{}, PadButton::A, false, {0.6f, -0.8f}, 0.6f, -0.8f},
        {{Key::S}, PadButton::A, false, {0.6f, 0.9f}, 0.6f, -1},  // keys win over the stick
    };
    for (const Case& c : cases) {
        // Without this, keys from one row would still be down in the next.
        Input::Reset();
        for (Key k : c.keys) Input::SetKey(k, true);
        Input::SetPadButton(c.pad, c.padDown);
        Input::SetPadStick(c.stick);
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal);
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), c.vertical);
    }
    EXPECT_EQ(Input::GetAxisRaw("Jump"), 0);
    EXPECT_TRUE(Logged("no input axis is named 'Jump'"));

    Input::Reset();
    Input::SetTouch(7, {0, 0}, TouchPhase::BEGAN);
    // The position moves on to 5, but the phase must not change yet, or a reader polling once a
    // frame would miss the start of the touch.
    Input::SetTouch(7, {5, 0}, TouchPhase::MOVED);
    ASSERT_EQ(Input::Touches().size(), 1u);
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::BEGAN);  // began this frame still
    Input::BeginFrame();
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::STATIONARY);
    Input::SetTouch(7, {9, 0}, TouchPhase::MOVED);
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::MOVED);
    // Measured from where the touch was when the frame began: 9 - 5 = 4.
    EXPECT_EQ(Input::Touches()[0].delta, Vec2(4, 0));
    Input::SetTouch(7, {9, 0}, TouchPhase::ENDED);
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::ENDED);
    // An ended touch can be read for the rest of its frame and is dropped here.
    Input::BeginFrame();
    EXPECT_TRUE(Input::Touches().empty());
}

}  // namespace
