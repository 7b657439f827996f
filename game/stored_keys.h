#pragma once
// Every key of the preference store, in one place, so all parts of the game agree on one
// vocabulary. Booleans are stored as 0 and 1; a missing integer reads as 0.

#include <string>
#include <string_view>

#include "world/pos.h"

namespace StoredKeys {

inline constexpr const char* GEMS = "gems";                // int: the HUD's gem count
inline constexpr const char* TOTAL_GEMS = "totalGems";     // int: all gems ever collected
inline constexpr const char* UPDATE_COUNT = "updateCount";  // int: the stored-data version
inline constexpr const char* CHECKPOINT = "checkpoint";    // string: the current checkpoint's chunk
inline constexpr const char* MUTE_SFX = "muteSfx";         // int: 1 when effects are muted
inline constexpr const char* MUTE_MUSIC = "muteMusic";     // int: 1 when music is muted
// int: 0 lets the game run on in the background (default 1: pause when the focus goes)
inline constexpr const char* PAUSE_ON_FOCUS_LOSS = "pauseOnFocusLoss";
// ints: the window as the last run in a window left it (size and place when not full
// screen, and whether it was full screen)
inline constexpr const char* WINDOW_WIDTH = "windowWidth";
inline constexpr const char* WINDOW_HEIGHT = "windowHeight";
inline constexpr const char* WINDOW_X = "windowX";
inline constexpr const char* WINDOW_Y = "windowY";
inline constexpr const char* FULLSCREEN = "fullscreen";

// int: 1 when the checkpoint of that chunk is unlocked.
inline std::string CheckpointUnlocked(std::string_view chunkName) {
    return "checkpoint:" + std::string(chunkName);
}

// int: 1 when the gem made from cell (chunk-local) of the chunk has been collected, as in
// "c12(4,7)GemA".
inline std::string GemCollected(std::string_view chunkName, Pos cell, std::string_view gemTileName) {
    return std::string(chunkName) + cell.ToString() + std::string(gemTileName);
}

// The gem's tile name as written in a chunk cell: the turn and mirror suffix ("+" and "%")
// removed, and a bare "Gem" taken as "GemA".
std::string GemTileNameFromCell(std::string_view cellName);

// GemCollected for a gem as the chunk reader sees it, from the cell's own name.
inline std::string GemCollectedFromCell(std::string_view chunkName, Pos cell,
                                        std::string_view cellName) {
    return GemCollected(chunkName, cell, GemTileNameFromCell(cellName));
}

// int: a persistent achievement counter.
inline std::string Tracking(std::string_view counterName) {
    return "tracking_" + std::string(counterName);
}

}  // namespace StoredKeys
