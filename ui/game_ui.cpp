/*
 * Puts the pause button, the gem counter, the tutorial hint and the level error line over the
 * game. Build must come first, since it stores the catalogue that the error line and the hints
 * draw from. Place then lays the pieces out from the current view, at creation, in each update and
 * whenever the error text changes. Hints hang under tutorialHolder: InitTutorial replaces whatever
 * is there, KillTutorial lets the current one fade, and ClearTutorials removes them outright.
 */
#include "ui/game_ui.h"

#include "audio/sound_manager.h"
#include "gfx/camera_control.h"
#include "gfx/lib.h"
#include "gfx/sprite_text.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/ui_parts.h"
#include "ui/score_ui.h"

namespace {

constexpr Vec2 GEM_COUNTER_RECT{64, 14};
const Colour ERROR_COLOUR{1, 0.78f, 0.7f, 1};
const Colour ERROR_BACKDROP{0.08f, 0.05f, 0.1f, 0.8f};

}  // namespace

void GameUI::Build(const Lib& catalogue) {
    lib = &catalogue;
    Scene& scene = Object().GetScene();

    SceneObject* cog = scene.Create("cogButton", &Object());
    cogButton = cog->Add<UiButton>();
    cogButton->sprite = cogButton->normalSprite = catalogue.GetSprite("buttonPause");
    cogButton->pressedSprite = catalogue.GetSprite("buttonPausePressed");
    cogButton->disabledSprite = catalogue.GetSprite("buttonPauseDisabled");
    SoundManager::AddUIButtonSound(*cogButton);
    cogButton->AddClickListener([this] {
        // Looked up at the click, so the owner may set onPause after Build.
        if (onPause) onPause();
    });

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
    // An icon 12 wide in the 64 wide rectangle gets its centre at 6 - 32 = -26, which puts its
    // left edge on the rectangle's edge at -32.
    const float iconWidth = gemScoreUI->symbol->DrawnSize().x;
    // Under LEFT the icon keeps its own place at the left edge; the digits follow it.
    icon->SetLocalPosition(Vec3(iconWidth / 2 - GEM_COUNTER_RECT.x / 2, 0, 0));
    // The digits start after the icon and one tracking gap.
    gemScoreUI->offset = Vec3(iconWidth + float(gemScoreUI->tracking), 0, 0);
    gemScoreUI->Create();

    tutorialHolder = scene.Create("tutorialHolder", &Object());

    Place();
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
    // The text may have arrived through ShowLevelError before this line existed; it was kept in
    // levelError and appears now.
    errorLine->SetText(levelError);
    error->SetActive(!levelError.empty());
    Place();
}

void GameUI::Update() { Place(); }

void GameUI::Place() {
    const ViewMeasures& view = CameraControl::View();
    // Each piece is tested on its own because Place also runs when only some of them have been
    // made.
    if (cogButton) {
        cogButton->Object().SetLocalPosition(CameraControl::TuckToCorner(
            cogButton->DrawnSize(), Vec2(1, 1), 0, CameraControl::Corner::TR, Vec2(PAUSE_BUTTON_INSET, PAUSE_BUTTON_INSET)));
    }
    if (gemScoreUI) {
        gemScoreUI->Object().SetLocalPosition(CameraControl::TuckToCorner(
            GEM_COUNTER_RECT, Vec2(1, 1), 0, CameraControl::Corner::TL, Vec2(GEM_COUNTER_INSET, GEM_COUNTER_INSET)));
    }
    // A hidden line is not laid out, so it has to be active before Place is called for it.
    if (errorLine && errorLine->Object().ActiveInHierarchy()) {
        const float width = view.width - 2 * ERROR_LINE_INSET;
        // Wraps the text again only when the view's width has changed, not in each update.
        if (errorLine->rect.x != width) {
            errorLine->rect = Vec2(width, errorLine->lineSpacing);
            errorLine->UpdateText();
        }
        // Text of 20 in height gives a box of 20 + 2 * 4 = 28.
        const float height = errorLine->LineHeightsTotal() + 2 * ERROR_LINE_INSET;
        SceneObject& box = *errorLine->Object().Parent();
        // The box is placed by its centre: with a halfHeight of 135 and a height of 28 it lies at
        // -121, so its lower edge meets the view's at -135.
        box.SetLocalPosition(Vec3(0, height / 2 - view.halfHeight, 0));
        if (auto* backdrop = box.Get<UiImage>()) backdrop->size = Vec2(view.width, height);
        errorLine->rect.y = errorLine->LineHeightsTotal();
    }
}

void GameUI::InitTutorial(int i) {
    Log("INIT TUTORIAL:%d", i);
    // The range test also guards the index into tutorialSpriteOffsets below.
    if (!tutorialHolder || !lib || i < 0 || i >= TUTORIALS) return;
    tutorialN = i;
    // At most one hint on screen: one still fading out goes at once.
    ClearTutorials();
    // Without a hintContext the hint is made for a default one. The context is asked for now, so
    // it describes the moment the hint appears.
    TutorialHint* hint = TutorialHint::Make(i, hintContext ? hintContext() : HintContext(), *tutorialHolder, *lib);
    if (!hint) return;
    tutorialAnim = hint;
    const ViewMeasures& view = CameraControl::View();
    // The offsets are fractions of the view: 0.3 in a view 270 high puts the hint 81 above the
    // centre.
    hint->Object().SetLocalPosition(
        Vec3(tutorialSpriteOffsets[i].x * view.width, tutorialSpriteOffsets[i].y * view.height, 0));
}

void GameUI::KillTutorial() {
    if (!tutorialAnim) return;
    tutorialAnim->Fade();
    // Forgets the hint but leaves its object under the holder to fade, which is why ClearTutorials
    // goes through the children and not through this pointer.
    tutorialAnim = nullptr;
}

void GameUI::ClearTutorials() {
    tutorialAnim = nullptr;
    if (!tutorialHolder) return;
    // Runs from the last child to the first, as detaching one shortens the list. Detaching also
    // empties the holder at once, before a new hint is put in.
    for (int c = tutorialHolder->ChildCount(); c-- > 0;) {
        SceneObject* old = tutorialHolder->Child(c);
        Object().GetScene().Destroy(old);
        old->SetParent(nullptr, false);
    }
}

void GameUI::HideUI() {
    if (cogButton && lib) {
        // Blanks the picture for every button state, so no change of state, including the
        // disabling below, can bring one back.
        cogButton->sprite = cogButton->normalSprite = cogButton->pressedSprite = cogButton->highlightedSprite =
            cogButton->disabledSprite = lib->Blank();
        cogButton->interactable = false;
    }
    if (gemScoreUI) {
        gemScoreUI->SetVisible(false);
        gemScoreUI->Object().SetActive(false);
    }
    trailerMode = true;
}

void GameUI::ShowGems(int value) {
    if (gemScoreUI) gemScoreUI->SetValue(value);
}

void GameUI::ShowLevelError(const std::string& text) {
    levelError = text;
    if (!errorLine) return;
    // The box is switched on before the text is set and placed, since Place passes over an
    // inactive line.
    errorLine->Object().Parent()->SetActive(!text.empty());
    errorLine->SetText(text);
    Place();
}
