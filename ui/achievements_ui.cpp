/*
 * Builds the achievements screen once from the data set before Start, then keeps it fitted to the
 * view. Start makes the rows, hooks up the back button and calls Layout, which records the view
 * size it worked with; Update compares that size with the current one and lays out again after a
 * change. The row texts and pictures are fixed at Start, so later changes to entries do not show.
 */
#include "ui/achievements_ui.h"

#include "audio/sound_manager.h"
#include "gfx/camera_control.h"
#include "gfx/sprite_text.h"
#include "platform/atlas.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/ui_parts.h"
#include "ui/screen_layout.h"
#include "ui/transition_canvas.h"

namespace {

const Colour TITLE_UNLOCKED{1.0f, 0.94f, 0.63f, 1};
const Colour TITLE_LOCKED{0.81f, 0.82f, 0.86f, 1};
const Colour HOW_UNLOCKED{1, 1, 1, 1};
const Colour HOW_LOCKED{0.55f, 0.54f, 0.63f, 1};

SpriteText* AddText(SceneObject& parent, const char* name, const std::string& text, Vec3 at, Vec2 box,
                    Colour colour) {
    SceneObject* o = parent.GetScene().Create(name, &parent);
    o->SetLocalPosition(at);
    auto* t = o->Add<SpriteText>();
    t->alignHoriz = SpriteText::AlignHoriz::LEFT;
    t->alignVert = SpriteText::AlignVert::TOP;
    t->wordWrap = true;
    t->tracking = -1;
    t->rect = box;
    t->color = colour;
    t->SetText(text);
    return t;
}

UiImage* AddImage(SceneObject& parent, const char* name, const std::string& sprite, Vec3 at) {
    SceneObject* o = parent.GetScene().Create(name, &parent);
    o->SetLocalPosition(at);
    auto* image = o->Add<UiImage>();
    image->sprite = Sprites::Find(sprite);
    return image;
}

}  // namespace

void AchievementsUI::Start() {
    // Made before the rows, which BuildRow parents to it and Row searches by name.
    rows = Object().GetScene().Create("Rows", &Object());
    for (size_t i = 0; i < entries.size(); ++i) BuildRow(int(i), entries[i]);
    if (backButton) {
        backButton->AddClickListener([this] { OnPressBack(); });
        backButton->AddClickListener([] { SoundManager::UIBackButtonSound(); });
    }
    if (bestLine) bestLine->SetText(bestText);
    buttonRow.buttons = {backButton, leaderboardButton};
    Layout();
}

void AchievementsUI::BuildRow(int index, const Entry& entry) {
    SceneObject* row = Object().GetScene().Create("Row" + std::to_string(index), rows);
    // Entries 0 to 3 go left, 4 to 7 right: index 5 lands at x 104, y 66 - 38 * 1 = 28. An index
    // of 8 would cover row 4, so eight entries are the most that fit.
    const float x = index < 4 ? -COLUMN_X : COLUMN_X;
    row->SetLocalPosition(Vec3(x, FIRST_ROW_Y - ROW_SPACING * float(index % 4), 0));
    const bool on = entry.unlocked;
    AddImage(*row, "Plate", on ? "achievementPlate" : "achievementPlateLocked", Vec3(0, 0, 0));
    AddImage(*row, "Medal", on ? entry.medal : entry.medal + "Locked", Vec3(-82, 0, 0));
    // Text boxes are centred on their objects: 160 wide from 16 units right of the medal.
    // The title near the top; what unlocks it in up to two lines under it, clear of the
    // plate's lower border.
    AddText(*row, "Title", entry.title, Vec3(14, 9, 0), Vec2(160, 10), on ? TITLE_UNLOCKED : TITLE_LOCKED);
    AddText(*row, "How", entry.how, Vec3(14, -4, 0), Vec2(160, 18), on ? HOW_UNLOCKED : HOW_LOCKED);
}

SceneObject* AchievementsUI::Row(int index) const {
    return rows ? rows->FindChild("Row" + std::to_string(index)) : nullptr;
}

void AchievementsUI::Layout() {
    using CC = CameraControl;
    const ViewMeasures& view = CC::View();
    laidOutWidth = view.width;
    laidOutHeight = view.height;
    ScreenLayout::FitToView(Object(), DESIGN_WIDTH);
    ScreenLayout::CoverViewWith(backdrop);
    ScreenLayout::TuckToCorner(backButton, CC::Corner::BL, BUTTON_INSET);
    ScreenLayout::TuckToCorner(leaderboardButton, CC::Corner::BR, BUTTON_INSET);
    // Has to follow the tucking above, since it reads the button's new position. With the button
    // at x 180 and 40 wide, left is 180 - 20 - 6 = 154, and a box 100 wide is centred at 104.
    if (bestLine && leaderboardButton) {
        // Right-aligned in its box, ending a few units left of the button.
        const Vec3 b = leaderboardButton->Object().LocalPosition();
        const float left = b.x - leaderboardButton->DrawnSize().x / 2 - BEST_GAP;
        bestLine->Object().SetLocalPosition(Vec3(left - bestLine->rect.x / 2, b.y, 0));
    }
}

void AchievementsUI::Update() {
    const ViewMeasures& view = CameraControl::View();
    if (view.width != laidOutWidth || view.height != laidOutHeight) Layout();
    if (Input::GetKeyDown(Key::ESCAPE) || Input::GetKeyDown(Key::BACKSPACE) ||
        Input::GetPadButtonDown(PadButton::B)) {
        OnPressBack();
        // Leaves before the button row, so that one press cannot both go back and work a button.
        return;
    }
    buttonRow.Update();
}

void AchievementsUI::OnPressBack() {
    // Presses during a running transition are dropped, so a second one is not started over it.
    if (TransitionCanvas::Current()) return;
    TransitionCanvas::ToScene(TITLE_SCENE, nullptr, TransitionCanvas::Mode::SLIDE);
}
