/*
 * Maps record keys to store-file names, and walks, reads and builds the files. ForEachStoreItem
 * finds the bytes of each record by its length prefix; ReadStoreFile passes them to MySerializer
 * and collects the values. To build a file, start with StoreFileHeader, then call AppendStoreItem
 * once per record.
 */
#include "records/store_file.h"

#include <algorithm>

namespace records {

// The range check comes before the cast, so a negative key cannot become a huge index.
std::string_view StoreFileName(int key) {
  if (key < 0 || key >= MySerializer::kRecordTypeCount) return {};
  return kStoreFileNames[static_cast<std::size_t>(key)];
}

int KeyForStoreFileName(std::string_view name) {
  for (std::size_t key = 0; key < kStoreFileNames.size(); ++key)
    if (kStoreFileNames[key] == name) return static_cast<int>(key);
  return -1;
}

// Stops quietly at a damaged length, where ForEachStoreItem reports an error. A counted record
// takes at least 4 bytes, which bounds the reservation by the file size: records of 2 and 0 bytes
// make a 14-byte file and a count of 2.
std::size_t ReservationFor(std::span<const std::uint8_t> file) {
  // Counts the items by walking their lengths; the header's count is not trusted.
  WireReader in(file);
  in.Skip(std::min<std::size_t>(in.Remaining(), 4));
  std::size_t count = 0;
  std::uint32_t length = 0;
  while (in.ReadFixed32(length) && static_cast<std::int32_t>(length) >= 0 && in.Skip(length))
    ++count;
  return count;
}

// The span given to visit points into `file`, so it is valid only as long as that buffer.
CodecStatus ForEachStoreItem(
    std::span<const std::uint8_t> file,
    const std::function<CodecStatus(std::span<const std::uint8_t>)>& visit) {
  WireReader in(file);
  in.Skip(in.Remaining() < 4 ? in.Remaining() : 4);
  std::size_t index = 0;
  while (!in.AtEnd()) {
    std::uint32_t length = 0;
    if (!in.ReadFixed32(length))
      return CodecStatus::Error("store file: the length of record " + std::to_string(index) +
                                " is cut short");
    if (static_cast<std::int32_t>(length) < 0) break;  // the rest of the file is not records
    // Checked before the span is made, so an item cannot reach past the end of the file.
    if (length > in.Remaining())
      return CodecStatus::Error("store file: record " + std::to_string(index) + " needs " +
                                std::to_string(length) + " bytes, " +
                                std::to_string(in.Remaining()) + " are left");
    const std::span<const std::uint8_t> item(in.Position(), length);
    in.Skip(length);
    if (CodecStatus status = visit(item); !status)
      return CodecStatus::Error("store file: record " + std::to_string(index) + ": " +
                                status.message());
    ++index;
  }
  return CodecStatus::Ok();
}

CodecStatus ReadStoreFile(int key, std::span<const std::uint8_t> file,
                          std::vector<SerializerValue>& records) {
  if (StoreFileName(key).empty())
    return CodecStatus::Error("no record type has key " + std::to_string(key));
  std::vector<SerializerValue> read;
  read.reserve(ReservationFor(file));
  CodecStatus status = ForEachStoreItem(file, [&](std::span<const std::uint8_t> item) {
    std::optional<SerializerValue> value;
    CodecStatus item_status = MySerializer::Deserialize(key, value, item);
    if (item_status) read.push_back(std::move(*value));
    return item_status;
  });
  if (status) records = std::move(read);
  return status;
}

std::string StoreFileHeader(std::uint32_t record_count) {
  std::string header;
  AppendFixed32(header, record_count);
  return header;
}

// The length precedes the record but is known only after serialising, hence the temporary; a
// record that fails leaves `file` unchanged. A 300-byte record gets the prefix 2C 01 00 00. The
// count in the header is not updated here.
CodecStatus AppendStoreItem(int key, const SerializerValue& record, std::string& file) {
  std::string item;
  if (CodecStatus status = MySerializer::Serialize(key, record, item); !status) return status;
  AppendFixed32(file, static_cast<std::uint32_t>(item.size()));
  file += item;
  return CodecStatus::Ok();
}

}  // namespace records
