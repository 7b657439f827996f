#pragma once
// Chunk documents of the editor: an EditChunk written as the XML the game's reader and
// `dipflux-level check` take, opened by the picture comment a hand author draws (one
// character a cell, with the directive lines for what no character says), so that
// `dipflux-level sketch` compiles the comment back into the same layers. And the way
// back: a document read into an EditChunk.

#include <optional>
#include <string>

#include "editor/edit_chunk.h"
#include "world/level_diagnostics.h"

// The whole document: the picture comment, then <level> with one line per layer row
// (so a reader's error line names the row), paths and connections.
std::string WriteChunkDocument(const EditChunk& chunk);

// Just the picture comment's text (between "<!--" and "-->").
std::string SketchPicture(const EditChunk& chunk);

// Reads a document (the game's reader, authoring checks on) into an EditChunk; nullopt
// when it does not read, the errors in diagnostics (file names them).
std::optional<EditChunk> ReadChunkDocument(const std::string& text, const std::string& file,
                                           LevelDiagnostics& diagnostics);

// The authoring check of a chunk as it would be saved: the reader's errors and warnings
// (with the lint checks) of its document.
LevelDiagnostics CheckChunk(const EditChunk& chunk, const std::string& file);

// The document row an error line of WriteChunkDocument's text falls on, or -1 when the
// line is not a layer row.
int RowOfLine(const std::string& document, int line);
