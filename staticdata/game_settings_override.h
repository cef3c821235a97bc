// The per-player settings override: a JSON object (or a list whose first element is one) from
// setting name, in any letter case, to value, laid over the settings in place at every log-in.
#pragma once

#include <optional>
#include <string_view>

#include "foundation/error.h"
#include "staticdata/game_settings.h"

// Applies the override's entries in their order in the text. Entries with a null value or a name
// that is no setting are skipped. Text that does not parse is logged and changes nothing. JSON
// that is neither an object nor a list of objects, an empty list, or a value its setting cannot
// hold stops the walk with an error; the entries before it stay applied.
//
// Values: a switch takes true or false, or an integer (true exactly for 1); an int32 setting an
// integer that fits in 32 bits; a float setting any integer; a double setting any number.
std::optional<Error> ApplyGameSettingsOverride(GameSettings& settings, std::string_view text);
