#pragma once
// LevelReload: in the level-testing modes every reset reads the level again (the
// documents whose files changed, the chunk list), so an author edits a chunk, presses R
// and plays the edit. A reading without errors is
// kept aside until the next new game, when no tile of the old level is alive, and then
// replaces the tables; a reading with an error is dropped and the last good reading stays,
// its first error kept for the screen until a good reading.

#include <optional>
#include <string>

#include "world/chunk_tables.h"

class LevelReload {
public:
    // Reads the level again from the tables' source. True when the reading is good (it
    // waits for Take); false with Error() telling the first error. A level folder whose
    // files are all as last read is not read again: the last result stands.
    bool Read();
    // Puts a waiting good reading in place of the tables. Only while no map is alive.
    void Take();
    bool Waiting() const { return staged.has_value(); }
    // "FILE:LINE: error: ..." of the last reading that failed; empty after a good one.
    const std::string& Error() const { return error; }
    // The first error of a reading ("(and N more errors)" when there are more); empty when
    // it has none.
    static std::string FirstError(const ChunkRecords& reading);

private:
    std::optional<ChunkRecords> staged;
    std::string error;
    bool readBefore = false;
};
