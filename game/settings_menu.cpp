/*
 * Runs the settings menu over static lists of rows, one list for each page; page, highlighted row
 * and cell say what a press acts on. Activate and Adjust change a setting through the module that
 * owns it, and Value and CellText read it back from there, so the menu holds no copy that could go
 * stale. Choosing a binding cell starts a wait: moving, activating and adjusting then do nothing,
 * and Update, which has to be called each frame, takes the next key or pad button. Back ends a
 * wait first, then leaves the page, then the menu.
 */
#include "game/settings_menu.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_manager.h"
#include "game/assists.h"
#include "game/comfort_settings.h"
#include "platform/input.h"
#include "platform/preference_store.h"
#include "platform/window.h"
#include "util/stored_keys.h"

namespace {

using Action = InputBindings::Action;
using Row = SettingsMenu::Row;
using Item = SettingsMenu::Item;

const std::vector<Row>& OptionRows() {
    static const std::vector<Row> rows = {
        {Item::MUSIC}, {Item::SOUND}, {Item::FULLSCREEN}, {Item::WINDOW_SCALE}, {Item::SCREEN_SHAKE},
        {Item::FLASHES}, {Item::FOCUS_PAUSE}, {Item::CONTROLS}, {Item::ASSISTS}, {Item::DEFAULTS}, {Item::BACK},
    };
    return rows;
}

const std::vector<Row>& AssistRows() {
    static const std::vector<Row> rows = {
        {Item::GAME_SPEED}, {Item::FORGIVING_INPUT}, {Item::INVINCIBLE}, {Item::FIXED_BUTTONS}, {Item::REDUCED_MOTION},
        {Item::PAD_NAMES}, {Item::BACK},
    };
    return rows;
}

// Off, then 2 to 6 frames: Right from off starts at 2, Left from 2 turns it off.
int NextForgiving(int frames, int step) {
    if (frames <= 0) return step > 0 ? Assists::MIN_FORGIVING : 0;
    const int next = frames + step;
    if (next < Assists::MIN_FORGIVING) return 0;
    // Right stays at the maximum here; the wrap from there to off is made in Activate.
    return std::min(next, Assists::MAX_FORGIVING);
}

const std::vector<Row>& ControlRows() {
    // Built on the first call and kept, one row for each action in the order of their numbers,
    // with "back" last. CellText relies on these rows keeping their addresses.
    static const std::vector<Row> rows = [] {
        std::vector<Row> r;
        for (int a = 0; a < InputBindings::ACTIONS; ++a) r.push_back({Item::BINDING, Action(a)});
        r.push_back({Item::BACK});
        return r;
    }();
    return rows;
}

std::string OnOff(bool on) { return on ? "on" : "off"; }

// Muted shows its volume too, as Left / Right still change it.
std::string Volume(bool muted, int percent) { return (muted ? "off " : "") + std::to_string(percent) + "%"; }

// A window's width for a height, keeping the shape it has (16:9 without one).
int WidthFor(int height, int width0, int height0) {
    // A height of 720 gives 1280 without a known shape. From a window of 400 by 300 it gives 960,
    // rounded to the nearest unit where the division is not even.
    if (width0 <= 0 || height0 <= 0) return height * 16 / 9;
    return int(std::lround(double(height) * width0 / height0));
}

}  // namespace

SettingsMenu::SettingsMenu(Window* w, std::function<void()> music, std::function<void()> sfx)
    : window(w), toggleMusic(std::move(music)), toggleSfx(std::move(sfx)) {}

const std::vector<Row>& SettingsMenu::RowsOf(Page p) {
    switch (p) {
        case Page::OPTIONS: return OptionRows();
        case Page::CONTROLS: return ControlRows();
        case Page::ASSISTS: return AssistRows();
    }
    // Reached only by a value outside the enum; the options page stands in for it.
    return OptionRows();
}

int SettingsMenu::MostRows() {
    size_t most = 0;
    for (int p = 0; p < PAGES; ++p) most = std::max(most, RowsOf(Page(p)).size());
    return int(most);
}

