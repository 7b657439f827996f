/*
 * Holds the assist options in the state shared with ComfortSettings and passes each change on to
 * the part that acts on it: the clock, the camera, the flashes or the input. Setters change the
 * state, apply it and store it; Load goes the other way, from the store to the state and those
 * parts. PlayerRules is what play must go by, since a replay's fixed rules override the options
 * there, while Get returns the options alone. Load and SetReducedMotion read
 * ComfortSettings::Flashes(), so that option must be in force first.
 */
#include "game/assists.h"

#include <algorithm>

#include "game/comfort_settings.h"
#include "gfx/camera_control.h"
#include "gfx/flash_setting.h"
#include "platform/game_time.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "util/stored_keys.h"


namespace {

// The one player's assists live with the other options (ComfortSettings' state).
AssistState& S() { return ComfortSettings::AssistsState(); }

// Rounds to the nearest step, halves up: 74 gives (74 + 5) / 10 * 10 = 70 and 75 gives 80, while
// 30 is first raised to 50.
int ClampSpeed(int percent) {
    const int stepped = (std::clamp(percent, Assists::MIN_SPEED, Assists::MAX_SPEED) + Assists::SPEED_STEP / 2) /
                        Assists::SPEED_STEP * Assists::SPEED_STEP;
    // Clamped again so that the result stays in range even if a limit is changed to something that
    // is not a multiple of the step.
    return std::clamp(stepped, Assists::MIN_SPEED, Assists::MAX_SPEED);
}

// Zero and below mean off; 1 is raised to 2 and 9 lowered to 6, as there is no setting between off
// and the minimum.
int ClampForgiving(int frames) {
    return frames <= 0 ? 0 : std::clamp(frames, Assists::MIN_FORGIVING, Assists::MAX_FORGIVING);
}

// A stored value outside its range is a hand-edited store: said once, then the default.
int ReadStored(const char* key, int fallback, bool (*valid)(int)) {
    const int value = Prefs::GetInt(key, fallback);
    // The fallback is returned without this test, so callers must pass one that is valid.
    if (valid(value)) return value;
    Log("stored %s %d is out of range; using %d", key, value, fallback);
    return fallback;
}

}  // namespace

const Assists::Options& Assists::Get() { return S().options; }

// Starts from fresh options and writes nothing back, so a bad stored value stays in the store
// until its setter runs. Rules fixed by a replay are left alone.
void Assists::Load() {
    S().options = Options();
    S().options.gameSpeed = ReadStored(StoredKeys::GAME_SPEED, MAX_SPEED,
                                         [](int v) { return v >= MIN_SPEED && v <= MAX_SPEED && v % SPEED_STEP == 0; });
    S().options.forgivingInput = ReadStored(StoredKeys::FORGIVING_INPUT, 0,
                                              [](int v) { return v == 0 || (v >= MIN_FORGIVING && v <= MAX_FORGIVING); });
    const auto flag = [](int v) { return v == 0 || v == 1; };
    S().options.invincible = ReadStored(StoredKeys::INVINCIBLE, 0, flag) == 1;
    S().options.fixedButtons = ReadStored(StoredKeys::FIXED_BUTTONS, 0, flag) == 1;
    S().options.reducedMotion = ReadStored(StoredKeys::REDUCED_MOTION, 0, flag) == 1;
    CameraControl::SetReducedMotion(S().options.reducedMotion);
    // Flashes need both the player's flash option and no reduced motion. SetReducedMotion uses the
    // same condition; keep the two alike.
    FlashSetting::Set(ComfortSettings::Flashes() && !S().options.reducedMotion);
    // The number is cast straight to the enum and SetPadNames stores it the same way, so
    // renumbering PadNames would change what stored values mean.
    S().options.padNames = PadNames(ReadStored(StoredKeys::PAD_NAMES, 0, [](int v) { return v >= 0 && v <= 3; }));
    Input::SetPadNames(S().options.padNames);
    Time::clock.pacing.speedPercent = S().options.gameSpeed;
}

