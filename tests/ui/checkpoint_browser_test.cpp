// The checkpoint browser, its carousel and the maker's panel over the shipped templates.
#include "ui/checkpoint_browser.h"

#include <gtest/gtest.h>

#include "gfx/sprite_text.h"

#include "platform/atlas.h"
#include "platform/template.h"
#include "platform/ui_parts.h"
#include "ui/carousel.h"
#include "ui/more_quillet.h"
#include "ui/total_ui.h"
#include "ui/pop_up.h"
#include "ui/swipe_plate.h"
#include "tests/ui/pop_up_scene.h"
#include "util/stored_keys.h"
#include "world/chunk.h"
#include "world/chunk_tables.h"

namespace {

using ID = PopUp::ID;
using State = PopUp::State;

// Create() hands each panel the fake game as its listener, so whatever a test puts in `game`
// before Create() is what the browser shows, and what the panel asks for can be read back from
// `game` afterwards.
class BrowserScene : public PopUpScene {
protected:
    // A chain of three: the first unlocked with gems left, the second locked, the third
    // unlocked with every gem taken.
    void SetUp() override {
        PopUpScene::SetUp();
        // The fields run: chunk name, place in the chain, gems taken, gems in all, unlocked, best
        // time. So c00 has 1 of 4 gems and c05 has 2 of 2.
        game.cards = {{"c00", 1, 1, 4, true, "0:30.13"}, {"c02", 3, 0, 3, false, ""}, {"c05", 6, 2, 2, true, ""}};
    }
    // The component must sit on the panel's root object; the result is dereferenced unchecked, so
    // pass only a browser panel.
    SelectCheckpointUI& Browser(PopUp* popUp) { return *popUp->Object().Get<SelectCheckpointUI>(); }
    // Runs one frame more than the slide takes, so the panel is OPEN when it is returned. With
    // `game.current` left empty the browser starts on card 0, and the stepping tests count from
    // there.
    PopUp* OpenBrowser() {
        PopUp* popUp = Create(ID::CHECKPOINT_SELECT);
        Frames(PopUp::SLIDE_FRAMES + 1);
        return popUp;
    }
};

TEST_F(BrowserScene, CardsShowEachChunkAndTheArrowsAndPlayFollowTheShownOne) {
    // Set before Create() because the opening card is chosen while the panel is built: c02 is the
    // second card, hence index 1 below. No frame runs before these first checks, so Create() alone
    // has to fill the cards.
    game.current = "c02";
    PopUp* popUp = Create(ID::CHECKPOINT_SELECT);
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(game.pauses, 1) << "the browser pauses the game without a panel";
    EXPECT_EQ(Children(), (std::vector<std::string>{"tint", "checkpoint_select"}));
    EXPECT_EQ(popUp->closingButton->Object().name, "CloseButton");
    SelectCheckpointUI& b = Browser(popUp);
    ASSERT_EQ(b.cardImages.size(), 3u);
    EXPECT_EQ(b.cardImages[0]->sprite, Lib::In(*scene)->GetSprite("checkpointCard"));
    EXPECT_EQ(b.cardImages[1]->sprite, Lib::In(*scene)->GetSprite("checkpointCardLocked"));
    EXPECT_EQ(b.chunkNums[2]->Value(), 6) << "its chunk's place in the chain";
    EXPECT_EQ(b.gemTotals[1]->Value(), 0);
    EXPECT_EQ(b.gemTotals[1]->Total(), 3) << "a locked card still shows its gems";
    // The digit pictures depend on whether the gems are complete: 1 of 4 gets the plain numbers, 2
    // of 2 the other list.
    EXPECT_EQ(b.gemTotals[0]->sprites, Lib::In(*scene)->List("Textures/numbers").frames);
    EXPECT_EQ(b.gemTotals[2]->sprites, Lib::In(*scene)->List("numbersTotal").frames) << "every gem taken";
    EXPECT_EQ(b.currentCheckpoint, 1) << "opens at the current checkpoint";
    const SceneObject* best = b.cardImages[0]->Object().FindChild("bestTime");
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->Get<SpriteText>()->text, "best 0:30.13");
    EXPECT_EQ(b.cardImages[1]->Object().FindChild("bestTime"), nullptr) << "no best yet: no line";

