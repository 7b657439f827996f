#pragma once
// InputBindings: which keys and pad buttons work each of the player's actions. Each action
// has two key slots and two pad-button slots; the d-pad and the left stick always give
// directions (their buttons cannot be bound), and a few keys keep their own job and
// cannot be bound (Escape, F11, F3, F12).
// One key or button works one action only within a scheme: the directions' scheme
// (jump / swap up and down, left, right) and the fixed buttons' (jump, swap, turn, whose
// meaning never changes with the world) may share keys and buttons, as only one of them
// steers at a time; pause, restart and effects are in both. Bindings are stored and read
// back at start-up; Defaults() restores the table the README gives.

#include <array>
#include <string>

#include "platform/input.h"

class InputBindings {
public:
    enum class Action { JUMP_UP = 0, JUMP_DOWN, LEFT, RIGHT, PAUSE, RESTART, EFFECTS, JUMP, SWAP, TURN, COUNT };
    enum class Scheme { DIRECTIONS, FIXED, BOTH };
    static Scheme SchemeOf(Action a);
    static constexpr int ACTIONS = int(Action::COUNT);
    static constexpr int SLOTS = 2;
    static constexpr int NONE = -1;  // an empty slot

    struct Binding {
        std::array<int, SLOTS> keys{NONE, NONE};  // Key codes
        std::array<int, SLOTS> pads{NONE, NONE};  // PadButton values
    };

    static const char* Id(Action a);    // "jumpUp", ... (the stored keys' part)
    static const char* Name(Action a);  // "Jump / swap up", ... (the settings screen's)
    static Binding DefaultBinding(Action a);

    // Reads the stored bindings (a missing or bad value takes the default of its slot).
    static void Load();
    // Every action back to its default, stored.
    static void Defaults();
    static const Binding& Of(Action a) { return state.bindings[size_t(a)]; }

    // Binds key to the action's slot and stores it; on refusal nothing changes and why
    // says why ("F11 is kept for full screen", "W already works Jump / swap up").
    static bool BindKey(Action a, int slot, Key key, std::string* why = nullptr);
    static bool BindPadButton(Action a, int slot, PadButton button, std::string* why = nullptr);
    static void ClearKey(Action a, int slot);
    static void ClearPadButton(Action a, int slot);

    // A key with a job of its own (Escape, F11, F3, F12): its job, else null.
    static const char* ReservedFor(Key key);

    // The action's keys or buttons as text: "Up / W", "Y / Left Shoulder", "-" for none.
    static std::string KeysText(Action a);
    static std::string PadText(Action a);
    // A pad button's name short enough for one cell of the controls page ("L Shoulder").
    static std::string ShortPadName(PadButton button);

    // This frame: an action's key or button held (or tapped since the last update), or
    // pressed this frame.
    static bool Held(Action a) { return KeyHeld(a) || PadHeld(a); }
    static bool KeyHeld(Action a);
    static bool PadHeld(Action a);
    static bool Pressed(Action a);

    static void Reset();  // every action at its default, nothing read or stored

private:
    static void Store(Action a);
    struct State {
        std::array<Binding, ACTIONS> bindings;
        State();
    };
    // One per process, as there is one player.
    static State state;
};
