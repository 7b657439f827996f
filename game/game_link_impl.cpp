/*
 * Passes what the in-game panels, the level and the actors ask on to one GameController, and
 * answers their questions mostly from that controller's live fields. It keeps no game state of its
 * own, so an answer can change between two calls, for example once the player has been made. A
 * camera control, HUD or input reader the controller lacks is tested for here before use, and the
 * request is then dropped or answered with NONE. Sharing and web pages go to GameServices instead.
 */
#include "game/game_link_impl.h"

#include <algorithm>

#include "actors/player.h"
#include "game/game_controller.h"
#include "gfx/camera_control.h"
#include "platform/scene_object.h"
#include "services/game_services.h"
#include "ui/game_ui.h"
#include "world/chunk.h"
#include "world/map_statics.h"

void GameLinkImpl::UnPause() { gc.UnPauseGame(); }
void GameLinkImpl::Quit() { gc.QuitGame(); }
void GameLinkImpl::Restart() {
    if (PopUp::Active()) PopUp::Active()->Close(false);
    gc.Reset();
}
int GameLinkImpl::CheckpointIndex() const {
    const Chunk* c = CheckpointProgress::StoredCheckpoint();
    // No stored chunk and a chunk outside the chain (negative index) both give 0, the same answer
    // as the first chunk: -1 becomes 0, 3 stays 3.
    return c ? std::max(c->index, 0) : 0;
}
void GameLinkImpl::CheckpointSelect() { gc.CheckpointSelect(); }
void GameLinkImpl::PauseWithoutPanel() { gc.PauseGame(false); }
std::vector<CheckpointCard> GameLinkImpl::Checkpoints() const { return gc.CheckpointCards(); }
std::string GameLinkImpl::CurrentCheckpoint() const {
    // The running game's checkpoint, whereas CheckpointIndex above reads the stored one.
    const Chunk* c = gc.progress.checkpointChunk;
    return c ? c->name : std::string();
}
void GameLinkImpl::PlayFrom(const std::string& chunkName) {
    // The choice has to be taken before the restart, since the new game starts from it; a refused
    // one leaves the panel and the running game as they are.
    if (!gc.ChooseCheckpoint(chunkName)) return;
    Restart();
}
void GameLinkImpl::Share(const std::string& message) { GameServices::SocialShare("generic", message); }
std::string GameLinkImpl::WebPageLink() const { return GameServices::WebPageUrl(); }
void GameLinkImpl::OpenMoreQuillet() { GameServices::OpenMoreQuillet(); }

void GameLinkImpl::PlayerStart(Tile& checkpoint) { gc.PlayerStart(&checkpoint); }
bool GameLinkImpl::PlayerPosition(Vec3& localPosition) const {
    const Player* p = gc.player;
    // On false, localPosition keeps whatever the caller had in it.
    if (!p || !p->transform) return false;
    localPosition = p->transform->LocalPosition();
    return true;
}
void GameLinkImpl::PushUp() { if (CameraControl* c = gc.CamControl()) c->PushUp(); }
void GameLinkImpl::PushDown() { if (CameraControl* c = gc.CamControl()) c->PushDown(); }
void GameLinkImpl::PushClear() { if (CameraControl* c = gc.CamControl()) c->PushClear(); }
void GameLinkImpl::Tutorial(int n) { if (gc.gameUI) gc.gameUI->InitTutorial(n); }
void GameLinkImpl::KillTutorial() { if (gc.gameUI) gc.gameUI->KillTutorial(); }

TileDir GameLinkImpl::ReadInput() { return gc.readInput ? gc.readInput() : TileDir::NONE; }
int GameLinkImpl::FrameCount() const { return gc.frameCount; }
void GameLinkImpl::Shake(float x, float y) { if (CameraControl* c = gc.CamControl()) c->Shake(x, y); }
void GameLinkImpl::PlayerDied() { gc.GameOver(); }
bool GameLinkImpl::Idle() const { return gc.state == GameController::State::IDLE; }
// The switch belongs to the map's statics, not to this controller; GameController::ResetStatics is
// what turns it off.
void GameLinkImpl::ProtectPhysics() { MapStatics::origin.on = true; }
bool GameLinkImpl::UnlockCheckpoint(Checkpoint& c) {
    gc.UnlockCheckpoint(c);
    return true;
}
void GameLinkImpl::OpenPrompt() { gc.OpenCheckpointPrompt(); }
CheckpointProgress* GameLinkImpl::Progress() { return &gc.progress; }
Player* GameLinkImpl::ThePlayer() const { return gc.player; }
bool GameLinkImpl::OnScreen(Vec3 v, float border) const { return gc.OnScreen(v, border); }
bool GameLinkImpl::Debugging() const { return GameController::Debugging(); }
int GameLinkImpl::Gems() const { return RunLedger::Gems(); }
void GameLinkImpl::Count(RunEvent event, const std::string& id) { gc.ledger.Count(event, id); }
void GameLinkImpl::CameraPan(Vec3 target, int frames, std::function<void()> action, TileDir facing, TileWorld world) {
    gc.CameraPan(target, frames, std::move(action), facing, world);
}
void GameLinkImpl::TeleportCamera() {
    if (CameraControl* c = gc.CamControl()) c->currentInterpolation = CameraControl::TELEPORT_INTERPOLATION;
}
void GameLinkImpl::HideUI() { gc.HideUI(); }
void GameLinkImpl::StartEnding(Vec3 target) { gc.StartEnding(target); }
// Only raises a flag: the caller may be in the middle of its own step, so leaving the scene waits
// for the end of the frame update.
void GameLinkImpl::EndGame() { gc.AskEndGame(); }
