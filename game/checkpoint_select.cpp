// The checkpoint browser's side of the game controller: its cards and its choice.
#include "game/game_controller.h"
#include "game/game_link_impl.h"

#include "platform/log.h"
#include "platform/preference_store.h"
#include "ui/pop_up.h"
#include "util/stored_keys.h"
#include "world/chunk.h"
#include "world/chunk_tables.h"

std::vector<CheckpointCard> GameController::CheckpointCards() const {
    std::vector<CheckpointCard> cards =
        CheckpointCardsOf(ChunkTables::Records(), ChunkTables::Records().source.mode == LevelSource::Mode::FOLDER);
    for (size_t i = 0; i < cards.size(); ++i) {
        // A card's time covers the stretch from its own checkpoint to the next card's, so the
        // order of the cards matters. With cards c04 and c06, c04 looks up c04 to c06, and c06,
        // the last, looks up c06 to RunTimer::END.
        const std::string to = i + 1 < cards.size() ? cards[i + 1].name : std::string(RunTimer::END);
        if (const std::optional<int64_t> best = timeTrial.BestOf(cards[i].name, to)) cards[i].best = RunTimer::Format(*best);
    }
    return cards;
}

bool GameController::ChooseCheckpoint(const std::string& chunkName) {
    const auto& records = ChunkTables::Records();
    const auto it = records.chunks.find(chunkName);
    Chunk* chunk = it == records.chunks.end() ? nullptr : it->second.get();
    // An unknown name, a negative index and a chunk without a checkpoint are all refused here,
    // before progress or the store is touched.
    if (!chunk || chunk->index < 0 || !chunk->hasCheckpoint) {
        Log("no checkpoint to restart at in chunk '%s'", chunkName.c_str());
        return false;
    }
    // A level read from a folder has every checkpoint open. Otherwise the stored value must be 1,
    // and a missing key reads as 0, so locked.
    const bool unlocked = records.source.mode == LevelSource::Mode::FOLDER ||
                          Prefs::GetInt(StoredKeys::CheckpointUnlocked(chunk->name), 0) == 1;
    if (!unlocked) {
        Log("the checkpoint of chunk '%s' is locked", chunkName.c_str());
        return false;
    }
    Log("restart at the checkpoint of chunk %s", chunk->name.c_str());
    progress.checkpointChunk = chunk;
    // NewGame passes chosenStart to StartChunk.
    if (Debugging()) chosenStart = chunk->name;
    Prefs::SetString(StoredKeys::CHECKPOINT, chunk->name);
    return true;
}
