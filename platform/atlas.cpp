/*
 * Keeps one process-wide library of images, sprites and sprite lists, and answers lookups by name
 * from it. The first lookup scans the texture folder and loads each atlas: the image is registered
 * with its size only, then its sprites, then the lists that refer to sprites by name. Sprites
 * point to their image by index, and pixels are decoded when Image is first asked for them. Adding
 * a name again overwrites the entry in place, so pointers handed out stay valid until Reset, which
 * frees everything and raises the generation.
 */
#include "platform/atlas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <deque>
#include <filesystem>
#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>
#include <stb_image.h>

#include "platform/data_folder.h"
#include "platform/log.h"

namespace fs = std::filesystem;

namespace {

constexpr int PLACEHOLDER_SIZE = 16;
// A pivot is a fraction of the sprite's size; one far outside it is a broken entry.
constexpr double MAX_PIVOT = 1000;

struct Library {
    // Sprites refer to these by index, because a growing vector moves its elements. Entry 0 is the
    // placeholder's checker, so the first image added gets index 1.
    std::vector<AtlasImage> images;
    std::deque<Sprite> sprites;  // stable addresses
    std::deque<SpriteList> lists;
    std::unordered_map<std::string, Sprite*> spriteByName;
    std::unordered_map<std::string, SpriteList*> listByName;
    // Keys carry a "sprite " or "list " prefix, so one name missing as both is logged once for
    // each.
    std::set<std::string> logged;
    bool scanned = false;
    Sprite* placeholder = nullptr;
    SpriteList placeholderList;
    uint32_t generation = 0;  // how many times the library was reset: who built from it rebuilds

    Library() {
        AtlasImage checker;
        checker.name = "(placeholder)";
        checker.width = checker.height = PLACEHOLDER_SIZE;
        for (int y = 0; y < PLACEHOLDER_SIZE; ++y) {
            for (int x = 0; x < PLACEHOLDER_SIZE; ++x) {
                // Squares of 4 x 4 pixels: (0,0) is magenta, (4,0) gives 1 + 0 and is black, (4,4)
                // gives 1 + 1 and is magenta again.
                const bool magenta = ((x / 4) + (y / 4)) % 2 == 0;
                checker.rgba.insert(checker.rgba.end(),
                                    {uint8_t(magenta ? 255 : 0), 0, uint8_t(magenta ? 255 : 0), 255});
            }
        }
        images.push_back(std::move(checker));
        Sprite p;
        p.name = "(placeholder)";
        p.w = p.h = PLACEHOLDER_SIZE;
        p.placeholder = true;
        sprites.push_back(p);
        // Points into this object's own deque. Moving a Library carries the elements along and
        // keeps the pointer good; a copy would still point into the source.
        placeholder = &sprites.back();
        spriteByName[p.name] = placeholder;
        placeholderList.name = "(placeholder)";
        placeholderList.frames.push_back(placeholder);
    }
};

Library& L() {
    static Library library;
    return library;
}

void ScanDataFolder() {
    Library& lib = L();
    if (lib.scanned) return;
    // Set before loading, because loading a list calls Find, which comes back here; without it the
    // scan would start again inside itself. It also means a missing folder is not looked for again
    // until Reset.
    lib.scanned = true;
    std::error_code error;
    const fs::path folder = DataFolder::PathOf("Textures");
    if (!fs::is_directory(folder, error)) return;
    std::vector<fs::path> files;
    for (const auto& item : fs::directory_iterator(folder, error)) {
        const std::string file = item.path().filename().string();
        // The suffix alone is 11 characters, so a file named just ".atlas.json" is passed over.
        if (file.size() > 11 && file.ends_with(".atlas.json")) files.push_back(item.path());
    }
    // Order decides results: for a sprite name found in two files the later file wins, and a list
    // can use frames from its own or earlier files, while a frame from a later file becomes the
    // placeholder.
    std::sort(files.begin(), files.end());  // the same order on every machine
    for (const fs::path& file : files) Sprites::LoadAtlasFile(file.string());
}

// "Textures/numbers" and "numbers" name the same list or sprite.
template <class T>
T* Lookup(std::unordered_map<std::string, T*>& table, const std::string& name) {
    // The exact name wins; the form with or without the prefix is tried only after it.
    if (auto it = table.find(name); it != table.end()) return it->second;
    constexpr std::string_view PREFIX = "Textures/";
    if (name.starts_with(PREFIX)) {
        if (auto it = table.find(name.substr(PREFIX.size())); it != table.end()) return it->second;
    } else if (auto it = table.find(std::string(PREFIX) + name); it != table.end()) {
        return it->second;
    }
    return nullptr;
}

// A whole number that fits in an int; false for anything else (a fraction, a string,
// a number past the int range), so no conversion can overflow.
bool ReadInt(const nlohmann::json& entry, const char* key, int64_t& value) {
    const auto found = entry.find(key);
    if (found == entry.end() || !found->is_number_integer()) return false;
    // The parser stores non-negative integers as unsigned. They are compared before the cast, as a
    // value past the int64 range would turn negative.
    if (found->is_number_unsigned()) {
        if (found->get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())) return false;
        value = int64_t(found->get<uint64_t>());
        return true;
    }
    value = found->get<int64_t>();
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

// A pivot is a fraction of the sprite's size: a finite number, absent meaning the centre.
bool ReadPivot(const nlohmann::json& entry, const char* key, float& value) {
    const auto found = entry.find(key);
    // An absent key leaves value untouched, so the caller must set the default first.
    if (found == entry.end()) return true;
    if (!found->is_number()) return false;
    const double pivot = found->get<double>();
    if (!std::isfinite(pivot) || std::fabs(pivot) > MAX_PIVOT) return false;
    value = float(pivot);
    return true;
}

// Reads one sprite of an image of width x height pixels; the reason it is bad, or empty.
// The rectangle is checked in 64-bit numbers: x + w of two large ints must not wrap.
std::string ReadSpriteEntry(const nlohmann::json& entry, int width, int height, Sprite& sprite) {
    if (!entry.is_object()) return "is not an object";
    const auto name = entry.find("name");
    if (name == entry.end() || !name->is_string()) return "has no name";
    // Stored before the other checks so that the caller's log line can name the bad sprite.
    sprite.name = name->get<std::string>();
    int64_t x = 0, y = 0, w = 0, h = 0;
    if (!ReadInt(entry, "x", x) || !ReadInt(entry, "y", y) || !ReadInt(entry, "w", w) || !ReadInt(entry, "h", h)) {
        return "needs whole numbers x, y, w and h";
    }
    // The far edge may touch the border: in an image 128 wide, x 112 with w 16 ends at 128 and
    // passes, while x 113 is refused.
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > width || y + h > height) {
        return "lies outside its " + std::to_string(width) + " x " + std::to_string(height) + " image";
    }
    sprite.x = int(x);
    sprite.y = int(y);
    sprite.w = int(w);
    sprite.h = int(h);
    sprite.pivotX = sprite.pivotY = 0.5f;
    if (!ReadPivot(entry, "pivotX", sprite.pivotX) || !ReadPivot(entry, "pivotY", sprite.pivotY)) {
        return "has a pivot that is not a number within +-" + std::to_string(int(MAX_PIVOT));
    }
    return "";
}

}  // namespace