    struct Case {
        int select, shown;
        bool left, right, play;
    };
    // An index outside the chain is clamped: -3 shows card 0 and 9 shows card 2. An arrow is
    // hidden at its own end of the chain, and play is disabled on card 1 because that card is
    // locked.
    for (const Case& c : {Case{1, 1, true, true, false}, Case{-3, 0, false, true, true}, Case{9, 2, true, false, true}}) {
        SCOPED_TRACE(c.select);
        b.SelectCheckpoint(c.select);
        EXPECT_EQ(b.currentCheckpoint, c.shown);
        EXPECT_EQ(b.left->Object().ActiveSelf(), c.left);
        EXPECT_EQ(b.right->Object().ActiveSelf(), c.right);
        EXPECT_EQ(b.play->interactable, c.play);
        EXPECT_EQ(b.play->CurrentSprite(), Sprites::Find(c.play ? "buttonPlay" : "buttonPlayDisabled"));
    }
    Frames(PopUp::SLIDE_FRAMES + 1);
    // The loop above ended on card 2, so the locked card has to be shown again first. Play() is
    // called directly as well as through the button, so the lock must hold in Play() itself and
    // not just in the disabled button.
    b.SelectCheckpoint(1);
    b.Play();
    b.play->Click();
    EXPECT_TRUE(game.played.empty()) << "a locked checkpoint does not play";
    b.right->Click();
    b.play->Click();
    EXPECT_EQ(game.played, (std::vector<std::string>{"c05"}));
    EXPECT_EQ(unPauses, 0);

    // With one card left it is both first and last, so neither arrow shows. `game.current` still
    // names c02, which now has no card, and the browser falls back to c00, whose play button
    // works.
    game.cards.resize(1);
    popUp->Close(false);
    Frames(PopUp::SLIDE_FRAMES + 1);
    SelectCheckpointUI& single = Browser(Create(ID::CHECKPOINT_SELECT));
    EXPECT_FALSE(single.left->Object().ActiveSelf());
    EXPECT_FALSE(single.right->Object().ActiveSelf());
    EXPECT_TRUE(single.play->interactable);
}

// Keys drive the open browser: arrows step, Return plays, Escape and Space go back to the
// pause panel without unpausing.
TEST_F(BrowserScene, KeysStepPlayAndGoBack) {
    for (Key back : {Key::ESCAPE, Key::SPACE}) {
        SCOPED_TRACE(int(back));
        // Each round compares the whole list of played chunks, so the entry from the round before
        // must go.
        game.played.clear();
        PopUp* popUp = OpenBrowser();
        SelectCheckpointUI& b = Browser(popUp);
        ASSERT_EQ(popUp->state, State::OPEN);
        Frame({Key::RIGHT});
        EXPECT_EQ(b.currentCheckpoint, 1);
        // Card 1 is locked, so Return must do nothing here.
        Frame({Key::RETURN});
        EXPECT_TRUE(game.played.empty());
        Frame({Key::LEFT});
        // The second press comes when card 0 is already shown; the browser stays there and does
        // not wrap round to the last card.
        Frame({Key::LEFT});
        EXPECT_EQ(b.currentCheckpoint, 0);
        Frame({Key::RETURN});
        EXPECT_EQ(game.played, (std::vector<std::string>{"c00"}));

        // The pause panel is already the active one in the frame of the key press, while the
        // browser is still sliding out. Only after the slide does the holder contain the pause
        // panel and a single tint.
        Frame({back});
        ASSERT_NE(PopUp::Active(), nullptr);
        EXPECT_EQ(PopUp::Active()->id, ID::PAUSE);
        EXPECT_EQ(popUp->state, State::CLOSING);
        EXPECT_EQ(unPauses, 0);
        Frames(PopUp::SLIDE_FRAMES + 1);
        EXPECT_EQ(Children(), (std::vector<std::string>{"tint", "pause"}));
        // Clears the pause panel away so that the second round opens its browser in an empty
        // holder.
        PopUp::Active()->Close(false);
        Frames(PopUp::SLIDE_FRAMES + 1);
    }
}

