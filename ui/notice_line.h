#pragma once
// NoticeLine: a short message on screen for a moment over whatever scene runs ("copied to
// the clipboard" after a share): bitmap text on a dark strip above the bottom edge, shown
// for SHOW_FRAMES updates, the last FADE_FRAMES of them fading out. One lives on a kept
// object across scene loads; a newer message replaces the one shown.

#include <string>

#include "platform/behaviour.h"
#include "ui/overlays.h"

class Scene;
class SpriteText;
class UiImage;

class NoticeLine : public Behaviour {
public:
    static constexpr const char* KIND = "NoticeLine";
    const char* KindName() const override { return KIND; }

    static constexpr int SHOW_FRAMES = 60;
    static constexpr int FADE_FRAMES = 10;
    static constexpr float BOTTOM_INSET = 30;

    // Adds the one notice line to scene on a kept top object (nothing when there is one).
    static void AddTo(Scene& scene);
    // Shows text on the notice line (logged only when there is none).
    static void Show(const std::string& text);
    static NoticeLine* Current() { return Overlays::shared.notice; }

    void Start() override;
    void Update() override;
    const std::string& Text() const { return text; }
    bool Showing() const { return left > 0; }
    float Alpha() const;

protected:
    void OnDetach() override;

private:
    void Place();
    void Paint();
    std::string text;
    int left = 0;  // updates still to show
    SpriteText* line = nullptr;
    UiImage* strip = nullptr;
};
