#pragma once
// The tutorial hints: what each of the six hint areas teaches, and the hint on screen.
// A hint is a small panel on the interface canvas with the arrow key of the move, the
// swipe that gives it, the pad's d-pad when a pad is connected, and one line of text. The
// key follows the character's world and facing at the moment the hint shows, so a jump is
// Up in world A and Down in world B, a swap Down in world A and Up in world B. The text
// names the keys bound to that direction; the arrow key's picture shows only while the
// arrow is one of them. With the fixed buttons the hint names the move's own keys (and
// the pad's button) instead, the same in both worlds, and shows no arrow or d-pad.

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/colour.h"
#include "world/tile_dir.h"

class FadeSprites;
class Lib;
class SceneObject;
class UiImage;

// What the character is doing when a hint shows.
struct HintContext {
    TileWorld world = TileWorld::A;
    bool facingRight = true;
    bool padConnected = false;
    // The keys bound to each direction as the settings screen shows them ("Up / W");
    // empty: the arrow key alone.
    std::string keysUp, keysDown, keysLeft, keysRight;
    // The fixed buttons: on, and the keys and pad buttons of jump, swap and turn.
    bool fixedButtons = false;
    std::string keysJump, keysSwap, keysTurn, padJump, padSwap, padTurn;
};

struct TutorialHintLook {
    std::string keySprite, swipeSprite, padSprite, text;
    size_t breakAt = 0;  // the space after the keys, where a text too long for a line breaks (0: none)
    TileDir dir = TileDir::NONE;
};

class TutorialHint : public Behaviour {
public:
    enum class Move { JUMP, SWAP, TURN, WALK_ON };
    static constexpr int COUNT = 6;
    // The move each hint number teaches.
    static Move MoveOf(int n);
    // The key, swipe, pad picture and text of a move for the character's world and facing.
    static TutorialHintLook Look(Move move, const HintContext& context);

    static constexpr int FADE_IN_FRAMES = 8;
    // A hint area is one cell, crossed in a few frame updates: the hint stays this long at
    // full strength after its area is left, then fades out.
    static constexpr int LINGER_FRAMES = 60;
    static constexpr int FADE_OUT_FRAMES = 15;

    // A new hint n under holder (its panel, pictures and text), fading in.
    static TutorialHint* Make(int n, const HintContext& context, SceneObject& holder, const Lib& lib);

    enum class State { IN, STAY, LINGER, OUT };
    // Leaves the screen: after the linger, the fade-out, then the hint's object is destroyed.
    // Nothing moves while the game is paused (time scale 0).
    void Fade();
    void Update() override;
    State GetState() const;
    float Alpha() const;
    TutorialHintLook look;

private:
    void CollectImages(SceneObject& o);

    FadeSprites* fade = nullptr;  // the panel's pictures and text, faded in and out
    bool lingering = false;
    int count = 0;
};