// A pad and swipes do what the keys do: d-pad or stick (once per push) and swipes step, A
// plays, B goes back.
TEST_F(BrowserScene, PadAndSwipesStepPlayAndGoBack) {
    PopUp* popUp = OpenBrowser();
    SelectCheckpointUI& b = Browser(popUp);
    // Holds the button down for exactly one update and lets it go before the next, so a call is
    // one press. Frame() would not do here: it begins another input frame between the press and
    // the update.
    const auto pad = [this](PadButton button) {
        Input::BeginFrame();
        Input::SetPadButton(button, true);
        scene->RunUpdates();
        Input::BeginFrame();
        Input::SetPadButton(button, false);
    };
    // The swipe is shared static state, so it is put back to NONE after one frame; otherwise the
    // next frame would see the same swipe again.
    const auto swipe = [this](TileDir dir) {
        SwipePlate::state.swipe = dir;
        Frame();
        SwipePlate::state.swipe = TileDir::NONE;
    };
    pad(PadButton::DPAD_RIGHT);
    EXPECT_EQ(b.currentCheckpoint, 1);
    pad(PadButton::DPAD_LEFT);
    EXPECT_EQ(b.currentCheckpoint, 0);
    Input::SetPadStick({0.9f, 0});
    Frames(3);
    EXPECT_EQ(b.currentCheckpoint, 1) << "a stick held steps once";
    // The stick is centred and a frame run so that the browser sees the push end before the swipes
    // begin.
    Input::SetPadStick({0, 0});
    Frame();
    swipe(TileDir::LEFT);
    EXPECT_EQ(b.currentCheckpoint, 2) << "a swipe to the left shows the next card";
    swipe(TileDir::UP);
    EXPECT_EQ(b.currentCheckpoint, 2);
    pad(PadButton::A);
    EXPECT_EQ(game.played, (std::vector<std::string>{"c05"}));
    // Swipes run opposite to the arrow keys: the cards follow the finger, so a swipe to the right
    // shows the previous card, 2 to 1.
    swipe(TileDir::RIGHT);
    EXPECT_EQ(b.currentCheckpoint, 1);
    pad(PadButton::B);
    ASSERT_NE(PopUp::Active(), nullptr);
    EXPECT_EQ(PopUp::Active()->id, ID::PAUSE);
    EXPECT_EQ(unPauses, 0);
}

TEST_F(BrowserScene, CarouselPagesAViewWidthApartAndIgnoresMovesItCannotMake) {
    SceneObject* strip = scene->Create("strip", holder);
    // A start away from the origin shows that pages are measured from where the strip began: page
    // p lies at x = 5 - p * w, and y stays 2.
    strip->SetLocalPosition(Vec3(5, 2, 0));
    auto* c = strip->Add<Carousel>();
    // The highest page index, not a count: page 2 is reached below, and page 3 is refused.
    c->maxPage = 2;
    const float w = CameraControl::View().width;
    Frame();
    c->Next();
    EXPECT_EQ(c->state, Carousel::State::TRAVELLING);
    c->Next();  // ignored while travelling
    // `delay` is the length of the travel in frames. Had the second Next() been queued or obeyed,
    // the page would be 2 and not 1.
    Frames(c->delay);
    EXPECT_EQ(c->state, Carousel::State::IDLE);
    EXPECT_EQ(c->page, 1);
    EXPECT_FLOAT_EQ(strip->LocalPosition().x, 5 - w);
    EXPECT_FLOAT_EQ(strip->LocalPosition().y, 2);
    // Pages beyond either end are refused whether or not the move is animated. With false as the
    // second argument a valid move is immediate: page 2 is in place below without a frame being
    // run.
    c->GotoPage(3, false);
    c->GotoPage(-1, true);
    EXPECT_EQ(c->page, 1);
    EXPECT_EQ(c->state, Carousel::State::IDLE);
    c->GotoPage(2, false);
    EXPECT_FLOAT_EQ(strip->LocalPosition().x, 5 - 2 * w);
    c->Prev();
    Frames(c->delay);
    EXPECT_FLOAT_EQ(strip->LocalPosition().x, 5 - w);
}

// The pause panel's games button opens the maker's panel in its place; its quill button
// asks for the maker's page, its close button (or Escape) brings the pause panel back.
TEST_F(BrowserScene, MakersPanelOpensFromThePausePanelAndGoesBack) {
    PopUp* pause = Create(ID::PAUSE);
    Frames(PopUp::SLIDE_FRAMES + 1);
    ASSERT_TRUE(pause->ClickButton("MoreGamesButton"));
    PopUp* more = PopUp::Active();
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->id, ID::MORE_QUILLET);
    EXPECT_EQ(more->Object().name, "more_quillet");
    EXPECT_EQ(more->tint, nullptr);
    EXPECT_EQ(pause->state, State::CLOSING);
    EXPECT_EQ(MoreQuilletPopUpHolder::OnPressQuillet(holder, &game, false), nullptr) << "already up";
    Frames(PopUp::SLIDE_FRAMES + 1);
    // The count is a running total that may hold earlier clicks, so the press is measured as a
    // difference.
    const int plays = ButtonPlays();
    ASSERT_TRUE(more->ClickButton("QuilletButton"));
    EXPECT_EQ(game.moreGames, 1);
    EXPECT_EQ(ButtonPlays(), plays + 1);
    // Each round goes back to the pause panel and then opens the maker's panel again, so the
    // second round and the code after the loop both start with it open.
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey);
        if (byKey) Frame({Key::ESCAPE});
        else ASSERT_TRUE(more->ClickButton("CloseButton"));
        ASSERT_NE(PopUp::Active(), nullptr);
        EXPECT_EQ(PopUp::Active()->id, ID::PAUSE);
        EXPECT_EQ(unPauses, 0);
        Frames(PopUp::SLIDE_FRAMES + 1);
        ASSERT_TRUE(PopUp::Active()->ClickButton("MoreGamesButton"));
        // Reopening makes a new panel, so the pointer to the closed one must be replaced before
        // the next click.
        more = PopUp::Active();
        Frames(PopUp::SLIDE_FRAMES + 1);
    }

    // Nested in another panel it opens beside it, and its close button just closes it.
    ASSERT_TRUE(more->ClickButton("CloseButton"));
    Frames(PopUp::SLIDE_FRAMES + 1);
    // With true as the last argument the pause panel stays the active one, so the new panel is
    // reached through the returned pointer and not through PopUp::Active().
    PopUp* nested = MoreQuilletPopUpHolder::OnPressQuillet(holder, &game, true);
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(PopUp::Active()->id, ID::PAUSE);
    Frames(PopUp::MOVE_FRAMES + 1);
    ASSERT_TRUE(nested->ClickButton("CloseButton"));
    EXPECT_EQ(nested->state, State::CLOSING);
}

