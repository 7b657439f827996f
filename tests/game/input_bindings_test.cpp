// Rebinding: one key works one action, kept keys stay kept, bindings survive a restart
// and a store edited by hand cannot bind a key twice.

#include <gtest/gtest.h>

#include <string>

#include "game/input_bindings.h"
#include "platform/input.h"
#include "platform/preference_store.h"
#include "util/stored_keys.h"

namespace {

using Action = InputBindings::Action;

// Bindings, key states and the store are shared by the whole process. The store is emptied before
// each test, so bindings saved by one test cannot be loaded by the next.
class InputBindingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::Reset();
        InputBindings::Reset();
        Input::Reset();
    }
    void TearDown() override {
        InputBindings::Reset();
        Input::Reset();
    }
};

TEST_F(InputBindingsTest, AKeyWorksOneActionAndKeptKeysCannotBeBound) {
    struct Case {
        Action action;
        int slot;
        Key key;
        bool bound;
        const char* why;
    };
    // The rows run in order on the same bindings and build on each other. T is refused in the
    // second row because the first bound it, and Up is refused for SWAP because the row before
    // gave it to JUMP. Reordering the rows changes the results.
    const Case cases[] = {
        {Action::RESTART, 1, Key::T, true, ""},
        {Action::RESTART, 0, Key::T, false, "T already works Restart"},  // its own other slot
        {Action::JUMP_UP, 0, Key::W, false, "W already works Jump / swap up"},  // in its slot 1
        {Action::LEFT, 0, Key::W, false, "W already works Jump / swap up"},
        {Action::PAUSE, 0, Key::ESCAPE, false, "Escape is kept for the pause panel and going back"},
        {Action::PAUSE, 0, Key::F11, false, "F11 is kept for full screen"},
        {Action::EFFECTS, 0, Key::F3, false, "F3 is kept for the debug line"},
        {Action::EFFECTS, 2, Key::Q, false, "no such key"},
        // The two schemes never steer together: they may share a key, not within one.
        {Action::JUMP, 1, Key::UP, true, ""},
        {Action::SWAP, 1, Key::UP, false, "Up already works Fixed: jump"},
        {Action::TURN, 1, Key::P, false, "P already works Pause"},
    };
    for (const Case& c : cases) {
        std::string why;
        // A copy taken before the attempt, so that a refused binding can be shown to have changed
        // neither slot.
        const InputBindings::Binding before = InputBindings::Of(c.action);
        EXPECT_EQ(InputBindings::BindKey(c.action, c.slot, c.key, &why), c.bound) << c.why;
        if (!c.bound) {
            // The reason is compared only for refusals; a successful binding is not expected to
            // give one.
            EXPECT_EQ(why, c.why);
            EXPECT_EQ(InputBindings::Of(c.action).keys, before.keys);
        }
    }
    std::string why;
    // Y is refused by default bindings alone: no row above touched the pad.
    EXPECT_FALSE(InputBindings::BindPadButton(Action::PAUSE, 0, PadButton::Y, &why));
    EXPECT_EQ(why, "Y already works Jump / swap up");
    EXPECT_FALSE(InputBindings::BindPadButton(Action::PAUSE, 0, PadButton::DPAD_UP, &why));
    EXPECT_EQ(why, "the d-pad always steers");
    // The reason is optional; this call leaves it out.
    EXPECT_TRUE(InputBindings::BindPadButton(Action::RESTART, 0, PadButton::BACK));
}

TEST_F(InputBindingsTest, BindingsAreStoredReadBackAndRestoredToTheDefaults) {
    // L replaces Right in slot 0 and the next line empties slot 1, which held D. That leaves L as
    // the only key in the text read back below.
    ASSERT_TRUE(InputBindings::BindKey(Action::RIGHT, 0, Key::L));
    InputBindings::ClearKey(Action::RIGHT, 1);
    ASSERT_TRUE(InputBindings::BindPadButton(Action::RESTART, 0, PadButton::BACK));
    // Forgets the bindings in memory but not the stored ones, much as a restart would. The
    // defaults show until Load reads the store.
    InputBindings::Reset();
    EXPECT_EQ(InputBindings::KeysText(Action::RIGHT), "Right / D");
    InputBindings::Load();
    EXPECT_EQ(InputBindings::KeysText(Action::RIGHT), "L");
    EXPECT_EQ(InputBindings::PadText(Action::RESTART), "Back");
    EXPECT_EQ(InputBindings::KeysText(Action::JUMP_UP), "Up / W") << "untouched actions keep their defaults";
    // Defaults has to reach the store too. If it only changed memory, the Load after it would
    // bring L and Back in again.
    InputBindings::Defaults();
    InputBindings::Load();
    EXPECT_EQ(InputBindings::KeysText(Action::RIGHT), "Right / D");
    EXPECT_EQ(InputBindings::PadText(Action::RESTART), "-");
}

TEST_F(InputBindingsTest, AStoreEditedByHandCannotBindAKeptKeyOrOneKeyTwice) {
    Prefs::SetInt(StoredKeys::BoundKey("restart", 0), int(Key::UP));     // Jump / swap up has it
    Prefs::SetInt(StoredKeys::BoundKey("effects", 0), int(Key::F11));    // kept
    Prefs::SetInt(StoredKeys::BoundKey("pause", 0), 9999);                // no such key
    Prefs::SetInt(StoredKeys::BoundPadButton("pause", 1), int(PadButton::DPAD_LEFT));
    // Load applies the same rules as binding by hand. Up stays with Jump / swap up and restart
    // ends with no key, while F11, 9999 and the d-pad button have no effect, so effects, pause and
    // the pad's pause still show 0, P and Start.
    InputBindings::Load();
    EXPECT_EQ(InputBindings::KeysText(Action::JUMP_UP), "Up / W");
    EXPECT_EQ(InputBindings::KeysText(Action::RESTART), "-");
    EXPECT_EQ(InputBindings::KeysText(Action::EFFECTS), "0");
    EXPECT_EQ(InputBindings::KeysText(Action::PAUSE), "P");
    EXPECT_EQ(InputBindings::PadText(Action::PAUSE), "Start");
}

TEST_F(InputBindingsTest, AnActionIsHeldByAnyOfItsKeysOrButtonsAndATapCounts) {
    // W is the second key of the action, so this also shows that slot 1 counts as much as slot 0.
    Input::SetKey(Key::W, true);
    EXPECT_TRUE(InputBindings::Held(Action::JUMP_UP));
    EXPECT_TRUE(InputBindings::Pressed(Action::JUMP_UP));
    EXPECT_FALSE(InputBindings::Held(Action::JUMP_DOWN));
    // Starts a new frame, so that the shoulder button's press and release both fall within it.
    Input::BeginFrame();
    Input::SetPadButton(PadButton::RIGHT_SHOULDER, true);
    Input::SetPadButton(PadButton::RIGHT_SHOULDER, false);  // a tap between two updates
    // The button is already up again, yet it counts as held for this frame; without that, a quick
    // tap would be lost. The pad and the keys are asked separately, so KeyHeld stays false.
    EXPECT_TRUE(InputBindings::PadHeld(Action::RIGHT));
    EXPECT_FALSE(InputBindings::KeyHeld(Action::RIGHT));
}

}  // namespace
