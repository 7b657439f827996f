/*
 * Times a run stretch by stretch in counted frames, and offers the results to the kept bests.
 * Start comes first, since it supplies the ledger whose timer counts; NewGame sets a stretch's
 * start and Frame adds to it. Frame records the character's look in track at the clock's pace, so
 * one index serves the clock, the recording and the drawn ghost. Reached and Ended turn the count
 * into a split, show it, and pass it on through Offer.
 */
#include "game/time_trial.h"

#include "actors/player.h"
#include "actors/player_stats.h"
#include "game/banners.h"
#include "game/player_input.h"
#include "game/best_times.h"
#include "game/run_ledger.h"
#include "gfx/camera_control.h"
#include "gfx/sprite_text.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "platform/scene_object.h"
#include "platform/atlas.h"
#include "platform/data_folder.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_parts.h"
#include "world/map_statics.h"
#include "world/chunk.h"
#include "world/chunk_tables.h"

void TimeTrial::Start(const Options& given, RunLedger& runLedger, SpriteText* text, UiImage* plate,
                      SpriteRenderer* look) {
    options = given;
    guideAsked = options.guide;
    // Without bests there is no recording to draw, so the ghost stays off even when the option or
    // the stored setting asks for it.
    showGhost = options.bests && (options.ghost || Prefs::GetInt(SHOW_GHOST_KEY, 0) == 1);
    ghostLook = look;
    if (ghostLook) {
        ghostLook->colour = Colour{1, 1, 1, GHOST_ALPHA};
        ghostLook->Object().SetActive(false);
    }
    ledger = &runLedger;
    showTimer = options.timer || Prefs::GetInt(SHOW_TIMER_KEY, 0) == 1;
    timerText = text;
    timerPlate = plate;
    shownFrames = -1;
    if (timerText) timerText->Object().SetActive(showTimer);
    if (timerPlate) timerPlate->Object().SetActive(showTimer);
    ShowTime();
}

// Until Start supplies a ledger, both accessors fall back to unstarted, so callers need no null
// check.
RunTimer& TimeTrial::Clock() { return ledger ? ledger->Timer() : unstarted; }
const RunTimer& TimeTrial::Timer() const { return ledger ? ledger->Tally().timer : unstarted; }

void TimeTrial::NewGame(const Chunk& start) {
    unlocking = nullptr;
    // Compared before StartAt below gives the clock its new start. A retry from the same start
    // keeps track and the guided mark: later attempts append to the same recording.
    if (Clock().From() != start.name) {
        track.frames.clear();
        deathsInStretch = 0;
        guidedStretch = false;
    } else if (Clock().Stretch() > 0 || !track.frames.empty()) {
        // Another game at the stretch's start after it set off: a death or a restart.
        if (++deathsInStretch == DEATHS_TO_OFFER) {
            // The equality test makes the offer once per stretch: the third retry shows it, the
            // fourth does not.
            ShowBanner("stuck here?", "g: show me the way");
        }
    }
    Clock().StartAt(start.name);
    // Stop first, then start: the other order would end the guide just begun.
    PlayerInput::StopGuide();
    if (guideAsked) StartGuide(start.name);
    guideAsked = false;
    LoadGhost(start.name);
    ShowGhost();
}

void TimeTrial::StartGuide(const std::string& from) {
    const std::string file = DataFolder::PathOf("Replays/from-" + from + ".replay");
    const std::optional<std::string> text = ReadTextFile(file, nullptr, 1u << 20);
    auto route = std::make_shared<Replay>();
    std::string why;
    // A route that is missing or does not parse returns before the guided marks are set, so the
    // stretch can still earn a best.
    if (!text || !ParseReplay(*text, *route, why)) {
        Log("no way to show from %s (%s)", from.c_str(), text ? why.c_str() : "no route there");
        return;
    }
    Log("the guide plays the way from %s; any direction takes over", from.c_str());
    ShowBanner("the way from " + from, "any direction takes over");
    PlayerInput::Guide(std::move(route), PlayerInput::Frame());
    guidedStretch = guidedRun = true;
}

