/*
 * Builds the scene objects for the settings pages and turns key, pad and mouse input into calls on
 * a SettingsMenu, which holds the page, the highlight and the wait for a binding. Start creates
 * the menu and builds the pages once; after that Update passes input to the menu and Refresh
 * copies the menu's state into the texts and colours. Clicks come in through listeners that call
 * Choose or Step, outside the key and pad handlers. Rows are matched by index between the built
 * views and the menu's row lists, so both must keep the same order. When the menu reports that the
 * screen is to be left, the SettingsUI is asked to go back.
 */
#include "game/settings_options.h"

#include "audio/sound_manager.h"
#include "gfx/sprite_text.h"
#include "platform/atlas.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/ui_parts.h"
#include "ui/settings_ui.h"

namespace {

using Cell = SettingsMenu::Cell;
using Item = SettingsMenu::Item;
using Page = SettingsMenu::Page;

const Colour TEXT{1, 1, 1, 1};
const Colour VALUE{1, 0.86f, 0.45f, 1};
const Colour MESSAGE{1, 0.72f, 0.6f, 1};
const Colour PANEL{0.07f, 0.06f, 0.13f, 0.78f};
// Also the unlit colour of the binding cells and of the - and + buttons.
const Colour BAR{1, 1, 1, 0.07f};
const Colour BAR_LIT{0.45f, 0.55f, 1, 0.45f};
const Colour CELL_LIT{0.55f, 0.65f, 1, 0.8f};

// The row's left edge: -410 / 2 = -205, as rows are centred on x = 0.
constexpr float LEFT = -SettingsOptions::ROW_WIDTH / 2;
constexpr float VALUE_X = 140, ARROW_DX = 40, ARROW_W = 16;
// A binding row: its label, then one cell per slot (two keys, two pad buttons).
constexpr float LABEL_W = 118;
// Centres and widths, in the order of SettingsMenu::Cell, since loops cast the index to a Cell.
// The spans are -76 to -16, -14 to 46, 48 to 124 and 126 to 202: gaps of 2, after a label that
// ends at -81 and inside the row's right edge at 205.
constexpr float CELL_X[SettingsMenu::CELLS] = {-46, 16, 86, 164};
constexpr float CELL_W[SettingsMenu::CELLS] = {60, 60, 76, 76};
const char* const CELL_NAMES[SettingsMenu::CELLS] = {"Key1", "Key2", "Pad1", "Pad2"};

// Picks the rows that get - and + buttons; a new row with stepped values must be added here to
// have them.
bool Adjustable(Item item) {
    return item == Item::MUSIC || item == Item::SOUND || item == Item::WINDOW_SCALE || item == Item::GAME_SPEED ||
           item == Item::FORGIVING_INPUT;
}

const char* PageName(Page page) {
    switch (page) {
        case Page::OPTIONS: return "OptionsPage";
        case Page::CONTROLS: return "ControlsPage";
        case Page::ASSISTS: return "AssistsPage";
    }
    return "Page";
}

SpriteText* MakeText(SceneObject& parent, const char* name, Vec3 at, float width, SpriteText::AlignHoriz align,
                     Colour colour) {
    SceneObject* o = parent.GetScene().Create(name, &parent);
    o->SetLocalPosition(at);
    auto* t = o->Add<SpriteText>();
    t->alignHoriz = align;
    t->alignVert = SpriteText::AlignVert::CENTER;
    t->rect = Vec2(width, SettingsOptions::ROW_HEIGHT);
    t->tracking = -1;  // the rows' words close up, so the cells hold a pad's button names
    t->color = colour;
    t->SetText("");
    return t;
}

UiImage* MakeBar(SceneObject& parent, const char* name, Vec3 at, Vec2 size, Colour colour) {
    SceneObject* o = parent.GetScene().Create(name, &parent);
    o->SetLocalPosition(at);
    auto* img = o->Add<UiImage>();
    img->sprite = Sprites::Find("blankWhite");
    img->size = size;
    img->colour = colour;
    return img;
}

UiButton* MakeButton(SceneObject& parent, const char* name, Vec3 at, Vec2 size, Colour colour) {
    SceneObject* o = parent.GetScene().Create(name, &parent);
    o->SetLocalPosition(at);
    auto* b = o->Add<UiButton>();
    b->sprite = b->normalSprite = Sprites::Find("blankWhite");
    b->size = size;
    b->colour = colour;
    return b;
}

// Refresh runs every frame, so text that has not changed is not set again.
void SetText(SpriteText* t, const std::string& text) {
    if (t && t->text != text) t->SetText(text);
}

// -1 up (left), 1 down (right), 0: the d-pad's presses, or the stick once it is pushed
// half way that way.
int PadStep(PadButton less, PadButton more, float stick, int& stickStep) {
    // A d-pad press returns before stickStep is updated, so a stick pushed in the same frame still
    // gives its step on the next one.
    if (Input::GetPadButtonDown(less)) return -1;
    if (Input::GetPadButtonDown(more)) return 1;
    const int now = stick < -0.5f ? -1 : stick > 0.5f ? 1 : 0;
    // Only a change of zone gives a step: readings of 0.7, 0.8, 0.2, 0.7 return 1, 0, 0, 1. Going
    // straight from one side to the other also counts, and a return to the middle gives 0 but arms
    // the next push.
    const int step = now != stickStep ? now : 0;
    stickStep = now;
    return step;
}

}  // namespace

