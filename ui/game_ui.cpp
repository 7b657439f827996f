/*
 * Builds and places what is drawn over the game: pause button, gem counter with its plate, assist
 * mark, tutorial hints and two error notices. Build must come first, since it stores the catalogue
 * and creates the objects; BuildErrorLine and InitTutorial do nothing without it. The Show methods
 * change content, while Place computes positions and sizes from the current view and runs again in
 * every update. Place fits the gem plate before the assist mark, which is positioned from it.
 * HideUI switches the display to trailer mode, which later calls respect.
 */
#include "ui/game_ui.h"

#include "audio/sound_manager.h"
#include "gfx/camera_control.h"
#include "gfx/lib.h"
#include "gfx/sprite_text.h"
#include <algorithm>

#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/ui_parts.h"
#include "ui/score_ui.h"

namespace {

// Serves as both the counter's own box and the box tucked into the corner, so the two cannot drift
// apart.
constexpr Vec2 GEM_COUNTER_RECT{64, 14};
const Colour ERROR_COLOUR{1, 0.78f, 0.7f, 1};
const Colour ERROR_BACKDROP{0.08f, 0.05f, 0.1f, 0.8f};
constexpr Vec2 NO_PLAYER_PLATE{200, 40};
const Colour GEM_PLATE_COLOUR{0.06f, 0.04f, 0.1f, 0.72f};
const Colour ASSIST_MARK_COLOUR{1, 0.86f, 0.45f, 1};

}  // namespace

// Keeps a pointer to the catalogue, which must therefore outlive this object.
void GameUI::Build(const Lib& catalogue) {
    lib = &catalogue;
    Scene& scene = Object().GetScene();

    SceneObject* cog = scene.Create("cogButton", &Object());
    cogButton = cog->Add<UiButton>();
    cogButton->sprite = cogButton->normalSprite = catalogue.GetSprite("buttonPause");
    cogButton->pressedSprite = catalogue.GetSprite("buttonPausePressed");
    cogButton->disabledSprite = catalogue.GetSprite("buttonPauseDisabled");
    SoundManager::AddUIButtonSound(*cogButton);
    // onPause is looked up at the click, so it may be set after Build or left empty.
    cogButton->AddClickListener([this] {
        if (onPause) onPause();
    });

    // Created before the counter, so drawn under it.
    gemPlate = scene.Create("gemPlate", &Object())->Add<UiImage>();
    gemPlate->sprite = catalogue.GetSprite("blankWhite");
    gemPlate->colour = GEM_PLATE_COLOUR;

    SceneObject* counter = scene.Create("gemScoreUI", &Object());
    gemScoreUI = counter->Add<ScoreUI>();
    gemScoreUI->spriteLists = {catalogue.List("Textures/numbers").frames, catalogue.List("numbersTotal").frames};
    gemScoreUI->minDigits = 1;
    gemScoreUI->maxDigits = 3;
    gemScoreUI->align = ScoreUI::Align::LEFT;
    gemScoreUI->rt = GEM_COUNTER_RECT;
    SceneObject* icon = scene.Create("gemIcon", counter);
    gemScoreUI->symbol = icon->Add<UiImage>();
    gemScoreUI->symbol->sprite = catalogue.GetSprite("hudGem");
    // Measured only after the sprite is set, as the width comes from it. An icon 12 wide sits at 6
    // - 32 = -26, its left edge on the box's edge at -32.
    const float iconWidth = gemScoreUI->symbol->DrawnSize().x;
    // Under LEFT the icon keeps its own place at the left edge; the digits follow it.
    icon->SetLocalPosition(Vec3(iconWidth / 2 - GEM_COUNTER_RECT.x / 2, 0, 0));
    gemScoreUI->offset = Vec3(iconWidth + float(gemScoreUI->tracking), 0, 0);
    gemScoreUI->Create();

    tutorialHolder = scene.Create("tutorialHolder", &Object());

    noPlayer = scene.Create("noPlayer", &Object());
    auto* plate = noPlayer->Add<UiImage>();
    plate->sprite = catalogue.GetSprite("blankWhite");
    plate->colour = ERROR_BACKDROP;
    plate->size = NO_PLAYER_PLATE;
    // Must stay the first child of noPlayer, because ShowNoPlayer finds the text as child 0.
    auto* notice = scene.Create("text", noPlayer)->Add<SpriteText>();
    notice->alignHoriz = SpriteText::AlignHoriz::CENTER;
    notice->alignVert = SpriteText::AlignVert::CENTER;
    notice->wordWrap = true;
    notice->color = ERROR_COLOUR;
    // Leaves 4 units free on each side of the plate: 192 by 32 inside 200 by 40.
    notice->rect = NO_PLAYER_PLATE - Vec2(8, 8);
    noPlayer->SetActive(false);

    SceneObject* mark = scene.Create("assistMark", &Object());
    auto* markPlate = mark->Add<UiImage>();
    markPlate->sprite = catalogue.GetSprite("blankWhite");
    markPlate->colour = GEM_PLATE_COLOUR;
    assistMark = scene.Create("text", mark)->Add<SpriteText>();
    assistMark->alignHoriz = SpriteText::AlignHoriz::LEFT;
    assistMark->alignVert = SpriteText::AlignVert::CENTER;
    assistMark->color = ASSIST_MARK_COLOUR;
    assistMark->SetText("");
    mark->SetActive(false);

    Place();
}

