// The pop-ups' button wiring: each operation finds a child button by its name and gives
// it its listeners, in the order a click runs them.
#include "ui/pop_up.h"

#include "audio/sound_manager.h"
#include "platform/scene_object.h"
#include "platform/ui_parts.h"

namespace {

UiButton* FindButton(SceneObject* parent, const char* name) {
    SceneObject* child = parent ? parent->FindChild(name) : nullptr;
    return child ? child->Get<UiButton>() : nullptr;
}

// Calls the hook as it is at click time, so actions set after the panel opened still count.
template <class Hook>
std::function<void()> Call(Hook PopUpActions::*hook) {
    return [hook] {
        if (PopUp::actions.*hook) (PopUp::actions.*hook)();
    };
}

}  // namespace

void PopUp::SetupBackButton(SceneObject* parent) {
    UiButton* button = FindButton(parent, "BackButton");
    if (!button) return;
    button->AddClickListener(Call(&PopUpActions::quit));
    SoundManager::AddUIButtonSound(*button);
    button->AddClickListener([] { SoundManager::UIBackButtonSound(); });
}

void PopUp::SetupRestartButton(SceneObject* parent) {
    UiButton* button = FindButton(parent, "RestartButton");
    if (!button) return;
    button->AddClickListener(Call(&PopUpActions::restart));
    SoundManager::AddUIButtonSound(*button);
}

void PopUp::SetupSelectCheckpointButton(SceneObject* parent) {
    UiButton* button = FindButton(parent, "SelectCheckpointButton");
    if (!button) return;
    button->AddClickListener(Call(&PopUpActions::checkpointSelect));
    button->AddClickListener([] { SoundManager::UIButtonSound(); });
}

void PopUp::SetupShareButton(SceneObject* parent) {
    UiButton* button = FindButton(parent, "ShareButton");
    if (!button) return;
    button->AddClickListener([] { OnPressShare(); });
    SoundManager::AddUIButtonSound(*button);
}

std::string PopUp::ShareMessage() {
    const int index = actions.checkpointIndex ? actions.checkpointIndex() : 0;
    return "I got to checkpoint " + std::to_string(index) + " in Dip Flux! How far did you get? " +
           actions.webPageLink + " ";
}

void PopUp::OnPressShare() {
    if (actions.share) actions.share(ShareMessage());
}