void TimeTrial::LoadGhost(const std::string& from) {
    ghost.reset();
    if (!showGhost) return;
    const auto& chain = ChunkTables::Records().chunkList;
    // END stands unless a later checkpoint is found. past turns true only after the test, so the
    // start itself is not picked: with checkpoints c1 and c3 and a plain c2 between, c1 gives c3
    // and c3 gives END.
    std::string to = RunTimer::END;
    bool past = false;
    for (const Chunk* c : chain) {
        if (past && c && c->hasCheckpoint) {
            to = c->name;
            break;
        }
        past = past || (c && c->name == from);
    }
    ghost = options.bests->GhostOf(from, to);
}

void TimeTrial::ShowGhost() {
    if (!ghostLook) return;
    // The frame the best run was at after as many counted frames as this stretch has had.
    const int64_t at = Clock().Stretch();
    // A ghost of 300 frames has entries for counts 0 to 299; from 300 on f is null and the ghost
    // is hidden.
    const GhostFrame* f = ghost && at < int64_t(ghost->frames.size()) ? &ghost->frames[size_t(at)] : nullptr;
    const Sprite* sprite = f && !f->sprite.empty() ? Sprites::TryFind(f->sprite) : nullptr;
    ghostLook->Object().SetActive(sprite != nullptr);
    if (!sprite) return;
    ghostLook->sprite = sprite;
    ghostLook->flipX = f->flipX;
    ghostLook->flipY = f->flipY;
    // Track took the map's offset off, so the present one is added back.
    ghostLook->Object().SetLocalPosition(Vec3(f->x, f->y, 0) + MapStatics::origin.offset);
}

void TimeTrial::Track(const Player& player) {
    if (!options.bests || track.frames.size() >= GhostTrack::MAX_FRAMES) return;
    // An entry is pushed even with no visible sprite, as an empty name that ShowGhost hides;
    // skipping it would put later frames at the wrong count.
    GhostFrame f;
    if (const SpriteRenderer* look = player.renderer) {
        const Vec3 at = look->Object().Position() - MapStatics::origin.offset;
        f.x = at.x;
        f.y = at.y;
        if (look->Enabled() && look->Object().ActiveInHierarchy() && look->sprite) f.sprite = look->sprite->name;
        f.flipX = look->flipX;
        f.flipY = look->flipY;
    }
    track.frames.push_back(std::move(f));
}

void TimeTrial::Frame(const Player* player, bool curtainRunning) {
    if (player && player->active && player->state != Player::State::ENDING && player->stats &&
        !player->stats->turnStop && !curtainRunning) {
        // How it looked as this frame began its count: the frame the ghost shows at that count.
        Track(*player);
        // Ticking after Track keeps index and count equal: a stretch's first frame is stored at 0,
        // and the clock then reads 1.
        Clock().Tick();
    }
    ShowTime();
    ShowGhost();
}

void TimeTrial::ShowTime() {
    if (!timerText || !showTimer) return;
    // Under the gem counter in the view's top-left corner, which moves when the window is
    // resized; the banners come down over the top edge's middle.
    const Vec3 at(TIMER_INSET.x - CameraControl::View().halfWidth, CameraControl::View().halfHeight - TIMER_INSET.y, 0);
    timerText->Object().SetLocalPosition(at);
    if (Timer().Time() == shownFrames) return;
    shownFrames = Timer().Time();
    const std::string text = RunTimer::Format(shownFrames);
    timerText->SetText(text);
    if (timerPlate) {
        const float width = GLYPH_WIDTH * float(text.size());
        timerPlate->size = Vec2(width + 2 * PLATE_PADDING, GLYPH_WIDTH + 2 * PLATE_PADDING);
        // The text is placed by its left end, the plate by its middle: seven glyphs make 56 units,
        // a plate of 62 by 14, and a middle 27 to the right.
        timerPlate->Object().SetLocalPosition(at + Vec3(width / 2 - 1, 0, 0));
    }
}

