/*
 * Checks the movie text format from reading to playing. Movie::Read turns text into items with key
 * frames, sounds and actions, and gathers an error with a line number for what it cannot use.
 * PoseAt, VisibleAt and DrawingAt then answer for any frame, and MovieClip uses a movie to move
 * objects in a scene, one frame per update. Most tests read the same sample text or a short one
 * with a single fault, using sprites that the fixture registers.
 */
#include "gfx/movie.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/movie_clip.h"
#include "platform/atlas.h"
#include "platform/data_folder.h"
#include "platform/frame_loop.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"
#include "tests/log_capture.h"

namespace {

// Two pictures of our own ("box" 16 x 8 and the four-drawing list "spin") over the shipped
// palette, which gives the colour names.
class MovieTest : public ::testing::Test {
protected:
    // The statics are cleared before the sprites are added, since clearing afterwards would remove
    // them again. TearDown clears them once more, so these test sprites do not reach other tests.
    void SetUp() override {
        CaptureLog(logLines);
        Engine::ResetStatics();
        DataFolder::Set(DIPFLUX_DATA_DIR);
        const int image = Sprites::AddImage("test", 16, 16, std::vector<uint8_t>(16 * 16 * 4, 255));
        Sprite box;
        box.name = "box";
        box.image = image;
        box.w = 16;
        box.h = 8;
        Sprites::AddSprite(box);
        std::vector<std::string> frames;
        // The four drawings differ in name alone, which is enough for the tests to tell which one
        // a list shows.
        for (int i = 0; i < 4; ++i) {
            Sprite s = box;
            s.name = "spin" + std::to_string(i);
            Sprites::AddSprite(s);
            frames.push_back(s.name);
        }
        Sprites::AddList("spin", frames);
    }
    void TearDown() override {
        Engine::ResetStatics();
        LogOutput::Reset();
    }

    std::shared_ptr<const Movie> Read(const std::string& text) {
        // The list is emptied before each read, so a check sees just the errors of its own text
        // even when one test reads many.
        errors.clear();
        return Movie::Read(text, "m.movie", errors);
    }

    std::vector<std::string> logLines, errors;
};

const char* GOOD = R"(dipflux-movie 1
length 60
back nightDeep
# a box that slides right, turns and fades
item hero box tint gold order 3 repeat 3 2
  at 10 x -100 y 20
  at 40 x 100 rot 90 ease QuadEaseIn   # eased from frame 10 to 40
  at 50 alpha 0 scale 2
item wheel spin flipx
  at 2
text words "two worlds|one line" tint white   # the bitmap font
  at 5 y -40
sound 0 logo-chime
sound 45 pop
action 30 shake
)";

TEST_F(MovieTest, ReadsEveryStatementOfAGoodFile) {
    const auto movie = Read(GOOD);
    ASSERT_TRUE(movie);
    // The message is built only when the check fails, and then there is at least one error for
    // front() to return.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(movie->length, 60);
    EXPECT_TRUE(movie->hasBack);
    ASSERT_EQ(movie->items.size(), 3u);

    const Movie::Item& hero = movie->items[0];
    EXPECT_EQ(hero.name, "hero");
    EXPECT_EQ(hero.line, 5);
    EXPECT_EQ(hero.order, 3);
    EXPECT_EQ(hero.repeatX, 3);
    EXPECT_EQ(hero.repeatY, 2);
    EXPECT_EQ(hero.tint, (Colour{1, 200.0f / 255, 48.0f / 255, 1}));  // gold #ffc830
    ASSERT_EQ(hero.keys.size(), 3u);
    // The easing belongs to the key where the move arrives: QuadEaseIn on the second key shapes
    // the way from 10 to 40. A key without one gets Linear and does not take over the easing of
    // the key before.
    EXPECT_EQ(hero.keys[1].ease, &Easing::QuadEaseIn);
    EXPECT_EQ(hero.keys[0].ease, &Easing::Linear);
    // Values not given carry over from the key before.
    EXPECT_EQ(hero.keys[2].pose.position, Vec2(100, 20));
    EXPECT_EQ(hero.keys[2].pose.rotation, 90);
    EXPECT_EQ(hero.keys[2].pose.scale, Vec2(2, 2));

    EXPECT_TRUE(movie->items[1].list);
    EXPECT_TRUE(movie->items[1].flipX);
    EXPECT_TRUE(movie->items[2].isText);
    EXPECT_EQ(movie->items[2].text, "two worlds|one line");
    // The file names no layer for this text, so this is the default.
    EXPECT_EQ(movie->items[2].sortingLayer, "front");

    ASSERT_EQ(movie->sounds.size(), 2u);
    EXPECT_EQ(movie->sounds[1].frame, 45);
    EXPECT_EQ(movie->sounds[1].name, "pop");
    ASSERT_EQ(movie->actions.size(), 1u);
    EXPECT_EQ(movie->actions[0].name, "shake");
}

