/*
 * Checks how the collision layer matrix and the sorting layer list are filled from text and what
 * they answer when the text or a name is wrong. Both keep their state behind static calls, so a
 * test sees whatever was loaded last. Bad input has to leave a logged line and usable values.
 */
#include "engine_fixture.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"

namespace {

using LayersTest = EngineTest;

TEST_F(LayersTest, ABadLayerFileIsLoggedWithItsLineAndLeavesAUsableMatrix) {
    struct Case {
        const char* what;
        const char* text;
        const char* logged;
        bool parsed;  // the good parts were taken
    };
    const Case cases[] = {
        {"not XML", "<Physics>\n<Layer index=\"8\" name=\"a\">\n</Physics>", "layers.xml:3: physics layers do not parse", false},
        {"no top element", "<Other/>", "layers.xml: no <Physics> element", false},
        {"index out of range", "<Physics>\n<Layer index=\"40\" name=\"far\"/></Physics>", "layers.xml:2: layer 'far' index 40", true},
        {"unknown pair", "<Physics><Layer index=\"3\" name=\"a\"/>\n<Collide layer=\"a\" with=\"a zz\"/></Physics>",
         "layers.xml:2: unknown layer 'zz'", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The matrix is shared between cases, so it goes back to its defaults first; otherwise
        // names from an earlier case could satisfy a later check.
        CollisionLayers::Reset();
        logLines.clear();
        EXPECT_FALSE(CollisionLayers::LoadText(c.text, "layers.xml"));
        EXPECT_TRUE(Logged(c.logged));
        if (!c.parsed) {
            // The defaults stand: "Default" on 0, everything colliding.
            EXPECT_EQ(CollisionLayers::NameToLayer("Default"), 0);
            EXPECT_TRUE(CollisionLayers::Collides(5, 9));
        }
    }
    // These read what the last case left. Its file named layer 3 and paired it with itself, so 3
    // meets 3 but not 0: once a file is taken, an unlisted pair does not collide.
    EXPECT_EQ(CollisionLayers::NameToLayer("a"), 3);
    EXPECT_TRUE(CollisionLayers::Collides(3, 3));
    EXPECT_FALSE(CollisionLayers::Collides(3, 0));
    // The unknown word adds no bit, which leaves 1 << 3 = 8.
    EXPECT_EQ(CollisionLayers::MaskOf("a nothing"), 1u << 3);
    EXPECT_TRUE(Logged("no physics layer is named 'nothing'"));
}

TEST_F(LayersTest, AnUnknownSortingLayerDrawsOnDefaultAndIsLoggedOnce) {
    Scene scene;
    auto* first = scene.Create("a")->Add<SpriteRenderer>();
    auto* second = scene.Create("b")->Add<SpriteRenderer>();
    first->SetSortingLayer("fx");
    EXPECT_EQ(first->SortingLayerName(), "fx");
    EXPECT_GT(first->SortingLayer(), SortingLayers::IndexOf("player"));
    first->SetSortingLayer("sky");
    second->SetSortingLayer("sky");
    EXPECT_EQ(first->SortingLayerName(), "Default");
    // Two renderers asked for "sky", yet one line is logged.
    EXPECT_EQ(CountLogged("no sorting layer is named 'sky'"), 1);

    ASSERT_TRUE(SortingLayers::Load(DIPFLUX_SOURCE_DIR "/assets/Graphics/sorting-layers.txt"));
    EXPECT_EQ(SortingLayers::IndexOf("Default"), 0);
    EXPECT_LT(SortingLayers::IndexOf("ground"), SortingLayers::IndexOf("groundLine"));
    EXPECT_LT(SortingLayers::IndexOf("player"), SortingLayers::IndexOf("fx"));
}

}  // namespace
