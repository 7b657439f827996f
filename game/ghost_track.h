#pragma once
// GhostTrack: how the character looked in each counted frame update of a stretch (where
// it stood in level units, the origin shift taken off, its picture and mirroring), kept
// beside a best's replay so the best run can be shown again as a ghost. As text, one frame
// a line: "x y sprite flipX flipY" ("-" for no picture: hidden, in a pipe's mouth, dead).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct GhostFrame {
    float x = 0, y = 0;
    std::string sprite;  // the picture's name; "" while nothing is drawn
    bool flipX = false, flipY = false;
    bool operator==(const GhostFrame&) const = default;
};

struct GhostTrack {
    static constexpr size_t MAX_FRAMES = 30 * 60 * 30;  // half an hour of one stretch
    std::vector<GhostFrame> frames;

    std::string Format() const;
    // nullopt for a text that is no track (a bad line, too many frames, a far position).
    static std::optional<GhostTrack> Parse(std::string_view text);
};
