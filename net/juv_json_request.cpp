#include "net/juv_json_request.h"

#include <algorithm>
#include <any>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <map>
#include <stdexcept>

#include <simdjson.h>

#include "engine/bounded_json.h"
#include "engine/engine.h"
#include "engine/settings.h"
#include "engine/settings_generation.h"
#include "engine/web_request.h"
#include "foundation/error_platform.h"
#include "foundation/game_timer.h"
#include "foundation/json_helper.h"
#include "foundation/security.h"
#include "net/http_status_text.h"
#include "net/juv_json_request_error_handler.h"
#include "net/juv_network_constants.h"
#include "net/juv_network_process_manager.h"
#include "net/juv_network_services.h"
#include "net/vc_networking_constants.h"

using Json = nlohmann::ordered_json;
namespace NC = JUVNetworkConstants;

namespace {

// The reply's error texts are cut to this many characters in the crash report's context.
constexpr size_t kContextBodyCharacters = 512;

// The text lives in a buffer of the calling thread until its next call.
std::string_view ApplyFormat(std::string_view format,
                             const std::array<std::string_view, 4>& values) {
  size_t size = format.size();
  for (const auto& v : values) size += v.size();
  thread_local std::string out;
  out.clear();
  if (out.capacity() > 4 * size + 4096) out.shrink_to_fit();  // after a much larger text
  out.reserve(size);
  for (size_t i = 0; i < format.size();) {
    if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' && format[i + 1] >= '0' &&
        format[i + 1] <= '3') {
      out += values[static_cast<size_t>(format[i + 1] - '0')];
      i += 3;
    } else {
      out += format[i++];
    }
  }
  return out;
}

// Text escaped as the JSON writer escapes valid UTF-8 in a string: quote, backslash and the
// control characters, nothing else. The escaped size is counted first, so the text is written
// straight into place. A payload holds a quote every few characters, so the
// common characters are written without a branch: each writes its first byte and the second of
// a two-byte escape, and moves on by its width; only the six-byte escapes (control characters
// without a short form) take a branch.
struct JsonEscapes {
  std::array<uint8_t, 256> width{};  // the bytes each character takes escaped
  // The first two of them as written to memory (the second is anything for a width of one).
  std::array<std::array<char, 2>, 256> pair{};
};

constexpr JsonEscapes MakeJsonEscapes() {
  JsonEscapes table;
  for (int c = 0; c < 256; ++c) {
    table.width[c] = c < 0x20 ? 6 : 1;
    table.pair[c][0] = static_cast<char>(c);
  }
  const std::pair<char, char> shortForms[] = {{'"', '"'},  {'\\', '\\'}, {'\b', 'b'}, {'\f', 'f'},
                                              {'\n', 'n'}, {'\r', 'r'},   {'\t', 't'}};
  for (const auto& [c, letter] : shortForms) {
    const auto index = static_cast<unsigned char>(c);
    table.width[index] = 2;
    table.pair[index] = {'\\', letter};
  }
  return table;
}

constexpr JsonEscapes kJsonEscapes = MakeJsonEscapes();

// The bytes the text takes escaped as the content of a JSON string.
size_t EscapedSize(std::string_view text) {
  // Counted with comparisons (which the compiler runs many characters at a time); the table
  // counts only a text with control characters.
  size_t escaped = 0;
  size_t controls = 0;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    escaped += static_cast<size_t>((c == '"') | (c == '\\'));
    controls += static_cast<size_t>(c < 0x20);
  }
  if (controls == 0) return text.size() + escaped;
  size_t size = 0;
  for (const char c : text) size += kJsonEscapes.width[static_cast<unsigned char>(c)];
  return size;
}

// Writes the text escaped, without quotes, at `write`: room for its escaped size and one byte
// more (a one-byte character writes a second byte that the next one overwrites).
void WriteEscaped(char* write, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  const JsonEscapes& table = kJsonEscapes;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    const uint8_t width = table.width[c];
    if (width == 6) [[unlikely]] {
      std::memcpy(write, "\\u00", 4);
      write[4] = kHex[c >> 4];
      write[5] = kHex[c & 0xF];
    } else {
      std::memcpy(write, table.pair[c].data(), 2);
    }
    write += width;
  }
}

// Short texts (most of a post's: its keys and names) are checked and copied a word at a time,
// with loads and stores of fixed sizes that may overlap, never reaching past either end.
constexpr uint64_t kByteOnes = 0x0101010101010101ULL;
constexpr uint64_t kByteHighs = 0x8080808080808080ULL;

[[gnu::always_inline]] inline uint64_t Load8(const char* at) {
  uint64_t word;
  std::memcpy(&word, at, 8);
  return word;
}
[[gnu::always_inline]] inline uint32_t Load4(const char* at) {
  uint32_t word;
  std::memcpy(&word, at, 4);
  return word;
}

// Whether a byte of the word is a quote, a backslash, a control character or not ASCII (exact
// for the word as a whole: the tests below may wrongly mark a byte above a marked one, never a
// word with none).
[[gnu::always_inline]] inline bool AnyNotPlain(uint64_t word) {
  const uint64_t quotes = word ^ (kByteOnes * '"');
  const uint64_t backslashes = word ^ (kByteOnes * '\\');
  const uint64_t marks = ((quotes - kByteOnes) & ~quotes) |
                         ((backslashes - kByteOnes) & ~backslashes) |
                         ((word - kByteOnes * 0x20) & ~word) | word;
  return (marks & kByteHighs) != 0;
}

