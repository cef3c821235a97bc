/*
 * Keeps one turf-war season in memory and answers questions about it. Load turns a fixture into
 * the member lists and maps and swaps the whole season in at its end. After that the statuses stay
 * as loaded: a claim is noted apart and laid over them whenever they are read, while a change of
 * owner rewrites the ownership list. The team queries walk that list and look up each city's name
 * and perk beside it.
 */
#include "devserver/turf_war_season.h"

#include "devserver/server_core.h"

#include <algorithm>
#include <cmath>

namespace devserver {
namespace {

using Json = TurfWarSeason::Json;

// An id of a dictionary entry, as the endpoints read their payloads.
std::optional<int64_t> Id(const Json& dictionary, const char* key) { return Int(dictionary, key); }

// Numeric dates moved from relative to absolute; other values are served as the fixture wrote
// them, so that a fixture can hand the client a date it cannot read.
void Shift(Json& dictionary, const char* key, double now) {
  if (!dictionary.is_object()) return;
  const auto it = dictionary.find(key);
  if (it != dictionary.end() && it->is_number()) *it = it->get<double>() + now;
}

// The same in whole seconds, for the replies that carry whole-number dates.
void ShiftWhole(Json& dictionary, const char* key, double now) {
  if (!dictionary.is_object()) return;
  const auto it = dictionary.find(key);
  // The sum is rounded down: a relative 30.5 at clock 1000.2 gives 1030. Unlike a bare cast, floor
  // also rounds a negative sum down.
  if (it != dictionary.end() && it->is_number()) {
    *it = static_cast<int64_t>(std::floor(it->get<double>() + now));
  }
}

// The return value is an error text, so none means success. A missing or null entry counts as an
// empty list; a value of another type is refused.
std::optional<std::string> ListEntry(const Json& fixture, const char* key, Json& out) {
  const auto it = fixture.find(key);
  if (it == fixture.end() || it->is_null()) {
    out = Json::array();
    return std::nullopt;
  }
  if (!it->is_array()) return std::string("the turf-war season's '") + key + "' is not a list";
  out = *it;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> TurfWarSeason::Load(const Json& fixture, double now) {
  if (!fixture.is_object()) return "the turf-war season is not a dictionary";
  // Everything is built in locals and moved into the members after the last check, so an error
  // return halfway leaves them untouched.
  Json events, statuses, boards, cities;
  for (auto [key, out] : {std::pair{"events", &events}, std::pair{"statuses", &statuses},
                          std::pair{"boards", &boards}, std::pair{"cities", &cities}}) {
    if (auto error = ListEntry(fixture, key, *out)) return error;
  }
  for (Json& event : events) {
    Shift(event, "StartDate", now);
    Shift(event, "EndDate", now);
    if (!event.is_object()) continue;
    if (auto legs = event.find("turfWarEventLegs"); legs != event.end() && legs->is_array()) {
      for (Json& leg : *legs) {
        Shift(leg, "StartDate", now);
        Shift(leg, "EndDate", now);
      }
    }
  }
  std::map<Key, Json> boardMap;
  for (const Json& board : boards) {
    const auto eventId = Id(board, "event");
    const auto cityId = Id(board, "city");
    if (!eventId || !cityId) return "a turf-war board names no event and city";
    // A later board for the same event and city replaces the earlier one.
    boardMap[{*eventId, *cityId}] = board;
  }
  std::map<int64_t, Json> details;
  std::map<int64_t, Json> entries;
  Json ownership = Json::array();
  for (const Json& city : cities) {
    const auto cityId = Id(city, "TurfWarCityID");
    if (!cityId) return "a turf-war city of the season has no id";
    entries[*cityId] = city;
    if (const auto it = city.find("details"); it != city.end()) {
      Json detail = *it;
      ShiftWhole(detail, "startDate", now);
      ShiftWhole(detail, "endDate", now);
      details[*cityId] = std::move(detail);
    }
    if (const auto it = city.find("owner"); it != city.end() && it->is_object()) {
      Json owner = *it;
      // SetOwner and CitiesOfTeam find a city's owner entry by this id.
      owner["TurfWarCityID"] = *cityId;
      Shift(owner, "DateClaimed", now);
      ownership.push_back(std::move(owner));
    }
  }
  events_ = std::move(events);
  statuses_ = std::move(statuses);
  boards_ = std::move(boardMap);
  cityDetails_ = std::move(details);
  cityEntries_ = std::move(entries);
  ownership_ = std::move(ownership);
  // Claims hold only user, event and city ids, so old ones would mark prizes of the new season as
  // claimed.
  claimed_.clear();
  loaded_ = true;
  return std::nullopt;
}

void TurfWarSeason::Clear() { *this = TurfWarSeason(); }

// Works on copies, so the stored statuses keep their players list and State. A status without a
// players entry goes to everyone; with one, only to the users listed, and a value that is not a
// list matches nobody.
Json TurfWarSeason::StatusesOf(const std::string& userId) const {
  Json out = Json::array();
  const auto claims = claimed_.find(userId);
  for (Json status : statuses_) {
    const auto players = status.is_object() ? status.find("players") : status.end();
    if (players != status.end()) {
      if (!players->is_array() || std::find(players->begin(), players->end(), Json(userId)) == players->end()) {
        continue;
      }
      status.erase(players);
    }
    const Key key{Id(status, "TurfWarEventID").value_or(0), Id(status, "TurfWarCityID").value_or(0)};
    // State 1 is what the claim endpoint reads as already claimed, so a second claim is refused.
    if (claims != claimed_.end() && claims->second.contains(key)) status["State"] = 1;
    out.push_back(std::move(status));
  }
  return out;
}

std::optional<Json> TurfWarSeason::StatusOf(const std::string& userId, int64_t eventId,
                                            int64_t cityId) const {
  for (const Json& status : StatusesOf(userId)) {
    // An entry without an id matches nothing, as an empty optional differs from every number.
    if (Id(status, "TurfWarEventID") == eventId && Id(status, "TurfWarCityID") == cityId) return status;
  }
  return std::nullopt;
}

// The pointer leads into events_ and holds only until the next Load or Clear.
const Json* TurfWarSeason::Event(int64_t eventId) const {
  for (const Json& event : events_) {
    if (Id(event, "TurfWarEventID") == eventId) return &event;
  }
  return nullptr;
}

bool TurfWarSeason::EventHasCity(const Json& event, int64_t cityId) const {
  const auto cities = event.find("turfWarCities");
  if (cities == event.end() || !cities->is_array()) return false;
  for (const Json& city : *cities) {
    if (Id(city, "TurfWarCityID") == cityId) return true;
  }
  return false;
}

Json TurfWarSeason::Board(int64_t eventId, int64_t cityId, const char* entry) const {
  const auto it = boards_.find({eventId, cityId});
  if (it == boards_.end()) return Json::array();
  const auto value = it->second.find(entry);
  return value == it->second.end() ? Json::array() : *value;
}

std::optional<Json> TurfWarSeason::CityDetails(int64_t cityId) const {
  const auto it = cityDetails_.find(cityId);
  if (it == cityDetails_.end()) return std::nullopt;
  return it->second;
}

void TurfWarSeason::MarkClaimed(const std::string& userId, int64_t eventId, int64_t cityId) {
  claimed_[userId].insert({eventId, cityId});
}

// Replacing in place keeps the city's position in the list, which sets the order of CitiesOfTeam
// and so the city TeamPerkPercent picks. A city without an owner entry is added at the end.
void TurfWarSeason::SetOwner(int64_t cityId, const std::string& teamId, int64_t eventId, double now) {
  Json owner{{"TeamID", teamId}, {"TurfWarEventID", eventId}, {"DateClaimed", now}, {"TurfWarCityID", cityId}};
  for (Json& entry : ownership_) {
    if (Id(entry, "TurfWarCityID") == cityId) {
      // The team's name and picture version stay when the same team keeps the city.
      if (entry.value("TeamID", std::string()) == teamId) {
        for (const char* key : {"TeamName", "TeamImgVersion"}) {
          if (entry.contains(key)) owner[key] = entry[key];
        }
      }
      entry = std::move(owner);
      return;
    }
  }
  ownership_.push_back(std::move(owner));
}

Json TurfWarSeason::CitiesOfTeam(const std::string& teamId) const {
  Json cities = Json::array();
  // An empty id would otherwise match owner entries that lack a TeamID.
  if (teamId.empty()) return cities;
  for (const Json& entry : ownership_) {
    if (!entry.is_object() || entry.value("TeamID", std::string()) != teamId) continue;
    const int64_t cityId = Id(entry, "TurfWarCityID").value_or(0);
    // The defaults keep all five fields in the reply when the season knows no name or perk for the
    // city.
    Json city{{"cityID", cityId}, {"name", ""}, {"perkType", 0}, {"perkDescription", ""}, {"value", 0}};
    if (const auto it = cityEntries_.find(cityId); it != cityEntries_.end()) {
      const Json& known = it->second;
      if (known.contains("Name") && known["Name"].is_string()) city["name"] = known["Name"];
      if (const auto perk = Id(known, "PerkType")) city["perkType"] = *perk;
      if (known.contains("PerkDescription") && known["PerkDescription"].is_string()) {
        city["perkDescription"] = known["PerkDescription"];
      }
      if (const auto value = Id(known, "Value")) city["value"] = *value;
    }
    cities.push_back(std::move(city));
  }
  return cities;
}

std::optional<int64_t> TurfWarSeason::TeamPerkPercent(const std::string& teamId,
                                                      int64_t perkType) const {
  // Type 0 is the default CitiesOfTeam gives a city without a known perk, so it would match those.
  if (perkType == 0) return std::nullopt;
  // Perks do not add up: two cities of type 2 with values 10 and 25, in that order, give 10.
  for (const Json& city : CitiesOfTeam(teamId)) {
    if (Id(city, "perkType") == perkType) return Id(city, "value").value_or(0);
  }
  return std::nullopt;
}

}  // namespace devserver
