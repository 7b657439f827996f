#pragma once
// Every key of the preference store, in one place and below every part that reads or
// writes one (the chunk reader, the sound manager, the level objects, the controller), so
// all agree on one vocabulary. Booleans are stored as 0 and 1; a missing integer reads 0.

#include <string>
#include <string_view>


namespace StoredKeys {

inline constexpr const char* GEMS = "gems";                // int: the HUD's gem count
inline constexpr const char* TOTAL_GEMS = "totalGems";     // int: all gems ever collected
inline constexpr const char* UPDATE_COUNT = "updateCount";  // int: the stored-data version
inline constexpr const char* CHECKPOINT = "checkpoint";    // string: the current checkpoint's chunk
inline constexpr const char* MUTE_SFX = "muteSfx";         // int: 1 when effects are muted
inline constexpr const char* MUTE_MUSIC = "muteMusic";     // int: 1 when music is muted
// ints 0..100: the player's music and effects volumes in percent (default 100)
inline constexpr const char* MUSIC_VOLUME = "musicVolume";
inline constexpr const char* SFX_VOLUME = "sfxVolume";
// int: 0 lets the game run on in the background (default 1: pause when the focus goes)
inline constexpr const char* PAUSE_ON_FOCUS_LOSS = "pauseOnFocusLoss";
// ints: 0 turns the camera's shakes off; 0 turns the white flashes into short fades
// (default 1 each)
inline constexpr const char* SCREEN_SHAKE = "screenShake";
inline constexpr const char* FLASHES = "flashes";
// ints: the window as the last run in a window left it (size and place when not full
// screen, and whether it was full screen)
inline constexpr const char* WINDOW_WIDTH = "windowWidth";
inline constexpr const char* WINDOW_HEIGHT = "windowHeight";
inline constexpr const char* WINDOW_X = "windowX";
inline constexpr const char* WINDOW_Y = "windowY";
inline constexpr const char* FULLSCREEN = "fullscreen";
// ints, the assists (each 0, off, by default): game speed in percent (50-100, 100 when
// missing), frame updates a press is kept (0 or 2-6), invincibility, the fixed buttons, reduced motion
inline constexpr const char* GAME_SPEED = "gameSpeed";
inline constexpr const char* FORGIVING_INPUT = "forgivingInput";
inline constexpr const char* INVINCIBLE = "invincible";
inline constexpr const char* FIXED_BUTTONS = "fixedButtons";
inline constexpr const char* REDUCED_MOTION = "reducedMotion";
// int: the names of the pad's buttons, 0 from the pad, 1 Xbox, 2 PlayStation, 3 Nintendo
inline constexpr const char* PAD_NAMES = "padNames";

// Stored data with an UPDATE_COUNT below this version is erased at start-up.
inline constexpr int VERSION_UPDATE_COUNT = 0;

// int: 1 when the checkpoint of that chunk is unlocked.
inline std::string CheckpointUnlocked(std::string_view chunkName) {
    return "checkpoint:" + std::string(chunkName);
}

// int: 1 when the gem made from chunk-local cell (x, y) of the chunk has been collected,
// as in "c12(4,7)GemA" (the cell in its text form).
inline std::string GemCollected(std::string_view chunkName, int x, int y, std::string_view gemTileName) {
    return std::string(chunkName) + "(" + std::to_string(x) + "," + std::to_string(y) + ")" +
           std::string(gemTileName);
}

// ints: the key code (a USB usage number) and the pad button of a rebindable action's
// slot, as in "bindKey.jumpUp.0"; -1 leaves the slot empty.
inline std::string BoundKey(std::string_view action, int slot) {
    return "bindKey." + std::string(action) + "." + std::to_string(slot);
}
inline std::string BoundPadButton(std::string_view action, int slot) {
    return "bindPad." + std::string(action) + "." + std::to_string(slot);
}

// int: a persistent achievement counter.
inline std::string Tracking(std::string_view counterName) {
    return "tracking_" + std::string(counterName);
}

}  // namespace StoredKeys
