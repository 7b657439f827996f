/*
 * Runs the curtain as a small state machine: CreateTransition builds it, Open starts the move in,
 * Act makes the change once the screen is covered, Close starts the move out, and Finish hands
 * over to the waiting curtain. Update drives these steps by counting frames, and advances only the
 * curtain in shared.current. The shared record links the curtains to the engine and to each other,
 * so SetEngine has to come before the first change. When a curtain is made, the To... calls return
 * before the change has happened.
 */
#include "ui/transition_canvas.h"

#include <cmath>

#include "audio/sound_manager.h"
#include "gfx/camera_control.h"
#include "gfx/flash_setting.h"
#include "gfx/lib.h"
#include "platform/atlas.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "platform/renderer.h"
#include "platform/web_host.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/scene_registry.h"
#include "platform/template.h"
#include "platform/ui_parts.h"

TransitionCanvas::Shared TransitionCanvas::shared;

namespace {

// The curtain's colour where the template gives no picture: the night world's deep ink.
constexpr Colour PLAIN_CURTAIN{0.1f, 0.09f, 0.2f, 1};

// A flash's fill: white, or with flashes off (FlashSetting) the plain curtain's ink, a
// short dark fade.
Colour FlashFill(float alpha) {
    Colour c = FlashSetting::On() ? Colour{1, 1, 1, 1} : PLAIN_CURTAIN;
    c.a = alpha;
    return c;
}

void ClearHighlights(SceneObject& object) {
    if (auto* button = object.Get<UiButton>()) button->highlightedSprite = nullptr;
    for (int i = 0; i < object.ChildCount(); ++i) ClearHighlights(*object.Child(i));
}

// The view measured again from the window, as every scene change does before its curtain.
void MeasureView(Engine& engine) {
    if (const Renderer* renderer = engine.GetRenderer()) {
        CameraControl::Init(renderer->ViewWidth(), renderer->ViewHeight());
    }
}

}  // namespace

void TransitionCanvas::SetTemplate(const TransitionTemplate* source) {
    // Shares ownership of the curtain template, so the hand-over struct itself need not outlive
    // this call.
    shared.curtainTemplate = source ? source->curtain : nullptr;
}

TransitionCanvas* TransitionCanvas::ToScene(const std::string& name, std::function<void()> fallback, Mode mode) {
    // Measured before the curtain is made, because Open takes its width and its slide distance
    // from the view.
    if (shared.engine) MeasureView(*shared.engine);
    Log("TRANSITION TO: %s", name.c_str());
    TransitionCanvas* t = CreateTransition(ChangeOver::SCENE, mode);
    if (!t) {
        // No engine to load with: the scene cannot be loaded.
        if (fallback) fallback();
        return nullptr;
    }
    // Open may already have run inside CreateTransition. Setting these afterwards still works,
    // because Act reads them only in a later Update, when the opening frames are used up.
    t->scene = name;
    t->call = std::move(fallback);
    return t;
}

TransitionCanvas* TransitionCanvas::ToMethod(std::function<void()> call, Mode mode, const std::string& what) {
    Log("TRANSITION TO: %s", what.c_str());
    TransitionCanvas* t = CreateTransition(ChangeOver::METHOD, mode);
    if (!t) {
        if (call) call();
        return nullptr;
    }
    t->call = std::move(call);
    return t;
}

TransitionCanvas* TransitionCanvas::ToMethodDelayed(std::function<void()> call, Mode mode) {
    TransitionCanvas* t = CreateTransition(ChangeOver::METHOD_DELAYED, mode);
    if (!t) {
        if (call) call();
        return nullptr;
    }
    // The caller needs the returned pointer, or Current(), to call Close later: Update leaves a
    // METHOD_DELAYED curtain standing in OPEN.
    t->call = std::move(call);
    return t;
}

