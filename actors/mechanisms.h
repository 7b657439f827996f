#pragma once
// Enters the level's mechanisms and decorations in the tile factory: switches, doors,
// springs, the end cannon, the chunk labels and the drifting clouds.

class Mechanisms {
public:
    static void Register();
};
