#include "ui/pop_up.h"

#include <gtest/gtest.h>

#include "gfx/sprite_text.h"
#include "platform/atlas.h"
#include "platform/canvas.h"
#include "platform/template.h"
#include "platform/tuning.h"
#include "platform/ui_parts.h"
#include "tests/ui/pop_up_scene.h"

namespace {

using ID = PopUp::ID;
using State = PopUp::State;

// Names of the parts in a tree that show the placeholder or have no font: misspelt art.
void FindMissingArt(const SceneObject& object, std::vector<std::string>& out) {
    for (int i = 0; i < object.PartCount(); ++i) {
        const Component* part = object.Part(i);
        if (const auto* button = dynamic_cast<const UiButton*>(part)) {
            for (const Sprite* s : {button->sprite, button->normalSprite, button->pressedSprite, button->disabledSprite}) {
                if (s == nullptr || s == Sprites::Placeholder()) out.push_back(object.name);
            }
        } else if (const auto* image = dynamic_cast<const UiImage*>(part)) {
            if (image->sprite == nullptr || image->sprite == Sprites::Placeholder()) out.push_back(object.name);
        } else if (const auto* label = dynamic_cast<const SpriteText*>(part)) {
            // Every character outside the "~N~" picture inserts has its glyph.
            const std::string& text = label->text;
            for (size_t i = 0; i < text.size(); ++i) {
                if (text[i] == '~') {
                    const size_t close = text.find('~', i + 1);
                    if (close == std::string::npos || close == i + 1) out.push_back(object.name);
                    i = close == std::string::npos ? text.size() : close;
                } else if (text[i] != ' ' && text[i] != '|' && !SpriteText::Glyph(text[i])) {
                    out.push_back(object.name);
                }
            }
        }
    }
    for (int i = 0; i < object.ChildCount(); ++i) FindMissingArt(*object.Child(i), out);
}

// The shipped templates build the panels the game opens, wired by their child names.
TEST_F(PopUpScene, ShippedTemplatesBuildWiredPanels) {
    PopUp* pause = Create(ID::PAUSE);
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(PopUp::Active(), pause);
    EXPECT_EQ(Children(), (std::vector<std::string>{"tint", "pause"}));  // the tint lies behind
    EXPECT_EQ(pause->transit, PopUp::Transit::SLIDE);
    EXPECT_EQ(pause->state, State::OPENING);
    ASSERT_NE(pause->closingButton, nullptr);
    EXPECT_EQ(pause->closingButton->Object().name, "ResumeButton");
    ASSERT_NE(pause->tint, nullptr);
    EXPECT_EQ(pause->tint->sprite, Lib::In(*scene)->GetSprite("tint"));
    EXPECT_EQ(pause->tint->size, Vec2(CameraControl::View().width + 1, CameraControl::View().height + 1));
    EXPECT_FLOAT_EQ(pause->tint->colour.a, 0);
    EXPECT_EQ(pause->Object().LocalPosition(), Vec3(-CameraControl::View().width, 0, 0));

    SceneObject* restart = pause->Object().FindChild("RestartButton");
    ASSERT_NE(restart, nullptr);
    restart->Get<UiButton>()->Click();
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(ButtonPlays(), 1);
    SceneObject* back = pause->Object().FindChild("BackButton");
    ASSERT_NE(back, nullptr);
    back->Get<UiButton>()->Click();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(restarts, 1);

    pause->Close(false);
    PopUp* revive = Create(ID::REVIVE);
    ASSERT_NE(revive, nullptr);
    EXPECT_EQ(revive->Object().name, "revive");
    EXPECT_EQ(revive->transit, PopUp::Transit::SLIDE_UP);
    EXPECT_EQ(revive->closingButton, nullptr);
    EXPECT_EQ(revive->tint, nullptr);
    EXPECT_NE(revive->panel, nullptr);
    EXPECT_EQ(revive->Object().LocalPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(unPauses, 0);
    EXPECT_TRUE(logLines.empty()) << logLines.front();

    std::vector<std::string> missing;
    FindMissingArt(*holder, missing);
    EXPECT_TRUE(missing.empty()) << missing.front();
}

// The SLIDE panel: in from the left over 10 frames, the tint following; OPEN one frame later.
TEST_F(PopUpScene, SlidePanelTintIsFullOnTheTenthFrameAndOpenOnTheNext) {
    PopUp* pause = Create(ID::PAUSE);
    float lastX = pause->Object().LocalPosition().x, lastAlpha = 0;
    for (int frame = 1; frame <= 9; ++frame) {
        Frame();
        EXPECT_EQ(pause->state, State::OPENING) << frame;
        EXPECT_GT(pause->Object().LocalPosition().x, lastX) << frame;
        EXPECT_GT(pause->tint->colour.a, lastAlpha) << frame;
        EXPECT_LT(pause->tint->colour.a, PopUp::TINT_ALPHA) << frame;
        lastX = pause->Object().LocalPosition().x;
        lastAlpha = pause->tint->colour.a;
    }
    Frame();
    EXPECT_FLOAT_EQ(pause->tint->colour.a, PopUp::TINT_ALPHA);
    EXPECT_EQ(pause->Object().LocalPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(pause->state, State::OPENING);
    Frame();
    EXPECT_EQ(pause->state, State::OPEN);
    EXPECT_FLOAT_EQ(pause->tint->colour.a, PopUp::TINT_ALPHA);
}

// Closing slides the panel out to the right, fades the tint, then destroys both.
TEST_F(PopUpScene, ClosedPanelIsDestroyedAndStopsBeingActive) {
    PopUp* pause = Create(ID::PAUSE);
    Frames(11);
    pause->Close(true);
    EXPECT_EQ(unPauses, 1);
    EXPECT_EQ(pause->state, State::CLOSING);
    pause->ClickClosingButton();  // nothing while closing
    pause->closingButton->Object().Get<UiButton>()->Click();  // a late click on resume either
    EXPECT_EQ(unPauses, 1);
    Frames(10);
    EXPECT_EQ(pause->Object().LocalPosition(), Vec3(CameraControl::View().width, 0, 0));
    EXPECT_FLOAT_EQ(pause->tint->colour.a, 0);
    EXPECT_EQ(PopUp::Active(), pause);
    Frame();
    EXPECT_EQ(PopUp::Active(), nullptr);
    EXPECT_TRUE(Children().empty());
    EXPECT_EQ(unPauses, 1);
}

// Creating the active panel's id again: a closing one comes back, an open one is untouched.
TEST_F(PopUpScene, RecreatingTheActivePanelReopensItOnlyWhileItCloses) {
    PopUp* pause = Create(ID::PAUSE);
    Frames(11);
    ASSERT_EQ(pause->state, State::OPEN);
    EXPECT_EQ(Create(ID::PAUSE), pause);
    EXPECT_EQ(pause->state, State::OPEN);
    EXPECT_EQ(pause->Object().LocalPosition(), Vec3(0, 0, 0));

    pause->Close(false);
    Frames(4);
    EXPECT_EQ(Create(ID::PAUSE), pause);
    EXPECT_EQ(pause->state, State::OPENING);
    EXPECT_EQ(pause->Object().LocalPosition(), Vec3(-CameraControl::View().width, 0, 0));
    EXPECT_FLOAT_EQ(pause->tint->colour.a, 0);
    Frames(11);
    EXPECT_EQ(pause->state, State::OPEN);
    EXPECT_EQ(PopUp::Active(), pause);
    EXPECT_EQ(Children(), (std::vector<std::string>{"tint", "pause"}));
    EXPECT_EQ(unPauses, 0);
}

// Space and Escape by panel and state.
TEST_F(PopUpScene, KeysCloseOrQueueTheClose) {
    struct Case {
        const char* name;
        ID id;
        int framesBefore;  // frame updates before the key
        Key key;
        State stateAfterKey;
        int framesUntilClosing;  // further frame updates until CLOSING (-1: never within 15)
    };
    const Case cases[] = {
        // With a closing button, Space while opening waits: frames 5 to 10 finish the move,
        // 11 reports OPEN, 12 closes.
        {"pause space opening", ID::PAUSE, 3, Key::SPACE, State::OPENING, 8},
        {"pause space open", ID::PAUSE, 11, Key::SPACE, State::CLOSING, 0},
        {"pause escape open", ID::PAUSE, 11, Key::ESCAPE, State::CLOSING, 0},
        // Without one, Space on the open panel closes it; while opening it is not kept.
        {"revive space open", ID::REVIVE, 6, Key::SPACE, State::CLOSING, 0},
        {"revive space opening", ID::REVIVE, 2, Key::SPACE, State::OPENING, -1},
        {"revive escape open", ID::REVIVE, 6, Key::ESCAPE, State::CLOSING, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PopUp::Reset();
        unPauses = 0;
        holder->GetScene().Destroy(holder);
        scene->FlushDestroyed();
        holder = scene->Create("popUpHolder");
        PopUp* popUp = Create(c.id);
        Frames(c.framesBefore);
        Frame({c.key});
        EXPECT_EQ(popUp->state, c.stateAfterKey);
        int frames = 0;
        while (popUp->state != State::CLOSING && frames < 15) {
            Frame();
            ++frames;
        }
        if (c.framesUntilClosing < 0) {
            EXPECT_EQ(popUp->state, State::OPEN);
            EXPECT_EQ(unPauses, 0);
        } else {
            EXPECT_EQ(frames, c.framesUntilClosing);
            EXPECT_EQ(unPauses, 1);
        }
    }
}

// The controller dismisses the checkpoint panel at the next direction: it closes with
// unpausing, sinks below the screen and is gone.
TEST_F(PopUpScene, RevivePanelRisesAndIsDismissedByClickClosingButton) {
    PopUp* revive = Create(ID::REVIVE);
    SceneObject& panel = revive->panel->Object();
    const float h = revive->panel->DrawnSize().y, height = CameraControl::View().height;
    EXPECT_FLOAT_EQ(panel.LocalPosition().y, -(height + h) / 2);  // just below the screen
    Frames(5);
    EXPECT_FLOAT_EQ(panel.LocalPosition().y, h / 2 - height / 2);  // its bottom on the screen's
    EXPECT_FLOAT_EQ(panel.Position().y - h / 2, -height / 2);
    Frame();
    ASSERT_EQ(revive->state, State::OPEN);

    revive->ClickClosingButton();
    EXPECT_EQ(revive->state, State::CLOSING);
    EXPECT_EQ(unPauses, 1);
    Frames(5);
    EXPECT_FLOAT_EQ(panel.LocalPosition().y, -(height + h) / 2);
    Frame();
    EXPECT_EQ(PopUp::Active(), nullptr);
    EXPECT_TRUE(Children().empty());
}

// A pointer tap on the drawn resume button resumes, as Space does.
TEST_F(PopUpScene, TappingResumeClosesThePausePanel) {
    PopUp* pause = Create(ID::PAUSE);
    Frames(11);
    const Vec2 at(pause->closingButton->Object().Position());
    Canvas::HandlePointer(*scene, at + Vec2(20, 20), true, true);  // inside the button drawn at twice its size
    Canvas::HandlePointer(*scene, at + Vec2(20, 20), false, false);
    EXPECT_EQ(pause->state, State::CLOSING);
    EXPECT_EQ(unPauses, 1);
    EXPECT_EQ(ButtonPlays(), 1);
}

// Opening another kind closes the active panel without unpausing; an id without a template
// gives nothing, says so once and leaves the active panel up.
TEST_F(PopUpScene, OtherIdsCloseOrLeaveTheActivePanel) {
    PopUp* pause = Create(ID::PAUSE);
    Frames(11);
    logLines.clear();
    EXPECT_EQ(Create(ID::NONE), nullptr);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(CountLogged("no pop-up template for NONE"), 1);
    EXPECT_EQ(PopUp::Active(), pause);
    EXPECT_EQ(pause->state, State::OPEN);

    PopUp* revive = Create(ID::REVIVE);
    EXPECT_EQ(PopUp::Active(), revive);
    EXPECT_EQ(pause->state, State::CLOSING);
    EXPECT_EQ(unPauses, 0);
    Frames(11);
    EXPECT_EQ(Children(), (std::vector<std::string>{"revive"}));
    EXPECT_EQ(PopUp::Active(), revive);
}

// A panel already leaving goes on leaving when another one opens (Escape at the
// checkpoint prompt closes it and then opens the pause panel).
TEST_F(PopUpScene, APanelThatIsLeavingIsNotPulledBack) {
    PopUp* revive = Create(ID::REVIVE);
    Frames(8);
    revive->Close(true);
    Frames(2);
    const float leaving = revive->MoveProgress();
    ASSERT_GT(leaving, 0);
    ASSERT_NE(Create(ID::PAUSE), nullptr);
    EXPECT_EQ(revive->state, State::CLOSING);
    EXPECT_GE(revive->MoveProgress(), leaving) << "its move did not start again";
    Frames(8);
    EXPECT_EQ(Children(), (std::vector<std::string>{"tint", "pause"}));
}

// A pop-up made without becoming active leaves the active one alone.
TEST_F(PopUpScene, NestedPanelDoesNotBecomeActive) {
    PopUp* pause = Create(ID::PAUSE);
    PopUp* revive = Create(ID::REVIVE, false);
    ASSERT_NE(revive, nullptr);
    EXPECT_EQ(PopUp::Active(), pause);
    EXPECT_EQ(pause->state, State::OPENING);
}

// The share text carries the stored checkpoint's index in the chunk list (0 without one).
TEST_F(PopUpScene, ShareButtonSendsTheProgressMessage) {
    game.webPage = "https://example.org/dipflux";
    const std::vector<std::string>& shared = game.shared;
    SceneObject* panel = scene->Create("Panel");
    scene->Create("ShareButton", panel)->Add<UiButton>();
    PopUp::SetupShareButton(panel, &game);
    PopUp::SetupShareButton(scene->Create("bare"), &game);  // no button: nothing to wire

    panel->FindChild("ShareButton")->Get<UiButton>()->Click();
    game.index = 2;
    panel->FindChild("ShareButton")->Get<UiButton>()->Click();
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_EQ(shared[0], "I got to checkpoint 0 in Dip Flux! How far did you get? https://example.org/dipflux ");
    EXPECT_EQ(shared[1], "I got to checkpoint 2 in Dip Flux! How far did you get? https://example.org/dipflux ");
    EXPECT_EQ(ButtonPlays(), 2);
}

// The other two moves and the template settings, from small templates.
TEST_F(PopUpScene, ExpandAndSlideDownMovesAndTemplateSettings) {
    const auto expand = Template::Parse(R"(<Template><Object name="x">
        <Tuning transit="EXPAND" closingButton="Frame/Close"/>
        <Object name="Frame"><Object name="Close"><UiButton/></Object></Object>
      </Object></Template>)", "expand.xml");
    PopUp* popUp = PopUp::CreatePopUp(ID::MORE_QUILLET, holder, *expand, true, &game);
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->transit, PopUp::Transit::EXPAND);
    ASSERT_NE(popUp->closingButton, nullptr);
    EXPECT_EQ(popUp->closingButton->Object().name, "Close");
    EXPECT_EQ(popUp->Object().LocalScale(), Vec3(1, 0, 1));
    EXPECT_EQ(popUp->Object().LocalPosition(), Vec3(0, 0, 0));
    Frames(5);
    EXPECT_EQ(popUp->Object().LocalScale(), Vec3(1, 1, 1));
    Frame();
    Frame({Key::SPACE});
    EXPECT_EQ(popUp->state, State::CLOSING);
    EXPECT_EQ(unPauses, 1);
    Frames(5);
    EXPECT_EQ(popUp->Object().LocalScale(), Vec3(1, 0, 1));

    const auto slideDown = Template::Parse(R"(<Template><Object name="y">
        <Tuning transit="SLIDE_DOWN"/><Object name="Panel" position="5 0 0"/>
      </Object></Template>)", "down.xml");
    popUp = PopUp::CreatePopUp(ID::REVIVE, holder, *slideDown, true, &game);
    ASSERT_NE(popUp->anchor, nullptr);
    EXPECT_EQ(popUp->anchor->LocalPosition(), Vec3(5, CameraControl::View().height, 0));
    Frames(5);
    EXPECT_EQ(popUp->anchor->LocalPosition(), Vec3(5, 0, 0));

    logLines.clear();
    const auto odd = Template::Parse(R"(<Template><Object name="z">
        <Tuning transit="sideways" closingButton="Missing"/>
      </Object></Template>)", "odd.xml");
    popUp = PopUp::CreatePopUp(ID::PAUSE, holder, *odd, true, &game);
    EXPECT_EQ(popUp->transit, PopUp::Transit::SLIDE);
    EXPECT_EQ(popUp->closingButton, nullptr);
    EXPECT_EQ(CountLogged("unknown transit 'sideways'"), 1);
    EXPECT_EQ(CountLogged("no closing button 'Missing'"), 1);
}

}  // namespace
