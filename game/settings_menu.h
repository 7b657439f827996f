#pragma once
// SettingsMenu: the settings screen's rows and what each does, apart from their drawing.
// Three pages: the options (music and effects with their volumes, full screen, window
// scale, screen shake, flashes, pausing on focus loss, the controls and assists pages,
// defaults, back), the assists (game speed, forgiving input, invincibility, the fixed
// buttons, reduced motion, the pad's button names, back) and
// the controls (one row per action with a cell per slot: two keys and two pad
// buttons, back). Choosing a cell waits for the next key or pad button, which takes that
// slot alone (the action's other slot stays); Backspace or Delete clears the slot, on the
// cell or while waiting; Escape cancels the wait; a refusal is kept as the message. Every
// change is applied and stored at once.

#include <functional>
#include <string>
#include <vector>

#include "game/input_bindings.h"

class Window;

class SettingsMenu {
public:
    enum class Page { OPTIONS, CONTROLS, ASSISTS };
    static constexpr int PAGES = 3;
    // The options page's rows are in this order (row i is Item(i)).
    enum class Item {
        MUSIC, SOUND, FULLSCREEN, WINDOW_SCALE, SCREEN_SHAKE, FLASHES, FOCUS_PAUSE, CONTROLS, ASSISTS, DEFAULTS, BACK,
        BINDING, GAME_SPEED, FORGIVING_INPUT, INVINCIBLE, FIXED_BUTTONS, REDUCED_MOTION, PAD_NAMES
    };
    // The most rows a page has (the panel's height).
    static int MostRows();
    // The line under the assists page's rows.
    static constexpr const char* ASSISTS_NOTE = "while invincible, achievements and best times are not earned";
    // A binding row's cells, one per slot: the first and second key, the first and
    // second pad button.
    enum class Cell { KEY_1, KEY_2, PAD_1, PAD_2 };
    static constexpr int CELLS = 4;
    static bool IsKeyCell(Cell c) { return c == Cell::KEY_1 || c == Cell::KEY_2; }
    static int SlotOf(Cell c) { return c == Cell::KEY_1 || c == Cell::PAD_1 ? 0 : 1; }
    struct Row {
        Item item;
        InputBindings::Action action = InputBindings::Action::JUMP_UP;  // of a binding row
    };
    static constexpr int VOLUME_STEP = 10;  // percent per Left / Right
    static constexpr int MAX_SCALE = 8;
    static constexpr int VIEW_HEIGHT = 240;  // view units; a scale-N window is N times it high

    // window: the running window (null headless: full screen and scale are only stored).
    // toggleMusic / toggleSfx: the switches' own handlers, so their pictures follow.
    SettingsMenu(Window* window, std::function<void()> toggleMusic, std::function<void()> toggleSfx);

    Page CurrentPage() const { return page; }
    static const std::vector<Row>& RowsOf(Page page);
    const std::vector<Row>& Rows() const { return RowsOf(page); }
    int Highlighted() const { return highlighted; }
    Cell HighlightedCell() const { return cell; }
    // The highlight one row up (-1) or down (1), wrapping round.
    void Move(int step);
    void Highlight(int row, Cell c = Cell::KEY_1);

    // Return / A / a click on the row: toggles, opens a page, waits for a key, ... True when
    // the row asks to leave the screen (back on the options page).
    bool Activate();
    // Left / Right: a volume, the scale, the game speed or the forgiving frames by a step,
    // an on / off flipped, a binding row's next or previous cell.
    void Adjust(int step);
    // Backspace / Delete on a binding row: its highlighted slot emptied.
    void Clear();
    // Escape / B: false when it was taken here (a wait cancelled, a page closed),
    // true when the screen is to be left.
    bool Back();

    // The row's label and value as shown ("music", "80%"; a binding: the slot's key or
    // button, "-" when empty, "..." while it waits).
    static std::string Label(const Row& row);
    std::string Value(const Row& row) const;
    std::string CellText(const Row& row, Cell c) const;

    bool Waiting() const { return waiting; }
    // While waiting: the first key or button of this frame binds the highlighted cell (the
    // press that opened the wait does not count). Call once per frame update.
    void Update();
    // The line under the rows: a refusal, the wait's prompt, or empty.
    const std::string& Message() const { return message; }
    // "pad: <name>" or "no pad connected".
    static std::string PadLine();

    // The current scale: the window's height in whole view heights (stored one headless).
    int Scale() const;

private:
    bool Fullscreen() const;
    void SetFullscreen(bool on);
    void SetScale(int scale);
    void Defaults();
    void BindKey(InputBindings::Action a, int slot, Key key);
    void BindPad(InputBindings::Action a, int slot, PadButton button);

    Window* window;
    std::function<void()> toggleMusic, toggleSfx;
    Page page = Page::OPTIONS;
    int highlighted = 0;
    Cell cell = Cell::KEY_1;
    bool waiting = false;
    bool waitStarted = false;  // the opening press is this frame's
    std::string message;
};
