/*
 * Encodes a picture to PNG in memory and then writes it in one go, so a picture that cannot be
 * encoded leaves any existing file untouched.
 */
#include "platform/screenshot.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/log.h"

namespace {

// The encoder's callback: context is the png vector of WritePng, and each piece is added at its
// end.
void Append(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    const auto* from = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), from, from + size);
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) {
        Log("screenshot '%s' has no picture to write", path.c_str());
        return false;
    }
    std::vector<uint8_t> png;
    if (!stbi_write_png_to_func(Append, &png, width, height, 4, rgba.data(), width * 4) || png.empty()) {
        Log("screenshot '%s' cannot be encoded", path.c_str());
        return false;
    }
    // Every step is checked: a full disk shows only at the write or the close.
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        Log("screenshot '%s' cannot be written (%s)", path.c_str(), std::strerror(errno));
        return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size() && std::fflush(file) == 0;
    // Saved now, because fclose may change errno. The file is closed even after a failed write, so
    // the handle is not leaked.
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        Log("screenshot '%s' cannot be written (%s)", path.c_str(), std::strerror(written ? errno : writeError));
        std::error_code error;
        // Only a regular file is removed, so a path that names a device stays.
        if (std::filesystem::is_regular_file(path, error)) std::filesystem::remove(path, error);  // no half picture
        return false;
    }
    return true;
}
