/*
 * Lists the player's levels and runs an action on the chosen one, from keys, pad, mouse or
 * on-screen buttons. BuildLevelPicker prepares the scene and calls Begin, which creates the
 * display objects once; from then on Update reads input, moves the choice or runs an action, and
 * Show writes the state into those objects. Actions report through message, which Show puts on the
 * status line. Whatever changes the level folders must be followed by Refresh, since list is a
 * copy and chosen an index into it. Play, Edit and New set up the scene's EditorSession before the
 * transition starts.
 */
#include "editor/level_picker.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "editor/editor_session.h"
#include "gfx/camera_control.h"
#include "gfx/lib.h"
#include "gfx/sprite_text.h"
#include "platform/atlas.h"
#include "platform/frame_loop.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/renderer.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/scene_registry.h"
#include "platform/ui_parts.h"
#include "platform/user_folder.h"
#include "ui/transition_canvas.h"

namespace fs = std::filesystem;

namespace {

constexpr Colour TINT{0x14 / 255.f, 0x0c / 255.f, 0x1c / 255.f, 0.55f};
constexpr Colour ROW{0x4c / 255.f, 0x62 / 255.f, 0xc0 / 255.f, 0.8f};
constexpr Colour TEXT{0xff / 255.f, 0xfb / 255.f, 0xe8 / 255.f, 1};
constexpr Colour INK{0x14 / 255.f, 0x0c / 255.f, 0x1c / 255.f, 1};
// The row pitch. The layout in Begin, the highlight in Show and the hit test in Click share it and
// LIST_TOP, so a click lands on the row drawn there.
constexpr float LINE = 12;
constexpr float LIST_TOP = 50;  // the first row's centre, from the view's centre
constexpr float BUTTON_GAP = 4;

SpriteText* Text(Scene& scene, const char* name, Vec3 at, float width, Colour colour) {
    SceneObject* o = scene.Create(name);
    o->SetLocalPosition(at);
    auto* t = o->Add<SpriteText>();
    t->rect = Vec2(width, 8);
    t->color = colour;
    t->SetText("");
    return t;
}

UiImage* Image(Scene& scene, const char* name, const char* sprite, Vec2 at, Vec2 size, Colour colour = Colour{1, 1, 1, 1}) {
    SceneObject* o = scene.Create(name);
    o->SetLocalPosition(Vec3(at.x, at.y, 0));
    auto* image = o->Add<UiImage>();
    image->sprite = Sprites::TryFind(sprite);
    image->size = size;
    image->colour = colour;
    return image;
}

// A button of the front-end family with a word on it.
void Button(Scene& scene, const char* sprite, const char* word, Vec2 at, std::function<void()> click) {
    // The back button has no word, so its object needs another name, and the early return below
    // leaves it without a label.
    SceneObject* o = scene.Create(word[0] ? word : "backButton");
    o->SetLocalPosition(Vec3(at.x, at.y, 0));
    auto* b = o->Add<UiButton>();
    b->sprite = b->normalSprite = Sprites::TryFind(sprite);
    b->pressedSprite = Sprites::TryFind(std::string(sprite) + "Pressed");
    b->disabledSprite = Sprites::TryFind(std::string(sprite) + "Disabled");
    b->AddClickListener(std::move(click));
    if (!*word) return;
    SceneObject* label = scene.Create("label", o);
    auto* t = label->Add<SpriteText>();
    t->rect = Vec2(60, 8);
    t->alignHoriz = SpriteText::AlignHoriz::CENTER;
    t->color = TEXT;
    t->SetText(word);
}

}  // namespace

// The two parts are joined without a slash, so the user folder's name has to end in one. An empty
// name stays empty instead of becoming a relative path.
std::string LevelPicker::ExportFolder() {
    const std::string data = UserDataFolderName();
    return data.empty() ? "" : data + "exports";
}

std::string LevelPicker::ImportFolder() {
    const std::string data = UserDataFolderName();
    return data.empty() ? "" : data + "imports";
}

