/*
 * Holds which keys and pad buttons work each action, and answers whether an action is held or
 * pressed. Load starts from the defaults in INFO, lays the stored choices over them and then
 * removes double bindings. The Bind and Clear methods change the shared state first and then store
 * the whole action, so memory and store agree after each change. Two actions may share a key only
 * when their schemes never apply together, which Clash decides for both loading and binding.
 */
#include "game/input_bindings.h"

#include "platform/preference_store.h"
#include "util/stored_keys.h"

InputBindings::State InputBindings::state;

namespace {

using Action = InputBindings::Action;

struct ActionInfo {
    const char* id;
    const char* name;
    InputBindings::Binding defaults;
};

constexpr int K(Key k) { return int(k); }
constexpr int B(PadButton b) { return int(b); }
constexpr int NO = InputBindings::NONE;

// Indexed by int(Action), so the rows must keep the enum's order. The id is used to build the
// names of the stored settings: changing one loses the player's saved bindings for that action.
const ActionInfo INFO[InputBindings::ACTIONS] = {
    {"jumpUp", "Jump / swap up", {{K(Key::UP), K(Key::W)}, {B(PadButton::Y), B(PadButton::LEFT_SHOULDER)}}},
    {"jumpDown", "Jump / swap down", {{K(Key::DOWN), K(Key::S)}, {B(PadButton::A), NO}}},
    {"left", "Left", {{K(Key::LEFT), K(Key::A)}, {B(PadButton::X), NO}}},
    {"right", "Right", {{K(Key::RIGHT), K(Key::D)}, {B(PadButton::B), B(PadButton::RIGHT_SHOULDER)}}},
    {"pause", "Pause", {{K(Key::P), NO}, {B(PadButton::START), NO}}},
    {"restart", "Restart", {{K(Key::R), NO}, {NO, NO}}},
    {"effects", "Effects on / off", {{K(Key::NUM_0), NO}, {NO, NO}}},
    {"jump", "Fixed: jump", {{K(Key::Z), K(Key::SPACE)}, {B(PadButton::A), NO}}},
    {"swap", "Fixed: swap", {{K(Key::X), NO}, {B(PadButton::X), NO}}},
    {"turn", "Fixed: turn", {{K(Key::C), NO}, {B(PadButton::B), NO}}},
};

// Two actions of the same scheme (or of both) cannot share a key or button.
bool Clash(int a, int b) {
    // Jump down and the fixed jump both start on pad button A, which is allowed because DIRECTIONS
    // and FIXED differ. Pause is BOTH, so it clashes with every action.
    const auto sa = InputBindings::SchemeOf(Action(a)), sb = InputBindings::SchemeOf(Action(b));
    return sa == InputBindings::Scheme::BOTH || sb == InputBindings::Scheme::BOTH || sa == sb;
}

bool ValidKey(int k) { return k > 0 && k < 512; }
// Button 0 is a real button, while key 0 is refused above.
bool ValidPad(int b) { return b >= 0 && b < int(PadButton::COUNT); }
// Relies on the d-pad buttons standing next to each other in PadButton, from DPAD_UP to
// DPAD_RIGHT.
bool IsDpad(int b) { return b >= int(PadButton::DPAD_UP) && b <= int(PadButton::DPAD_RIGHT); }

// name must return a std::string, as the separator in front of it is a plain literal. Empty slots
// are left out, so a binding with only its second slot filled shows that one name without a
// separator.
template <class Slots, class Namer>
std::string SlotsText(const Slots& slots, Namer name) {
    std::string text;
    for (int v : slots) {
        if (v == NO) continue;
        text += (text.empty() ? "" : " / ") + name(v);
    }
    return text.empty() ? "-" : text;
}

}  // namespace

// The static state is defined above INFO and built through this constructor, so INFO must stay
// plain constant data that is ready before dynamic initialisation.
InputBindings::State::State() {
    for (int a = 0; a < ACTIONS; ++a) bindings[size_t(a)] = INFO[a].defaults;
}

