// Render targets and the copies the game draws into them. Headless there is no GPU: a render
// target is a block of RGBA pixels in memory, Graphics::Blit scales a texture into it (nearest
// pixel) and, through a material with a mask texture, blends the source over what the target
// holds by the mask's alpha; Texture2D::ReadPixels copies from the active target. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/texture.h"

class Material;

enum class RenderTextureFormat : int32_t { ARGB32 = 0, Depth = 1 };

class RenderTexture : public Texture {
 public:
  ASSET_CLONE(RenderTexture)
  // A target of its own (over the texture size limits it is 0 by 0).
  RenderTexture(int32_t width, int32_t height, int32_t depthBits,
                RenderTextureFormat format = RenderTextureFormat::ARGB32);

  // A target from the pool: a released one of the same size and format when there is one (its
  // pixels as they were left), else a new one. Give it back with ReleaseTemporary.
  static std::shared_ptr<RenderTexture> GetTemporary(int32_t width, int32_t height,
                                                     int32_t depthBits = 0,
                                                     RenderTextureFormat format = RenderTextureFormat::ARGB32);
  static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& target);
  // Targets taken from the pool and not given back (a leak shows here).
  static int TemporaryInUseCount();
  // Empties the pool and forgets the active target (a new engine).
  static void ResetPool();

  // The target drawing goes to; null is the screen, which headless holds nothing.
  static std::shared_ptr<RenderTexture> active();
  static void SetActive(std::shared_ptr<RenderTexture> target);

  int32_t width() const override { return width_; }
  int32_t height() const override { return height_; }
  int32_t depth() const { return depth_; }
  RenderTextureFormat format() const { return format_; }

  // Rows from the bottom up; a pixel outside the target reads as clear black.
  Color32 GetPixel(int32_t x, int32_t y) const;
  void SetPixel(int32_t x, int32_t y, Color32 color);
  void Clear(Color32 color);

 private:
  int32_t width_;
  int32_t height_;
  int32_t depth_;
  RenderTextureFormat format_;
  std::vector<Color32> pixels_;
};

namespace Graphics {

// The texture property of a material that masks a blit: its alpha (scaled over the target) says
// how much of the source covers the target at each pixel.
inline constexpr const char* kMaskTextureProperty = "_Mask";

// Scales the source over the whole target (nearest pixel). Without a material, or when the
// material has no mask texture, the source replaces the target's pixels; with a mask, each
// target pixel becomes target + (source - target) * mask alpha (the source's alpha kept where
// the mask is opaque). A null source reads the material's main texture; with neither, or a null
// target, nothing changes.
void Blit(const Texture* source, RenderTexture* target, const Material* material = nullptr);
void Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& target,
          const Material* material = nullptr);

}  // namespace Graphics

namespace GL {
// Clears the active target (colour and depth as asked) to the colour; the screen ignores it.
void Clear(bool clearDepth, bool clearColor, Color32 color);
}  // namespace GL
