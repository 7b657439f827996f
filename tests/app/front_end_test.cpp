// The front end through the running game: the shipped scenes, the catalogue's screens and
// the curtains in a headless engine, driven by replays and by the screens' own buttons.

#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "actors/player.h"
#include "app/game_scene.h"
#include "app/replay_run.h"
#include "app/run_stats.h"
#include "audio/sound_manager.h"
#include "game/game_controller.h"
#include "game/player_input.h"
#include "game/replay_file.h"
#include "gfx/camera_control.h"
#include "platform/atlas.h"
#include "platform/data_folder.h"
#include "platform/frame_loop.h"
#include "platform/input.h"
#include "platform/preference_store.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/ui_parts.h"
#include "tests/app/headless_engine.h"
#include <cmath>
#include "world/chunk_tables.h"
#include "world/cell_names.h"
#include "world/chunk.h"
#include "gfx/movie.h"
#include "gfx/sprite_text.h"
#include "ui/device_words.h"
#include "ui/movie_ui.h"
#include "ui/pop_up.h"
#include "ui/settings_ui.h"
#include "ui/title_ui.h"
#include "ui/transition_canvas.h"
#include "util/rng.h"
#include "util/stored_keys.h"

namespace {

class FrontEndTest : public HeadlessEngine {
protected:
    void Frame() override {
        HeadlessEngine::Frame();
        if (scenes.empty() || scenes.back() != engine->CurrentSceneName()) scenes.push_back(engine->CurrentSceneName());
    }
    // Presses the pointer at view units from the view's centre for one frame update.
    void Click(Vec2 at) {
        Press([at] { Input::SetMouse(at, 0, true); });
        Input::SetMouse(at, 0, false);
    }
    std::string WriteReplay(const std::string& text) {
        const std::string file = (std::filesystem::temp_directory_path() / "front_end_test.replay").string();
        std::ofstream(file) << text;
        return file;
    }

