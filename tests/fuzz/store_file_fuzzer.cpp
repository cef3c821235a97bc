// libFuzzer target for the store-file reader. The first byte picks the record type, the rest is
// the file. Besides not crashing, every record that reads must write bytes that read back to a
// record writing the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "records/store_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int key = data[0] % records::MySerializer::kRecordTypeCount;
  std::vector<records::SerializerValue> rows;
  if (!records::ReadStoreFile(key, std::span(data + 1, size - 1), rows).ok()) return 0;
  for (const records::SerializerValue& row : rows) {
    std::string first;
    if (!records::MySerializer::Serialize(key, row, first).ok()) std::abort();
    std::optional<records::SerializerValue> again;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(first.data());
    if (!records::MySerializer::Deserialize(key, again, std::span(bytes, first.size())).ok())
      std::abort();
    std::string second;
    if (!records::MySerializer::Serialize(key, *again, second).ok() || second != first)
      std::abort();
  }
  return 0;
}
