#include "gfx/lib.h"

#include <algorithm>
#include <sstream>

#include "gfx/sprite_text.h"
#include "platform/assets.h"
#include "platform/atlas.h"
#include "platform/collision_layers.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

namespace {

const Lib::Transforms IDENTITY_TRANSFORMS{};

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    // Without a '#', find gives npos and substr takes the whole line; with one, the rest is
    // dropped, even in the middle of a word.
    std::istringstream in(line.substr(0, line.find('#')));
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

template <class F>
void ForEachLine(const std::string& text, F&& f) {
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank and comment lines count too, so the number in a message matches the text. f gets
        // at least one word, which lets ReadLib read w[0] unchecked.
        ++number;
        const auto words = Words(line);
        if (!words.empty()) f(words, number);
    }
}

}  // namespace

Lib& Lib::Init(Scene& scene) {
    const auto lib = Assets::GetText(LIB_ASSET);
    const auto scenes = Assets::GetText(SCENES_ASSET);
    if (!lib) Log("catalogue data missing: %s", LIB_ASSET);
    if (!scenes) Log("catalogue data missing: %s", SCENES_ASSET);
    return InitFromText(scene, lib.value_or(""), scenes.value_or(""));
}

Lib& Lib::InitFromText(Scene& scene, const std::string& libText, const std::string& scenesText) {
    // The catalogue's templates may hold bitmap texts.
    SpriteText::RegisterTemplatePart();
    Lib* lib = In(scene);
    if (!lib) lib = scene.AddPart<Lib>();
    lib->Clear();
    lib->ReadLib(libText, LIB_ASSET);
    // Must follow ReadLib, which fills the entries GetSprite looks in.
    lib->blank = lib->GetSprite("blank");
    lib->texTest = lib->GetSprite("texTest");
    lib->ReadScenes(scenesText, SCENES_ASSET);
    return *lib;
}

Lib* Lib::In(const Scene& scene) { return scene.Part<Lib>(); }

void Lib::Clear() {
    blank = texTest = nullptr;
    pipeCornerTrans.clear();
    worldNameSwap.clear();
    // Assigning in place keeps the addresses of the six members, which TransByName hands out and
    // pipeCornerTrans stores.
    transforms = Transforms{};
    lists.clear();
    sprites.clear();
    templates.clear();
    templateLists.clear();
    masks.clear();
    dictionaries.clear();
    // Frees the lists that List built; lists, cleared above, held plain pointers to them.
    ownLists.clear();
    missingLogged.clear();
}

const Lib::Transforms& Lib::TransformsOf(const Lib* lib) { return lib ? lib->transforms : IDENTITY_TRANSFORMS; }

const Sprite* Lib::Blank() { return Sprites::Find("blank"); }

Trans* Lib::TransByName(const std::string& name) {
    const std::pair<const char*, Trans*> names[] = {
        {"rotDown", &transforms.rotDown},     {"rotLeft", &transforms.rotLeft},   {"rotRight", &transforms.rotRight},
        {"flipHoriz", &transforms.flipHoriz}, {"flipVert", &transforms.flipVert}, {"flipHorizVert", &transforms.flipHorizVert}};
    for (const auto& [n, t] : names) {
        if (name == n) return t;
    }
    return nullptr;
}

void Lib::ReadLib(const std::string& text, const std::string& file) {
    ForEachLine(text, [&](const std::vector<std::string>& w, int line) {
        const std::string& kind = w[0];
        const auto bad = [&](const char* why) {
            Log("%s:%d: %s: %s", file.c_str(), line, why, kind.c_str());
        };
        if (w.size() < 2) return bad("entry without a name");
        const std::string& name = w[1];
        // A two-word line uses its name as the source too: "sprite blank" files the sprite blank
        // under blank.
        const std::string source = w.size() > 2 ? w[2] : name;
        if (kind == "list") {
            lists[name] = Sprites::FindList(source);
        } else if (kind == "sprite") {
            sprites[name] = Sprites::Find(source);
        } else if (kind == "template") {
            templates[name] = Assets::GetTemplate(source);
        } else if (kind == "templates") {
            auto& list = templateLists[name];
            // Appends, so a second line with the same name extends the list, while the kinds above
            // replace their entry.
            for (size_t i = 2; i < w.size(); ++i) list.push_back(Assets::GetTemplate(w[i]));
        } else if (kind == "mask") {
            std::string names;
            // Joins the words after the name with single spaces: "mask solid A B" asks for "A B".
            for (size_t i = 2; i < w.size(); ++i) names += (i > 2 ? " " : "") + w[i];
            masks[name] = CollisionLayers::MaskOf(names);
        } else if (kind == "trans") {
            Trans* target = TransByName(name);
            if (!target || w.size() != 6) return bad("not a shared transform with x y z w");
            try {
                // The line gives x y z w, but Quat takes w first. stof throws on an unreadable
                // word before the assignment, so the transform keeps its earlier value.
                target->localRotation = Quat(std::stof(w[5]), std::stof(w[2]), std::stof(w[3]), std::stof(w[4]));
            } catch (...) {
                return bad("unreadable number");
            }
        } else if (kind == "corner") {
            int dirs = 0;
            try {
                dirs = std::stoi(name);
            } catch (...) {
                return bad("unreadable direction set");
            }
            if (w.size() < 3) return bad("corner without a transform");
            // Points at the shared transform instead of copying it, so a trans line further down
            // the text still takes effect.
            const Trans* t = w[2] == "none" ? nullptr : TransByName(w[2]);
            if (w[2] != "none" && !t) return bad("unknown transform");
            pipeCornerTrans[dirs] = t;
        } else {
            bad("unknown entry kind");
        }
    });
}