    std::vector<std::string> scenes;  // the scenes in the order they were active
};

// The replay alone plays from the start scene into the game: a key ends the intro, a
// click on the title starts the story, Escape skips it, and the first direction sets the
// character off at its checkpoint.
TEST_F(FrontEndTest, AReplayAlonePlaysFromTheIntroIntoAWalkingGame) {
    options.replayFile = WriteReplay(
        "dipflux-replay 2\nseed 5\nscene Intro\n"
        "frame 5 key Return\nframe 60 click 200 150\nframe 110 key Escape\nframe 160 RIGHT\nend 260\n");
    Start("Intro");
    EXPECT_EQ(engine->CurrentSceneName(), "Intro");
    Frames(230);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Intro", "Title", "Movie1", "Main"}));
    GameController* gc = GameController::In(engine->GetScene());
    ASSERT_NE(gc, nullptr);
    ASSERT_NE(gc->player, nullptr);
    const float x0 = gc->player->Position().x;
    Frames(30);
    // On its way (the first chunk's low wall may have turned it round by now).
    EXPECT_GT(std::fabs(gc->player->Position().x - x0), 20) << "the character walks";
    EXPECT_EQ(gc->player->state, Player::State::IDLE);
    EXPECT_TRUE(TitleUI::SeenMovie());
}

// A live run's recording holds its keys and clicks at the run's frame numbers, across
// the scene changes, and the run's first scene.
TEST_F(FrontEndTest, ARecordingKeepsKeysAndClicksAcrossScenes) {
    options.recordFile = (std::filesystem::temp_directory_path() / "front_end_record.replay").string();
    Start("Intro");
    Frames(4);
    Tap(Key::RETURN);  // frame 4
    FramesUntilIn("Title");
    const int64_t clickFrame = PlayerInput::Frame();
    Click(Vec2(-13.5f, 20));
    FramesUntilIn("Movie1");
    const int64_t escapeFrame = PlayerInput::Frame();
    Tap(Key::ESCAPE);
    FramesUntilIn("Main");
    Frames(5);
    ASSERT_EQ(FinishRun(*engine, options, 0), 0);
    const auto text = ReadTextFile(options.recordFile);
    ASSERT_TRUE(text.has_value());
    Replay recorded;
    std::string error;
    ASSERT_TRUE(ParseReplay(*text, recorded, error)) << error << "\n" << *text;
    EXPECT_EQ(recorded.scene, "Intro");
    using K = ReplayEvent::Kind;
    const float halfWidth = CameraControl::View().halfWidth;
    EXPECT_EQ(recorded.events, (std::map<int64_t, std::vector<ReplayEvent>>{
                                   {4, {{K::KEY, "Return", {0, 0}}}},
                                   {clickFrame, {{K::CLICK, "", {halfWidth - 13.5f, 100}}}},
                                   {escapeFrame, {{K::KEY, "Escape", {0, 0}}}}}))
        << *text;
    EXPECT_EQ(recorded.end, PlayerInput::Frame());
    std::filesystem::remove(options.recordFile);
}

// R restarts behind the sliding curtain: the new game starts on the 16th frame update
// after the one R was pressed in, when the curtain covers the screen; P meanwhile does
// not pause.
TEST_F(FrontEndTest, ARestartHappensBehindTheCurtain) {
    Start("Main");
    Frames(3);
    GameController* gc = GameController::In(engine->GetScene());
    ASSERT_NE(gc, nullptr);
    logLines.clear();
    Tap(Key::R);
    EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "RESET"), 1);
    ASSERT_NE(TransitionCanvas::Current(), nullptr);
    int after = 0;
    Tap(Key::P);
    ++after;
    EXPECT_FALSE(gc->paused) << "no pause while the curtain runs";
    while (std::count(logLines.begin(), logLines.end(), "new game") == 0 && after < 100) {
        Frame();
        ++after;
    }
    EXPECT_EQ(after, TransitionCanvas::IN_DELAY[0] + 1);
    FramesUntilIn("Main");
    EXPECT_NE(gc->player, nullptr);
    EXPECT_FALSE(gc->paused);
}

// The first tap on the title plays the story, whose click-through goes to the game; after
// quitting the game the next tap goes straight to it. A second tap while the curtain runs
// starts nothing.
TEST_F(FrontEndTest, OnlyTheFirstTitleTapOfAProcessGoesThroughTheStory) {
    Start("Title");
    Frame();
    TitleUI* title = FindPart<TitleUI>(engine->GetScene());
    ASSERT_NE(title, nullptr);
    title->clickThruButton->Click();
    title->clickThruButton->Click();
    EXPECT_EQ(TransitionCanvas::Next(), nullptr);
    FramesUntilIn("Movie1");
    EXPECT_EQ(MovieUI::Segue(), "Main");
    Tap(Key::ESCAPE);
    FramesUntilIn("Main");

    GameController* gc = GameController::In(engine->GetScene());
    ASSERT_NE(gc, nullptr);
    gc->QuitGame();
    FramesUntilIn("Title");
    Tap(Key::SPACE);  // a key does what a tap does
    FramesUntilIn("Main");
    EXPECT_EQ(scenes, (std::vector<std::string>{"Title", "Movie1", "Main", "Title", "Main"}));
}

