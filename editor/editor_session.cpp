/*
 * Holds the document being edited and switches the game's level tables over to it for play. The
 * open methods settle the level and chunk names, start a new history and leave a status message
 * for the next scene. BeginPlay and EndPlay form a pair around the process-wide tables and
 * preferences: the first saves both, the second restores them, with the playing flag guarding each
 * side.
 */
#include "editor/editor_session.h"

#include <filesystem>

#include "editor/chunk_document.h"
#include "editor/user_levels.h"
#include "platform/data_folder.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

namespace fs = std::filesystem;

EditorSession* EditorSession::Find(Scene& scene) {
    SceneObject* object = scene.FindTop(OBJECT_NAME);
    return object ? object->Get<EditorSession>() : nullptr;
}

EditorSession& EditorSession::FindOrCreate(Scene& scene) {
    if (EditorSession* found = Find(scene)) return *found;
    SceneObject* object = scene.Create(OBJECT_NAME);
    scene.KeepAcrossLoads(object);
    return *object->Add<EditorSession>();
}

void EditorSession::OpenNew() {
    const UserLevels levels = UserLevels::ForPlayer();
    level = levels.FreeName("my-level");
    chunk = UserLevels::ChunkName(level, 1);
    // A new history also drops the undo steps of the chunk that was open before.
    history = EditHistory(EditChunk::Empty());
    opened = true;
    dirty = false;
    cursor = history.Current().Entry();
    status = "new level " + level + ": space paints, f5 saves";
}

void EditorSession::OpenLevel(const std::string& levelName, const std::string& chunkName) {
    const UserLevels levels = UserLevels::ForPlayer();
    OpenFile(levels.ChunkFile(levelName, chunkName));
}

void EditorSession::OpenFile(const std::string& file) {
    const UserLevels levels = UserLevels::ForPlayer();
    std::error_code error;
    const fs::path path = fs::absolute(file, error);
    const std::string stem = path.stem().string();
    // A document inside the player's level folder is edited in place; any other (the
    // shipped data, a download) is opened as the first chunk of a new user level.
    const fs::path parent = path.parent_path();
    // The expected shape is root/level/chunk: root/cave/deep.txt gives level cave and chunk deep.
    // With an error code, equivalent returns false instead of throwing when a path is missing, and
    // the file then counts as a foreign one.
    const bool own = !levels.Root().empty() && fs::equivalent(parent.parent_path(), levels.Root(), error) &&
                     UserLevels::IsSafeName(parent.filename().string()) && UserLevels::IsSafeName(stem);
    opened = true;
    dirty = false;
    if (own) {
        level = parent.filename().string();
        chunk = stem;
    } else {
        level = levels.FreeName(stem);
        chunk = UserLevels::ChunkName(level, 1);
    }
    LevelDiagnostics diagnostics;
    const auto text = fs::exists(path, error) ? ReadTextFile(path.string(), nullptr, 4u << 20) : std::nullopt;
    std::optional<EditChunk> read = text ? ReadChunkDocument(*text, path.string(), diagnostics) : std::nullopt;
    if (read) {
        history = EditHistory(*read);
        status = own ? "editing " + level + "/" + chunk : "opened " + path.filename().string() + ": saves go to your level " + level;
    } else {
        history = EditHistory(EditChunk::Empty());
        const bool exists = fs::exists(path, error);
        status = !exists ? "new chunk: saves go to your level " + level
                 : diagnostics.All().empty() ? "cannot read " + path.string() + ": a new chunk instead"
                                             : diagnostics.All().front().Format();
        // A missing file is a normal way to start a new chunk, so only a file that exists but
        // could not be read is logged.
        if (exists) Log("editor: %s", status.c_str());
    }
    cursor = history.Current().Entry();
}

bool EditorSession::BeginPlay(const std::string& folder, std::string& why, bool fromEditor) {
    returnToEditor = fromEditor;
    // Only the first start saves the state. A second one during play would otherwise store the
    // play folder as the source to go back to.
    if (!playing) {
        before = ChunkTables::Records().source;
        Prefs::Save();
        // Copied before KeepInMemory, so the store put back later does not carry that switch.
        storeBefore = Prefs::Store();
        Prefs::Store().KeepInMemory();
    }
    ChunkTables::Reset();
    ChunkTables::SetSource({LevelSource::Mode::FOLDER, folder});
    ChunkTables::PreprocessChunks();
    if (ChunkTables::Records().chunkList.empty() || ChunkTables::Records().diagnostics.HasErrors()) {
        const auto& all = ChunkTables::Records().diagnostics.All();
        // Taken before EndPlay, which resets the tables that all refers into.
        why = all.empty() ? "nothing to play in " + folder : all.front().Format();
        // EndPlay returns at once unless playing is set, and the old source and store have to come
        // back after a failed start too.
        playing = true;
        EndPlay();
        return false;
    }
    playing = true;
    return true;
}

// Does nothing when no play is on, so scenes may call it whenever they start.
void EditorSession::EndPlay() {
    if (!playing) return;
    playing = false;
    Prefs::Store() = storeBefore;
    ChunkTables::Reset();
    ChunkTables::SetSource(before);
    ChunkTables::PreprocessChunks();
}
