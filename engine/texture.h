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

#include "engine/asset.h"
#include "engine/math.h"

// Values as the engine numbers them.
// DXT1 and DXT5 are compressed on a device; headless they keep their pixels as RGBA, readable.
enum class TextureFormat : int32_t {
  Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ARGB32 = 5, DXT1 = 10, DXT5 = 12, BGRA32 = 14
};

enum class TextureWrapMode : int32_t { Repeat = 0, Clamp = 1 };

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(const Color32&, const Color32&) = default;
};

class Texture2D : public Texture {
 public:
  ASSET_CLONE(Texture2D)
  // Limits of LoadImage (settings texture.max_side and texture.max_pixels).
  static int64_t MaxSide();
  static int64_t MaxPixels();

  Texture2D(int32_t width, int32_t height, TextureFormat format = TextureFormat::RGBA32,
            bool mipmap = false);

  int32_t width() const override { return width_; }
  int32_t height() const override { return height_; }
  TextureFormat format() const { return format_; }
  bool mipmap() const { return mipmap_; }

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
  // Every pixel, bottom row first, width pixels per row.
  std::vector<Color32> GetPixels32() const;
  // Writes are kept in memory until Apply uploads them (nothing is drawn, so Apply only counts).
  // A pixel outside the texture is ignored; SetPixels32 needs exactly width × height pixels and
  // otherwise changes nothing and returns false.
  void SetPixel(int32_t x, int32_t y, Color32 color);
  bool SetPixels32(const std::vector<Color32>& pixels);
  void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
  // Copies the block of the active render target at source (rounded down to whole pixels) to
  // this texture from destX, destY; pixels that fall outside either are skipped. With no active
  // target nothing is read (a warning).
  void ReadPixels(const Rect& source, int32_t destX, int32_t destY, bool recalculateMipMaps = true);
  int applyCount() const { return applyCount_; }
  bool isReadable() const { return readable_; }
  // Compressed formats: DXT5 when the format has alpha, DXT1 when not. Headless the pixels stay
  // as they were and readable; only the format changes.
  void Compress(bool highQuality);
  static bool FormatHasAlpha(TextureFormat format);
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;

 private:
  int32_t width_;
  int32_t height_;
  TextureFormat format_;
  bool mipmap_;
  std::vector<uint8_t> pixels_;
  std::string lastError_;
  int applyCount_ = 0;
  bool readable_ = true;
};
