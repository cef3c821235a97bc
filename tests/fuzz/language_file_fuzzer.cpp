// The localisation files ("key = value" lines). What reads is a table whose every entry, written
// as a line again, reads back as the same table.
#include <string>

#include "engine/byte_reader.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// A value's line breaks as the file writes them.
std::string Escaped(const std::string& value) {
  std::string out;
  for (const char c : value) out += c == '\n' ? std::string("\\n") : std::string(1, c);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto table = ByteReader::ReadDictionary({data, size});
  if (!table) return 0;
  // A comment first: a key may begin with the byte-order mark that only the file's start drops.
  std::string written = "// written again\n";
  for (const auto& [key, value] : *table) {
    fuzz::Check(!key.empty(), "an entry without a key");
    fuzz::Check(key.find('\n') == std::string::npos, "a key over two lines");
    written += key + " = " + Escaped(value) + "\n";
  }
  const auto again = ByteReader::ReadDictionary(
      {reinterpret_cast<const uint8_t*>(written.data()), written.size()});
  fuzz::Check(again && *again == *table, "a table written out reads otherwise");
  return 0;
}
