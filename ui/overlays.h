#pragma once
// Overlays: what the one window shows over its running scene, at most one of each: the panel
// up (PopUp), the exit question (and the frame it last closed in, so the key that closed it
// opens nothing else), the notice line and the banner. Each class reads and sets its own
// slot and its Reset clears only that.

#include <cstdint>

class Banner;
class ExitConfirmPanel;
class NoticeLine;
class PopUp;

struct Overlays {
    PopUp* panel = nullptr;
    ExitConfirmPanel* question = nullptr;
    int64_t questionClosedInFrame = -1;
    NoticeLine* notice = nullptr;
    Banner* banner = nullptr;

    // Process-wide: one window, so one set of overlay slots.
    static Overlays shared;
};
