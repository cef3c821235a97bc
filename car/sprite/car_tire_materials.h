// CarTireMaterials: the resource name of the tyre material of a tyre id (the car assembly loads
// it below its tyre-material folder). Stateless.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

class CarTireMaterials {
 public:
  // Tyre ids 1 to 8, in order; docs/protocol.md lists them.
  static constexpr std::array<std::string_view, 8> kNames = {
      "tire_street", "tire_sport",     "tire_performance", "tire_drag_radial",
      "tire_slick",  "tire_whitewall", "tire_redline",     "tire_offroad"};

  // The name of ids 1 to 8; any other id gives the name of id 1.
  static std::string_view GetNameFromID(int32_t tireId) {
    if (tireId < 1 || tireId > static_cast<int32_t>(kNames.size())) return kNames[0];
    return kNames[static_cast<size_t>(tireId - 1)];
  }
};
