#pragma once
// Pipe: one piece of a pipe network, two cells a side. Straight pieces, corners, the
// four-way junction and the two mouths; the chunk's turns and mirror turn its open sides.
// A mouth's sensor draws the character in (it travels piece by piece, Player's PIPE state)
// and ignores it for EXIT_DELAY frames after each use. The pieces' bodies are walls of both
// worlds, so the travel finds the next piece by an overlap query whatever its world.

#include "level/tile.h"

class Collider;

class Pipe : public Tile {
public:
    static constexpr int EXIT_DELAY = 10;
    // Reversing at most this many frames after leaving a side mouth goes back in.
    static constexpr int REENTRY_FRAMES = 5;
    static constexpr int PIECES = 10;
    static constexpr int NEVER_USED = -10;
    // Open sides of piece n (1 to 10) in world w before any turn; NONE for another n.
    static TileDir TileDirs(World w, int piece);
    // The mouth's open side for piece n (7 LEFT, 8 RIGHT), before any turn; NONE otherwise.
    static TileDir MouthDir(int piece);

    Pipe(TileContext* map, const TileDef& def);
    void Built() override;

    // The sensor met the character: it goes in when the mouth is ready and the character idle.
    void Hit(Collider& c);
    void EnterPipe();
    void UsePipe();
    void Reset() override { exitCount = NEVER_USED; }
    void Kill(bool pool) override;
    // Frames since the last use, by the game's frame count.
    int FramesSinceUse() const;

    TileDir pipeDir = TileDir::NONE;   // open sides, turned as the cell is
    TileDir entryDir = TileDir::NONE;  // a mouth's open side; NONE for other pieces
    bool isCorner = false;
    int exitCount = NEVER_USED;
    Collider* sensor = nullptr;

private:
    void TakeColliders();
};
