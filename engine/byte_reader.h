// Reads the toolkit's key-value text files: one "key = value" per line, key and value trimmed,
// "\n" in a value standing for a line break; empty lines, lines starting with "//" and lines
// without "=" are skipped, a leading UTF-8 byte-order mark is ignored and a later key replaces
// an earlier one.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/localization.h"

namespace ByteReader {
// The file's keys and values; nullopt when the bytes are not UTF-8.
std::optional<Localization::Dictionary> ReadDictionary(std::span<const uint8_t> bytes);
}  // namespace ByteReader