// An empty text hides the mark. In trailer mode it stays hidden whatever the text.
void GameUI::ShowAssistMark(const std::string& text) {
    if (!assistMark) return;
    assistMark->Object().Parent()->SetActive(!text.empty() && !trailerMode);
    // Laid out in a wide box first, then the box fitted to the line.
    assistMark->rect = Vec2(200, assistMark->lineSpacing);
    assistMark->SetText(text);
    // Only the first line is measured, so the text is expected to fit on one line of the wide box;
    // no lines give width 0.
    const float width = assistMark->LineCount() > 0 ? assistMark->GetLine(0).width : 0;
    assistMark->rect = Vec2(width, assistMark->lineSpacing);
    // The rect was changed directly after SetText, so the text is laid out again for its new box.
    assistMark->UpdateText();
    Place();
}

// An empty name hides the notice and leaves its old text in place.
void GameUI::ShowNoPlayer(const std::string& chunkName) {
    if (!noPlayer) return;
    noPlayer->SetActive(!chunkName.empty());
    if (chunkName.empty()) return;
    if (auto* notice = noPlayer->Child(0)->Get<SpriteText>()) {
        notice->SetText("no player start in chunk " + chunkName + ": give it a player cell");
    }
}

void GameUI::BuildErrorLine(SceneObject& parent) {
    if (!lib) return;
    SceneObject* error = parent.GetScene().Create("levelError", &parent);
    auto* backdrop = error->Add<UiImage>();
    backdrop->sprite = lib->GetSprite("blankWhite");
    backdrop->colour = ERROR_BACKDROP;
    SceneObject* text = parent.GetScene().Create("text", error);
    errorLine = text->Add<SpriteText>();
    errorLine->alignHoriz = SpriteText::AlignHoriz::LEFT;
    errorLine->alignVert = SpriteText::AlignVert::CENTER;
    errorLine->wordWrap = true;
    errorLine->color = ERROR_COLOUR;
    // Uses the error remembered by ShowLevelError, so one reported before this line existed still
    // appears.
    errorLine->SetText(levelError);
    error->SetActive(!levelError.empty());
    Place();
}

// Placing again every frame lets the display follow a change in the view's size.
void GameUI::Update() { Place(); }

