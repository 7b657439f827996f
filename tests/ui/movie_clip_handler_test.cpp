/*
 * Runs a MovieClipHandler and the MovieClip on the same object through counted updates, and checks
 * which actions and sounds fire, in what order and how often. The clip keeps the playing position;
 * the handler follows it, fires what lies between the last frame it handled and the present one,
 * and runs an end action once. A test makes the pair, fills or binds the handler's actions, and
 * only then runs frames. While a movie plays without a seek, the handler stands at frame n - 2
 * after n updates, which the frame counts here build on.
 */
#include "ui/movie_clip_handler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "gfx/movie_clip.h"
#include "platform/audio.h"
#include "platform/audio_device_free.h"
#include "platform/data_folder.h"
#include "platform/frame_loop.h"
#include "platform/scene.h"
#include "platform/sorting_layers.h"
#include "tests/log_capture.h"

namespace {

// A headless scene over the shipped data, with a device-free audio back-end that counts
// what was played.
class MovieClipHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        CaptureLog(logLines);
        Engine::ResetStatics();
        SoundManager::Reset();
        auto backend = std::make_unique<DeviceFreeAudio>();
        // Ownership of the back-end passes to InstallAudio, so this plain pointer is good only
        // until TearDown installs null.
        audio = backend.get();
        InstallAudio(std::move(backend));
        DataFolder::Set(DIPFLUX_DATA_DIR);
        SoundManager::Init();
        SortingLayers::Load(DataFolder::PathOf("Graphics/sorting-layers.txt"));
        scene = std::make_unique<Scene>();
        holder = scene->Create("movieHolder");
    }
    void TearDown() override {
        // The scene goes first, while the sound manager and audio back-end its parts play through
        // still exist.
        scene.reset();
        SoundManager::Reset();
        InstallAudio(nullptr);
        Engine::ResetStatics();
        LogOutput::Reset();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene->RunUpdates();
            scene->FlushDestroyed();
        }
    }
    int Plays(const std::string& sound) const { return audio->Counts("Audio/" + sound).oneShots; }

    // A clip of a movie read from text and a handler beside it, as Attach makes them.
    MovieClipHandler* Make(const std::string& text) {
        std::vector<std::string> errors;
        auto* clip = holder->Add<MovieClip>();
        clip->SetMovie(Movie::Read(text, "test.movie", errors));
        EXPECT_TRUE(errors.empty());
        // The movie's own tables are not taken over here, so tests fill the handler's actions and
        // sounds by hand.
        return holder->Add<MovieClipHandler>();
    }

    std::vector<std::string> logLines;
    DeviceFreeAudio* audio = nullptr;
    std::unique_ptr<Scene> scene;
    SceneObject* holder = nullptr;
};

