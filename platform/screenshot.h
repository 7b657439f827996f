#pragma once
// PNG files of pictures in memory (screenshots, contact sheets).

#include <cstdint>
#include <string>
#include <vector>

// Writes RGBA8 pixels, rows from the top. False, logged with the path, when it fails.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
