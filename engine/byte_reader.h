// Reads the toolkit's key-value text files: one "key = value" per line, key and value trimmed,
// "\n" in a value standing for a line break; empty lines, lines starting with "//" and lines
// without "=" are skipped, a leading UTF-8 byte-order mark is ignored and a later key replaces
// an earlier one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/localization.h"

namespace ByteReader {
// The file's keys and values; nullopt when the bytes are not UTF-8.
std::optional<Localization::Dictionary> ReadDictionary(std::span<const uint8_t> bytes);

// A line that the tolerant read above would skip or let a later line replace, for the tools that
// refuse such a file: its number (from 1) and what is wrong with it.
struct DictionaryFault {
  size_t line = 0;
  std::string reason;
};
// The first faulty line of a file written to be read as above: a line that is not UTF-8, or one
// (neither empty nor a comment) without "=", without a key, or with a key an earlier line has.
std::optional<DictionaryFault> CheckDictionary(std::span<const uint8_t> bytes);
}  // namespace ByteReader
