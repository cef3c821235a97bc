/*
 * Decodes and encodes single record fields in the protobuf wire format. The reading functions
 * start just after a field's tag, take the wire type from that tag, advance the shared WireReader
 * and report a Problem code; MakeError turns such a code into a status text that names the type
 * and field. Overload resolution on the member's type picks the ReadValue or WriteValue that runs,
 * with lists read through ReadList and undeclared fields kept through CopyUnknownField. Writers
 * append to the caller's string, or append nothing when the write rule drops a default. No state
 * is kept between calls, so progress lives in the reader and the output string.
 */
#include "records/record_codec.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

namespace records::detail {
namespace {

// Reads an integer in any of the three numeric wire forms, as the 64 bits it
// carries; a 32-bit value is sign-extended.
Problem ReadInteger(WireReader& in, WireType wire, std::int64_t& value) {
  switch (wire) {
    case WireType::kVarint: {
      std::uint64_t raw = 0;
      if (!in.ReadVarint(raw)) return Problem::kTruncated;
      value = static_cast<std::int64_t>(raw);
      return Problem::kNone;
    }
    case WireType::kFixed32: {
      std::uint32_t raw = 0;
      if (!in.ReadFixed32(raw)) return Problem::kTruncated;
      // The cast to a signed 32-bit type comes before the widening, so 0xFFFFFFFF becomes -1 and
      // not 4294967295.
      value = static_cast<std::int32_t>(raw);
      return Problem::kNone;
    }
    case WireType::kFixed64: {
      std::uint64_t raw = 0;
      if (!in.ReadFixed64(raw)) return Problem::kTruncated;
      value = static_cast<std::int64_t>(raw);
      return Problem::kNone;
    }
    default:
      return Problem::kWireType;
  }
}

// On success the run is a view and owns nothing, so callers copy the bytes into the member.
Problem ReadRun(WireReader& in, WireType wire, std::span<const std::uint8_t>& run) {
  if (wire != WireType::kLengthDelimited) return Problem::kWireType;
  return in.ReadLengthDelimited(run) ? Problem::kNone : Problem::kTruncated;
}

// The switch has no default label, so a compiler that warns about unhandled enumerators points
// here when a Problem is added.
const char* Describe(Problem problem) {
  switch (problem) {
    case Problem::kTruncated:
      return "the input ends inside the field, or a length runs past it";
    case Problem::kBadTag:
      return "invalid tag";
    case Problem::kWireType:
      return "wire type not accepted for the field's type";
    case Problem::kOverflow:
      return "value out of range for the field's type";
    case Problem::kNotBool:
      return "a bool must be 0 or 1";
    case Problem::kNotMember:
      return "value is not a member of the enumeration";
    case Problem::kGroupNesting:
      return "unknown group not closed or nested too deeply";
    case Problem::kNone:
      break;
  }
  return "no error";
}

// Bounds the recursion of SkipField, and so the stack that nested input can use: groups at depths
// 0 to 31 are entered, and one opened at depth 32 is refused.
constexpr int kMaxGroupDepth = 32;

// Moves the reader past one value whose tag has already been read. A group is passed by recursing
// over its inner fields until its own end tag. On failure the reader may have moved part of the
// way.
Problem SkipField(WireReader& in, std::uint32_t tag, int depth) {
  switch (static_cast<WireType>(tag & 7)) {
    case WireType::kVarint: {
      std::uint64_t ignored = 0;
      return in.ReadVarint(ignored) ? Problem::kNone : Problem::kTruncated;
    }
    case WireType::kFixed64:
      return in.Skip(8) ? Problem::kNone : Problem::kTruncated;
    case WireType::kFixed32:
      return in.Skip(4) ? Problem::kNone : Problem::kTruncated;
    case WireType::kLengthDelimited: {
      std::span<const std::uint8_t> ignored;
      return in.ReadLengthDelimited(ignored) ? Problem::kNone : Problem::kTruncated;
    }
    case WireType::kStartGroup: {
      if (depth >= kMaxGroupDepth) return Problem::kGroupNesting;
      // The end tag has the same field number with the wire type replaced: a group of field 3
      // opens with tag 27 (3 * 8 + 3) and closes with 28.
      const std::uint32_t end_tag = (tag & ~7u) | static_cast<std::uint32_t>(WireType::kEndGroup);
      while (true) {
        std::uint64_t inner = 0;
        // Input that ends where an inner tag is due means the group was never closed, so this is
        // reported as a nesting problem and not as truncation.
        if (!in.ReadVarint(inner)) return Problem::kGroupNesting;
        // A tag must fit in 32 bits and carry a field number other than 0.
        if (inner > 0xFFFFFFFFu || (inner >> 3) == 0) return Problem::kBadTag;
        if (inner == end_tag) return Problem::kNone;
        // An end tag of some other field number also lands here and comes back as kWireType, so
        // groups cannot close out of order.
        if (const Problem p = SkipField(in, static_cast<std::uint32_t>(inner), depth + 1);
            p != Problem::kNone)
          return p;
      }
    }
    default:
      return Problem::kWireType;  // a stray end of group, or wire type 6 or 7
  }
}

// Only a default value can be dropped. Callers judge the default by comparing with zero, false or
// empty, which matches the value each member starts with.
bool Skipped(WriteRule rule, bool is_default) {
  return is_default && rule != WriteRule::kAlways;
}

// The low 32 bits of a varint: how an int32 travels (negatives as ten-byte
// two's complement).
std::int32_t LowInt32(std::uint64_t raw) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(raw));
}

