#pragma once
// UserLevels: the levels players make, each a folder under one root in the per-user data
// folder ("$XDG_DATA_HOME/Quillet/Dip Flux/levels/NAME/": chunk documents NAME-N.xml and
// chunk-list.txt, laid out as --levels reads them). Nothing here writes outside the root,
// whatever names a level or an imported file holds; the shipped data is never touched.
//
// A level travels as one file: a plain tar archive of its folder (".tar"), or a level
// pack, one text file of its chunks (".dflevel"):
//   dipflux-level-pack 1
//   name NAME
//   list BYTES            the chunk list, BYTES bytes after this line
//   chunk NAME BYTES      one chunk document, BYTES bytes after this line
// Import takes nothing else: anything not a well-formed archive or pack of chunk documents
// the reader accepts is refused with one line saying why, and the root is left as it was.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/edit_chunk.h"

struct UserLevelInfo {
    std::string name;    // the folder's name
    std::string folder;  // its path, ending in no slash
    int chunks = 0;      // entries of its chunk list that have a document
    bool proven = false; // the last proof found a route and no pocket
    std::string proof;   // the last proof's one-line result ("" before any)
};

class UserLevels {
public:
    static constexpr size_t MAX_IMPORT_BYTES = 16u << 20;  // a whole archive or pack
    static constexpr size_t MAX_CHUNKS = 256;              // documents of one level
    static constexpr size_t MAX_NAME = 40;                 // a level's or chunk's name
    static constexpr const char* PROOF_FILE = "proof.txt";

    // root: the folder that holds the levels (created when a level is written).
    explicit UserLevels(std::string root);
    // The player's own: "levels" in the per-user data folder; empty root when there is none.
    static UserLevels ForPlayer();
    const std::string& Root() const { return root; }

    // A name made safe for a folder: letters, digits, "-" and "_" kept (lower case), the
    // rest "-", at most MAX_NAME; "level" when nothing is left.
    static std::string SafeName(const std::string& wanted);
    // Whether a name is already safe (what SafeName leaves unchanged).
    static bool IsSafeName(const std::string& name);

    std::vector<UserLevelInfo> List() const;
    std::optional<UserLevelInfo> Find(const std::string& name) const;
    // The folder of a level (no check that it exists).
    std::string FolderOf(const std::string& name) const;
    // A name no level has yet: wanted, or wanted-2, wanted-3 ...
    std::string FreeName(const std::string& wanted) const;
    // The chunk names of a level in list order.
    std::vector<std::string> ChunkNames(const std::string& level) const;
    // The file of a chunk of a level.
    std::string ChunkFile(const std::string& level, const std::string& chunk) const;
    // The name the editor gives the n-th chunk (from 1) of a level.
    static std::string ChunkName(const std::string& level, int n);

    // Writes a chunk document into a level (the folder and its list made as needed; a new
    // chunk goes into the list right after the chunk `after`, or at its end). The file is
    // written beside and moved into place, so a failure leaves the old one. False with why.
    bool SaveChunk(const std::string& level, const std::string& chunk, const std::string& document, std::string& why,
                   const std::string& after = "");
    bool SaveProof(const std::string& level, const std::string& result, bool proven);
    // Removes a level's folder and everything in it. False when it is not a level here.
    bool Delete(const std::string& name, std::string& why);

    // One file of the level: a tar archive or a level pack, by the extension of file (a
    // path anywhere the player chooses). False with why.
    bool Export(const std::string& name, const std::string& file, std::string& why) const;
    // Makes a new level from one file; its name (the pack's or archive's, made free) on
    // success, nullopt with why and the root untouched on a refusal.
    std::optional<std::string> Import(const std::string& file, std::string& why);

private:
    std::string root;
};
