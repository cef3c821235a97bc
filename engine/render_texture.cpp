/*
 * Implements render targets as pixels in memory and the drawing into them on the CPU. GetTemporary
 * and ReleaseTemporary move targets between the free and in-use lists of one process-wide pool,
 * which also remembers the active target. Blit draws into the target it is passed, while GL::Clear
 * and Texture2D::ReadPixels work on the active one, so SetActive has to come before those two.
 */
#include "engine/render_texture.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/log.h"
#include "engine/material.h"

namespace {

// The in-use list holds a reference of its own, so a target whose taker drops it without releasing
// stays alive and counted. The active target is held apart from both lists and need not come from
// the pool.
struct Pool {
  std::vector<std::shared_ptr<RenderTexture>> free;
  std::vector<std::shared_ptr<RenderTexture>> inUse;
  std::shared_ptr<RenderTexture> active;
};

Pool& ThePool() {
  static Pool pool;
  return pool;
}

bool SizeAllowed(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return false;
  const int64_t side = Texture2D::MaxSide();
  // The product is taken in 64 bits because two sides that fit an int32_t can overflow it
  // together: 65536 by 65536 is 4294967296.
  return width <= side && height <= side &&
         static_cast<int64_t>(width) * static_cast<int64_t>(height) <= Texture2D::MaxPixels();
}

// The source's pixel at a target pixel's centre, the source scaled over the whole target.
Color32 Sample(const Texture& source, int32_t x, int32_t y, int32_t targetWidth, int32_t targetHeight) {
  // Integer division rounds down: a source 2 wide over a target 4 wide reads columns 0, 0, 1, 1.
  // As x is below targetWidth, sx stays below the source's width. The 64-bit product cannot
  // overflow.
  const int32_t sx = static_cast<int32_t>((static_cast<int64_t>(x) * source.width()) / targetWidth);
  const int32_t sy = static_cast<int32_t>((static_cast<int64_t>(y) * source.height()) / targetHeight);
  if (const auto* texture = dynamic_cast<const Texture2D*>(&source)) return texture->GetPixel(sx, sy);
  if (const auto* target = dynamic_cast<const RenderTexture*>(&source)) return target->GetPixel(sx, sy);
  // Pixels are reachable only through the two concrete types above, so another kind of texture
  // samples as clear black.
  return {0, 0, 0, 0};
}

// Adding 127 before dividing by 255 rounds to the nearest value. With 100 below, 200 above and
// alpha 128: (12700 + 25600 + 127) / 255 = 150. Alpha 0 gives exactly the lower value and 255
// exactly the upper one.
uint8_t Mix(uint8_t below, uint8_t above, uint8_t alpha) {
  const int value = (below * (255 - alpha) + above * alpha + 127) / 255;
  return static_cast<uint8_t>(value);
}

}  // namespace

RenderTexture::RenderTexture(int32_t width, int32_t height, int32_t depthBits, RenderTextureFormat format)
    : width_(0), height_(0), depth_(depthBits), format_(format) {
  if (SizeAllowed(width, height)) {
    width_ = width;
    height_ = height;
  } else {
    Debug::LogWarning("RenderTexture: a " + std::to_string(width) + " by " + std::to_string(height) +
                    " target is outside the texture limits; it has no pixels");
  }
  // A refused size leaves both sides at 0, so the vector is empty and the range checks in GetPixel
  // and SetPixel turn every access away.
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32{0, 0, 0, 0});
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int32_t width, int32_t height, int32_t depthBits,
                                                           RenderTextureFormat format) {
  Pool& pool = ThePool();
  const auto match = std::find_if(pool.free.begin(), pool.free.end(), [&](const auto& target) {
    return target->width() == width && target->height() == height && target->depth() == depthBits &&
           target->format() == format;
  });
  std::shared_ptr<RenderTexture> target;
  if (match != pool.free.end()) {
    // The pointer is copied out before the erase, which destroys the list's element.
    target = *match;
    pool.free.erase(match);
  } else {
    target = std::make_shared<RenderTexture>(width, height, depthBits, format);
  }
  pool.inUse.push_back(target);
  return target;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& target) {
  Pool& pool = ThePool();
  const auto it = std::find(pool.inUse.begin(), pool.inUse.end(), target);
  // The search is by identity, so a null, a target made directly or a second release ends here.
  // Without this check a target could enter the free list twice and be handed to two takers at
  // once.
  if (it == pool.inUse.end()) {
    Debug::LogWarning("RenderTexture: released a target that was not taken from the pool");
    return;
  }
  pool.inUse.erase(it);
  pool.free.push_back(target);
}

