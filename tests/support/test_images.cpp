/*
 * Encodes single-colour images in memory with libpng and libjpeg, and can rewrite the size stated
 * in a finished PNG. The encoders share no state and touch no files. The header rewrite works on
 * bytes that are already encoded and leaves the pixel data alone, so the stated size and the data
 * can disagree.
 */
#include "tests/support/test_images.h"

// jpeglib.h needs size_t and FILE declared first.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <stdexcept>

namespace testsupport {

std::vector<uint8_t> MakePng(uint32_t width, uint32_t height, uint8_t r, uint8_t g, uint8_t b,
                             uint8_t a) {
  png_image image;
  // libpng's simplified API expects the structure zeroed, with only the version and the image's
  // description filled in.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = r;
    pixels[i + 1] = g;
    pixels[i + 2] = b;
    pixels[i + 3] = a;
  }
  // Two passes: with a null buffer the first call only reports the size needed, and the second
  // writes into a buffer of that size.
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr))
    throw std::runtime_error("png size");
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr))
    throw std::runtime_error("png write");
  out.resize(size);
  return out;
}

std::vector<uint8_t> MakeJpeg(uint32_t width, uint32_t height, uint8_t r, uint8_t g, uint8_t b) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that must be set first; the quality call then
  // adjusts the tables set up here.
  jpeg_set_defaults(&info);
  // JPEG is lossy even at 95, so decoded pixels may differ slightly from the colour asked for.
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  for (size_t i = 0; i < row.size(); i += 3) {
    row[i] = r;
    row[i + 1] = g;
    row[i + 2] = b;
  }
  while (info.next_scanline < height) {
    JSAMPROW pointer = row.data();
    jpeg_write_scanlines(&info, &pointer, 1);
  }
  jpeg_finish_compress(&info);
  // The buffer was allocated by the library, and its address and size are final only after
  // jpeg_finish_compress. It is copied here, then released with free.
  std::vector<uint8_t> out(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  free(buffer);
  return out;
}

std::vector<uint8_t> WithPngHeaderSize(std::vector<uint8_t> png, uint32_t width, uint32_t height) {
  // Signature (8), IHDR length (4), "IHDR" (4), width (4), height (4), ... CRC after 13 bytes.
  auto put = [&](size_t at, uint32_t value) {
    // PNG integers are big-endian: a width of 300 is stored as 0, 0, 1, 44. The highest write is
    // at offset 29, so the input must hold at least 33 bytes.
    png[at] = static_cast<uint8_t>(value >> 24);
    png[at + 1] = static_cast<uint8_t>(value >> 16);
    png[at + 2] = static_cast<uint8_t>(value >> 8);
    png[at + 3] = static_cast<uint8_t>(value);
  };
  put(16, width);
  put(20, height);
  // The checksum covers the chunk type and its 13 data bytes, 17 in all from offset 12, and is
  // stored right after them at 29. It must be computed after both sizes are in place.
  const uLong crc = crc32(0L, png.data() + 12, 17);
  put(29, static_cast<uint32_t>(crc));
  return png;
}

}  // namespace testsupport
