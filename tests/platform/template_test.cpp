/*
 * Follows objects from XML text to live copies: Template::Parse turns a document into a template,
 * and Instantiate copies that into a scene, under a parent or at the top. Faults in the text are
 * logged during the parse, and what comes back can still be instantiated, as a placeholder if no
 * object could be read. Tuning values stay text until they are asked for, when type and range are
 * checked. The last test reads templates through Assets from a temporary folder, which changes
 * process-wide state and so has to be undone at its end.
 */
#include "platform/template.h"

#include "engine_fixture.h"
#include "platform/collider.h"
#include "platform/effector.h"
#include "platform/rigid_body.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"
#include "platform/tuning.h"

namespace {

using TemplateTest = EngineTest;

// The assertions of the first test repeat these values, so the two must change together. The
// nested sensor is there to show that children are copied along with their parent.
const char* FLAP = R"(<Template>
  <Object name="flap" layer="ledgeA" position="1 2 0" rotation="0 0 180">
    <SpriteRenderer sprite="flapA_0" sortingLayer="tile" order="3" colour="1 0.5 0.25 1" flipX="1"/>
    <BoxCollider size="16 2" offset="0 7" usedByEffector="1"/>
    <PlatformEffector surfaceArc="179" mask="playerA playerB"/>
    <Tuning openFrames="6" speed="2.5"/>
    <Object name="sensor" layer="detector" position="0 -4 0">
      <BoxCollider size="14 8" trigger="1"/>
    </Object>
  </Object>
</Template>)";

TEST_F(TemplateTest, InstantiateMakesIndependentDeepCopies) {
    // Four bytes per pixel, all 255. The sprite is registered before the document that names it is
    // parsed; an unknown sprite name would give a placeholder instead.
    Sprites::AddImage("test", 16, 16, std::vector<uint8_t>(16 * 16 * 4, 255));
    Sprite flap;
    flap.name = "flapA_0";
    flap.image = 1;
    Sprites::AddSprite(flap);
    const auto source = Template::Parse(FLAP, "flap.xml");
    // Fatal, because a placeholder has none of the parts that are dereferenced further down.
    ASSERT_FALSE(source->IsPlaceholder());
    Scene scene;
    SceneObject* holder = scene.Create("holder");
    SceneObject* first = source->Instantiate(scene, holder);
    SceneObject* second = source->Instantiate(scene, holder);
    ASSERT_NE(first, second);
    EXPECT_EQ(first->Parent(), holder);
    EXPECT_EQ(first->Layer(), Layer("ledgeA"));
    EXPECT_EQ(first->LocalPosition(), Vec3(1, 2, 0));

    auto* sprite = first->Get<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->sprite->name, "flapA_0");
    EXPECT_EQ(sprite->SortingLayerName(), "tile");
    EXPECT_EQ(sprite->sortingOrder, 3);
    EXPECT_TRUE(sprite->flipX);
    // Exact comparison works here since 0.5 and 0.25 have exact float forms; a value such as 0.1
    // would need more care.
    EXPECT_EQ(sprite->colour, (Colour{1, 0.5f, 0.25f, 1}));
    auto* box = first->Get<BoxCollider>();
    EXPECT_EQ(box->Size(), Vec2(16, 2));
    EXPECT_EQ(box->Offset(), Vec2(0, 7));
    EXPECT_TRUE(box->UsedByEffector());
    EXPECT_EQ(first->Get<PlatformEffector>()->colliderMask, Mask("playerA playerB"));
    // The arguments after the name are the fallback and the allowed range. The fallback 0 differs
    // from the stored 6, so a lookup that failed could not pass.
    EXPECT_EQ(first->Get<Tuning>()->GetInt("openFrames", 0, 0, 30), 6);
    EXPECT_FLOAT_EQ(first->Get<Tuning>()->GetFloat("speed", 0), 2.5f);
    SceneObject* sensor = first->FindChild("sensor");
    ASSERT_NE(sensor, nullptr);
    EXPECT_EQ(sensor->Layer(), Layer("detector"));
    EXPECT_TRUE(sensor->Get<BoxCollider>()->IsTrigger());

    // Changing one copy leaves the other and the template as they were.
    box->SetSize({4, 4});
    // Name and tuning are changed as well as the size, since a copy that shared its children or
    // its value table would show only there.
    sensor->name = "renamed";
    first->Get<Tuning>()->values["openFrames"] = "9";
    EXPECT_EQ(second->Get<BoxCollider>()->Size(), Vec2(16, 2));
    EXPECT_NE(second->FindChild("sensor"), nullptr);
    EXPECT_EQ(second->Get<Tuning>()->GetInt("openFrames", 0), 6);
    // Equal contents must not mean equal identity: each copied part gets an id of its own.
    EXPECT_NE(first->Get<BoxCollider>()->Id(), second->Get<BoxCollider>()->Id());
    // Made after the edits to the first copy, so it shows that the template itself was not
    // touched.
    SceneObject* third = source->Instantiate(scene);
    EXPECT_EQ(third->Get<BoxCollider>()->Size(), Vec2(16, 2));
    EXPECT_EQ(third->Parent(), nullptr);
    // This form takes no scene and finds it through the parent, so a null parent leaves nowhere to
    // put the copy.
    SceneObject* fourth = Instantiate(*source, sensor);
    EXPECT_EQ(fourth->Parent(), sensor);
    EXPECT_EQ(Instantiate(*source, nullptr), nullptr);  // no parent: no scene
    EXPECT_TRUE(Logged("template 'flap.xml' has no scene to be copied into"));
}