// Writes seven bits a byte, lowest first, with the high bit set on each byte but the last: 300
// becomes 0xAC 0x02. The buffer needs room for five bytes, the most that 32 bits can take.
std::size_t EncodeVarint(std::uint32_t value, std::uint8_t* out) {
  std::size_t size = 0;
  while (value >= 0x80) {
    out[size++] = static_cast<std::uint8_t>(value | 0x80);
    value >>= 7;
  }
  out[size++] = static_cast<std::uint8_t>(value);
  return size;
}

// How many elements follow the reader's current one (not yet read) under the
// same tag, each whole; the count stops at the first other field, cut value or
// end. Reads nothing.
std::size_t CountFollowing(const WireReader& in, WireType wire, const std::uint8_t* tag_bytes,
                           std::size_t tag_size) {
  const std::uint8_t* pos = in.Position();
  const std::uint8_t* const end = pos + in.Remaining();
  // Passes over one value; false when it is cut short.
  const auto skip_value = [&](const std::uint8_t*& p) {
    switch (wire) {
      case WireType::kVarint:
        for (int i = 0; i < 10 && p < end; ++i)
          if (*p++ < 0x80) return true;
        return false;
      case WireType::kFixed32:
        if (end - p < 4) return false;
        p += 4;
        return true;
      case WireType::kFixed64:
        if (end - p < 8) return false;
        p += 8;
        return true;
      default:
        return false;
    }
  };
  // If the current value is itself cut short, or has a wire type that no integer uses, nothing is
  // counted and the later ReadValue reports the problem.
  if (!skip_value(pos)) return 0;
  std::size_t count = 0;
  // Strictly greater, because a value needs at least one byte after the tag. The tag is compared
  // as bytes, so one encoded in a longer form than EncodeVarint gives ends the count and is left
  // for the caller.
  while (static_cast<std::size_t>(end - pos) > tag_size &&
         std::memcmp(pos, tag_bytes, tag_size) == 0) {
    const std::uint8_t* p = pos + tag_size;
    if (!skip_value(p)) break;
    pos = p;
    ++count;
  }
  return count;
}

// Makes room for count more elements: exactly for the first run, doubling for
// later ones, so that many runs of one list stay linear.
void Reserve(std::vector<std::int32_t>& list, std::size_t count) {
  const std::size_t needed = list.size() + count;
  // With size and capacity 4, one more element reserves 8 and not 5; reserving exactly each time
  // could reallocate and copy the list for each run.
  if (needed > list.capacity()) list.reserve(std::max(needed, 2 * list.capacity()));
}

}  // namespace

// A number of 0 leaves out the field part, and a null field_name leaves out only the name. A full
// message reads "MiniKit field 2 (car_id): value out of range for the field's type".
CodecStatus MakeError(const char* type_name, std::uint32_t number, const char* field_name,
                      Problem problem) {
  std::string message = type_name;
  if (number != 0) {
    message += " field " + std::to_string(number);
    if (field_name) message += std::string(" (") + field_name + ")";
  }
  message += ": ";
  message += Describe(problem);
  return CodecStatus::Error(std::move(message));
}

Problem ReadValue(WireReader& in, WireType wire, std::int32_t& value) {
  std::int64_t wide = 0;
  if (const Problem p = ReadInteger(in, wire, wide); p != Problem::kNone) return p;
  // Only the fixed 64-bit form is range-checked. A 32-bit value always fits, and a varint is cut
  // to its low half: 4294967301 reads as 5 from a varint but is an overflow as fixed64.
  if (wire == WireType::kFixed64 && (wide < std::numeric_limits<std::int32_t>::min() ||
                                     wide > std::numeric_limits<std::int32_t>::max()))
    return Problem::kOverflow;
  // A varint carries an int32 in its low 32 bits (negatives as ten-byte two's
  // complement).
  value = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(wide)));
  return Problem::kNone;
}

