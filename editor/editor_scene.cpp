/*
 * Connects the editor to the scene system. The open functions only prepare the session, which
 * outlives scene loads; BuildEditorScene later picks that session up and hands it to a fresh
 * LevelEditor. The play functions ask or end the same session, and those that only look it up do
 * nothing when there is none.
 */
#include "editor/editor_scene.h"

#include "editor/editor_session.h"
#include "editor/level_picker.h"
#include "editor/level_editor.h"
#include "gfx/camera_control.h"
#include "gfx/lib.h"
#include "gfx/vector_layer.h"
#include "platform/frame_loop.h"
#include "platform/renderer.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/scene_registry.h"
#include "ui/transition_canvas.h"

void BuildEditorScene(Engine& engine) {
    Scene& scene = engine.GetScene();
    engine.clearColour = Colour{0x14 / 255.f, 0x0c / 255.f, 0x1c / 255.f, 1};
    // The catalogue: the vector layer's white and the bitmap font.
    if (!Lib::In(scene)) Lib::Init(scene);
    EditorSession& session = EditorSession::FindOrCreate(scene);
    // Comes before the editor begins, so that it starts with the level source and preferences from
    // before play.
    session.EndPlay();
    // An opened session is kept as it is, which is how edits and undo steps survive a round of
    // play.
    if (!session.opened) session.OpenNew();
    const Renderer* renderer = engine.GetRenderer();
    // Without a renderer a 427 by 240 view is assumed.
    const int w = renderer ? renderer->ViewWidth() : 427, h = renderer ? renderer->ViewHeight() : 240;
    CameraControl::Init(w, h);
    TransitionCanvas::SetEngine(&engine);
    scene.Create("Debug")->Add<VectorLayer>();  // the grid, cursor and wires
    auto* editor = scene.Create("levelEditor")->Add<LevelEditor>();
    editor->Begin(session, engine.GetCamera(), float(w) / 2, float(h) / 2);
}

void RegisterEditorScene() {
    SceneRegistry::Register(EDITOR_SCENE, BuildEditorScene);
    RegisterLevelPickerScene();
}

void OpenInEditor(Scene& scene, const std::string& file) { EditorSession::FindOrCreate(scene).OpenFile(file); }

void OpenNewInEditor(Scene& scene) { EditorSession::FindOrCreate(scene).OpenNew(); }

bool PlayingFromEditor(Scene& scene) {
    const EditorSession* session = EditorSession::Find(scene);
    return session && session->PlayingFromEditor();
}

void ReturnToEditor() { TransitionCanvas::ToScene(EDITOR_SCENE, nullptr, TransitionCanvas::Mode::SLIDE); }

void EndEditorPlay(Scene& scene) {
    if (EditorSession* session = EditorSession::Find(scene)) session->EndPlay();
}
