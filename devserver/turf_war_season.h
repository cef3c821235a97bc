// The double's turf-war season: the events with their legs and cities, the boards of each
// (event, city), the players' claim statuses, the cities' details and owners. Read from a JSON
// fixture whose dates are seconds relative to the double's clock when it was loaded. Guarded by
// the state lock; internal to devserver/.
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace devserver {

class TurfWarSeason {
 public:
  using Json = nlohmann::ordered_json;

  // Takes a fixture, its dates made absolute from `now`; an error text (and the season before
  // kept) when the fixture is not a dictionary of the expected lists.
  std::optional<std::string> Load(const Json& fixture, double now);
  void Clear();
  bool Loaded() const { return loaded_; }

  // The events as the log-in extras and the event list carry them.
  const Json& Events() const { return events_; }
  // The player's statuses in the log-in form, with what the player's claims changed.
  Json StatusesOf(const std::string& userId) const;
  // One status of the player in the log-in form; none when the season holds none.
  std::optional<Json> StatusOf(const std::string& userId, int64_t eventId, int64_t cityId) const;
  const Json* Event(int64_t eventId) const;
  bool EventHasCity(const Json& event, int64_t cityId) const;
  // The board entries of an (event, city): "leaderboard", "tiers"; an empty list when none.
  Json Board(int64_t eventId, int64_t cityId, const char* entry) const;
  // The city's details (dates absolute); none for a city the season does not describe.
  std::optional<Json> CityDetails(int64_t cityId) const;
  const Json& Ownership() const { return ownership_; }
  void MarkClaimed(const std::string& userId, int64_t eventId, int64_t cityId);
  // The team takes the city (a rank-1 claim of a team event): its owner entry is replaced.
  void SetOwner(int64_t cityId, const std::string& teamId, int64_t eventId, double now);
  // The cities the team owns, in the team-cities reply's form ({cityID, name, perkType,
  // perkDescription, value}; name and perk from the season's city entry when it has them).
  Json CitiesOfTeam(const std::string& teamId) const;
  // The size in percent of the team's perk of that type (not 0): the value of the first of the
  // team's cities, in that reply's order, whose perk is of the type, as the client takes it;
  // none when no city of the team grants one.
  std::optional<int64_t> TeamPerkPercent(const std::string& teamId, int64_t perkType) const;

 private:
  using Key = std::pair<int64_t, int64_t>;
  bool loaded_ = false;
  Json events_ = Json::array();
  Json statuses_ = Json::array();
  Json ownership_ = Json::array();
  std::map<Key, Json> boards_;
  std::map<int64_t, Json> cityDetails_;
  std::map<int64_t, Json> cityEntries_;
  std::map<std::string, std::set<Key>> claimed_;
};

}  // namespace devserver
