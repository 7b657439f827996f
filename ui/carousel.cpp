/*
 * Moves its object to the place of a page, either at once or through an ease that Update steps by
 * hand. GotoPage starts a slide even over a running one, while Next and Prev wait until Update has
 * set the state back to IDLE.
 */
#include "ui/carousel.h"

#include "gfx/camera_control.h"
#include "platform/scene_object.h"

void Carousel::Begin() {
    // A second run would take a strip that has already moved for the origin.
    if (started) return;
    started = true;
    state = State::IDLE;
    initPos = Object().LocalPosition();
}

void Carousel::Start() { Begin(); }

void Carousel::GotoPage(int n, bool animate) {
    Begin();  // a page chosen before the first frame update still counts from the creation position
    if (n < minPage || n > maxPage) return;
    page = n;
    const float width = pageWidth > 0 ? pageWidth : CameraControl::View().width;
    // Counted from initPos and not from the current place, so an interrupted slide leaves no
    // offset behind. With a width of 400 and initPos.x 0, page 2 lies at -800.
    const Vec3 target(initPos.x - width * float(page), initPos.y, initPos.z);
    if (!animate) {
        gfx.reset();
        state = State::IDLE;
        Object().SetLocalPosition(target);
        return;
    }
    gfx = std::make_unique<EaseGfx>(&Object(), target, Easing::CubicEaseOut, float(delay), EaseGfx::Transit::POSITION);
    state = State::TRAVELLING;
}

void Carousel::Next() {
    if (state != State::TRAVELLING) GotoPage(page + 1, true);
}

void Carousel::Prev() {
    if (state != State::TRAVELLING) GotoPage(page - 1, true);
}

void Carousel::Update() {
    if (state != State::TRAVELLING) return;
    if (gfx && gfx->active) gfx->Main();
    if (!gfx || !gfx->active) state = State::IDLE;
}