// The title's buttons sit in their corners and the notice on the bottom edge, each inset
// from the view's edges by its distance, whatever the view's width; the game-service
// button is not offered.
TEST_F(FrontEndTest, TitlePartsSitAgainstTheViewsEdges) {
    Start("Title");
    for (const int width : {427, 480, 320}) {
        SCOPED_TRACE(width);
        CameraControl::Init(width, 240);
        Frame();
        TitleUI* title = FindPart<TitleUI>(engine->GetScene());
        ASSERT_NE(title, nullptr);
        const float hw = float(width) / 2, hh = 120;
        struct Part {
            UiImage* image;
            float left, right, top, bottom;  // expected distance to each edge; -1: any
        };
        const auto at = [](UiImage* image) {
            const Vec3 p = image->Object().Position();
            const Vec3 scale = image->Object().LocalScale();
            const Vec2 half = image->DrawnSize() * 0.5f * Vec2(scale.x, scale.y);
            return std::array<float, 4>{p.x - half.x, p.x + half.x, p.y + half.y, p.y - half.y};
        };
        for (const Part& part : {Part{title->cogButton, -1, 5, 5, -1}, Part{title->achievementsButton, 5, -1, -1, 5},
                                 Part{title->notice, -1, -1, -1, 8}}) {
            ASSERT_NE(part.image, nullptr);
            const auto [l, r, t, b] = at(part.image);
            if (part.left >= 0) {
                EXPECT_FLOAT_EQ(l + hw, part.left) << part.image->Object().name;
            }
            if (part.right >= 0) {
                EXPECT_FLOAT_EQ(hw - r, part.right) << part.image->Object().name;
            }
            if (part.top >= 0) {
                EXPECT_FLOAT_EQ(hh - t, part.top) << part.image->Object().name;
            }
            if (part.bottom >= 0) {
                EXPECT_FLOAT_EQ(b + hh, part.bottom) << part.image->Object().name;
            }
        }
        EXPECT_FALSE(title->googleServicesButton->Object().ActiveInHierarchy());
        EXPECT_EQ(title->clickThruButton->DrawnSize(), Vec2(float(width), 240));
    }
}

// The ending leads back to the title, whatever the story movie's next scene was.
TEST_F(FrontEndTest, TheEndingMovieLeadsToTheTitle) {
    Start("Movie2");
    Frame();
    EXPECT_EQ(MovieUI::Segue(), "Title");
    Tap(Key::ESCAPE);
    FramesUntilIn("Title");
}

// The settings switches flip the stored mute flags and their pictures; Escape goes back to
// the screen that opened them.
TEST_F(FrontEndTest, SettingsSwitchTheStoredMutesAndGoBack) {
    Start("Title");
    Frame();
    FindPart<TitleUI>(engine->GetScene())->cogButton->Click();
    FramesUntilIn("Settings");
    SettingsUI* settings = FindPart<SettingsUI>(engine->GetScene());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->musicButton->normalSprite, Sprites::Find("buttonMusicOn"));
    struct Switch {
        UiButton* button;
        const char* key;
        const char* offPicture;
    };
    for (const Switch& s : {Switch{settings->musicButton, StoredKeys::MUTE_MUSIC, "buttonMusicOff"},
                            Switch{settings->sfxButton, StoredKeys::MUTE_SFX, "buttonSfxOff"}}) {
        SCOPED_TRACE(s.key);
        s.button->Click();
        EXPECT_EQ(Prefs::GetInt(s.key, 0), 1);
        EXPECT_EQ(s.button->normalSprite, Sprites::Find(s.offPicture));
        EXPECT_EQ(s.button->pressedSprite, Sprites::Find(std::string(s.offPicture) + "Pressed"));
    }
    EXPECT_TRUE(SoundManager::MuteMusic());
    settings->musicButton->Click();
    EXPECT_FALSE(SoundManager::MuteMusic());
    EXPECT_EQ(Prefs::GetInt(StoredKeys::MUTE_MUSIC, 1), 0);
    Tap(Key::ESCAPE);
    FramesUntilIn("Title");
}

