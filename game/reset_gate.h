#pragma once
// ResetGate: one new game per reset request. A reset asked while another is on its way
// (asked, its new game not yet started), while a curtain changes the screen, or once the
// ending has begun is dropped: R pressed right after a death, or during a curtain, does
// not restart twice, and nothing restarts the game on its way to the ending movie.

class ResetGate {
public:
    // Whether a reset asked now goes ahead; true marks it under way until NewGameStarted.
    bool Ask(bool ending);
    void NewGameStarted() { pending = false; }
    bool Pending() const { return pending; }

private:
    bool pending = false;
};