Problem ReadValue(WireReader& in, WireType wire, std::int64_t& value) {
  return ReadInteger(in, wire, value);
}

Problem ReadValue(WireReader& in, WireType wire, bool& value) {
  std::int64_t raw = 0;
  if (const Problem p = ReadInteger(in, wire, raw); p != Problem::kNone) return p;
  // Any other number is refused instead of counting as true, and the member keeps its former
  // value.
  if (raw != 0 && raw != 1) return Problem::kNotBool;
  value = raw == 1;
  return Problem::kNone;
}

Problem ReadValue(WireReader& in, WireType wire, float& value) {
  if (wire == WireType::kFixed32) {
    std::uint32_t raw = 0;
    if (!in.ReadFixed32(raw)) return Problem::kTruncated;
    value = std::bit_cast<float>(raw);
    return Problem::kNone;
  }
  if (wire == WireType::kFixed64) {
    std::uint64_t raw = 0;
    if (!in.ReadFixed64(raw)) return Problem::kTruncated;
    const double wide = std::bit_cast<double>(raw);
    // Checked before the cast, since converting a finite double beyond float's range is undefined.
    // Infinities and NaN pass through, and other values are rounded to float precision.
    if (std::isfinite(wide) && std::fabs(wide) > FLT_MAX) return Problem::kOverflow;
    value = static_cast<float>(wide);
    return Problem::kNone;
  }
  return Problem::kWireType;
}

Problem ReadValue(WireReader& in, WireType wire, double& value) {
  if (wire == WireType::kFixed64) {
    std::uint64_t raw = 0;
    if (!in.ReadFixed64(raw)) return Problem::kTruncated;
    value = std::bit_cast<double>(raw);
    return Problem::kNone;
  }
  if (wire == WireType::kFixed32) {
    std::uint32_t raw = 0;
    if (!in.ReadFixed32(raw)) return Problem::kTruncated;
    // Widening a float to double is exact, so no range check is needed.
    value = std::bit_cast<float>(raw);
    return Problem::kNone;
  }
  return Problem::kWireType;
}

Problem ReadValue(WireReader& in, WireType wire, std::string& value) {
  std::span<const std::uint8_t> run;
  if (const Problem p = ReadRun(in, wire, run); p != Problem::kNone) return p;
  // Replaces the former text, so when a field occurs twice the last one wins.
  value.assign(reinterpret_cast<const char*>(run.data()), run.size());
  return Problem::kNone;
}

Problem ReadValue(WireReader& in, WireType wire, std::optional<std::string>& value) {
  std::span<const std::uint8_t> run;
  if (const Problem p = ReadRun(in, wire, run); p != Problem::kNone) return p;
  // A zero-length field makes the text present and empty, which differs from absent.
  value.emplace(reinterpret_cast<const char*>(run.data()), run.size());
  return Problem::kNone;
}

Problem ReadValue(WireReader& in, WireType wire, std::optional<Bytes>& value) {
  std::span<const std::uint8_t> run;
  if (const Problem p = ReadRun(in, wire, run); p != Problem::kNone) return p;
  if (!value) value.emplace();
  // Bytes are appended, unlike texts: occurrences of 01 02 and then 03 leave 01 02 03. The emplace
  // above also makes a zero-length field present.
  value->insert(value->end(), run.begin(), run.end());
  return Problem::kNone;
}

