#include "platform/assets.h"

#include <map>
#include <set>

#include "platform/atlas.h"
#include "platform/data_folder.h"
#include "platform/log.h"

namespace {

struct Cache {
    std::map<std::string, std::shared_ptr<const Template>> templates;
    std::map<std::string, ClipId> clips;
    std::set<std::string> logged;
};

Cache& C() {
    static Cache cache;
    return cache;
}

void LogMissingOnce(const std::string& what, const std::string& name, const char* fallback) {
    if (C().logged.insert(what + name).second) {
        Log("%s '%s' is missing; %s", what.c_str(), name.c_str(), fallback);
    }
}

}  // namespace

std::optional<std::string> Assets::GetText(const std::string& name) {
    auto text = ReadTextAsset(name);
    if (!text) LogMissingOnce("text asset", name, "using nothing");
    return text;
}

const Sprite* Assets::GetSprite(const std::string& name) { return Sprites::Find(name); }
const SpriteList* Assets::GetSpriteList(const std::string& name) { return Sprites::FindList(name); }

ClipId Assets::GetClip(const std::string& name) {
    auto it = C().clips.find(name);
    if (it != C().clips.end()) return it->second;
    const ClipId clip = Audio().LoadClip(name);
    if (!clip) LogMissingOnce("sound", name, "staying silent");
    // A missing clip is stored too, so later calls stay silent without trying to load it again.
    C().clips[name] = clip;
    return clip;
}

std::shared_ptr<const Template> Assets::GetTemplate(const std::string& name) {
    auto it = C().templates.find(name);
    if (it != C().templates.end()) return it->second;
    const std::string path = DataFolder::PathOf(name + ".xml");
    std::shared_ptr<const Template> result;
    if (const auto text = ReadTextFile(path)) {
        result = Template::Parse(*text, path);
    } else {
        LogMissingOnce("template", name, "using a placeholder");
        result = Template::Placeholder(path);
    }
    C().templates[name] = result;
    return result;
}

// Templates still held by callers live on through their shared pointers. Sprites are not touched;
// they have their own Reset.
void Assets::Reset() { C() = Cache(); }
