#pragma once
// Movie: a timeline of sprites and bitmap texts with keyed position, rotation, scale and
// alpha, eased between keys, plus the sounds and named actions of given frames. Read from
// a text file ("Movies/NAME.movie", format in gfx/README.md); a line the reader cannot use
// is one error "FILE:LINE: what" and is skipped, so a movie plays what it could read. Only
// a file without its header or length is not a movie at all.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/easing.h"
#include "platform/colour.h"
#include "platform/math_types.h"
#include "platform/sprite.h"

class Movie {
public:
    // The values of one item at one frame (world units, degrees counter-clockwise).
    struct Pose {
        Vec2 position{0, 0};
        float rotation = 0;
        Vec2 scale{1, 1};
        float alpha = 1;
    };
    // A key: the pose reached at frame, eased there from the previous key.
    struct Key {
        int frame = 0;
        Pose pose;
        EaseFunction ease = &Easing::Linear;
    };
    // A sprite (or a sprite list, one drawing per frame update from its first key), tiled repeatX by
    // repeatY times about its place, or a bitmap text.
    struct Item {
        std::string name;
        int line = 0;  // where the file declares it
        const Sprite* sprite = nullptr;
        const SpriteList* list = nullptr;
        int listFrame = -1;  // >= 0: that drawing of the list only
        bool isText = false;
        std::string text;
        Colour tint;
        int order = 0;
        std::string sortingLayer;
        int repeatX = 1, repeatY = 1;
        bool flipX = false, flipY = false;
        std::vector<Key> keys;  // frames increasing

        // Before the first key the item is not shown; after the last it keeps that pose.
        bool VisibleAt(int frame) const { return !keys.empty() && frame >= keys.front().frame; }
        Pose PoseAt(int frame) const;
        // The sprite, or the list's drawing: the list plays from the first key, looping.
        const Sprite* DrawingAt(int frame) const;
    };
    struct FrameName {
        int frame = 0;
        std::string name;
    };

    // Reads a movie; file names it in the errors. Null when the text is not a movie (its
    // header or length missing or bad). errors gets every "FILE:LINE: what" line.
    static std::shared_ptr<const Movie> Read(std::string_view text, const std::string& file,
                                             std::vector<std::string>& errors);
    // The asset "Movies/NAME.movie", its errors logged one line each; null when it cannot
    // be read or is not a movie (logged too).
    static std::shared_ptr<const Movie> Load(const std::string& name);
    static std::string AssetName(const std::string& name) { return "Movies/" + name + ".movie"; }

    int length = 0;                 // frames at 30 per second; the movie ends on this frame
    bool hasBack = false;           // a fill of back's colour behind everything
    Colour back{0, 0, 0, 1};
    std::vector<Item> items;        // in file order
    std::vector<FrameName> sounds;  // in file order
    std::vector<FrameName> actions;

    static constexpr int MAX_LENGTH = 30 * 60 * 10;  // ten minutes
};
