#pragma once
// GameLinkImpl: what the level, its objects and the in-game panels ask of the game
// controller (GameLink, which widens LevelListener, and PopUpListener). Owned by the
// controller and handed to each of its maps, which die first. It calls the controller's
// methods; run events go to the controller's ledger.

#include <functional>
#include <string>
#include <vector>

#include "actors/game_link.h"
#include "ui/pop_up.h"

class GameController;

class GameLinkImpl : public GameLink, public PopUpListener {
public:
    explicit GameLinkImpl(GameController& gc) : gc(gc) {}

    // The panels.
    void UnPause() override;
    void Quit() override;
    // A restart asked from a panel takes the panel away with the old game.
    void Restart() override;
    int CheckpointIndex() const override;
    void CheckpointSelect() override;
    void PauseWithoutPanel() override;
    std::vector<CheckpointCard> Checkpoints() const override;
    std::string CurrentCheckpoint() const override;
    void PlayFrom(const std::string& chunkName) override;
    void Share(const std::string& message) override;
    std::string WebPageLink() const override;
    void OpenMoreQuillet() override;

    // The level.
    void PlayerStart(Tile& checkpoint) override;
    // Flaps open when the character leaves their sensor on the far side.
    bool PlayerPosition(Vec3& localPosition) const override;
    void PushUp() override;
    void PushDown() override;
    void PushClear() override;
    void Tutorial(int n) override;
    void KillTutorial() override;

    // The actors.
    TileDir ReadInput() override;
    int FrameCount() const override;
    void Shake(float x, float y) override;
    void PlayerDied() override;
    bool Idle() const override;
    void ProtectPhysics() override;
    bool UnlockCheckpoint(Checkpoint& c) override;
    void OpenPrompt() override;
    CheckpointProgress* Progress() override;
    Player* ThePlayer() const override;
    bool OnScreen(Vec3 v, float border) const override;
    bool Debugging() const override;
    int Gems() const override;
    void Count(RunEvent event, const std::string& id) override;
    using GameLink::Count;
    void CameraPan(Vec3 target, int frames, std::function<void()> action, TileDir facing, TileWorld world) override;
    void TeleportCamera() override;
    void HideUI() override;
    void StartEnding(Vec3 target) override;
    void EndGame() override;

private:
    GameController& gc;
};
