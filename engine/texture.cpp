#include "engine/texture.h"

// jpeglib.h needs size_t and FILE declared first.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "engine/settings.h"

namespace {

int BytesPerPixel(TextureFormat format) {
  switch (format) {
    case TextureFormat::Alpha8:
      return 1;
    case TextureFormat::RGB24:
      return 3;
    case TextureFormat::RGBA32:
    case TextureFormat::ARGB32:
    case TextureFormat::BGRA32:
    case TextureFormat::DXT1:
    case TextureFormat::DXT5:
      return 4;
  }
  return 4;
}

// Null when the size is acceptable, else the reason. 64-bit products cannot overflow for 32-bit
// sides.
const char* CheckSize(uint64_t width, uint64_t height) {
  if (width == 0 || height == 0) return "image has no pixels";
  const auto maxSide = static_cast<uint64_t>(std::max<int64_t>(Texture2D::MaxSide(), 1));
  if (width > maxSide || height > maxSide) return "image side over the limit";
  if (width * height > static_cast<uint64_t>(std::max<int64_t>(Texture2D::MaxPixels(), 1)))
    return "image pixel count over the limit";
  return nullptr;
}

struct Decoded {
  uint32_t width = 0;
  uint32_t height = 0;
  TextureFormat format = TextureFormat::RGBA32;
  std::vector<uint8_t> topDownPixels;
  std::string error;
};

Decoded DecodePng(std::span<const uint8_t> bytes) {
  Decoded out;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    out.error = std::string("bad PNG: ") + image.message;
    return out;
  }
  if (const char* reason = CheckSize(image.width, image.height)) {
    png_image_free(&image);
    out.error = reason;
    return out;
  }
  image.format = PNG_FORMAT_RGBA;
  out.topDownPixels.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.topDownPixels.data(), 0, nullptr)) {
    out.error = std::string("bad PNG: ") + image.message;
    out.topDownPixels.clear();
    return out;
  }
  out.width = image.width;
  out.height = image.height;
  out.format = TextureFormat::RGBA32;
  return out;
}

struct JpegErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

extern "C" void JpegErrorExit(j_common_ptr info) {
  auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
  (*info->err->format_message)(info, manager->message);
  std::longjmp(manager->jump, 1);
}

extern "C" void JpegSilentMessage(j_common_ptr, int) {}

void InitJpeg(jpeg_decompress_struct& info, JpegErrorManager& errors) {
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = JpegErrorExit;
  errors.base.emit_message = JpegSilentMessage;
  errors.message[0] = '\0';
}

// One pass over the JPEG: with no pixel buffer it reads the header's size only; with one (sized
// for that size) it decodes into it. Only plain C objects live across the setjmp, as libjpeg
// requires.
bool JpegPass(std::span<const uint8_t> bytes, uint8_t* pixels, uint32_t& width, uint32_t& height,
              JpegErrorManager& errors) {
  jpeg_decompress_struct info;
  InitJpeg(info, errors);
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  if (!pixels) {
    width = info.image_width;
    height = info.image_height;
    jpeg_destroy_decompress(&info);
    return true;
  }
  info.out_color_space = JCS_RGB;
  info.scale_num = 1;
  info.scale_denom = 1;
  jpeg_start_decompress(&info);
  if (info.output_width != width || info.output_height != height || info.output_components != 3) {
    std::snprintf(errors.message, sizeof errors.message, "JPEG output differs from its header");
    jpeg_destroy_decompress(&info);
    return false;
  }
  const size_t stride = static_cast<size_t>(width) * 3;
  while (info.output_scanline < height) {
    JSAMPROW row = pixels + stride * info.output_scanline;
    if (jpeg_read_scanlines(&info, &row, 1) != 1) break;
  }
  const bool complete = info.output_scanline == height;
  if (complete) jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  if (!complete) std::snprintf(errors.message, sizeof errors.message, "JPEG data ends early");
  return complete;
}

Decoded DecodeJpeg(std::span<const uint8_t> bytes) {
  Decoded out;
  JpegErrorManager errors;
  uint32_t width = 0;
  uint32_t height = 0;
  if (!JpegPass(bytes, nullptr, width, height, errors)) {
    out.error = std::string("bad JPEG: ") + errors.message;
    return out;
  }
  if (const char* reason = CheckSize(width, height)) {
    out.error = reason;
    return out;
  }
  out.topDownPixels.resize(static_cast<size_t>(width) * height * 3);
  if (!JpegPass(bytes, out.topDownPixels.data(), width, height, errors)) {
    out.error = std::string("bad JPEG: ") + errors.message;
    out.topDownPixels.clear();
    return out;
  }
  out.width = width;
  out.height = height;
  out.format = TextureFormat::RGB24;
  return out;
}

}  // namespace

