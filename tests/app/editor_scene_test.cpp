// The level editor scene worked by the pad and the mouse, as the keys are by the replays
// of editor_run_test.sh: the cursor, painting, erasing, the palette, zoom and scrolling.

#include <cstdlib>
#include <filesystem>

#include "editor/cell_palette.h"
#include "editor/editor_session.h"
#include "editor/editor_view.h"
#include "editor/level_editor.h"
#include "platform/camera.h"
#include "platform/renderer.h"
#include "tests/app/headless_engine.h"

namespace fs = std::filesystem;

namespace {

class EditorScene : public HeadlessEngine {
protected:
    void SetUp() override {
        HeadlessEngine::SetUp();
        home = fs::temp_directory_path() / ("dipflux-editor-scene-" + std::to_string(::getpid()));
        fs::remove_all(home);
        setenv("XDG_DATA_HOME", home.c_str(), 1);
    }
    void TearDown() override {
        HeadlessEngine::TearDown();
        unsetenv("XDG_DATA_HOME");
        fs::remove_all(home);
    }
    EditorSession& Session() { return *EditorSession::Find(engine->GetScene()); }
    const EditChunk& Chunk() { return Session().history.Current(); }
    // A cell's point in view units, from the camera as the editor has set it.
    Vec2 ViewOf(Pos p) {
        const Camera& c = engine->GetCamera();
        return (EditorView::CellCentre(p) - c.position) * (120 / c.size);
    }
    fs::path home;
};

TEST_F(EditorScene, ThePadMovesTheCursorChoosesPaintsErasesAndSaves) {
    Start("Editor");
    Frames(2);
    const Pos entry = Chunk().Entry();
    TapPad(PadButton::DPAD_RIGHT);
    TapPad(PadButton::DPAD_RIGHT);
    TapPad(PadButton::DPAD_UP);
    for (int i = 0; i < CellPalette::IndexOf("GemA"); ++i) TapPad(PadButton::X);
    TapPad(PadButton::A);
    const Pos at(entry.x + 2, entry.y - 1);
    ASSERT_NE(Chunk().At("entity", at), nullptr);
    EXPECT_EQ(*Chunk().At("entity", at), "GemA");
    TapPad(PadButton::B);
    EXPECT_EQ(Chunk().At("entity", at), nullptr);
    TapPad(PadButton::A);
    TapPad(PadButton::BACK);
    EXPECT_FALSE(Session().dirty);
    EXPECT_TRUE(fs::exists(home / "Quillet/Dip Flux/levels" / Session().level / (Session().chunk + ".xml")));
}

TEST_F(EditorScene, TheMouseChoosesFromThePalettePaintsByDragAndZoomsAndScrolls) {
    drawing = true;
    Start("Editor");
    Frames(2);
    // The palette's second picture of the ground family: a closed gap.
    auto* editor = FindPart<LevelEditor>(engine->GetScene());
    ASSERT_NE(editor, nullptr);
    const float halfWidth = float(engine->GetRenderer()->ViewWidth()) / 2;
    const Vec2 second(halfWidth - 4 * 20 - 8 + 20 + 10, 120 - 8 - 12 - 10);
    PostPress(second);
    Frame();
    PostRelease(second);
    Frame();
    EXPECT_EQ(CellPalette::Entries()[size_t(Session().paletteIndex)].name, "SpaceA");
    // A drag along the ground line paints every cell it crosses.
    const int row = Chunk().GroundRow();
    PostPress(ViewOf(Pos(3, row)));
    Frame();
    for (int x = 4; x <= 6; ++x) {
        PostMove(ViewOf(Pos(x, row)));
        Frame();
    }
    PostRelease(ViewOf(Pos(6, row)));
    Frame();
    for (int x = 3; x <= 6; ++x) EXPECT_EQ(*Chunk().At("floor", Pos(x, row)), "SpaceA") << x;
    EXPECT_EQ(*Chunk().At("floor", Pos(7, row)), "Floor");
    // A drag with the wire tool from a switch to a door wires them.
    editor->Choose(CellPalette::IndexOf("SwitchAOff"));
    editor->UseTool(Pos(10, row - 1));
    editor->Choose(CellPalette::IndexOf("DoorAClosed"));
    editor->UseTool(Pos(14, row - 8));
    Tap(Key::NUM_5);
    PostPress(ViewOf(Pos(10, row - 1)));
    Frame();
    PostMove(ViewOf(Pos(14, row - 8)));
    Frame();
    PostRelease(ViewOf(Pos(14, row - 8)));
    Frame();
    ASSERT_EQ(Chunk().Conns().size(), 1u);
    EXPECT_EQ(Chunk().Conns().front(), std::make_pair(Pos(10, row - 1), Pos(14, row - 8)));
    // The wheel zooms in; a drag with the right button moves the view.
    const float size = engine->GetCamera().size;
    Press([] { Input::SetMouseWheel(1); });
    EXPECT_LT(engine->GetCamera().size, size);
    const Vec2 before = engine->GetCamera().position;
    Press([] { Input::SetMouse(Vec2(0, 0), 1, true); });
    Press([] { Input::SetMouse(Vec2(-40, 0), 1, true); });
    Press([] { Input::SetMouse(Vec2(-40, 0), 1, false); });
    EXPECT_GT(engine->GetCamera().position.x, before.x);
}

}  // namespace
