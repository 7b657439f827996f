/*
 * Renders small coloured squares and checks single pixels of the result, then gives the atlas
 * loader damaged files and checks what it returns and logs. The fixture resets the engine and adds
 * one 16 x 4 image with four sprites to the static sprite table; the drawing tests place those
 * sprites through Square and read colours back through At and ExpectColour. One of them calls the
 * renderer directly, the other goes through the engine, a registered scene and a PNG on disk. The
 * atlas tests write their own files into a temporary folder named after the process.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <stb_image.h>

#include "engine_fixture.h"
#include "platform/atlas.h"
#include "platform/frame_loop.h"
#include "platform/renderer.h"
#include "platform/scene.h"
#include "platform/scene_registry.h"
#include "platform/screenshot.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_parts.h"

namespace fs = std::filesystem;

namespace {

struct Rgb {
    int r, g, b;
};

// An atlas drawn at test time: 4 x 4 squares side by side, red, green, white, and one
// whose left half is blue and right half white.
class DrawingTest : public EngineTest {
protected:
    void SetUp() override {
        // Must come first: it resets the engine's static state and starts the log capture, and the
        // image and sprites added below have to land in that fresh state.
        EngineTest::SetUp();
        constexpr int W = 16, H = 4;
        std::vector<uint8_t> rgba(W * H * 4);
        auto put = [&](int x, int y, Rgb c) {
            // Row after row, four bytes a pixel: the first blue pixel (12, 0) starts at byte 48
            // and the one in the next row at (16 + 12) x 4 = 112.
            uint8_t* p = &rgba[size_t((y * W + x) * 4)];
            p[0] = uint8_t(c.r), p[1] = uint8_t(c.g), p[2] = uint8_t(c.b), p[3] = 255;
        };
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < 4; ++x) {
                put(x, y, {255, 0, 0});
                put(4 + x, y, {0, 255, 0});
                put(8 + x, y, {255, 255, 255});
                put(12 + x, y, x < 2 ? Rgb{0, 0, 255} : Rgb{255, 255, 255});
            }
        }
        const int image = Sprites::AddImage("squares", W, H, rgba);
        const char* names[] = {"red", "green", "white", "split"};
        for (int i = 0; i < 4; ++i) {
            Sprite s;
            s.name = names[i];
            s.image = image;
            s.x = i * 4;
            s.w = s.h = 4;
            Sprites::AddSprite(s);
        }
    }

    // Makes one object with one sprite renderer, centred on a world point. A sprite is 4 pixels
    // wide and drawn at one unit a pixel, so scale 10 gives a 40 x 40 square reaching 20 to each
    // side, and scale 5 one reaching 10; the sample points in the tests rest on these extents. The
    // renderer is returned so that a caller can flip, tint, turn or disable it.
    SpriteRenderer* Square(Scene& scene, const char* sprite, Vec2 at, float scale, const char* layer = "Default",
                           int order = 0) {
        SceneObject* o = scene.Create(sprite);
        o->SetLocalPosition(Vec3(at, 0));
        o->SetLocalScale(Vec3(scale, scale, 1));
        auto* r = o->Add<SpriteRenderer>();
        r->sprite = Sprites::Find(sprite);
        r->SetSortingLayer(layer);
        r->sortingOrder = order;
        return r;
    }

    // The pixel of a world point with the camera at the origin (view 427 x 240).
    static Rgb At(const std::vector<uint8_t>& rgba, Vec2 world) {
        // World y points up while rows count down. World (-50, 30) becomes column int(163.5) = 163
        // and row 90, so byte (90 x 427 + 163) x 4 = 154372. Nothing checks the bounds: a point
        // must keep the column within 0..426 and the row within 0..239.
        const int x = int(213.5f + world.x), y = int(120.0f - world.y);
        const uint8_t* p = &rgba[size_t((y * 427 + x) * 4)];
        return {p[0], p[1], p[2]};
    }
    static void ExpectColour(Rgb actual, Rgb expected, const char* where) {
        // The label goes into the failure message of each channel. A tolerance of 2 leaves room
        // for rounding: red at half strength is 127.5 and is expected as 128.
        SCOPED_TRACE(where);
        EXPECT_NEAR(actual.r, expected.r, 2);
        EXPECT_NEAR(actual.g, expected.g, 2);
        EXPECT_NEAR(actual.b, expected.b, 2);
    }
};

TEST_F(DrawingTest, SpritesAreSortedTransformedFlippedAndTinted) {
    auto renderer = Renderer::CreateOffscreen(427, 240);
    ASSERT_NE(renderer, nullptr);
    Scene scene;
    // Sorting layer beats order; in one layer order decides, then the order of making.
    Square(scene, "red", {0, 0}, 10, "back", 100);
    // By order alone, -100 against 100 would put green underneath; it shows on top only if the
    // layer is compared first.
    Square(scene, "green", {0, 0}, 5, "fx", -100);
    // The higher order is made first, so going by the order of making would give the opposite
    // picture.
    Square(scene, "red", {0, 60}, 5, "tile", 2);
    Square(scene, "green", {0, 60}, 5, "tile", 1);
    Square(scene, "red", {60, 60}, 5, "tile");
    Square(scene, "white", {60, 60}, 5, "tile");
    Square(scene, "split", {100, 0}, 10);
    Square(scene, "split", {100, -60}, 10)->flipX = true;
    Square(scene, "white", {-100, 0}, 10)->colour = Colour{1, 0, 0, 0.5f};
    SpriteRenderer* bar = Square(scene, "white", {-100, -80}, 1);
    // This replaces the scale of 1. Once turned, the bar covers x -102..-98 and y -100..-60, so
    // (-100, -65) is white, while (-110, -80), which the unturned bar would cover, stays black.
    bar->Object().SetLocalScale({10, 1, 1});  // 40 x 4, then turned upright
    bar->Object().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1)));
    Square(scene, "red", {150, -100}, 5)->SetEnabled(false);
    // A quarter turn anticlockwise puts the blue left half at the bottom; clockwise at the
    // top; and a mirrored sprite turned anticlockwise has it at the top as well.
    Square(scene, "split", {-150, 60}, 10)->Object().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1)));
    Square(scene, "split", {-150, -60}, 10)->Object().SetLocalRotation(glm::angleAxis(glm::radians(-90.0f), Vec3(0, 0, 1)));
    SpriteRenderer* mirrored = Square(scene, "split", {150, 60}, 10);
    // The flip acts in the sprite's own space, before the turn: blue moves to the right half,
    // which an anticlockwise turn carries to the top. Turning first and mirroring afterwards would
    // leave blue at the bottom.
    mirrored->flipX = true;
    mirrored->Object().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1)));

    renderer->BeginFrame(Colour{0, 0, 0, 1});
    Camera camera;
    renderer->DrawScene(scene, camera);
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(renderer->ReadPixels(pixels));
    ExpectColour(At(pixels, {0, 0}), {0, 255, 0}, "the fx layer over the back layer");
    ExpectColour(At(pixels, {15, 0}), {255, 0, 0}, "the larger back square around it");
    ExpectColour(At(pixels, {0, 60}), {255, 0, 0}, "higher order on top");
    ExpectColour(At(pixels, {60, 60}), {255, 255, 255}, "made later on top");
    ExpectColour(At(pixels, {90, 0}), {0, 0, 255}, "left half blue");
    ExpectColour(At(pixels, {90, -60}), {255, 255, 255}, "mirrored: left half white");
    ExpectColour(At(pixels, {110, -60}), {0, 0, 255}, "mirrored: right half blue");
    ExpectColour(At(pixels, {-100, 0}), {128, 0, 0}, "half-transparent red over black");
    ExpectColour(At(pixels, {-100, -65}), {255, 255, 255}, "the turned bar reaches up");
    ExpectColour(At(pixels, {-110, -80}), {0, 0, 0}, "but not sideways");
    ExpectColour(At(pixels, {150, -100}), {0, 0, 0}, "a switched-off renderer draws nothing");
    ExpectColour(At(pixels, {-150, 50}), {0, 0, 255}, "turned anticlockwise: blue below");
    ExpectColour(At(pixels, {-150, 70}), {255, 255, 255}, "turned anticlockwise: white above");
    ExpectColour(At(pixels, {-150, -50}), {0, 0, 255}, "turned clockwise: blue above");
    ExpectColour(At(pixels, {-150, -70}), {255, 255, 255}, "turned clockwise: white below");
    ExpectColour(At(pixels, {150, 70}), {0, 0, 255}, "mirrored and turned: blue above");
    ExpectColour(At(pixels, {150, 50}), {255, 255, 255}, "mirrored and turned: white below");
    // Fourteen squares were made and one of them is switched off.
    EXPECT_EQ(renderer->SpritesDrawn(), 13);

    // At still reckons with a camera at the origin, so the sample is the world point less the
    // camera position: the blue half at world x 90 is read at 90 - 100 = -10.
    camera.position = {100, 0};
    renderer->BeginFrame(Colour{0, 0, 0, 1});
    renderer->DrawScene(scene, camera);
    ASSERT_TRUE(renderer->ReadPixels(pixels));
    ExpectColour(At(pixels, {-10, 0}), {0, 0, 255}, "the camera moves the view");
}

TEST_F(DrawingTest, AScreenshotOfAKnownSceneHasTheExpectedPixels) {
    const fs::path file = fs::temp_directory_path() / ("dipflux-shot-" + std::to_string(getpid()) + ".png");
    // The callback runs only when the scene is loaded. It captures the fixture to reach Square and
    // takes the scene from the engine it is handed.
    SceneRegistry::Register("squares", [this](Engine& engine) {
        Square(engine.GetScene(), "green", {-50, 30}, 5);
        Square(engine.GetScene(), "missing-sprite", {50, 30}, 1);
        SceneObject* ui = engine.GetScene().Create("button");
        ui->SetLocalPosition({0, -80, 0});
        auto* button = ui->Add<UiButton>();
        button->sprite = Sprites::Find("red");
        button->size = {40, 20};
        // A child image under a moved and scaled parent, as bitmap text glyphs sit.
        SceneObject* text = engine.GetScene().Create("label");
        text->SetLocalPosition({0, 80, 0});
        text->SetLocalScale({2, 2, 1});
        SceneObject* glyph = engine.GetScene().Create("glyph", text);
        // With the parent's scale missing from this offset the child would cover -1..7, and with
        // it missing from the size 4..8. The samples at 1, 3, 9 and 11 rule out both.
        glyph->SetLocalPosition({3, 0, 0});
        auto* image = glyph->Add<UiImage>();
        image->sprite = Sprites::Find("green");
        image->size = {4, 4};
    });
    {
        Engine engine;
        EngineOptions options;
        options.offscreen = true;
        // A run of 3 frames contains frame 2 whether frames count from 0 or from 1, so the picture
        // can be taken before Run returns.
        options.screenshotFrame = 2;
        options.screenshotFile = file.string();
        options.frames = 3;
        ASSERT_TRUE(engine.Start(options));
        engine.clearColour = Colour{0, 0, 0, 1};
        ASSERT_TRUE(engine.LoadSceneNow("squares"));
        EXPECT_EQ(engine.Run(), 0);
        EXPECT_TRUE(engine.ScreenshotWritten());
    }
    int w = 0, h = 0, n = 0;
    // Asks for four channels whatever the file holds, because At steps by four bytes; n receives
    // the file's own count. The buffer belongs to stb_image, so the pixels are copied out before
    // it is freed.
    stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 427);
    EXPECT_EQ(h, 240);
    const std::vector<uint8_t> pixels(data, data + w * h * 4);
    stbi_image_free(data);
    fs::remove(file);
    ExpectColour(At(pixels, {-50, 30}), {0, 255, 0}, "the green square");
    ExpectColour(At(pixels, {-50, 45}), {0, 0, 0}, "the background");
    // The 16 x 16 placeholder checker: magenta in its top-left quarter, black beside it.
    ExpectColour(At(pixels, {43, 37}), {255, 0, 255}, "placeholder magenta");
    // The placeholder covers x 42..58 and y 22..38, so the two samples lie 1 and 5 units in from
    // its left edge, in different cells of the checker.
    ExpectColour(At(pixels, {47, 37}), {0, 0, 0}, "placeholder black");
    ExpectColour(At(pixels, {15, -80}), {255, 0, 0}, "the interface button on top");
    // The child at 0 + 2 x 3 = 6, drawn 8 x 8 (its size under the parent's scale): 2..10.
    ExpectColour(At(pixels, {3, 80}), {0, 255, 0}, "the child image, moved and scaled");
    ExpectColour(At(pixels, {9, 83}), {0, 255, 0}, "the child image's far corner");
    ExpectColour(At(pixels, {11, 80}), {0, 0, 0}, "beside the child image");
    ExpectColour(At(pixels, {1, 80}), {0, 0, 0}, "before the child image");
    EXPECT_EQ(CountLogged("sprite 'missing-sprite' is missing"), 1);
}

TEST_F(DrawingTest, AnAtlasThatDoesNotParseIsLoggedWithItsLine) {
    const fs::path folder = fs::temp_directory_path() / ("dipflux-atlas-" + std::to_string(getpid()));
    fs::create_directories(folder);
    // The first text has two line breaks before the spot where a value is missing, hence the 3 in
    // its message. The second parses but names a picture that is not in the folder, and the third
    // has another format mark.
    const struct {
        const char* file;
        const char* text;
        const char* logged;
    } cases[] = {
        {"broken.atlas.json", "{\n\"format\": \"dipflux-atlas 1\",\n\"image\": }", "broken.atlas.json:3: atlas does not parse"},
        {"noimage.atlas.json", R"({"format": "dipflux-atlas 1", "image": "none.png", "sprites": []})",
         "noimage.atlas.json: image"},
        {"wrong.atlas.json", R"({"format": "other 2"})", "wrong.atlas.json: not a \"dipflux-atlas 1\" file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The temporary stream is closed at the end of this statement, so the whole text is on
        // disk before the loader opens the file.
        std::ofstream(folder / c.file) << c.text;
        EXPECT_FALSE(Sprites::LoadAtlasFile((folder / c.file).string()));
        EXPECT_TRUE(Logged(c.logged));
    }
    fs::remove_all(folder);
    EXPECT_TRUE(Sprites::Find("fromBrokenAtlas")->placeholder);
    EXPECT_EQ(Sprites::FindList("Textures/numbers")->frames.size(), 1u);
    EXPECT_TRUE(Logged("sprite list 'Textures/numbers' is missing"));
}

// The pixels of an atlas are decoded when first handed out, not when the atlas is read.
TEST_F(DrawingTest, AtlasPixelsAreDecodedWhenFirstAskedFor) {
    const fs::path folder = fs::temp_directory_path() / ("dipflux-lazy-atlas-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::vector<uint8_t> red = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    const std::string json = R"({"format": "dipflux-atlas 1", "image": "IMAGE", "sprites": [{"name": "NAME",
        "x": 0, "y": 0, "w": 2, "h": 2}]})";
    // Writes a picture and its atlas under one name and returns the atlas path. The search is case
    // sensitive, so only the words in capitals are replaced and the keys "image" and "name" stay.
    const auto atlas = [&](const std::string& name) {
        std::string text = json;
        text.replace(text.find("IMAGE"), 5, name + ".png");
        text.replace(text.find("NAME"), 4, name);
        std::ofstream(folder / (name + ".atlas.json")) << text;
        EXPECT_TRUE(WritePng((folder / (name + ".png")).string(), 2, 2, red));
        return (folder / (name + ".atlas.json")).string();
    };
    ASSERT_TRUE(Sprites::LoadAtlasFile(atlas("kept")));
    ASSERT_TRUE(Sprites::LoadAtlasFile(atlas("spoilt")));
    // Changed on disk after it was read: the header (size) stays, the rest is cut off.
    const fs::path spoilt = folder / "spoilt.png";
    // A PNG opens with 8 signature bytes and a 25-byte header chunk, so 40 bytes keep the size
    // readable and stop 7 bytes into the next chunk.
    fs::resize_file(spoilt, 40);
    const AtlasImage& kept = Sprites::Image(Sprites::Find("kept")->image);
    EXPECT_EQ(kept.rgba, red);
    const AtlasImage& cut = Sprites::Image(Sprites::Find("spoilt")->image);
    EXPECT_EQ(cut.rgba, std::vector<uint8_t>(16, 0)) << "transparent, its size kept";
    EXPECT_TRUE(Logged("spoilt.png' cannot be decoded"));
    // The failed decode has to be remembered, or this second request would log a second line.
    Sprites::Image(Sprites::Find("spoilt")->image);
    EXPECT_EQ(CountLogged("cannot be decoded"), 1) << "logged once";
    fs::remove_all(folder);
}

// Every sprite rectangle of an atlas is checked against its image without overflowing:
// a bad entry is an error naming the sprite, and the good entries beside it are kept.
TEST_F(DrawingTest, AtlasEntriesOutsideTheImageOrOfTheWrongKindAreSkippedByName) {
    const fs::path folder = fs::temp_directory_path() / ("dipflux-bad-atlas-" + std::to_string(getpid()));
    fs::create_directories(folder);
    ASSERT_TRUE(WritePng((folder / "four.png").string(), 4, 4, std::vector<uint8_t>(64, 255)));
    // The 2147483647 twice in the first row add up to 4294967294, which wraps to -2 in 32 bits and
    // would pass a comparison with 4. In the same way the largest unsigned 64-bit number would
    // become -1 if read as signed. The third row is the plain case: 3 + 2 = 5 leaves the image by
    // one.
    const struct {
        const char* name;
        const char* rectangle;
        const char* logged;
    } cases[] = {
        {"wrapsPastIntMax", R"("x": 2147483647, "y": 0, "w": 2147483647, "h": 1)", "lies outside its 4 x 4 image"},
        {"negativeSize", R"("x": 0, "y": 0, "w": -2147483648, "h": 1)", "lies outside"},
        {"pastTheEdge", R"("x": 3, "y": 3, "w": 2, "h": 1)", "lies outside"},
        {"beyondInt", R"("x": 0, "y": 0, "w": 1e300, "h": 1)", "needs whole numbers"},
        {"hugeUnsigned", R"("x": 18446744073709551615, "y": 0, "w": 1, "h": 1)", "needs whole numbers"},
        {"text", R"("x": "0", "y": 0, "w": 1, "h": 1)", "needs whole numbers"},
        {"wildPivot", R"("x": 0, "y": 0, "w": 1, "h": 1, "pivotX": 1e300)", "has a pivot"},
    };
    std::string sprites = R"({"name": "good", "x": 0, "y": 0, "w": 4, "h": 4})";
    for (const auto& c : cases) sprites += std::string(R"(, {"name": ")") + c.name + "\", " + c.rectangle + "}";
    std::ofstream(folder / "bad.atlas.json")
        << R"({"format": "dipflux-atlas 1", "image": "four.png", "sprites": [)" + sprites + "]}";
    // True although seven of the eight entries are refused: a bad entry costs only itself.
    EXPECT_TRUE(Sprites::LoadAtlasFile((folder / "bad.atlas.json").string()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Logged(std::string("error: sprite '") + c.name + "' " + c.logged));
        // TryFind is used because Find would hand back a placeholder for a name that was not
        // loaded.
        EXPECT_EQ(Sprites::TryFind(c.name), nullptr);
    }
    ASSERT_NE(Sprites::TryFind("good"), nullptr);
    EXPECT_EQ(Sprites::TryFind("good")->w, 4);
    fs::remove_all(folder);
}

}  // namespace

