#pragma once
// Carousel: a paging strip of pages one view width apart (pageWidth), moved to a page by an
// eased slide. Page n lies at the strip's creation position moved left by n page widths.
// It steps its own move in frame updates, so it slides over a paused game.

#include <memory>

#include "gfx/ease_gfx.h"
#include "platform/behaviour.h"
#include "platform/math_types.h"

class Carousel : public Behaviour {
public:
    static constexpr const char* KIND = "Carousel";
    const char* KindName() const override { return KIND; }

    enum class State { IDLE = 0, TRAVELLING = 1 };

    // Pages minPage..maxPage; a page outside them is ignored.
    void GotoPage(int n, bool animate);
    // The next or previous page, animated; nothing while a move runs.
    void Next();
    void Prev();

    void Start() override;
    void Update() override;

    int delay = 10;  // frame updates of a page move
    int page = 0;
    int minPage = 0;
    int maxPage = 1;
    float pageWidth = 0;  // 0: the view's width
    State state = State::IDLE;
    Vec3 initPos{0, 0, 0};
    std::unique_ptr<EaseGfx> gfx;

private:
    bool started = false;
    void Begin();
};