TransitionCanvas* TransitionCanvas::CreateTransition(ChangeOver changeOver, Mode mode) {
    if (!shared.engine) {
        Log("no engine for a curtain; the change happens at once");
        return nullptr;
    }
    Scene& scene = shared.engine->GetScene();
    std::shared_ptr<const Template> source = shared.curtainTemplate;
    // The handed-over template comes first and the catalogue is asked only without one. A
    // placeholder counts as no template and gives an empty root, which the steps below fill in.
    if (const Lib* catalogue = Lib::In(scene); !source && catalogue) source = catalogue->GetTemplate(TEMPLATE_NAME);
    SceneObject* root = source && !source->IsPlaceholder() ? source->Instantiate(scene) : scene.Create(TEMPLATE_NAME);
    // The curtain must outlive the LoadScene it asks for, or nothing would be left to run its move
    // out.
    scene.KeepAcrossLoads(root);
    auto* t = root->Add<TransitionCanvas>();
    SceneObject* back = root->FindChild("Background");
    if (!back) {
        back = scene.Create("Background", root);
        back->Add<UiImage>()->colour = PLAIN_CURTAIN;
    }
    t->background = back->Get<UiImage>();
    // From here on background is never null, which the other methods rely on. The loading picture
    // and the emblem may be missing and are tested at each use.
    if (!t->background) t->background = back->Add<UiImage>();
    t->curtainSprite = t->background->sprite;
    if (SceneObject* load = root->FindChild("Loading")) t->loading = load->Get<UiImage>();
    t->emblem = root->FindChild("Emblem");
    t->whiteFill = Sprites::Find(WHITE_FILL);
    t->mode = mode;
    t->InitPos();
    t->state = State::WAITING;
    t->changeOver = changeOver;
    // One curtain is already running, so this one queues. The older waiting curtain is destroyed
    // before the link is overwritten; in the other order the new curtain would be the one
    // destroyed.
    if (shared.current) {
        if (shared.next) scene.Destroy(&shared.next->Object());  // replaced: it never runs
        shared.next = t;
        // Hidden while it waits; Open shows it again.
        t->background->Object().SetActive(false);
    } else {
        shared.current = t;
        t->Open();
    }
    return t;
}

void TransitionCanvas::ClearButtonHighlights(Scene& scene) {
    if (WebHost::InBrowser()) return;  // a page keeps its buttons' highlighted pictures
    for (int i = 0; i < scene.TopCount(); ++i) ClearHighlights(*scene.Top(i));
}

void TransitionCanvas::TrackCamera() {
    SceneObject& root = Object();
    // Drawn last of the interface, so over every panel of whatever scene is up.
    if (root.Parent() == nullptr && root.SiblingIndex() != root.GetScene().TopCount() - 1) {
        root.SetParent(nullptr, false);
    }
    // The offset itself keeps its fraction and only the drawn position is rounded, so rounding
    // errors don't add up over the slide.
    root.SetLocalPosition(Vec3(std::round(offset), 0, Z));
}

void TransitionCanvas::SetAlpha(float alpha) {
    background->colour.a = std::fmax(0.f, std::fmin(1.f, alpha));
}

void TransitionCanvas::InitPos() {
    TrackCamera();
    if (mode == Mode::FLASH) {
        offset = 0;
        background->sprite = whiteFill;
        background->colour = FlashFill(0);
        if (emblem) emblem->SetActive(false);  // a flash is white alone
    } else {
        // Parks the panel one view width to the right. This may be an earlier curtain's width,
        // which Open replaces with the present one.
        offset = shared.backSize.x;
    }
    TrackCamera();
    if (loading) loading->Object().SetActive(false);
}

void TransitionCanvas::Open() {
    state = State::OPENING;
    TrackCamera();
    background->Object().SetActive(true);
    // As wide as the view and a little more, so no edge shows while it covers the screen.
    const ViewMeasures& view = CameraControl::View();
    const float height = background->DrawnSize().y;
    // Grows the picture to the view's height where it is shorter, but never cuts down a taller
    // one.
    background->size = Vec2(view.width + 2, std::fmax(height, view.height + 2));
    SoundManager::PlaySound(SOUND);
    if (loading) loading->Object().SetActive(false);
    shared.backSize = view.viewSize;
    if (mode == Mode::FLASH) alphaStep = 1.f / float(IN_DELAY[size_t(Mode::FLASH)]);
    else offset = shared.backSize.x;
    count = IN_DELAY[size_t(mode)];
    TrackCamera();
}

