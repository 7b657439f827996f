/*
 * Holds one process-wide table of layer names, collision masks and physics settings, and answers
 * lookups from it. Load passes a file's text to LoadText, which fills a separate State and puts it
 * in place only once the whole document has been walked. Row a of the matrix is a bit mask whose
 * bit b says that a and b collide; the loader and SetCollides write both rows, so the matrix stays
 * symmetric.
 */
#include "platform/collision_layers.h"

#include <array>
#include <sstream>

#include <pugixml.hpp>

#include "platform/data_folder.h"
#include "platform/log.h"

namespace {

struct State {
    // An empty name marks a free index.
    std::array<std::string, 32> names;
    std::array<uint32_t, 32> matrix;
    PhysicsSettings settings;
    State() {
        names[0] = "Default";
        matrix.fill(0xffffffffu);
    }
};

State& S() {
    // Built on the first call, so other static initialisers can already use it.
    static State state;
    return state;
}

// The line of a byte offset in text, counting from 1.
int LineOf(const std::string& text, ptrdiff_t offset) {
    int line = 1;
    for (ptrdiff_t i = 0; i < offset && i < ptrdiff_t(text.size()); ++i) line += text[size_t(i)] == '\n';
    return line;
}

}  // namespace

bool CollisionLayers::Load(const std::string& path) {
    const auto text = ReadTextFile(path);
    if (!text) {
        Log("physics layers '%s' cannot be read; every layer collides with every other",
            path.c_str());
        return false;
    }
    return LoadText(*text, path);
}

// A parse failure or a missing top element leaves the current table untouched. A bad entry is only
// skipped: the rest still takes effect, though the result is false.
bool CollisionLayers::LoadText(const std::string& text, const std::string& fileName) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        Log("%s:%d: physics layers do not parse (%s); every layer collides with every other",
            fileName.c_str(), LineOf(text, parsed.offset), parsed.description());
        return false;
    }
    const pugi::xml_node top = doc.child("Physics");
    if (!top) {
        Log("%s: no <Physics> element; every layer collides with every other", fileName.c_str());
        return false;
    }
    State fresh;
    // Undoes the constructor's defaults. Otherwise index 0 would count as taken and the file could
    // not name it, and pairs would collide without being listed.
    fresh.names[0].clear();
    fresh.matrix.fill(0);
    PhysicsSettings& settings = fresh.settings;
    // A missing attribute takes the fallback given in its call; gravityY falls back to the
    // struct's own default.
    settings.gravity = {top.attribute("gravityX").as_float(0),
                        top.attribute("gravityY").as_float(settings.gravity.y)};
    settings.velocityIterations = top.attribute("velocityIterations").as_int(8);
    settings.positionIterations = top.attribute("positionIterations").as_int(3);
    settings.defaultMaterial.friction = top.attribute("friction").as_float(0.4f);
    settings.defaultMaterial.bounciness = top.attribute("bounciness").as_float(0);
    bool good = true;
    auto lineOf = [&](const pugi::xml_node& node) { return LineOf(text, node.offset_debug()); };
    for (const pugi::xml_node layer : top.children("Layer")) {
        const int index = layer.attribute("index").as_int(-1);
        const std::string name = layer.attribute("name").as_string();
        // A missing index reads as -1 and fails here. When an index is repeated, the first name
        // stays.
        if (index < 0 || index > 31 || name.empty() || !fresh.names[size_t(index)].empty()) {
            Log("%s:%d: layer '%s' index %d is not a free index 0 to 31; skipped",
                fileName.c_str(), lineOf(layer), name.c_str(), index);
            good = false;
            continue;
        }
        fresh.names[size_t(index)] = name;
    }
    auto find = [&](const std::string& name) {
        for (size_t i = 0; i < 32; ++i) {
            if (fresh.names[i] == name) return int(i);
        }
        return -1;
    };
    // Runs after the layers are read, so a Collide element may stand before the Layer elements it
    // names.
    for (const pugi::xml_node collide : top.children("Collide")) {
        const int a = find(collide.attribute("layer").as_string());
        if (a < 0) {
            Log("%s:%d: unknown layer '%s'; skipped", fileName.c_str(), lineOf(collide),
                collide.attribute("layer").as_string());
            good = false;
            continue;
        }
        std::istringstream with(collide.attribute("with").as_string());
        std::string other;
        while (with >> other) {
            const int b = find(other);
            if (b < 0) {
                Log("%s:%d: unknown layer '%s'; skipped", fileName.c_str(), lineOf(collide),
                    other.c_str());
                good = false;
                continue;
            }
            // With a = 2 and b = 5, row 2 gains 0x20 and row 5 gains 0x04.
            fresh.matrix[size_t(a)] |= 1u << b;
            fresh.matrix[size_t(b)] |= 1u << a;
        }
    }
    S() = fresh;
    return good;
}

int CollisionLayers::NameToLayer(const std::string& name) {
    // Unnamed layers hold empty strings, so an empty name would match the first free index.
    if (name.empty()) return -1;
    for (size_t i = 0; i < 32; ++i) {
        if (S().names[i] == name) return int(i);
    }
    return -1;
}

const std::string& CollisionLayers::LayerToName(int layer) {
    // Gives the returned reference something that outlives the call when the layer is out of
    // range.
    static const std::string none;
    return layer >= 0 && layer < 32 ? S().names[size_t(layer)] : none;
}

uint32_t CollisionLayers::GetMask(const std::vector<std::string>& names) {
    uint32_t mask = 0;
    for (const std::string& name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Log("no physics layer is named '%s'", name.c_str());
            continue;
        }
        // A name listed twice changes nothing; layers 0 and 3 together give 0x9.
        mask |= 1u << layer;
    }
    return mask;
}

uint32_t CollisionLayers::MaskOf(const std::string& names) {
    // Splits at any whitespace, so a layer whose name contains a space can only be asked for
    // through GetMask.
    std::istringstream in(names);
    std::vector<std::string> list;
    std::string name;
    while (in >> name) list.push_back(name);
    return GetMask(list);
}

bool CollisionLayers::Collides(int layerA, int layerB) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return (S().matrix[size_t(layerA)] >> layerB) & 1u;
}

uint32_t CollisionLayers::CollisionMask(int layer) {
    // A layer out of range collides with nothing.
    return layer >= 0 && layer < 32 ? S().matrix[size_t(layer)] : 0;
}

void CollisionLayers::SetCollides(int layerA, int layerB, bool collide) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return;
    // Changes one row only, so it is called once for each direction.
    auto set = [&](int a, int b) {
        if (collide) S().matrix[size_t(a)] |= 1u << b;
        else S().matrix[size_t(a)] &= ~(1u << b);
    };
    set(layerA, layerB);
    set(layerB, layerA);
}

const PhysicsSettings& CollisionLayers::Settings() { return S().settings; }
void CollisionLayers::SetSettings(const PhysicsSettings& settings) { S().settings = settings; }
void CollisionLayers::Reset() { S() = State(); }
