/*
 * Runs the dipflux-level commands: it reads chunk documents, prints their errors and warnings, and
 * turns the result into an exit status. The check and dump commands go through ReadLevelPath,
 * which refills the global ChunkTables and the source map beside it, so findings and JSON describe
 * the last path read and must be taken before the next one. Pocket warnings are added after that
 * reading, as they need the finished tables. The sketch command touches no chunk tables here; it
 * compiles each file by itself and writes back those that changed.
 */
#include "tools/level/level_tool.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>

#include "platform/data_folder.h"
#include "tools/level/sketch.h"
#include "platform/log.h"
#include "tools/level/pocket_check.h"
#include "world/chunk.h"
#include "world/chunk_tables.h"

namespace fs = std::filesystem;

namespace {

// Where each chunk read by the last ReadLevelPath came from: its file and the line of its
// <level> element, for the model checks' messages.
struct ChunkSource {
    std::string file;
    int line = 1;
};
// Keyed by document name, the file's stem. ReadLevelPath clears it together with ChunkTables, so
// no entry from an earlier path can lend a chunk the wrong file.
std::map<std::string, ChunkSource> chunkSources;

void NoteSources(const std::vector<ChunkDocument>& documents) {
    for (const ChunkDocument& d : documents) {
        const size_t at = d.text.find("<level");
        const int line = at == std::string::npos ? 1 : 1 + int(std::count(d.text.begin(), d.text.begin() + long(at), '\n'));
        chunkSources[d.name] = {d.file, line};
    }
}

// Pockets of every chunk read (listed or not), as warnings; rules: the assists' (check
// --invincible), whose pockets are said as such.
void WarnPockets(LevelDiagnostics& diagnostics, const PocketRules& rules) {
    for (const auto& [name, chunk] : ChunkTables::Records().chunks) {
        const auto source = chunkSources.find(name);
        const ChunkSource where = source == chunkSources.end() ? ChunkSource{name, 1} : source->second;
        for (const Pocket& p : FindPockets(*chunk, rules)) {
            diagnostics.Warning(where.file, where.line, PocketText(*chunk, p) + (rules.invincible ? " (invincible)" : ""));
        }
    }
}

constexpr const char* USAGE =
    "usage: dipflux-level check [--invincible] PATH...\n"
    "       dipflux-level dump PATH\n"
    "       dipflux-level sketch [--check] FILE...\n"
    "PATH: a chunk document, a folder of *.xml with chunk-list.txt, or a folder with\n"
    "chunk-list and chunks/ (the shipped data's Levels folder)\n";

// A read but unlisted chunk is legal, but usually a forgotten list entry.
void WarnUnlisted(const std::string& listFile, LevelDiagnostics& diagnostics) {
    for (const auto& [name, chunk] : ChunkTables::Records().chunks) {
        // A negative index marks a chunk that has no place in the list, so this may only run once
        // the list has been read.
        if (chunk->index < 0) {
            diagnostics.Warning(listFile, 1, "chunk " + LevelDiagnostics::Quote(name) +
                                                 " is not in the chunk list");
        }
    }
}

void ReadFolder(const std::string& chunkFolder, bool xmlOnly, const std::string& listFile,
                LevelDiagnostics& diagnostics) {
    // One document in memory at a time.
    for (const std::string& file : ChunkTables::DocumentFiles(chunkFolder, xmlOnly)) {
        std::optional<std::string> text = ChunkTables::ReadDocumentFile(file);
        const std::string name = fs::path(file).stem().string();
        // An unreadable document is recorded by name and the remaining files are still read.
        if (!text) {
            ChunkTables::EditRecords().unreadable.insert(name);
            continue;
        }
        const std::vector<ChunkDocument> document{{name, file, std::move(*text)}};
        NoteSources(document);
        ChunkTables::ReadChunks(document, {true});
    }
    const std::optional<std::string> list = ReadTextFile(listFile);
    if (list) ChunkTables::ReadChunkList(*list, listFile);
    ChunkTables::PlaceChain();
    // Without a list there is nothing to compare the chunks with, so its absence is one error
    // instead of a warning for each chunk.
    if (list) {
        WarnUnlisted(listFile, diagnostics);
    } else {
        diagnostics.Error(listFile, 1, "cannot read the chunk list");
    }
}

}  // namespace

