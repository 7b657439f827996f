#pragma once
// ExitConfirmPanel: the question "leave now?" over a screen (the title's Escape). Its yes
// button quits through onQuit; no, Escape or pad B close it and the screen goes on. Keys
// and the pad work the two buttons through a ButtonRow, no being the default. It grows in
// from a line over OPEN_FRAMES updates. While it is up, Current() is it and the screen
// below takes no input.

#include <cstdint>
#include <functional>

#include "platform/behaviour.h"
#include "ui/button_row.h"
#include "ui/overlays.h"

class Scene;
class Template;
class UiButton;

class ExitConfirmPanel : public Behaviour {
public:
    static constexpr const char* KIND = "ExitConfirmPanel";
    const char* KindName() const override { return KIND; }

    static constexpr const char* TEMPLATE_NAME = "popUpExitConfirm";
    static constexpr int OPEN_FRAMES = 5;

    // The panel from its template on top of scene (the one up when there is one already);
    // null, logged, when the template cannot be found.
    static ExitConfirmPanel* Create(Scene& scene, const Template& source, std::function<void()> onQuit);
    static ExitConfirmPanel* Current() { return Overlays::shared.question; }
    // Up, or closed in this frame update (its key must not act on the screen below too).
    static bool Blocking();

    UiButton* yesButton = nullptr;
    UiButton* noButton = nullptr;
    std::function<void()> onQuit;

    void Start() override;
    void Update() override;
    void OnPressYes();
    void OnPressNo();  // closes the panel
    const ButtonRow& Buttons() const { return buttonRow; }

    static void Reset() {
        Overlays::shared.question = nullptr;
        Overlays::shared.questionClosedInFrame = -1;
    }

protected:
    void OnDetach() override;

private:
    ButtonRow buttonRow;
    int age = 0;  // updates since it was made
    bool closed = false;
};