void Assists::SetGameSpeed(int percent) {
    S().options.gameSpeed = ClampSpeed(percent);
    Time::clock.pacing.speedPercent = S().options.gameSpeed;
    // Stores the clamped value, not the one asked for, so that Load's range and step test accepts
    // it.
    Prefs::SetInt(StoredKeys::GAME_SPEED, S().options.gameSpeed);
}

void Assists::SetForgivingInput(int frames) {
    S().options.forgivingInput = ClampForgiving(frames);
    Prefs::SetInt(StoredKeys::FORGIVING_INPUT, S().options.forgivingInput);
}

void Assists::SetInvincible(bool on) {
    S().options.invincible = on;
    Prefs::SetInt(StoredKeys::INVINCIBLE, on ? 1 : 0);
}

void Assists::SetFixedButtons(bool on) {
    S().options.fixedButtons = on;
    Prefs::SetInt(StoredKeys::FIXED_BUTTONS, on ? 1 : 0);
}

void Assists::SetReducedMotion(bool on) {
    S().options.reducedMotion = on;
    CameraControl::SetReducedMotion(on);
    FlashSetting::Set(ComfortSettings::Flashes() && !on);
    Prefs::SetInt(StoredKeys::REDUCED_MOTION, on ? 1 : 0);
}

void Assists::SetPadNames(PadNames names) {
    S().options.padNames = names;
    Input::SetPadNames(names);
    Prefs::SetInt(StoredKeys::PAD_NAMES, int(names));
}

std::string Assists::PadNamesText(PadNames names) {
    switch (names) {
        case PadNames::AUTO: return "auto";
        case PadNames::PLAYSTATION: return "PlayStation";
        case PadNames::NINTENDO: return "Nintendo";
        default: return "Xbox";
    }
}

// Goes through the setters so that each default is applied and stored, unlike Reset, which leaves
// the store alone.
void Assists::Defaults() {
    SetGameSpeed(MAX_SPEED);
    SetForgivingInput(0);
    SetInvincible(false);
    SetFixedButtons(false);
    SetReducedMotion(false);
    SetPadNames(PadNames::AUTO);
}

PlayerAssists Assists::PlayerRules() {
    if (S().rulesFixed) return S().fixedRules;
    // Filled by position: the order must match the fields of PlayerAssists.
    return {S().options.forgivingInput, S().options.invincible};
}

// The rules stay in force until Reset; changing an option meanwhile is stored but does not alter
// PlayerRules.
void Assists::FixRules(const PlayerAssists& rules) {
    S().rulesFixed = true;
    S().fixedRules = rules;
}

// Invincibility alone counts; a lower speed or forgiving input still earns. While a replay's rules
// are fixed, theirs decide.
bool Assists::Unearned() { return PlayerRules().invincible; }

// Takes forgiving input and invincibility from the rules in force, but speed, buttons and motion
// from the options. Half speed with invincibility gives {"gameSpeed":50,"invincible":true}; the
// pad names are left out.
std::string Assists::Json() {
    const PlayerAssists rules = PlayerRules();
    std::string json;
    const auto add = [&json](const std::string& field) { json += (json.empty() ? "" : ",") + field; };
    if (S().options.gameSpeed != MAX_SPEED) add("\"gameSpeed\":" + std::to_string(S().options.gameSpeed));
    if (rules.forgivingFrames > 0) add("\"forgivingInput\":" + std::to_string(rules.forgivingFrames));
    if (rules.invincible) add("\"invincible\":true");
    if (S().options.fixedButtons) add("\"fixedButtons\":true");
    if (S().options.reducedMotion) add("\"reducedMotion\":true");
    return "{" + json + "}";
}

std::string Assists::SpeedText(int percent) { return std::to_string(percent) + "%"; }

std::string Assists::ForgivingText(int frames) {
    if (frames <= 0) return "off";
    // Rounded to the nearest millisecond: 2 frames are 67 ms.
    const int ms = (frames * 1000 + Time::FRAMES_PER_SECOND / 2) / Time::FRAMES_PER_SECOND;
    return std::to_string(ms) + " ms";
}

void Assists::Reset() {
    S() = AssistState();
    // The clock and the camera were handed their values by the setters, so replacing the state
    // does not reach them.
    Time::clock.pacing.speedPercent = MAX_SPEED;
    CameraControl::SetReducedMotion(false);
}
