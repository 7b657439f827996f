#include "platform/window.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/renderer.h"
#include "platform/view_layout.h"

namespace {

TEST(ViewLayoutTest, TheScaleComesFromTheHeightAndTheWidthFollowsTheWindow) {
    struct Case { int w, h, viewWidth; float scale, left, top; };
    const Case cases[] = {
        {1280, 720, 426, 3, 1, 0},     // 3x edge to edge: 427 would need 1281 pixels
        {1920, 1080, 480, 4, 0, 60},   // 4.5 rounds down to 4x, bars above and below
        {854, 480, 427, 2, 0, 0},      // the default window on a 1280 x 720 screen
        {1281, 720, 427, 3, 0, 0},
        {500, 500, 250, 2, 0, 10},     // a square window: a square view
        {300, 600, 300, 1, 0, 180},    // narrower than tall: 1x, the width kept above the minimum
        {5760, 1080, 1280, 4, 320, 60},  // wider than the widest view: bars at the sides
    };
    for (const Case& c : cases) {
        const ViewLayout layout = ViewLayout::Fit(c.w, c.h);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(layout.viewWidth, c.viewWidth);
        EXPECT_EQ(layout.viewHeight, 240);
        EXPECT_FLOAT_EQ(layout.scale, c.scale);
        EXPECT_FLOAT_EQ(layout.left, c.left);
        EXPECT_FLOAT_EQ(layout.top, c.top);
        EXPECT_LE(layout.left * 2 + float(layout.viewWidth) * layout.scale, float(c.w)) << "cropped";
        EXPECT_LE(layout.top * 2 + 240 * layout.scale, float(c.h)) << "cropped";
    }
}

TEST(ViewLayoutTest, WindowsSmallerThanOneTimesShrinkTheViewWithoutCropping) {
    for (const auto& [w, h] : {std::pair{200, 600}, std::pair{100, 100}, std::pair{1000, 120}}) {
        const ViewLayout layout = ViewLayout::Fit(w, h);
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        EXPECT_LT(layout.scale, 1);
        EXPECT_GE(layout.viewWidth, ViewLayout::MIN_VIEW_WIDTH);
        EXPECT_LE(float(layout.viewWidth) * layout.scale, float(w) + 0.01f);
        EXPECT_LE(240 * layout.scale, float(h) + 0.01f);
    }
    const ViewLayout kept = ViewLayout::Place(427, 1280, 720);
    EXPECT_FLOAT_EQ(kept.scale, 2) << "a 427-wide view needs 1281 pixels for 3x";
    EXPECT_EQ(ViewLayout::Fit(0, 0).viewWidth, ViewLayout::MIN_VIEW_WIDTH) << "a minimised window";
}

TEST(WindowScaleTest, AnAskedScaleShrinksUntilTheWindowFitsTheScreen) {
    struct Case { int asked, screenW, screenH, scale; };
    const Case cases[] = {
        {5, 1280, 720, 3},   // 2135 x 1200 does not fit; 3x does, 1280 wide (a 426-unit view)
        {3, 1281, 720, 3},
        {2, 1920, 1080, 2},  // fits: as asked
        {16, 1024, 768, 3},  // 1024 wide: a 341-unit view
        {5, 600, 1200, 2},   // the narrowest view (240 units) must fit the width
        {4, 300, 200, 1},    // never below 1
        {0, 1280, 720, 2},   // the default leaves room for the window's frame
        {0, 1920, 1080, 4},
        {0, 500, 500, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseWindowScale(c.asked, 427, 240, c.screenW, c.screenH), c.scale)
            << c.asked << " on " << c.screenW << "x" << c.screenH;
    }
}

TEST(WindowFitTest, AWindowIsShrunkAndMovedUntilItsWholeFrameIsInsideTheUsableArea) {
    struct Case {
        const char* what;
        WindowGeometry g;
        WindowBorders frame;
        WindowGeometry want;
    };
    const WindowGeometry area{0, 0, 1280, 720};
    const WindowBorders openbox{20, 1, 5, 1};
    const Case cases[] = {
        {"inside stays", {100, 100, 854, 480}, openbox, {100, 100, 854, 480}},
        {"stored on a larger screen", {0, 0, 1920, 1080}, openbox, {0, 0, 1278, 695}},
        {"off the right and bottom", {600, 400, 854, 480}, openbox, {424, 215, 854, 480}},
        {"off the left and top", {-300, -50, 854, 480}, {}, {0, 0, 854, 480}},
    };
    for (const Case& c : cases) {
        const WindowGeometry got = FitToArea(c.g, c.frame, area, 427, 240);
        EXPECT_EQ(got.x, c.want.x) << c.what;
        EXPECT_EQ(got.y, c.want.y) << c.what;
        EXPECT_EQ(got.width, c.want.width) << c.what;
        EXPECT_EQ(got.height, c.want.height) << c.what;
    }
    // An area smaller than the smallest window: the frame's corner (its title bar) stays on it.
    const WindowGeometry tiny = FitToArea({50, 50, 854, 480}, openbox, {10, 10, 300, 200}, 427, 240);
    EXPECT_EQ(tiny.x, 10);
    EXPECT_EQ(tiny.y, 10);
    EXPECT_EQ(tiny.width, 427);
    EXPECT_EQ(tiny.height, 240);
}

TEST(SoftwareGlTest, TellsSoftwareRasterisersFromGpus) {
    struct Case { const char* name; bool software; };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"AMD Radeon RX 6700 XT (navi22, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Renderer::IsSoftwareGl(c.name), c.software) << c.name;
}

// A real window (SDL's dummy video driver): the asked scale is clamped to its 1024 x 768
// screen, and a resized window resizes the view and tells the owner of the measures.
class WindowTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(Window::StartSdl(true));
    }
    void TearDown() override {
        Window::StopSdl();
        EngineTest::TearDown();
    }
};