// True for a text the JSON writer writes as it is between quotes: ASCII without a quote,
// backslash or control character.
[[gnu::always_inline]] inline bool IsPlainText(std::string_view text) {
  const char* at = text.data();
  const size_t size = text.size();
  if (size >= 8) {
    for (size_t i = 0; i + 8 < size; i += 8) {
      if (AnyNotPlain(Load8(at + i))) return false;
    }
    return !AnyNotPlain(Load8(at + size - 8));
  }
  if (size >= 4) return !AnyNotPlain(Load4(at) | static_cast<uint64_t>(Load4(at + size - 4)) << 32);
  // The first, middle and last of up to three characters, the rest filled with a plain one.
  uint64_t word = kByteOnes * 'a';
  if (size > 0) {
    word = (word & ~UINT64_C(0xFFFFFF)) | static_cast<unsigned char>(at[0]) |
           static_cast<uint64_t>(static_cast<unsigned char>(at[size / 2])) << 8 |
           static_cast<uint64_t>(static_cast<unsigned char>(at[size - 1])) << 16;
  }
  return !AnyNotPlain(word);
}

// Copies `size` bytes; up to 16 without a call.
[[gnu::always_inline]] inline void CopyBytes(char* to, const char* from, size_t size) {
  if (size > 16) {
    std::memcpy(to, from, size);
  } else if (size >= 8) {
    const uint64_t head = Load8(from);
    const uint64_t tail = Load8(from + size - 8);
    std::memcpy(to, &head, 8);
    std::memcpy(to + size - 8, &tail, 8);
  } else if (size >= 4) {
    const uint32_t head = Load4(from);
    const uint32_t tail = Load4(from + size - 4);
    std::memcpy(to, &head, 4);
    std::memcpy(to + size - 4, &tail, 4);
  } else if (size > 0) {
    to[0] = from[0];
    to[size / 2] = from[size / 2];
    to[size - 1] = from[size - 1];
  }
}

// A growing byte buffer written through a pointer: a write makes room and then copies, where
// std::string's appends check, copy and terminate on each of the many short writes.
class ByteBuffer {
 public:
  ByteBuffer() = default;
  ByteBuffer(const ByteBuffer&) = delete;
  ByteBuffer& operator=(const ByteBuffer&) = delete;
  void Clear() {
    cursor_ = bytes_.data();
    limit_ = cursor_ + bytes_.size();
  }
  void Truncate(size_t size) { cursor_ = std::min(cursor_, bytes_.data() + size); }
  size_t size() const { return static_cast<size_t>(cursor_ - bytes_.data()); }
  std::string_view View() const { return {bytes_.data(), size()}; }
  // Room for `n` more bytes at the end; Commit keeps what was written there. Forced inline:
  // in a unit this large the compiler leaves these calls in place otherwise.
  [[gnu::always_inline]] char* Room(size_t n) {
    if (static_cast<size_t>(limit_ - cursor_) < n) [[unlikely]] Grow(n);
    return cursor_;
  }
  // `end`: what Room gave plus the bytes written there.
  [[gnu::always_inline]] void Commit(char* end) { cursor_ = end; }
  [[gnu::always_inline]] void Put(char c) {
    char* at = Room(1);
    *at = c;
    Commit(at + 1);
  }
  [[gnu::always_inline]] void Put(std::string_view text) {
    char* at = Room(text.size());
    CopyBytes(at, text.data(), text.size());
    Commit(at + text.size());
  }
  // The text escaped as the content of a JSON string (no quotes).
  void PutEscaped(std::string_view text) {
    const size_t size = EscapedSize(text);
    char* at = Room(size + 1);
    WriteEscaped(at, text);
    Commit(at + size);
  }

 private:
  [[gnu::noinline]] void Grow(size_t n) {
    const size_t used = size();
    bytes_.resize(std::max(bytes_.size() * 2, used + n + 1024));
    cursor_ = bytes_.data() + used;
    limit_ = bytes_.data() + bytes_.size();
  }

  std::string bytes_;
  char* cursor_ = bytes_.data();
  char* limit_ = cursor_;
};

// Writes a post dictionary as the JSON writer writes it compactly (the payload text) and, in the
// same walk, that text escaped as the content of the envelope's payload member: plain texts,
// integers, booleans and null go straight into both. A text with escapes is escaped by the
// writer's rules, a text with other bytes or a fraction written by the library itself (so that
// it checks the UTF-8 and formats the number as it always does), and what was written is then
// escaped. False for what only the library handles (binary values, nesting beyond its depth,
// text that is not UTF-8): the caller then writes the whole value with it.
class PayloadWriter {
 public:
  PayloadWriter(ByteBuffer& text, ByteBuffer& escaped) : text_(text), escaped_(escaped) {}

  // `depth`: the containers around the value (the library's writer takes at most kMaxDepth).
  bool Write(const Json& value, int depth) {
    switch (value.type()) {
      case Json::value_t::object: {
        if (depth >= JSONHelper::kMaxDepth) return false;
        const Json::object_t& members = *value.get_ptr<const Json::object_t*>();
        if (members.empty()) {
          Both("{}");
          return true;
        }
        char lead = '{';
        for (const auto& [key, member] : members) {
          if (!Key(lead, key)) return false;
          lead = ',';
          if (!Write(member, depth + 1)) return false;
        }
        Both('}');
        return true;
      }
      case Json::value_t::array: {
        if (depth >= JSONHelper::kMaxDepth) return false;
        Both('[');
        bool first = true;
        for (const Json& element : *value.get_ptr<const Json::array_t*>()) {
          if (!first) Both(',');
          first = false;
          if (!Write(element, depth + 1)) return false;
        }
        Both(']');
        return true;
      }
      case Json::value_t::string:
        return Text(*value.get_ptr<const Json::string_t*>());
      case Json::value_t::number_integer:
      case Json::value_t::number_unsigned: {
        char digits[24];
        const auto [end, ec] =
            value.is_number_unsigned()
                ? std::to_chars(digits, digits + sizeof digits,
                                *value.get_ptr<const Json::number_unsigned_t*>())
                : std::to_chars(digits, digits + sizeof digits,
                                *value.get_ptr<const Json::number_integer_t*>());
        Both({digits, static_cast<size_t>(end - digits)});
        return ec == std::errc();
      }
      case Json::value_t::number_float:
        // Digits, sign, point and exponent, or null: nothing to escape.
        Both(value.dump());
        return true;
      case Json::value_t::boolean:
        Both(value.get<bool>() ? std::string_view("true") : std::string_view("false"));
        return true;
      case Json::value_t::null:
        Both("null");
        return true;
      default:
        return false;
    }
  }