// The first call may load every atlas file. A sprite added by hand before that is overwritten if
// an atlas holds the same name.
const Sprite* Sprites::TryFind(const std::string& name) {
    ScanDataFolder();
    return Lookup(L().spriteByName, name);
}

const Sprite* Sprites::Find(const std::string& name) {
    if (const Sprite* sprite = TryFind(name)) return sprite;
    if (L().logged.insert("sprite " + name).second) {
        Log("sprite '%s' is missing; drawing a placeholder", name.c_str());
    }
    return L().placeholder;
}

const SpriteList* Sprites::TryFindList(const std::string& name) {
    ScanDataFolder();
    return Lookup(L().listByName, name);
}

const SpriteList* Sprites::FindList(const std::string& name) {
    if (const SpriteList* list = TryFindList(name)) return list;
    if (L().logged.insert("list " + name).second) {
        Log("sprite list '%s' is missing; drawing a placeholder", name.c_str());
    }
    return &L().placeholderList;
}

const Sprite* Sprites::Placeholder() { return L().placeholder; }

bool Sprites::LoadAtlasFile(const std::string& path) {
    const auto text = ReadTextFile(path);
    if (!text) {
        Log("atlas '%s' cannot be read; its sprites are placeholders", path.c_str());
        return false;
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& error) {
        // The parser's byte position gives the line.
        const size_t at = std::min(error.byte, text->size());
        const long line = 1 + std::count(text->begin(), text->begin() + long(at), '\n');
        Log("%s:%ld: atlas does not parse; its sprites are placeholders", path.c_str(), line);
        return false;
    }
    try {
        if (doc.value("format", "") != "dipflux-atlas 1") {
            Log("%s: not a \"dipflux-atlas 1\" file; its sprites are placeholders", path.c_str());
            return false;
        }
        // The image name is relative to the folder of the atlas file, not to the working
        // directory.
        const fs::path imagePath = fs::path(path).parent_path() / doc.at("image").get<std::string>();
        // The size from the image's header; the pixels are decoded when first drawn.
        int width = 0, height = 0, channels = 0;
        if (!stbi_info(imagePath.string().c_str(), &width, &height, &channels) || width <= 0 || height <= 0) {
            Log("%s: image '%s' cannot be read (%s); its sprites are placeholders", path.c_str(),
                imagePath.string().c_str(), stbi_failure_reason());
            return false;
        }
        // Registered without pixels; setting file on the next line marks the image as still to be
        // decoded.
        const int image = AddImage(imagePath.filename().string(), width, height, {});
        L().images[size_t(image)].file = imagePath.string();
        for (const auto& entry : doc.value("sprites", nlohmann::json::array())) {
            Sprite sprite;
            // A bad sprite costs only itself. A bad list entry throws instead and ends the load,
            // but the image, sprites and lists added up to then stay.
            if (const std::string error = ReadSpriteEntry(entry, width, height, sprite); !error.empty()) {
                Log("%s: error: sprite '%s' %s; skipped", path.c_str(), sprite.name.c_str(), error.c_str());
                continue;
            }
            sprite.image = image;
            AddSprite(sprite);
        }
        // Comes after the sprites so that frames naming sprites of this same atlas are found.
        for (const auto& entry : doc.value("lists", nlohmann::json::array())) {
            AddList(entry.at("name").get<std::string>(),
                    entry.at("frames").get<std::vector<std::string>>());
        }
    } catch (const nlohmann::json::exception& error) {
        Log("%s: atlas entry is malformed (%s); the rest is skipped", path.c_str(), error.what());
        return false;
    }
    return true;
}

