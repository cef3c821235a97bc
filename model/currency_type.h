// The currencies a price is paid in, numbered as the server and the purchase requests number
// them: 0 cash (User.Coins), 1 gems (User.Points, the premium currency); a price paid with
// mystery-box tokens, or nothing, is 3. Operations that take a currency as a whole number compare
// it with these values.
#pragma once

#include <cstdint>

enum class CurrencyType : int32_t { Cash = 0, Gems = 1, Free = 3 };

constexpr int32_t CurrencyNumber(CurrencyType currency) {
  return static_cast<int32_t>(currency);
}
