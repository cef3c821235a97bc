/*
 * Turns item kinds into text and back through one constant table, which the mapper's member list,
 * the naming and the parsing all walk in order. Names and parsing fall back to plain numbers, so a
 * kind without a row survives a round trip: 42 is written as "42" and read back as kind 42.
 */
#include "model/item.h"

#include <array>
#include <string>
#include <utility>

#include "foundation/string_x.h"

namespace {

using Awardable = Item::AwardableEnum;

// A new kind needs a row here and a higher count; a count above the rows given would leave
// nameless entries of kind 0, Car.
constexpr std::array<std::pair<std::string_view, Awardable>, 19> kNames = {{
    {"Car", Awardable::Car},
    {"RewardCar", Awardable::RewardCar},
    {"CarPiece", Awardable::CarPiece},
    {"CarPart", Awardable::CarPart},
    {"EnginePart", Awardable::EnginePart},
    {"EngineKit", Awardable::EngineKit},
    {"Wheel", Awardable::Wheel},
    {"Tire", Awardable::Tire},
    {"Paint", Awardable::Paint},
    {"Unused9", Awardable::Unused9},
    {"PartPackage", Awardable::PartPackage},
    {"Cash", Awardable::Cash},
    {"Gems", Awardable::Gems},
    {"Boosts", Awardable::Boosts},
    {"MysteryBoxTokens", Awardable::MysteryBoxTokens},
    {"TurfWarCar", Awardable::TurfWarCar},
    {"TurfWarMysteryBoxRewardCar", Awardable::TurfWarMysteryBoxRewardCar},
    {"Perk", Awardable::Perk},
    {"InventorySlot", Awardable::InventorySlot},
}};

}  // namespace

std::vector<std::pair<std::string, int32_t>> Item::AwardableMembers() {
  std::vector<std::pair<std::string, int32_t>> members;
  members.reserve(kNames.size());
  for (const auto& [name, kind] : kNames) members.emplace_back(name, static_cast<int32_t>(kind));
  return members;
}

// The car kinds are not contiguous (0, 1, 15, 16), so each is tested by itself and a new one must
// be added here.
bool Item::IsCarOfSomeSort(AwardableEnum type) {
  return type == Awardable::Car || type == Awardable::RewardCar || type == Awardable::TurfWarCar ||
         type == Awardable::TurfWarMysteryBoxRewardCar;
}

std::string Item::AwardableName(AwardableEnum type) {
  for (const auto& [name, kind] : kNames) {
    if (kind == type) return std::string(name);
  }
  return std::to_string(static_cast<int32_t>(type));
}

std::optional<Item::AwardableEnum> Item::ParseAwardable(std::string_view text) {
  for (const auto& [name, kind] : kNames) {
    if (name == text) return kind;
  }
  // A number names a kind as the enumeration's own parse does, whether or not it has a member.
  if (const std::optional<int32_t> number = StringX::ParseInt32(text)) {
    // The enumeration has a fixed int32_t base, so the cast is defined for any parsed number, but
    // callers can receive a kind outside the named ones.
    return static_cast<AwardableEnum>(*number);
  }
  return std::nullopt;
}
