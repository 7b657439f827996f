/*
 * Draws a set's pictures onto one RGBA image for looking over. DrawSheet filters the definitions
 * by name prefix, sorts them by atlas, measures a card for each, flows the cards into rows, then
 * paints them through Painter and enlarges the finished image at the end. Positions are worked out
 * before painting because the image size depends on them. UnknownPrefixes splits the filter text
 * by the same rules, so a caller can report prefixes that match nothing.
 */
#include "tools/art/sheet.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace art {

namespace {

constexpr std::array<uint8_t, 4> BACKGROUND{96, 98, 104, 255};
constexpr std::array<uint8_t, 4> CARD{80, 82, 88, 255};
constexpr std::array<uint8_t, 4> CELL_A{120, 122, 130, 255};
constexpr std::array<uint8_t, 4> CELL_B{108, 110, 118, 255};
constexpr std::array<uint8_t, 4> TEXT{236, 236, 240, 255};
constexpr const char* FONT = "Textures/font-small-chunk-8x8";
constexpr int GAP = 2;
constexpr int MARGIN = 6;

class Painter {
public:
    Painter(int w, int h) : image{w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4))} {}

    // Clipped on all four sides, so a rectangle may hang over the edge or lie outside the image.
    void Rect(int x, int y, int w, int h, const std::array<uint8_t, 4>& c)
    {
        for (int j = std::max(0, y); j < std::min(image.height, y + h); ++j)
            for (int i = std::max(0, x); i < std::min(image.width, x + w); ++i)
                std::copy(c.begin(), c.end(), &image.rgba[static_cast<size_t>((j * image.width + i) * 4)]);
    }

    // Straight alpha over the opaque sheet.
    void Picture(const RgbaImage& p, int x, int y)
    {
        for (int j = 0; j < p.height; ++j)
            for (int i = 0; i < p.width; ++i) {
                const uint8_t* s = &p.rgba[static_cast<size_t>((j * p.width + i) * 4)];
                if (s[3] == 0 || x + i >= image.width || y + j >= image.height)
                    continue;
                uint8_t* d = &image.rgba[static_cast<size_t>(((y + j) * image.width + x + i) * 4)];
                // Alpha is not written, so the sheet stays opaque. A source value of 200 at alpha
                // 128 over 100 gives (25600 + 12700) / 255 = 150.
                for (int k = 0; k < 3; ++k)
                    d[k] = static_cast<uint8_t>((s[k] * s[3] + d[k] * (255 - s[3])) / 255);
            }
    }

    RgbaImage image;
};

// Maps a character to its drawing number in the font list: letters of either case 0 to 25, digits
// 28 to 37, punctuation from 38 in the order of rest, so '7' gives 35 and '-' gives 47. Others,
// such as a space or an underscore, give -1.
int GlyphIndex(char c)
{
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'z')
        return c - 'a';
    if (c >= '0' && c <= '9')
        return 28 + (c - '0');
    const std::string rest = "%?!.,@'\"\\-+()=/";
    size_t i = rest.find(c);
    return i == std::string::npos ? -1 : 38 + static_cast<int>(i);
}

struct Card {
    // Points into the set's own definitions, so the set must not change while the cards are in
    // use.
    const SpriteDef* def;
    std::string label;
    int w = 0;
    int h = 0;
};

} // namespace