// Accepts both packed and unpacked elements and appends them, so several runs of one field add up.
// One call may consume many fields. On failure the elements already read stay in the list.
Problem ReadList(WireReader& in, std::uint32_t tag, std::vector<std::int32_t>& list) {
  const auto wire = static_cast<WireType>(tag & 7);
  std::size_t count = 0;
  if (wire == WireType::kLengthDelimited) {
    std::span<const std::uint8_t> run;
    if (!in.ReadLengthDelimited(run)) return Problem::kTruncated;
    // Each varint ends in its one byte below 0x80; a run cut inside its last
    // varint fails below.
    for (const std::uint8_t byte : run) count += byte < 0x80;
    // The bytes 01 AC 02 hold two bytes below 0x80, so room is made for two elements, 1 and 300.
    // The count cannot exceed the run's length, so a short input cannot ask for a huge
    // reservation.
    Reserve(list, count);
    WireReader packed(run);
    while (!packed.AtEnd()) {
      std::uint64_t raw = 0;
      if (!packed.ReadVarint(raw)) return Problem::kTruncated;
      list.push_back(LowInt32(raw));
    }
    return Problem::kNone;
  }
  // Unpacked: this element and the ones directly after it under the same tag.
  std::uint8_t tag_bytes[5];
  const std::size_t tag_size = EncodeVarint(tag, tag_bytes);
  // For field 5 as varints (tag 0x28), a reader standing at 01 28 02 28 03 30 counts two followers
  // and reads 1, 2 and 3; the tag 0x30 is left for the caller.
  count = 1 + CountFollowing(in, wire, tag_bytes, tag_size);
  Reserve(list, count);
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) in.Skip(tag_size);  // counted above, so present
    std::int32_t element = 0;
    if (const Problem p = ReadValue(in, wire, element); p != Problem::kNone) return p;
    list.push_back(element);
  }
  return Problem::kNone;
}

// tag_start must point at the first byte of the field's tag in the buffer that the reader walks.
// The tag is thus copied in the encoding it arrived in, and the store is untouched when the field
// cannot be skipped.
Problem CopyUnknownField(WireReader& in, std::uint32_t tag, const std::uint8_t* tag_start,
                         std::string& store) {
  if (const Problem p = SkipField(in, tag, 0); p != Problem::kNone) return p;
  store.append(reinterpret_cast<const char*>(tag_start),
               static_cast<std::size_t>(in.Position() - tag_start));
  return Problem::kNone;
}

bool WriteValue(std::string& out, std::uint32_t number, WriteRule rule, std::int32_t value) {
  if (Skipped(rule, value == 0)) return true;
  AppendTag(out, number, WireType::kVarint);
  // Widened with its sign before encoding, so -1 takes ten bytes and also reads as -1 into an
  // int64; without the sign extension it would read there as 4294967295.
  AppendVarint(out, static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
  return true;
}

bool WriteValue(std::string& out, std::uint32_t number, WriteRule rule, std::int64_t value) {
  if (Skipped(rule, value == 0)) return true;
  AppendTag(out, number, WireType::kVarint);
  AppendVarint(out, static_cast<std::uint64_t>(value));
  return true;
}

bool WriteValue(std::string& out, std::uint32_t number, WriteRule rule, bool value) {
  if (Skipped(rule, !value)) return true;
  AppendTag(out, number, WireType::kVarint);
  out.push_back(value ? 1 : 0);
  return true;
}

bool WriteValue(std::string& out, std::uint32_t number, WriteRule rule, float value) {
  // By value: -0.0 compares equal to 0 and is not written, NaN compares unequal
  // and is.
  if (Skipped(rule, value == 0.0f)) return true;
  AppendTag(out, number, WireType::kFixed32);
  AppendFixed32(out, std::bit_cast<std::uint32_t>(value));
  return true;
}

bool WriteValue(std::string& out, std::uint32_t number, WriteRule rule, double value) {
  // As for float, -0.0 counts as the default and NaN does not.
  if (Skipped(rule, value == 0.0)) return true;
  AppendTag(out, number, WireType::kFixed64);
  AppendFixed64(out, std::bit_cast<std::uint64_t>(value));
  return true;
}

bool WriteValue(std::string& out, std::uint32_t number, WriteRule rule, const std::string& value) {
  if (Skipped(rule, value.empty())) return true;
  AppendTag(out, number, WireType::kLengthDelimited);
  AppendVarint(out, value.size());
  out += value;
  return true;
}

bool WriteValue(std::string& out, std::uint32_t number, WriteRule,
                const std::optional<std::string>& value) {
  if (!value) return true;
  // The passed rule is ignored: presence alone decides, and kAlways keeps a present empty text
  // from being dropped as a default.
  return WriteValue(out, number, WriteRule::kAlways, *value);
}

bool WriteValue(std::string& out, std::uint32_t number, WriteRule,
                const std::optional<Bytes>& value) {
  if (!value) return true;
  AppendTag(out, number, WireType::kLengthDelimited);
  AppendVarint(out, value->size());
  out.append(reinterpret_cast<const char*>(value->data()), value->size());
  return true;
}

bool WriteValue(std::string& out, std::uint32_t number, WriteRule,
                const std::vector<std::int32_t>& value) {
  // Elements equal to 0 must be written too, or the list would come back shorter with later
  // elements moved up. An empty list writes nothing.
  for (const std::int32_t element : value) WriteValue(out, number, WriteRule::kAlways, element);
  return true;
}

}  // namespace records::detail
