// Writes a picture as a PNG file, uncompressed, for the screenshots of window tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Pixels in rows from the top, each 0x00RRGGBB. Returns false when the file could not be
// written.
bool WritePng(const std::string& path, int width, int height,
              const std::vector<std::uint32_t>& pixels);
