/*
 * Builds one card per checkpoint, lays the cards side by side on a strip and lets the player page
 * through them and start from one. CheckpointCardsOf turns chunk records into plain card data;
 * Build takes the listener's cards and makes the scene objects. Keys, pad, swipes and arrow clicks
 * end in SelectCheckpoint, which keeps currentCheckpoint, the arrows, the play button and the
 * carousel's page in step. Playing and closing go through the listener and the pop-up, whose state
 * decides whether input counts.
 */
#include "ui/checkpoint_browser.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "gfx/camera_control.h"
#include "gfx/lib.h"
#include "gfx/sprite_text.h"
#include "platform/input.h"
#include "platform/preference_store.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/ui_parts.h"
#include "ui/carousel.h"
#include "ui/pop_up.h"
#include "ui/swipe_plate.h"
#include "ui/total_ui.h"
#include "util/stored_keys.h"
#include "world/chunk.h"
#include "world/chunk_tables.h"

namespace {

// Where a card's parts lie on it (card pixels from its centre, y up).
constexpr Vec3 NUMBER_AT{0, -18, -1};  // on the band under the picture
constexpr Vec3 GEMS_AT{4, -38, -1};
constexpr Vec3 GEM_ICON_AT{-22, -38, -1};
constexpr Vec3 BEST_AT{0, 33, -1};  // between the panel's title and the picture
constexpr Colour LOCKED_NUMBER{0.55f, 0.55f, 0.62f, 1};

// Null when the child or its button is absent, so a template may leave out a button; the code
// below tests each pointer before using it.
UiButton* ButtonOf(SceneObject& root, const char* name) {
    SceneObject* child = root.FindChild(name);
    return child ? child->Get<UiButton>() : nullptr;
}

// A hidden button is also made not interactable, so code that tests only that flag agrees with
// what is on screen.
void Show(UiButton* button, bool on) {
    if (!button) return;
    button->interactable = on;
    button->Object().SetActive(on);
}

}  // namespace

// The best time is not filled in here, so these cards draw none unless the caller sets one.
std::vector<CheckpointCard> CheckpointCardsOf(const ChunkRecords& records, bool allUnlocked) {
    std::vector<CheckpointCard> cards;
    for (const Chunk* chunk : records.chunkList) {
        if (!chunk || !chunk->hasCheckpoint) continue;
        CheckpointCard card;
        card.name = chunk->name;
        card.number = chunk->index + 1;
        card.gemsCollected = chunk->GemsCollected();
        card.gemsTotal = chunk->gemsTotal;
        // A key that was never stored reads as 0, which leaves the card locked; no stored value
        // but 1 unlocks it.
        card.unlocked = allUnlocked || Prefs::GetInt(StoredKeys::CheckpointUnlocked(chunk->name), 0) == 1;
        cards.push_back(std::move(card));
    }
    return cards;
}

// Meant to run once per panel, since it adds click listeners and appends to the per-card lists. A
// null opener gives an empty browser.
void SelectCheckpointUI::Build(const Lib& catalogue, PopUpListener* opener) {
    listener = opener;
    cards = listener ? listener->Checkpoints() : std::vector<CheckpointCard>{};
    SceneObject& root = Object();
    left = ButtonOf(root, "LeftButton");
    right = ButtonOf(root, "RightButton");
    play = ButtonOf(root, "PlayButton");
    if (left) left->AddClickListener([this] { StepLeft(); });
    if (right) right->AddClickListener([this] { StepRight(); });
    if (play) play->AddClickListener([this] { Play(); });
    for (UiButton* b : {left, right, play}) {
        if (b) SoundManager::AddUIButtonSound(*b);
    }
    SceneObject* strip = root.FindChild("Strip");
    if (!strip) strip = root.GetScene().Create("Strip", &root);
    carousel = strip->Add<Carousel>();
    carousel->minPage = 0;
    // With no cards the last page is 0 rather than -1, which keeps the page range valid.
    carousel->maxPage = std::max(int(cards.size()) - 1, 0);
    for (int i = 0; i < int(cards.size()); ++i) BuildCard(catalogue, i, *strip);
    const std::string current = listener ? listener->CurrentCheckpoint() : std::string();
    const auto shown = std::find_if(cards.begin(), cards.end(), [&](const CheckpointCard& c) { return c.name == current; });
    // A current checkpoint that has no card falls back to card 0.
    SelectCheckpoint(shown == cards.end() ? 0 : int(shown - cards.begin()));
    // SelectCheckpoint asks for an animated move when the page differs; this call asks for the
    // same page without animation, so the panel opens on its card instead of sliding to it.
    carousel->GotoPage(currentCheckpoint, false);
}

