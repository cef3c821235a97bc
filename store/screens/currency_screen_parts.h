// What the currency screens share: the sale badge's text, a flag of a screen's data and the top
// bar's title. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "ui/navigation_commander.h"

namespace CurrencyScreenParts {

// The localised sale badge, "+{0}%" of the bonus.
std::string BadgeText(int32_t value);
// The boolean at the key of a screen's data; the fallback when it is missing or not a boolean.
bool FlagOf(const NavigationData& data, const char* key, bool fallback);
// The top bar's title label, when there is a top bar.
void SetTopBarTitle(const std::string& title);

}  // namespace CurrencyScreenParts
