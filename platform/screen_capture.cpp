/*
 * Holds one screenshot request until a frame's pixels arrive, then enlarges them, picks an unused
 * file name and writes a PNG. A second Request before that replaces the first. Write drops the
 * request before its checks, so a failure is not retried.
 */
#include "platform/screen_capture.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "platform/log.h"
#include "platform/screenshot.h"

ScreenCapture::State ScreenCapture::state;

void ScreenCapture::Request(const std::string& folder, const std::string& prefix) {
    state.pending = true;
    state.folder = folder;
    state.prefix = prefix;
}

std::string ScreenCapture::NextPath(int w, int h) {
    std::error_code error;
    // With 0 and 1 taken, the count moves to 2 and stays there until a write succeeds. If the
    // check itself fails, exists returns false, which ends the loop.
    for (;; ++state.count) {
        const std::string name =
            state.prefix + std::to_string(w) + "x" + std::to_string(h) + "_" + std::to_string(state.count) + ".png";
        const std::filesystem::path path = std::filesystem::path(state.folder) / name;
        if (!std::filesystem::exists(path, error)) return path.string();
    }
}

std::string ScreenCapture::Write(int viewWidth, int viewHeight, const std::vector<unsigned char>& rgba, int scale) {
    state.pending = false;
    if (viewWidth <= 0 || viewHeight <= 0 || rgba.size() != size_t(viewWidth) * size_t(viewHeight) * 4) {
        Log("screenshot failed: the frame's pixels could not be read");
        return "";
    }
    scale = std::max(scale, 1);
    const int w = viewWidth * scale, h = viewHeight * scale;
    std::vector<uint8_t> scaled(size_t(w) * size_t(h) * 4);
    // Whole division repeats pixels: at scale 3, columns 0 to 2 read source column 0 and 3 to 5
    // read column 1.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c)
                scaled[(size_t(y) * size_t(w) + size_t(x)) * 4 + size_t(c)] =
                    rgba[(size_t(y / scale) * size_t(viewWidth) + size_t(x / scale)) * 4 + size_t(c)];
    const std::string path = NextPath(w, h);
    if (!WritePng(path, w, h, scaled)) return "";
    ++state.count;
    ++state.written;
    state.lastWritten = path;
    Log("screenshot written to %s", path.c_str());
    return path;
}

void ScreenCapture::Reset() { state = State(); }
