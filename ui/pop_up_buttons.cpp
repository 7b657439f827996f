// The pop-ups' button wiring: each operation finds a child button by its name and gives
// it its listeners, in the order a click runs them.
#include "ui/pop_up.h"

#include "audio/sound_manager.h"
#include "platform/scene_object.h"
#include "platform/ui_parts.h"

namespace {

// A null parent, a missing child and a child without a UiButton all give null, and each Setup
// operation returns on null, so a pop-up may leave out any of these buttons.
UiButton* FindButton(SceneObject* parent, const char* name) {
    SceneObject* child = parent ? parent->FindChild(name) : nullptr;
    return child ? child->Get<UiButton>() : nullptr;
}

// A click calls the listener's operation; nothing without a listener.
std::function<void()> Call(PopUpListener* listener, void (PopUpListener::*operation)()) {
    // The listener is captured as a plain pointer and tested at each click, so it must stay alive
    // as long as the button can be clicked. With a null listener the click still runs the button's
    // other listeners, such as its sound.
    return [listener, operation] {
        if (listener) (listener->*operation)();
    };
}

}  // namespace

void PopUp::SetupBackButton(SceneObject* parent, PopUpListener* listener) {
    UiButton* button = FindButton(parent, "BackButton");
    if (!button) return;
    button->AddClickListener(Call(listener, &PopUpListener::Quit));
    SoundManager::AddUIButtonSound(*button);
    button->AddClickListener([] { SoundManager::UIBackButtonSound(); });
}

void PopUp::SetupRestartButton(SceneObject* parent, PopUpListener* listener) {
    UiButton* button = FindButton(parent, "RestartButton");
    if (!button) return;
    button->AddClickListener(Call(listener, &PopUpListener::Restart));
    SoundManager::AddUIButtonSound(*button);
}

void PopUp::SetupSelectCheckpointButton(SceneObject* parent, PopUpListener* listener) {
    UiButton* button = FindButton(parent, "SelectCheckpointButton");
    if (!button) return;
    button->AddClickListener(Call(listener, &PopUpListener::CheckpointSelect));
    button->AddClickListener([] { SoundManager::UIButtonSound(); });
}

void PopUp::SetupShareButton(SceneObject* parent, PopUpListener* listener) {
    UiButton* button = FindButton(parent, "ShareButton");
    if (!button) return;
    // Call takes operations without arguments, so sharing has its own lambda. The message is built
    // at the click, which puts the checkpoint index of that moment in the text.
    button->AddClickListener([listener] { OnPressShare(listener); });
    SoundManager::AddUIButtonSound(*button);
}

void PopUp::SetupQuilletButton(SceneObject* parent, PopUpListener* listener) {
    UiButton* button = FindButton(parent, "QuilletButton");
    if (!button) return;
    button->AddClickListener(Call(listener, &PopUpListener::OpenMoreQuillet));
    SoundManager::AddUIButtonSound(*button);
}

std::string PopUp::ShareMessage(const PopUpListener* listener) {
    // A null listener gives checkpoint 0 and an empty link, so the function can be called without
    // one. The closing space keeps text added later from running into the link.
    const int index = listener ? listener->CheckpointIndex() : 0;
    return "I got to checkpoint " + std::to_string(index) + " in Dip Flux! How far did you get? " +
           (listener ? listener->WebPageLink() : std::string()) + " ";
}

void PopUp::OnPressShare(PopUpListener* listener) {
    if (listener) listener->Share(ShareMessage(listener));
}
