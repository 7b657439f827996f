/*
 * Draws a string as one scene object per character, with pictures from spriteInserts where the
 * text holds a marker such as "~0~". UpdateText runs the whole layout: RecycleGlyphs parks the old
 * glyphs, BreakIntoLines fills the lines and PlaceGlyphs positions them. LineReading carries the
 * measures of the line being read through AddGlyph, AddSpace and WrapLine. In a line, a null entry
 * is a space, and entries and text stay equally long. Changed layout fields show after the next
 * UpdateText.
 */
#include "gfx/sprite_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <sstream>

#include "gfx/lib.h"
#include "platform/atlas.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"
#include "platform/template.h"
#include "platform/template_values.h"
#include "platform/ui_parts.h"

namespace {

// Changes A to Z only; other bytes pass through, whatever the locale.
unsigned char Lower(char c) {
    return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c);
}

// Halves to even, as the layout rounds its starting points.
float RoundEven(float v) { return std::nearbyint(v); }

// A glyph object gets its drawing part first, in TakeGlyph, so part 0 is the one to switch on and
// off.
Component* GlyphPart(const SceneObject& glyph) { return glyph.PartCount() ? glyph.Part(0) : nullptr; }

}  // namespace

// A character's place in SMALL_FONT_GLYPHS is its frame number in the font. Null for a space, an
// unknown character or a font list that is absent or too short; BreakIntoLines lays all of these
// out as a space.
const Sprite* SpriteText::Glyph(char c) {
    // The font's drawings follow the glyph order; the sprite library is asked each time, so
    // a library read again is followed at once.
    static const std::string FONT = Lib::SMALL_FONT;
    const std::string_view order = Lib::SMALL_FONT_GLYPHS;
    const size_t index = order.find(char(Lower(c)));
    if (c == ' ' || index == std::string_view::npos) return nullptr;
    const SpriteList* font = Sprites::TryFindList(FONT);
    return font && index < font->frames.size() ? font->frames[index] : nullptr;
}

void SpriteText::SetText(std::string_view str) {
    text.assign(str);
    UpdateText();
}

// Switches the drawing parts and leaves the layout alone, so showing the text again needs no new
// one. The value is also kept for glyphs that TakeGlyph hands out later. Hiding before a pool
// exists destroys the object's children instead.
void SpriteText::SetVisible(bool value) {
    visible = value;
    if (!value && !spritePoolAnchor) {
        DestroySprites();
        return;
    }
    for (int i = 0; i < lineCount; ++i) {
        for (SceneObject* glyph : lines[size_t(i)].entries) {
            if (Component* part = glyph ? GlyphPart(*glyph) : nullptr) part->SetEnabled(value);
        }
    }
}

// The anchor is a child of the text object, so DestroySprites removes it and the parked glyphs
// along with the rest.
void SpriteText::InitPool() {
    spritePool.clear();
    spritePoolAnchor = Object().GetScene().Create("pool", &Object());
}

// Forgets the pointers to glyphs and anchor before destroying the objects. The null anchor makes
// the next UpdateText build a new pool.
void SpriteText::DestroySprites() {
    for (Line& line : lines) line.entries.clear();
    lineCount = 0;
    inserts.clear();
    spritePool.clear();
    spritePoolAnchor = nullptr;
    Scene& scene = Object().GetScene();
    for (int i = Object().ChildCount() - 1; i >= 0; --i) scene.Destroy(Object().Child(i));
}

// glyphName must be set beforehand. A pooled glyph keeps the kind of part it was created with, so
// onCanvas has to be settled before the first layout.
SceneObject* SpriteText::TakeGlyph() {
    SceneObject* glyph = nullptr;
    if (!spritePool.empty()) {
        glyph = spritePool.back();
        spritePool.pop_back();
        glyph->SetParent(&Object(), false);
    } else {
        glyph = Object().GetScene().Create(glyphName, &Object());
        if (onCanvas) glyph->Add<UiImage>();
        else glyph->Add<SpriteRenderer>();
    }
    glyph->name.assign(glyphName);
    glyph->SetLocalScale(DEFAULT_SCALE);
    // RecycleGlyphs switched the part off, so a reused glyph needs its state set again.
    if (Component* part = GlyphPart(*glyph)) part->SetEnabled(visible);
    return glyph;
}

