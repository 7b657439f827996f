#pragma once
// Screenshotter: F12 writes the next drawn frame to the per-user data folder as
// "screenshot_WxH_N.png" (numbered on, never overwriting; the log names the file). The
// first one made becomes inst and lives across scene changes; a later one removes itself,
// so every scene may carry one.

#include <string>

#include "platform/behaviour.h"

class Screenshotter : public Behaviour {
public:
    static constexpr const char* FILE_PREFIX = "screenshot_";
    static Screenshotter* inst;

    // Adds one to scene on a kept top object (nothing when one runs already).
    static void AddTo(class Scene& scene);

    std::string folder;  // empty: the per-user data folder, read at start

    void Start() override;
    void Update() override;

protected:
    void OnDetach() override;
};
