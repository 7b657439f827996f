#pragma once
// DeviceWords: a text that names what the player is using. Each frame update it asks
// Input::LastDevice() and, when the device has changed, lays out the words for it: the
// keys, the pad's button, or a tap or swipe for the mouse and touch screens.

#include <functional>
#include <string>

#include "platform/behaviour.h"
#include "platform/input.h"

class SpriteText;
class UiImage;

class DeviceWords : public Behaviour {
public:
    static constexpr const char* KIND = "DeviceWords";
    const char* KindName() const override { return KIND; }

    // The title's start: "press return to start", "press A to start", "click to start",
    // "tap to start".
    static std::string StartWords(InputDevice device);
    // The checkpoint stop's way on, with the arrow keys (inserts 0 to 3) for the keys and
    // the d-pad (insert 4) for a pad.
    static std::string GoOnWords(InputDevice device);
    // The same for the fixed buttons: keys and pad are the jump's ("Z / Space", "A").
    static std::string FixedGoOnWords(InputDevice device, const std::string& keys, const std::string& pad);

    // Set before the first update (null text: nothing happens). backing (may be null) is
    // sized to the words, with PAD units round them.
    SpriteText* text = nullptr;
    UiImage* backing = nullptr;
    static constexpr float PAD = 4;
    std::function<std::string(InputDevice)> words;

    void Start() override;
    void Update() override;

private:
    bool shown = false;
    InputDevice device = InputDevice::KEYS;
};