 private:
  [[gnu::always_inline]] void Both(char c) {
    text_.Put(c);
    escaped_.Put(c);
  }
  [[gnu::always_inline]] void Both(std::string_view bytes) {
    text_.Put(bytes);
    escaped_.Put(bytes);
  }

  // The lead character, the key and its colon; a plain key in one write to each buffer.
  bool Key(char lead, const std::string& key) {
    const size_t size = key.size();
    if (!IsPlainText(key)) {
      Both(lead);
      if (!Text(key)) return false;
      Both(':');
      return true;
    }
    char* write = text_.Room(size + 4);
    write[0] = lead;
    write[1] = '"';
    CopyBytes(write + 2, key.data(), size);
    write[size + 2] = '"';
    write[size + 3] = ':';
    text_.Commit(write + size + 4);
    write = escaped_.Room(size + 6);
    write[0] = lead;
    std::memcpy(write + 1, "\\\"", 2);
    CopyBytes(write + 3, key.data(), size);
    std::memcpy(write + size + 3, "\\\":", 3);
    escaped_.Commit(write + size + 6);
    return true;
  }

  bool Text(const std::string& text) {
    const size_t size = text.size();
    if (IsPlainText(text)) {
      char* write = text_.Room(size + 2);
      write[0] = '"';
      CopyBytes(write + 1, text.data(), size);
      write[size + 1] = '"';
      text_.Commit(write + size + 2);
      write = escaped_.Room(size + 4);
      std::memcpy(write, "\\\"", 2);
      CopyBytes(write + 2, text.data(), size);
      std::memcpy(write + size + 2, "\\\"", 2);
      escaped_.Commit(write + size + 4);
      return true;
    }
    const size_t from = text_.size();
    if (std::any_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; })) {
      try {
        text_.Put(Json(text).dump(-1, ' ', false, Json::error_handler_t::strict));
      } catch (const Json::type_error&) {
        return false;
      }
    } else {
      text_.Put('"');
      text_.PutEscaped(text);
      text_.Put('"');
    }
    escaped_.PutEscaped(text_.View().substr(from));
    return true;
  }

  ByteBuffer& text_;
  ByteBuffer& escaped_;
};

// Appends a short envelope member's text as the JSON writer writes it; text that is not UTF-8
// with each bad sequence replaced.
void PutMemberText(ByteBuffer& out, const std::string& value) {
  if (IsPlainText(value)) {
    out.Put('"');
    out.Put(value);
    out.Put('"');
  } else {
    out.Put(Json(value).dump(-1, ' ', false, Json::error_handler_t::replace));
  }
}

// A reply member of the wrong JSON type.
struct WrongType : std::runtime_error {
  explicit WrongType(std::string_view key)
      : std::runtime_error("reply member '" + std::string(key) + "' has the wrong type") {}
};

