#include "actors/game_link.h"

#include "world/map.h"
#include "world/tile.h"

GameLink* GameLink::Of(const Tile& t) { return t.map ? dynamic_cast<GameLink*>(t.map->listener) : nullptr; }
