/*
 * Checks that the buffer holds enough RGBA bytes for the given size, then has stb_image_write
 * encode it.
 */
#include "platform/screenshot.h"

#include <stb_image_write.h>

#include "platform/log.h"

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) {
        Log("screenshot '%s' has no picture to write", path.c_str());
        return false;
    }
    // The last argument is the row stride in bytes; rows are tightly packed.
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log("screenshot '%s' cannot be written", path.c_str());
        return false;
    }
    return true;
}