void ReadLevelPath(const std::string& path, LevelDiagnostics& diagnostics) {
    ChunkTables::Reset();
    chunkSources.clear();
    // The error_code overloads keep the filesystem queries from throwing; a failed query counts as
    // "no", and the path ends up in the single-file branch.
    std::error_code error;
    LevelDiagnostics own;
    if (fs::is_directory(path, error)) {
        const fs::path folder(path);
        if (fs::is_directory(folder / "chunks", error)) {
            std::string list = (folder / "chunk-list").string();
            // The first existing name wins, in this order. If none exists, list keeps the bare
            // "chunk-list" name, and ReadFolder reports the error under it.
            for (const char* extension : {"", ".txt", ".xml"}) {
                if (fs::is_regular_file(list + extension, error)) {
                    list += extension;
                    break;
                }
            }
            ReadFolder((folder / "chunks").string(), false, list, own);
        } else {
            ReadFolder(path, true, (folder / ChunkTables::FOLDER_CHUNK_LIST).string(), own);
        }
    } else {
        std::optional<std::string> text =
            fs::exists(path, error) ? ChunkTables::ReadDocumentFile(path) : std::nullopt;
        const std::string name = fs::path(path).stem().string();
        if (text) {
            const std::vector<ChunkDocument> documents{{name, path, std::move(*text)}};
            NoteSources(documents);
            ChunkTables::ReadChunks(documents, {true});
        } else if (!ChunkTables::Records().diagnostics.HasErrors()) {  // too large is said already
            own.Error(path, 1, "cannot read this file or folder");
        }
        // A lone document has no list, so its chunk becomes the whole list and its gems the total.
        // The list borrows the pointer; the chunks map keeps ownership. If no chunk came out of
        // the document, the list is left as it is.
        if (auto found = ChunkTables::Records().chunks.find(name); found != ChunkTables::Records().chunks.end()) {
            ChunkTables::EditRecords().chunkList.push_back(found->second.get());
            ChunkTables::EditRecords().totalGems = found->second->gemsTotal;
        }
        ChunkTables::PlaceChain();
    }
    // The tables' findings come first, then those this function made itself.
    diagnostics.Append(ChunkTables::Records().diagnostics);
    diagnostics.Append(own);
}

namespace {

bool WriteTextFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // A failed open also ends here as false, because the stream stays in its failed state through
    // the write and the flush.
    return bool(out.flush());
}

// Compiles each file's sketch into its layers, or with --check only says which files'
// layers differ from their sketch (exit 1).
int RunSketch(const std::vector<std::string>& args, std::ostream& out) {
    // args[0] is the command itself, so files start at index 1, or at 2 after --check.
    const bool checkOnly = args.size() > 1 && args[1] == "--check";
    int failures = 0;
    for (size_t i = checkOnly ? 2 : 1; i < args.size(); ++i) {
        const std::string& file = args[i];
        LevelDiagnostics diagnostics;
        SketchOutput output;
        if (std::optional<std::string> text = ReadTextFile(file)) output = CompileSketch(file, *text, diagnostics);
        else diagnostics.Error(file, 1, "cannot read this file");
        for (const LevelDiagnostic& d : diagnostics.All()) out << d.Format() << "\n";
        // Only errors count as a failure; warnings are printed and the file is still compared or
        // written. A file with errors is left untouched, and the loop goes on to the next one.
        if (diagnostics.HasErrors()) {
            ++failures;
        } else if (checkOnly) {
            if (!output.same) {
                out << file << ":1: error: the layers differ from the sketch (run dipflux-level sketch " << file << ")\n";
                ++failures;
            }
        } else if (!output.same && !WriteTextFile(file, output.document)) {
            out << file << ":1: error: cannot write this file\n";
            ++failures;
        }
    }
    return failures > 0 ? 1 : 0;
}

}  // namespace

int RunLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << USAGE;
        return 0;
    }
    // "sketch" without a file, with or without --check, fails this test and falls through to the
    // usage error below.
    if (!args.empty() && args[0] == "sketch" && args.size() >= 2 && !(args.size() == 2 && args[1] == "--check")) {
        LogOutput::SetEchoToStderr(false);
        const int status = RunSketch(args, out);
        LogOutput::SetEchoToStderr(true);
        return status;
    }
    PocketRules rules;
    // With "check --invincible a.xml" the paths start at 2 and the size of 3 passes the test
    // below; "check --invincible" alone has size 2 and gets the usage.
    const size_t firstPath = args.size() >= 2 && args[1] == "--invincible" ? 2 : 1;
    rules.invincible = firstPath == 2;
    const bool check = !args.empty() && args[0] == "check" && args.size() > firstPath;
    const bool dump = !args.empty() && args[0] == "dump" && args.size() == 2;
    if (!check && !dump) {
        err << USAGE;
        return 2;
    }
    // The reader's game log lines are not the tool's output.
    LogOutput::SetEchoToStderr(false);
    int errors = 0;
    if (check) {
        for (size_t i = firstPath; i < args.size(); ++i) {
            LevelDiagnostics diagnostics;
            ReadLevelPath(args[i], diagnostics);
            // Must follow ReadLevelPath and precede the next path, which resets the tables.
            // Pockets are warnings, so they do not change the exit status.
            WarnPockets(diagnostics, rules);
            for (const LevelDiagnostic& d : diagnostics.All()) out << d.Format() << "\n";
            errors += diagnostics.ErrorCount();
        }
    } else {
        LevelDiagnostics diagnostics;
        ReadLevelPath(args[1], diagnostics);
        // Findings go to err here, unlike in check, so that out carries nothing but the JSON.
        for (const LevelDiagnostic& d : diagnostics.All()) err << d.Format() << "\n";
        errors = diagnostics.ErrorCount();
        // Errors do not suppress the dump: whatever chunks were read are printed, and the status
        // is still 1.
        if (!ChunkTables::Records().chunks.empty()) out << DumpLevelJson() << "\n";
    }
    LogOutput::SetEchoToStderr(true);
    return errors > 0 ? 1 : 0;
}
