#pragma once
// Player: the character. Walks by itself, turns at walls and map ends, stops after three
// quick turns, jumps away from the other world, swaps through the ground towards it, and
// dies on crushing, spikes and when it leaves the level past the far side of its world.
// Everything it knows of its surroundings comes from probes at fixed body points, kept
// per world (world B mirrors A about the origin line).

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/actor.h"
#include "level/tile.h"
#include "level/tile_layers.h"

class Anim;
class Checkpoint;
class EaseGfx;
class GameLink;
class Pipe;
class PlayerStats;

class Player : public Actor {
public:
    enum class State { IDLE = 0, SWAP = 1, PIPE = 2, PORTAL = 3, ENDING = 4 };
    enum class SwapState { NONE = 0, BEGIN = 1, DOWN = 2, CROSS = 3, UP = 4 };

    static constexpr float RAY_TOLERANCE = 0.01f;
    static constexpr float FLOOR_CAST_DIST = 10;
    static constexpr float BUMP_DETECT_RADIUS = 1;
    static constexpr float CRUSH_DETECT_RADIUS = 0.5f;
    static constexpr float CAM_CLAMP = 0.1f;
    static constexpr float CAM_CLAMP_STEP = 0.005f;
    static constexpr int TURN_AROUND_DELAY = 8;
    static constexpr int TURN_STOP_DELAY = 3;
    static constexpr float SWAP_CAST_DIST = 10000;
    // The rise of a swap, u world units to the other world's floor, is cut by steps of
    // SWAP_NIBBLE_STEP while it stays above u - SWAP_NIBBLE_SPAN (and above 0).
    static constexpr float SWAP_NIBBLE_STEP = 8;
    static constexpr float SWAP_NIBBLE_SPAN = 24;
    // Height of the hip probes above the origin, in world units.
    static constexpr float HIP_HEIGHT = 19.2f;
    // Vertical camera shakes in world units: a crossing or a stomp; a death or the landing
    // of a blocked swap.
    static constexpr float SHAKE_SMALL = 3;
    static constexpr float SHAKE_BIG = 5;
    // Rows beyond the level's far edge (below the lowest in A, above the highest in B) at
    // which the character counts as fallen out of the world.
    static constexpr int OUT_OF_WORLD_ROWS = 2;

    static std::string StateName(State s);

    // At the start checkpoint cp, on its cell (def); from a hidden checkpoint (a start
    // without a pole) it sets off walking. Input, death, timing and camera shakes go
    // through the link of the game whose map made it. Its cell keeps naming cp (the
    // maker puts cp back in the cell's lookup).
    Player(TileContext* map, const TileDef& def, Checkpoint* cp, bool hiddenStart);
    ~Player() override;
    void Built() override;

    void LoadInput();
    void LoadKeyboard();
    void Main() override;
    void Death() override;
    void Reset() override {}

    void DetectFloor();
    void DetectBump();
    bool DetectCrush();
    bool DetectOutOfWorld();
    void SetFacing(TileDir newFacing);
    void TurnAround();
    void StopAndWait();
    void Jump(float power, bool puff, bool stomp);
    void SetPhysActive(bool value);
    void SetWorld(World w) override;
    World GetWorld() const { return state == State::SWAP ? swapTo : world; }
    void UpdateMove();
    // Runs the enter action of the area cell 8 units into the body, and the leave action of
    // the one left.
    void UpdateAreaSwitch();
    void Hit(Tile* source, bool fatal);
    void StupidPlatformEffectors();
    // Switches colliders of StupidPlatformEffectors back on once the character is clear.
    void ReleasePlatformEffectors();
    void ReleasePlatformEffector(Tile& t);
    void BeginSwap();
    // Pipes (player_pipe.cpp): in at a mouth, piece by piece, out of the last piece.
    void BeginPipe(Pipe& pipe);
    void StepPipe();
    void EndPipe();
    // Drops every reference to a piece that is going.
    void ForgetPipe(const Pipe& pipe);
    // Reversing soon after leaving a side mouth goes back in: true when it did.
    bool PipeReentry();
    // Portals (player_teleport.cpp): placed at dest in world w at once.
    void Teleport(Vec3 dest, World w);
    // The animation becomes its other world's counterpart at the same frame.
    void FixWorldAnim();
    // The end cannon took the character: hidden, still, weightless, in its ENDING state.
    void Ending();
    // The prompt after a stop at an unlocked checkpoint.
    void DeathPopup();