TEST_F(MovieClipHandlerTest, AFrameJumpFiresEverySkippedFrameOnceInOrder) {
    MovieClipHandler* handler = Make("dipflux-movie 1\nlength 20\n");
    std::vector<int> ran;
    for (int f = 2; f <= 8; ++f) handler->actions.push_back({f, [&ran, f] { ran.push_back(f); }});
    // Frames and names pair by index: pop at 4 and 6, whoosh at 5, logo-chime at 7.
    handler->soundFrames = {4, 5, 6, 7, 9};
    handler->soundNames = {"pop", "whoosh", "pop", "logo-chime"};  // frame 9 has no name: unpaired
    MovieClip* clip = holder->Get<MovieClip>();

    Frames(5);  // the first update begins it at frame 0; the handler has seen 0..3
    ASSERT_TRUE(handler->began);
    EXPECT_EQ(handler->totalFrames, 20);
    EXPECT_EQ(handler->frame, 3);
    EXPECT_EQ(ran, (std::vector<int>{2, 3}));
    EXPECT_EQ(Plays("pop"), 0);

    clip->Seek(7);  // a slow update: the clip is at 7 when the handler looks next
    Frames(1);
    EXPECT_EQ(handler->frame, 7);
    EXPECT_EQ(ran, (std::vector<int>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Plays("pop"), 2);
    EXPECT_EQ(Plays("whoosh"), 1);
    EXPECT_EQ(Plays("logo-chime"), 1);

    // Going back over handled frames fires nothing again.
    clip->Seek(2);
    // The clip passes 3 to 7 again in silence and goes on to 8, the first frame beyond the 7
    // already handled, so only that action is added.
    Frames(8);
    EXPECT_EQ(ran, (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Plays("pop"), 2);
}

TEST_F(MovieClipHandlerTest, LaterActionOfAFrameWins) {
    MovieClipHandler* handler = Make("dipflux-movie 1\nlength 5\n");
    std::string ran;
    // Both actions share frame 1. The later one replaces the earlier, so the result is the second
    // alone and not both in turn.
    handler->actions = {{1, [&ran] { ran += "first"; }}, {1, [&ran] { ran += "second"; }}};
    Frames(4);
    EXPECT_EQ(ran, "second");
}

TEST_F(MovieClipHandlerTest, EndOfMovieRunsOnceAtTheEnd) {
    MovieClipHandler* handler = Make("dipflux-movie 1\nlength 10\n");
    int ends = 0;
    handler->endOfMovieAction = [&ends] { ++ends; };
    Frames(11);  // the first update begins at frame 0; frame 10 is the tenth after it
    EXPECT_FALSE(handler->finished);
    Frames(1);
    EXPECT_TRUE(handler->finished);
    EXPECT_EQ(ends, 1);
    Frames(30);
    EXPECT_EQ(ends, 1);
}

TEST_F(MovieClipHandlerTest, MovieThatCannotBeReadEndsAtOnce) {
    int ends = 0;
    MovieClipHandler* handler = MovieClipHandler::Attach(*holder, "no-such-movie", [&ends] { ++ends; });
    // The end action must run even though nothing plays, or a screen waiting for it would never go
    // on.
    Frames(3);
    EXPECT_FALSE(handler->began);
    EXPECT_TRUE(handler->finished);
    EXPECT_EQ(ends, 1);
}

TEST_F(MovieClipHandlerTest, NamedActionsOfTheFileRunTheirCalls) {
    std::vector<std::string> errors;
    auto movie = Movie::Read("dipflux-movie 1\nlength 9\naction 2 shake\naction 4 unbound\n", "t.movie", errors);
    ASSERT_TRUE(movie);
    holder->Add<MovieClip>()->SetMovie(movie);
    auto* handler = holder->Add<MovieClipHandler>();
    handler->TakeTablesOf(*movie);
    int shakes = 0;
    // Names are bound after the tables are taken and before frame 2 is reached; a name left
    // without a call is logged and skipped.
    handler->OnAction("shake", [&shakes] { ++shakes; });
    Frames(12);
    EXPECT_EQ(shakes, 1);
    EXPECT_NE(std::find(logLines.begin(), logLines.end(), "movie action 'unbound' has nothing to run"), logLines.end());
}

// Every shipped movie: read without an error, as long as its screen needs, and every sound
// of its table reaches the sound manager when it plays to its end.
TEST_F(MovieClipHandlerTest, ShippedMoviesLoadCleanLastAndPlayTheirSounds) {
    const struct {
        const char* name;
        int minFrames, maxFrames;
        const char* mustPlay;
    } MOVIES[] = {
        {"intro", 60, 180, "logo-chime"},
        {"Movie1", 300, 900, nullptr},
        {"Movie2", 300, 900, "cannon-blast"},
    };
    for (const auto& m : MOVIES) {
        SCOPED_TRACE(m.name);
        logLines.clear();
        audio->ClearCounts();
        SceneObject* obj = scene->Create(m.name);
        int ends = 0;
        MovieClipHandler* handler = MovieClipHandler::Attach(*obj, m.name, [&ends] { ++ends; });
        EXPECT_TRUE(logLines.empty()) << logLines.front();
        const MovieClip* clip = obj->Get<MovieClip>();
        ASSERT_TRUE(clip->Loaded());
        EXPECT_GE(clip->FrameCount(), m.minFrames);
        EXPECT_LE(clip->FrameCount(), m.maxFrames);
        // With an empty table the loop over the sounds would pass without checking a thing.
        ASSERT_FALSE(handler->soundNames.empty());
        // Two updates more than the length bring the handler to the end frame, where the end
        // action runs: 12 updates for a length of 10.
        Frames(clip->FrameCount() + 2);
        EXPECT_EQ(ends, 1);
        for (const std::string& sound : handler->soundNames) {
            EXPECT_TRUE(SoundManager::HasClip(sound)) << sound;
            EXPECT_GE(Plays(sound), 1) << sound;
        }
        if (m.mustPlay) {
            EXPECT_GE(Plays(m.mustPlay), 1);
        }
        // Removed at once, so that this movie cannot add sounds to the next one's counts.
        scene->Destroy(obj);
        scene->FlushDestroyed();
    }
}

}  // namespace
