// UserLevels' export and import: one level as a plain tar archive or a level pack, and
// the checks that keep a hostile file from writing anything.

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "editor/user_levels.h"
#include "platform/data_folder.h"
#include "world/chunk_reader.h"

namespace fs = std::filesystem;

namespace {

// Import looks for this text at the start of the data, while ReadPack wants the whole first line
// to equal it. Changing it makes packs already exported unreadable.
constexpr const char* PACK_MAGIC = "dipflux-level-pack 1";
constexpr size_t BLOCK = 512;

// A level as files in memory: its chunk list and documents by chunk name.
struct LevelFiles {
    // Filled only from a pack's name line. It stays empty for a tar archive, and Import then uses
    // the file's own name.
    std::string name;
    std::string list;
    // Keys have no ".xml". A name that comes twice keeps the later document, and the sorted order
    // becomes the chunk order when there is no list.
    std::map<std::string, std::string> chunks;
};

bool EndsWith(const std::string& s, const std::string& end) {
    // The sizes are compared first, because the subtraction would wrap around for a string shorter
    // than its ending.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// --- tar (POSIX ustar): 512-byte headers, octal sizes, data padded to 512 bytes.

void PutOctal(char* field, size_t width, uint64_t value) {
    // Writes width - 1 digits and a closing zero byte: 0644 in a field of 8 becomes "0000644" and
    // the zero.
    std::snprintf(field, width, "%0*llo", int(width - 1), (unsigned long long)value);
}

void AppendTarFile(std::string& out, const std::string& path, const std::string& data) {
    char header[BLOCK] = {};
    // At most 99 bytes are copied, so the 100-byte field keeps a zero at its end.
    std::memcpy(header, path.data(), std::min(path.size(), size_t(99)));
    PutOctal(header + 100, 8, 0644);
    PutOctal(header + 108, 8, 0);
    PutOctal(header + 116, 8, 0);
    PutOctal(header + 124, 12, data.size());
    PutOctal(header + 136, 12, 0);
    header[156] = '0';
    std::memcpy(header + 257, "ustar", 6);
    std::memcpy(header + 263, "00", 2);
    // The checksum counts its own field as eight spaces, so they must be in place before the sum,
    // and every other field must be filled by then. ReadTar sums the same way.
    std::memset(header + 148, ' ', 8);
    unsigned sum = 0;
    for (const char c : header) sum += (unsigned char)c;
    // Six digits and a zero byte take seven bytes; the eighth keeps its space.
    std::snprintf(header + 148, 8, "%06o", sum);
    out.append(header, BLOCK);
    out += data;
    // Fills up to the next full block: 700 bytes get 324 more. The outer remainder makes it 0
    // instead of 512 when the data already ends on a block.
    out.append((BLOCK - data.size() % BLOCK) % BLOCK, '\0');
}

// Accepts leading spaces, then octal digits, then only spaces or zero bytes. A field without a
// digit fails instead of reading as 0.
bool ReadOctal(const char* field, size_t width, uint64_t& value) {
    value = 0;
    size_t i = 0;
    while (i < width && field[i] == ' ') ++i;
    bool any = false;
    for (; i < width && field[i] >= '0' && field[i] <= '7'; ++i) {
        // Tested before multiplying by 8, so a long field of digits fails rather than wrapping to
        // a small number.
        if (value > (UINT64_MAX >> 3)) return false;
        value = value * 8 + uint64_t(field[i] - '0');
        any = true;
    }
    for (; i < width; ++i)
        if (field[i] != ' ' && field[i] != '\0') return false;
    return any;
}

// The level's files from an archive: regular files only, named FILE or FOLDER/FILE, each
// a chunk document (.xml) or the chunk list.
bool ReadTar(const std::string& data, LevelFiles& level, std::string& why) {
    size_t at = 0;
    std::string folder;
    // Each turn reads one header and steps over its data. Success comes only from a block of
    // zeros, and whatever follows that block is ignored; running out of data ends in the error
    // below the loop.
    while (at + BLOCK <= data.size()) {
        const char* h = data.data() + at;
        if (std::all_of(h, h + BLOCK, [](char c) { return c == '\0'; })) return true;
        // Only five bytes are compared, since the byte after "ustar" is a zero in the POSIX form
        // and a space in the older GNU form.
        if (std::memcmp(h + 257, "ustar", 5) != 0) {
            why = "not a tar archive";
            return false;
        }
        unsigned sum = 0;
        for (size_t i = 0; i < BLOCK; ++i) sum += (i >= 148 && i < 156) ? ' ' : (unsigned char)h[i];
        uint64_t stored = 0, size = 0;
        if (!ReadOctal(h + 148, 8, stored) || stored != sum || !ReadOctal(h + 124, 12, size)) {
            why = "a damaged tar header";
            return false;
        }
        // A field that is filled to its full width has no closing zero, so both lengths are
        // bounded by the field sizes.
        const std::string prefix(h + 345, strnlen(h + 345, 155));
        const std::string path = (prefix.empty() ? "" : prefix + "/") + std::string(h, strnlen(h, 100));
        const char type = h[156];
        at += BLOCK;
        // Compares with what is left instead of adding size to the position, which could overflow.
        // The loop condition keeps the position within the data, so the subtraction cannot wrap.
        if (size > data.size() - at) {
            why = "the archive ends inside " + path;
            return false;
        }
        const std::string body = data.substr(at, size_t(size));
        // Skips the padding too: 700 bytes of data move the position by 1024. If the last padding
        // is cut short, the position passes the end and the loop stops.
        at += size_t((size + BLOCK - 1) / BLOCK * BLOCK);
        if (type == '5') continue;  // a folder entry: the files say what they hold
        // Both '0' and a zero byte mark a plain file in tar. Links, devices and extended headers
        // end the import here.
        if (type != '0' && type != '\0') {
            why = "the archive holds " + path + ", which is not a plain file";
            return false;
        }
        // FILE or FOLDER/FILE, nothing else: no "..", no absolute path, no deeper folders.
        const size_t slash = path.find('/');
        // "cave/a.xml" splits into top "cave" and file "a.xml"; a bare "a.xml" has an empty top. A
        // second slash stays in file, which is how deeper folders are caught.
        const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
        const std::string top = slash == std::string::npos ? "" : path.substr(0, slash);
        if (path.empty() || path[0] == '/' || file.find('/') != std::string::npos || top == ".." || top == "." ||
            file == ".." || file.empty()) {
            why = "the archive names a file outside one level folder: " + path;
            return false;
        }
        // Once an entry has set the folder, each later one must match it, bare names included.
        if (!folder.empty() && top != folder) {
            why = "the archive holds more than one folder";
            return false;
        }
        folder = top;
        // An entry named PROOF_FILE passes this chain without being kept, so an imported level
        // does not bring its proof along.
        if (file == "chunk-list.txt") {
            level.list = body;
        } else if (EndsWith(file, ".xml")) {
            level.chunks[file.substr(0, file.size() - 4)] = body;
        } else if (file != UserLevels::PROOF_FILE) {
            why = "the archive holds " + path + ", which is neither a chunk document nor the chunk list";
            return false;
        }
        if (level.chunks.size() > UserLevels::MAX_CHUNKS) {
            why = "the archive holds more than " + std::to_string(UserLevels::MAX_CHUNKS) + " chunks";
            return false;
        }
    }
    why = "the archive ends without its closing blocks";
    return false;
}

// --- level pack: text lines with byte counts.

bool ReadLine(const std::string& data, size_t& at, std::string& line) {
    // The limit of 200 bytes applies to the header lines, not to the counted bodies. The position
    // moves only on success, to just after the newline.
    const size_t end = data.find('\n', at);
    if (end == std::string::npos || end - at > 200) return false;
    line = data.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    at = end + 1;
    return true;
}

bool ReadCounted(const std::string& data, size_t& at, const std::string& countText, std::string& body) {
    size_t count = 0;
    for (const char c : countText) {
        // The limit is tested before each multiplication, so a long run of digits is refused
        // before count can overflow.
        if (c < '0' || c > '9' || count > UserLevels::MAX_IMPORT_BYTES) return false;
        count = count * 10 + size_t(c - '0');
    }
    if (countText.empty() || count > data.size() - at) return false;
    // The body is cut by its count alone, so it may hold newlines or lines that look like pack
    // headers.
    body = data.substr(at, count);
    at += count;
    return true;
}

bool ReadPack(const std::string& data, LevelFiles& level, std::string& why) {
    size_t at = 0;
    std::string line;
    if (!ReadLine(data, at, line) || line != PACK_MAGIC) {
        why = "not a level pack";
        return false;
    }
    while (at < data.size()) {
        if (!ReadLine(data, at, line)) {
            why = "a level pack line that does not end";
            return false;
        }
        // Allows blank lines between records. They are not required: Export writes the next header
        // straight after the last byte of a body.
        if (line.empty()) continue;
        const size_t space = line.find(' ');
        // Without a space the find gives npos, and the whole line becomes the word.
        const std::string word = line.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        if (word == "name") {
            level.name = rest;
        } else if (word == "list") {
            if (!ReadCounted(data, at, rest, level.list)) {
                why = "the pack's list has a bad size";
                return false;
            }
        } else if (word == "chunk") {
            // Splits at the last space, so only the final part is read as the count and a name
            // with spaces stays in one piece for CheckLevel to judge.
            const size_t gap = rest.rfind(' ');
            std::string body;
            if (gap == std::string::npos || !ReadCounted(data, at, rest.substr(gap + 1), body)) {
                why = "a chunk of the pack has a bad size";
                return false;
            }
            level.chunks[rest.substr(0, gap)] = std::move(body);
            if (level.chunks.size() > UserLevels::MAX_CHUNKS) {
                why = "the pack holds more than " + std::to_string(UserLevels::MAX_CHUNKS) + " chunks";
                return false;
            }
        } else {
            why = "the pack has a line it does not know: " + line.substr(0, 40);
            return false;
        }
    }
    // A pack without chunks still gets this far; CheckLevel is what turns it down.
    return true;
}

// Every name safe, every document one the reader takes, the list naming only those.
bool CheckLevel(LevelFiles& level, std::string& why) {
    if (level.chunks.empty()) {
        why = "the file holds no chunk document";
        return false;
    }
    // Import turns these names into file names, so they have to pass before anything is written.
    // The size test comes before the parse, so an oversized document is not parsed.
    for (const auto& [name, text] : level.chunks) {
        if (!UserLevels::IsSafeName(name)) {
            why = "a chunk name that is not a plain name: " + name.substr(0, 40);
            return false;
        }
        if (text.size() > ChunkLimits::MAX_DOCUMENT_BYTES) {
            why = "chunk " + name + " is larger than a chunk document may be";
            return false;
        }
        LevelDiagnostics diagnostics;
        if (!ChunkReader::Read(name, text, name + ".xml", diagnostics) || diagnostics.HasErrors()) {
            const auto& all = diagnostics.All();
            // A read that fails without leaving a diagnostic still gets a message of its own.
            why = all.empty() ? "chunk " + name + " is not a chunk document" : all.front().Format();
            return false;
        }
    }
    std::string list;
    size_t start = 0;
    while (start < level.list.size()) {
        // The last line counts even without a newline; start then moves past the end and the loop
        // stops.
        size_t end = level.list.find('\n', start);
        if (end == std::string::npos) end = level.list.size();
        std::string entry = level.list.substr(start, end - start);
        // Drops everything from the first '+' and then trailing white space, which also removes a
        // carriage return: "cave + x" becomes "cave".
        if (const size_t plus = entry.find('+'); plus != std::string::npos) entry.resize(plus);
        while (!entry.empty() && std::isspace((unsigned char)entry.back())) entry.pop_back();
        start = end + 1;
        if (entry.empty()) continue;
        // The check goes one way only: a chunk that the list leaves out is accepted and still
        // written by Import.
        if (!level.chunks.count(entry)) {
            why = "the chunk list names " + entry.substr(0, 40) + ", which the file does not hold";
            return false;
        }
        list += entry + "\n";
    }
    if (list.empty())
        for (const auto& [name, text] : level.chunks) list += name + "\n";  // no list: every chunk, by name
    // Import writes this rebuilt list, one bare name to a line, not the text that came in the
    // file.
    level.list = list;
    return true;
}

}  // namespace

bool UserLevels::Export(const std::string& name, const std::string& file, std::string& why) const {
    if (!Find(name)) {
        why = "no level " + name;
        return false;
    }
    // The file's ending picks the format; anything other than ".tar" becomes a pack.
    const bool tar = EndsWith(file, ".tar");
    std::string out = tar ? "" : std::string(PACK_MAGIC) + "\nname " + name + "\n";
    const auto list = ReadTextFile(FolderOf(name) + "/chunk-list.txt", nullptr, 1u << 20).value_or("");
    if (tar) AppendTarFile(out, name + "/chunk-list.txt", list);
    else out += "list " + std::to_string(list.size()) + "\n" + list;
    for (const std::string& chunk : ChunkNames(name)) {
        const auto text = ReadTextFile(ChunkFile(name, chunk), nullptr, ChunkLimits::MAX_DOCUMENT_BYTES);
        if (!text) continue;
        if (tar) AppendTarFile(out, name + "/" + chunk + ".xml", *text);
        else out += "chunk " + chunk + " " + std::to_string(text->size()) + "\n" + *text;
    }
    // Two blocks of zeros close a tar archive. ReadTar stops at the first.
    if (tar) out.append(2 * BLOCK, '\0');
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << out;
    // Flushed before the test, so an error in writing the buffered data shows here and not in the
    // destructor, where it would go unnoticed.
    stream.flush();
    if (!stream) {
        why = "cannot write " + file;
        return false;
    }
    return true;
}

std::optional<std::string> UserLevels::Import(const std::string& file, std::string& why) {
    if (root.empty()) {
        why = "there is no per-user data folder to import into";
        return std::nullopt;
    }
    FileInfo info;
    const auto data = ReadTextFile(file, &info, MAX_IMPORT_BYTES);
    if (!data) {
        // The size in info tells a file over the limit from one that could not be read.
        why = info.size > MAX_IMPORT_BYTES ? file + " is larger than a level may be" : "cannot read " + file;
        return std::nullopt;
    }
    LevelFiles level;
    // The size test must come first: comparing at offset 257 throws when the data is shorter than
    // that.
    const bool tar = data->size() >= BLOCK && data->compare(257, 5, "ustar") == 0;
    const bool pack = data->rfind(PACK_MAGIC, 0) == 0;
    if (!tar && !pack) {
        why = fs::path(file).filename().string() + " is neither a level pack nor a tar archive of a level";
        return std::nullopt;
    }
    // Nothing on disk has been touched up to here, so a refusal needs no tidying. Whichever check
    // fails has already filled in why.
    if (!(tar ? ReadTar(*data, level, why) : ReadPack(*data, level, why)) || !CheckLevel(level, why)) return std::nullopt;
    const std::string name = FreeName(level.name.empty() ? fs::path(file).stem().string() : level.name);
    // Everything is written into a folder of its own first and moved into place at the end,
    // so a failure half way leaves no level behind.
    std::error_code error;
    // The staging folder lies under the same root as the levels, so the move at the end is a
    // rename and not a copy. Any remains of an earlier import under this name are removed first.
    const fs::path staging = fs::path(root) / (".import-" + name);
    fs::remove_all(staging, error);
    fs::create_directories(staging, error);
    // Only the result of create_directories counts, since it overwrites the error from remove_all.
    bool ok = !error;
    const auto put = [&](const std::string& leaf, const std::string& text) {
        std::ofstream out(staging / leaf, std::ios::binary | std::ios::trunc);
        out << text;
        // Once one write has failed, ok stays false through the later ones, so a single test after
        // the loop is enough.
        ok = ok && bool(out.flush());
    };
    if (ok) {
        put("chunk-list.txt", level.list);
        for (const auto& [chunk, text] : level.chunks) put(chunk + ".xml", text);
    }
    if (ok) fs::rename(staging, FolderOf(name), error);
    if (!ok || error) {
        fs::remove_all(staging, error);
        why = "cannot write the level into " + root;
        return std::nullopt;
    }
    return name;
}
