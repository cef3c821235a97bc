// Every record and message type against protoc and the committed declarations: what our codec
// writes, protoc decodes field for field; what protoc encodes from the same fields, our codec
// reads back into the same record, byte for byte the same as our own encoding.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "records/my_serializer.h"
#include "records/record_codec.h"
#include "tests/records/bytes_helpers.h"
#include "tests/support/temp_dir.h"

namespace {

using records::Bytes;
using records::Field;

// A distinct, non-default value per field number, with negatives, 64-bit values, present empty
// texts and list elements 0 among them.
void Fill(std::int32_t& v, std::uint32_t n) {
  // Odd fields are positive and even ones negative: field 1 gets 1001, field 2 gets -2001. The
  // cast comes before the sign, because the product would otherwise be unsigned and wrap.
  v = static_cast<std::int32_t>(n * 1000 + 1) * (n % 2 ? 1 : -1);
}
void Fill(std::int64_t& v, std::uint32_t n) {
  // The factor is 2^32, so a codec that kept just the low 32 bits would read 7 for each such
  // field. Field 1 gets 4294967303.
  v = static_cast<std::int64_t>(n) * 4294967296LL + 7;
}
void Fill(bool& v, std::uint32_t) {
  v = true;
}
void Fill(float& v, std::uint32_t n) {
  // A quarter is exact in binary and takes few digits, so the printed text has no rounding in it.
  // The eighth used for doubles is chosen alike.
  v = static_cast<float>(n) + 0.25f;
}
void Fill(double& v, std::uint32_t n) {
  v = n * 1000.0 + 0.125;
}
std::string Tagged(char letter, std::uint32_t n) {
  char text[16];
  std::snprintf(text, sizeof text, "%c%u", letter, static_cast<unsigned>(n));
  return text;
}
void Fill(std::string& v, std::uint32_t n) {
  v = Tagged('v', n);
}
void Fill(std::optional<std::string>& v, std::uint32_t n) {
  // Even fields get a text that is present but empty, which is written with length 0, unlike an
  // absent one.
  v = n % 2 ? Tagged('w', n) : std::string();
}
void Fill(std::optional<Bytes>& v, std::uint32_t n) {
  // The 0 and 255 force octal escapes in the text and show that a zero byte does not end the data.
  // Field 9 starts with 0x49, so it prints as "I\000\377".
  v = Bytes{static_cast<std::uint8_t>(0x40 + n), 0, 255};
}
void Fill(std::vector<std::int32_t>& v, std::uint32_t n) {
  // The elements cover varints of one, two and ten bytes, and a zero, which a list has to write
  // although a plain field at zero may be left out.
  v = {static_cast<std::int32_t>(n), 300, -1, 0};
}
template <class E>
requires std::is_enum_v<E>
void Fill(E& v, std::uint32_t) {
  v = static_cast<E>(records::EnumTraits<E>::kMax);
}

// Values as protoc's text format prints them.
std::string Text(std::int32_t v) {
  return std::to_string(v);
}
std::string Text(std::int64_t v) {
  return std::to_string(v);
}
std::string Text(bool v) {
  return v ? "true" : "false";
}
std::string Text(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}
std::string Text(double v) {
  std::ostringstream s;
  // 17 digits are enough to tell any two doubles apart. Exact values stay short: 1000.125 prints
  // as just that.
  s.precision(17);
  s << v;
  return s.str();
}
std::string Quote(std::string_view bytes) {
  std::string out = "\"";
  for (const char c : bytes) {
    // Without the cast a byte from 80 up could be negative, and %o would then print far more than
    // three digits.
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7F && c != '"' && c != '\\') {
      out.push_back(c);
    } else {
      char octal[5];
      // Three digits at all times, so that a digit character after the escape is not taken as part
      // of it. The largest, \377, fills the five chars together with the terminator.
      std::snprintf(octal, sizeof octal, "\\%03o", u);
      out += octal;
    }
  }
  return out + "\"";
}
std::string Text(const std::string& v) {
  return Quote(v);
}
// Indexed by the numeric value, so the order must follow the enumeration: Update is 3. A new
// member needs its name here too, or Text reads past the array; the same goes for the presence
// names.
const char* kRaceMessageTypeNames[] = {"Staged", "CrossedStartingLine", "Fouled",
                                       "Update", "CrossedFinishLine",   "StagingPing"};
const char* kPresenceNames[] = {"Offline", "Online", "Busy", "OnlineDelayed", "InChallenge"};
std::string Text(SocketMessages::RaceMessageType v) {
  return kRaceMessageTypeNames[static_cast<int>(v)];
}
std::string Text(SocketMessages::SSUserPresence v) {
  return kPresenceNames[static_cast<int>(v)];
}

template <class T>
void AppendLines(std::string& text, const char* name, const T& v) {
  text += std::string(name) + ": " + Text(v) + "\n";
}
void AppendLines(std::string& text, const char* name, const std::optional<std::string>& v) {
  // The optional must hold a value. ToText ensures this by coming here only for fields that the
  // codec wrote, and an absent text writes nothing.
  AppendLines(text, name, *v);
}
void AppendLines(std::string& text, const char* name, const std::optional<Bytes>& v) {
  text += std::string(name) + ": " +
          Quote(std::string_view(reinterpret_cast<const char*>(v->data()), v->size())) + "\n";
}
void AppendLines(std::string& text, const char* name, const std::vector<std::int32_t>& v) {
  // Text format gives a repeated field one line per element, so an empty list adds no line.
  for (const std::int32_t element : v) AppendLines(text, name, element);
}