const SpriteList& Lib::List(const std::string& name) const {
    const auto it = lists.find(name);
    if (it != lists.end() && it->second) return *it->second;
    const auto single = sprites.find(name);
    if (std::find(missingLogged.begin(), missingLogged.end(), name) == missingLogged.end()) {
        missingLogged.push_back(name);
        if (single == sprites.end()) Log("catalogue has no sprite list: %s", name.c_str());
    }
    // Casts const away to store the answer: later calls find this list by the first test above.
    // ownLists holds it by unique_ptr, so its address stays the same as the vector grows.
    auto* self = const_cast<Lib*>(this);
    auto list = std::make_unique<SpriteList>();
    list->name = name;
    // A name known only as a single sprite becomes a list of that one frame, and is not logged as
    // missing.
    list->frames.push_back(single != sprites.end() ? single->second : Sprites::Placeholder());
    const SpriteList* made = list.get();
    self->ownLists.push_back(std::move(list));
    self->lists[name] = made;
    return *made;
}

const Sprite* Lib::GetSprite(const std::string& name) const {
    const auto it = sprites.find(name);
    if (it != sprites.end() && it->second) return it->second;
    const auto list = lists.find(name);
    // A list's name works here as well, answered by its first frame.
    if (list != lists.end() && list->second && !list->second->frames.empty()) return list->second->frames[0];
    if (std::find(missingLogged.begin(), missingLogged.end(), name) == missingLogged.end()) {
        missingLogged.push_back(name);
        Log("catalogue has no sprite: %s", name.c_str());
    }
    return Sprites::Placeholder();
}

std::shared_ptr<const Template> Lib::GetTemplate(const std::string& name) const {
    const auto it = templates.find(name);
    if (it != templates.end() && it->second) return it->second;
    if (std::find(missingLogged.begin(), missingLogged.end(), name) == missingLogged.end()) {
        missingLogged.push_back(name);
        Log("catalogue has no template: %s", name.c_str());
    }
    auto placeholder = Template::Placeholder(name);
    // Stored so that later calls share this one placeholder.
    const_cast<Lib*>(this)->templates[name] = placeholder;
    return placeholder;
}

std::shared_ptr<const Template> Lib::GetTemplate(const std::string& name, int index) const {
    const auto it = templateLists.find(name);
    // A negative index is refused before the cast to size_t would turn it into a huge one.
    if (it == templateLists.end() || index < 0 || index >= int(it->second.size())) return nullptr;
    return it->second[size_t(index)];
}

uint32_t Lib::Mask(const std::string& name) const {
    const auto it = masks.find(name);
    return it == masks.end() ? 0 : it->second;
}

std::shared_ptr<AnimScenes> Lib::Scenes(const std::string& name) const {
    const auto it = dictionaries.find(name);
    if (it != dictionaries.end()) return it->second;
    // Not stored, so HasScenes stays false and anything added to it stays out of the catalogue.
    return std::make_shared<AnimScenes>();
}

AnimScenes& Lib::Dictionary(const std::string& name) {
    auto& slot = dictionaries[name];
    // Shared ownership lets a caller of Scenes keep its dictionary after Clear; the next reading
    // fills a new one.
    if (!slot) slot = std::make_shared<AnimScenes>();
    return *slot;
}
