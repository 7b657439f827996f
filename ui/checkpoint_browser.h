#pragma once
// SelectCheckpointUI: the checkpoint browser, the panel of the CHECKPOINT_SELECT pop-up. A
// carousel of cards, one per checkpoint of the chain, shows one at a time: its chunk's
// number (as its pole shows it), whether it is unlocked, the gems collected in its
// chunk out of those the chunk holds, and the best time of the stretch it starts. The arrows
// (Left / Right keys, d-pad or stick, swipes, clicks) step through the cards; play (Return,
// pad A, click) restarts the game at the shown checkpoint when it is unlocked; back
// (Escape, Space, pad B, the close button) returns to the pause panel.
//
// The template names its parts: "Strip" (the cards' carousel), "LeftButton",
// "RightButton", "PlayButton" and the closing button of its Tuning.

#include <string>
#include <vector>

#include "platform/behaviour.h"

class Carousel;
struct ChunkRecords;
class Lib;
class PopUp;
class PopUpListener;
class SceneObject;
class TotalUI;
class ScoreUI;
class UiButton;
class UiImage;

// One checkpoint of the chain as the browser shows it.
struct CheckpointCard {
    std::string name;  // its chunk's
    int number = 1;    // its chunk's place in the chain, counted from 1
    int gemsCollected = 0;
    int gemsTotal = 0;
    bool unlocked = false;
    std::string best;  // the best time of its stretch (to the next card, or the end), "" for none
};

// The cards of the chain's chunks that hold a checkpoint, in chain order (a chunk without
// one could never be chosen): unlocked when allUnlocked (the level-testing folder mode) or
// when its stored "checkpoint:" key is 1.
std::vector<CheckpointCard> CheckpointCardsOf(const ChunkRecords& records, bool allUnlocked);

class SelectCheckpointUI : public Behaviour {
public:
    static constexpr const char* KIND = "SelectCheckpointUI";
    const char* KindName() const override { return KIND; }

    // Builds the cards from the listener's chain and shows its current checkpoint's card
    // (the first when the current one has none).
    void Build(const Lib& catalogue, PopUpListener* listener);

    // Shows card n (clamped to the cards) and sets the arrows and the play button for it.
    void SelectCheckpoint(int n);
    void StepRight() { SelectCheckpoint(currentCheckpoint + 1); }
    void StepLeft() { SelectCheckpoint(currentCheckpoint - 1); }
    // Restarts at the shown checkpoint; nothing when it is locked.
    void Play();
    // Back to the pause panel, which closes this one without unpausing.
    void Close();

    void Update() override;

    bool ShownUnlocked() const;

    std::vector<CheckpointCard> cards;
    int currentCheckpoint = 0;
    UiButton* left = nullptr;
    UiButton* right = nullptr;
    UiButton* play = nullptr;
    Carousel* carousel = nullptr;
    // Per card, in the strip: its picture, number and gem counter.
    std::vector<UiImage*> cardImages;
    std::vector<ScoreUI*> chunkNums;
    std::vector<TotalUI*> gemTotals;

private:
    void BuildCard(const Lib& catalogue, int i, SceneObject& strip);
    void CheckInput();
    PopUpListener* listener = nullptr;
    int stickStep = 0;  // the stick's last side: -1, 0 or 1
    bool swipeTaken = false;  // this drag has stepped already
};
