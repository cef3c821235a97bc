// Compresses (-c) or decompresses (-d) standard input to standard output as one raw LZF block,
// with the client's codec. Exit status 1 with a message on bad input.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <vector>

#include "foundation/lzf_codec.h"

int main(int argc, char** argv) {
  if (argc != 2 || (std::strcmp(argv[1], "-c") != 0 && std::strcmp(argv[1], "-d") != 0)) {
    std::cerr << "usage: lzf_block -c|-d < input > output\n";
    return 2;
  }
  const std::vector<uint8_t> input((std::istreambuf_iterator<char>(std::cin)), {});
  const auto result = argv[1][1] == 'c' ? LzfCodec::Compress(input) : LzfCodec::Decompress(input);
  if (!result.ok()) {
    std::cerr << "lzf_block: " << LzfCodec::StatusText(result.status) << "\n";
    return 1;
  }
  std::fwrite(result.bytes.data(), 1, result.bytes.size(), stdout);
  return 0;
}
