/*
 * A kept scene object watches the capture count at each update and shows a notice naming the
 * newest picture when it changes.
 */
#include "app/screenshot_notice.h"

#include <filesystem>
#include <string>

#include "platform/behaviour.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/screen_capture.h"
#include "ui/notice_line.h"

namespace {

class ScreenshotNotice : public Behaviour {
public:
    void Update() override {
        // Several pictures written between two updates give one notice, for the last.
        if (ScreenCapture::WrittenCount() == shown) return;
        shown = ScreenCapture::WrittenCount();
        // The folder's own name and the file's fit the line; the log has the whole path.
        const std::filesystem::path path(ScreenCapture::LastWritten());
        const std::string folder = path.parent_path().filename().string();
        NoticeLine::Show("saved " + (folder.empty() ? "" : folder + "/") + path.filename().string());
    }

    // Starts from the current count, so pictures written before this object existed are not
    // announced.
    int shown = ScreenCapture::WrittenCount();
};

}  // namespace

void AddScreenshotNotice(Scene& scene) {
    SceneObject* notice = scene.Create("ScreenshotNotice");
    notice->Add<ScreenshotNotice>();
    scene.KeepAcrossLoads(notice);
}