// Empty parts, as in "gem,,bat" or after a final comma, are passed over rather than reported.
std::vector<std::string> UnknownPrefixes(const SpriteSet& set, const std::string& only)
{
    std::vector<std::string> unknown;
    size_t start = 0;
    while (start <= only.size()) {
        size_t comma = only.find(',', start);
        std::string prefix = only.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        bool found = false;
        for (const SpriteDef& d : set.Defs())
            found = found || (!prefix.empty() && d.name.rfind(prefix, 0) == 0);
        if (!prefix.empty() && !found)
            unknown.push_back(prefix);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return unknown;
}

RgbaImage DrawSheet(const SpriteSet& set, const Palette& palette, const SheetOptions& options)
{
    const SpriteDef* font = set.Find(FONT);
    std::vector<Card> cards;
    std::vector<const SpriteDef*> defs;
    // An empty filter takes everything, but one made of commas alone takes nothing, because empty
    // prefixes are skipped.
    auto wanted = [&](const std::string& name) {
        if (options.only.empty())
            return true;
        size_t start = 0;
        for (;;) {  // comma-separated prefixes
            size_t comma = options.only.find(',', start);
            std::string prefix = options.only.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            if (!prefix.empty() && name.rfind(prefix, 0) == 0)
                return true;
            if (comma == std::string::npos)
                return false;
            start = comma + 1;
        }
    };
    for (const SpriteDef& d : set.Defs())
        if (wanted(d.name))
            defs.push_back(&d);
    // Game sprites first, then text and interface, the window icons last.
    auto rank = [](const std::string& atlas) {
        return atlas == "sprites" ? 0 : atlas == "text" ? 1 : atlas == "ui" ? 2 : 3;
    };
    // The stable sort keeps the order of definition inside an atlas.
    std::stable_sort(defs.begin(), defs.end(),
                     [&](const SpriteDef* a, const SpriteDef* b) { return rank(a->atlas) < rank(b->atlas); });
    for (const SpriteDef* d : defs) {
        Card c{d, d->name, 0, 0};
        if (d->isList) {
            c.label += ' ';
            c.label += std::to_string(d->FrameCount());
            c.label += 'f';
        }
        int frames = static_cast<int>(d->drawings.size());
        // The label at 6 pixels a character or the drawings in one row, whichever is wider, plus
        // GAP on both sides. Three drawings 16 wide need 3 * 18 - 2 = 52, so the card is 56 wide
        // unless the label has more than eight characters.
        c.w = std::max(static_cast<int>(c.label.size()) * 6, frames * (d->width + GAP) - GAP) + 2 * GAP;
        c.h = 8 + GAP + d->height + 2 * GAP;
        if (c.w > options.width - 2 * MARGIN) {  // wrap the drawings of a long list
            // At least 1, so that a drawing wider than the sheet does not lead to a division by
            // zero in the next step.
            int perRow = std::max(1, (options.width - 2 * MARGIN - 2 * GAP) / (d->width + GAP));
            // Rounds up: 10 drawings at 4 a row take 13 / 4 = 3 rows.
            int rows = (frames + perRow - 1) / perRow;
            c.w = std::max(static_cast<int>(c.label.size()) * 6, perRow * (d->width + GAP) - GAP) + 2 * GAP;
            c.h = 8 + GAP + rows * (d->height + GAP) + 2 * GAP;
        }
        cards.push_back(c);
    }
    // Flow layout.
    std::vector<std::pair<int, int>> at;
    int x = MARGIN, y = MARGIN, row = 0, used = 0;
    for (const Card& c : cards) {
        // A card too wide for the sheet stays where it is when it comes first in its row; wrapping
        // it would only leave an empty row above.
        if (x + c.w > options.width - MARGIN && x > MARGIN) {
            x = MARGIN;
            y += row + MARGIN;
            row = 0;
        }
        at.emplace_back(x, y);
        x += c.w + MARGIN;
        // x already includes the margin to the right of the card, so used is the full width of the
        // longest row.
        used = std::max(used, x);
        row = std::max(row, c.h);
    }
    // The sheet shrinks to its cards; with none it is 12 by 12.
    Painter p(std::max(used, 2 * MARGIN), y + row + MARGIN);
    p.Rect(0, 0, p.image.width, p.image.height, BACKGROUND);
    for (size_t i = 0; i < cards.size(); ++i) {
        const Card& c = cards[i];
        auto [cx, cy] = at[i];
        p.Rect(cx, cy, c.w, c.h, CARD);
        // The label in the game's font, drawn in one light colour, 6 pixels a character.
        for (size_t k = 0; k < c.label.size(); ++k) {
            int g = GlyphIndex(c.label[k]);
            // A missing font or glyph skips the character, but k still advances, so the later ones
            // keep their places.
            if (!font || g < 0 || g >= static_cast<int>(font->drawings.size()))
                continue;
            // Index 0 is transparent, and pixels with a red value of 128 or less are left out,
            // which keeps just the light part of the glyph.
            const Canvas& glyph = font->drawings[static_cast<size_t>(g)];
            for (int j = 0; j < glyph.Height(); ++j)
                for (int gx = 0; gx < glyph.Width(); ++gx)
                    if (glyph.At(gx, j) && palette.At(glyph.At(gx, j)).rgba[0] > 128)
                        p.Rect(cx + GAP + static_cast<int>(k) * 6 + gx - 1, cy + GAP + j, 1, 1, TEXT);
        }
        const SpriteDef* d = c.def;
        // Recovers the row length from the card's width: 56 gives (56 - 4 + 2) / 18 = 3 for three
        // drawings 16 wide. This must stay in step with the measuring above, or drawings would
        // leave their card.
        int perRow = std::max(1, (c.w - 2 * GAP + GAP) / (d->width + GAP));
        for (int f = 0; f < static_cast<int>(d->drawings.size()); ++f) {
            int fx = cx + GAP + (f % perRow) * (d->width + GAP);
            int fy = cy + GAP + 8 + GAP + (f / perRow) * (d->height + GAP);
            // A soft checker shows where the picture is transparent.
            for (int j = 0; j < d->height; j += 4)
                for (int k = 0; k < d->width; k += 4)
                    p.Rect(fx + k, fy + j, std::min(4, d->width - k), std::min(4, d->height - j),
                           ((j + k) / 4) % 2 ? CELL_A : CELL_B);
            p.Picture(ToRgba(d->drawings[static_cast<size_t>(f)], palette), fx, fy);
        }
    }
    // Scales of 1 and below return the sheet as painted, so the divisions by s further down never
    // meet zero.
    if (options.scale <= 1)
        return p.image;
    int s = options.scale;
    RgbaImage big{p.image.width * s, p.image.height * s,
                  std::vector<uint8_t>(static_cast<size_t>(p.image.width * s * p.image.height * s * 4))};
    // At s = 3, target column 7 reads source column 7 / 3 = 2.
    for (int j = 0; j < big.height; ++j)
        for (int i = 0; i < big.width; ++i)
            std::copy_n(&p.image.rgba[static_cast<size_t>(((j / s) * p.image.width + i / s) * 4)], 4,
                        &big.rgba[static_cast<size_t>((j * big.width + i) * 4)]);
    return big;
}

} // namespace art
