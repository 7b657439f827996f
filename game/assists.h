#pragma once
// Assists: the player's assist options, each stored, each off by default. Game speed slows
// the wall clock only (the game still counts 30 frame updates per game second), so
// replays and the state hash are those of full speed. Forgiving input keeps a jump or
// swap pressed a few frames too early; invincibility turns hazards harmless and brings a
// fall back to the last safe ground (and earns no achievements or best times). Each
// setter applies at once and stores the option.

#include <string>

#include "actors/player_assists.h"
#include "game/assist_options.h"
#include "platform/input.h"

class Assists {
public:
    static constexpr int MIN_SPEED = 50, MAX_SPEED = 100, SPEED_STEP = 10;  // percent
    static constexpr int MIN_FORGIVING = 2, MAX_FORGIVING = 6;              // frame updates

    using Options = AssistOptions;

    // Reads the stored options (a bad value logged and taken as off) and applies them.
    static void Load();
    static const Options& Get();
    // Each clamped to its range (50-100 in steps of 10; 0 or 2-6), applied and stored.
    static void SetGameSpeed(int percent);
    static void SetForgivingInput(int frames);
    static void SetInvincible(bool on);
    static void SetFixedButtons(bool on);
    static void SetReducedMotion(bool on);
    static void SetPadNames(PadNames names);
    // "auto", "Xbox", "PlayStation", "Nintendo".
    static std::string PadNamesText(PadNames names);
    // Every option off, stored.
    static void Defaults();

    // The rules the character plays by: those a replay fixes while one runs, else the options.
    static PlayerAssists PlayerRules();
    // A replay's rules for this run (its header, with the run's own switches added).
    static void FixRules(const PlayerAssists& rules);
    // Any option that changes the game is on: achievements and best times are not earned.
    static bool Unearned();
    // The options in force as a JSON object ("{}" when none): {"gameSpeed":50,...}.
    static std::string Json();
    // "50%"; "off" or the frames in milliseconds ("100 ms"), as the settings page shows them.
    static std::string SpeedText(int percent);
    static std::string ForgivingText(int frames);

    static void Reset();  // every option off, no replay's rules, nothing read or stored
};
