#pragma once
// Process start-up of the game after the command line: log file, store, seed, the level.

#include "app/command_line.h"
#include "game/init_game.h"

// Opens the log and the preference store, runs the start-up sequence and the game.
// Returns the process exit status: 1, with one line saying why, when there is nothing to
// play.
int RunGame(const Options& options);

// The game's own steps of the start-up sequence: the achievements, the sound manager,
// the stored gem counts (with the stored-data check), the local game services and the
// analytics start.
class GameStartUpSteps : public StartUpSteps {
public:
    void AchievementsInit() const override;
    void SoundManagerInit() const override;
    void InitScores() const override;
    void GameServicesInit() const override;
    void StartAnalytics() const override;
};

// The start-up sequence once the store is open: the data folder, audio, then InitGame::Go
// with the game's steps and the level source.
void StartUpGame(const Options& options);
