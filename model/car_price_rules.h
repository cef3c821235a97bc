// The catalogue's price rules that the game-server double applies as the client does: a price
// after a running sale of the item, and what selling an owned car pays. Header only, so that the
// double uses them without the model library. Pure functions.
#pragma once

#include <cstdint>
#include <optional>

#include "model/model_math.h"

namespace CarPriceRules {

// The base price after a running sale of V percent: the factor (100 - V) / 100 is held in single
// precision, so 1000 on a 15 % sale costs 851. No sale: the base price.
inline int32_t SaleAdjusted(int32_t basePrice, std::optional<int32_t> salePercent) {
  if (!salePercent) return basePrice;
  const float factor =
      static_cast<float>(static_cast<double>(100.0f - static_cast<float>(*salePercent)) / 100.0);
  const double price = static_cast<double>(static_cast<float>(basePrice));
  return ModelMath::CeilingToInt32(price * static_cast<double>(factor));
}

// What the player is paid for selling a car of that (sale-adjusted) coin price: a quarter of it,
// rounded up, the price taken in single precision. 1000 sells for 250, 1001 for 251.
inline int32_t SalePrice(int32_t coinPrice) {
  const float price = static_cast<float>(coinPrice);
  return ModelMath::CeilingToInt32(static_cast<double>(price) * 0.25);
}

}  // namespace CarPriceRules