const Json* Member(const Json& object, std::string_view key) {
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// A 32-bit integer member: none when absent; wrong type otherwise.
std::optional<int32_t> IntMember(const Json& object, std::string_view key) {
  const Json* value = Member(object, key);
  if (!value) return std::nullopt;
  if (value->is_number_integer()) {
    const int64_t n = value->is_number_unsigned()
                          ? static_cast<int64_t>(std::min<uint64_t>(value->get<uint64_t>(),
                                                                    UINT64_C(1) << 40))
                          : value->get<int64_t>();
    if (n >= INT32_MIN && n <= INT32_MAX) return static_cast<int32_t>(n);
  }
  throw WrongType(key);
}

// A text member: none when absent or null; wrong type otherwise.
const std::string* TextMember(const Json& object, std::string_view key) {
  const Json* value = Member(object, key);
  if (!value || value->is_null()) return nullptr;
  if (!value->is_string()) throw WrongType(key);
  return &value->get_ref<const std::string&>();
}

bool SignatureChecks(const Json& reply) {
  try {
    const std::string* signature = TextMember(reply, NC::SignatureKey);
    if (!signature) return false;
    const std::string* version = TextMember(reply, NC::VersionKey);
    const std::string* payload = TextMember(reply, NC::PayloadKey);
    const std::optional<int32_t> seq = IntMember(reply, NC::SyncSequenceKey);
    const std::string seqText = std::to_string(seq.value_or(0));
    return JUVRequestSigning::Signature(version ? *version : std::string_view(), seqText,
                                        payload ? *payload : std::string_view()) == *signature;
  } catch (const WrongType&) {
    return false;
  }
}

// A reply envelope that is one flat object (or a list of one), read with simdjson: the strings (the large payload
// text among them) unescaped and checked in one pass. Values are made as the JSON library makes
// them (a non-negative integer unsigned). None for anything else (a list of replies, nested
// values, fractions, text simdjson refuses): the library then reads the whole body and names its
// fault.
// The text parsed by this thread's simdjson parser; false when simdjson refuses it. The element
// lives until the thread's next parse.
bool SimdParse(std::string_view text, simdjson::dom::element& root) {
  // No document to read; and this thread's buffer may not be allocated yet (a null target).
  if (text.empty()) return false;
  thread_local simdjson::dom::parser parser;
  thread_local simdjson::padded_string padded;
  if (padded.size() < text.size() || padded.size() > 4 * text.size() + 4096) {
    padded = simdjson::padded_string(text.size());
  }
  std::memcpy(padded.data(), text.data(), text.size());
  return parser.parse(padded.data(), text.size(), false).get(root) == simdjson::SUCCESS;
}

// Room for the object's members at once: the library's object is a list of (key, value) pairs
// whose const keys make each growth copy the pairs made so far, values and all. At most
// kReservedMembers, since repeated keys take one place (a large object grows as before).
constexpr size_t kReservedMembers = 256;
void ReserveMembers(Json& out, const simdjson::dom::object& object) {
  out.get_ref<Json::object_t&>().reserve(std::min<size_t>(object.size(), kReservedMembers));
}

// The value as the JSON library's parser makes it (a non-negative integer unsigned, a repeated
// key's last value in its first place); false for what only the library reads the same way
// (negative zero, which it reads as the integer 0 where simdjson reads a fraction) and for lists
// and objects nested more than `levels` deep. Values are built in place, members and items
// each made once where they stay.
bool ToLibraryValue(simdjson::dom::element element, Json& out, int levels) {
  switch (element.type()) {
    case simdjson::dom::element_type::OBJECT: {
      if (levels <= 0) return false;
      const simdjson::dom::object object = element.get_object().value_unsafe();
      out = Json::object();
      ReserveMembers(out, object);
      Json::object_t& members = out.get_ref<Json::object_t&>();
      for (const simdjson::dom::key_value_pair member : object) {
        const std::string_view key = member.key;
        const simdjson::dom::element value = member.value;
        // A repeated key keeps its first place, as in the library's own object (a scan there too).
        auto seen = std::find_if(members.begin(), members.end(),
                                 [key](const auto& entry) { return entry.first == key; });
        Json& place = seen != members.end() ? seen->second
                                            : members.emplace_back(std::string(key), nullptr).second;
        if (!ToLibraryValue(value, place, levels - 1)) return false;
      }
      return true;
    }
    case simdjson::dom::element_type::ARRAY: {
      if (levels <= 0) return false;
      const simdjson::dom::array array = element.get_array().value_unsafe();
      out = Json::array();
      Json::array_t& items = out.get_ref<Json::array_t&>();
      items.reserve(array.size());
      for (const simdjson::dom::element value : array) {
        if (!ToLibraryValue(value, items.emplace_back(), levels - 1)) return false;
      }
      return true;
    }
    case simdjson::dom::element_type::STRING:
      out = std::string(element.get_string().value_unsafe());
      return true;
    case simdjson::dom::element_type::INT64: {
      const int64_t number = element.get_int64().value_unsafe();
      if (number >= 0) {
        out = static_cast<uint64_t>(number);
      } else {
        out = number;
      }
      return true;
    }
    case simdjson::dom::element_type::UINT64:
      out = element.get_uint64().value_unsafe();
      return true;
    case simdjson::dom::element_type::DOUBLE: {
      const double number = element.get_double().value_unsafe();
      if (number == 0.0 && std::signbit(number)) return false;
      out = number;
      return true;
    }
    case simdjson::dom::element_type::BOOL:
      out = element.get_bool().value_unsafe();
      return true;
    case simdjson::dom::element_type::NULL_VALUE:
      out = nullptr;
      return true;
    default:
      return false;
  }
}

// Above every json.max_depth: for text whose depth was checked before it is read.
constexpr int kAnyLevels = BoundedJson::kLargestMaxDepth + 1;

// A payload text read with simdjson, as the library would read it; none for text it refuses or
// reads otherwise (the library then reads it and names its fault), or that nests more than
// `levels` deep.
std::optional<Json> ReadPayloadValue(std::string_view text, int levels = kAnyLevels) {
  simdjson::dom::element root;
  if (!SimdParse(text, root)) return std::nullopt;
  Json out;
  if (!ToLibraryValue(root, out, levels)) return std::nullopt;
  return out;
}

// The payload the success callbacks take out of the value read from its text: a list (text that
// starts with '['), an object, or the first of a list of objects; none for any other value,
// which takes the library's path and its reports.
std::optional<Json> PayloadOfValue(std::string_view payload, Json value) {
  if (!payload.empty() && payload.front() == '[') {
    if (value.is_array()) return value;
  } else if (value.is_object()) {
    return value;
  } else if (value.is_array() && !value.empty() &&
             std::all_of(value.begin(), value.end(), [](const Json& e) { return e.is_object(); })) {
    return std::move(value.front());
  }
  return std::nullopt;
}

std::optional<Json> ReadEnvelopeObject(std::string_view body) {
  simdjson::dom::element root;
  if (!SimdParse(body, root)) return std::nullopt;
  // The server's replies come as a list of one reply, which reads as that reply.
  if (simdjson::dom::array list; root.get_array().get(list) == simdjson::SUCCESS) {
    if (list.size() != 1) return std::nullopt;
    root = list.at(0).value_unsafe();
  }
  simdjson::dom::object object;
  if (root.get_object().get(object)) return std::nullopt;
  Json out = Json::object();
  ReserveMembers(out, object);
  for (const auto [key, value] : object) {
    using Type = simdjson::dom::element_type;
    const Type type = value.type();
    // Fractions and nested values go through the library whole, under its own limits.
    if (type == Type::OBJECT || type == Type::ARRAY || type == Type::DOUBLE) return std::nullopt;
    if (!ToLibraryValue(value, out[std::string(key)], kAnyLevels)) return std::nullopt;
  }
  return out;
}

std::string CutForReport(std::string_view text) {
  if (text.size() <= kContextBodyCharacters) return std::string(text);
  return std::string(text.substr(0, kContextBodyCharacters)) + "...";
}

// The path and query of an address: what a report may name of it (the base address is a
// setting and stays out of logs).
std::string PathOf(const std::string& address) {
  const std::optional<WebUrl> url = WebUrl::Parse(address);
  return url ? url->target : std::string();
}

}  // namespace

// --- Signing ---------------------------------------------------------------------------------

