// Render targets headless: a blit scales the source over the whole target, a mask material blends
// it over what the target holds by the mask's alpha, ReadPixels copies from the active target
// only, and the temporary pool hands a released target out again.
#include "engine/render_texture.h"

#include <gtest/gtest.h>

#include "engine/material.h"

namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

// Gives a texture filled with one colour; as a blit source, 1 by 1 is enough to fill a whole
// target.
std::shared_ptr<Texture2D> Solid(int32_t w, int32_t h, Color32 c) {
  auto t = std::make_shared<Texture2D>(w, h);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) t->SetPixel(x, y, c);
  }
  return t;
}

class RenderTextureTest : public testing::Test {
 protected:
  // The pool is static and shared by the tests, so it is emptied on both sides of each one. The
  // in-use counts below rely on starting from zero.
  void SetUp() override { RenderTexture::ResetPool(); }
  void TearDown() override { RenderTexture::ResetPool(); }
};

TEST_F(RenderTextureTest, ABlitScalesTheSourceOverTheTarget) {
  Texture2D source(2, 1);
  source.SetPixel(0, 0, kRed);
  source.SetPixel(1, 0, kBlue);
  RenderTexture target(4, 4, 0);
  Graphics::Blit(&source, &target);
  // Each source texel covers two target columns: x = 1 maps to 1 * 2 / 4 = 0 and x = 2 to 1. The
  // single source row fills all four rows, and the colours do not mix at the border.
  EXPECT_EQ(target.GetPixel(0, 3), kRed);
  EXPECT_EQ(target.GetPixel(1, 0), kRed);
  EXPECT_EQ(target.GetPixel(2, 0), kBlue);
  EXPECT_EQ(target.GetPixel(3, 3), kBlue);
}

TEST_F(RenderTextureTest, AMaskBlendsTheSourceOverTheTargetByItsAlpha) {
  RenderTexture target(2, 1, 0);
  Graphics::Blit(Solid(1, 1, kBlue).get(), &target);
  Material mask;
  auto cover = std::make_shared<Texture2D>(2, 1, TextureFormat::Alpha8);
  cover->SetPixel(0, 0, {255, 255, 255, 255});
  cover->SetPixel(1, 0, {255, 255, 255, 0});
  mask.SetTexture(Graphics::kMaskTextureProperty, cover);
  mask.SetMainTexture(Solid(1, 1, kRed));
  Graphics::Blit(nullptr, &target, &mask);  // the material's own main texture
  EXPECT_EQ(target.GetPixel(0, 0), kRed) << "opaque mask: the source";
  EXPECT_EQ(target.GetPixel(1, 0), kBlue) << "clear mask: the target as it was";
  // The material holds the same mask texture, so this edit takes effect without setting it again.
  // The target has to be filled with blue once more, because the first masked blit left this pixel
  // red.
  cover->SetPixel(0, 0, {255, 255, 255, 128});
  Graphics::Blit(Solid(1, 1, kBlue).get(), &target);
  Graphics::Blit(nullptr, &target, &mask);
  const Color32 half = target.GetPixel(0, 0);
  // Red weighs 128 / 255 and the blue beneath it 127 / 255, which gives about 128 and 127; the
  // margin of 1 allows for either rounding.
  EXPECT_NEAR(half.r, 128, 1);
  EXPECT_NEAR(half.b, 127, 1);
}

TEST_F(RenderTextureTest, ReadPixelsCopiesFromTheActiveTargetOnly) {
  Texture2D copy(2, 2);
  copy.ReadPixels(Rect{0, 0, 2, 2}, 0, 0);
  EXPECT_EQ(copy.GetPixel(0, 0), (Color32{0, 0, 0, 0})) << "no active target: nothing read";
  auto target = RenderTexture::GetTemporary(2, 2);
  RenderTexture::SetActive(target);
  Graphics::Blit(Solid(1, 1, kRed), target);
  // Writing starts at x = 1, so the first source column lands in column 1 and the second would
  // fall outside the copy and is dropped. Column 0 stays clear.
  copy.ReadPixels(Rect{0, 0, 2, 2}, 1, 0);
  EXPECT_EQ(copy.GetPixel(0, 0), (Color32{0, 0, 0, 0}));
  EXPECT_EQ(copy.GetPixel(1, 1), kRed);
  // The target is taken out of the active slot before it goes back to the pool, so that later
  // reads do not go to a released target.
  RenderTexture::SetActive(nullptr);
  RenderTexture::ReleaseTemporary(target);
}

TEST_F(RenderTextureTest, TheTemporaryPoolHandsOutAReleasedTargetOfTheSameSize) {
  auto first = RenderTexture::GetTemporary(8, 8);
  EXPECT_EQ(RenderTexture::TemporaryInUseCount(), 1);
  RenderTexture::ReleaseTemporary(first);
  EXPECT_EQ(RenderTexture::TemporaryInUseCount(), 0);
  EXPECT_EQ(RenderTexture::GetTemporary(8, 8), first);
  // `first` is in use again after the line above, so the pool has to make another target of that
  // size.
  EXPECT_NE(RenderTexture::GetTemporary(8, 8), first) << "the same target is never out twice";
  EXPECT_NE(RenderTexture::GetTemporary(4, 8), first);
  // 2^20 by 2^20 would be 2^40 pixels; the constructor leaves the target empty instead of trying
  // to allocate them.
  RenderTexture outside(1 << 20, 1 << 20, 0);
  EXPECT_EQ(outside.width(), 0) << "over the texture limits: no pixels";
}

}  // namespace