// An action added without a case here counts as BOTH and so clashes with all the others.
InputBindings::Scheme InputBindings::SchemeOf(Action a) {
    switch (a) {
        case Action::JUMP_UP:
        case Action::JUMP_DOWN:
        case Action::LEFT:
        case Action::RIGHT: return Scheme::DIRECTIONS;
        case Action::JUMP:
        case Action::SWAP:
        case Action::TURN: return Scheme::FIXED;
        default: return Scheme::BOTH;
    }
}

const char* InputBindings::Id(Action a) { return INFO[int(a)].id; }
const char* InputBindings::Name(Action a) { return INFO[int(a)].name; }
InputBindings::Binding InputBindings::DefaultBinding(Action a) { return INFO[int(a)].defaults; }

const char* InputBindings::ReservedFor(Key key) {
    switch (key) {
        case Key::ESCAPE: return "the pause panel and going back";
        case Key::F11: return "full screen";
        case Key::F3: return "the debug line";
        case Key::F12: return "screenshots";
        default: return nullptr;
    }
}

void InputBindings::Load() {
    state = State();
    for (int a = 0; a < ACTIONS; ++a) {
        Binding& b = state.bindings[size_t(a)];
        for (int slot = 0; slot < SLOTS; ++slot) {
            const std::string keyKey = StoredKeys::BoundKey(INFO[a].id, slot);
            const std::string padKey = StoredKeys::BoundPadButton(INFO[a].id, slot);
            if (Prefs::HasKey(keyKey)) {
                const int k = Prefs::GetInt(keyKey, NO);
                // A stored NONE is accepted, so a slot the player cleared stays empty. A key that
                // is out of range or reserved is ignored, and the slot keeps its default.
                if (k == NO || (ValidKey(k) && !ReservedFor(Key(k)))) b.keys[size_t(slot)] = k;
            }
            if (Prefs::HasKey(padKey)) {
                const int p = Prefs::GetInt(padKey, NO);
                if (p == NO || (ValidPad(p) && !IsDpad(p))) b.pads[size_t(slot)] = p;
            }
        }
    }
    // A store edited by hand may bind one key twice: the later action loses it.
    for (int a = 0; a < ACTIONS; ++a)
        for (int slot = 0; slot < SLOTS; ++slot)
            for (int other = 0; other < a; ++other)
                for (int s = 0; s < SLOTS && Clash(a, other); ++s) {
                    // Rows are settled from first to last, so each is compared only with rows
                    // already final. If the store binds restart to P while pause still has it,
                    // restart's slot becomes NONE. Only memory changes; the store keeps its entry.
                    int& k = state.bindings[size_t(a)].keys[size_t(slot)];
                    int& p = state.bindings[size_t(a)].pads[size_t(slot)];
                    if (k != NO && k == state.bindings[size_t(other)].keys[size_t(s)]) k = NO;
                    if (p != NO && p == state.bindings[size_t(other)].pads[size_t(s)]) p = NO;
                }
}

// Overwrites the stored bindings too, unlike Reset, after which a Load brings them back.
void InputBindings::Defaults() {
    state = State();
    for (int a = 0; a < ACTIONS; ++a) Store(Action(a));
}

void InputBindings::Store(Action a) {
    const Binding& b = Of(a);
    for (int slot = 0; slot < SLOTS; ++slot) {
        Prefs::SetInt(StoredKeys::BoundKey(Id(a), slot), b.keys[size_t(slot)]);
        Prefs::SetInt(StoredKeys::BoundPadButton(Id(a), slot), b.pads[size_t(slot)]);
    }
}