// Leaving the game from the pause panel and coming back from the title plays a game like
// the first: the same inputs from the same random stream give the same state (nothing of
// the first game, its scene or the screens between lingers).
TEST_F(FrontEndTest, BackToTheTitleAndIntoTheGameAgainPlaysTheSameGame) {
    Replay directions;
    directions.scene = "Main";
    directions.inputs = {{40, TileDir::RIGHT}, {90, TileDir::UP}, {150, TileDir::DOWN}, {210, TileDir::UP}};
    const auto playGame = [&] {
        PlayerInput::Begin("Main", &directions);
        Frames(260);
        GameController* gc = GameController::In(engine->GetScene());
        EXPECT_NE(gc, nullptr);
        EXPECT_NE(gc ? gc->player : nullptr, nullptr);
        return RunStats::HashState(engine->GetScene());
    };
    Start("Main");
    Rng::Init(options.seed.value_or(5));
    const std::string first = playGame();

    Tap(Key::P);
    Frames(15);
    ASSERT_NE(PopUp::Active(), nullptr);
    SceneObject* back = PopUp::Active()->Object().FindChild("BackButton");
    ASSERT_NE(back, nullptr);
    back->Get<UiButton>()->Click();
    FramesUntilIn("Title");
    FindPart<TitleUI>(engine->GetScene())->ClickThru();
    FramesUntilIn("Movie1");
    FindPart<MovieUI>(engine->GetScene())->ClickThru();
    for (int i = 0; i < 200 && engine->CurrentSceneName() != "Main"; ++i) Frame();
    ASSERT_EQ(engine->CurrentSceneName(), "Main");
    // The gems the first game took are stored progress, which rightly stays: the second
    // game starts from the same fresh progress as the first.
    Prefs::DeleteAll();
    Rng::Init(options.seed.value_or(5));  // the scene is built; its game starts next frame
    EXPECT_EQ(playGame(), first);
}

// The title's notice and the checkpoint stop's way on name the device used last: the keys
// at first, then a pad's button, the mouse's click, a touch's tap, and the keys again.
TEST_F(FrontEndTest, TheWordsOnScreenFollowTheLastDeviceUsed) {
    Start("Title");
    Frame();
    TitleUI* title = FindPart<TitleUI>(engine->GetScene());
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->notice, nullptr);
    SceneObject* words = title->notice->Object().FindChild("Words");
    ASSERT_NE(words, nullptr);
    const SpriteText& notice = *words->Get<SpriteText>();
    EXPECT_NE(title->notice->sprite->name, "titleNotice") << "the picture's own words are not shown too";
    const struct {
        const char* device;
        std::function<void()> use;
        const char* shown;
    } steps[] = {
        {"keys", [] {}, "press return to start"},
        {"pad", [this] { TapPad(PadButton::Y); }, "press A to start"},
        {"mouse's right button", [this] { Press([] { Input::SetMouse({0, 0}, 1, true); }); Input::SetMouse({0, 0}, 1, false); },
         "click to start"},
        {"touch", [this] { Press([] { Input::SetTouch(1, {300, 300}, TouchPhase::ENDED); }); }, "tap to start"},
        {"keys again", [this] { Tap(Key::LEFT_SHIFT); }, "press return to start"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.device);
        step.use();
        Frame();
        EXPECT_EQ(notice.text, step.shown);
        EXPECT_GE(title->notice->DrawnSize().x, notice.GetLine(0).width) << "its plate holds the words";
        EXPECT_EQ(engine->CurrentSceneName(), "Title") << "naming a device starts nothing";
    }
    EXPECT_EQ(DeviceWords::GoOnWords(InputDevice::KEYS), "press an arrow|~0~~1~~2~~3~ to go on");
    EXPECT_EQ(DeviceWords::GoOnWords(InputDevice::TOUCH), "swipe any way|to go on");
    Stop();

    // The checkpoint stop at the start of a game, by keys and then by a pad.
    Start("Main");
    Frames(3);
    PopUp* prompt = PopUp::Active();
    ASSERT_NE(prompt, nullptr);
    ASSERT_EQ(prompt->id, PopUp::ID::REVIVE);
    const SpriteText& hint = *prompt->Object().FindChild("Panel/Hint")->Get<SpriteText>();
    EXPECT_EQ(hint.text, DeviceWords::GoOnWords(InputDevice::KEYS));
    TapPad(PadButton::BACK);
    Frame();
    EXPECT_EQ(hint.text, DeviceWords::GoOnWords(InputDevice::PAD));
}