void SettingsOptions::Start() {
    // The callbacks look at ui when they are called, so without a SettingsUI the switches do
    // nothing.
    menu = std::make_unique<SettingsMenu>(
        window, [this] { if (ui) ui->OnPressMusicToggle(); }, [this] { if (ui) ui->OnPressSfxToggle(); });
    // Escape must reach only HandleKeys, because the menu may use it to close a page rather than
    // leave the screen.
    if (ui) ui->escapeGoesBack = false;
    SceneObject& root = Object();
    const float rows = float(SettingsMenu::MostRows());
    // The panel has room for the message under the rows. With 11 rows its centre is 76 - 65 - 3 =
    // 8 and its height 163, so it spans -73.5 to 89.5 while the rows span -60.5 to 82.5.
    MakeBar(root, "Panel", Vec3(0, TOP_ROW_Y - ROW_HEIGHT * (rows - 1) / 2 - 3, 0),
            Vec2(ROW_WIDTH + 16, ROW_HEIGHT * rows + 20), PANEL);
    for (int p = 0; p < SettingsMenu::PAGES; ++p) BuildPage(Page(p), root);
    // Under the rows: the message, and the assists page's note (in the place of the
    // longest page's last row).
    const float bottom = TOP_ROW_Y - ROW_HEIGHT * rows;
    message = MakeText(root, "Message", Vec3(0, bottom - 1, 0), ROW_WIDTH, SpriteText::AlignHoriz::CENTER, MESSAGE);
    // The pad's name at the right end of the controls page's back row.
    const float backRow = TOP_ROW_Y - ROW_HEIGHT * float(SettingsMenu::RowsOf(Page::CONTROLS).size() - 1);
    constexpr float PAD_LINE_W = 300;
    // The text box is placed by its centre: 205 - 6 - 150 = 49 puts its right edge at 199, 6
    // inside the row's.
    padLine = MakeText(*pages[int(Page::CONTROLS)].root, "PadLine", Vec3(ROW_WIDTH / 2 - 6 - PAD_LINE_W / 2, backRow, 0),
                       PAD_LINE_W, SpriteText::AlignHoriz::RIGHT, TEXT);
    // This is the height of the last row on the longest page, so the assists page must stay at
    // least one row shorter or the note covers a row.
    assistsNote = MakeText(*pages[int(Page::ASSISTS)].root, "AssistsNote", Vec3(0, bottom + ROW_HEIGHT, 0), ROW_WIDTH,
                           SpriteText::AlignHoriz::CENTER, MESSAGE);
    SetText(assistsNote, SettingsMenu::ASSISTS_NOTE);
    Refresh();
}

