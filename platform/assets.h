#pragma once
// Assets by name under the data folder: text, sprites, sprite lists, sound clips and
// templates ("Levels/chunk-list", "walkARight_0", "Audio/jump", "Templates/flap"). A
// missing asset is logged once by name and replaced by a placeholder sprite, an empty
// text, silence or a placeholder template; the caller never gets null.

#include <memory>
#include <optional>
#include <string>

#include "platform/audio.h"
#include "platform/sprite.h"
#include "platform/template.h"

class Assets {
public:
    static std::optional<std::string> GetText(const std::string& name);  // nullopt: missing
    static const Sprite* GetSprite(const std::string& name);
    static const SpriteList* GetSpriteList(const std::string& name);
    static ClipId GetClip(const std::string& name);  // no clip (silence) when missing
    // The template in NAME.xml, read once and kept.
    static std::shared_ptr<const Template> GetTemplate(const std::string& name);
    static void Reset();
};