void SettingsMenu::Move(int step) {
    if (waiting) return;
    const int n = int(Rows().size());
    // The remainder of a negative number is negative in C++, so n is added before the second one.
    // Up from row 0 of 11 gives -1, then 10, the last row.
    highlighted = ((highlighted + step) % n + n) % n;
}

void SettingsMenu::Highlight(int row, Cell c) {
    // A row outside the page is ignored, so highlighted stays a valid index for Rows().
    if (waiting || row < 0 || row >= int(Rows().size())) return;
    highlighted = row;
    cell = c;
}

// True only for "back" on the options page, which tells the caller to close the menu; on the other
// pages "back" returns to the options.
bool SettingsMenu::Activate() {
    if (waiting) return false;
    const Row& row = Rows()[size_t(highlighted)];
    // Cleared before the switch, so the messages set by Defaults and by a starting wait stay on
    // show.
    message.clear();
    switch (row.item) {
        case Item::MUSIC:
            if (toggleMusic) toggleMusic();
            break;
        case Item::SOUND:
            if (toggleSfx) toggleSfx();
            break;
        case Item::FULLSCREEN: SetFullscreen(!Fullscreen()); break;
        // Wraps: MAX_SCALE % MAX_SCALE + 1 is 1, and a smaller scale goes up by one.
        case Item::WINDOW_SCALE: SetScale(Scale() % MAX_SCALE + 1); break;
        case Item::SCREEN_SHAKE: ComfortSettings::SetScreenShake(!ComfortSettings::ScreenShake()); break;
        case Item::FLASHES: ComfortSettings::SetFlashes(!ComfortSettings::Flashes()); break;
        case Item::FOCUS_PAUSE: ComfortSettings::SetPauseOnFocusLoss(!ComfortSettings::PauseOnFocusLoss()); break;
        case Item::CONTROLS:
        case Item::ASSISTS:
            page = row.item == Item::CONTROLS ? Page::CONTROLS : Page::ASSISTS;
            // The new page may have fewer rows than this one, so the old index could lie outside
            // it.
            highlighted = 0;
            cell = Cell::KEY_1;
            break;
        case Item::GAME_SPEED: {
            // A press steps the speed down and, once below the minimum, starts again from the
            // maximum.
            const int next = Assists::Get().gameSpeed - Assists::SPEED_STEP;
            Assists::SetGameSpeed(next < Assists::MIN_SPEED ? Assists::MAX_SPEED : next);
            break;
        }
        case Item::FORGIVING_INPUT: {
            const int frames = Assists::Get().forgivingInput;
            // A press only goes up: off, 2, 3 and on to 6, then off again.
            Assists::SetForgivingInput(frames >= Assists::MAX_FORGIVING ? 0 : NextForgiving(frames, 1));
            break;
        }
        case Item::INVINCIBLE: Assists::SetInvincible(!Assists::Get().invincible); break;
        case Item::FIXED_BUTTONS: Assists::SetFixedButtons(!Assists::Get().fixedButtons); break;
        case Item::REDUCED_MOTION: Assists::SetReducedMotion(!Assists::Get().reducedMotion); break;
        case Item::PAD_NAMES: Assists::SetPadNames(PadNames((int(Assists::Get().padNames) + 1) % 4)); break;
        case Item::DEFAULTS: Defaults(); break;
        case Item::BACK:
            if (page == Page::OPTIONS) return true;
            Back();
            break;
        case Item::BINDING:
            waiting = true;
            // Makes the next Update skip its reading of the input; otherwise the key or button
            // that chose this cell could be bound to it.
            waitStarted = true;
            message = std::string(IsKeyCell(cell) ? "press a key" : "press a pad button") + " for " +
                      InputBindings::Name(row.action) + " (delete clears, escape cancels)";
            break;
    }
    return false;
}