TEST_F(WindowTest, AScaleLargerThanTheScreenIsClampedAndSaidSo) {
    WindowDesc desc;
    desc.scale = 16;
    std::unique_ptr<Window> window = Window::Open(desc);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Width(), 1024) << "as wide as the screen: the view follows the window";
    EXPECT_EQ(window->Height(), 720);
    EXPECT_TRUE(Logged("window scale 16 (6832x3840) does not fit the screen's 1024x768; scale 3 instead"));

    logLines.clear();
    desc.scale = 2;
    window = Window::Open(desc);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Width(), 854);
    EXPECT_FALSE(Logged("does not fit"));
}

TEST_F(WindowTest, AResizedWindowResizesTheViewAtTheNextFrame) {
    WindowDesc desc;
    desc.headless = true;
    desc.scale = 1;
    std::unique_ptr<Window> window = Window::Open(desc);
    ASSERT_TRUE(window);
    std::unique_ptr<Renderer> renderer = Renderer::CreateForWindow(*window, true);
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->ViewWidth(), 427) << "fitted when made, before any frame";
    std::vector<int> told;
    renderer->onViewResized = [&](int w, int h) {
        EXPECT_EQ(h, 240);
        told.push_back(w);
    };

    struct Case { int w, h, viewWidth; float scale; };
    for (const Case c : {Case{1280, 720, 426, 3}, Case{500, 500, 250, 2}, Case{1920, 1080, 480, 4}}) {
        window->SetSize(c.w, c.h);
        renderer->BeginFrame(Colour{0, 0, 0, 1});
        renderer->Present();
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(renderer->ViewWidth(), c.viewWidth);
        EXPECT_FLOAT_EQ(renderer->Layout().scale, c.scale);
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told.back(), c.viewWidth);
        // The window's centre is the view's centre, its top-left the view's top-left.
        EXPECT_EQ(renderer->WindowToView(Vec2(float(c.w) / 2, float(c.h) / 2)), Vec2(0, 0));
        const ViewLayout layout = renderer->Layout();
        EXPECT_EQ(renderer->WindowToView(Vec2(layout.left, layout.top)),
                  Vec2(-float(c.viewWidth / 2), 120));
    }
    const size_t calls = told.size();
    renderer->BeginFrame(Colour{0, 0, 0, 1});
    EXPECT_EQ(told.size(), calls) << "an unchanged window tells nothing";
}

}  // namespace
