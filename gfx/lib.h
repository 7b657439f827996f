#pragma once
// Lib: the catalogue of art and shared presentation data, a part of the scene itself
// (Scene::Part): read once by the first scene that needs it, again by each scene with a
// live level (Init), and gone with the scene. Found through the scene (Lib::In) or
// handed to whoever needs it (the map gives it to its tiles). Built from two data files: "Catalogue/lib" (sprite lists, single sprites, templates, template lists,
// collision layer masks, the six shared transforms, the pipe corner table) and
// "Catalogue/scenes" (every named animation scene, grouped in dictionaries, and from the
// player's rows the world twin table). Knows nothing of tiles; the level reads it.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "gfx/anim_scene.h"
#include "platform/component.h"
#include "platform/template.h"

class Scene;

class Lib : public Component {
public:
    static constexpr const char* LIB_ASSET = "Catalogue/lib";
    static constexpr const char* SCENES_ASSET = "Catalogue/scenes";
    // The 8x8 interface font and the order of its glyphs (":" and "_" after "z", for file
    // names and line numbers in messages).
    static constexpr const char* SMALL_FONT = "Textures/font-small-chunk-8x8";
    static constexpr const char* SMALL_FONT_GLYPHS = "abcdefghijklmnopqrstuvwxyz:_0123456789%?!.,@'\"\\-+()=/";

    static constexpr const char* KIND = "Lib";
    const char* KindName() const override { return KIND; }

    // The shared transforms of the catalogue; identity until Init writes them.
    struct Transforms {
        Trans rotDown, rotLeft, rotRight, flipHoriz, flipVert, flipHorizVert;
    };
    // A catalogue's transforms; identity ones without a catalogue.
    static const Transforms& TransformsOf(const Lib* lib);

    // Reads both data files and builds everything into the scene's catalogue (made on
    // first use; read again in place, so what points into it stays good). Bad lines are logged with file and line and skipped.
    static Lib& Init(Scene& scene);
    // The same from texts (tests).
    static Lib& InitFromText(Scene& scene, const std::string& libText, const std::string& scenesText);
    // The scene's catalogue; null before Init.
    static Lib* In(const Scene& scene);

    // The blank sprite (shown to hide and during delays), with or without a catalogue.
    static const Sprite* Blank();
    // A shared transform by its name ("rotDown", ...); null for another name.
    Trans* TransByName(const std::string& name);

    // Entries by their field name. A missing name is logged once and answered by the
    // engine's placeholder (a list of one placeholder drawing, a placeholder template) or 0.
    const SpriteList& List(const std::string& name) const;
    const Sprite* GetSprite(const std::string& name) const;
    std::shared_ptr<const Template> GetTemplate(const std::string& name) const;
    // Entry index of a template list; null when the index is outside it.
    std::shared_ptr<const Template> GetTemplate(const std::string& name, int index) const;
    uint32_t Mask(const std::string& name) const;
    // A scene dictionary by field name ("playerScenes"); an empty one when unknown.
    std::shared_ptr<AnimScenes> Scenes(const std::string& name) const;
    bool HasScenes(const std::string& name) const { return dictionaries.count(name) != 0; }

    const Sprite* blank = nullptr;
    const Sprite* texTest = nullptr;
    // Pipe corner transforms by the two-direction combination (RIGHT+DOWN = 6 ...); a
    // present key with null means "no transform".
    std::map<int, const Trans*> pipeCornerTrans;
    std::unordered_map<std::string, std::string> worldNameSwap;

    Transforms transforms;  // the six shared transforms, written by the reading

private:
    void Clear();  // an empty catalogue, identity transforms
    void ReadLib(const std::string& text, const std::string& file);
    void ReadScenes(const std::string& text, const std::string& file);
    // One row of each kind (the words of the row; loop from its PLAYS word).
    void ReadPlayerRow(const std::vector<std::string>& w, bool loop);
    void ReadTurnRow(const std::vector<std::string>& w);
    void ReadFx4Row(const std::vector<std::string>& w);
    void ReadSidedRow(const std::vector<std::string>& w, bool loop);
    const char* ReadSceneRow(const std::vector<std::string>& w, bool loop);  // an error, or null
    AnimScenes& Dictionary(const std::string& name);

    std::unordered_map<std::string, const SpriteList*> lists;
    std::unordered_map<std::string, const Sprite*> sprites;
    std::unordered_map<std::string, std::shared_ptr<const Template>> templates;
    std::unordered_map<std::string, std::vector<std::shared_ptr<const Template>>> templateLists;
    std::unordered_map<std::string, uint32_t> masks;
    std::map<std::string, std::shared_ptr<AnimScenes>> dictionaries;
    std::vector<std::unique_ptr<SpriteList>> ownLists;  // placeholders and built lists
    mutable std::vector<std::string> missingLogged;
};