// The revive panel's buttons: share sends the progress text, select opens the browser.
TEST_F(BrowserScene, RevivePanelSharesAndOpensTheBrowser) {
    PopUp* revive = Create(ID::REVIVE);
    Frames(PopUp::MOVE_FRAMES + 1);
    ASSERT_TRUE(revive->ClickButton("Panel/ShareButton"));
    // The 0 in the text is what the fake game's CheckpointIndex() returns by default.
    EXPECT_EQ(game.shared, (std::vector<std::string>{"I got to checkpoint 0 in Dip Flux! How far did you get?  "}));
    ASSERT_TRUE(revive->ClickButton("Panel/SelectCheckpointButton"));
    // The panel only asks the game for the browser; the fake game counts the request and opens
    // nothing.
    EXPECT_EQ(game.selects, 1);
}

// No button of a new panel keeps its highlighted picture, nor one of the panel under it.
TEST_F(BrowserScene, ANewPanelShowsNoHighlightedButton) {
    // A template of its own, with a highlighted picture on its button, keeps the test independent
    // of how the shipped panels are drawn.
    const auto source = Template::Parse(R"(<Template><Object name="x">
        <Object name="Button"><UiButton sprite="buttonPlay" highlighted="buttonPlayPressed"/></Object>
      </Object></Template>)", "x.xml");
    PopUp* first = PopUp::CreatePopUp(ID::MORE_QUILLET, holder, *source, true, &game);
    EXPECT_EQ(first->Object().FindChild("Button")->Get<UiButton>()->highlightedSprite, nullptr);
    Create(ID::PAUSE);
    EXPECT_EQ(first->Object().FindChild("Button")->Get<UiButton>()->highlightedSprite, nullptr);
}

TEST(CheckpointCards, OnePerCheckpointUnlockedByTheStoreOrByTheFolderMode) {
    Prefs::Reset();
    ChunkRecords records;
    for (const char* name : {"a", "b", "c", "d"}) {
        auto chunk = std::make_unique<Chunk>(name);
        chunk->gemsTotal = 5;
        // Taken before the chunk joins the list, so the indices run 0 to 3 in chain order.
        chunk->index = int(records.chunkList.size());
        chunk->hasCheckpoint = name[0] != 'd';
        // The list holds plain pointers and the map owns the chunks, so the pointer must be taken
        // before the move below empties `chunk`.
        records.chunkList.push_back(chunk.get());
        records.chunks[name] = std::move(chunk);
    }
    Prefs::SetInt(StoredKeys::CheckpointUnlocked("a"), 1);
    Prefs::SetInt(StoredKeys::CheckpointUnlocked("c"), 1);
    Prefs::SetInt(StoredKeys::CheckpointUnlocked("b"), 2);  // only 1 unlocks
    // Gives one mark per card, the name if unlocked and "-" if locked, so the string shows the
    // number of cards and their order too.
    const auto unlocked = [](const std::vector<CheckpointCard>& cards) {
        std::string names;
        for (const CheckpointCard& c : cards) names += c.unlocked ? c.name : "-";
        return names;
    };
    EXPECT_EQ(unlocked(CheckpointCardsOf(records, false)), "a-c");
    // The folder mode unlocks "b" whatever the store says, but still makes no card for "d".
    EXPECT_EQ(unlocked(CheckpointCardsOf(records, true)), "abc");
    EXPECT_EQ(CheckpointCardsOf(records, false)[1].gemsTotal, 5);
    // A card's number is the chunk's index plus one: "c" has index 2, so 3.
    EXPECT_EQ(CheckpointCardsOf(records, false)[2].number, 3);  // "d" has no checkpoint: no card
    // This test has no fixture to clean up after it, so the stored unlocks are removed here before
    // they can reach another test.
    Prefs::Reset();
}

}  // namespace
