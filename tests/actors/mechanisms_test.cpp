// Switches, doors, springs and the end cannon in headless games over small fixture chunks:
// a switch flips once for all of the character's colliders and changes over its door and
// gap; a door reversed half way never jumps; a spring throws the character over a wall it
// could not jump, also after a bounced-back swap; the end cannon ends the game once; clouds
// drift and each chunk keeps its hidden name label.

#include <algorithm>
#include <cmath>

#include "actors/door.h"
#include "actors/end_cannon.h"
#include "actors/shame.h"
#include "gfx/sprite_text.h"
#include "actors/spring.h"
#include "actors/switch.h"
#include "gfx/anim.h"
#include "gfx/camera_control.h"
#include "level/level_state.h"
#include "platform/collider.h"
#include "platform/scene_registry.h"
#include "tests/actors/player_harness.h"
#include "world/chunk.h"

namespace {

class MechanismsTest : public PlayerHarness {
protected:
    static constexpr int GROUND = 10;  // ground row of the fixtures (12 rows)
    // A chunk w wide, h rows (12 unless given), ground on row 10, the character setting off
    // at column 2 with cells (column, row, name) on the entity layer, cells on other layers
    // (a floor cell among them: the ground row is theirs, else plain floor) and extra
    // elements.
    struct Cell {
        int x, y;
        std::string name;
    };
    static std::string Ground(int w, std::vector<Cell> cells, const std::string& extra = "", ChunkCells layers = {},
                              int h = 12) {
        cells.push_back({2, GROUND - 1, "PlayerGo"});
        const bool floorGiven = std::any_of(layers.begin(), layers.end(), [](const ChunkCell& c) { return c.layer == "floor"; });
        if (!floorGiven) layers.push_back(RowRun("floor", 0, GROUND, "Floor", w));
        for (const Cell& c : cells) layers.push_back({"entity", c.x, c.y, c.name});
        return TestChunk(w, h, GROUND, GROUND, layers, extra);
    }
    static std::string Wire(Pos s, Pos m) {
        return "<conn sx=\"" + std::to_string(s.x) + "\" sy=\"" + std::to_string(s.y) + "\" mx=\"" +
               std::to_string(m.x) + "\" my=\"" + std::to_string(m.y) + "\"/>\n";
    }
    template <class T>
    T* Find() {
        for (Tile* t : gc->map->allTiles) {
            if (auto* found = dynamic_cast<T*>(t)) return found;
        }
        return nullptr;
    }
    int Column() { return Tile::PosVec(P().Position()).x; }
    // Frames until the character's column reaches x (false after n frames).
    bool RunToColumn(int x, int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
            if (Column() >= x) return true;
        }
        return false;
    }
    const SpaceGroupState& GroupAt(Pos p) {
        Chunk* c = ChunkTables::Records().chunkList.front();
        return gc->map->level.Of(*c->spaceGroupLookup.at(p));
    }
};

TEST_F(MechanismsTest, ASwitchFlipsOnceForAllTheCharactersCollidersAndChangesOverItsDoorAndGap) {
    // The switch at 8 is wired to the gap at 14..16 (open) and a door at 24 (closed, its
    // barrier on the ground rows 4..9); a wall at 34 turns the character back over it.
    const int w = 40;
    const ChunkCells wallsAndFloor = {{"tileA", 34, 8, "SolidA"}, {"tileA", 34, 9, "SolidA"},
                                      RowRun("floor", 0, GROUND, "Floor", 14), RowRun("floor", 14, GROUND, "SpaceAOff", 3),
                                      RowRun("floor", 17, GROUND, "Floor", 23)};
    StartGame({{"c0", Ground(w, {{8, 9, "SwitchAOff"}, {24, 2, "DoorAClosed"}},
                             Wire({8, 9}, {14, 10}) + Wire({8, 9}, {24, 2}), wallsAndFloor)}});
    Switch* pad = Find<Switch>();
    Door* door = Find<Door>();
    ASSERT_NE(pad, nullptr);
    ASSERT_NE(door, nullptr);
    EXPECT_FALSE(pad->power);
    EXPECT_EQ(door->state, Door::State::CLOSED);
    EXPECT_FALSE(GroupAt({14, 10}).active);

    int flips = 0, mostContacts = 0;
    bool was = pad->power;
    for (int i = 0; i < 120 && Column() < 12; ++i) {
        Frame();
        mostContacts = std::max(mostContacts, pad->contacts);
        flips += pad->power != was;
        was = pad->power;
    }
    EXPECT_GE(mostContacts, 2) << "several of the character's colliders were on the pad at once";
    EXPECT_EQ(flips, 1);
    EXPECT_TRUE(pad->power);
    EXPECT_EQ(pad->contacts, 0) << "every collider that entered has left";
    EXPECT_EQ(door->state, Door::State::OPENING);
    EXPECT_TRUE(GroupAt({14, 10}).active) << "the gap closed";

    // The character walks over the closed gap and through the opened door to the wall.
    ASSERT_TRUE(RunToColumn(30, 300));
    EXPECT_EQ(P().GetWorld(), TileWorld::A);
    EXPECT_EQ(gc->ledger.Tally().Of(RunEvent::DEATH), 0);
    // Back over the pad: it flips back, the door closes and the gap opens again.
    for (int i = 0; i < 600 && !(P().facing == TileDir::LEFT && Column() < 7); ++i) Frame();
    ASSERT_LT(Column(), 7);
    EXPECT_FALSE(pad->power);
    EXPECT_EQ(door->state, Door::State::CLOSING);
    EXPECT_FALSE(GroupAt({14, 10}).active);
}