namespace {

// The signing settings of this thread, read again only when the settings change: every request
// and reply signs with them.
struct SigningSettings {
  std::string salt;
  std::string format;
  std::string version;
};

SigningSettings ReadSigningSettings() {
  return {Settings::GetString(NC::SigningSaltSetting, NC::DefaultSigningSalt),
          Settings::GetString(NC::SignatureFormatSetting, NC::DefaultSignatureFormat),
          Settings::GetString(NC::ClientVersionSetting, NC::DefaultClientVersion)};
}

const SigningSettings& CurrentSigningSettings() {
  return Settings::KeptPerThread<&ReadSigningSettings>();
}

}  // namespace

std::string JUVRequestSigning::ClientVersion() { return CurrentSigningSettings().version; }

std::string JUVRequestSigning::Signature(std::string_view version, std::string_view syncSeq,
                                         std::string_view payload) {
  const SigningSettings& settings = CurrentSigningSettings();
  return Security::MD5Hash(ApplyFormat(settings.format, {settings.salt, version, syncSeq, payload}));
}

std::optional<JUVRequestSigning::Envelope> JUVRequestSigning::BuildEnvelope(
    const Json& postDictionary, int64_t syncSeq, const std::optional<std::string>& sessionKey) {
  // The payload text and the body, written as the JSON writer would write them: the payload
  // member's escaped text is written in the same walk as the payload text.
  thread_local ByteBuffer text;
  thread_local ByteBuffer body;
  text.Clear();
  body.Clear();
  body.Put("{\"");
  body.Put(NC::PayloadKey);
  body.Put("\":\"");
  const size_t payloadAt = body.size();
  std::string_view payload;
  std::optional<std::string> libraryWritten;
  if (PayloadWriter(text, body).Write(postDictionary, 0)) {
    payload = text.View();
  } else {
    // Text that is not UTF-8 is sent with each bad sequence replaced, rather than not at all
    // (the library's writer does that, and names the fault).
    libraryWritten = JSONHelper::DictionaryToJsonString(postDictionary, true);
    if (!libraryWritten) return std::nullopt;
    payload = *libraryWritten;
    body.Truncate(payloadAt);
    body.PutEscaped(payload);
  }
  body.Put('"');
  const SigningSettings& settings = CurrentSigningSettings();
  char seqDigits[24];
  const std::string_view seqText(
      seqDigits,
      static_cast<size_t>(std::to_chars(seqDigits, seqDigits + sizeof seqDigits, syncSeq).ptr -
                          seqDigits));
  const std::string signature = Signature(settings.version, seqText, payload);
  auto member = [](std::string_view key) {
    body.Put(",\"");
    body.Put(key);
    body.Put("\":");
  };
  member(NC::SyncSequenceKey);
  body.Put('"');
  body.Put(seqText);
  body.Put('"');
  member(NC::VersionKey);
  PutMemberText(body, settings.version);
  if (sessionKey) {
    member(NC::SessionKeyKey);
    PutMemberText(body, *sessionKey);
  }
  member(NC::SignatureKey);
  PutMemberText(body, signature);
  body.Put('}');
  Envelope out;
  out.body = std::string(body.View());
  out.headers.reserve(4);
  out.headers.emplace_back(std::string(NC::ContentLengthHeader), std::to_string(out.body.size()));
  for (const auto& [name, value] : NC::FixedHeaders) {
    out.headers.emplace_back(std::string(name), std::string(value));
  }
  return out;
}

namespace {

// The check of a reply whose envelope was read (`root` none: unreadable). With
// `payloadDepthLeft` the payload's depth is left to its reader (which refuses it nested too deep)
// and its text stays in the response only.
JUVRequestSigning::ReplyCheck CheckReadReply(std::string_view body, std::optional<Json> root,
                                             bool payloadDepthLeft) {
  using JUVRequestSigning::ReplyCheck;
  ReplyCheck check;
  auto fail = [&](int32_t code) {
    check.outcome = ReplyCheck::Outcome::Fail;
    check.code = code;
    return check;
  };
  auto unexpected = [&](std::string context) {
    check.outcome = ReplyCheck::Outcome::Unexpected;
    check.context = std::move(context);
    return check;
  };
  if (!root || root->is_null()) return fail(ClientErrorCode::EmptyResponse);
  if (root->is_object()) {
    check.response = std::move(*root);
  } else if (root->is_array() && !root->empty() &&
             std::all_of(root->begin(), root->end(), [](const Json& e) { return e.is_object(); })) {
    if (root->size() > 1) return fail(ClientErrorCode::SeveralResponses);
    check.response = std::move(root->front());
  } else {
    return unexpected("reading the reply: " + CutForReport(body));
  }
  const Json& reply = check.response;
  // Worked out first, for one purpose only: an address in the reply is opened only when it
  // comes from the server. The steps below keep their own order.
  check.signatureValid = SignatureChecks(reply);
  try {
    if (const Json* reload = Member(reply, NC::ReloadKey)) {
      if (!reload->is_boolean()) throw WrongType(NC::ReloadKey);
      if (reload->get<bool>()) {
        check.reloadRequested = true;
        const int32_t code = IntMember(reply, NC::ErrorCodeKey).value_or(0);
        return fail(code != 0 ? code : ClientErrorCode::ReloadWithoutCode);
      }
    }
    if (const std::optional<int32_t> seq = IntMember(reply, NC::SyncSequenceKey); seq && *seq != 0) {
      check.syncSeq = *seq;
    }
    if (const std::optional<int32_t> code = IntMember(reply, NC::ErrorCodeKey); code && *code != 0) {
      return fail(*code);
    }
    const std::string* signature = TextMember(reply, NC::SignatureKey);
    if (!signature) return fail(ClientErrorCode::MissingSignature);
    // The signature input's members must be of their types before it is compared.
    TextMember(reply, NC::VersionKey);
    const std::string* payload = TextMember(reply, NC::PayloadKey);
    if (!check.signatureValid) return fail(ClientErrorCode::SignatureMismatch);
    check.outcome = ReplyCheck::Outcome::Deliver;
    if (!payload || payloadDepthLeft) return check;
    // Refused before anything reads it; ReadPayload parses it for the success callbacks.
    if (auto deep = BoundedJson::DepthError(*payload, "the reply payload")) {
      return unexpected(std::move(*deep));
    }
    check.payloadText = *payload;
    return check;
  } catch (const WrongType&) {
    return fail(ClientErrorCode::MalformedReply);
  }
}

}  // namespace

