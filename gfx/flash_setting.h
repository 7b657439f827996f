#pragma once
// FlashSetting: whether the game may flash white (the player's comfort option, on by
// default). Off, the white curtain and the spawn and checkpoint flashes become short fades.

class FlashSetting {
public:
    static void Set(bool value) { on = value; }
    static bool On() { return on; }

private:
    static inline bool on = true;  // one player per process
};