TEST_F(TemplateTest, BadDocumentsAndValuesAreLoggedWithFileAndLine) {
    struct Case {
        const char* what;
        const char* text;
        const char* logged;
        bool placeholder;
    };
    // The last field separates two outcomes: with no readable object the whole template becomes a
    // placeholder, while a bad part or value costs only itself. Line numbers count from 1 and name
    // the line of the faulty element; for the unclosed one, that of the end tag that does not
    // match.
    const Case cases[] = {
        {"unclosed element", "<Template>\n<Object name=\"a\">\n</Template>", "bad.xml:3: template does not parse", true},
        {"no object", "<Template/>", "bad.xml: no <Template><Object> element", true},
        {"negative size", "<Template>\n<Object>\n<BoxCollider size=\"-4 8\"/>\n</Object></Template>",
         "bad.xml:3: box collider of 'object' has a negative size", false},
        {"unknown part", "<Template><Object>\n\n<Wheel/></Object></Template>", "bad.xml:3: unknown part <Wheel>", false},
        {"bad number", "<Template><Object>\n<CircleCollider radius=\"big\"/></Object></Template>",
         "bad.xml:2: radius=\"big\" is not a number", false},
        {"unknown layer", "<Template><Object layer=\"water\"/></Template>", "bad.xml:1: no physics layer is named 'water'", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this a message from an earlier case could satisfy the check.
        logLines.clear();
        const auto parsed = Template::Parse(c.text, "bad.xml");
        // Checked before Instantiate, so the message has to come from the parse.
        EXPECT_TRUE(Logged(c.logged));
        EXPECT_EQ(parsed->IsPlaceholder(), c.placeholder);
        Scene scene;
        SceneObject* made = parsed->Instantiate(scene);  // never null, never a crash
        ASSERT_NE(made, nullptr);
        if (c.placeholder) {
            EXPECT_TRUE(made->Get<SpriteRenderer>()->sprite->placeholder);
        }
    }
    Scene scene;
    const auto negative = Template::Parse("<Template><Object><BoxCollider size=\"-4 8\"/></Object></Template>", "n.xml");
    // The sign is dropped and the size kept: -4 by 8 becomes 4 by 8.
    EXPECT_EQ(negative->Instantiate(scene)->Get<BoxCollider>()->Size(), Vec2(4, 8));
}

TEST_F(TemplateTest, TuningValuesAreRangeChecked) {
    Scene scene;
    auto* tuning = scene.Create("player")->Add<Tuning>();
    tuning->values = {{"baseSpeed", "70"}, {"grace", "-3"}, {"jump", "high"}};
    EXPECT_FLOAT_EQ(tuning->GetFloat("baseSpeed", 1, 0, 500), 70);
    // A value outside the range gives the fallback, not the nearest limit: -3 becomes 2, where
    // clamping would give 0. Text that is no number and a missing name fall back in the same way.
    EXPECT_EQ(tuning->GetInt("grace", 2, 0, 30), 2);
    EXPECT_TRUE(Logged("tuning value grace=\"-3\" of 'player' is not a whole number from 0 to 30; using 2"));
    EXPECT_FLOAT_EQ(tuning->GetFloat("jump", 150), 150);
    EXPECT_FLOAT_EQ(tuning->GetFloat("missing", 9), 9);
}

}  // namespace

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/assets.h"
#include "platform/data_folder.h"

namespace {

TEST_F(TemplateTest, AssetsAreFoundByNameAndMissingOnesAreLoggedOnceAndReplaced) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("dipflux-assets-" + std::to_string(getpid()));
    fs::create_directories(folder / "Templates");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything reads it.
    std::ofstream(folder / "Templates" / "gem.xml")
        << "<Template><Object name=\"gem\" layer=\"detector\"><CircleCollider radius=\"5\" trigger=\"1\"/></Object></Template>";
    DataFolder::Set(folder.string());
    Assets::Reset();

    const auto gem = Assets::GetTemplate("Templates/gem");
    EXPECT_FALSE(gem->IsPlaceholder());
    EXPECT_EQ(Assets::GetTemplate("Templates/gem"), gem);  // read once, kept
    // The second round asks for the same missing names again; the counts of 1 below hold only if a
    // miss is remembered.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(Assets::GetTemplate("Templates/none")->IsPlaceholder());
        EXPECT_FALSE(Assets::GetClip("Audio/none"));
        EXPECT_TRUE(Assets::GetSprite("noSuchSprite")->placeholder);
        EXPECT_FALSE(Assets::GetText("Levels/none"));
    }
    EXPECT_EQ(CountLogged("template 'Templates/none' is missing; using a placeholder"), 1);
    EXPECT_EQ(CountLogged("sound 'Audio/none' is missing; staying silent"), 1);
    EXPECT_EQ(CountLogged("sprite 'noSuchSprite' is missing"), 1);
    EXPECT_EQ(CountLogged("text asset 'Levels/none' is missing"), 1);

    Scene scene;
    SceneObject* made = gem->Instantiate(scene);
    EXPECT_EQ(made->Layer(), Layer("detector"));
    // The folder setting and the asset store outlive the test, so both are reset once the folder
    // is gone. The checks above are all EXPECT, which does not return early, so a failed one still
    // reaches this cleanup.
    fs::remove_all(folder);
    DataFolder::Reset();
    Assets::Reset();
}

}  // namespace
