/*
 * Finds a tile's game by downcasting its map's listener; a listener of another type gives null.
 */
#include "actors/game_link.h"

#include "level/level_listener.h"
#include "level/tile.h"

GameLink* GameLink::Of(const Tile& t) { return t.map ? dynamic_cast<GameLink*>(t.map->Listener()) : nullptr; }
