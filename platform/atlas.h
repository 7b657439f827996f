#pragma once
// The sprite library: every atlas (PNG + ".atlas.json" region list) under Textures/ of the
// data folder, loaded when a sprite is first asked for, and sprites and sprite lists by
// name. A missing name is logged once and answered by a visible placeholder (a 16 x 16
// magenta and black checker), so the caller never gets null.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sprite.h"

// The pixels of one atlas image, RGBA8 with straight alpha, rows from the top. An image
// read from a file is decoded when Sprites::Image first hands it out (a headless run that
// draws nothing never decodes it); file names it until then.
struct AtlasImage {
    std::string name;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    std::string file;
};

class Sprites {
public:
    static const Sprite* Find(const std::string& name);
    // Null for a missing name, without a log line (for callers that have a fallback).
    static const Sprite* TryFind(const std::string& name);
    static const SpriteList* FindList(const std::string& name);
    static const SpriteList* TryFindList(const std::string& name);
    static const Sprite* Placeholder();

    // Loads one atlas file (path of its .atlas.json). A file that does not parse, or whose
    // image is missing, is logged with its name (and line) and adds nothing. False then.
    static bool LoadAtlasFile(const std::string& path);
    // Adds an image made in memory and returns its index (tests, generated pictures).
    static int AddImage(const std::string& name, int width, int height, std::vector<uint8_t> rgba);
    // Adds a sprite on an image; a name already present is replaced.
    static const Sprite* AddSprite(const Sprite& sprite);
    static const SpriteList* AddList(const std::string& name, const std::vector<std::string>& frames);

    static int ImageCount();
    // The image with its pixels (decoded now if they were not yet; an image that no longer
    // decodes is logged once and stays transparent).
    static const AtlasImage& Image(int index);

    // Grows by one at every Reset, so cached textures of old images are dropped.
    static uint32_t Generation();
    // Forgets everything (the next lookup scans the data folder again), for tests.
    static void Reset();
};