// Positions count from the view's centre with y upwards, so h is the top edge. Must run before
// Update, because Show uses title, rows, highlight and status without a null test.
void LevelPicker::Begin(float w, float h) {
    halfWidth = w;
    halfHeight = h;
    Scene& scene = Object().GetScene();
    // The front end's family: the title's backdrop under a tint, a ribbon, a panel, buttons.
    Image(scene, "backdrop", "titleBackdrop", Vec2(0, 0), Vec2(std::max(480.0f, 2 * w), 2 * h));
    Image(scene, "tint", "blankWhite", Vec2(0, 0), Vec2(2 * w, 2 * h), TINT);
    Image(scene, "ribbon", "popUpRibbon", Vec2(0, h - 16), Vec2(128, 16));
    title = Text(scene, "pickerTitle", Vec3(0, h - 15, 0), 120, INK);
    title->alignHoriz = SpriteText::AlignHoriz::CENTER;
    // Centred on the middle row: 50 - 8 * 12 / 2 = 2. The width of 352 is twice the 176 that Click
    // tests against.
    Image(scene, "panel", "popUpPanelWide", Vec2(0, LIST_TOP - (ROWS - 1) * LINE / 2), Vec2(288 + 64, 16 + ROWS * LINE));
    highlight = Image(scene, "pickerRow", "blankWhite", Vec2(0, 0), Vec2(288 + 40, LINE), ROW);
    for (int i = 0; i < ROWS; ++i)
        rows.push_back(Text(scene, "pickerLine", Vec3(0, LIST_TOP - float(i) * LINE + 4, 0), 320, TEXT));
    status = Text(scene, "pickerStatus", Vec3(0, -h + 46, 0), 2 * w - 32, TEXT);
    status->wordWrap = true;
    status->rect = Vec2(2 * w - 32, 16);
    const struct {
        const char* word;
        void (LevelPicker::*action)();
    } buttons[] = {{"play", &LevelPicker::Play}, {"edit", &LevelPicker::Edit}, {"new", &LevelPicker::New},
                   {"delete", &LevelPicker::AskDelete}, {"export", &LevelPicker::Export}, {"import", &LevelPicker::ImportAll}};
    // Centres the six buttons on 0: x0 = -68 * 5 / 2 = -170, so they stand at -170, -102, -34, 34,
    // 102 and 170.
    const float step = 64 + BUTTON_GAP, x0 = -step * (std::size(buttons) - 1) / 2;
    for (size_t i = 0; i < std::size(buttons); ++i) {
        // Copied because the table is gone once Begin returns, while the click listener still
        // needs the action.
        const auto action = buttons[i].action;
        Button(scene, "buttonWide", buttons[i].word, Vec2(x0 + step * float(i), -h + 18), [this, action] { (this->*action)(); });
    }
    Button(scene, "buttonBack", "", Vec2(-w + 20, h - 20), [] { TransitionCanvas::ToScene("Title", nullptr, TransitionCanvas::Mode::SLIDE); });
    Refresh();
}

void LevelPicker::Refresh() {
    list = levels.List();
    // Deleting the last of four levels leaves chosen at 3, and this makes it 2. The inner max
    // gives an empty list the range 0 to 0, as std::clamp needs its bounds in order.
    chosen = std::clamp(chosen, 0, std::max(0, int(list.size()) - 1));
    Show();
}

