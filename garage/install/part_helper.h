// PartHelper: the garage's price and novelty rules for catalogue parts. A part's shown price is
// its record price raised or lowered by the first of the player's team perks that applies to the
// part's top-level category; a part is new while the catalogue lists it among the new parts of its
// car or engine. GaragePartPrices answers the model's price slot with these rules. Main thread
// only.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/part_lookup.h"

class CarPart;
class EnginePart;

namespace PartHelperTexts {
// The top-level category descriptions that perks 9, 11 and 12 apply to.
inline constexpr std::string_view EnginePerkCategoryDescription = "Engine Upgrades";
inline constexpr std::string_view BodyPerkCategoryDescription = "Body Upgrades";
inline constexpr std::string_view TirePerkCategoryDescription = "Tires and Wheels";
}  // namespace PartHelperTexts

class PartHelper {
 public:
  // Perk 3 applies to every part; 9, 11 and 12 only to a part whose top-level category carries
  // the perk's description. The first perk the team holds decides, in the order 3, 9, 11, 12: a
  // held perk that does not apply leaves the price as it is. The perk's value is truncated.
  static int32_t getAdjustedPrice(int32_t price, int32_t partCategoryID);
  static bool IsANewCarPart(const CarPart& part);
  static bool IsANewEnginePart(const EnginePart& part);
};

// The model's part-price slot, answered by PartHelper.
class GaragePartPrices final : public PartPriceService {
 public:
  int32_t GetAdjustedPrice(int32_t price, int32_t partCategoryId) override {
    return PartHelper::getAdjustedPrice(price, partCategoryId);
  }
};
