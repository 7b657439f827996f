/*
 * Turns an achievement's ID into its name and service identifier, lets each one through once, and
 * keeps lifetime counters in step with the preference store. An unlock passes the set of unlocked
 * IDs, then the listener, then the report function, whose error text is only logged. All of this
 * shares one static state: Init clears unlocks and counters but keeps the listener and report
 * function, while Reset drops those too.
 */
#include "services/achievements.h"

#include "platform/log.h"
#include "platform/preference_store.h"

Achievements::State Achievements::state;

namespace {

struct Entry {
    Achievements::ID id;
    const char* name;
    const char* identifier;
};

constexpr Entry ENTRIES[] = {
    {Achievements::ID::GEMS_25, "GEMS_25", "com.quillet.dipflux.gems25"},
    {Achievements::ID::GEMS_50, "GEMS_50", "com.quillet.dipflux.gems50"},
    {Achievements::ID::ALL_GEMS, "ALL_GEMS", "com.quillet.dipflux.gemsAll"},
    {Achievements::ID::BATS, "BATS", "com.quillet.dipflux.bats"},
    {Achievements::ID::SHOOTERS, "SHOOTERS", "com.quillet.dipflux.shooters"},
    {Achievements::ID::RUNNERS, "RUNNERS", "com.quillet.dipflux.runners"},
    {Achievements::ID::SWAP, "SWAP", "com.quillet.dipflux.swap"},
    {Achievements::ID::ENDING, "ENDING", "com.quillet.dipflux.ending"},
};

const Entry* Find(Achievements::ID id) {
    for (const Entry& e : ENTRIES) {
        if (e.id == id) return &e;
    }
    return nullptr;
}

std::string TrackingKey(const std::string& name) { return "tracking_" + name; }

}  // namespace

std::string Achievements::Name(ID id) {
    const Entry* e = Find(id);
    return e ? e->name : std::to_string(int(id));
}

std::string Achievements::Identifier(ID id) {
    const Entry* e = Find(id);
    return e ? e->identifier : NOT_YET_IMPLEMENTED;
}

void Achievements::Init(const std::vector<std::string>& trackingNames) {
    state.unlocked.clear();
    state.tracking.clear();
    for (const std::string& name : trackingNames) {
        state.tracking[name] = Prefs::GetInt(TrackingKey(name), 0);
    }
}

Achievements::Session::Session(const std::vector<std::string>& trackingNames) {
    for (const std::string& name : trackingNames) tallies[name] = 0;
}

// operator[] makes a missing tally at 0 first, so a name the constructor was not given also
// returns 1 on its first call.
int Achievements::Session::Track(const std::string& name) { return ++tallies[name]; }

int Achievements::Track(const std::string& name) {
    auto it = state.tracking.find(name);
    // A name Init was not given is loaded here on first use, so a stored 7 becomes 8 instead of
    // starting over at 1.
    if (it == state.tracking.end()) {
        it = state.tracking.emplace(name, Prefs::GetInt(TrackingKey(name), 0)).first;
    }
    it->second += 1;
    Prefs::SetInt(TrackingKey(name), it->second);
    return it->second;
}

void Achievements::Unlock(ID id) {
    // insert gives false for an ID already in the set, which ends a repeat here. The ID goes in
    // before the report, so a failed report is not tried again until Init or Reset.
    if (!state.unlocked.insert(id).second) return;
    Log("Achievement! %s", Name(id).c_str());
    if (state.unlockListener) state.unlockListener(id);
    if (!state.report) return;
    const std::string error = state.report(Identifier(id));
    if (!error.empty()) Log("%s", error.c_str());
}

void Achievements::Reset() { state = State{}; }