JUVRequestSigning::ReplyCheck JUVRequestSigning::CheckReply(std::string_view body) {
  // A flat envelope read whole nests two levels at most (a list of one reply object).
  std::optional<Json> root = ReadEnvelopeObject(body);
  if (!root || BoundedJson::MaxDepth() < 2) {
    if (auto deep = BoundedJson::DepthError(body, "the reply")) {
      ReplyCheck check;
      check.outcome = ReplyCheck::Outcome::Unexpected;
      check.context = std::move(*deep);
      return check;
    }
    if (!root) root = JSONHelper::ToObject(body);
  }
  return CheckReadReply(body, std::move(root), false);
}

std::optional<Json> JUVRequestSigning::ReadPayload(const ReplyCheck& check) {
  const std::optional<std::string>& payload = check.payloadText;
  if (!payload) return Json();
  // A list, an object, or a list of objects (its first is the payload), as the library reads
  // them; anything else, or text simdjson refuses, takes the library's path and its reports.
  if (std::optional<Json> value = ReadPayloadValue(*payload)) {
    if (std::optional<Json> taken = PayloadOfValue(*payload, std::move(*value))) return taken;
  }
  if (!payload->empty() && payload->front() == '[') {
    std::optional<Json> list = JSONHelper::ToObject(*payload);
    return list && list->is_array() ? std::move(*list) : Json();
  }
  std::optional<std::vector<std::optional<Json>>> dictionaries =
      JSONHelper::JsonToDictionary(*payload);
  if (!dictionaries) return std::nullopt;
  if (!dictionaries->empty() && dictionaries->front()) return std::move(*dictionaries->front());
  return Json();
}

std::optional<JUVRequestSigning::ReadReply> JUVRequestSigning::ReadReplyQuietly(
    std::string_view body) {
  // Only the flat envelope simdjson reads; the library's path may report.
  std::optional<Json> root = ReadEnvelopeObject(body);
  if (!root || BoundedJson::MaxDepth() < 2) return std::nullopt;
  ReadReply read{CheckReadReply(body, std::move(root), true), std::nullopt};
  if (read.check.outcome != ReplyCheck::Outcome::Deliver) return read;
  const Json* payload = Member(read.check.response, NC::PayloadKey);
  if (!payload || payload->is_null()) {
    read.payload = Json();
    return read;
  }
  // Its depth is checked as it is read: a payload nested too deep, or one that only the library
  // reads, is read again by the main thread, which refuses or reports it.
  const std::string& text = payload->get_ref<const std::string&>();
  std::optional<Json> value = ReadPayloadValue(text, BoundedJson::MaxDepth());
  if (!value) return std::nullopt;
  read.payload = PayloadOfValue(text, std::move(*value));
  if (!read.payload) return std::nullopt;
  return read;
}

// --- Transfers -------------------------------------------------------------------------------

void JUVJSONRequestUnity::Awake() { GameObject::DontDestroyOnLoad(gameObject()); }

void JUVJSONRequestUnity::MakeRequest(const std::string& address, std::optional<std::string> body,
                                      std::vector<std::pair<std::string, std::string>> headers,
                                      std::weak_ptr<IJUVJSONRequestUnityDelegate> delegate) {
  const std::optional<WebUrl> url = WebUrl::Parse(address);
  if (url && !url->IsSecureOrLoopback()) {
    // Never sent in the clear: reported as a transfer that got no reply.
    JUVLog::Error("JUVJSONRequest: plain http is refused for an address that is not loopback");
    JUVJSONTransfer refused;
    refused.error = "Plain http refused";
    if (auto target = delegate.lock()) target->ConnectionDidFinishLoading(refused);
    return;
  }
  // An address parsed here is not parsed again by the transfer.
  const bool post = body || !headers.empty();
  std::string bytes = body ? std::move(*body) : std::string();
  // The reply is read on the network thread, where its bytes are: the frame that delivers it
  // only acts on it.
  WebRequest::BodyReader reader = [](std::string_view reply) -> std::any {
    std::optional<JUVRequestSigning::ReadReply> read = JUVRequestSigning::ReadReplyQuietly(reply);
    if (!read) return {};
    return std::make_shared<JUVRequestSigning::ReadReply>(std::move(*read));
  };
  std::shared_ptr<WebRequest> web =
      WebRequest::Start(post ? "POST" : "GET", address, url ? &*url : nullptr, std::move(bytes),
                        std::move(headers), std::move(reader));
  StartCoroutine(Transfer(std::move(web), std::move(delegate)), "JUVJSONRequestTransfer");
}

Coroutine JUVJSONRequestUnity::Transfer(std::shared_ptr<WebRequest> web,
                                        std::weak_ptr<IJUVJSONRequestUnityDelegate> delegate) {
  ++inFlight_;
  co_await WaitForRequest(web);
  --inFlight_;
  JUVJSONTransfer transfer;
  transfer.error = web->error();
  // The headers and the body are moved out: this transfer is the request's only reader.
  std::map<std::string, std::string> headers = web->TakeResponseHeaders();
  transfer.headers.reserve(headers.size());
  while (!headers.empty()) {
    auto field = headers.extract(headers.begin());
    transfer.headers.emplace_back(std::move(field.key()), std::move(field.mapped()));
  }
  transfer.body = web->TakeText();
  std::any read = web->TakeRead();
  if (auto* reply = std::any_cast<std::shared_ptr<JUVRequestSigning::ReadReply>>(&read)) {
    transfer.read = std::move(*reply);
  }
  web.reset();
  if (auto target = delegate.lock()) target->ConnectionDidFinishLoading(transfer);
}