TEST_F(MechanismsTest, ADoorWiredToTwoSwitchesChangesOverOnEveryFlipOfEither) {
    StartGame({{"c0", Ground(40, {{8, 9, "SwitchAOff"}, {14, 9, "SwitchAOff"}, {30, 2, "DoorAClosed"}},
                             Wire({8, 9}, {30, 2}) + Wire({14, 9}, {30, 2}))}});
    Door* door = Find<Door>();
    ASSERT_NE(door, nullptr);
    ASSERT_TRUE(RunToColumn(11, 200));
    EXPECT_EQ(door->state, Door::State::OPENING) << "the first switch opens it";
    ASSERT_TRUE(RunToColumn(17, 200));
    EXPECT_EQ(door->state, Door::State::CLOSING) << "the second, also on, closes it again";
    EXPECT_TRUE(gc->map->GetSwitchSetting(*door)) << "while a wired switch is on";
}

TEST_F(MechanismsTest, InWorldBAPadUnderTheLineOpensADoorHangingFromIt) {
    for (const bool onTheWay : {true, false}) {
        SCOPED_TRACE(onTheWay ? "the pad on the way" : "the pad out of reach");
        // World B's pad in the row under the ground line (or far below it), its door's
        // cell on the ground row.
        const Pos pad(8, onTheWay ? GROUND + 1 : GROUND + 9);
        StartGame({{"c0", Ground(40, {{pad.x, pad.y, "SwitchBOff"}, {24, GROUND, "DoorBClosed"}},
                                 Wire(pad, {24, GROUND}), {}, 24)}});
        inputs[frame] = TileDir::DOWN;  // the swap into world B
        Door* door = Find<Door>();
        ASSERT_NE(door, nullptr);
        EXPECT_EQ(door->state, Door::State::CLOSED);
        ASSERT_TRUE(RunToColumn(11, 300));
        EXPECT_EQ(P().GetWorld(), TileWorld::B);
        EXPECT_EQ(Find<Switch>()->power, onTheWay);
        EXPECT_EQ(door->state, onTheWay ? Door::State::OPENING : Door::State::CLOSED);
        EXPECT_EQ(RunToColumn(28, 300), onTheWay) << "through the open door, or turned back at the closed one";
        EXPECT_EQ(gc->ledger.Tally().Of(RunEvent::DEATH), 0);
        NextCase();
    }
}

TEST_F(MechanismsTest, ADoorStartsByItsNameAndItsSwitches) {
    struct Case {
        const char* door;
        bool switchOn;  // the character walks over the switch before the door's column is made
        Door::State state;
    };
    const Case cases[] = {{"DoorAClosed", false, Door::State::CLOSED},
                          {"DoorAClosed", true, Door::State::OPEN},
                          {"DoorAOpen", false, Door::State::OPEN},
                          {"DoorAOpen", true, Door::State::CLOSED}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.door) + (c.switchOn ? " on" : " off"));
        // Out of the character's way in the air, the switch is never touched.
        const Pos pad(6, c.switchOn ? 9 : 3);
        StartGame({{"c0", Ground(90, {{pad.x, pad.y, "SwitchAOff"}, {80, 2, c.door}}, Wire(pad, {80, 2}))}});
        EXPECT_EQ(Find<Door>(), nullptr) << "the door's column comes later";
        Door* door = nullptr;
        for (int i = 0; i < 600 && !door; ++i) {
            Frame();
            door = Find<Door>();
        }
        ASSERT_NE(door, nullptr);
        EXPECT_EQ(gc->map->GetSwitchSetting(*door), c.switchOn);
        EXPECT_EQ(door->state, c.state);
        EXPECT_EQ(door->destState, c.state);
        ASSERT_NE(door->barrier, nullptr);
        EXPECT_FLOAT_EQ(door->barrier->Size().y, c.state == Door::State::OPEN ? 0.f : Door::HEIGHT);
        NextCase();
    }
}

