/*
 * Asks whether to leave and runs the caller's quit function on yes, or removes itself on no.
 * Create registers the panel in Overlays::shared, Start wires its buttons, and Update grows it in
 * and then reads input. The shared entry and the frame of closing are what Blocking reports to the
 * screen below.
 */
#include "ui/exit_confirm_panel.h"

#include "audio/sound_manager.h"
#include "platform/game_time.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/template.h"
#include "platform/ui_parts.h"
#include "ui/screen_layout.h"


ExitConfirmPanel* ExitConfirmPanel::Create(Scene& scene, const Template& source, std::function<void()> onQuit) {
    // The panel already up keeps its own onQuit; the one passed in here is dropped.
    if (Overlays::shared.question) return Overlays::shared.question;
    SceneObject* root = source.Instantiate(scene);
    if (!root) {
        Log("exit question: no panel '%s'", TEMPLATE_NAME);
        return nullptr;
    }
    root->SetLocalPosition(Vec3(0, 0, 0));
    auto* panel = root->Add<ExitConfirmPanel>();
    panel->yesButton = ScreenLayout::FindButton(*root, "YesButton");
    panel->noButton = ScreenLayout::FindButton(*root, "NoButton");
    panel->onQuit = std::move(onQuit);
    Overlays::shared.question = panel;
    Log("exit question: asked");
    return panel;
}

bool ExitConfirmPanel::Blocking() {
    // Closed in frame 120, it still blocks for the rest of frame 120 and stops in 121.
    return Overlays::shared.question || Overlays::shared.questionClosedInFrame == Time::clock.frameCount;
}

void ExitConfirmPanel::Start() {
    if (yesButton) {
        yesButton->AddClickListener([this] { OnPressYes(); });
        SoundManager::AddUIButtonSound(*yesButton);
    }
    if (noButton) {
        noButton->AddClickListener([this] { OnPressNo(); });
        noButton->AddClickListener([] { SoundManager::UIBackButtonSound(); });
    }
    buttonRow.buttons = {yesButton, noButton};
    buttonRow.defaultButton = 1;
    // Starts with no height, so nothing flashes up at full size before the first update.
    Object().SetLocalScale(Vec3(1, 0, 1));
}

void ExitConfirmPanel::Update() {
    if (closed) return;
    age += 1;
    if (age <= OPEN_FRAMES) {
        // With 5 frames, age 1 gives t 0.8 and a height of 0.488; age 5 gives t 0 and exactly 1.
        const float t = 1 - float(age) / float(OPEN_FRAMES);
        Object().SetLocalScale(Vec3(1, 1 - t * t * t, 1));  // cubic out
    }
    // The key that opened the panel is still down in the update that made it.
    if (age == 1) return;
    if (Input::GetKeyDown(Key::ESCAPE) || Input::GetPadButtonDown(PadButton::B)) {
        Input::ReleasePadButton(PadButton::B);
        OnPressNo();
        return;
    }
    buttonRow.Update();
}

void ExitConfirmPanel::OnPressYes() {
    if (closed) return;
    Log("exit question: quit");
    if (onQuit) onQuit();
}

void ExitConfirmPanel::OnPressNo() {
    if (closed) return;
    // Set before anything else, so a second click or a later update of this object does nothing.
    closed = true;
    Overlays::shared.questionClosedInFrame = Time::clock.frameCount;
    Log("exit question: stay");
    if (Overlays::shared.question == this) Overlays::shared.question = nullptr;
    Object().GetScene().Destroy(&Object());
}

void ExitConfirmPanel::OnDetach() {
    // Covers removal by other means than the no button. The test for this keeps it from clearing
    // another panel's entry.
    if (Overlays::shared.question == this) Overlays::shared.question = nullptr;
    Behaviour::OnDetach();
}
