/*
 * Holds the process-wide list of sorting layers and links sprite renderers to it. A layer's place
 * in the list is its index, and renderers store that index, not the name. Replacing the list
 * through Load, Set or Reset does not update existing renderers, so the list belongs in place
 * before layers are assigned. Attaching registers a renderer with its scene, and detaching takes
 * it out again.
 */
#include "platform/sprite_renderer.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "platform/data_folder.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/sorting_layers.h"

namespace {

// The same list as assets/Graphics/sorting-layers.txt.
const std::vector<std::string> BUILT_IN = {"Default", "ground", "back", "space", "tile", "entity", "bird",
                                           "bullet", "groundSpikes", "groundLine", "checkpointSign",
                                           "player", "deathFx", "fx", "scoreGfx", "front"};

std::vector<std::string>& Names() {
    static std::vector<std::string> names = BUILT_IN;
    return names;
}

}  // namespace

bool SortingLayers::Load(const std::string& path) {
    const auto text = ReadTextFile(path);
    std::vector<std::string> names;
    if (text) {
        std::istringstream in(*text);
        std::string line;
        // Trailing spaces and carriage returns are cut, so files with Windows line ends give the
        // same names; blank lines and lines starting with # are skipped.
        while (std::getline(in, line)) {
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
            if (!line.empty() && line[0] != '#') names.push_back(line);
        }
    }
    // A file with nothing but comments counts as empty too.
    if (names.empty()) {
        Log("sorting layers '%s' cannot be read; keeping the built-in list", path.c_str());
        return false;
    }
    Set(names);
    return true;
}

void SortingLayers::Set(const std::vector<std::string>& names) {
    std::vector<std::string> list;
    // Names "a", "b" become "Default", "a", "b" with indexes 0, 1, 2. A list that already names
    // "Default" keeps its own order.
    if (std::find(names.begin(), names.end(), "Default") == names.end()) list.push_back("Default");
    list.insert(list.end(), names.begin(), names.end());
    Names() = list;
}

int SortingLayers::IndexOf(std::string_view name) {
    const auto& names = Names();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return int(i);
    }
    return -1;
}

const std::string& SortingLayers::Name(int index) {
    // The result is a reference, so an index out of range needs an empty string that outlives the
    // call.
    static const std::string none;
    const auto& names = Names();
    return index >= 0 && size_t(index) < names.size() ? names[size_t(index)] : none;
}

int SortingLayers::Count() { return int(Names().size()); }
void SortingLayers::Reset() { Names() = BUILT_IN; }

const std::string& SpriteRenderer::SortingLayerName() const { return SortingLayers::Name(sortingLayer); }

void SpriteRenderer::SetSortingLayer(std::string_view name) {
    const int index = SortingLayers::IndexOf(name);
    if (index >= 0) {
        sortingLayer = index;
        return;
    }
    // Remembers the unknown names, so one that is set every frame is logged once only.
    static std::set<std::string, std::less<>> logged;
    if (logged.insert(std::string(name)).second) {
        Log("no sorting layer is named '%.*s'; drawing on \"Default\"", int(name.size()), name.data());
    }
    sortingLayer = SortingLayers::IndexOf("Default");
}

void SpriteRenderer::OnAttach() {
    // The scene's number settles the drawing order between sprites of equal layer and order;
    // attaching gives a new one.
    sequence = object->GetScene().Register(this);
}

void SpriteRenderer::OnDetach() { object->GetScene().Unregister(this); }