JUVJSONRequestDriver& JUVJSONRequestDriver::Instance() {
  static JUVJSONRequestDriver instance;
  return instance;
}

JUVJSONRequestUnity* JUVJSONRequestDriver::Component() {
  if (!Engine::Current()) return nullptr;
  if (GameObject* live = object_.Get()) {
    if (auto* component = live->GetComponent<JUVJSONRequestUnity>()) return component;
  }
  GameObject* object = GameObject::Create(std::string(NC::JSONRequestDriverObjectName));
  auto* component = object->AddComponent<JUVJSONRequestUnity>();
  object_ = object->handle();
  return component;
}

void JUVJSONRequestDriver::MakeRequest(const std::string& address, std::optional<std::string> body,
                                       std::vector<std::pair<std::string, std::string>> headers,
                                       std::weak_ptr<IJUVJSONRequestUnityDelegate> delegate) {
  if (JUVJSONRequestUnity* component = Component()) {
    component->MakeRequest(address, std::move(body), std::move(headers), std::move(delegate));
    return;
  }
  JUVLog::Error("JUVJSONRequestDriver: no engine runs; the transfer fails");
  JUVJSONTransfer failed;
  failed.error = "No engine runs";
  if (auto target = delegate.lock()) target->ConnectionDidFinishLoading(failed);
}

// --- The request -----------------------------------------------------------------------------

void JUVJSONRequest::QueueRequest(std::string address, std::optional<std::string> method,
                                  Json postDictionary, JUVJSONRequestSuccessBlock success,
                                  JUVJSONRequestFailedBlock failure, bool retryOrRestartOnFail,
                                  std::optional<std::string> queueName) {
  RequestURL = std::move(address);
  method_ = method ? std::move(*method) : std::string(NC::DefaultMethodText);
  SetPayload(std::move(postDictionary));
  if (success) SuccessBlocks.push_back(std::move(success));
  if (failure) FailedBlocks.push_back(std::move(failure));
  SetRetryOrRestartOnFail(retryOrRestartOnFail);
  SetQueueName(std::move(queueName));
  auto handler = std::make_unique<JUVJSONRequestErrorHandler>();
  handler->ErrorDelegate = this;
  ErrorHandler = std::move(handler);
  IsBatchable = RequestURL.ends_with(VCNetworkingConstants::SyncEndpointPath);
  const std::shared_ptr<JUVAbstractNetworkRequest> self = weak_from_this().lock();
  if (!self) {
    JUVLog::Error("JUVJSONRequest: a request not made with make_shared cannot be queued");
    return;
  }
  JUVNetworkProcessManager::Instance().QueueRequest(self);
}

void JUVJSONRequest::QueueRequest(std::string address, std::optional<std::string> method,
                                  Json postDictionary, JUVJSONRequestSuccessBlock success,
                                  JUVJSONRequestFailedBlock failure) {
  QueueRequest(std::move(address), std::move(method), std::move(postDictionary),
               std::move(success), std::move(failure), true, std::nullopt);
}

bool JUVJSONRequest::AddBatchRequest(const std::shared_ptr<IJUVNetworkRequest>& other) {
  if (!IsBatchable || IsCancelled() || IsExecuting() || IsFinished()) return false;
  auto* request = dynamic_cast<JUVJSONRequest*>(other.get());
  if (!request || request == this) return false;
  const Json& theirs = request->Payload();
  if (!theirs.is_object() || theirs.empty()) return false;
  const auto their = theirs.find(NC::SyncActionListKey);
  if (their == theirs.end() || !their->is_array()) return false;
  Json& mine = MutablePayload();
  if (!mine.is_object()) return false;
  const auto list = mine.find(NC::SyncActionListKey);
  if (list == mine.end() || !list->is_array()) return false;
  for (const Json& entry : *their) list->push_back(entry);
  SuccessBlocks.insert(SuccessBlocks.end(), request->SuccessBlocks.begin(),
                       request->SuccessBlocks.end());
  FailedBlocks.insert(FailedBlocks.end(), request->FailedBlocks.begin(),
                      request->FailedBlocks.end());
  return true;
}

void JUVJSONRequest::OperationDidStart() {
  if (IsCancelled()) {
    Finish();
    return;
  }
  IsBatchable = false;
  PackageAndSendRequest();
}

void JUVJSONRequest::OperationRetry() {
  if (IsCancelled()) {
    Finish();
    return;
  }
  PackageAndSendRequest();
}

void JUVJSONRequest::OperationRetryAttemptsExceeded() {
  // The time-out is this send cycle's answer: a reply that comes in later, even while the
  // player looks at the retry alert, is dropped.
  SetResponseReceived(true);
  ProcessError(Error(std::string(NC::NetworkErrorDomain), ClientErrorCode::RetriesExhausted));
}

void JUVJSONRequest::UpdateTime(Json& dictionary, int32_t now) {
  if (!dictionary.is_object()) return;
  for (auto& [key, value] : dictionary.items()) {
    if (key == NC::TimeKey) {
      value = now;
      return;
    }
    if (value.is_object()) {
      UpdateTime(value, now);
    } else if (value.is_array()) {
      for (Json& element : value) {
        if (element.is_object()) UpdateTime(element, now);
      }
    }
  }
}

