// Images (PNG and JPEG) from bundles, the cache and downloads. What decodes stays within the
// texture limits and, encoded as PNG, decodes to the same pixels.
#include <vector>

#include "engine/texture.h"
#include "tests/fuzz/fuzz_support.h"

// Decodes the input into a small texture, checks the limits, then encodes the result as PNG and
// decodes that into a second texture. PNG is lossless, so sizes and pixels must match exactly,
// even for a JPEG, whose own loss came before the first reading.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  Texture2D texture(2, 2);
  if (!texture.LoadImage({data, size})) {
    fuzz::Check(!texture.lastError().empty(), "a refused image names no reason");
    // The 2 by 2 set above is the size a refusal must leave.
    fuzz::Check(texture.width() == 2 && texture.height() == 2,
                "a refused image changed the texture");
    return 0;
  }
  // The area is multiplied in 64 bits, since sides of 65536 give 4294967296, past a 32-bit int.
  fuzz::Check(texture.width() > 0 && texture.height() > 0 &&
                  texture.width() <= Texture2D::MaxSide() &&
                  texture.height() <= Texture2D::MaxSide() &&
                  int64_t{texture.width()} * texture.height() <= Texture2D::MaxPixels(),
              "an image outside the limits");
  const std::vector<uint8_t> png = texture.EncodeToPNG();
  Texture2D again(1, 1);
  fuzz::Check(!png.empty() && again.LoadImage(png), "the image encoded as PNG does not decode");
  fuzz::Check(again.width() == texture.width() && again.height() == texture.height(),
              "the image encoded as PNG has another size");
  const std::vector<Color32> first = texture.GetPixels32();
  const std::vector<Color32> second = again.GetPixels32();
  // The size check above lets one index serve both lists.
  for (size_t i = 0; i < first.size(); ++i) {
    fuzz::Check(first[i].r == second[i].r && first[i].g == second[i].g &&
                    first[i].b == second[i].b && first[i].a == second[i].a,
                "the image encoded as PNG has other pixels");
  }
  return 0;
}
