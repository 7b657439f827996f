/*
 * Stores the chunk's name, or an empty string without a chunk, in the object's tuning values and
 * switches its renderer off.
 */
#include "actors/shame.h"

#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"
#include "platform/tuning.h"
#include "world/chunk.h"

Shame::Shame(TileContext* m, const TileDef& def)
    : Tile(m, TileDef{"Shame", def.cell, "entity", def.rot, def.flippedX, def.chunk}) {}

void Shame::Built() {
    msg = chunk ? chunk->name : std::string();
    if (!gameObject) return;
    if (auto* text = gameObject->Get<Tuning>()) text->values["msg"] = msg;
    // The label is kept, never drawn.
    if (renderer) renderer->SetEnabled(false);
}

// The caller's choice is ignored: Tile::Kill gets true.
void Shame::Kill(bool) { Tile::Kill(true); }
