// Text stays readable on a handheld's 1280x800 screen: on every front-end screen and over
// the game, with its pause panel up, each glyph of the bitmap font is drawn at least
// 9 window pixels tall.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/sprite_text.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_parts.h"
#include "platform/view_layout.h"
#include "tests/app/headless_engine.h"

namespace {

constexpr float SMALLEST_PIXELS = 9;

// The drawn height in view units of every glyph of every active text under object.
void GlyphHeights(const SceneObject& object, float parentScale, std::vector<std::pair<std::string, float>>& out) {
    if (!object.ActiveInHierarchy()) return;
    const float scale = parentScale * std::abs(object.LocalScale().y);
    if (object.Get<SpriteText>()) {
        for (int i = 0; i < object.ChildCount(); ++i) {
            const SceneObject& glyph = *object.Child(i);
            if (!glyph.ActiveInHierarchy()) continue;
            const float glyphScale = scale * std::abs(glyph.LocalScale().y);
            if (const auto* image = glyph.Get<UiImage>(); image && image->sprite) {
                out.push_back({object.name, image->DrawnSize().y * glyphScale});
            } else if (const auto* renderer = glyph.Get<SpriteRenderer>(); renderer && renderer->sprite) {
                out.push_back({object.name, float(renderer->sprite->h) * glyphScale});
            }
        }
    }
    for (int i = 0; i < object.ChildCount(); ++i) GlyphHeights(*object.Child(i), scale, out);
}

class TextSizeTest : public HeadlessEngine {
protected:
    // Every glyph of the scene drawn at least SMALLEST_PIXELS tall at 1280x800; the count
    // of glyphs seen, so a screen without text cannot pass by accident.
    int CheckGlyphs(const std::string& where) {
        const float pixelsPerUnit = ViewLayout::Fit(1280, 800).scale;
        std::vector<std::pair<std::string, float>> heights;
        const Scene& scene = engine->GetScene();
        for (int i = 0; i < scene.TopCount(); ++i) GlyphHeights(*scene.Top(i), 1, heights);
        for (const auto& [text, height] : heights) {
            EXPECT_GE(height * pixelsPerUnit, SMALLEST_PIXELS) << where << ": a glyph of '" << text << "'";
        }
        return int(heights.size());
    }
};

TEST_F(TextSizeTest, EveryGlyphIsAtLeastNinePixelsTallAtTheHandheldsSize) {
    // The title's words are pictures of their own; the other screens write in the font.
    for (const char* screen : {"Title", "Settings", "Achievements"}) {
        options.scene = screen;
        Start(screen);
        Frames(40);
        const int glyphs = CheckGlyphs(screen);
        if (std::string(screen) != "Title") {
            EXPECT_GT(glyphs, 0) << screen << " shows no text";
        }
        Stop();
    }
    options.scene = "Main";
    Start("Main");
    Frames(40);
    CheckGlyphs("the game");
    Tap(Key::P);
    Frames(20);
    EXPECT_GT(CheckGlyphs("the pause panel"), 0);
}

}  // namespace