void GameUI::Place() {
    const ViewMeasures& view = CameraControl::View();
    if (cogButton) {
        cogButton->Object().SetLocalPosition(CameraControl::TuckToCorner(
            cogButton->DrawnSize(), Vec2(1, 1), 0, CameraControl::Corner::TR, Vec2(PAUSE_BUTTON_INSET, PAUSE_BUTTON_INSET)));
    }
    if (gemScoreUI) {
        gemScoreUI->Object().SetLocalPosition(CameraControl::TuckToCorner(
            GEM_COUNTER_RECT, Vec2(1, 1), 0, CameraControl::Corner::TL, Vec2(GEM_COUNTER_INSET, GEM_COUNTER_INSET)));
        // Comes after the counter has moved, since the plate's position is worked out from the
        // counter's.
        FitGemPlate();
    }
    if (assistMark && gemPlate && assistMark->Object().ActiveInHierarchy()) {
        // Beside the gem plate, a gap to its right, so the timer's row under the plate
        // stays free.
        const Vec2 size = assistMark->rect + Vec2(2 * GEM_PLATE_PADDING, 2 * GEM_PLATE_PADDING);
        const Vec3 gem = gemPlate->Object().LocalPosition();
        SceneObject& mark = *assistMark->Object().Parent();
        // Positions are centres, so half of each plate's width is added: the mark's left edge ends
        // up ASSIST_MARK_GAP to the right of the gem plate.
        mark.SetLocalPosition(Vec3(gem.x + gemPlate->size.x / 2 + ASSIST_MARK_GAP + size.x / 2, gem.y, 0));
        if (auto* plate = mark.Get<UiImage>()) plate->size = size;
    }
    if (errorLine && errorLine->Object().ActiveInHierarchy()) {
        const float width = view.width - 2 * ERROR_LINE_INSET;
        // Wrapping depends on the width alone, so the text is laid out again only when the width
        // changes, not every frame.
        if (errorLine->rect.x != width) {
            errorLine->rect = Vec2(width, errorLine->lineSpacing);
            errorLine->UpdateText();
        }
        const float height = errorLine->LineHeightsTotal() + 2 * ERROR_LINE_INSET;
        SceneObject& box = *errorLine->Object().Parent();
        // Rests the box on the view's bottom edge: 30 high in a view with half height 90, its
        // centre is at -75 and its lower edge at -90. More lines make it grow upwards.
        box.SetLocalPosition(Vec3(0, height / 2 - view.halfHeight, 0));
        if (auto* backdrop = box.Get<UiImage>()) backdrop->size = Vec2(view.width, height);
        errorLine->rect.y = errorLine->LineHeightsTotal();
    }
}

void GameUI::InitTutorial(int i) {
    Log("INIT TUTORIAL:%d", i);
    // A number out of range is logged but otherwise ignored, and a hint already up stays.
    if (!tutorialHolder || !lib || i < 0 || i >= TUTORIALS) return;
    tutorialN = i;
    // At most one hint on screen: one still fading out goes at once.
    ClearTutorials();
    TutorialHint* hint = TutorialHint::Make(i, hintContext ? hintContext() : HintContext(), *tutorialHolder, *lib);
    // ClearTutorials has already emptied tutorialAnim, so when no hint is made TutorialShowing
    // reports false.
    if (!hint) return;
    tutorialAnim = hint;
    const ViewMeasures& view = CameraControl::View();
    // The offsets are fractions of the view: 0.25 across a view 320 wide is 80 units right of the
    // centre.
    hint->Object().SetLocalPosition(
        Vec3(tutorialSpriteOffsets[i].x * view.width, tutorialSpriteOffsets[i].y * view.height, 0));
}

// Writes cameraOffset only when it returns true; otherwise the caller's value is left alone.
bool GameUI::TutorialShowing(Vec2& cameraOffset) const {
    if (!tutorialAnim || tutorialN < 0 || tutorialN >= TUTORIALS) return false;
    cameraOffset = tutorialOffsets[tutorialN];
    return true;
}