// Never takes a key away from another action: a clash is refused, and state and store stay
// untouched. why may be null; it is written only on refusal.
bool InputBindings::BindKey(Action a, int slot, Key key, std::string* why) {
    if (slot < 0 || slot >= SLOTS || !ValidKey(int(key))) {
        if (why) *why = "no such key";
        return false;
    }
    // Load ignores reserved keys as well, so one accepted here would be gone after the next Load.
    if (const char* job = ReservedFor(key)) {
        if (why) *why = Input::KeyName(key) + " is kept for " + job;
        return false;
    }
    // Only the slot being set is skipped. The same key in the action's other slot is refused too,
    // while setting a slot to the key it already holds succeeds.
    for (int other = 0; other < ACTIONS; ++other)
        for (int s = 0; s < SLOTS; ++s)
            if ((other != int(a) || s != slot) && Clash(int(a), other) &&
                state.bindings[size_t(other)].keys[size_t(s)] == int(key)) {
                if (why) *why = Input::KeyName(key) + " already works " + INFO[other].name;
                return false;
            }
    state.bindings[size_t(a)].keys[size_t(slot)] = int(key);
    Store(a);
    return true;
}

// Follows the same steps as BindKey, with the d-pad in the place of the reserved keys.
bool InputBindings::BindPadButton(Action a, int slot, PadButton button, std::string* why) {
    if (slot < 0 || slot >= SLOTS || !ValidPad(int(button))) {
        if (why) *why = "no such button";
        return false;
    }
    if (IsDpad(int(button))) {
        if (why) *why = "the d-pad always steers";
        return false;
    }
    for (int other = 0; other < ACTIONS; ++other)
        for (int s = 0; s < SLOTS; ++s)
            if ((other != int(a) || s != slot) && Clash(int(a), other) &&
                state.bindings[size_t(other)].pads[size_t(s)] == int(button)) {
                if (why) *why = Input::PadButtonName(button) + " already works " + INFO[other].name;
                return false;
            }
    state.bindings[size_t(a)].pads[size_t(slot)] = int(button);
    Store(a);
    return true;
}

// NONE is stored rather than the entry removed, because Load would fill a missing entry with the
// default again.
void InputBindings::ClearKey(Action a, int slot) {
    if (slot < 0 || slot >= SLOTS) return;
    state.bindings[size_t(a)].keys[size_t(slot)] = NONE;
    Store(a);
}

void InputBindings::ClearPadButton(Action a, int slot) {
    if (slot < 0 || slot >= SLOTS) return;
    state.bindings[size_t(a)].pads[size_t(slot)] = NONE;
    Store(a);
}

// A key without a name is shown by its number, such as "key 300", so that it does not look like an
// empty slot.
std::string InputBindings::KeysText(Action a) {
    return SlotsText(Of(a).keys, [](int k) {
        const std::string name = Input::KeyName(Key(k));
        return name.empty() ? "key " + std::to_string(k) : name;
    });
}

std::string InputBindings::PadText(Action a) {
    return SlotsText(Of(a).pads, [](int b) { return Input::PadButtonName(PadButton(b)); });
}

std::string InputBindings::ShortPadName(PadButton button) {
    std::string name = Input::PadButtonName(button);
    // rfind from position 0 matches only at the start of the name. A name shortened by the first
    // pair begins with "L ", so the second pair cannot match it.
    for (const auto& [longer, shorter] : {std::pair{"Left ", "L "}, std::pair{"Right ", "R "}})
        if (name.rfind(longer, 0) == 0) name = shorter + name.substr(std::string(longer).size());
    return name;
}

// Either report is enough, so a short tap that only GetKeyDown shows still counts as held.
bool InputBindings::KeyHeld(Action a) {
    for (int k : Of(a).keys)
        if (k != NONE && (Input::GetKey(Key(k)) || Input::GetKeyDown(Key(k)))) return true;
    return false;
}

bool InputBindings::PadHeld(Action a) {
    for (int p : Of(a).pads)
        if (p != NONE && (Input::GetPadButton(PadButton(p)) || Input::GetPadButtonDown(PadButton(p)))) return true;
    return false;
}

// Looks at the down reports alone, so holding a key does not press again, and takes keys and pad
// together.
bool InputBindings::Pressed(Action a) {
    const Binding& b = Of(a);
    for (int k : b.keys)
        if (k != NONE && Input::GetKeyDown(Key(k))) return true;
    for (int p : b.pads)
        if (p != NONE && Input::GetPadButtonDown(PadButton(p))) return true;
    return false;
}

void InputBindings::Reset() { state = State(); }
