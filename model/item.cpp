#include "model/item.h"

#include <array>
#include <string>
#include <utility>

#include "foundation/string_x.h"

namespace {

using Kind = Item::AwardableEnum;

constexpr std::array<std::pair<std::string_view, Kind>, 19> kNames = {{
    {"Car", Kind::Car},
    {"RewardCar", Kind::RewardCar},
    {"CarPiece", Kind::CarPiece},
    {"CarPart", Kind::CarPart},
    {"EnginePart", Kind::EnginePart},
    {"EngineKit", Kind::EngineKit},
    {"Wheel", Kind::Wheel},
    {"Tire", Kind::Tire},
    {"Paint", Kind::Paint},
    {"Unused9", Kind::Unused9},
    {"PartPackage", Kind::PartPackage},
    {"Cash", Kind::Cash},
    {"Gems", Kind::Gems},
    {"Boosts", Kind::Boosts},
    {"MysteryBoxTokens", Kind::MysteryBoxTokens},
    {"TurfWarCar", Kind::TurfWarCar},
    {"TurfWarMysteryBoxRewardCar", Kind::TurfWarMysteryBoxRewardCar},
    {"Perk", Kind::Perk},
    {"InventorySlot", Kind::InventorySlot},
}};

}  // namespace

std::vector<std::pair<std::string, int32_t>> Item::AwardableMembers() {
  std::vector<std::pair<std::string, int32_t>> members;
  members.reserve(kNames.size());
  for (const auto& [name, kind] : kNames) members.emplace_back(name, static_cast<int32_t>(kind));
  return members;
}

bool Item::IsCarOfSomeSort(AwardableEnum type) {
  return type == Kind::Car || type == Kind::RewardCar || type == Kind::TurfWarCar ||
         type == Kind::TurfWarMysteryBoxRewardCar;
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
    return static_cast<AwardableEnum>(*number);
  }
  return std::nullopt;
}
