/*
 * Converts an EditChunk to document text and back. For writing, Draw splits the cells between a
 * character grid and directive lines, SketchPicture prints both, and WriteChunkDocument puts that
 * text in a comment ahead of the XML layers, paths and connections. For reading, ChunkReader
 * parses the text and ReadChunkDocument undoes what the reader derived before filling a new
 * EditChunk. CheckChunk runs the written text through the same reader for its diagnostics alone.
 * RowOfLine depends on the exact line layout that WriteChunkDocument and LayerRows produce, so
 * those three must change together.
 */
#include "editor/chunk_document.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <sstream>

#include "world/chunk.h"
#include "world/chunk_reader.h"
#include "world/sketch_key.h"

namespace {

// The character that stands for (layer, name) at a row above (a) or below the line; 0 for none.
char CharFor(const std::string& layer, const std::string& name, bool ground, bool a) {
    if (ground) {
        if (layer != "floor") return 0;
        for (const SketchChar& k : SketchKey::Ground())
            if (name == k.nameA) return k.c;
        return 0;
    }
    for (const SketchChar& k : SketchKey::Objects()) {
        const char* keyLayer = a ? k.layerA : k.layerB;
        const char* keyName = a ? k.nameA : k.nameB;
        // The same character can mean different things above and below the line, so layer and name
        // are compared with the side asked for. Key entries not marked as written, or with no name
        // on this side, are passed over.
        if (k.written && *keyName && layer == keyLayer && name == keyName) return k.c;
    }
    return 0;
}

// Layers whose cell takes the picture's character first: the ground line must be drawn
// (the sketch finds its row from the picture), then what acts, then the rest.
constexpr std::array<const char*, 8> PICTURE_ORDER{"floor", "entity", "area", "tileA", "tileB", "backA", "backB", "levelControl"};

struct Picture {
    std::vector<std::string> rows;
    std::vector<std::string> directives;
};

// Each cell of the layers in PICTURE_ORDER ends up in one place: as a character in the grid, or as
// a "cell" directive when its slot is taken or no character says it. The "mirror" layer is not in
// that order, so it appears in neither.
Picture Draw(const EditChunk& chunk) {
    Picture pic;
    pic.rows.assign(size_t(chunk.Height()), std::string(size_t(chunk.Width()), '.'));
    const std::vector<int> ground = chunk.GroundRows();
    std::vector<std::string> cells, flips;
    for (const char* layer : PICTURE_ORDER) {
        const auto found = chunk.Layers().find(layer);
        if (found == chunk.Layers().end()) continue;
        for (const auto& [p, name] : found->second) {
            // Indexing without a check relies on EditChunk keeping its cells inside its width and
            // height.
            char& slot = pic.rows[size_t(p.y)][size_t(p.x)];
            // Without any ground the line is -1, so no row lies above it and the names are looked
            // up as world B's.
            const int line = ground.empty() ? -1 : ground[size_t(p.x)];
            const bool isGround = std::string(layer) == "floor" && EditChunk::IsGround(name);
            std::string bare = name;
            // Only a lone '%' can become a "flip" directive. "BatA%" is looked up as "BatA", while
            // "BatA+%" keeps its marks. The size test guards the look at the second last
            // character.
            const bool flipped = std::string(layer) == "entity" && bare.size() > 1 && bare.back() == '%' &&
                                 bare[bare.size() - 2] != '+' && bare[bare.size() - 2] != '%';
            if (flipped) bare.pop_back();
            // In the row of the line itself only ground names may be drawn: an object there is
            // neither above nor below, so no side of the key applies and it goes to a "cell"
            // directive.
            const char c = slot == '.' && (isGround || p.y != line) ? CharFor(layer, bare, isGround, p.y < line) : 0;
            if (c) {
                slot = c;
                if (flipped) flips.push_back("flip " + std::to_string(p.x) + " " + std::to_string(p.y));
            } else {
                // Writes the full name with its marks, so a mirrored cell listed here needs no
                // "flip" line. For example, "BatA%" at column 5, row 3 becomes "cell 5 3 entity
                // BatA%" if its slot is taken.
                cells.push_back("cell " + std::to_string(p.x) + " " + std::to_string(p.y) + " " + layer + " " + name);
            }
        }
    }
    pic.directives = std::move(cells);
    pic.directives.insert(pic.directives.end(), flips.begin(), flips.end());
    for (const auto& [p, pts] : chunk.Paths())
        pic.directives.push_back("path " + std::to_string(p.x) + " " + std::to_string(p.y) + " " + pts);
    for (const auto& [s, m] : chunk.Conns())
        pic.directives.push_back("conn " + std::to_string(s.x) + " " + std::to_string(s.y) + " " + std::to_string(m.x) +
                                 " " + std::to_string(m.y));
    return pic;
}

// One layer's cell list: a line per row down to its last named row, runs counted.
std::string LayerRows(const PosMap<std::string>& cells, int width) {
    int last = -1;
    for (const auto& [p, name] : cells) last = std::max(last, p.y);
    std::string text;
    for (int y = 0; y <= last; ++y) {
        std::string row;
        std::string run;
        int count = 0;
        const auto flush = [&] {
            if (count == 0) return;
            if (!row.empty()) row += ", ";
            // A gap is counted even when it is one cell long ("-:1"), while a single name stands
            // without a count.
            row += run.empty() ? "-:" + std::to_string(count) : count == 1 ? run : run + ":" + std::to_string(count);
            count = 0;
        };
        for (int x = 0; x < width; ++x) {
            const auto found = cells.find(Pos(x, y));
            const std::string name = found == cells.end() ? "" : found->second;
            // The finished run must be flushed before run is overwritten, because flush reads run
            // and count by reference.
            if (count > 0 && name != run) flush();
            run = name;
            ++count;
        }
        flush();
        // Each row takes exactly one line, which is what RowOfLine counts.
        text += "    " + row + (y < last ? ",\n" : "\n");
    }
    return text;
}

}  // namespace