TEST_F(MechanismsTest, ADoorReversedWhileSlidingContinuesFromTheMatchingFrame) {
    struct Case {
        const char* door;
        int reverseAfter;  // frame updates into the first slide
    };
    const Case cases[] = {{"DoorAOpen", 7}, {"DoorAClosed", 12}, {"DoorAOpen", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.door) + " reversed after " + std::to_string(c.reverseAfter));
        StartGame({{"c0", Ground(40, {{36, 2, c.door}})}});
        Door* door = Find<Door>();
        ASSERT_NE(door, nullptr);
        ASSERT_NE(door->barrier, nullptr);
        std::vector<float> heights;
        const auto record = [&] {
            heights.push_back(door->barrier->Size().y);
            // The fixed edge: the barrier's top in world A stays 48 above its closed centre.
            if (door->barrier->Size().y > 0) {
                EXPECT_NEAR(door->barrier->Offset().y + door->barrier->Size().y / 2, door->offset + 48, 0.51f);
            }
        };
        record();
        door->SwitchToggle(true);
        const Door::State first = door->state;
        for (int i = 0; i < c.reverseAfter; ++i) {
            Frame();
            record();
        }
        const int before = int(door->anim->frame);
        door->SwitchToggle(true);
        EXPECT_NE(door->state, first);
        EXPECT_EQ(int(door->anim->frame), 19 - before) << "the matching frame of the other slide";
        for (int i = 0; i < 40; ++i) {
            Frame();
            record();
        }
        for (size_t i = 1; i < heights.size(); ++i) {
            EXPECT_LE(std::fabs(heights[i] - heights[i - 1]), Door::SIZE_STEP + 0.01f) << "frame " << i;
        }
        // Back where it started, at rest.
        EXPECT_FLOAT_EQ(heights.back(), first == Door::State::CLOSING ? 0.f : Door::HEIGHT);
        NextCase();
    }
}

TEST_F(MechanismsTest, ASpringThrowsTheCharacterOverAWallItCouldNotJump) {
    struct Case {
        TileWorld world;
        bool spring;  // else the best jump: from the last column before the wall
        bool passes;
    };
    const Case cases[] = {{TileWorld::A, false, false},
                          {TileWorld::A, true, true},
                          {TileWorld::B, false, false},
                          {TileWorld::B, true, true}};
    const int w = 40, h = 24;
    for (const Case& c : cases) {
        const bool b = c.world == TileWorld::B;
        SCOPED_TRACE(std::string(b ? "world B, " : "world A, ") + (c.spring ? "spring" : "a jump"));
        // A wall five cells high at column 18: on the ground rows 5..9 in world A, from the
        // ground row down in world B (whose floor is the ground line's top side).
        const int top = b ? GROUND : GROUND - 5;
        ChunkCells wall;
        for (int r = top; r < top + 5; ++r) wall.push_back({b ? "tileB" : "tileA", 18, r, b ? "SolidB" : "SolidA"});
        std::vector<Cell> cells;
        if (c.spring) cells.push_back({12, b ? GROUND + 1 : GROUND - 1, b ? "SpringB" : "SpringA"});
        StartGame({{"c0", Ground(w, cells, "", wall, h)}});
        if (b) {
            inputs[frame] = TileDir::DOWN;  // the swap into world B
            Frames(40);
            ASSERT_EQ(P().GetWorld(), TileWorld::B);
        }
        if (!c.spring) {
            ASSERT_TRUE(RunToColumn(15, 200));
            inputs[frame] = b ? TileDir::DOWN : TileDir::UP;
        }
        const float ground = Y();
        float highest = 0;
        bool passed = false;
        for (int i = 0; i < 200 && !passed; ++i) {
            Frame();
            highest = std::max(highest, std::fabs(Y() - ground));
            passed = Column() >= 19;
        }
        EXPECT_EQ(passed, c.passes);
        EXPECT_GT(highest, 32) << "off the ground either way";
        EXPECT_EQ(gc->ledger.Tally().Of(RunEvent::SPRING), c.spring ? 1 : 0);
        EXPECT_EQ(gc->ledger.Tally().Of(RunEvent::DEATH), 0);
        EXPECT_EQ(P().GetWorld(), c.world);
        if (c.spring) {
            Spring* s = Find<Spring>();
            ASSERT_NE(s, nullptr);
            EXPECT_FALSE(s->collisionBuffer.has_value()) << "judged and cleared";
        }
        NextCase();
    }
}

