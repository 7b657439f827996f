#pragma once
// SpriteText: text in the 8x8 bitmap font, one glyph object per character under the text's
// object, laid out in lines inside a box (rect, centred on the object) with alignment,
// tracking, word wrap, "|" and line-feed breaks and "~N~" picture inserts (entry N of
// spriteInserts, drawn untinted). Text is lower-cased; a character the font lacks takes the
// width of a space. Glyph objects are recycled through the text's own pool (a child named
// "pool"), so laying the same or a shorter text out again makes no new objects and, once
// the line lists have grown, allocates nothing.
//
// On the interface canvas (onCanvas, the default) a glyph is a UiImage; in the world it is
// a SpriteRenderer on sortingLayerName. Templates build it as <SpriteText text="paused"
// alignHoriz="center" .../> once RegisterTemplatePart has run (the catalogue does).

#include <string>
#include <string_view>
#include <vector>

#include "platform/colour.h"
#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/sprite.h"

class SpriteText : public Component {
public:
    enum class AlignHoriz { LEFT, CENTER, RIGHT };
    enum class AlignVert { TOP, CENTER, BOTTOM };
    static constexpr const char* KIND = "SpriteText";
    const char* KindName() const override { return KIND; }

    // text = str, then UpdateText.
    void SetText(std::string_view str);
    // Lays the text out again; the glyph objects of the last layout go back to the pool.
    void UpdateText();
    // Enables or disables every glyph; hiding a text never laid out clears its children.
    void SetVisible(bool value);
    bool Visible() const { return visible; }
    // A new empty pool under a new child "pool".
    void InitPool();
    // Forgets the lines and the pool and destroys every child object of the text.
    void DestroySprites();

    // One laid-out line: its glyph objects (null for a space), one character of text each
    // ("~" for a picture).
    struct Line {
        std::vector<SceneObject*> entries;
        std::string text;
        float width = 0, height = 0;
    };
    int LineCount() const { return lineCount; }
    const Line& GetLine(int index) const { return lines[size_t(index)]; }
    float LineHeightsTotal() const { return lineHeightsTotal; }

    // The glyph of a character (upper case folds to lower); null when the font has none.
    static const Sprite* Glyph(char c);
    // Lets templates hold <SpriteText/> (values as the fields below, colour "r g b a",
    // rect "w h", alignHoriz left|center|right, alignVert top|center|bottom, inserts of
    // sprite names, canvas 0|1).
    static void RegisterTemplatePart();
    static inline const Vec3 DEFAULT_SCALE{1, 1, 1};

    std::string text = "text";
    float tracking = 0;  // extra space between two adjacent glyphs
    AlignHoriz alignHoriz = AlignHoriz::LEFT;
    AlignVert alignVert = AlignVert::TOP;
    float lineSpacing = 8;  // the least height of a line
    bool wordWrap = false;  // break lines wider than the box
    float whitespaceLength = 4;
    Vec2 rect{48, 16};  // the box; width and height take its size at every layout
    float width = 48, height = 16;
    float border = 0;  // inner margin of the box
    Colour color;
    std::string sortingLayerName = "Default";
    bool onCanvas = true;  // set before the first layout
    std::vector<const Sprite*> spriteInserts;

private:
    SceneObject* TakeGlyph();
    void SetGlyph(SceneObject& glyph, const Sprite* sprite, Colour colour);
    static const Sprite* SpriteOf(const SceneObject* glyph);
    Line& StartLine();
    Line& CurrentLine() { return lines[size_t(lineCount - 1)]; }
    void EndLine(float lineWidth, float lineHeight);

    // The line being read: its width and height, the width of the word being read, the
    // width up to the end of the line's previous word, and the entry index just after the
    // line's last space (0: none).
    struct LineReading {
        float width = 0, height = 0, wordWidth = 0, widthToLastWord = 0;
        size_t afterSpace = 0;
    };
    // The last layout's glyphs go back to the pool and its lines are forgotten.
    void RecycleGlyphs();
    // Reads the lowered text into lines of glyphs, breaking at "|" and line feeds and,
    // with wordWrap, at the box's inner width.
    void BreakIntoLines();
    // The picture of the "~N~" insert whose "~" is at lowered[i], i moved to its last
    // character; null when it places nothing ("~~", "~" before anything but a digit, N
    // past the inserts or naming none).
    const Sprite* ReadInsert(size_t& i) const;
    // Appends a glyph (at: the character's index in the text, for its object's name).
    void AddGlyph(char c, size_t at, const Sprite* sprite, bool insert, LineReading& reading);
    // Appends a space: a space, or a character the font lacks.
    void AddSpace(LineReading& reading);
    // A line grown wider than the box: its last word moves to a new line, or, when the line
    // is one word, its last glyph does.
    void WrapLine(LineReading& reading);
    // Sets every glyph's position from the alignment, line by line.
    void PlaceGlyphs();
    // The x of a line's first glyph edge and the y of the first line's top, view units
    // from the text's centre.
    float LineLeft(const Line& line) const;
    float TextTop() const;

    bool visible = true;
    std::vector<Line> lines;  // the first lineCount are in use; the rest keep their capacity
    int lineCount = 0;
    float lineHeightsTotal = 0;
    std::vector<SceneObject*> spritePool;  // idle glyph objects
    SceneObject* spritePoolAnchor = nullptr;
    std::vector<SceneObject*> inserts;  // the picture glyphs of the last layout
    std::string lowered;
    std::string glyphName;
};