std::string SketchPicture(const EditChunk& chunk) {
    const Picture pic = Draw(chunk);
    std::ostringstream out;
    out << " " << chunk.Width() << " x " << chunk.Height() << ", made in the level editor.\n";
    for (size_t y = 0; y < pic.rows.size(); ++y) out << "  " << y << " " << pic.rows[y] << "\n";
    for (const std::string& d : pic.directives) out << "  " << d << "\n";
    return out.str();
}

std::string WriteChunkDocument(const EditChunk& chunk) {
    std::ostringstream out;
    const Pos entry = chunk.Entry(), exit = chunk.Exit();
    out << "<!--" << SketchPicture(chunk) << "-->\n";
    out << "<level w=\"" << chunk.Width() << "\" h=\"" << chunk.Height() << "\" leftX=\"" << entry.x << "\" leftY=\""
        << entry.y << "\" rightX=\"" << exit.x << "\" rightY=\"" << exit.y << "\">\n";
    // Layers go out in the order of LayerKeys. Their tags stand alone on a line, two spaces in and
    // without attributes, and RowOfLine recognises them by that.
    for (const std::string& layer : EditChunk::LayerKeys()) {
        const auto found = chunk.Layers().find(layer);
        if (found == chunk.Layers().end() || found->second.empty()) continue;
        out << "  <" << layer << ">\n" << LayerRows(found->second, chunk.Width()) << "  </" << layer << ">\n";
    }
    for (const auto& [p, pts] : chunk.Paths())
        out << "  <path x=\"" << p.x << "\" y=\"" << p.y << "\" pts=\"" << pts << "\"/>\n";
    for (const auto& [s, m] : chunk.Conns())
        out << "  <conn sx=\"" << s.x << "\" sy=\"" << s.y << "\" mx=\"" << m.x << "\" my=\"" << m.y << "\"/>\n";
    out << "</level>\n";
    return out.str();
}

