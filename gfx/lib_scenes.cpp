// The scene dictionaries of the catalogue, read from "Catalogue/scenes". Row kinds:
//   player ACTION LIST_A LIST_B PLAYS [then=ACTION] [other] [endtrans] [notwin]
//       four variants ACTION + world + side ("walkARight"), turned by variant; "other"
//       hands over to the other world, "endtrans" takes the transform of the world the
//       scene ends in, "notwin" keeps the names out of the world twin table.
//   turn ACTION LIST_A LIST_B     ACTION + world + side + "Turn", once, then the other side
//   fx4 DICT NAME LIST            four variants named and turned as the player's
//   sided DICT ACTION LIST_A LIST_B PLAYS [then=ACTION]
//       ACTION + world + side; Left as drawn, Right mirrored (flipHoriz)
//   scene DICT NAME SOURCE PLAYS [then=NAME] [trans=T] [first]
// PLAYS is loop, once or single; SOURCE a list or sprite field of the catalogue.

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/lib.h"
#include "platform/log.h"

namespace {

struct Variant {
    const char* world;
    const char* side;
    const Trans* trans;  // frame-0 transform
};

const char* OtherWorld(const char* w) { return std::string(w) == "A" ? "B" : "A"; }

const Trans* PlayerTrans(const Lib::Transforms& transforms, const std::string& world, const std::string& side) {
    if (world == "A") return side == "Right" ? nullptr : &transforms.flipHoriz;
    return side == "Right" ? &transforms.flipVert : &transforms.flipHorizVert;
}

std::optional<AnimScene::TransFrames> Frame0(const Trans* t) {
    if (!t) return std::nullopt;
    return AnimScene::TransFrames{{0, t}};
}

std::string Option(const std::vector<std::string>& w, size_t from, const std::string& key) {
    for (size_t i = from; i < w.size(); ++i) {
        if (w[i].rfind(key + "=", 0) == 0) return w[i].substr(key.size() + 1);
    }
    return "";
}

bool Flag(const std::vector<std::string>& w, size_t from, const std::string& key) {
    for (size_t i = from; i < w.size(); ++i) {
        if (w[i] == key) return true;
    }
    return false;
}

}  // namespace

namespace {
const char* const SIDES[] = {"Right", "Left"};
const char* const WORLDS[] = {"A", "B"};

bool Plays(const std::string& word, bool& loop) {
    if (word != "loop" && word != "once" && word != "single") return false;
    loop = word == "loop";
    return true;
}
}  // namespace

void Lib::ReadScenes(const std::string& text, const std::string& file) {
    std::istringstream in(text);
    int line = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++line;
        std::vector<std::string> w;
        std::istringstream words(raw.substr(0, raw.find('#')));
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        const std::string& kind = w[0];
        bool loop = false;
        const char* error = nullptr;
        if (kind == "player" && w.size() >= 5 && Plays(w[4], loop)) {
            ReadPlayerRow(w, loop);
        } else if (kind == "turn" && w.size() >= 4) {
            ReadTurnRow(w);
        } else if (kind == "fx4" && w.size() >= 4) {
            ReadFx4Row(w);
        } else if (kind == "sided" && w.size() >= 6 && Plays(w[5], loop)) {
            ReadSidedRow(w, loop);
        } else if (kind == "scene" && w.size() >= 5 && Plays(w[4], loop)) {
            error = ReadSceneRow(w, loop);
        } else {
            error = "unreadable scene row";
        }
        if (error) Log("%s:%d: %s", file.c_str(), line, error);
    }
}

void Lib::ReadPlayerRow(const std::vector<std::string>& w, bool loop) {
    auto& dict = Dictionary("playerScenes");
    const std::string then = Option(w, 5, "then");
    const bool other = Flag(w, 5, "other"), endTrans = Flag(w, 5, "endtrans");
    for (const char* world : WORLDS) {
        for (const char* side : SIDES) {
            const std::string nameHere = w[1] + world + side;
            const SpriteList& frames = List(world[0] == 'A' ? w[2] : w[3]);
            const Trans* t = PlayerTrans(transforms, endTrans ? OtherWorld(world) : world, side);
            const std::string segue = then.empty() ? "" : then + (other ? OtherWorld(world) : world) + side;
            dict[nameHere] = std::make_shared<AnimScene>(frames, loop, Frame0(t), segue);
            if (!Flag(w, 5, "notwin")) worldNameSwap[nameHere] = w[1] + OtherWorld(world) + side;
        }
    }
}

void Lib::ReadTurnRow(const std::vector<std::string>& w) {
    auto& dict = Dictionary("playerScenes");
    for (const char* world : WORLDS) {
        for (int s = 0; s < 2; ++s) {
            const std::string nameHere = w[1] + world + SIDES[s] + "Turn";
            dict[nameHere] = std::make_shared<AnimScene>(List(world[0] == 'A' ? w[2] : w[3]), false,
                                                         Frame0(PlayerTrans(transforms, world, SIDES[s])),
                                                         w[1] + world + SIDES[1 - s]);
            worldNameSwap[nameHere] = w[1] + OtherWorld(world) + SIDES[s] + "Turn";
        }
    }
}

void Lib::ReadFx4Row(const std::vector<std::string>& w) {
    auto& dict = Dictionary(w[1]);
    for (const char* world : WORLDS) {
        for (const char* side : SIDES) {
            dict[w[2] + world + side] =
                std::make_shared<AnimScene>(List(w[3]), false, Frame0(PlayerTrans(transforms, world, side)));
        }
    }
}

void Lib::ReadSidedRow(const std::vector<std::string>& w, bool loop) {
    auto& dict = Dictionary(w[1]);
    const std::string then = Option(w, 6, "then");
    for (const char* world : WORLDS) {
        for (const char* side : SIDES) {
            const Trans* t = std::string(side) == "Right" ? &transforms.flipHoriz : nullptr;
            dict[w[2] + world + side] = std::make_shared<AnimScene>(List(world[0] == 'A' ? w[3] : w[4]), loop,
                                                                    Frame0(t), then.empty() ? "" : then + world + side);
        }
    }
}

const char* Lib::ReadSceneRow(const std::vector<std::string>& w, bool loop) {
    const std::string transName = Option(w, 5, "trans");
    const Trans* t = transName.empty() ? nullptr : TransByName(transName);
    if (!transName.empty() && !t) return "unknown transform";
    std::vector<const Sprite*> frames;
    if (lists.count(w[3]) && !Flag(w, 5, "first")) {
        frames = List(w[3]).frames;
    } else if (lists.count(w[3])) {
        frames = {List(w[3]).frames.empty() ? nullptr : List(w[3]).frames[0]};
    } else {
        frames = {GetSprite(w[3])};
    }
    Dictionary(w[1])[w[2]] = std::make_shared<AnimScene>(frames, loop, Frame0(t), Option(w, 5, "then"));
    if (w[1] == "playerScenes" && w[2] == "hide") worldNameSwap["hide"] = "hide";
    return nullptr;
}
