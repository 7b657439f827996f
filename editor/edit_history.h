#pragma once
// EditHistory: undo and redo of every edit as whole copies of the chunk (a chunk is a few
// kilobytes, so 256 steps stay small). Saving leaves the history as it is: an undo after
// a save gives back the document before the last edit exactly.

#include <cstddef>
#include <deque>

#include "editor/edit_chunk.h"

class EditHistory {
public:
    static constexpr size_t MAX_STEPS = 256;

    explicit EditHistory(EditChunk start = EditChunk::Empty()) : current(std::move(start)) {}

    const EditChunk& Current() const { return current; }
    // Makes next the current chunk; the chunk before goes on the undo list (the oldest
    // step is dropped beyond MAX_STEPS) and the redo list empties. An edit that changes
    // nothing is not a step: false.
    bool Apply(EditChunk next);
    bool Undo();  // false when there is nothing to undo
    bool Redo();
    size_t UndoSteps() const { return undo.size(); }
    size_t RedoSteps() const { return redo.size(); }

private:
    EditChunk current;
    std::deque<EditChunk> undo, redo;
};