int RenderTexture::TemporaryInUseCount() { return static_cast<int>(ThePool().inUse.size()); }

// Targets that callers still hold live on, but releasing one afterwards only logs the warning,
// since the new pool does not know it.
void RenderTexture::ResetPool() { ThePool() = Pool{}; }

std::shared_ptr<RenderTexture> RenderTexture::active() { return ThePool().active; }

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> target) { ThePool().active = std::move(target); }

Color32 RenderTexture::GetPixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  // Pixels lie row after row: in a target 4 wide, (1, 2) is at index 2 * 4 + 1 = 9.
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void RenderTexture::SetPixel(int32_t x, int32_t y, Color32 color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = color;
}

void RenderTexture::Clear(Color32 color) { std::fill(pixels_.begin(), pixels_.end(), color); }

void Graphics::Blit(const Texture* source, RenderTexture* target, const Material* material) {
  std::shared_ptr<Texture> fromMaterial;
  std::shared_ptr<Texture> mask;
  if (material) {
    if (!source) {
      // The local shared pointer keeps the main texture alive while the raw source pointer is used
      // in the loops below. A source passed in takes precedence over the material's.
      fromMaterial = material->mainTexture();
      source = fromMaterial.get();
    }
    mask = material->GetTexture(kMaskTextureProperty);
  }
  if (!source || !target || source->width() <= 0 || source->height() <= 0) return;
  const int32_t width = target->width();
  const int32_t height = target->height();
  // A mask without pixels counts as no mask, so the source then replaces the target.
  const bool masked = mask && mask->width() > 0 && mask->height() > 0;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const Color32 above = Sample(*source, x, y, width, height);
      if (!masked) {
        target->SetPixel(x, y, above);
        continue;
      }
      const uint8_t cover = Sample(*mask, x, y, width, height).a;
      // Read before the write below, since all four channels, alpha included, blend with what the
      // target held.
      const Color32 below = target->GetPixel(x, y);
      target->SetPixel(x, y, {Mix(below.r, above.r, cover), Mix(below.g, above.g, cover),
                              Mix(below.b, above.b, cover), Mix(below.a, above.a, cover)});
    }
  }
}

void Graphics::Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& target,
                    const Material* material) {
  Blit(source.get(), target.get(), material);
}

// Targets store no depth values, so a call asking for depth alone changes nothing.
void GL::Clear(bool /*clearDepth*/, bool clearColor, Color32 color) {
  if (!clearColor) return;
  if (const std::shared_ptr<RenderTexture> target = RenderTexture::active()) target->Clear(color);
}

void Texture2D::ReadPixels(const Rect& source, int32_t destX, int32_t destY, bool /*recalculateMipMaps*/) {
  const std::shared_ptr<RenderTexture> target = RenderTexture::active();
  if (!target) {
    Debug::LogWarning("Texture2D: ReadPixels with no active render target reads nothing");
    return;
  }
  // Rounds down rather than towards zero: -0.5 becomes -1, where a plain cast gives 0. A width or
  // height below 1 copies nothing, and source positions outside the target are copied as clear
  // black.
  const int32_t x0 = static_cast<int32_t>(std::floor(source.xMin()));
  const int32_t y0 = static_cast<int32_t>(std::floor(source.yMin()));
  const int32_t w = static_cast<int32_t>(std::floor(source.width));
  const int32_t h = static_cast<int32_t>(std::floor(source.height));
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) SetPixel(destX + x, destY + y, target->GetPixel(x0 + x, y0 + y));
  }
}
