/*
 * Keeps each level as a folder of chunk documents with a list file that sets their order. Nothing
 * is cached: the object holds just the root path, and each query reads the disk again. Find is the
 * gate, turning down an empty root, an unsafe name or a missing folder, and List, SaveProof and
 * Delete rely on it. SaveChunk makes the same root and name checks itself because its folder may
 * not exist yet. FolderOf, ChunkFile and ChunkNames only build paths or read, without checking the
 * names given to them.
 */
#include "editor/user_levels.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "platform/data_folder.h"
#include "platform/log.h"
#include "platform/user_folder.h"

namespace fs = std::filesystem;

namespace {

// Gives the names in a chunk list, leaving out blank lines and whatever follows a "+": "cave-1+x",
// an empty line and "cave-2" give cave-1 and cave-2.
std::vector<std::string> ListLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The bound includes text.size() so that a last line without a newline is still taken; its end
    // + 1 then passes the size and stops the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        while (!line.empty() && std::isspace((unsigned char)line.back())) line.pop_back();
        while (!line.empty() && std::isspace((unsigned char)line.front())) line.erase(line.begin());
        if (const size_t plus = line.find('+'); plus != std::string::npos) line.resize(plus);
        if (!line.empty()) lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Writes text to path through a file beside it, moved into place.
bool WriteFileAtomically(const fs::path& path, const std::string& text, std::string& why) {
    const fs::path temporary = path.string() + ".new";
    {
        // The stream has a block of its own so that it is closed before the rename below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushed before the test, since a write that fails in the destructor would go unnoticed.
        out.flush();
        if (!out) {
            why = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code error;
    fs::rename(temporary, path, error);
    if (error) {
        // The message is built before the cleanup, because remove() reuses and overwrites error.
        why = "cannot write " + path.string() + ": " + error.message();
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace

// Trailing slashes go because FolderOf adds its own; a lone "/" stays. An empty root stays empty
// and means there is nowhere to save.
UserLevels::UserLevels(std::string folder) : root(std::move(folder)) {
    while (root.size() > 1 && root.back() == '/') root.pop_back();
}

UserLevels UserLevels::ForPlayer() {
    const std::string data = UserDataFolderName();
    return UserLevels(data.empty() ? std::string() : data + "levels");
}

// Turns each run of other characters into one dash and drops dashes at both ends: "My  Level!"
// becomes "my-level". The length limit applies before the trimming, so a cut name can end up
// shorter than MAX_NAME.
std::string UserLevels::SafeName(const std::string& wanted) {
    std::string name;
    for (const char c : wanted) {
        if (name.size() >= MAX_NAME) break;
        const unsigned char u = (unsigned char)c;
        // The unsigned cast is needed because isalnum is undefined for negative values; the test
        // below 128 keeps the result ASCII whatever the locale.
        if (std::isalnum(u) && u < 128) name += char(std::tolower(u));
        else if (c == '_' || c == '-') name += c;
        else if (!name.empty() && name.back() != '-') name += '-';
    }
    while (!name.empty() && name.back() == '-') name.pop_back();
    while (!name.empty() && (name.front() == '-' || name.front() == '.')) name.erase(name.begin());
    return name.empty() ? "level" : name;
}

// Compares a name with its own cleaned form, so "Cave" fails (it gives "cave") and ".." fails (it
// gives "level"). No slash or dot can pass.
bool UserLevels::IsSafeName(const std::string& name) { return !name.empty() && SafeName(name) == name; }

std::string UserLevels::FolderOf(const std::string& name) const { return root + "/" + name; }

std::string UserLevels::ChunkName(const std::string& level, int n) { return level + "-" + std::to_string(n); }

std::string UserLevels::ChunkFile(const std::string& level, const std::string& chunk) const {
    return FolderOf(level) + "/" + chunk + ".xml";
}

std::vector<std::string> UserLevels::ChunkNames(const std::string& level) const {
    const auto text = ReadTextFile(FolderOf(level) + "/chunk-list.txt", nullptr, 1u << 20);
    return text ? ListLines(*text) : std::vector<std::string>{};
}

std::optional<UserLevelInfo> UserLevels::Find(const std::string& name) const {
    std::error_code error;
    if (root.empty() || !IsSafeName(name) || !fs::is_directory(FolderOf(name), error)) return std::nullopt;
    UserLevelInfo info;
    info.name = name;
    info.folder = FolderOf(name);
    for (const std::string& chunk : ChunkNames(name))
        if (fs::is_regular_file(ChunkFile(name, chunk), error)) ++info.chunks;
    if (const auto proof = ReadTextFile(info.folder + "/" + PROOF_FILE, nullptr, 4096)) {
        // rfind from position 0 tests the start alone, so "not proven: ..." does not count as
        // proven.
        info.proven = proof->rfind("proven", 0) == 0;
        info.proof = proof->substr(0, proof->find('\n'));
    }
    return info;
}

std::vector<UserLevelInfo> UserLevels::List() const {
    std::vector<UserLevelInfo> levels;
    std::error_code error;
    if (root.empty() || !fs::is_directory(root, error)) return levels;
    for (const auto& entry : fs::directory_iterator(root, error)) {
        const std::string name = entry.path().filename().string();
        // Find leaves out plain files and folders with unsafe names.
        if (auto info = Find(name)) levels.push_back(*info);
    }
    std::sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return levels;
}

std::string UserLevels::FreeName(const std::string& wanted) const {
    const std::string base = SafeName(wanted);
    std::error_code error;
    std::string name = base;
    for (int n = 2; fs::exists(FolderOf(name), error); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// Writes the document first and the list second, so a new chunk is not listed before its file
// exists. If the list fails, the document stays unlisted and saving again retries the list.
bool UserLevels::SaveChunk(const std::string& level, const std::string& chunk, const std::string& document, std::string& why,
                           const std::string& after) {
    if (root.empty()) {
        why = "there is no per-user data folder to save into";
        return false;
    }
    if (!IsSafeName(level) || !IsSafeName(chunk)) {
        why = "not a level or chunk name: " + level + "/" + chunk;
        return false;
    }
    std::error_code error;
    fs::create_directories(FolderOf(level), error);
    if (error) {
        why = "cannot make " + FolderOf(level) + ": " + error.message();
        return false;
    }
    if (!WriteFileAtomically(ChunkFile(level, chunk), document, why)) return false;
    std::vector<std::string> chunks = ChunkNames(level);
    // A chunk already listed keeps its place, whatever `after` says.
    if (std::find(chunks.begin(), chunks.end(), chunk) != chunks.end()) return true;
    const auto previous = std::find(chunks.begin(), chunks.end(), after);
    // With a, b listed and `after` a, a new c gives a, c, b; an unknown or empty `after` puts it
    // last.
    chunks.insert(previous == chunks.end() ? chunks.end() : previous + 1, chunk);
    std::string list;
    for (const std::string& c : chunks) list += c + "\n";
    return WriteFileAtomically(FolderOf(level) + "/chunk-list.txt", list, why);
}

bool UserLevels::SaveProof(const std::string& level, const std::string& result, bool proven) {
    std::string why;
    if (!Find(level)) return false;
    // Find reads these prefixes back to set proven, so both must change together.
    const bool ok = WriteFileAtomically(FolderOf(level) + "/" + PROOF_FILE, (proven ? "proven: " : "not proven: ") + result + "\n", why);
    if (!ok) Log("level %s: %s", level.c_str(), why.c_str());
    return ok;
}

bool UserLevels::Delete(const std::string& name, std::string& why) {
    // Find must succeed before remove_all runs, which rules out an empty root or a name that leads
    // out of it.
    if (!Find(name)) {
        why = "no level " + name;
        return false;
    }
    std::error_code error;
    fs::remove_all(FolderOf(name), error);
    if (error) {
        why = "cannot remove " + FolderOf(name) + ": " + error.message();
        return false;
    }
    return true;
}
