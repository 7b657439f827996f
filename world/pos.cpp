/*
 * Moves and measures grid cells and turns path texts into lists of them. TryParsePath does all the
 * parsing: ReadNumber judges each number and Quote shortens a bad one for the message. ParsePath
 * and ParsePathDist build on it and drop the reason for a failure.
 */
#include "world/pos.h"

#include <charconv>
#include <cstdlib>

// The order of the tests fixes the route: (0,0) to (2,3) goes down three rows, then right two; the
// way back goes left two, then up three, turning at the same cell (0,3). At dest nothing moves.
void Pos::Step(Pos dest) {
    if (dest.x < x) {
        --x;
    } else if (y < dest.y) {
        ++y;
    } else if (x < dest.x) {
        ++x;
    } else if (dest.y < y) {
        --y;
    }
}

TileDir Pos::DirTo(Pos p) const {
    if (p.x == x) {
        if (p.y < y) return TileDir::UP;
        if (p.y > y) return TileDir::DOWN;
        return TileDir::NONE;
    }
    if (p.y == y) {
        return p.x < x ? TileDir::LEFT : TileDir::RIGHT;
    }
    return TileDir::NONE;
}

int Pos::DistTo(Pos p) const { return std::abs(p.x - x) + std::abs(p.y - y); }

std::vector<Pos> Pos::GetNeighbours(bool eightWay, bool andCenter) const {
    std::vector<Pos> around;
    around.reserve(9);
    around.push_back({x, y - 1});
    if (eightWay) around.push_back({x + 1, y - 1});
    around.push_back({x + 1, y});
    if (eightWay) around.push_back({x + 1, y + 1});
    around.push_back({x, y + 1});
    if (eightWay) around.push_back({x - 1, y + 1});
    around.push_back({x - 1, y});
    if (eightWay) around.push_back({x - 1, y - 1});
    if (andCenter) around.push_back(*this);
    return around;
}

// Row numbers grow downwards, so y changes sign before its offset is added.
Vec3 Pos::ToVector3(float scale, float offsetX, float offsetY, float offsetZ) const {
    return {float(x) * scale + offsetX, -float(y) * scale + offsetY, offsetZ};
}

std::string Pos::ToString() const {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

namespace {

// A decimal integer with an optional sign, surrounded by optional blanks.
bool ReadNumber(std::string_view text, int32_t& value) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // from_chars takes a minus sign but no plus, so a plus is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: "12x" converts without an error but stops before the x, and a number
    // beyond 32 bits reports an error.
    return error == std::errc() && end == text.data() + text.size();
}

std::string Quote(std::string_view text) {
    constexpr size_t SHOWN = 24;  // enough to find the spot, never a megabyte of it
    return "'" + std::string(text.substr(0, SHOWN)) + (text.size() > SHOWN ? "...'" : "'");
}

}  // namespace

bool Pos::TryParsePath(std::string_view text, bool loop, std::vector<Pos>& points,
                       std::string* error) {
    points.clear();
    const auto fail = [&](const std::string& why) {
        if (error) *error = why;
        points.clear();
        return false;
    };
    std::string accumulator;  // every character but the separators "[" and ">"
    size_t accumulatorStart = 0;
    bool haveX = false;
    int32_t pendingX = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Only ',' and ']' end a number. A blank before '>' lands in the next number's text, where
        // ReadNumber trims it.
        if (c == '[' || c == '>') {
            continue;
        }
        if (c != ',' && c != ']') {
            if (accumulator.empty()) accumulatorStart = i;
            accumulator += c;
            continue;
        }
        int32_t number = 0;
        if (!ReadNumber(accumulator, number)) {
            // Positions count from 1. With no text gathered the separator itself is named: "[,5]"
            // gives character 2, "[3,x]" character 4.
            return fail("unreadable number " + Quote(accumulator) + " at character " +
                        std::to_string((accumulator.empty() ? i : accumulatorStart) + 1));
        }
        accumulator.clear();
        if (c == ',') {
            if (haveX) {
                return fail("a point with more than two numbers at character " +
                            std::to_string(i + 1));
            }
            pendingX = number;
            haveX = true;
        } else {
            if (!haveX) {
                return fail("a point without a comma at character " + std::to_string(i + 1));
            }
            points.push_back({pendingX, number});
            haveX = false;
        }
    }
    // Blanks after the last ']' are accepted, but "[3,5" still holds an x and fails. An empty text
    // passes with no points.
    bool restBlank = true;
    for (const char s : accumulator) restBlank = restBlank && (s == ' ' || s == '\t' || s == '\r' || s == '\n');
    if (haveX || !restBlank) {
        return fail("unfinished point at the end of the path");
    }
    if (loop && points.size() > 2) {
        if (points.front() == points.back()) {
            points.pop_back();
        } else {
            // The last point is in place and the first comes round with the next lap, so only the
            // inner points are added. The size test above keeps the unsigned start at 1 or more.
            for (size_t i = points.size() - 2; i >= 1; --i) {
                points.push_back(points[i]);
            }
        }
    }
    if (error) error->clear();
    return true;
}

std::vector<Pos> Pos::ParsePath(std::string_view text, bool loop) {
    std::vector<Pos> points;
    TryParsePath(text, loop, points);
    return points;
}

int Pos::ParsePathDist(std::string_view text) {
    const std::vector<Pos> points = ParsePath(text, true);
    return points.size() < 2 ? 0 : points[0].DistTo(points[1]);
}
