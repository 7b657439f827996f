#pragma once
// TimeTrial: the game controller's timer and splits. Each frame update in which the
// character is on its way counts (RunTimer); reaching another checkpoint ends a split,
// shown on the checkpoint banner against the stretch's best when the timer shows, and the
// end cannon ends the run's last one. The timer is drawn at the top of the view when the
// player asked for it (the stored "showTimer" setting or --timer). With the ghost asked for
// ("showGhost" or --ghost), the best run of the stretch being run is drawn faintly beside
// the character, frame by counted frame (it waits while the character waits); it is only a
// picture, touching nothing.

#include <functional>
#include <optional>
#include <string>

#include "game/ghost_track.h"
#include "game/replay_file.h"
#include "game/run_timer.h"
#include "platform/input.h"
#include "platform/math_types.h"

class BestTimes;
class Chunk;
class RunLedger;
class Player;
class SpriteRenderer;
class SpriteText;
class UiImage;

class TimeTrial {
public:
    static constexpr const char* SHOW_TIMER_KEY = "showTimer";  // stored: 1 shows the timer
    static constexpr const char* SHOW_GHOST_KEY = "showGhost";  // stored: 1 shows the ghost
    static constexpr float GHOST_ALPHA = 0.4f;
    // The timer's left end and middle from the view's top-left corner, units.
    static constexpr Vec2 TIMER_INSET{8, 38};
    static constexpr float PLATE_PADDING = 3;  // round the text, units
    static constexpr float GLYPH_WIDTH = 8;    // of the interface font, units

    // What the run's options asked for at the scene's start (command line over the store).
    struct Options {
        bool timer = false;  // --timer: the timer shows even when the setting is off
        bool ghost = false;  // --ghost: the best run's ghost shows even when the setting is off
        bool guide = false;  // --guide: the first game is played by the guide
        BestTimes* bests = nullptr;           // the player's bests; null: none kept
        std::function<Replay()> recording;  // the run's recording so far, for a new best
    };
    // The scene's start: the options, the timer's text and the plate under it (null: none
    // to draw).
    void Start(const Options& options, RunLedger& ledger, SpriteText* timerText, UiImage* timerPlate,
               SpriteRenderer* ghostLook = nullptr);
    bool GhostShown() const { return showGhost; }
    // The ghost of the stretch being run; none when it is off or there is no best.
    const GhostTrack* Ghost() const { return ghost ? &*ghost : nullptr; }
    bool TimerShown() const { return showTimer; }

    // A new game at checkpoint chunk start.
    void NewGame(const Chunk& start);
    // The end of a frame update's game step: counts it while the character is on its way.
    void Frame(const Player* player, bool curtainRunning);
    // The locked checkpoint of chunk is being unlocked (it becomes current next).
    void CheckpointUnlocked(const Chunk& chunk) { unlocking = &chunk; }
    // The character made the checkpoint of chunk its current one. Shows the banner: the
    // split when the timer shows, else only a checkpoint just unlocked.
    void Reached(const Chunk& chunk);
    // The end cannon fired: the run's last split.
    void Ended();

    const RunTimer& Timer() const;

    // "Show me the way": the next game, at the current checkpoint, is played by the guide,
    // the shipped route from that checkpoint (Replays/from-NAME.replay), until the player
    // gives a direction. After DEATHS_TO_OFFER deaths in one stretch the banner offers it.
    void AskGuide() { guideAsked = true; }
    static constexpr int DEATHS_TO_OFFER = 3;
    static constexpr Key GUIDE_KEY = Key::G;
    // The kept best of the stretch from chunk `from` to `to`; none without one.
    std::optional<int64_t> BestOf(const std::string& from, const std::string& to) const;

    // The banner's line for a split: "c14 0:41.20 (-0:01.10)", the difference against
    // best when there is one.
    static std::string SplitLine(const RunSplit& split, std::optional<int64_t> best);

private:
    void ShowTime();
    // The ghost of the stretch from chunk `from` to the chain's next checkpoint, if any.
    void LoadGhost(const std::string& from);
    void ShowGhost();
    void Track(const Player& player);
    void StartGuide(const std::string& from);
    bool guideAsked = false;
    int deathsInStretch = 0;
    // The guide played (some of) this stretch, or of this run: no best is the player's then.
    bool guidedStretch = false, guidedRun = false;
    std::optional<int64_t> BestOf(const RunSplit& split) const { return BestOf(split.from, split.to); }
    // A split run: offered to the bests, unless an assist helped the run.
    void Offer(const RunSplit& split);
    Options options;
    RunTimer& Clock();
    RunLedger* ledger = nullptr;
    RunTimer unstarted;  // the timer before Start (no ledger): nothing counts
    const Chunk* unlocking = nullptr;
    bool showGhost = false;
    SpriteRenderer* ghostLook = nullptr;
    std::optional<GhostTrack> ghost;
    GhostTrack track;  // this stretch so far, for a best it may make
    bool showTimer = false;
    SpriteText* timerText = nullptr;
    UiImage* timerPlate = nullptr;
    int64_t shownFrames = -1;  // what timerText shows, so it is laid out only on a change
};
