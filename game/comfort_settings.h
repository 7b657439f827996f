#pragma once
// ComfortSettings: the player's comfort options, stored with the other settings: screen
// shake (off: the camera never shakes), flashes (off: the white flashes become short
// fades) and pausing when the window loses the focus. Each setter applies at once.

#include "game/assist_options.h"

class ComfortSettings {
public:
    // Reads the stored options (missing ones are on) and applies them.
    static void Load();
    static void SetScreenShake(bool on);
    static bool ScreenShake();
    static void SetFlashes(bool on);
    static bool Flashes() { return state.flashes; }
    static void SetPauseOnFocusLoss(bool on);
    static bool PauseOnFocusLoss() { return state.pauseOnFocusLoss; }
    // Every option on, stored.
    static void Defaults();

    static void Reset();  // every option on, nothing read or stored

    // The assists' storage (assists.h reads and sets it; nothing else should).
    static AssistState& AssistsState() { return state.assists; }

private:
    // One player per process.
    struct State {
        bool flashes = true;
        bool pauseOnFocusLoss = true;
        AssistState assists;
    };
    static State state;
};
