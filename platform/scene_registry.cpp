/*
 * Keeps one process-wide map from scene name to builder; registering a name again replaces its
 * builder, and Names returns them in sorted order.
 */
#include "platform/scene_registry.h"

#include <map>

namespace {
// Created on first use, so registering works even during static initialisation.
std::map<std::string, SceneRegistry::Builder>& Table() {
    static std::map<std::string, SceneRegistry::Builder> table;
    return table;
}
}  // namespace

void SceneRegistry::Register(const std::string& name, Builder builder) { Table()[name] = std::move(builder); }
bool SceneRegistry::Has(const std::string& name) { return Table().count(name) != 0; }

// The pointer survives later registrations, as map entries do not move, but not Reset.
const SceneRegistry::Builder* SceneRegistry::Find(const std::string& name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
}

std::vector<std::string> SceneRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : Table()) names.push_back(name);
    return names;
}

void SceneRegistry::Reset() { Table().clear(); }