void TransitionCanvas::Close() {
    offset = 0;
    state = State::CLOSING;
    TrackCamera();
    count = OUT_DELAY[size_t(mode)];
    if (mode == Mode::FLASH) {
        alphaStep = 1.f / float(OUT_DELAY[size_t(Mode::FLASH)]);
        background->colour = FlashFill(1);
    }
}

void TransitionCanvas::Act() {
    // Set before the change is made, because Close below, or a call that closes the curtain
    // itself, moves the state on to CLOSING and must not be overwritten.
    state = State::OPEN;
    switch (changeOver) {
        case ChangeOver::SCENE:
            if (shared.engine && SceneRegistry::Has(scene)) {
                // Told before the load starts, and only for a scene that is registered.
                if (shared.sceneTracker) shared.sceneTracker(scene);
                shared.engine->LoadScene(scene);
            } else {
                Log("cannot load scene: %s - is it included in the build?", scene.c_str());
                if (call) call();
                Close();
            }
            break;
        case ChangeOver::METHOD:
            if (call) call();
            Close();
            break;
        case ChangeOver::METHOD_DELAYED:
            if (call) call();
            break;
    }
    // Comes after the switch, so preferences changed by the call are saved too.
    Prefs::Save();
}

void TransitionCanvas::Update() {
    TrackCamera();
    // A waiting curtain gets no further than following the camera; its count must not run before
    // Open.
    if (shared.current != this) return;
    switch (state) {
        case State::WAITING:
            break;
        case State::OPENING:
            if (count > 0) {
                count -= 1;
                // Cubing the fraction makes the panel arrive fast and settle gently. Over a width
                // of 372, the first of 15 steps gives (14/15)^3 * 372, about 302, and the last
                // gives 0. A flash goes from 1/8 to 1 in 8 steps. Act follows one Update later,
                // with the screen fully covered.
                const float f = float(count) / float(IN_DELAY[size_t(mode)]);
                if (mode == Mode::SLIDE) offset = f * f * f * shared.backSize.x;
                else SetAlpha(1 - alphaStep * float(count));
                TrackCamera();
            } else {
                Act();
            }
            break;
        case State::OPEN:
            // Waits until the engine reports the new scene as current, so the curtain doesn't
            // uncover the old one.
            if (changeOver == ChangeOver::SCENE && shared.engine && shared.engine->CurrentSceneName() == scene) {
                ClearButtonHighlights(Object().GetScene());
                Close();
            }
            break;
        case State::CLOSING:
            if (count > 0) {
                count -= 1;
                // Runs from just below 0 to -1, so the panel leaves on the left, slowly at first:
                // about -0.1 after one step, -372 after the last for a width of 372.
                const float f = float(count) / float(OUT_DELAY[size_t(mode)]) - 1;
                if (mode == Mode::SLIDE) offset = f * f * f * shared.backSize.x;
                else SetAlpha(alphaStep * float(count));
                TrackCamera();
            } else {
                Finish();
            }
            break;
    }
}

void TransitionCanvas::Finish() {
    background->Object().SetActive(false);
    if (loading) loading->Object().SetActive(false);
    // The links move on before the Destroy, so OnDetach finds neither of them pointing at this
    // curtain and leaves the successor in place.
    shared.current = shared.next;
    shared.next = nullptr;
    if (shared.current) shared.current->Open();
    Object().GetScene().Destroy(&Object());
}

void TransitionCanvas::OnDetach() {
    // A curtain destroyed from outside (a test's scene torn down) leaves no dangling link.
    if (shared.current == this) shared.current = nullptr;
    if (shared.next == this) shared.next = nullptr;
    Behaviour::OnDetach();
}

void TransitionCanvas::Reset() { shared = Shared{}; }