void TimeTrial::Reached(const Chunk& chunk) {
    const bool fresh = unlocking == &chunk;
    unlocking = nullptr;
    const std::optional<RunSplit> split = Clock().Reach(chunk.name);
    if (split) {
        const std::optional<int64_t> best = BestOf(*split);
        Log("split %s to %s: %lld frames (%s)", split->from.c_str(), split->to.c_str(), (long long)split->frames,
            RunTimer::Format(split->frames).c_str());
        if (showTimer) ShowCheckpointBanner(chunk.index + 1, fresh, SplitLine(*split, best));
        // Offer reads track and guidedStretch, so it has to run before they are cleared for the
        // next stretch.
        Offer(*split);
        track.frames.clear();
        deathsInStretch = 0;
        guidedStretch = false;
        PlayerInput::StopGuide();
        LoadGhost(chunk.name);
    }
    if (fresh && !(split && showTimer)) ShowCheckpointBanner(chunk.index + 1, true, "");
}

void TimeTrial::Ended() {
    const std::optional<RunSplit> split = Clock().Reach(RunTimer::END);
    if (!split) return;
    Log("split %s to the end: %lld frames; the run's time %s", split->from.c_str(), (long long)split->frames,
        RunTimer::Format(Timer().Time()).c_str());
    const std::optional<int64_t> best = BestOf(*split);
    if (showTimer) ShowEndBanner(RunTimer::Format(Timer().Time()), SplitLine(*split, best));
    Offer(*split);
    // The whole level: the splits of this run that lead back, stretch by stretch, from the
    // end to the chain's first checkpoint.
    const auto& chain = ChunkTables::Records().chunkList;
    if (chain.empty() || !chain.front()) return;
    int64_t level = 0;
    std::string to = RunTimer::END;
    const auto& splits = Timer().Splits();
    // Going backwards, a split joins the sum only if it ends where the one after it began. With c1
    // heading the chain, c1 to c3 in 1200 frames, c3 to c5 in 900 and c5 to the end in 1500 offer
    // 3600; a gap, or a run begun further on, offers nothing.
    for (auto s = splits.rbegin(); s != splits.rend() && s->to == to; ++s) {
        level += s->frames;
        to = s->from;
        if (to == chain.front()->name) {
            Offer({BestTimes::LEVEL, BestTimes::LEVEL, level});
            return;
        }
    }
}

std::optional<int64_t> TimeTrial::BestOf(const std::string& from, const std::string& to) const {
    return options.bests ? options.bests->Of(from, to) : std::nullopt;
}

void TimeTrial::Offer(const RunSplit& split) {
    // Bests are the shipped level's: a level being tried or edited has other stretches.
    if (!options.bests || !options.recording || ChunkTables::Records().source.mode != LevelSource::Mode::SHIPPED) return;
    if (ledger && ledger->assisted) {
        Log("an assist helped this run: %s earns no best", split.from.c_str());
        return;
    }
    // A guided stretch costs its own split a best, and the level's time as well.
    if (split.from == BestTimes::LEVEL ? guidedRun : guidedStretch) {
        Log("the guide showed the way: %s earns no best", split.from.c_str());
        return;
    }
    // The level's time goes without a ghost, because track holds the last stretch alone.
    options.bests->Offer(split, options.recording(), split.from == BestTimes::LEVEL ? nullptr : &track);
}

std::string TimeTrial::SplitLine(const RunSplit& split, std::optional<int64_t> best) {
    std::string line = (split.to == RunTimer::END ? std::string("end") : split.to) + " " + RunTimer::Format(split.frames);
    if (best) line += " (" + RunTimer::Format(split.frames - *best, true) + ")";
    return line;
}
