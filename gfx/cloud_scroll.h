#pragma once
// CloudScroll: the cloud borders of the menu screens. At start each border image is tiled
// along its edge of the view (top along the top, bottom along the bottom) under this
// object; every update the object moves left by borderSpeed and jumps back by one image
// width once it has gone that far, so the strips scroll left for ever without a gap.

#include "platform/behaviour.h"

class SceneObject;
class UiImage;

class CloudScroll : public Behaviour {
public:
    static constexpr const char* KIND = "CloudScroll";
    const char* KindName() const override { return KIND; }

    UiImage* topBorder = nullptr;     // set before Start (null: no such border)
    UiImage* bottomBorder = nullptr;
    float borderSpeed = 1;            // view units per update
    SceneObject* topAnchor = nullptr;     // the strips, made at Start
    SceneObject* bottomAnchor = nullptr;

    void Start() override;
    void Update() override;
};