TEST_F(MovieTest, PosesAreEasedBetweenKeysAndHeldOutside) {
    const auto movie = Read(GOOD);
    ASSERT_TRUE(movie);
    const Movie::Item& hero = movie->items[0];
    // An item is hidden before its first key. After its last one it stays visible in that pose,
    // even when its alpha is 0.
    EXPECT_FALSE(hero.VisibleAt(9));
    EXPECT_TRUE(hero.VisibleAt(10));
    EXPECT_EQ(hero.PoseAt(10).position, Vec2(-100, 20));
    // QuadEaseIn over 30 frames: halfway in time is a quarter of the way.
    EXPECT_FLOAT_EQ(hero.PoseAt(25).position.x, -100 + 200 * 0.25f);
    EXPECT_FLOAT_EQ(hero.PoseAt(40).rotation, 90);
    // Linear from 40 to 50: halfway is half the fade and half the growth.
    EXPECT_FLOAT_EQ(hero.PoseAt(45).alpha, 0.5f);
    EXPECT_FLOAT_EQ(hero.PoseAt(45).scale.x, 1.5f);
    EXPECT_EQ(hero.PoseAt(60).alpha, 0);
    EXPECT_EQ(hero.PoseAt(60).position, Vec2(100, 20));
    // A list shows one drawing a frame from its first key, looping; a still sprite always
    // the same one.
    const Movie::Item& wheel = movie->items[1];
    EXPECT_EQ(wheel.DrawingAt(2)->name, "spin0");
    EXPECT_EQ(wheel.DrawingAt(3)->name, "spin1");
    // Frame 8 is 6 frames after the first key at 2, and 6 modulo 4 drawings is 2.
    EXPECT_EQ(wheel.DrawingAt(8)->name, "spin2");
    EXPECT_EQ(hero.DrawingAt(33)->name, "box");
}

