// Texture2D: a decoded image in memory (size, format, pixels), as the engine's textures are to
// the game; headless, so nothing is ever drawn. LoadImage decodes PNG or JPEG bytes with libpng and
// libjpeg-turbo and gives the texture the image's own size. Images larger than the configured
// limits are refused before any pixel memory is taken. Not thread-safe; decoding itself touches no
// shared state, so separate textures may load on separate threads.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Values as the engine numbers them.
enum class TextureFormat : int32_t { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ARGB32 = 5 };

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(const Color32&, const Color32&) = default;
};

class Texture2D {
 public:
  // Limits of LoadImage (settings texture.max_side and texture.max_pixels).
  static int64_t MaxSide();
  static int64_t MaxPixels();

  Texture2D(int32_t width, int32_t height, TextureFormat format = TextureFormat::RGBA32,
            bool mipmap = false);

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  TextureFormat format() const { return format_; }
  bool mipmap() const { return mipmap_; }
  std::string name;

  // Decodes a PNG (to RGBA32) or a JPEG (to RGB24). On failure the texture is left as it was and
  // the reason is in lastError().
  bool LoadImage(std::span<const uint8_t> bytes);
  const std::string& lastError() const { return lastError_; }

  // The picture as PNG bytes (RGBA, 8 bits a channel, top row first); empty for a texture
  // without pixels or when encoding fails.
  std::vector<uint8_t> EncodeToPNG() const;

  // Rows run from the bottom of the image up, as the engine stores them.
  Color32 GetPixel(int32_t x, int32_t y) const;
  const std::vector<uint8_t>& rawData() const { return pixels_; }

 private:
  int32_t width_;
  int32_t height_;
  TextureFormat format_;
  bool mipmap_;
  std::vector<uint8_t> pixels_;
  std::string lastError_;
};
