/*
 * Turns the collected frame times and the final game state into the figures of --stats. Times
 * works on a sorted copy of the samples, HashState folds the scene into one hash, and Json writes
 * a filled RunReport as a single line. The two static functions use no collected samples, so the
 * caller brings the parts together in the report.
 */
#include "app/run_stats.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "game/game_controller.h"
#include "game/state_hash.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

namespace {

// Walks depth first, parent before children. The child count goes in as well, so moving an object
// to another parent changes the hash even if names and positions stay the same.
void HashObject(const SceneObject& object, StateHash& hash) {
    hash.AddString(object.name);
    hash.AddInt(object.ActiveSelf() ? 1 : 0);
    hash.AddPosition(object.Position());
    hash.AddInt(object.ChildCount());
    for (int i = 0; i < object.ChildCount(); ++i) HashObject(*object.Child(i), hash);
}

}  // namespace

UpdateTimes RunStats::Times() const {
    UpdateTimes times;
    if (updateSeconds_.empty()) return times;
    std::vector<double> ms(updateSeconds_);
    for (double& value : ms) value *= 1000.0;
    std::sort(ms.begin(), ms.end());
    const size_t n = ms.size();
    // With four samples this averages ms[1] and ms[2]; with five it takes ms[2].
    times.median = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
    // Nearest rank counts from 1, hence the - 1 below: 150 samples give ceil(148.5) = 149, so
    // ms[148]; ten give rank 10, the maximum.
    const size_t rank = size_t(std::ceil(0.99 * double(n)));
    times.p99 = ms[std::max<size_t>(rank, 1) - 1];
    times.max = ms.back();
    return times;
}

std::string RunStats::HashState(Scene& scene) {
    StateHash hash;
    if (const GameController* gc = GameController::In(scene)) {
        gc->HashState(hash);
    } else {
        hash.AddInt(scene.TopCount());
        for (int i = 0; i < scene.TopCount(); ++i) HashObject(*scene.Top(i), hash);
    }
    // Both branches end here, so two runs with equal scenes but different random states get
    // different hashes.
    hash.AddRng();
    return hash.Hex();
}

std::string RunStats::Json(const RunReport& report) {
    // The ordered type keeps keys as inserted, so the order of these statements is the order of
    // the output.
    nlohmann::ordered_json json;
    json["frames"] = report.frames;
    json["seconds"] = report.seconds;
    json["framesPerSecond"] = report.seconds > 0 ? double(report.frames) / report.seconds : 0.0;
    json["updateMs"] = {{"median", report.updateMs.median}, {"p99", report.updateMs.p99},
                        {"max", report.updateMs.max}};
    json["stateHash"] = report.stateHash;
    if (report.player) {
        json["player"] = {{"x", report.player->x}, {"y", report.player->y},
                          {"world", report.player->world}, {"state", report.player->state}};
    } else {
        // The key stays present without a player, so readers can rely on it.
        json["player"] = nullptr;
    }
    json["deaths"] = report.deaths;
    json["checkpointChunk"] = report.checkpointChunk;
    json["unlockedCheckpoints"] = report.unlockedCheckpoints;
    json["gems"] = report.gems;
    json["totalGems"] = report.totalGems;
    json["gemsTaken"] = report.gemsTaken;
    json["kills"] = {{"bat", report.kills.bat}, {"walker", report.kills.walker}, {"runner", report.kills.runner},
                     {"shooter", report.kills.shooter}};
    json["pipes"] = report.pipes;
    json["teleports"] = report.teleports;
    json["ended"] = report.ended;
    json["springs"] = report.springs;
    json["time"] = report.time;
    json["splits"] = nlohmann::ordered_json::array();
    for (const RunSplit& split : report.splits) {
        json["splits"].push_back({{"from", split.from}, {"to", split.to}, {"frames", split.frames}});
    }
    json["scene"] = report.scene;
    // Parsed so that the assists nest as an object instead of appearing as a quoted string.
    json["assists"] = nlohmann::ordered_json::parse(report.assists, nullptr, false);
    // Names come from data files: bytes that are not UTF-8 are replaced, never thrown on.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
