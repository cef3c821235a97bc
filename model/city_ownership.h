// The ownership of a turf-war city by a team, and look-ups over a list of ownerships by city
// name. City names come from the static data, which installs the look-up at start-up. Main
// thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct CityOwnership {
  // The name of a turf-war city of the static data, or nullopt when the catalogue lacks it.
  using CityNameLookup = std::function<std::optional<std::string>(int32_t turfWarCityID)>;
  static void SetCityNameLookup(CityNameLookup lookup);

  // The last ownership in the list whose city's name matches (ignoring case) decides; ownerships
  // of cities the catalogue lacks are skipped. Not found: nullopt, or -1 for the image version.
  static std::optional<std::string> GetTeamNameForCityName(
      const std::string& cityName, const std::vector<CityOwnership>* ownerships);
  static std::optional<std::string> GetTeamIDForCityName(
      const std::string& cityName, const std::vector<CityOwnership>* ownerships);
  static int32_t GetTeamImgVersionForCityName(const std::string& cityName,
                                              const std::vector<CityOwnership>* ownerships);

  std::string TeamID;
  std::string TeamName;
  double DateClaimed = 0.0;
  int32_t TurfWarCityID = 0;
  int32_t TurfWarEventID = 0;
  int32_t TeamImgVersion = 0;
};

void to_json(nlohmann::ordered_json& json, const CityOwnership& ownership);
void from_json(const nlohmann::ordered_json& json, CityOwnership& ownership);
