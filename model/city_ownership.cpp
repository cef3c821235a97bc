/*
 * Finds which team holds a city, given the city's name. Ownerships carry only a city id, so each
 * id is turned into a name by the installed look-up and compared without regard to case. The three
 * getters share that search and differ in the field they return.
 */
#include "model/city_ownership.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "foundation/juv_log.h"
#include "model/json_members.h"

namespace {

CityOwnership::CityNameLookup& Lookup() {
  static CityOwnership::CityNameLookup lookup;
  return lookup;
}

std::string UpperCase(const std::string& text) {
  std::string out;
  // The root locale keeps the result independent of the device language; under Turkish rules "i"
  // would not become "I". Full case mapping can change the length: "Gießen" and "GIESSEN" compare
  // equal.
  icu::UnicodeString::fromUTF8(text).toUpper(icu::Locale::getRoot()).toUTF8String(out);
  return out;
}

// The last ownership of the named city, or null.
const CityOwnership* LastOwnershipOf(const std::string& cityName,
                                     const std::vector<CityOwnership>* ownerships) {
  // Checked before the look-up, so an empty list gives no warning.
  if (!ownerships || ownerships->empty()) return nullptr;
  const auto& lookup = Lookup();
  if (!lookup) {
    JUVLog::Warning("CityOwnership: no city catalogue is installed");
    return nullptr;
  }
  const std::string wanted = UpperCase(cityName);
  const CityOwnership* found = nullptr;
  for (const auto& ownership : *ownerships) {
    const auto name = lookup(ownership.TurfWarCityID);
    // The loop runs on after a match, so the later of two ownerships of one city wins. Ids without
    // a name are passed over.
    if (name && UpperCase(*name) == wanted) found = &ownership;
  }
  // Points into the caller's vector and is valid only while that stays unchanged; the getters copy
  // the field at once.
  return found;
}

}  // namespace

void CityOwnership::SetCityNameLookup(CityNameLookup lookup) {
  Lookup() = std::move(lookup);
}

std::optional<std::string> CityOwnership::GetTeamNameForCityName(
    const std::string& cityName, const std::vector<CityOwnership>* ownerships) {
  const auto* found = LastOwnershipOf(cityName, ownerships);
  // No value means no ownership was found; an ownership with an empty team name still gives a
  // value.
  return found ? std::optional<std::string>(found->TeamName) : std::nullopt;
}

std::optional<std::string> CityOwnership::GetTeamIDForCityName(
    const std::string& cityName, const std::vector<CityOwnership>* ownerships) {
  const auto* found = LastOwnershipOf(cityName, ownerships);
  return found ? std::optional<std::string>(found->TeamID) : std::nullopt;
}

int32_t CityOwnership::GetTeamImgVersionForCityName(const std::string& cityName,
                                                    const std::vector<CityOwnership>* ownerships) {
  const auto* found = LastOwnershipOf(cityName, ownerships);
  // -1 stands for no ownership found, the same cases in which the other two getters return no
  // value.
  return found ? found->TeamImgVersion : -1;
}

void to_json(nlohmann::ordered_json& json, const CityOwnership& o) {
  json = nlohmann::ordered_json{
      {"TeamID", o.TeamID},
      {"TeamName", o.TeamName},
      {"DateClaimed", o.DateClaimed},
      {"TurfWarCityID", o.TurfWarCityID},
      {"TurfWarEventID", o.TurfWarEventID},
      {"TeamImgVersion", o.TeamImgVersion},
  };
}

// Member names have to match those written by to_json above.
void from_json(const nlohmann::ordered_json& json, CityOwnership& o) {
  json_members::RequireObject(json, "CityOwnership");
  using json_members::Read;
  Read(json, "TeamID", o.TeamID);
  Read(json, "TeamName", o.TeamName);
  Read(json, "DateClaimed", o.DateClaimed);
  Read(json, "TurfWarCityID", o.TurfWarCityID);
  Read(json, "TurfWarEventID", o.TurfWarEventID);
  Read(json, "TeamImgVersion", o.TeamImgVersion);
}
