#pragma once
// CheckpointProgress: the game's side of checkpoints and stop poles: the character they
// stop, the current checkpoint (stored under StoredKeys::CHECKPOINT) and the chunk the
// next game starts at. The game controller owns it; poles and checkpoints reach it
// through their game's link, so they never include the player, nor it them, and it
// includes neither of them.

#include <functional>

class Checkpoint;
class Chunk;
class Player;
class Tile;

class CheckpointProgress {
public:
    // Makes c (of chunk) the character's current checkpoint and stores it; the previous
    // one, for c to turn back to its unlocked look. Null, and nothing changes, without a
    // character.
    Checkpoint* MakeCurrent(Checkpoint& c, Chunk& chunk);
    bool HasCharacter() const { return player != nullptr; }
    // Whether c is the character's current checkpoint.
    bool IsCurrent(const Checkpoint& c) const;
    // c leaves the map: the character must not keep it.
    void Forget(const Checkpoint& c);

    // The character stops in its standing pose until the next direction.
    void StopCharacter();
    // The prompt after a stop at an unlocked checkpoint.
    void OpenPrompt();
    // Arms source's landing action: run when the character next stands on a floor.
    void ArmLanding(const Tile& source, std::function<void()> action);
    // Drops a landing action still pending for source.
    void CancelLanding(const Tile& source);

    // The stored checkpoint's chunk when the chain knows it, else the first chunk.
    static Chunk* StoredCheckpoint();

    // Told each time a checkpoint becomes the current one (the start's included), with its chunk.
    std::function<void(const Chunk& chunk)> reached;
    Player* player = nullptr;          // the character of the running game, null without one
    Chunk* checkpointChunk = nullptr;  // the chunk of the current checkpoint: the game restarts there
};