// Appends to cardImages, chunkNums and gemTotals once per call, so calling it in card order keeps
// their indices equal to those of cards.
void SelectCheckpointUI::BuildCard(const Lib& catalogue, int i, SceneObject& strip) {
    Scene& scene = strip.GetScene();
    const CheckpointCard& card = cards[size_t(i)];
    SceneObject* holder = scene.Create("card" + std::to_string(i), &strip);
    // One view width per card, to match a carousel page: in a view 320 wide, card 2 lies at x 640.
    holder->SetLocalPosition(Vec3(CameraControl::View().width * float(i), 0, 0));
    auto* picture = holder->Add<UiImage>();
    picture->sprite = catalogue.GetSprite(card.unlocked ? "checkpointCard" : "checkpointCardLocked");
    cardImages.push_back(picture);

    SceneObject* number = scene.Create("chunkNum", holder);
    number->SetLocalPosition(NUMBER_AT);
    auto* chunkNum = number->Add<ScoreUI>();
    chunkNum->spriteLists = {catalogue.List("Textures/numbers").frames};
    chunkNum->minDigits = 2;  // as the checkpoint's pole shows it
    chunkNum->maxDigits = 3;
    // The digit lists and limits are set before Create, the colour and value after it.
    chunkNum->Create();
    if (!card.unlocked) chunkNum->SetColor(LOCKED_NUMBER);
    chunkNum->SetValue(card.number);
    chunkNums.push_back(chunkNum);

    SceneObject* icon = scene.Create("gemIcon", holder);
    icon->SetLocalPosition(GEM_ICON_AT);
    icon->Add<UiImage>()->sprite = catalogue.GetSprite("hudGem");
    SceneObject* gems = scene.Create("gemTotal", holder);
    gems->SetLocalPosition(GEMS_AT);
    auto* gemTotal = gems->Add<TotalUI>();
    gemTotal->spriteLists = {catalogue.List("Textures/numbers").frames, catalogue.List("numbersTotal").frames};
    gemTotal->separator = catalogue.GetSprite("hudSeparator");
    gemTotal->separatorTotal = catalogue.GetSprite("hudSeparatorTotal");
    gemTotal->maxDigits = 2;
    gemTotal->tracking = 1;
    gemTotal->Create();
    gemTotal->SetValue(card.gemsCollected);
    gemTotal->SetTotal(card.gemsTotal);
    gemTotals.push_back(gemTotal);

    // Must stay the last part of the card, since the return skips whatever follows for a card
    // without a time.
    if (card.best.empty()) return;
    SceneObject* best = scene.Create("bestTime", holder);
    best->SetLocalPosition(BEST_AT);
    auto* text = best->Add<SpriteText>();
    text->rect = Vec2(CameraControl::View().width, text->lineSpacing);
    text->alignHoriz = SpriteText::AlignHoriz::CENTER;
    text->SetText("best " + card.best);
}

