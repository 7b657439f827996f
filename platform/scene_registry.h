#pragma once
// Scene builders by name ("Intro", "Title", "Main", ...). Loading a scene replaces every
// object not kept across loads and runs its builder; an unknown name is logged as
// "cannot be loaded" and the current scene stays.

#include <functional>
#include <string>
#include <vector>

class Engine;

class SceneRegistry {
public:
    using Builder = std::function<void(Engine& engine)>;
    static void Register(const std::string& name, Builder builder);
    static bool Has(const std::string& name);
    static const Builder* Find(const std::string& name);
    static std::vector<std::string> Names();
    static void Reset();
};
