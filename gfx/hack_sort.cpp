/*
 * Writes the layer only when it differs from sortLayerName, so unchanged frames cost one
 * comparison.
 */
#include "gfx/hack_sort.h"

#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"

void HackSort::Update() {
    if (SpriteRenderer* r = Object().Get<SpriteRenderer>(); r && r->SortingLayerName() != sortLayerName) {
        r->SetSortingLayer(sortLayerName);
    }
}
