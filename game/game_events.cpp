// The game's moments as the analytics screen views they are sent as.

#include <algorithm>
#include <cstdint>
#include <string>

#include "actors/checkpoint_progress.h"
#include "game/game_controller.h"
#include "platform/log.h"
#include "services/game_services.h"
#include "world/chunk.h"

std::string GameController::GameEventText(const std::string& id) {
    const Chunk* stored = CheckpointProgress::StoredCheckpoint();
    const int at = stored ? std::max(stored->index, 0) : 0;
    if (id == "Main") return "Enter Game At:" + std::to_string(at);
    if (id == "Death") return "Died At:" + std::to_string(at);
    if (id == "Gems") {
        const int64_t total = RunLedger::TotalGems();  // wide: the bracket's top passes INT32_MAX
        const int64_t lower = total < 5 ? 1 : total / 5 * 5;
        const int64_t upper = (total < 5 ? 0 : lower) + 4;
        return "Total Gems: " + std::to_string(lower) + "-" + std::to_string(upper);
    }
    return "";
}

void GameController::TrackGameEvents(const std::string& id) {
    if (!LogOutput::DebugLinesWritten()) return;  // screen views are only logged
    const std::string text = GameEventText(id);
    if (!text.empty()) GameServices::TrackScreenView(text);
}