    Vec3 Position() const;
    Vec2 Velocity() const;
    void SetVelocity(Vec2 v);
    std::string AnimName(const std::string& prefix) const;
    std::string AnimName(const std::string& prefix, World w, TileDir f) const;
    void SetAnim(const std::string& name);
    std::string CurrentAnim() const;
    // A one-shot effect of the player's effect scenes (or of scenes) at the position + offset.
    // A one-shot effect scene at the body's place plus offset; its pooled object is named
    // pool (empty: the scene's name).
    void Effect(const std::string& name, Vec2 offset = Vec2(0, 0), const char* scenes = "playerFxScenes",
                const std::string& pool = "");

    State state = State::IDLE;
    PlayerStats* stats = nullptr;
    TileDir input = TileDir::NONE;
    Vec3 startMove{0, 0, 0}, endMove{0, 0, 0};
    bool falling = false;
    std::function<void()> landingCallback;
    const Tile* landingSource = nullptr;  // the pole that set landingCallback, if any
    int ignoreBumpCount = -1;
    TileDir ignoreBumpDir = TileDir::NONE;
    float turnCamClamp = 1;
    Tile* floorTile = nullptr;
    Checkpoint* checkpoint = nullptr;  // the current one (CheckpointProgress keeps it)
    // One-way platforms switched off after a teleport, with the collider switched off.
    std::vector<std::pair<Tile*, Collider*>> platformEffectorsAreAPain;
    PerWorld<Vec2> footLeft, footRight, hipLeft, hipRight, toeLeft, toeRight, centerBody, topLeft,
        bottomRight, head, feet;
    float bodyHeight = 16;

    // The swap.
    World swapTo = World::A;
    SwapState swapState = SwapState::NONE;
    Vec3 swapStart{0, 0, 0}, swapCross{0, 0, 0}, swapEnd{0, 0, 0};
    float swapDownDist = 0, swapUpDist = 0;
    bool swapFail = false;
    std::function<void()> postSwapAction;
    std::unique_ptr<EaseGfx> move;
    int deaths = 0;
    // The pipe journey: the piece passed last (or left last), the one travelled to (none
    // while leaving), the direction of travel and the offset added to each piece.
    Pipe* lastPipe = nullptr;
    Pipe* nextPipe = nullptr;
    TileDir pipeDir = TileDir::NONE;
    Vec3 pipeOffset{0, 0, 0};
    static constexpr WorldTable<Vec3> PIPE_OFFSET{{Vec3(0, -16, 0), Vec3(0, 16, 0), Vec3(0, -16, 0)}, Vec3(0, -16, 0)};
    static constexpr float PIPE_PROBE_AHEAD = 24;  // where the next piece is looked for
    static constexpr float PIPE_EXIT_DIST = 32;    // how far out of the last piece it comes
    Anim* stopArrowsAnim = nullptr;  // the arrows asking for a direction while stopped
    static constexpr float ARROWS_HEIGHT = 28;  // above the origin, away from the floor
    // The action of the area the character is in ("Tutorial0", "CamPushUp"), empty for
    // none: cells of one action, in one chunk or the next, are one area.
    std::string areaCurrent;
    std::function<void()> areaLeave;

private:
    GameLink* Link() const;
    void BuildProbes();
    bool hiddenStart = false;
    void IdleStep();
    void SwapStep();
    void PipeStep();
    // Moves straight towards target by at most step; the distance left.
    float MoveTowardsPoint(Vec3 target, float step);
    void StepFinish();
    void StompCheck(World w);
    // A floor of world w lies under one of the feet placed at at (in w's gravity direction).
    bool LandingAhead(Vec3 at, World w);
    bool TurnRule();
};