void LevelPicker::Show() {
    title->SetText("your levels");
    // Scrolls just enough to keep chosen among the nine rows: going from 11 to 12 with first at 3
    // raises the lower bound to 4, so first becomes 4.
    first = std::clamp(first, std::max(0, chosen - ROWS + 1), chosen);
    for (int i = 0; i < ROWS; ++i) {
        const int n = first + i;
        std::string line;
        if (n < int(list.size())) {
            const UserLevelInfo& l = list[size_t(n)];
            line = l.name;
            // Pads the name to 18 characters so that the counts line up; a longer name still gets
            // one space.
            line.resize(std::max<size_t>(line.size() + 1, 18), ' ');
            line += std::to_string(l.chunks) + (l.chunks == 1 ? " chunk " : " chunks") + "  " +
                    (l.proven ? "proven" : l.proof.empty() ? "not proven yet" : "not proven");
        } else if (list.empty() && i == 0) {
            line = "no levels yet: n makes one in the editor";
        }
        if (rows[size_t(i)]->text != line) rows[size_t(i)]->SetText(line);
    }
    highlight->Object().SetActive(!list.empty());
    highlight->Object().SetLocalPosition(Vec3(0, LIST_TOP - float(chosen - first) * LINE, 0));
    std::string shown = message;
    // The question hides message without overwriting it.
    if (confirming && !list.empty()) shown = "delete " + list[size_t(chosen)].name + " and all its chunks? y deletes, any other key keeps it";
    if (status->text != shown) status->SetText(shown);
}

void LevelPicker::Play() {
    if (list.empty()) return;
    EditorSession& session = EditorSession::FindOrCreate(Object().GetScene());
    std::string why;
    // The scene changes only if BeginPlay succeeds; otherwise the reason goes to the status line.
    if (!session.BeginPlay(list[size_t(chosen)].folder, why, false)) {
        message = "cannot play: " + why;
        return;
    }
    TransitionCanvas::ToScene("Main", nullptr, TransitionCanvas::Mode::SLIDE);
}

void LevelPicker::Edit() {
    if (list.empty()) return;
    const std::vector<std::string> chunks = levels.ChunkNames(list[size_t(chosen)].name);
    if (chunks.empty()) {
        message = list[size_t(chosen)].name + " has no chunk to edit";
        return;
    }
    EditorSession::FindOrCreate(Object().GetScene()).OpenLevel(list[size_t(chosen)].name, chunks.front());
    TransitionCanvas::ToScene("Editor", nullptr, TransitionCanvas::Mode::SLIDE);
}

void LevelPicker::New() {
    EditorSession::FindOrCreate(Object().GetScene()).OpenNew();
    TransitionCanvas::ToScene("Editor", nullptr, TransitionCanvas::Mode::SLIDE);
}

// Only asks; Update deletes on a later frame. The empty test matters because Update then indexes
// list without checking.
void LevelPicker::AskDelete() {
    if (!list.empty()) confirming = true;
}

void LevelPicker::Export() {
    if (list.empty()) return;
    std::error_code error;
    fs::create_directories(ExportFolder(), error);
    const std::string file = ExportFolder() + "/" + list[size_t(chosen)].name + ".dflevel";
    std::string why;
    message = levels.Export(list[size_t(chosen)].name, file, why) ? "exported to " + file : "not exported: " + why;
    Log("levels: %s", message.c_str());
}

void LevelPicker::ImportAll() {
    std::error_code error;
    std::vector<fs::path> files;
    // With the error code, a missing imports folder yields no files instead of an exception, and
    // the player gets the hint below.
    for (const auto& e : fs::directory_iterator(ImportFolder(), error))
        if (e.is_regular_file(error)) files.push_back(e.path());
    // Directory order is unspecified; sorting makes the import order repeatable.
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        message = "put a .dflevel or .tar file into " + ImportFolder() + " and press i";
        return;
    }
    int taken = 0;
    message.clear();
    for (const fs::path& file : files) {
        std::string why;
        if (const auto name = levels.Import(file.string(), why)) {
            ++taken;
            fs::remove(file, error);  // taken: it is a level now
            Log("levels: imported %s as %s", file.filename().c_str(), name->c_str());
        } else {
            // A refused file stays in the folder and is tried again next time. A later refusal
            // replaces this message, but the log keeps both.
            message = "refused " + file.filename().string() + ": " + why;
            Log("levels: %s", message.c_str());
        }
    }
    // The count appears only if nothing was refused: with two files taken and one refused, the
    // refusal is shown.
    if (message.empty()) message = "imported " + std::to_string(taken) + (taken == 1 ? " level" : " levels");
    Refresh();
}