// Each faulty line is one error naming its line; the rest of the movie is kept.
TEST_F(MovieTest, AFaultyLineIsReportedWithItsLineAndSkipped) {
    // Some faults depend on the text around them: the repeated hero, the key at 5 after the one at
    // 10, and the second length. The repeat of 100 by 100 passes the limit for each count and
    // fails on the product, 10000 copies.
    const struct {
        const char* line;
        const char* error;
    } CASES[] = {
        {"wiggle 3", "unknown statement 'wiggle'"},
        {"item ghost nosuchsprite", "unknown sprite 'nosuchsprite'"},
        {"item hero box", "item 'hero' is declared twice"},
        {"item odd box tint nosuchcolour", "unknown colour 'nosuchcolour' (not in the palette)"},
        {"item odd box spin 3", "unknown option 'spin' for 'odd'"},
        {"item odd box repeat 0 1", "repeat count 0 is outside 1..256"},
        {"item odd box repeat 100 100", "repeat makes 10000 copies; at most 4096"},
        {"text odd \"open quote", "the text has no closing '\"'"},
        {"text odd words", "the text must be in double quotes"},
        {"  at 5 x 1", "key frame 5 of 'hero' is not after frame 10"},
        {"  at 61 x 1", "frame 61 is outside 0..60"},
        {"  at 20 x left", "bad x 'left'"},
        {"  at 20 x 1e30", "bad x '1e30'"},
        {"  at 20 alpha 2", "alpha must be 0..1"},
        {"  at 20 ease Wobbly", "unknown easing 'Wobbly'"},
        {"  at 20 size 3", "unknown key value 'size'"},
        {"sound 70 pop", "frame 70 is outside 0..60"},
        {"sound 5", "'sound' takes a frame and a name"},
        {"length 90", "'length' given twice"},
    };
    for (const auto& c : CASES) {
        const std::string text = std::string("dipflux-movie 1\nlength 60\nitem hero box\n  at 10 x 5\n") + c.line +
                                 "\n  at 30 x 9\nsound 2 pop\n";
        const auto movie = Read(text);
        ASSERT_TRUE(movie) << c.line;
        ASSERT_EQ(errors.size(), 1u) << c.line;
        EXPECT_EQ(errors[0], std::string("m.movie:5: ") + c.error) << c.line;
        // The good lines around the bad one are all there.
        ASSERT_FALSE(movie->items.empty()) << c.line;
        EXPECT_EQ(movie->items[0].name, "hero");
        // The one sound is the good one on the last line, so a faulty sound statement must leave
        // no entry behind.
        EXPECT_EQ(movie->sounds.size(), 1u) << c.line;
    }
}

TEST_F(MovieTest, KeysOfARejectedItemAreDroppedQuietly) {
    // A key before any item is an error of its own. The two keys under ghost are skipped without a
    // word, because the item line has already been reported.
    const auto movie = Read("dipflux-movie 1\nlength 60\nat 3\nitem ghost nosuchsprite\n  at 0 x 1\n  at 9 x 2\n");
    ASSERT_TRUE(movie);
    EXPECT_EQ(errors, (std::vector<std::string>{"m.movie:3: 'at' before any item",
                                                "m.movie:4: unknown sprite 'nosuchsprite'"}));
    EXPECT_TRUE(movie->items.empty());
}

TEST_F(MovieTest, TextWithoutHeaderOrLengthIsNoMovie) {
    const struct {
        const char* text;
        const char* error;
    } CASES[] = {
        {"", "m.movie:1: empty file: not a movie"},
        {"# only a comment\n\n", "m.movie:3: empty file: not a movie"},
        {"dipflux-movie 2\nlength 10\n", "m.movie:1: version 2 is outside 1..1"},
        {"movie 1\nlength 10\n", "m.movie:1: the first line must be 'dipflux-movie 1': not a movie"},
        {"dipflux-movie 1\nitem a box\n", "m.movie:2: the second line must be 'length FRAMES': not a movie"},
        {"dipflux-movie 1\n\nlength 0\n", "m.movie:3: length 0 is outside 1..18000"},
        {"dipflux-movie 1\n", "m.movie:2: no 'length' line: not a movie"},
    };
    for (const auto& c : CASES) {
        EXPECT_FALSE(Read(c.text)) << c.text;
        EXPECT_EQ(errors, std::vector<std::string>{c.error}) << c.text;
    }
}

// A file cut anywhere (a half-saved edit) reads without a fault: a movie of what is
// there, or none when the cut falls before its length.
TEST_F(MovieTest, EveryCutOfAGoodFileReadsSafely) {
    const std::string good = GOOD;
    // This is the position just after "60". A cut one character earlier leaves "length 6", which
    // is a complete and valid length, so movies start at lengthLineEnd - 1.
    const size_t lengthLineEnd = good.find("length 60") + 9;
    // The loop includes the empty text and the whole file. Cuts also fall inside quotes, numbers
    // and words, where the reader must stop at the end of the text.
    for (size_t cut = 0; cut <= good.size(); ++cut) {
        const auto movie = Read(good.substr(0, cut));
        EXPECT_EQ(movie != nullptr, cut >= lengthLineEnd - 1) << cut;
        if (movie) {
            EXPECT_LE(movie->items.size(), 3u);
        }
    }
}

