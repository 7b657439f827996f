/*
 * Slides tiled border rows left without end. Start hangs both rows under this object, so Update
 * moves them together by moving the object alone.
 */
#include "gfx/cloud_scroll.h"

#include "gfx/camera_control.h"
#include "platform/scene_object.h"
#include "platform/ui_parts.h"

void CloudScroll::Start() {
    const auto strip = [this](UiImage* border, CameraControl::Edge edge) -> SceneObject* {
        if (!border) return nullptr;
        SceneObject* anchor = CameraControl::TileImageAlongEdge(*border, edge);
        anchor->SetParent(&Object(), false);
        return anchor;
    };
    topAnchor = strip(topBorder, CameraControl::Edge::T);
    bottomAnchor = strip(bottomBorder, CameraControl::Edge::B);
}

void CloudScroll::Update() {
    Vec3 p = Object().LocalPosition();
    p.x -= borderSpeed;
    // The top image's width sets the wrap for both rows.
    const float width = topBorder ? topBorder->DrawnSize().x : bottomBorder ? bottomBorder->DrawnSize().x : 0;
    // At width 100, -101 becomes -1: the tiles repeat every 100, so the jump does not show.
    if (width > 0 && p.x < -width) p.x += width;
    Object().SetLocalPosition(p);
}