void SpriteText::SetGlyph(SceneObject& glyph, const Sprite* sprite, Colour colour) {
    if (auto* image = glyph.Get<UiImage>()) {
        image->sprite = sprite;
        image->colour = colour;
    } else if (auto* renderer = glyph.Get<SpriteRenderer>()) {
        renderer->sprite = sprite;
        renderer->colour = colour;
        renderer->SetSortingLayer(sortingLayerName);
    }
}

// Null for a space. AddGlyph gives each glyph a sprite that is not null, which is why WrapLine and
// PlaceGlyphs use the result for glyph entries unchecked.
const Sprite* SpriteText::SpriteOf(const SceneObject* glyph) {
    if (!glyph) return nullptr;
    if (const auto* image = glyph->Get<UiImage>()) return image->sprite;
    if (const auto* renderer = glyph->Get<SpriteRenderer>()) return renderer->sprite;
    return nullptr;
}

// Line objects are kept between layouts and refilled; those from lineCount on are left over from
// earlier, longer texts and must not be read.
SpriteText::Line& SpriteText::StartLine() {
    if (size_t(lineCount) == lines.size()) lines.emplace_back();
    Line& line = lines[size_t(lineCount++)];
    line.entries.clear();
    line.text.clear();
    line.width = line.height = 0;
    return line;
}

// Each started line has to be ended once, as TextTop relies on the sum of the heights.
void SpriteText::EndLine(float lineWidth, float lineHeight) {
    Line& line = lines[size_t(lineCount - 1)];
    line.width = lineWidth;
    line.height = lineHeight;
    lineHeightsTotal += lineHeight;
}

// The order matters: recycling walks the old lines, wrapping needs the new width, and placing
// needs finished line widths and the total height.
void SpriteText::UpdateText() {
    RecycleGlyphs();
    width = rect.x;
    height = rect.y;
    lowered.assign(text);
    for (char& c : lowered) c = char(Lower(c));
    BreakIntoLines();
    PlaceGlyphs();
}

void SpriteText::RecycleGlyphs() {
    if (!spritePoolAnchor) {
        DestroySprites();
        InitPool();
    }
    for (int i = 0; i < lineCount; ++i) {
        for (SceneObject* glyph : lines[size_t(i)].entries) {
            if (!glyph) continue;
            // The anchor does not hide what is under it, so the part is switched off here; the old
            // characters would go on being drawn otherwise.
            if (Component* part = GlyphPart(*glyph)) part->SetEnabled(false);
            glyph->SetParent(spritePoolAnchor, false);
            spritePool.push_back(glyph);
        }
    }
    inserts.clear();
    lineCount = 0;
    lineHeightsTotal = 0;
}

// A line starts at lineSpacing high and grows with taller sprites. Empty text still gives one
// empty line.
void SpriteText::BreakIntoLines() {
    StartLine();
    LineReading reading;
    reading.height = lineSpacing;
    const size_t n = lowered.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = lowered[i];
        const size_t at = i;
        // Each of these ends a line by itself, so two in a row leave an empty line between them.
        if (c == '|' || c == '\n' || c == '\r') {
            EndLine(reading.width, reading.height);
            StartLine();
            reading = LineReading();
            reading.height = lineSpacing;
            continue;
        }
        // Without inserts, or as the last character, "~" is laid out as a space.
        if (c == '~' && !spriteInserts.empty() && i + 1 < n) {
            const Sprite* picture = ReadInsert(i);
            // A marker without a picture leaves neither a glyph nor a gap.
            if (!picture) continue;
            AddGlyph(c, at, picture, true, reading);
        } else if (const Sprite* sprite = c == '~' ? nullptr : Glyph(c)) {
            AddGlyph(c, at, sprite, false, reading);
        } else {
            AddSpace(reading);
        }
        // With width 48 and border 4 a line may be 40 wide; exactly 40 still fits.
        if (wordWrap && reading.width > width - 2 * border) WrapLine(reading);
    }
    EndLine(reading.width, reading.height);
}