void JUVJSONRequest::PackageAndSendRequest() {
  if (IsCancelled()) {
    Finish();
    return;
  }
  JUVNetworkProcessManager& manager = JUVNetworkProcessManager::Instance();
  RequestSyncSeq = manager.LastSyncSeq;
  std::optional<std::string> body;
  std::vector<std::pair<std::string, std::string>> headers;
  if (Payload().is_object() && !Payload().empty()) {
    if (UpdateTimeInPayload) UpdateTime(MutablePayload(), GameTimer::SharedInstance().TimeStamp());
    std::optional<JUVRequestSigning::Envelope> envelope =
        JUVRequestSigning::BuildEnvelope(Payload(), RequestSyncSeq, manager.SessionKey);
    if (!envelope) {
      ProcessException({"JSONWriteError", "the POST dictionary cannot be written as JSON", "", "",
                        ""},
                       "building the request");
      return;
    }
    body = std::move(envelope->body);
    headers = std::move(envelope->headers);
  }
  std::shared_ptr<JUVJSONRequest> self =
      std::static_pointer_cast<JUVJSONRequest>(weak_from_this().lock());
  JUVJSONRequestDriver::Instance().MakeRequest(
      RequestURL, std::move(body), std::move(headers),
      std::weak_ptr<IJUVJSONRequestUnityDelegate>(self));
}

void JUVJSONRequest::ConnectionDidFinishLoading(const JUVJSONTransfer& transfer) {
  if (transfer.error.empty()) {
    ProcessResponse(transfer.body, transfer.read.get());
    return;
  }
  if (IsCancelled()) {
    Finish();
    return;
  }
  if (ResponseReceived()) return;
  SetResponseReceived(true);
  int32_t code = ClientErrorCode::TransportFailure;
  const std::optional<int32_t> status =
      HttpStatusText::StatusOfFailedTransfer(transfer.headers, transfer.error);
  const bool http = status.has_value();
  if (status) code = *status;
  ProcessError(Error(std::string(http ? NC::HTTPErrorDomain : NC::NetworkErrorDomain), code));
}

void JUVJSONRequest::ProcessResponse(const std::string& body, JUVRequestSigning::ReadReply* read) {
  if (IsCancelled()) {
    Finish();
    return;
  }
  if (ResponseReceived()) return;
  SetResponseReceived(true);
  JUVRequestSigning::ReplyCheck check =
      read ? std::move(read->check) : JUVRequestSigning::CheckReply(body);
  SetResponse(std::move(check.response));
  responseSignatureValid_ = check.signatureValid;
  if (check.reloadRequested) SetResponseReloadRequested(true);
  if (check.syncSeq) JUVNetworkProcessManager::Instance().LastSyncSeq = *check.syncSeq;
  switch (check.outcome) {
    case JUVRequestSigning::ReplyCheck::Outcome::Fail:
      ProcessError(Error(std::string(NC::NetworkErrorDomain), check.code));
      return;
    case JUVRequestSigning::ReplyCheck::Outcome::Unexpected:
      ProcessException({"UnreadableReply", "the reply holds no dictionary", "", "", ""},
                       check.context);
      return;
    case JUVRequestSigning::ReplyCheck::Outcome::Deliver:
      // Read once the reply is known to be delivered: a refused reply's payload is never parsed.
      if (std::optional<Json> payload =
              read ? std::move(read->payload) : JUVRequestSigning::ReadPayload(check)) {
        DeliverSuccess(*payload);
      } else {
        ProcessException({"UnreadableReply", "the reply holds no dictionary", "", "", ""},
                         "reading the reply payload");
      }
      return;
  }
}

void JUVJSONRequest::DeliverSuccess(const Json& payload) {
  const std::shared_ptr<JUVAbstractNetworkRequest> keep = weak_from_this().lock();
  const std::vector<JUVJSONRequestSuccessBlock> blocks = SuccessBlocks;
  for (const auto& block : blocks) {
    try {
      block(payload);
    } catch (const std::exception& failure) {
      ProcessException(CaughtException::From(failure), "inside a success callback");
    } catch (...) {
      ProcessException({"unknown", "a success callback threw", "", "", ""},
                       "inside a success callback");
    }
  }
  Finish();
}

void JUVJSONRequest::ProcessError(const Error& error) {
  if (!IsCancelled() && ErrorHandler) {
    ErrorHandler->HandleError(error, *this);
    return;
  }
  if (IsCancelled()) {
    Finish();
    return;
  }
  RequestErrorShouldProcessFail(error);
}

void JUVJSONRequest::RequestErrorShouldRetry() {
  if (IsCancelled()) {
    Finish();
    return;
  }
  if (IsFinished()) return;
  StartOverAfterPlayerRetry();
}

void JUVJSONRequest::RequestErrorShouldProcessFail(const Error& error) {
  const std::shared_ptr<JUVAbstractNetworkRequest> keep = weak_from_this().lock();
  SetResponseReceived(true);
  if (!IsCancelled()) {
    const std::vector<JUVJSONRequestFailedBlock> blocks = FailedBlocks;
    for (const auto& block : blocks) {
      try {
        block(error);
      } catch (const std::exception& failure) {
        ProcessException(CaughtException::From(failure), "inside a failure callback");
      } catch (...) {
        ProcessException({"unknown", "a failure callback threw", "", "", ""},
                         "inside a failure callback");
      }
    }
  }
  Finish();
}

void JUVJSONRequest::ProcessException(const CaughtException& failure, std::string_view context) {
  const std::shared_ptr<JUVAbstractNetworkRequest> keep = weak_from_this().lock();
  ErrorPlatform& reports = ErrorPlatform::SharedInstance();
  reports.AddCustomData(NC::FailureKindKey, NC::FailureKindValue);
  reports.AddCustomData(NC::FailureContextKey, std::string(context));
  reports.AddCustomData(NC::FailurePathKey, PathOf(RequestURL));
  if (Payload().is_object() && !Payload().empty()) {
    reports.AddCustomData(NC::FailurePayloadKey,
                          JSONHelper::DictionaryToJsonString(Payload(), true).value_or(""));
  }
  JUVLog::Exception(failure, context);
  JUVJSONRequestErrorHandler::ShowRestartAlert(ClientErrorCode::HttpRestart);
  // This request reports nothing more; a delivery under way still runs its other callbacks.
  Cancel();
  JUVJSONRequestErrorHandler::ShutDown();
}