// The record in text format: the fields our codec writes, in field order.
template <class R>
std::string ToText(const R& record) {
  std::string text;
  for (const Field<R>& field : R::Fields()) {
    std::visit(
        [&](auto member) {
          std::string scratch;
          // The codec itself decides whether a field appears, by whether it writes any bytes under
          // the field's rule. A default MiniCar thus gives the line "car_id: 0", as its key is
          // always written, while other zero fields vanish. The scratch string is new for each
          // field, so earlier bytes can't make a later field look written.
          records::detail::WriteValue(scratch, field.number, field.rule, record.*member);
          if (!scratch.empty()) AppendLines(text, field.name, record.*member);
        },
        field.member);
  }
  return text;
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  // For an empty file this sets the fail bit on content, but the result is still the empty string
  // that default records need.
  content << in.rdbuf();
  return content.str();
}

void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
  // The temporary stream is closed at the end of the statement, so the bytes are on disk before
  // protoc starts.
  std::ofstream(path, std::ios::binary) << bytes;
}

// Holds one temporary directory for its lifetime. Each run overwrites the same two files in it, so
// runs on one object must not overlap.
class Protoc {
 public:
  // Runs protoc --decode or --encode of type on input; false when protoc fails.
  bool Run(const char* mode, bool socket, const std::string& type, const std::string& input,
           std::string& output) {
    const auto in = dir_.path() / "in";
    const auto out = dir_.path() / "out";
    WriteAll(in, input);
    const std::string proto = socket ? "socket_messages.proto" : "mini_data_types.proto";
    const std::string package = socket ? "SocketMessages." : "MiniDataTypes.";
    // The mode carries its dashes, as in --decode, and becomes --decode=MiniDataTypes.MiniCar. The
    // shell connects the two files to protoc's standard input and output.
    const std::string command = std::string(VELOCARE_PROTOC) + " " + mode + "=" + package + type +
                                " -I " VELOCARE_PROTO_DIR " " + proto + " < " + in.string() +
                                " > " + out.string();
    const int status = std::system(command.c_str());
    // The output is read even when protoc fails, so callers have to check the result before they
    // use it.
    output = ReadAll(out);
    return status == 0;
  }

 private:
  testsupport::TempDir dir_;
};

// Goes from record to our bytes to protoc's text, then from that text to protoc's bytes and back
// to a record. The expected text comes from ToText, so a wrong field name, number or type shows up
// against the declarations.
template <class R>
void CheckAgainstProtoc(Protoc& protoc, const R& record, const char* what) {
  SCOPED_TRACE(std::string(R::kTypeName) + " " + what);
  // Keys up to 62 are records from mini_data_types.proto; the later ones are declared in
  // socket_messages.proto.
  const bool socket = records::MySerializer::GetKey<R>() > 62;
  std::string ours;
  ASSERT_TRUE(records::WriteRecord(record, ours).ok());
  const std::string text = ToText(record);

  std::string decoded;
  ASSERT_TRUE(protoc.Run("--decode", socket, R::kTypeName, ours, decoded));
  EXPECT_EQ(decoded, text);

  std::string encoded;
  ASSERT_TRUE(protoc.Run("--encode", socket, R::kTypeName, text, encoded));
  EXPECT_EQ(testrecords::Hex(encoded), testrecords::Hex(ours));
  // Starts from defaults and reads protoc's bytes, not ours, because reading merges into what a
  // record already holds.
  R read;
  ASSERT_TRUE(records::ReadRecord(testrecords::Span(encoded), read).ok());
  EXPECT_TRUE(read == record);
}

template <std::size_t... I>
void CheckAllTypes(Protoc& protoc, std::index_sequence<I...>) {
  (
      [&] {
        using T = std::variant_alternative_t<I, records::SerializerValue>;
        // The variant also holds stand-alone enumerations, which have no Fields or kTypeName. The
        // test has to be if constexpr, so that the body is not compiled for them.
        if constexpr (!std::is_enum_v<T>) {
          CheckAgainstProtoc(protoc, T(), "with every field at its default");
          T full;
          // The visit turns the stored member pointer into its real type, which selects the Fill
          // overload. A field of a new type needs an overload of Fill and one of Text.
          for (const Field<T>& field : T::Fields())
            std::visit([&](auto member) { Fill(full.*member, field.number); }, field.member);
          CheckAgainstProtoc(protoc, full, "with every field set");
        }
      }(),
      ...);
}

TEST(ProtocOracle, EveryTypeMatchesTheDeclarationsBothWays) {
  Protoc protoc;
  // The index sequence follows the size of the variant, so a record type added there is checked
  // without a change here.
  CheckAllTypes(protoc, std::make_index_sequence<std::variant_size_v<records::SerializerValue>>());
}

TEST(ProtocOracle, UnknownFieldsReachProtocAfterTheKnownOnes) {
  MiniDataTypes::MiniCar car;
  const std::string input = testrecords::Unhex("A8 03 07 08 05");  // field 53, then car_id 5
  ASSERT_TRUE(records::ReadRecord(testrecords::Span(input), car).ok());
  std::string ours;
  ASSERT_TRUE(records::WriteRecord(car, ours).ok());
  Protoc protoc;
  std::string decoded;
  ASSERT_TRUE(protoc.Run("--decode", false, "MiniCar", ours, decoded));
  // The declared MiniCar has no field 53, so protoc prints the number in place of a name.
  EXPECT_EQ(decoded, "car_id: 5\n53: 7\n");
}

}  // namespace