int64_t Texture2D::MaxSide() {
  return Settings::GetInt("texture.max_side", 4096);
}
int64_t Texture2D::MaxPixels() {
  return Settings::GetInt("texture.max_pixels", 4096LL * 4096LL);
}

Texture2D::Texture2D(int32_t width, int32_t height, TextureFormat format, bool mipmap)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), format_(format), mipmap_(mipmap) {
  // A requested size over the limits would let a caller allocate without bound.
  if (CheckSize(static_cast<uint64_t>(width_), static_cast<uint64_t>(height_)) != nullptr) {
    width_ = 0;
    height_ = 0;
  }
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) *
                     static_cast<size_t>(BytesPerPixel(format_)),
                 0);
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes) {
  static constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Decoded decoded;
  if (bytes.size() >= sizeof kPngSignature &&
      std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin())) {
    decoded = DecodePng(bytes);
  } else if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
    decoded = DecodeJpeg(bytes);
  } else {
    decoded.error = "neither PNG nor JPEG data";
  }
  if (!decoded.error.empty()) {
    lastError_ = decoded.error;
    return false;
  }
  // Flip to bottom-up rows.
  const size_t stride = static_cast<size_t>(decoded.width) * BytesPerPixel(decoded.format);
  pixels_.resize(decoded.topDownPixels.size());
  for (uint32_t row = 0; row < decoded.height; ++row) {
    std::memcpy(pixels_.data() + stride * row,
                decoded.topDownPixels.data() + stride * (decoded.height - 1 - row), stride);
  }
  width_ = static_cast<int32_t>(decoded.width);
  height_ = static_cast<int32_t>(decoded.height);
  format_ = decoded.format;
  lastError_.clear();
  return true;
}

Color32 Texture2D::GetPixel(int32_t x, int32_t y) const {
  if (width_ == 0 || height_ == 0) return {};
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const int bpp = BytesPerPixel(format_);
  const uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * bpp;
  switch (format_) {
    case TextureFormat::Alpha8:
      return {255, 255, 255, p[0]};
    case TextureFormat::RGB24:
      return {p[0], p[1], p[2], 255};
    case TextureFormat::RGBA32:
      return {p[0], p[1], p[2], p[3]};
    case TextureFormat::ARGB32:
      return {p[1], p[2], p[3], p[0]};
    case TextureFormat::BGRA32:
      return {p[2], p[1], p[0], p[3]};
    case TextureFormat::DXT1:
    case TextureFormat::DXT5:
      return {p[0], p[1], p[2], p[3]};
  }
  return {};
}

std::vector<Color32> Texture2D::GetPixels32() const {
  std::vector<Color32> out;
  out.reserve(static_cast<size_t>(width_) * static_cast<size_t>(height_));
  for (int32_t y = 0; y < height_; ++y) {
    for (int32_t x = 0; x < width_; ++x) out.push_back(GetPixel(x, y));
  }
  return out;
}

void Texture2D::SetPixel(int32_t x, int32_t y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const int bpp = BytesPerPixel(format_);
  uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * bpp;
  switch (format_) {
    case TextureFormat::Alpha8:
      p[0] = c.a;
      return;
    case TextureFormat::RGB24:
      p[0] = c.r, p[1] = c.g, p[2] = c.b;
      return;
    case TextureFormat::ARGB32:
      p[0] = c.a, p[1] = c.r, p[2] = c.g, p[3] = c.b;
      return;
    case TextureFormat::BGRA32:
      p[0] = c.b, p[1] = c.g, p[2] = c.r, p[3] = c.a;
      return;
    case TextureFormat::RGBA32:
    case TextureFormat::DXT1:
    case TextureFormat::DXT5:
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
      return;
  }
}

bool Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
  if (pixels.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_)) return false;
  size_t i = 0;
  for (int32_t y = 0; y < height_; ++y) {
    for (int32_t x = 0; x < width_; ++x) SetPixel(x, y, pixels[i++]);
  }
  return true;
}

void Texture2D::Apply(bool /*updateMipmaps*/, bool makeNoLongerReadable) {
  ++applyCount_;
  if (makeNoLongerReadable) readable_ = false;
}

bool Texture2D::FormatHasAlpha(TextureFormat format) {
  switch (format) {
    case TextureFormat::RGB24:
    case TextureFormat::DXT1:
      return false;
    default:
      return true;
  }
}

void Texture2D::Compress(bool /*highQuality*/) {
  if (format_ == TextureFormat::DXT1 || format_ == TextureFormat::DXT5) return;
  const TextureFormat target = FormatHasAlpha(format_) ? TextureFormat::DXT5 : TextureFormat::DXT1;
  // Kept as RGBA bytes: re-encode every pixel from the old layout.
  const std::vector<Color32> pixels = GetPixels32();
  format_ = target;
  pixels_.assign(pixels.size() * 4, 0);
  SetPixels32(pixels);
}