TEST_F(MechanismsTest, ASpringBoostsOnlyFromItsWorldsSideAndAfterABouncedBackSwap) {
    struct Case {
        const char* spring;
        Vec2 normal;  // from the character's collider into the spring
        bool sinking; // the character is sinking into a swap
        bool boost;
    };
    const Case cases[] = {
        {"SpringA", {0, -1}, false, true},  {"SpringA", {0, 1}, false, false}, {"SpringA", {1, 0}, false, false},
        {"SpringB", {0, 1}, false, true},   {"SpringB", {0, -1}, false, false},
        {"SpringA", {0, -1}, true, true},   {"SpringA", {-1, 0}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.spring) + (c.sinking ? " in a swap" : "") + " normal " +
                     std::to_string(c.normal.x) + "," + std::to_string(c.normal.y));
        StartGame({{"c0", Ground(40, {{30, c.spring[6] == 'B' ? 11 : 9, c.spring}})}});
        Frames(5);
        Spring* s = Find<Spring>();
        ASSERT_NE(s, nullptr);
        Collision hit;
        hit.pointCount = 1;
        hit.normal = c.normal;
        hit.other = s->box;
        const float before = P().Velocity().y;
        if (c.sinking) {
            P().state = Player::State::SWAP;
            P().swapState = Player::SwapState::DOWN;
        }
        s->Hit(hit);
        if (c.sinking) {
            EXPECT_FLOAT_EQ(P().Velocity().y, before) << "nothing until the swap has bounced back";
            ASSERT_TRUE(P().postSwapAction);
            if (c.boost) {
                // Had that swap gone through, the next swap must not bounce into a boost.
                P().state = Player::State::IDLE;
                P().swapState = Player::SwapState::NONE;
                const auto kept = P().postSwapAction;
                P().BeginSwap();
                EXPECT_FALSE(P().postSwapAction) << "a new swap drops the old bounce's action";
                P().postSwapAction = kept;
            }
            P().state = Player::State::IDLE;
            P().swapState = Player::SwapState::NONE;
            auto bounced = std::move(P().postSwapAction);
            bounced();
        }
        const float boost = P().stats->jumpSpeed * P().stats->springRatio;
        if (c.boost) {
            EXPECT_FLOAT_EQ(std::fabs(P().Velocity().y), boost);
        } else {
            EXPECT_LT(std::fabs(P().Velocity().y), boost);
        }
        EXPECT_EQ(gc->ledger.Tally().Of(RunEvent::SPRING), c.boost ? 1 : 0);
        EXPECT_FALSE(s->collisionBuffer.has_value());
        NextCase();
    }
}

TEST_F(MechanismsTest, ASwapBegunOverASpringBouncesBackIntoABoost) {
    StartGame({{"c0", Ground(40, {{16, 9, "SpringA"}})}});
    ASSERT_TRUE(RunToColumn(13, 200));
    inputs[frame] = TileDir::UP;       // a jump towards the spring
    inputs[frame + 18] = TileDir::DOWN;  // a swap begun over it: it sinks onto the spring
    int swapEnd = -1, boostAt = -1;
    bool crossed = false, swapped = false;
    for (int i = 0; i < 60; ++i) {
        const bool wasSwapping = P().state == Player::State::SWAP;
        const int springs = gc->ledger.Tally().Of(RunEvent::SPRING);
        Frame();
        swapped = swapped || P().state == Player::State::SWAP;
        crossed = crossed || P().swapState == Player::SwapState::CROSS;
        if (wasSwapping && P().state == Player::State::IDLE) swapEnd = frame;
        if (gc->ledger.Tally().Of(RunEvent::SPRING) != springs) boostAt = frame;
    }
    EXPECT_TRUE(swapped);
    EXPECT_FALSE(crossed) << "the swap bounced back";
    EXPECT_EQ(P().GetWorld(), TileWorld::A);
    EXPECT_EQ(gc->ledger.Tally().Of(RunEvent::SPRING), 1);
    EXPECT_EQ(boostAt, swapEnd) << "the boost came with the bounce";
    EXPECT_EQ(gc->ledger.Tally().Of(RunEvent::DEATH), 0);
}

