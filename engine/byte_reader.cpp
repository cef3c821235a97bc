/*
 * Parses "key = value" text in two ways over one grammar. ForEachLine splits the text and
 * ParseLine sorts each line into a kind; ReadDictionary uses the entries and passes over the rest,
 * while CheckDictionary turns the other kinds and repeated keys into faults. A change to ParseLine
 * therefore changes both what is read and what is refused.
 */
#include "engine/byte_reader.h"

#include <set>
#include <string>
#include <string_view>

namespace {

// Decodes each code point instead of only checking the byte pattern, since some well-formed
// patterns are still not valid UTF-8.
bool IsUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    char32_t min = 0;
    if (lead < 0x80) {
      length = 1;
    } else if ((lead >> 5) == 0x6) {
      length = 2, min = 0x80;
    } else if ((lead >> 4) == 0xE) {
      length = 3, min = 0x800;
    } else if ((lead >> 3) == 0x1E) {
      length = 4, min = 0x10000;
    } else {
      return false;
    }
    // Refuses a sequence cut off by the end of the text, and keeps text[i + k] below in range.
    if (i + length > text.size()) return false;
    // The shift leaves the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. For C3 A9 the lead gives 3, and (3 << 6) | 0x29 is 0xE9.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Below min the code was written longer than needed: C0 AF decodes to 0x2F, under 0x80.
    // Surrogates and codes past 0x10FFFF are refused as well.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

std::string_view Trim(std::string_view text) {
  // '\r' is trimmed so that files with CRLF line ends read the same.
  const size_t begin = text.find_first_not_of(" \t\r");
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
}

std::string Unescape(std::string_view value) {
  std::string text;
  text.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    // Only \n is an escape. Any other backslash, also one at the very end, is kept as it is.
    if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
      text += '\n';
      ++i;
    } else {
      text += value[i];
    }
  }
  return text;
}

// A line of a "key = value" file, trimmed: nothing (blank or a "//" comment), an entry, or a
// line the reader skips and the check refuses.
struct DictionaryLine {
  enum class Kind { kNothing, kEntry, kNoSeparator, kNoKey } kind = Kind::kNothing;
  std::string_view key;
  std::string_view value;
};

DictionaryLine ParseLine(std::string_view raw) {
  const std::string_view line = Trim(raw);
  if (line.empty() || line.starts_with("//")) return {};
  // The first '=' separates, so "a = b = c" has the key "a" and the value "b = c".
  const size_t separator = line.find('=');
  if (separator == std::string_view::npos) return {DictionaryLine::Kind::kNoSeparator, {}, {}};
  const std::string_view key = Trim(line.substr(0, separator));
  if (key.empty()) return {DictionaryLine::Kind::kNoKey, {}, {}};
  return {DictionaryLine::Kind::kEntry, key, Trim(line.substr(separator + 1))};
}

// Calls onLine(number, raw line) for each line after a byte-order mark, until it returns false.
template <class OnLine>
void ForEachLine(std::string_view text, OnLine&& onLine) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  for (size_t number = 1; !text.empty(); ++number) {
    const size_t end = text.find('\n');
    const std::string_view raw = text.substr(0, end);
    // A line break at the very end leaves no text, so it does not count as one more, empty line.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!onLine(number, raw)) return;
  }
}

}  // namespace

std::optional<Localization::Dictionary> ByteReader::ReadDictionary(std::span<const uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!IsUtf8(text)) return std::nullopt;
  Localization::Dictionary dictionary;
  ForEachLine(text, [&](size_t, std::string_view raw) {
    const DictionaryLine line = ParseLine(raw);
    if (line.kind == DictionaryLine::Kind::kEntry) {
      dictionary.insert_or_assign(std::string(line.key), Unescape(line.value));
    }
    return true;
  });
  return dictionary;
}

std::optional<ByteReader::DictionaryFault> ByteReader::CheckDictionary(std::span<const uint8_t> bytes) {
  // The keys are views into bytes, which outlive this set.
  std::set<std::string_view, std::less<>> keys;
  std::optional<DictionaryFault> fault;
  ForEachLine(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
              [&](size_t number, std::string_view raw) {
                // Checked line by line so that the fault has a number. Splitting at '\n' cannot
                // cut a character, as all bytes of a multi-byte sequence are 0x80 or above.
                if (!IsUtf8(raw)) {
                  fault = DictionaryFault{number, "the line is not UTF-8"};
                  return false;
                }
                const DictionaryLine line = ParseLine(raw);
                if (line.kind == DictionaryLine::Kind::kNoSeparator) {
                  fault = DictionaryFault{number, "the line has no \"=\""};
                } else if (line.kind == DictionaryLine::Kind::kNoKey) {
                  fault = DictionaryFault{number, "the line has no key before \"=\""};
                } else if (line.kind == DictionaryLine::Kind::kEntry && !keys.insert(line.key).second) {
                  fault = DictionaryFault{number, "the key " + std::string(line.key) + " is written twice"};
                }
                return !fault;
              });
  return fault;
}
