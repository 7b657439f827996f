#pragma once
// The classes of the enemies and hazards of this folder in the tile factory: runners,
// shooters and their bullets, birds, mines, single spikes and spike strips.

namespace Hazards {
// Enters each class (Tile::RegisterClass); again is harmless.
void Register();
}  // namespace Hazards
