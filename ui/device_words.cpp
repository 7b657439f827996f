/*
 * Picks a prompt for the input device in use and keeps a text and its backing plate up to date
 * with it. The static functions only build strings; Update calls whichever of them, or other
 * function, was stored in words, and does so again only when the device changes.
 */
#include "ui/device_words.h"

#include <algorithm>

#include "gfx/sprite_text.h"
#include "platform/ui_parts.h"

std::string DeviceWords::StartWords(InputDevice device) {
    switch (device) {
        case InputDevice::KEYS: return "press return to start";
        case InputDevice::PAD: return "press A to start";
        case InputDevice::MOUSE: return "click to start";
        case InputDevice::TOUCH: return "tap to start";
    }
    // Reached only by a value outside the four devices.
    return "";
}

std::string DeviceWords::GoOnWords(InputDevice device) {
    switch (device) {
        case InputDevice::KEYS: return "press an arrow|~0~~1~~2~~3~ to go on";
        case InputDevice::PAD: return "push the d-pad|~4~ to go on";
        case InputDevice::MOUSE:
        case InputDevice::TOUCH: return "swipe any way|to go on";
    }
    return "";
}

std::string DeviceWords::FixedGoOnWords(InputDevice device, const std::string& keys, const std::string& pad) {
    switch (device) {
        case InputDevice::KEYS: return "press " + keys + "|to go on";
        case InputDevice::PAD: return "press " + pad + "|to go on";
        case InputDevice::MOUSE:
        case InputDevice::TOUCH: return GoOnWords(device);
    }
    return "";
}

// Lays the words out at once instead of waiting for the first frame update.
void DeviceWords::Start() { Update(); }

void DeviceWords::Update() {
    if (!text || !words) return;
    const InputDevice now = Input::LastDevice();
    // The shown flag forces the first layout even when the device is KEYS, the value device starts
    // with.
    if (shown && now == device) return;
    shown = true;
    device = now;
    text->SetText(words(now));
    if (backing) {
        float width = 0, height = 0;
        for (int i = 0; i < text->LineCount(); ++i) width = std::max(width, text->GetLine(i).width);
        height = text->LineHeightsTotal();
        // Words 100 wide and 20 high get a plate of 108 by 24.
        backing->size = Vec2(width + 2 * PAD, height + PAD);
    }
}