// The way to the ending movie through its curtain is played in tests/app/ending_test.cpp;
// here no engine loads scenes, so the ending falls back to a new game.
TEST_F(MechanismsTest, TheEndCannonEndsTheGameOnce) {
    StartGame({{"c0", Ground(30, {{20, 9, "EndCannon"}})}, {"c1", Ground(30, {})}});
    Prefs::SetString("checkpoint", "c1");
    EndCannon* cannon = Find<EndCannon>();
    ASSERT_NE(cannon, nullptr);
    const int games = gc->games;
    for (int i = 0; i < 200 && gc->state != GameController::State::ENDING; ++i) Frame();
    ASSERT_EQ(gc->state, GameController::State::ENDING);
    EXPECT_EQ(P().state, Player::State::ENDING);
    EXPECT_TRUE(gc->ledger.Tally().Ended());
    EXPECT_TRUE(Achievements::Unlocked(Achievements::ID::ENDING));
    EXPECT_TRUE(cannon->triggered);
    EXPECT_FALSE(cannon->gameObject->ActiveSelf()) << "the firing animation stands in its place";
    const size_t anims = gc->map->anims.size();
    cannon->Hit(*cannon->sensor);  // touched again: nothing more
    EXPECT_EQ(gc->map->anims.size(), anims);
    const Vec3 at = P().Position();
    Frames(30);
    EXPECT_FLOAT_EQ(P().Position().x, at.x) << "the game world stands still";
    EXPECT_FLOAT_EQ(P().Position().y, at.y);
    EXPECT_EQ(gc->games, games);
    Frames(60);
    EXPECT_EQ(gc->games, games + 1);
    EXPECT_EQ(gc->state, GameController::State::IDLE);
    EXPECT_EQ(Prefs::GetString("checkpoint").value_or(""), "c0") << "a new game at the first checkpoint";
    EXPECT_EQ(CountLogged("no ending scene"), 1);
}

class DecorationsTest : public MechanismsTest {};

TEST_F(DecorationsTest, CloudsDriftLeftOnlyWithinAViewsWidthAheadAndChunksKeepTheirHiddenLabel) {
    // A cloud near the start and one far ahead (beyond the view's width from the character).
    StartGame({{"c0", Ground(120, {{20, 3, "CloudA"}, {70, 3, "CloudB"}})}});
    const auto cloudAt = [this](int column) -> Tile* {
        for (Tile* t : gc->map->allTiles) {
            if ((t->id == "CloudA" || t->id == "CloudB") && t->chunkPos.x == column) return t;
        }
        return nullptr;
    };
    // The chunk's first ground cell carries its name as a text that is never drawn, and
    // the map's shame list holds it.
    int labels = 0;
    for (Tile* t : gc->map->allTiles) {
        if (t->name != "Shame") continue;
        labels += 1;
        const auto* shame = dynamic_cast<const Shame*>(t);
        ASSERT_NE(shame, nullptr);
        EXPECT_EQ(shame->msg, "c0");
        ASSERT_NE(shame->textMesh, nullptr);
        EXPECT_EQ(shame->textMesh->text, "c0");
        EXPECT_EQ(shame->textMesh->sortingLayerName, "fx");
        EXPECT_FALSE(shame->textMesh->Visible());
        EXPECT_FALSE(shame->textMesh->onCanvas);
        EXPECT_EQ(gc->map->shameList, std::vector<Tile*>{t});
    }
    EXPECT_EQ(labels, 1);

    Tile* near = cloudAt(20);
    ASSERT_NE(near, nullptr);
    const Vec3 start = near->transform->LocalPosition();
    Frames(30);
    const Vec3 moved = near->transform->LocalPosition();
    EXPECT_LT(moved.x, start.x) << "drifts left";
    EXPECT_GE(moved.x, start.x - 30) << "under a unit a frame";
    EXPECT_FLOAT_EQ(moved.y, start.y);
    for (int i = 0; i < 200 && !cloudAt(70); ++i) Frame();
    Tile* far = cloudAt(70);
    ASSERT_NE(far, nullptr);
    ASSERT_GE(far->transform->LocalPosition().x, P().transform->LocalPosition().x + CameraControl::View().width);
    const float x = far->transform->LocalPosition().x;
    Frames(3);
    EXPECT_FLOAT_EQ(far->transform->LocalPosition().x, x) << "waits for the character";
    EXPECT_NE(far->renderer->sprite, far->Catalogue()->texTest) << "a cloud's drawing, not the test sprite";
    // The label leaves the shame list when its column is collected behind the character.
    for (int i = 0; i < 600 && !gc->map->shameList.empty(); ++i) Frame();
    EXPECT_TRUE(gc->map->shameList.empty());
    EXPECT_GT(gc->map->leftX, 0) << "the first column was collected";
}

}  // namespace