void SettingsMenu::Adjust(int step) {
    // A step of 0 has to stop here: the on/off rows below would flip, and a binding row would move
    // one cell left.
    if (waiting || step == 0) return;
    const Row& row = Rows()[size_t(highlighted)];
    switch (row.item) {
        case Item::MUSIC:
            // Stops at 0 and 100 and leaves the mute as it is, so a muted volume can be changed
            // without being heard.
            SoundManager::SetMusicVolume(std::clamp(SoundManager::MusicVolume() + step * VOLUME_STEP, 0, 100));
            break;
        case Item::SOUND:
            SoundManager::SetSfxVolume(std::clamp(SoundManager::SfxVolume() + step * VOLUME_STEP, 0, 100));
            break;
        case Item::WINDOW_SCALE: SetScale(std::clamp(Scale() + step, 1, MAX_SCALE)); break;
        case Item::GAME_SPEED: Assists::SetGameSpeed(Assists::Get().gameSpeed + step * Assists::SPEED_STEP); break;
        case Item::FORGIVING_INPUT: Assists::SetForgivingInput(NextForgiving(Assists::Get().forgivingInput, step)); break;
        case Item::INVINCIBLE:
        case Item::FIXED_BUTTONS:
        case Item::PAD_NAMES: Assists::SetPadNames(PadNames((int(Assists::Get().padNames) + 4 + step) % 4)); break;
        // These have two states, so Left and Right both flip them, through the same code as a
        // press.
        case Item::REDUCED_MOTION:
        case Item::FULLSCREEN:
        case Item::SCREEN_SHAKE:
        case Item::FLASHES:
        case Item::FOCUS_PAUSE: Activate(); break;
        // Moves one cell whatever the size of step and stops at the first and last cell without
        // wrapping.
        case Item::BINDING: cell = Cell(std::clamp(int(cell) + (step > 0 ? 1 : -1), 0, CELLS - 1)); break;
        default: break;
    }
}

bool SettingsMenu::Back() {
    // During a wait Back only gives the wait up: the page, row and binding stay as they were, and
    // false keeps the menu open.
    if (waiting) {
        waiting = false;
        message.clear();
        return false;
    }
    message.clear();
    if (page != Page::OPTIONS) {
        // Uses the item's enum value as its row index on the options page, so OptionRows has to
        // list its rows in the enum's order down to these two. Read before page changes, as it
        // depends on the page being left.
        highlighted = int(page == Page::CONTROLS ? Item::CONTROLS : Item::ASSISTS);
        page = Page::OPTIONS;
        return false;
    }
    return true;
}

void SettingsMenu::Update() {
    if (!waiting) return;
    if (waitStarted) {  // the press that opened the wait
        waitStarted = false;
        return;
    }
    const Row& row = Rows()[size_t(highlighted)];
    const int slot = SlotOf(cell);
    Key key;
    // Keys are looked at before the pad, and a key pressed this frame ends the Update either way.
    // Escape, Backspace and Delete act on the wait itself, so they cannot be bound here. Any other
    // key pressed while a pad cell waits is ignored, and the wait goes on.
    if (Input::FirstKeyDown(key)) {
        if (key == Key::ESCAPE) {
            Back();
        } else if (key == Key::BACKSPACE || key == Key::DELETE) {
            Clear();
            // Clear empties the cell but does not end the wait, as it also works without one.
            waiting = false;
        } else if (IsKeyCell(cell)) {
            BindKey(row.action, slot, key);
        }
        return;
    }
    PadButton button;
    if (Input::FirstPadButtonDown(button)) {
        // The pad gives no keys: B gives up a key's wait.
        if (IsKeyCell(cell)) {
            // Other buttons are ignored while a key is awaited. In a pad cell's wait B does not
            // cancel: it is bound like the rest, and Escape gives up.
            if (button == PadButton::B) Back();
            return;
        }
        BindPad(row.action, slot, button);
    }
}

