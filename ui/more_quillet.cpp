/*
 * Opens the maker's panel and wires the pause panel's button to it, handing along the action that
 * leads back to the pause panel.
 */
#include "ui/more_quillet.h"

#include "audio/sound_manager.h"
#include "platform/scene_object.h"
#include "platform/ui_parts.h"
#include "ui/pop_up.h"
#include "ui/transition_canvas.h"

PopUp* MoreQuilletPopUpHolder::OnPressQuillet(SceneObject* parent, PopUpListener* listener, bool isNestedPopUp,
                                              std::function<void()> back) {
    // CreatePopUp would hand back the panel already up, and its closingAction would then be
    // overwritten below.
    if (PopUp::Active() && PopUp::Active()->id == PopUp::ID::MORE_QUILLET) return nullptr;
    if (TransitionCanvas::Current()) return nullptr;
    PopUp* panel = PopUp::CreatePopUp(PopUp::ID::MORE_QUILLET, parent, !isNestedPopUp, listener);
    if (panel) panel->closingAction = std::move(back);
    return panel;
}

void MoreQuilletPopUpHolder::SetupMoreGamesButton(SceneObject* pausePanel, SceneObject* parent,
                                                  PopUpListener* listener) {
    SceneObject* child = pausePanel ? pausePanel->FindChild("MoreGamesButton") : nullptr;
    UiButton* button = child ? child->Get<UiButton>() : nullptr;
    if (!button) return;
    // The click listener keeps parent and listener as raw pointers, so both must still exist
    // whenever the button can be clicked.
    button->AddClickListener([parent, listener] {
        OnPressQuillet(parent, listener, false,
                       [parent, listener] { PopUp::CreatePopUp(PopUp::ID::PAUSE, parent, true, listener); });
    });
    SoundManager::AddUIButtonSound(*button);
}