void LevelPicker::Click(Vec2 view) {
    // y = 50 gives (56 - 50) / 12 = 0.5, so row 0; y = 40 gives row 1. A cast instead of floor
    // would turn a click just above the list into row 0. In a view 240 high the buttons at y =
    // -102 give row 13, so pressing one keeps the choice.
    const int row = int(std::floor((LIST_TOP + LINE / 2 - view.y) / LINE));
    if (std::abs(view.x) < 176 && row >= 0 && row < ROWS && first + row < int(list.size())) chosen = first + row;
}

void LevelPicker::Update() {
    if (TransitionCanvas::Current()) return;
    // While the question stands this branch takes the input and returns, so a key that keeps the
    // level, such as N, does not also run its usual action.
    if (confirming) {
        if (Input::GetKeyDown(Key::Y) || Input::GetPadButtonDown(PadButton::A)) {
            std::string why;
            const std::string name = list[size_t(chosen)].name;
            message = levels.Delete(name, why) ? "deleted " + name : "not deleted: " + why;
            Log("levels: %s", message.c_str());
            confirming = false;
            Refresh();
        } else if (Input::AnyKeyOrButton() || Input::GetMouseButtonDown(0)) {
            confirming = false;
            message = "kept";
        }
        Show();
        return;
    }
    const int n = int(list.size());
    // Wraps at both ends: with five levels, Up from 0 gives (0 + 5 - 1) % 5 = 4. Testing n avoids
    // a modulo by zero.
    if ((Input::GetKeyDown(Key::UP) || Input::GetPadButtonDown(PadButton::DPAD_UP)) && n) chosen = (chosen + n - 1) % n;
    if ((Input::GetKeyDown(Key::DOWN) || Input::GetPadButtonDown(PadButton::DPAD_DOWN)) && n) chosen = (chosen + 1) % n;
    // At most one action of this chain runs per frame, on the row the arrow keys above have just
    // chosen.
    if (Input::GetKeyDown(Key::RETURN) || Input::GetKeyDown(Key::SPACE) || Input::GetPadButtonDown(PadButton::A)) Play();
    else if (Input::GetKeyDown(Key::E) || Input::GetPadButtonDown(PadButton::X)) Edit();
    else if (Input::GetKeyDown(Key::N)) New();
    else if (Input::GetKeyDown(Key::DELETE) || Input::GetKeyDown(Key::BACKSPACE)) AskDelete();
    else if (Input::GetKeyDown(Key::X) || Input::GetPadButtonDown(PadButton::Y)) Export();
    else if (Input::GetKeyDown(Key::I)) ImportAll();
    else if (Input::GetKeyDown(Key::ESCAPE) || Input::GetPadButtonDown(PadButton::B))
        TransitionCanvas::ToScene("Title", nullptr, TransitionCanvas::Mode::SLIDE);
    if (Input::GetMouseButtonDown(0)) Click(Input::MousePosition());
    Show();
}

namespace {

void BuildLevelPicker(Engine& engine) {
    Scene& scene = engine.GetScene();
    if (!Lib::In(scene)) Lib::Init(scene);
    engine.clearColour = Colour{0x1c / 255.f, 0x1e / 255.f, 0x54 / 255.f, 1};
    // Find may give null, so no session is made just to end its play.
    if (EditorSession* session = EditorSession::Find(scene)) session->EndPlay();
    const Renderer* renderer = engine.GetRenderer();
    const int w = renderer ? renderer->ViewWidth() : 427, h = renderer ? renderer->ViewHeight() : 240;
    CameraControl::Init(w, h);
    TransitionCanvas::SetEngine(&engine);
    scene.Create("levelPicker")->Add<LevelPicker>()->Begin(float(w) / 2, float(h) / 2);
}

}  // namespace

void RegisterLevelPickerScene() { SceneRegistry::Register("Levels", BuildLevelPicker); }