TEST_F(MovieTest, LoadSaysAMissingFileIsNotLoaded) {
    // Load turns the name into a path under Movies, returns null when the file cannot be read and
    // reports it in the log.
    EXPECT_FALSE(Movie::Load("no-such-movie"));
    ASSERT_FALSE(logLines.empty());
    EXPECT_EQ(logLines.back(), "Movies/no-such-movie.movie: cannot be read; the movie is not loaded");
}

// The clip in a scene: hidden until played, one frame per update, held at the end.
TEST_F(MovieTest, ClipShowsOneFrameAnUpdateAndHoldsTheLast) {
    Scene scene;
    SceneObject* holder = scene.Create("holder");
    auto* clip = holder->Add<MovieClip>();
    // Setting the movie builds its objects at once, under a child named "movie" that stays
    // switched off until the clip plays. The frame is -1 until then.
    clip->SetMovie(Read(GOOD));
    ASSERT_TRUE(clip->Loaded());
    EXPECT_EQ(clip->FrameCount(), 60);
    EXPECT_EQ(clip->CurrentFrame(), -1);
    SceneObject* root = holder->FindChild("movie");
    ASSERT_TRUE(root);
    EXPECT_FALSE(root->ActiveSelf());
    SceneObject* hero = root->FindChild("hero");
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->ChildCount(), 6);  // repeat 3 x 2

    // Play does not show a picture by itself: the next update shows frame 0. With the 40 updates
    // after it, the clip stands at frame 40 and not 41.
    clip->Play();
    scene.RunUpdates();
    EXPECT_EQ(clip->CurrentFrame(), 0);
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_FALSE(hero->ActiveSelf());  // its first key is frame 10
    for (int i = 0; i < 40; ++i) scene.RunUpdates();
    EXPECT_EQ(clip->CurrentFrame(), 40);
    EXPECT_TRUE(hero->ActiveSelf());
    EXPECT_EQ(hero->LocalPosition(), Vec3(100, 20, 0));
    // The tiles sit edge to edge about the item's place.
    EXPECT_EQ(hero->Child(0)->LocalPosition(), Vec3(-16, -4, 0));
    EXPECT_EQ(hero->Child(5)->LocalPosition(), Vec3(16, 4, 0));
    EXPECT_EQ(hero->Child(0)->Get<SpriteRenderer>()->sortingOrder, 3);
    // Forty more updates would lead to frame 80, but the clip stops at 60, the length of the
    // movie. That makes 61 pictures, from 0 to 60.
    for (int i = 0; i < 40; ++i) scene.RunUpdates();
    EXPECT_EQ(clip->CurrentFrame(), 60);
    EXPECT_EQ(hero->Child(0)->Get<SpriteRenderer>()->colour.a, 0);
    // Seek takes effect without an update and can go back from the end. Frame 45 is halfway
    // between alpha 1 at 40 and 0 at 50.
    clip->Seek(45);
    EXPECT_FLOAT_EQ(hero->Child(0)->Get<SpriteRenderer>()->colour.a, 0.5f);
}

TEST_F(MovieTest, ClipOfAMissingMovieFails) {
    Scene scene;
    auto* clip = scene.Create("holder")->Add<MovieClip>();
    clip->Load("no-such-movie");
    EXPECT_TRUE(clip->Failed());
    EXPECT_FALSE(clip->Loaded());
    // Playing a clip whose movie failed to load does nothing: the update passes and the frame
    // stays at -1.
    clip->Play();
    scene.RunUpdates();
    EXPECT_EQ(clip->CurrentFrame(), -1);
}

}  // namespace