// Lets go of the pointer as soon as the fade starts, so TutorialShowing turns false while the hint
// is still visible. The fading object stays under tutorialHolder, where ClearTutorials can find
// it.
void GameUI::KillTutorial() {
    if (!tutorialAnim) return;
    tutorialAnim->Fade();
    tutorialAnim = nullptr;
}

void GameUI::ClearTutorials() {
    tutorialAnim = nullptr;
    if (!tutorialHolder) return;
    // Runs from the last child to the first because each pass detaches one, which would shift the
    // indices still to come in a forward loop.
    for (int c = tutorialHolder->ChildCount(); c-- > 0;) {
        SceneObject* old = tutorialHolder->Child(c);
        Object().GetScene().Destroy(old);
        old->SetParent(nullptr, false);
    }
}

void GameUI::HideUI() {
    if (cogButton && lib) {
        // Each state's sprite is blanked, so no change of button state can bring a picture back.
        cogButton->sprite = cogButton->normalSprite = cogButton->pressedSprite = cogButton->highlightedSprite =
            cogButton->disabledSprite = lib->Blank();
        cogButton->interactable = false;
    }
    if (gemScoreUI) {
        gemScoreUI->SetVisible(false);
        // The inactive object also keeps the plate off: FitGemPlate runs from Place every frame
        // and would enable it again if the counter were active.
        gemScoreUI->Object().SetActive(false);
    }
    if (gemPlate) gemPlate->SetEnabled(false);
    if (assistMark) assistMark->Object().Parent()->SetActive(false);
    trailerMode = true;
}

void GameUI::ShowGems(int value) {
    if (gemScoreUI) gemScoreUI->SetValue(value);
    // The plate is fitted at once, since going from 99 to 100 adds a digit.
    FitGemPlate();
}

void GameUI::FitGemPlate() {
    if (!gemPlate || !gemScoreUI) return;
    const bool shown = gemScoreUI->Object().ActiveInHierarchy();
    gemPlate->SetEnabled(shown);
    if (!shown) return;
    // From the counter's left edge to the right edge of its last digit drawn, in the
    // counter's own units.
    const float left = -gemScoreUI->rt.x / 2;
    // Starts at the left edge, so with no digits drawn the plate is just the padding wide. The
    // icon needs no measuring, as it lies between that edge and the digits.
    float right = left;
    float top = GEM_COUNTER_RECT.y / 2, bottom = -GEM_COUNTER_RECT.y / 2;
    for (const UiImage* img : gemScoreUI->numbers) {
        // Digit images not in use are skipped, or they would stretch the plate.
        if (!img->IsLive()) continue;
        const Vec2 size = img->DrawnSize();
        const Vec3 at = img->Object().LocalPosition();
        right = std::max(right, at.x + size.x / 2);
        top = std::max(top, at.y + size.y / 2);
        bottom = std::min(bottom, at.y - size.y / 2);
    }
    const Vec3 counter = gemScoreUI->Object().LocalPosition();
    // With left at -32 and a last digit centred on 4 and 8 wide, right is 8: the plate is 40 plus
    // padding wide and its centre lies 12 left of the counter's.
    gemPlate->size = Vec2(right - left + 2 * GEM_PLATE_PADDING, top - bottom + 2 * GEM_PLATE_PADDING);
    // The plate and the counter share a parent, so adding the counter's position turns its own
    // units into the plate's.
    gemPlate->Object().SetLocalPosition(Vec3(counter.x + (left + right) / 2, counter.y + (top + bottom) / 2, 0));
}

void GameUI::ShowLevelError(const std::string& text) {
    // Stored before the test below, so BuildErrorLine can pick it up later. An empty text hides
    // the line.
    levelError = text;
    if (!errorLine) return;
    errorLine->Object().Parent()->SetActive(!text.empty());
    errorLine->SetText(text);
    Place();
}