int Sprites::AddImage(const std::string& name, int width, int height, std::vector<uint8_t> rgba) {
    AtlasImage image;
    image.name = name;
    image.width = width;
    image.height = height;
    image.rgba = std::move(rgba);
    L().images.push_back(std::move(image));
    return int(L().images.size()) - 1;
}

const Sprite* Sprites::AddSprite(const Sprite& sprite) {
    Library& lib = L();
    // Overwrites the existing object instead of adding a second one, so lists and callers that
    // already hold its address see the new sprite.
    if (auto it = lib.spriteByName.find(sprite.name); it != lib.spriteByName.end()) {
        *it->second = sprite;
        return it->second;
    }
    lib.sprites.push_back(sprite);
    lib.spriteByName[sprite.name] = &lib.sprites.back();
    return &lib.sprites.back();
}

const SpriteList* Sprites::AddList(const std::string& name, const std::vector<std::string>& frames) {
    Library& lib = L();
    SpriteList list;
    list.name = name;
    // Find never gives null, so a missing frame becomes the placeholder and the later frames keep
    // their positions. It may also start the scan, which can add lists, so listByName is searched
    // only afterwards.
    for (const std::string& frame : frames) list.frames.push_back(Find(frame));
    if (auto it = lib.listByName.find(name); it != lib.listByName.end()) {
        *it->second = list;
        return it->second;
    }
    lib.lists.push_back(list);
    lib.listByName[name] = &lib.lists.back();
    return &lib.lists.back();
}

int Sprites::ImageCount() { return int(L().images.size()); }
// The index must be below ImageCount(); it is not checked. The reference is good only until
// another image is added, as the vector may then move.
const AtlasImage& Sprites::Image(int index) {
    AtlasImage& image = L().images[size_t(index)];
    if (!image.file.empty()) {
        int width = 0, height = 0, channels = 0;
        stbi_uc* pixels = stbi_load(image.file.c_str(), &width, &height, &channels, 4);
        // The size must still match the one read from the header, because the sprite rectangles
        // were checked against that one.
        if (pixels && width == image.width && height == image.height) {
            image.rgba.assign(pixels, pixels + size_t(width) * size_t(height) * 4);
        } else {
            Log("image '%s' cannot be decoded (%s); its sprites stay transparent", image.file.c_str(),
                pixels ? "its size changed" : stbi_failure_reason());
            image.rgba.assign(size_t(image.width) * size_t(image.height) * 4, 0);
        }
        stbi_image_free(pixels);
        // Cleared after success and failure alike, so a broken image is neither decoded nor logged
        // a second time.
        image.file.clear();
    }
    return image;
}

uint32_t Sprites::Generation() { return L().generation; }

void Sprites::Reset() {
    // Read first, because the assignment replaces the whole library and sets its generation back
    // to 0. Sprite pointers obtained earlier dangle afterwards, so holders compare Generation()
    // and look their sprites up again.
    const uint32_t next = L().generation + 1;
    L() = Library();
    L().generation = next;
}
