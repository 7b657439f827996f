#pragma once
// Chunk sketches: the picture in a chunk document's leading comment, one character a cell,
// compiled into the document's layers, paths and connections. An author draws the chunk,
// runs `dipflux-level sketch FILE` and plays it; `sketch --check` tells whether the layers
// still say what the picture says. The key is in tools/level/README.md.
//
// The comment holds: a description with "W x H" above the picture; the rows as "  N CELLS" (N from 0, CELLS
// exactly W characters); and directive lines:
//   path X Y PTS          the path of the actor at (X, Y), e.g. path 4 3 [4,3]>[9,3]
//   conn SX SY MX MY      a wire between two cells (a switch and its door, two portals)
//   cell X Y LAYER NAME   a cell the key has no character for (e.g. cell 7 5 entity PipeA3+)
//   flip X Y              mirrors the object at (X, Y) (it faces right)
// A character's world is that of its row: above the topmost ground cell of its column it
// is world A, below it world B.

#include <string>
#include <vector>

#include "world/level_diagnostics.h"

struct SketchOutput {
    std::string document;  // the document with its layers made from the sketch
    bool same = false;     // the layers already say what the sketch says
};

// Compiles the sketch of the document text (read from file, which names the errors).
// Scenery cells keep the variant the old layers gave them, so compiling again changes
// nothing. On an error (diagnostics) the document is left empty.
SketchOutput CompileSketch(const std::string& file, const std::string& text, LevelDiagnostics& diagnostics);
