#include "actors/game_link.h"

std::function<bool()> GameLink::idle;
std::function<void()> GameLink::protectPhysics;
std::function<void(Checkpoint&)> GameLink::unlockCheckpoint;
std::function<void()> GameLink::openPrompt;

void GameLink::Reset() {
    idle = nullptr;
    protectPhysics = nullptr;
    unlockCheckpoint = nullptr;
    openPrompt = nullptr;
}
