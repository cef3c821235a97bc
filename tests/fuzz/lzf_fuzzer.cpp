// LZF data, as the records and the cache read it. Arbitrary bytes decompress or are refused as
// corrupt or too large; and the input itself, compressed, decompresses to the same bytes.
#include <vector>

#include "foundation/lzf_codec.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> input(data, size);
  const LzfCodec::Result read = LzfCodec::Decompress(input, size_t{1} << 20);
  fuzz::Check(read.ok() || read.bytes.empty(), "a refused input left output behind");
  const LzfCodec::Result packed = LzfCodec::Compress(input);
  fuzz::Check(packed.ok(), "the input does not compress");
  const LzfCodec::Result unpacked = LzfCodec::Decompress(packed.bytes);
  fuzz::Check(unpacked.ok() && unpacked.bytes == std::vector<uint8_t>(input.begin(), input.end()),
              "compressed bytes do not decompress to themselves");
  return 0;
}
