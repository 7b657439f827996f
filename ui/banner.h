#pragma once
// Banner: a short notice that slides down from the top edge of the view, stays a moment
// and slides back up: an achievement unlocked (its medal and name), a new checkpoint
// reached (its number). It lies on a kept top object, so it is read over any scene and
// goes on over the next one; one shows at a time and later ones wait their turn. It runs
// in frame updates, so it moves over a paused game too.
//
// The player's comfort options shape it: without motion it does not slide but fades in
// and out where it stands; without flashes its plate does not flash white as it arrives.

#include <deque>
#include <string>

#include "platform/behaviour.h"
#include "platform/colour.h"
#include "ui/overlays.h"

class Scene;
class Sprite;
class SpriteText;
class UiImage;

struct BannerLook {
    bool motion = true;   // slide in and out (else a fade in place)
    bool flashes = true;  // a short white flash of the plate on arrival
};

class Banner : public Behaviour {
public:
    static constexpr const char* KIND = "Banner";
    const char* KindName() const override { return KIND; }

    static constexpr int IN_FRAMES = 10;
    static constexpr int HOLD_FRAMES = 75;
    static constexpr int OUT_FRAMES = 10;
    static constexpr int FLASH_FRAMES = 6;
    static constexpr float TOP_INSET = 6;  // from the view's top edge, shown
    static constexpr float WIDTH = 176, HEIGHT = 34;

    // Adds the one banner to scene on a kept top object (nothing when there is one).
    static void AddTo(Scene& scene);
    // Shows title over line with icon (null: none) when the banner is free, else after
    // the ones waiting. Logged; without a banner in the scene, only logged.
    static void Show(const std::string& title, const std::string& line, const Sprite* icon, BannerLook look);
    static Banner* Current() { return Overlays::shared.banner; }

    enum class Phase { IDLE, IN, HOLD, OUT };
    Phase GetPhase() const { return phase; }
    const std::string& Title() const { return shown.title; }
    const std::string& Line() const { return shown.line; }
    size_t Waiting() const { return waiting.size(); }
    // Where the banner is (its centre, view units from the view's centre), its strength
    // (0 to 1) and how white its plate is (0: its own colour).
    float Y() const;
    float Alpha() const;
    float Flash() const;

    void Start() override;
    void Update() override;

protected:
    void OnDetach() override;

private:
    struct Item {
        std::string title, line;
        const Sprite* icon = nullptr;
        BannerLook look;
    };
    void Begin(const Item& item);
    void Paint();
    // 0: out of sight, 1: in place.
    float Progress() const;

    std::deque<Item> waiting;
    Item shown;
    Phase phase = Phase::IDLE;
    int count = 0;  // frames into the phase
    UiImage* plate = nullptr;
    UiImage* iconImage = nullptr;
    SpriteText* titleText = nullptr;
    SpriteText* lineText = nullptr;
};