void SettingsMenu::Clear() {
    if (page != Page::CONTROLS) return;
    const Row& row = Rows()[size_t(highlighted)];
    if (row.item != Item::BINDING) return;
    if (IsKeyCell(cell)) InputBindings::ClearKey(row.action, SlotOf(cell));
    else InputBindings::ClearPadButton(row.action, SlotOf(cell));
    message.clear();
}

// The key takes this slot alone. A key already in the action's other slot moves here; on a
// refusal nothing changes.
void SettingsMenu::BindKey(Action a, int slot, Key key) {
    // An action has two slots, 0 and 1, so this is the other one. With W and Up bound, putting Up
    // in slot 0 first empties slot 1, then replaces W, which leaves Up alone.
    const int other = 1 - slot;
    const int was = InputBindings::Of(a).keys[size_t(other)];
    if (was == int(key)) InputBindings::ClearKey(a, other);
    std::string why;
    if (InputBindings::BindKey(a, slot, key, &why)) {
        message.clear();
    } else {
        // Puts back the key taken from the other slot above, which the refused binding would
        // otherwise have lost.
        if (was == int(key)) InputBindings::BindKey(a, other, key);
        message = why;
    }
    // A refusal ends the wait too; its reason stays as the message until a later action clears it.
    waiting = false;
}

void SettingsMenu::BindPad(Action a, int slot, PadButton button) {
    const int other = 1 - slot;
    const int was = InputBindings::Of(a).pads[size_t(other)];
    // The same move between slots as in BindKey: freed first, put back if the new binding is
    // refused.
    if (was == int(button)) InputBindings::ClearPadButton(a, other);
    std::string why;
    if (InputBindings::BindPadButton(a, slot, button, &why)) {
        message.clear();
    } else {
        if (was == int(button)) InputBindings::BindPadButton(a, other, button);
        message = why;
    }
    waiting = false;
}

std::string SettingsMenu::Label(const Row& row) {
    switch (row.item) {
        case Item::MUSIC: return "music";
        case Item::SOUND: return "sound effects";
        case Item::FULLSCREEN: return "full screen";
        case Item::WINDOW_SCALE: return "window scale";
        case Item::SCREEN_SHAKE: return "screen shake";
        case Item::FLASHES: return "flashes";
        case Item::FOCUS_PAUSE: return "pause in the background";
        case Item::CONTROLS: return "controls";
        case Item::ASSISTS: return "assists";
        case Item::GAME_SPEED: return "game speed";
        case Item::FORGIVING_INPUT: return "forgiving input";
        case Item::INVINCIBLE: return "invincible";
        case Item::FIXED_BUTTONS: return "fixed buttons (jump, swap, turn)";
        case Item::REDUCED_MOTION: return "reduced motion";
        case Item::PAD_NAMES: return "pad button names";
        case Item::DEFAULTS: return "defaults";
        case Item::BACK: return "back";
        case Item::BINDING: return InputBindings::Name(row.action);
    }
    return "";
}

std::string SettingsMenu::Value(const Row& row) const {
    switch (row.item) {
        case Item::MUSIC: return Volume(SoundManager::MuteMusic(), SoundManager::MusicVolume());
        case Item::SOUND: return Volume(SoundManager::MuteSfx(), SoundManager::SfxVolume());
        case Item::FULLSCREEN: return OnOff(Fullscreen());
        // No scale is shown in full screen, where SetScale does nothing.
        case Item::WINDOW_SCALE: return Fullscreen() ? "-" : std::to_string(Scale()) + "x";
        case Item::SCREEN_SHAKE: return OnOff(ComfortSettings::ScreenShake());
        case Item::FLASHES: return OnOff(ComfortSettings::Flashes());
        case Item::FOCUS_PAUSE: return OnOff(ComfortSettings::PauseOnFocusLoss());
        case Item::CONTROLS:
        case Item::ASSISTS: return "...";
        case Item::GAME_SPEED: return Assists::SpeedText(Assists::Get().gameSpeed);
        case Item::FORGIVING_INPUT: return Assists::ForgivingText(Assists::Get().forgivingInput);
        case Item::INVINCIBLE: return OnOff(Assists::Get().invincible);
        case Item::FIXED_BUTTONS: return OnOff(Assists::Get().fixedButtons);
        case Item::REDUCED_MOTION: return OnOff(Assists::Get().reducedMotion);
        case Item::PAD_NAMES: return Assists::PadNamesText(Assists::Get().padNames);
        default: return "";
    }
}