// The ending's caption says how many of the level's gems the player has taken, and no
// character of the movie passes through a caption while it shows.
TEST_F(FrontEndTest, TheEndingsCaptionCountsTheGemsTakenAndTheCharacterKeepsClearOfIt) {
    storeFile = (std::filesystem::temp_directory_path() / "front_end_ending_test.store").string();
    std::filesystem::remove(storeFile);
    const auto caption = [this]() -> std::string {
        for (int i = 0; i < engine->GetScene().TopCount(); ++i)
            if (SceneObject* o = engine->GetScene().Top(i)->FindChild("Movie/movie/" + std::string(MovieUI::ENDING_CAPTION)))
                if (const auto* text = o->Get<SpriteText>()) return text->text;
        return "(no caption)";
    };
    const auto take = [](size_t gems) {
        for (const Chunk* c : ChunkTables::Records().chunkList)
            for (const auto& [cell, name] : c->gems) {
                if (gems == 0) return;
                Prefs::SetInt(StoredKeys::GemCollected(c->name, cell.x, cell.y, CellNames::NameOf(name)), 1);
                --gems;
            }
    };
    Start("Movie2");
    Frame();
    int total = 0;
    for (const Chunk* c : ChunkTables::Records().chunkList) total += c->gemsTotal;
    ASSERT_GT(total, 2);
    const struct {
        size_t taken;
        std::string shown;
    } cases[] = {
        {0, "the gems still wait|on the line"},
        {1, "1 of " + std::to_string(total) + " gems are home|the rest wait on the line"},
        {size_t(total), "every gem is home|and both worlds shine"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taken);
        take(c.taken);
        Stop();
        Start("Movie2");
        Frame();
        EXPECT_EQ(caption(), c.shown);
    }

    // Every frame: a shown caption's box (8 units a character, 8 a line, padded by 4) and a
    // shown character's (its sprite at its scale, turned any way) never meet.
    std::vector<std::string> errors;
    const auto movie = Movie::Load(MovieUI::ENDING_SCENE);
    ASSERT_NE(movie, nullptr);
    for (int frame = 0; frame <= movie->length; ++frame) {
        for (const Movie::Item& text : movie->items) {
            if (!text.isText || !text.VisibleAt(frame) || text.PoseAt(frame).alpha <= 0) continue;
            const std::string words = text.name == MovieUI::ENDING_CAPTION
                                          ? MovieUI::EndingCaption(1, total) : text.text;  // the longest
            size_t longest = 0, lines = 1, run = 0;
            for (char ch : words) {
                if (ch == '|') { ++lines; run = 0; } else longest = std::max(longest, ++run);
            }
            const Vec2 at = text.PoseAt(frame).position, half(float(longest) * 4 + 4, float(lines) * 4 + 4);
            for (const Movie::Item& actor : movie->items) {
                const Sprite* sprite = actor.isText ? nullptr : actor.DrawingAt(frame);
                if (!sprite || !actor.VisibleAt(frame) || actor.PoseAt(frame).alpha <= 0) continue;
                if (sprite->name.rfind("player", 0) != 0) continue;
                const Movie::Pose pose = actor.PoseAt(frame);
                const float r = std::hypot(float(sprite->w) * pose.scale.x, float(sprite->h) * pose.scale.y) / 2;
                const bool meet = std::abs(pose.position.x - at.x) < half.x + r && std::abs(pose.position.y - at.y) < half.y + r;
                EXPECT_FALSE(meet) << actor.name << " crosses " << text.name << " at frame " << frame;
                if (meet) return;
            }
        }
    }
}

}  // namespace