// Moves i to the last character of the marker, and the caller's loop steps past it. In "~12~a" i
// goes from 0 to 3 and picture 12 is returned; in "~12a", with no closing mark, i stops at 2. The
// caller guarantees a character after the first "~".
const Sprite* SpriteText::ReadInsert(size_t& i) const {
    const size_t n = lowered.size();
    size_t j = i + 1;
    size_t index = 0;
    bool outside = false;
    while (j < n && lowered[j] >= '0' && lowered[j] <= '9') {
        // Adding digits stops once the number is out of range, so a long run of them cannot
        // overflow; the digits are still skipped.
        if (!outside) index = index * 10 + size_t(lowered[j] - '0');
        outside = outside || index >= spriteInserts.size();
        ++j;
    }
    // No digits: "~~" is skipped whole, while in "~a" only the mark is dropped and the letter is
    // read as usual.
    if (j == i + 1) {
        if (lowered[j] == '~') i = j;
        return nullptr;
    }
    i = j < n && lowered[j] == '~' ? j : j - 1;
    return outside ? nullptr : spriteInserts[index];
}

void SpriteText::AddGlyph(char c, size_t at, const Sprite* sprite, bool insert, LineReading& reading) {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, at).ptr;
    // An "a" at position 7 of the text is named "char-a7". For a picture, the position is that of
    // its opening "~".
    glyphName.assign("char-");
    glyphName.push_back(c);
    glyphName.append(digits, end);
    SceneObject* glyph = TakeGlyph();
    SetGlyph(*glyph, sprite, insert ? Colour{} : color);
    if (insert) inserts.push_back(glyph);
    reading.height = std::max(reading.height, float(sprite->h));
    Line& line = CurrentLine();
    // Tracking goes between two neighbouring glyphs, not at a line's start or after a space:
    // widths 5 and 6 with tracking 1 make 12.
    if (!line.entries.empty() && line.entries.back()) {
        reading.width += tracking;
        reading.wordWidth += tracking;
    }
    line.entries.push_back(glyph);
    line.text.push_back(c);
    reading.width += float(sprite->w);
    reading.wordWidth += float(sprite->w);
}

void SpriteText::AddSpace(LineReading& reading) {
    Line& line = CurrentLine();
    // Taken at the first space after a word, so further spaces do not count towards the width of a
    // line cut there.
    if (!line.entries.empty() && line.entries.back()) reading.widthToLastWord = reading.width;
    line.entries.push_back(nullptr);
    line.text.push_back(' ');
    // Index at which the word after this space begins; WrapLine cuts there.
    reading.afterSpace = line.entries.size();
    reading.width += whitespaceLength;
    reading.wordWidth = 0;
}

// Called right after an entry was added, so the line is never empty here. Without a space in the
// line the last glyph moves on; otherwise the line is cut after its last space.
void SpriteText::WrapLine(LineReading& reading) {
    Line& line = CurrentLine();
    if (reading.afterSpace == 0 && line.entries.back()) {
        // One word wider than the box: its last glyph starts the next line.
        SceneObject* glyph = line.entries.back();
        const char last = line.text.back();
        const float glyphWidth = float(SpriteOf(glyph)->w);
        line.entries.pop_back();
        line.text.pop_back();
        const bool tracked = !line.entries.empty() && line.entries.back();
        // Takes off the glyph and the tracking added before it. With glyphs 6 wide, tracking 1 and
        // room for 20, the fourth makes 27; the line ends at 27 - 6 - 1 = 20 and the next begins
        // at 6.
        EndLine(reading.width - glyphWidth - (tracked ? tracking : 0), reading.height);
        Line& next = StartLine();
        next.entries.push_back(glyph);
        next.text.push_back(last);
        reading.width = reading.wordWidth = glyphWidth;
        reading.height = lineSpacing;
        reading.widthToLastWord = 0;
        return;
    }
    // The word being read moves to the next line, which keeps the line's height.
    EndLine(reading.widthToLastWord, reading.height);
    Line& next = StartLine();
    // Fetched by index after StartLine, which may have grown lines, rather than through the
    // earlier reference.
    Line& full = lines[size_t(lineCount - 2)];
    // If the "d" of "ab cd" overflows, afterSpace is 3: "cd" moves on, and the full line keeps
    // "ab" and the space but has the width of "ab" alone. The copy has to come before the resize.
    next.entries.assign(full.entries.begin() + ptrdiff_t(reading.afterSpace), full.entries.end());
    next.text.assign(full.text, reading.afterSpace);
    full.entries.resize(reading.afterSpace);
    full.text.resize(reading.afterSpace);
    reading.width = reading.wordWidth;
    reading.widthToLastWord = 0;
    reading.afterSpace = 0;
}

