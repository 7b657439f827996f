#pragma once
// PlayerAssists: the assist rules the character plays by, handed to it by its game.
// Off (the default) the character plays by the normal rules exactly.

struct PlayerAssists {
    // A jump or swap pressed when the character cannot act yet is kept this many frame
    // updates and acted on as soon as it can; 0: a press acts at once or never.
    int forgivingFrames = 0;
    // Hazards do not kill; a fall out of the level or a crush brings the character back
    // to the last ground it stood on.
    bool invincible = false;
    bool operator==(const PlayerAssists&) const = default;
};