void SelectCheckpointUI::SelectCheckpoint(int n) {
    const int last = int(cards.size()) - 1;
    // The order of min and max matters with no cards: last is -1, min gives -1 and max brings it
    // back to 0. Both arrows are then hidden and ShownUnlocked is false.
    n = std::max(std::min(n, last), 0);
    Show(left, n > 0);
    Show(right, n < last);
    currentCheckpoint = n;
    // A locked card leaves the play button visible but not interactable.
    if (play) play->interactable = ShownUnlocked();
    // The page test avoids starting a slide to the page already shown, as when a step at either
    // end is clamped.
    if (carousel && carousel->page != n) carousel->GotoPage(n, true);
}

bool SelectCheckpointUI::ShownUnlocked() const {
    return currentCheckpoint >= 0 && currentCheckpoint < int(cards.size()) && cards[size_t(currentCheckpoint)].unlocked;
}

// Checks the lock itself, so it holds for callers that do not come through the play button.
void SelectCheckpointUI::Play() {
    if (!ShownUnlocked() || !listener) return;
    PopUp* popUp = Object().Get<PopUp>();
    // A click that arrives while the pop-up is closing must not restart the game. A panel without
    // a PopUp skips this test.
    if (popUp && (popUp->state == PopUp::State::IDLE || popUp->state == PopUp::State::CLOSING)) return;
    listener->PlayFrom(cards[size_t(currentCheckpoint)].name);
}

void SelectCheckpointUI::Close() {
    PopUp* popUp = Object().Get<PopUp>();
    if (popUp && (popUp->state == PopUp::State::IDLE || popUp->state == PopUp::State::CLOSING)) return;
    PopUp::CreatePopUp(PopUp::ID::PAUSE, Object().Parent(), true, listener);
}

void SelectCheckpointUI::Update() {
    const PopUp* popUp = Object().Get<PopUp>();
    // Stricter than Play and Close: keys, pad and swipes wait until the pop-up is fully OPEN.
    if (popUp && popUp->state != PopUp::State::OPEN) return;
    CheckInput();
}

void SelectCheckpointUI::CheckInput() {
    // The stick counts once each time it leaves the dead zone to one side.
    const Vec2 stick = Input::PadStick();
    const int side = stick.x < 0 ? -1 : stick.x > 0 ? 1 : 0;
    // Also true when the stick returns to the centre, but side is 0 then and neither step below is
    // taken.
    const bool stickMoved = side != stickStep;
    stickStep = side;
    // A swipe drags the strip: to the left shows the next card. One card per drag: the
    // plate goes on reporting swipes while the pointer moves on.
    if (SwipePlate::state.onPress) swipeTaken = false;
    const TileDir swipe = swipeTaken ? TileDir::NONE : SwipePlate::Swipe();
    // Taken only while the pointer is still down. A swipe reported as it lifts leaves the flag
    // false, so nothing is carried into the next drag.
    if (swipe == TileDir::LEFT || swipe == TileDir::RIGHT) swipeTaken = SwipePlate::state.pressed;
    // The chain allows one action per frame, with left tested before right. A swipe to the right
    // drags the previous card in, so it counts as left.
    if (Input::GetKeyDown(Key::LEFT) || Input::GetKeyDown(Key::A) || Input::GetPadButtonDown(PadButton::DPAD_LEFT) ||
        (stickMoved && side < 0) || swipe == TileDir::RIGHT) {
        StepLeft();
    } else if (Input::GetKeyDown(Key::RIGHT) || Input::GetKeyDown(Key::D) ||
               Input::GetPadButtonDown(PadButton::DPAD_RIGHT) ||
               (stickMoved && side > 0) || swipe == TileDir::LEFT) {
        StepRight();
    } else if (Input::GetKeyDown(Key::RETURN) || Input::GetPadButtonDown(PadButton::A)) {
        // The pad press is released before the click runs its listeners, which may restart the
        // game.
        Input::ReleasePadButton(PadButton::A);
        if (play && play->interactable) play->Click();
    } else if (Input::GetPadButtonDown(PadButton::B)) {
        Input::ReleasePadButton(PadButton::B);
        if (PopUp* self = Object().Get<PopUp>()) self->ClickClosingButton();
    }
}