std::optional<EditChunk> ReadChunkDocument(const std::string& text, const std::string& file, LevelDiagnostics& diagnostics) {
    ChunkReadOptions options;
    options.lint = true;
    const std::unique_ptr<Chunk> chunk = ChunkReader::Read("edited", text, file, diagnostics, options);
    if (!chunk) return std::nullopt;
    // Refused here because Blank would clamp the size and Set would then silently drop the cells
    // outside it.
    if (chunk->width < EditChunk::MIN_SIDE || chunk->width > EditChunk::MAX_WIDTH ||
        chunk->height < EditChunk::MIN_SIDE || chunk->height > EditChunk::MAX_HEIGHT) {
        diagnostics.Error(file, 1, "the editor takes chunks of " + std::to_string(EditChunk::MIN_SIDE) + " to " +
                                       std::to_string(EditChunk::MAX_WIDTH) + " x " + std::to_string(EditChunk::MAX_HEIGHT) +
                                       " cells, not " + std::to_string(chunk->width) + " x " + std::to_string(chunk->height));
        return std::nullopt;
    }
    EditChunk edit = EditChunk::Blank(chunk->width, chunk->height);
    for (const std::string& layer : EditChunk::LayerKeys()) {
        if (layer == "mirror") continue;  // the reader's own work, made again from the floor
        const Chunk::Layer* cells = chunk->GetLayer(layer);
        if (!cells) continue;
        for (const auto& [p, name] : *cells) {
            // Spike-run ends are marked by the reader; the author wrote Spikes.
            const bool end = layer == "floor" && (name == "SpikesLeft" || name == "SpikesRight");
            edit.Set(layer, p, end ? std::string("Spikes") : std::string(name));
        }
    }
    for (const auto& [p, pts] : chunk->paths) edit.SetPath(p, pts);
    // Connection groups list every member at every member: a wire is kept only where it
    // joins two cells not joined yet, which gives back the wires that were written.
    std::map<Pos, Pos, PosLess> group;
    const auto root = [&group](Pos p) {
        while (group.count(p) && group[p] != p) p = group[p];
        return p;
    };
    for (const auto& [p, members] : chunk->conn) {
        for (const Pos& m : members) {
            const Pos a = root(p), b = root(m);
            // Three cells a, b and c that list one another give the wires a-b and a-c; every later
            // pair finds equal roots and is skipped.
            if (a == b) continue;
            // Only a root receives a new parent, and a differs from b, so no chain is cut and no
            // loop can form in root.
            group[a] = b;
            group.emplace(b, b);
            edit.Connect(p, m);
        }
    }
    return edit;
}

LevelDiagnostics CheckChunk(const EditChunk& chunk, const std::string& file) {
    LevelDiagnostics diagnostics;
    ChunkReadOptions options;
    options.lint = true;
    // The chunk that was read is thrown away. Line numbers in the diagnostics refer to the text
    // WriteChunkDocument gives for this chunk, so pass that same text to RowOfLine.
    ChunkReader::Read("edited", WriteChunkDocument(chunk), file, diagnostics, options);
    return diagnostics;
}

int RowOfLine(const std::string& document, int line) {
    std::istringstream in(document);
    std::string text;
    int row = -1;
    for (int n = 1; std::getline(in, text); ++n) {
        // The test for '=' keeps out path and conn elements, which are indented like layer tags
        // but carry attributes.
        const bool open = text.size() > 3 && text.rfind("  <", 0) == 0 && text[3] != '/' && text.back() == '>' &&
                          text.find('=') == std::string::npos;
        if (open) {
            row = 0;
            if (n == line) return -1;
            continue;
        }
        // Must come before the comparison below, so that a closing tag gives -1 and not one row
        // too many.
        if (text.rfind("  </", 0) == 0) row = -1;
        if (n == line) return row;
        if (row >= 0) ++row;
    }
    return -1;
}
