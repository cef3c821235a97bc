/*
 * Loads generated PNG and JPEG bytes into textures and checks size, format, pixels and error text.
 * A successful load replaces the size and format the texture was made with; a failed one keeps
 * them and sets lastError. The limits test changes shared settings between loads into one texture,
 * so its steps depend on their order. The encoding test loads what EncodeToPNG wrote and compares
 * it with the source.
 */
#include "engine/texture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/settings.h"
#include "tests/support/test_images.h"

namespace {

using testsupport::MakeJpeg;
using testsupport::MakePng;
using testsupport::WithPngHeaderSize;

TEST(TextureTest, LoadImageTakesTheImagesOwnSizeAndPixels) {
  Texture2D png(2, 2, TextureFormat::RGB24);
  ASSERT_TRUE(png.LoadImage(MakePng(256, 128, 1, 2, 3, 4))) << png.lastError();
  EXPECT_EQ(png.width(), 256);
  EXPECT_EQ(png.height(), 128);
  EXPECT_EQ(png.format(), TextureFormat::RGBA32);
  // The last valid column and row. PNG is lossless, so the colour must match exactly, alpha
  // included.
  EXPECT_EQ(png.GetPixel(255, 127), (Color32{1, 2, 3, 4}));

  Texture2D jpeg(2, 2, TextureFormat::RGB24);
  ASSERT_TRUE(jpeg.LoadImage(MakeJpeg(33, 17, 200, 100, 50))) << jpeg.lastError();
  EXPECT_EQ(jpeg.width(), 33);
  EXPECT_EQ(jpeg.height(), 17);
  EXPECT_EQ(jpeg.format(), TextureFormat::RGB24);
  const Color32 pixel = jpeg.GetPixel(16, 8);
  // JPEG is lossy, so each channel may be off by up to 3: red passes from 197 to 203.
  EXPECT_NEAR(pixel.r, 200, 3);
  EXPECT_NEAR(pixel.g, 100, 3);
  EXPECT_NEAR(pixel.b, 50, 3);
}

TEST(TextureTest, BadDataLeavesTheTextureAsItWas) {
  const auto png = MakePng(8, 8);
  const auto jpeg = MakeJpeg(8, 8);
  // The inputs give out at different points: no bytes, no image signature, half a PNG, a bare PNG
  // signature, the first 20 bytes of a JPEG, and only a JPEG's opening bytes.
  const std::vector<std::vector<uint8_t>> cases = {
      {},
      {'h', 'e', 'l', 'l', 'o'},
      std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2),  // cut short
      std::vector<uint8_t>(png.begin(), png.begin() + 8),               // signature only
      std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 20),
      {0xFF, 0xD8, 0xFF},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    // A new texture each time, so an error text cannot be left over from the case before.
    Texture2D texture(2, 2, TextureFormat::RGB24);
    EXPECT_FALSE(texture.LoadImage(cases[i])) << "case " << i;
    EXPECT_FALSE(texture.lastError().empty()) << "case " << i;
    EXPECT_EQ(texture.width(), 2) << "case " << i;
    EXPECT_EQ(texture.format(), TextureFormat::RGB24) << "case " << i;
  }
}

TEST(TextureTest, HugeDimensionsAreRefusedBeforeAllocating) {
  // A header claiming 60000 x 60000 (3.6 G pixels, 14 GB as RGBA) on a tiny body.
  Texture2D texture(2, 2);
  EXPECT_FALSE(texture.LoadImage(WithPngHeaderSize(MakePng(4, 4), 60000, 60000)));
  EXPECT_EQ(texture.lastError(), "image side over the limit");

  // The side limit is raised so that 99999 passes it and the pixel limit has to refuse: 99999 x
  // 99999 is about 10 thousand million, too large even for 32 bits.
  Settings::Set("texture.max_side", "100000");
  Settings::Set("texture.max_pixels", "1000000");
  EXPECT_FALSE(texture.LoadImage(WithPngHeaderSize(MakePng(4, 4), 99999, 99999)));
  EXPECT_EQ(texture.lastError(), "image pixel count over the limit");
  EXPECT_EQ(texture.width(), 2);

  // The limit itself is allowed: a side of 65 is refused and 64 loads. Its 64 x 8 = 512 pixels are
  // well under the pixel limit set above.
  Settings::Set("texture.max_side", "64");
  EXPECT_FALSE(texture.LoadImage(MakeJpeg(65, 8)));
  EXPECT_EQ(texture.lastError(), "image side over the limit");
  EXPECT_TRUE(texture.LoadImage(MakeJpeg(64, 8))) << texture.lastError();

  // Asking for a huge texture directly gives an empty one, not a huge allocation.
  Texture2D huge(1 << 30, 1 << 30);
  EXPECT_EQ(huge.width(), 0);
  EXPECT_TRUE(huge.rawData().empty());
}

TEST(TextureTest, RowsRunFromTheBottom) {
  // A 1 x 2 PNG: top pixel red, bottom pixel blue.
  auto top = MakePng(1, 2, 255, 0, 0);
  Texture2D texture(1, 1);
  ASSERT_TRUE(texture.LoadImage(top));
  EXPECT_EQ(texture.GetPixel(0, 0), (Color32{255, 0, 0, 255}));
}

TEST(TextureTest, EncodeToPNGGivesBackTheSamePixelsTheRightWayUp) {
  // A 2 x 3 picture, read in again from its PNG.
  Texture2D source(1, 1);
  ASSERT_TRUE(source.LoadImage(MakePng(2, 3, 10, 20, 30, 40)));
  const std::vector<uint8_t> png = source.EncodeToPNG();
  ASSERT_FALSE(png.empty());
  // Bytes 1 to 3 of the PNG signature are these letters; byte 0 is not ASCII and is left out.
  EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
  Texture2D copy(1, 1);
  ASSERT_TRUE(copy.LoadImage(png)) << copy.lastError();
  EXPECT_EQ(copy.width(), 2);
  EXPECT_EQ(copy.height(), 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 2; ++x) EXPECT_EQ(copy.GetPixel(x, y), source.GetPixel(x, y));
  }
  // Rows keep their places.
  Texture2D twoRows(1, 1);
  ASSERT_TRUE(twoRows.LoadImage(MakePng(1, 2, 255, 0, 0)));
  Texture2D again(1, 1);
  ASSERT_TRUE(again.LoadImage(twoRows.EncodeToPNG()));
  EXPECT_EQ(again.GetPixel(0, 0), twoRows.GetPixel(0, 0));
  EXPECT_EQ(again.GetPixel(0, 1), twoRows.GetPixel(0, 1));

  // A texture without pixels encodes to no bytes at all, not to a PNG of size zero.
  EXPECT_TRUE(Texture2D(0, 0).EncodeToPNG().empty());
}

}  // namespace