// Upper edge of the first line, with y upwards from the middle of the box. Centred lines totalling
// 16 start at 8 and end at -8. Halves go to the even number: a total of 5 starts at 2, one of 7 at
// 4.
float SpriteText::TextTop() const {
    switch (alignVert) {
        case AlignVert::CENTER: return RoundEven(lineHeightsTotal / 2);
        case AlignVert::BOTTOM: return RoundEven(lineHeightsTotal + border - height / 2);
        default: return RoundEven(height / 2 - border);
    }
}

// Worked out per line from its own width. Right-aligned in a box 48 wide without border, a line of
// 20 starts at 4 and ends at 24.
float SpriteText::LineLeft(const Line& line) const {
    switch (alignHoriz) {
        case AlignHoriz::CENTER: return RoundEven(-line.width / 2);
        case AlignHoriz::RIGHT: return RoundEven(width / 2 - (line.width + border));
        default: return RoundEven(border - width / 2);
    }
}

// Steps half a line down before and after each line, so glyphs sit on its middle: two lines of 8
// from top 8 lie at 4 and -4. The steps in x must match what AddGlyph and AddSpace counted, or the
// alignment no longer fits the line widths.
void SpriteText::PlaceGlyphs() {
    const float top = TextTop();
    float y = 0;
    for (int i = 0; i < lineCount; ++i) {
        const Line& line = lines[size_t(i)];
        const float left = LineLeft(line);
        y -= line.height / 2;
        float x = 0;
        for (size_t k = 0; k < line.entries.size(); ++k) {
            SceneObject* glyph = line.entries[k];
            if (!glyph) {
                x += whitespaceLength;
                continue;
            }
            if (k > 0 && line.entries[k - 1]) x += tracking;
            const float half = float(SpriteOf(glyph)->w) / 2;
            x += half;
            glyph->SetLocalPosition(Vec3(left + x, top + y, -0.01f));
            x += half;
        }
        y -= line.height / 2;
    }
    // An insert's picture is centred in its slot, whatever its pivot.
    for (SceneObject* glyph : inserts) {
        const Sprite& sprite = *SpriteOf(glyph);
        // A pivot of 0.5, 0.5 needs no shift. For a 10 by 8 picture with pivot 0, 0 it is 5 and 4,
        // taken off the slot position set above.
        const Vec2 centre((0.5f - sprite.pivotX) * float(sprite.w), (0.5f - sprite.pivotY) * float(sprite.h));
        glyph->SetLocalPosition(glyph->LocalPosition() - Vec3(centre, 0));
    }
}

// Fills a SpriteText from template values. An unknown alignment word is reported through Bad and
// falls back to left or top.
void SpriteText::RegisterTemplatePart() {
    Template::RegisterPart(KIND, [](SceneObject& object, const TemplateValues& r) {
        auto* text = object.Add<SpriteText>();
        text->text = r.Text("text", "");
        text->tracking = r.Number("tracking", 0);
        const std::string horiz = r.Text("alignHoriz", "left");
        text->alignHoriz = horiz == "center" ? AlignHoriz::CENTER
                           : horiz == "right" ? AlignHoriz::RIGHT : AlignHoriz::LEFT;
        if (horiz != "left" && horiz != "center" && horiz != "right") r.Bad("alignHoriz", horiz, "left, center or right");
        const std::string vert = r.Text("alignVert", "top");
        text->alignVert = vert == "center" ? AlignVert::CENTER
                          : vert == "bottom" ? AlignVert::BOTTOM : AlignVert::TOP;
        if (vert != "top" && vert != "center" && vert != "bottom") r.Bad("alignVert", vert, "top, center or bottom");
        text->lineSpacing = r.Number("lineSpacing", 8);
        text->wordWrap = r.Bool("wordWrap", false);
        text->whitespaceLength = r.Number("whitespaceLength", 4);
        text->rect = r.Numbers<2>("rect", Vec2(48, 16));
        text->border = r.Number("border", 0);
        text->color = r.ColourOf("colour");
        text->sortingLayerName = r.Text("sortingLayer", "Default");
        text->onCanvas = r.Bool("canvas", true);
        // Names are separated by white space, and their order gives the marker numbers: the third
        // name is "~2~".
        std::istringstream names(r.Text("inserts"));
        for (std::string name; names >> name;) text->spriteInserts.push_back(Sprites::Find(name));
        text->visible = r.Bool("visible", true);
        // Comes last, because the first layout already uses the fields above, onCanvas and visible
        // among them.
        text->UpdateText();
    });
}
