// F12 in a running game: the picture lands in the run's screenshot folder and the notice
// line names it on screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/screenshot_notice.h"
#include "gfx/screenshotter.h"
#include "platform/input.h"
#include "platform/screen_capture.h"
#include "tests/app/headless_engine.h"
#include "ui/notice_line.h"

namespace {

namespace fs = std::filesystem;

class ScreenshotNoticeTest : public HeadlessEngine {};

TEST_F(ScreenshotNoticeTest, AnF12PictureIsNamedOnTheNoticeLine) {
    // Named by process id, so runs side by side keep apart; the removal below clears leftovers
    // under a reused id.
    const fs::path folder = fs::temp_directory_path() / ("dipflux-shots-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "Dip Flux");
    drawing = true;
    // Set before Start, which builds the scene. The lambda holds folder by reference, so folder
    // must outlive its use.
    beforeScene = [&](Engine& e) {
        Screenshotter::AddTo(e.GetScene(), (folder / "Dip Flux").string() + "/", -1);
        NoticeLine::AddTo(e.GetScene());
        AddScreenshotNotice(e.GetScene());
    };
    Start("Main");
    Frames(5);
    ASSERT_NE(NoticeLine::Current(), nullptr);
    // Nothing shows before the key press, so the notice seen later comes from F12.
    EXPECT_FALSE(NoticeLine::Current()->Showing());
    Tap(Key::F12);
    Frames(3);
    ASSERT_FALSE(ScreenCapture::LastWritten().empty());
    const fs::path written(ScreenCapture::LastWritten());
    EXPECT_TRUE(fs::exists(written));
    EXPECT_EQ(written.parent_path().filename(), "Dip Flux");
    EXPECT_TRUE(NoticeLine::Current()->Showing());
    // The notice gives only the last folder and the file name, not the whole temporary path.
    EXPECT_EQ(NoticeLine::Current()->Text(), "saved Dip Flux/" + written.filename().string());
    // The engine stops before its screenshot folder is deleted.
    Stop();
    fs::remove_all(folder);
}

}  // namespace
