#pragma once
// Draws one sprite at its object's world transform, tinted by colour, optionally mirrored.
// Sorted by sorting layer (a data list), then sorting order, then the order the renderers
// were made in.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/colour.h"
#include "platform/component.h"
#include "platform/sprite.h"

class SpriteRenderer : public Component {
public:
    static constexpr const char* KIND = "SpriteRenderer";
    const char* KindName() const override { return KIND; }

    const Sprite* sprite = nullptr;  // null draws nothing
    Colour colour;
    bool flipX = false;  // mirrored around the pivot
    bool flipY = false;
    int sortingOrder = 0;

    int SortingLayer() const { return sortingLayer; }
    const std::string& SortingLayerName() const;
    // By name from the sorting layer list; an unknown name is logged once and "Default" used.
    void SetSortingLayer(std::string_view name);
    uint64_t Sequence() const { return sequence; }

private:
    void OnAttach() override;
    void OnDetach() override;
    int sortingLayer = 0;
    uint64_t sequence = 0;  // creation order in its scene: draws ties in that order
};
