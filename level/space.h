#pragma once
// Space: the live tile of a switchable gap cell of the ground line. Closed ("activated"),
// it is floor for its own world on its cell and floor for the other world on each exposed
// side, with the ground line drawn there; open, it shows nothing and stops nothing. Its
// group (SpaceGroup) opens and closes the whole gap at once.

#include <vector>

#include "level/tile.h"

class BoxCollider;
class LevelState;
class SpaceGroup;

class Space : public Tile {
public:
    // Registers the class with the tile factory.
    static void Register();
    // Opens or closes the gap of group g in level (a switch); its live tiles follow.
    static void SetGroupActive(LevelState& level, const SpaceGroup& g, bool active);
    static void ToggleGroup(LevelState& level, const SpaceGroup& g);

    Space(TileContext* map, const TileDef& def);
    void Built() override;

    void Toggle() { SetActivated(!activated); }
    void SetActivated(bool state);
    void AddEdgeCollider(TileDir d);
    void Reset() override;
    void Kill(bool pool) override;

    std::vector<BoxCollider*> edges;
    SpaceGroup* spaceGroup = nullptr;
    bool activated = true;

private:
    void LineAnim(Vec3 at);
};