// Call once per page: rows are appended to the view, and Refresh uses their index to look up the
// menu's rows.
void SettingsOptions::BuildPage(Page page, SceneObject& parent) {
    PageView& view = pages[int(page)];
    view.root = parent.GetScene().Create(PageName(page), &parent);
    const std::vector<SettingsMenu::Row>& rows = SettingsMenu::RowsOf(page);
    for (size_t i = 0; i < rows.size(); ++i) {
        const SettingsMenu::Row& row = rows[i];
        const int index = int(i);
        RowView rv;
        rv.root = parent.GetScene().Create("Row" + std::to_string(i), view.root);
        rv.root->SetLocalPosition(Vec3(0, TOP_ROW_Y - ROW_HEIGHT * float(i), 0));
        UiButton* bar = MakeButton(*rv.root, "Bar", Vec3(0, 0, 0), Vec2(ROW_WIDTH, ROW_HEIGHT - 1), BAR);
        // The listener keeps the row's index rather than a pointer to rv, which is a local copied
        // into the vector below.
        bar->AddClickListener([this, index] { Choose(index, Cell::KEY_1); });
        rv.bar = bar;
        const bool binding = row.item == Item::BINDING;
        const float labelW = binding ? LABEL_W : 200;
        // The left edge is at -199 for both kinds of row; only the width differs, 118 leaving room
        // for the cells.
        rv.label = MakeText(*rv.root, "Label", Vec3(LEFT + 6 + labelW / 2, 0, 0), labelW, SpriteText::AlignHoriz::LEFT,
                            TEXT);
        SetText(rv.label, SettingsMenu::Label(row));
        if (binding) {
            for (int c = 0; c < SettingsMenu::CELLS; ++c) {
                const std::string name = CELL_NAMES[c];
                UiButton* b = MakeButton(*rv.root, (name + "Cell").c_str(), Vec3(CELL_X[c], 0, 0),
                                         Vec2(CELL_W[c], ROW_HEIGHT - 3), BAR);
                b->AddClickListener([this, index, c] { Choose(index, Cell(c)); });
                rv.cells[size_t(c)] = b;
                rv.cellTexts[size_t(c)] = MakeText(*rv.root, name.c_str(), Vec3(CELL_X[c], 0, 0), CELL_W[c],
                                                   SpriteText::AlignHoriz::CENTER, VALUE);
            }
        } else {
            rv.value = MakeText(*rv.root, "Value", Vec3(VALUE_X, 0, 0), 70, SpriteText::AlignHoriz::CENTER, VALUE);
            if (Adjustable(row.item)) {
                UiButton* less = MakeButton(*rv.root, "Less", Vec3(VALUE_X - ARROW_DX, 0, 0),
                                            Vec2(ARROW_W, ROW_HEIGHT - 3), BAR);
                less->AddClickListener([this, index] { Step(index, -1); });
                UiButton* more = MakeButton(*rv.root, "More", Vec3(VALUE_X + ARROW_DX, 0, 0),
                                            Vec2(ARROW_W, ROW_HEIGHT - 3), BAR);
                more->AddClickListener([this, index] { Step(index, 1); });
                SetText(MakeText(less->Object(), "Text", Vec3(0, 0, 0), ARROW_W, SpriteText::AlignHoriz::CENTER, TEXT),
                        "-");
                SetText(MakeText(more->Object(), "Text", Vec3(0, 0, 0), ARROW_W, SpriteText::AlignHoriz::CENTER, TEXT),
                        "+");
            }
        }
        SoundManager::AddUIButtonSound(*bar);
        // Cells stay null on rows that are not bindings.
        for (UiButton* cell : rv.cells)
            if (cell) SoundManager::AddUIButtonSound(*cell);
        view.rows.push_back(rv);
    }
}

// Clicks are ignored during a wait, as moving the highlight would change which cell the next key
// or button binds.
void SettingsOptions::Choose(int row, Cell cell) {
    if (menu->Waiting()) return;
    menu->Highlight(row, cell);
    if (menu->Activate() && ui) ui->OnPressBack();
    Refresh();
}

