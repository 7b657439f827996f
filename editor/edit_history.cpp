/*
 * Steps through whole chunks by moving them between two stacks and the current one. Undo and Redo
 * mirror each other, and a refused call returns before anything has been moved.
 */
#include "editor/edit_history.h"

bool EditHistory::Apply(EditChunk next) {
    if (next == current) return false;
    undo.push_back(std::move(current));
    if (undo.size() > MAX_STEPS) undo.pop_front();
    current = std::move(next);
    redo.clear();
    return true;
}

bool EditHistory::Undo() {
    if (undo.empty()) return false;
    redo.push_back(std::move(current));
    current = std::move(undo.back());
    undo.pop_back();
    return true;
}

bool EditHistory::Redo() {
    if (redo.empty()) return false;
    undo.push_back(std::move(current));
    current = std::move(redo.back());
    redo.pop_back();
    return true;
}
