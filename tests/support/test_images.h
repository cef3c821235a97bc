// Small images made in the test itself: PNG and JPEG bytes of a given size, and a PNG whose header
// claims another size (a hostile image).
#pragma once

#include <cstdint>
#include <vector>

namespace testsupport {

// A solid-colour RGBA PNG.
std::vector<uint8_t> MakePng(uint32_t width, uint32_t height, uint8_t r = 10, uint8_t g = 20,
                             uint8_t b = 30, uint8_t a = 255);
// A solid-colour RGB JPEG.
std::vector<uint8_t> MakeJpeg(uint32_t width, uint32_t height, uint8_t r = 200, uint8_t g = 100,
                              uint8_t b = 50);
// The PNG with its header's width and height replaced (and its checksum made valid again).
std::vector<uint8_t> WithPngHeaderSize(std::vector<uint8_t> png, uint32_t width, uint32_t height);

}  // namespace testsupport
