#pragma once
// What a run reports at its end (--stats) beyond frame times: the player, deaths and the
// checkpoints. The game controller and the player fill these while a game runs; until
// then there is no player, no death, and the checkpoints come from the preference store.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct PlayerFigures {
    float x = 0, y = 0;   // world units
    std::string world;    // "A" or "B"
    std::string state;    // the player's state name ("IDLE", "SWAP", ...)
};

class RunFigures {
public:
    static int deaths;  // deaths in this run
    static int gemsTaken;  // gems taken in this run
    // Enemies killed in this run, by kind (walkers too, which no achievement counts).
    struct Kills {
        int bat = 0, walker = 0, runner = 0, shooter = 0;
    };
    static Kills kills;
    // Counts a killed enemy by its tile id ("BatA", "WalkerB", "RunnerA", "ShooterB");
    // other ids count nothing.
    static void CountKill(const std::string& id);
    static int pipes;      // pipe journeys finished in this run
    static int teleports;  // portal passages in this run
    static bool ended;  // the end cannon started the ending in this run
    static int springs;  // spring boosts in this run

    // The stored checkpoint's chunk ("" when none is stored).
    static std::string CheckpointChunk();
    // Chunks of the chain whose checkpoint is unlocked in the store.
    static int UnlockedCheckpoints();

    static void Reset();  // no deaths, gems, kills, ending or boosts
};
