#pragma once
// Screenshotter: F12 writes the next drawn frame to its folder as "screenshot_WxH_N.png"
// (numbered on, never overwriting; the log names the file), at most limit of them in a
// run. The first one made is the scene's (In) and lives across scene changes; a later one
// removes itself, so every scene may carry one.

#include <string>

#include "platform/behaviour.h"

class Screenshotter : public Behaviour {
public:
    static constexpr const char* FILE_PREFIX = "screenshot_";
    // The scene's screenshot key, or null.
    static Screenshotter* In(const class Scene& scene);

    // Adds one to scene on a kept top object (nothing when one runs already), writing
    // into folder (empty: F12 writes nothing, and says so) at most limit pictures (-1: no bound).
    static void AddTo(class Scene& scene, const std::string& folder = "", int limit = -1);

    std::string folder;
    int limit = -1;
    int taken = 0;  // captures asked for in this run

    void Start() override;
    void Update() override;

private:
    bool primary = false;  // the scene's one; a later one removes itself at its start
};
