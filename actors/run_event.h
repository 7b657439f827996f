#pragma once
// RunEvent: a moment of a run that the game counts (GameLink::Count). The game's run
// ledger (game/run_ledger.h) keeps one count per kind and answers the ones that do more
// (the stored gem count, the kill and swap achievements, the analytics). A new kind is
// one value here, before KINDS, and one line in the ledger's answer.

#include <cstddef>

enum class RunEvent {
    GEM,           // a gem was taken
    KILL,          // an enemy was killed (told with its tile id)
    PIPE_JOURNEY,  // a pipe journey ended
    TELEPORT,      // the character passed a portal
    SPRING,        // a spring threw the character
    CROSSING,      // the character swapped through the ground
    DEATH,         // the character died
    ENDING,        // the end cannon started the ending
    KINDS          // the number of kinds, not a kind
};

constexpr size_t RUN_EVENT_KINDS = size_t(RunEvent::KINDS);
