#pragma once
// MoreQuilletPopUpHolder: the "more games" button's side. Pressing it opens the MORE_QUILLET
// panel, the maker's panel whose button opens its page of games. The panel opens under
// parent: as the active pop-up, or, for a panel opened inside another one (isNestedPopUp),
// beside it without taking its place.

#include <functional>

class PopUp;
class PopUpListener;
class SceneObject;
class UiButton;

class MoreQuilletPopUpHolder {
public:
    // Nothing (null) while the maker's panel is already the active one or a curtain runs.
    // back, when set, is what the panel's closing button does instead of closing it.
    static PopUp* OnPressQuillet(SceneObject* parent, PopUpListener* listener, bool isNestedPopUp,
                                 std::function<void()> back = {});
    // The pause panel's "MoreGamesButton": opens the maker's panel under parent as the active
    // pop-up, and its closing button brings the pause panel back. Nothing without that child.
    static void SetupMoreGamesButton(SceneObject* pausePanel, SceneObject* parent, PopUpListener* listener);
};
