/*
 * Keeps a hidden text label with the chunk's name, and lists itself with the map between Built and
 * Kill.
 */
#include "actors/shame.h"

#include <algorithm>

#include "gfx/sprite_text.h"
#include "platform/scene_object.h"
#include "world/chunk.h"

Shame::Shame(TileContext* m, const TileDef& def)
    : Tile(m, TileDef{"Shame", def.cell, "entity", def.rot, def.flippedX, def.chunk}) {}

void Shame::Built() {
    // Without a chunk the label is empty.
    msg = chunk ? chunk->name : std::string();
    if (gameObject) {
        textMesh = gameObject->Get<SpriteText>();
        if (!textMesh) {
            textMesh = gameObject->Add<SpriteText>();
            textMesh->onCanvas = false;
        }
        textMesh->sortingLayerName = "fx";
        textMesh->text = msg;
        textMesh->SetVisible(false);
    }
    if (std::vector<Tile*>* list = map ? map->ShameList() : nullptr) list->push_back(this);
}

void Shame::Kill(bool) {
    if (std::vector<Tile*>* list = map ? map->ShameList() : nullptr) {
        // The list holds plain pointers, so the tile must leave it before Tile::Kill; if it isn't
        // listed, nothing changes.
        list->erase(std::remove(list->begin(), list->end(), this), list->end());
    }
    textMesh = nullptr;
    Tile::Kill(true);
}