std::string SettingsMenu::CellText(const Row& row, Cell c) const {
    if (row.item != Item::BINDING) return "";
    // Compares addresses, so row must be a reference into Rows() itself; a copy of the row would
    // not show as the waiting cell.
    const bool thisOne = page == Page::CONTROLS && &row == &Rows()[size_t(highlighted)] && cell == c;
    if (waiting && thisOne) return "...";
    const InputBindings::Binding& b = InputBindings::Of(row.action);
    const int slot = SlotOf(c);
    if (IsKeyCell(c)) {
        const int k = b.keys[size_t(slot)];
        if (k == InputBindings::NONE) return "-";
        const std::string name = Input::KeyName(Key(k));
        // A key without a name is shown by its number, so a bound cell is not left blank.
        return name.empty() ? "key " + std::to_string(k) : name;
    }
    const int p = b.pads[size_t(slot)];
    return p == InputBindings::NONE ? "-" : InputBindings::ShortPadName(PadButton(p));
}

std::string SettingsMenu::PadLine() {
    const std::string name = Input::PadName();
    return name.empty() ? "no pad connected" : "pad: " + name + ", " + Assists::PadNamesText(Input::PadFamily()) + " names";
}

bool SettingsMenu::Fullscreen() const {
    // The window's real state wins over the stored one, which answers only when there is no
    // window.
    return window ? window->IsFullscreen() : Prefs::GetInt(StoredKeys::FULLSCREEN, 0) == 1;
}

void SettingsMenu::SetFullscreen(bool on) {
    if (window) window->SetFullscreen(on);
    Prefs::SetInt(StoredKeys::FULLSCREEN, on ? 1 : 0);
}

int SettingsMenu::Scale() const {
    const int height = window ? window->Windowed().height : Prefs::GetInt(StoredKeys::WINDOW_HEIGHT, 0);
    // No usable height, such as none stored yet, counts as scale 3.
    if (height <= 0) return 3;
    // Rounds down: a window two and a half views high counts as scale 2. The clamp keeps a window
    // smaller than one view at 1.
    return std::clamp(height / VIEW_HEIGHT, 1, MAX_SCALE);
}

void SettingsMenu::SetScale(int scale) {
    if (Fullscreen()) return;
    const int height = scale * VIEW_HEIGHT;
    int width = 0;
    if (window) {
        const WindowGeometry g = window->Windowed();
        width = WidthFor(height, g.width, g.height);
        window->SetSize(width, height);
    } else {
        // The stored width and height give the shape to keep, so both are read before the writes
        // below replace them.
        width = WidthFor(height, Prefs::GetInt(StoredKeys::WINDOW_WIDTH, 0), Prefs::GetInt(StoredKeys::WINDOW_HEIGHT, 0));
    }
    Prefs::SetInt(StoredKeys::WINDOW_WIDTH, width);
    Prefs::SetInt(StoredKeys::WINDOW_HEIGHT, height);
}

void SettingsMenu::Defaults() {
    InputBindings::Defaults();
    ComfortSettings::Defaults();
    Assists::Defaults();
    SoundManager::SetMusicVolume(100);
    SoundManager::SetSfxVolume(100);
    // The callback flips the mute, so it is called only when muted; otherwise it would silence the
    // sound. Without a callback the mute stays.
    if (SoundManager::MuteMusic() && toggleMusic) toggleMusic();
    if (SoundManager::MuteSfx() && toggleSfx) toggleSfx();
    message = "options, controls and assists back to their defaults";
}