void SettingsOptions::Step(int row, int step) {
    if (menu->Waiting()) return;
    // The highlight moves first because Adjust works on the highlighted row, which need not be the
    // one clicked.
    menu->Highlight(row);
    menu->Adjust(step);
    Refresh();
}

void SettingsOptions::Update() {
    // During a wait the key and pad handlers are skipped, so a key such as W or Return can be
    // bound without also moving or choosing.
    if (menu->Waiting()) {
        menu->Update();
    } else {
        HandleKeys();
        HandlePad();
        // The menu needs its update in the opening frame too, so that the opening press is passed
        // over there and the next frame's press can bind.
        if (menu->Waiting()) menu->Update();  // this frame's press opened the wait
    }
    Refresh();
}

void SettingsOptions::HandleKeys() {
    if (Input::GetKeyDown(Key::ESCAPE)) {
        if (menu->Back() && ui) ui->OnPressBack();
        // Nothing else is handled in this frame, so other keys pressed with Escape do not act on
        // the page it returned to.
        return;
    }
    if (Input::GetKeyDown(Key::UP) || Input::GetKeyDown(Key::W)) menu->Move(-1);
    if (Input::GetKeyDown(Key::DOWN) || Input::GetKeyDown(Key::S)) menu->Move(1);
    if (Input::GetKeyDown(Key::LEFT) || Input::GetKeyDown(Key::A)) menu->Adjust(-1);
    if (Input::GetKeyDown(Key::RIGHT) || Input::GetKeyDown(Key::D)) menu->Adjust(1);
    if (Input::GetKeyDown(Key::BACKSPACE) || Input::GetKeyDown(Key::DELETE)) menu->Clear();
    // Choosing comes after the moves, so Down and Return in one frame choose the newly highlighted
    // row.
    if ((Input::GetKeyDown(Key::RETURN) || Input::GetKeyDown(Key::SPACE)) && menu->Activate() && ui)
        ui->OnPressBack();
}

void SettingsOptions::HandlePad() {
    if (Input::GetPadButtonDown(PadButton::B)) {
        if (menu->Back() && ui) ui->OnPressBack();
        return;
    }
    const Vec2 stick = Input::PadStick();
    // The vertical axis is negated because PadStep gives -1 for up: a stick y of 0.8 becomes -0.8
    // and moves the highlight up a row.
    const int step = PadStep(PadButton::DPAD_UP, PadButton::DPAD_DOWN, -stick.y, stickStep);
    if (step != 0) menu->Move(step);
    const int adjust = PadStep(PadButton::DPAD_LEFT, PadButton::DPAD_RIGHT, stick.x, stickSideStep);
    if (adjust != 0) menu->Adjust(adjust);
    if (Input::GetPadButtonDown(PadButton::A) && menu->Activate() && ui) ui->OnPressBack();
}

void SettingsOptions::Refresh() {
    const Page page = menu->CurrentPage();
    // The page is read afresh on each call, since choosing a row or going back may have changed
    // it; the other pages' roots are switched off.
    for (int p = 0; p < SettingsMenu::PAGES; ++p) pages[p].root->SetActive(p == int(page));
    const std::vector<SettingsMenu::Row>& rows = menu->Rows();
    PageView& view = pages[int(page)];
    for (size_t i = 0; i < view.rows.size(); ++i) {
        RowView& rv = view.rows[i];
        const bool lit = int(i) == menu->Highlighted();
        rv.bar->colour = lit ? BAR_LIT : BAR;
        if (rows[i].item == Item::BINDING) {
            for (int c = 0; c < SettingsMenu::CELLS; ++c) {
                SetText(rv.cellTexts[size_t(c)], menu->CellText(rows[i], Cell(c)));
                // A cell is lit only when both its row and its column are highlighted.
                rv.cells[size_t(c)]->colour = lit && menu->HighlightedCell() == Cell(c) ? CELL_LIT : BAR;
            }
        } else {
            SetText(rv.value, menu->Value(rows[i]));
        }
    }
    SetText(message, menu->Message());
    // The line belongs to the controls page, so it is kept up to date only while that page shows.
    if (page == Page::CONTROLS) SetText(padLine, SettingsMenu::PadLine());
}
