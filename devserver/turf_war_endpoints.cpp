// The double's turf-war rules. Trading in a car won in a turf-war race: the car must be the
// caller's and not lost, and the request must name the event, the city and the race; the car
// leaves the caller's garage and the answer carries the event points credited for it. With a
// season loaded, the event list, the boards of each (event, city), the caller's claim status, the
// cities' details and owners come from the season, and a prize claim is checked against it.
#include <algorithm>
#include <iterator>

#include "api/vc_web_constants.h"
#include "devserver/protocol_texts.h"
#include "devserver/server_core.h"

namespace devserver {
namespace {

namespace e = texts::errors;
namespace ops = VCWebPaths;
namespace keys = VCWebKeys;

HttpAnswer TradeIn(ServerCore& core, const HttpCall& call, const PlayerRow& player) {
  const std::optional<int64_t> userCarId = Int(call.payload, keys::UserCarID);
  const std::optional<int64_t> eventId = Int(call.payload, keys::EventID);
  const std::optional<int64_t> cityId = Int(call.payload, keys::CityID);
  const std::optional<std::string> raceId = Text(call.payload, keys::RaceID);
  if (!userCarId || !eventId || *eventId <= 0 || !cityId || *cityId <= 0 || !raceId || raceId->empty()) {
    return HttpAnswer::Error(e::kMissingValue);
  }
  const std::optional<CarRow> car = core.state.Car(*userCarId);
  if (!car || car->userId != player.userId || car->lost) return HttpAnswer::Error(e::kUnknownUserCar);
  core.state.RemoveCar(car->userCarId);
  HttpAnswer answer;
  answer.payload = Json{{std::string(keys::EventPoints), texts::kTradeInEventPoints}};
  return answer;
}

// The claim status in the form of the status reply.
Json StatusReply(const Json& status) {
  Json reply = Json::object();
  const auto copy = [&](const char* from, std::string_view to) {
    if (const auto it = status.find(from); it != status.end()) reply[std::string(to)] = *it;
  };
  copy("TurfWarEventID", keys::EventID);
  copy("TurfWarCityID", keys::CityID);
  copy("EventName", keys::EventName);
  copy("State", keys::State);
  copy("rewards", keys::Rewards);
  return reply;
}

double Number(const Json& dictionary, const char* key, double fallback) {
  const auto it = dictionary.find(key);
  return it != dictionary.end() && it->is_number() ? it->get<double>() : fallback;
}

HttpAnswer Claim(ServerCore& core, const HttpCall& call, const PlayerRow& player) {
  TurfWarSeason& season = core.turfWar;
  const std::optional<int64_t> eventId = Int(call.payload, keys::EventID);
  const std::optional<int64_t> cityId = Int(call.payload, keys::CityID);
  if (!eventId || !cityId) return HttpAnswer::Error(e::kMissingValue);
  const Json* event = season.Event(*eventId);
  if (!event || !season.EventHasCity(*event, *cityId)) return HttpAnswer::Error(e::kClaimUnknownEventOrCity);
  // The results are final once the event's validation time after its end has passed.
  const double end = Number(*event, "EndDate", 0);
  const double validation = Number(*event, "ValidationDurationInMinutes", 0) * 60;
  if (!(core.Now() >= end + validation)) return HttpAnswer::Error(e::kClaimResultsPending);
  const bool teamEvent = Int(*event, "type").value_or(0) == 0;
  if (teamEvent && player.teamId.empty()) return HttpAnswer::Error(e::kClaimNoTeam);
  const std::optional<Json> status = season.StatusOf(player.userId, *eventId, *cityId);
  if (!status) return HttpAnswer::Error(e::kClaimNoPrize);
  if (Int(*status, "State").value_or(0) == 1) return HttpAnswer::Error(e::kClaimAlreadyClaimed);
  const auto rewards = status->find("rewards");
  if (rewards == status->end() || !rewards->is_array() || rewards->empty()) {
    return HttpAnswer::Error(e::kClaimNoPrize);
  }
  season.MarkClaimed(player.userId, *eventId, *cityId);
  const auto score = status->find("score");
  const Json scoreReply = score == status->end() ? Json::object() : *score;
  // The cash and gems of the prize are credited once (the claim is marked above), and every
  // payload carries the balances as they stand after it.
  Json paid = *rewards;
  PlayerRow balances = player;
  for (Json& payload : paid) {
    if (!payload.is_object()) continue;
    const auto item = payload.find("item");
    if (item != payload.end() && item->is_object()) {
      const int64_t quantity = std::max<int64_t>(0, Int(*item, "quantity").value_or(0));
      const std::string kind = item->value("itemType", std::string());
      const int64_t coins = kind == "Cash" ? quantity : 0;
      const int64_t gems = kind == "Gems" ? quantity : 0;
      if ((coins || gems) && core.state.Charge(player.userId, coins, gems)) {
        balances.coins += coins;
        balances.points += gems;
      }
    }
    payload["balanceCoins"] = balances.coins;
    payload["balancePoints"] = balances.points;
    payload["balanceBoosts"] = balances.boosts;
  }
  // First place in a team event takes the city for the caller's team.
  if (teamEvent && Int(scoreReply, "rank") == 1) season.SetOwner(*cityId, player.teamId, *eventId, core.Now());
  core.Log("turf-war prize of event " + std::to_string(*eventId) + " in city " +
           std::to_string(*cityId) + " claimed by " + player.userId);
  return HttpAnswer::Ok(Json{{std::string(texts::kClaimScore), scoreReply}, {std::string(texts::kClaimRewards), paid}});
}

HttpAnswer SeasonAnswer(ServerCore& core, const HttpCall& call, const PlayerRow& player) {
  const TurfWarSeason& season = core.turfWar;
  const std::optional<int64_t> eventId = Int(call.payload, keys::EventID);
  const std::optional<int64_t> cityId = Int(call.payload, keys::CityID);
  if (call.path == ops::TurfWarEvents) return HttpAnswer::Ok(Json{{std::string(keys::Events), season.Events()}});
  if (call.path == ops::TurfWarOwnership) {
    return HttpAnswer::Ok(Json{{std::string(keys::Ownership), season.Ownership()}});
  }
  if (call.path == ops::TurfWarCityDetails) {
    if (!cityId) return HttpAnswer::Error(e::kMissingValue);
    return HttpAnswer::Ok(season.CityDetails(*cityId).value_or(Json::object()));
  }
  if (call.path == ops::TurfWarClaimPrize) return Claim(core, call, player);
  if (call.path == ops::TurfWarTeamCities) {
    return HttpAnswer::Ok(Json{{std::string(keys::Cities), season.CitiesOfTeam(player.teamId)}});
  }
  if (!eventId || !cityId) return HttpAnswer::Error(e::kMissingValue);
  if (call.path == ops::TurfWarLeaderboard) {
    return HttpAnswer::Ok(Json{{std::string(keys::Leaderboard), season.Board(*eventId, *cityId, "leaderboard")}});
  }
  if (call.path == ops::TurfWarPrizeBoard) {
    return HttpAnswer::Ok(Json{{std::string(texts::kPrizeTiers), season.Board(*eventId, *cityId, "tiers")}});
  }
  // The player's claim status.
  const std::optional<Json> status = season.StatusOf(player.userId, *eventId, *cityId);
  if (!status) return HttpAnswer::Error(e::kNoTurfWarStatus);
  return HttpAnswer::Ok(Json{{std::string(keys::ClaimStatus), StatusReply(*status)}});
}

constexpr std::string_view kSeasonPaths[] = {ops::TurfWarEvents,      ops::TurfWarOwnership,
                                             ops::TurfWarCityDetails, ops::TurfWarClaimPrize,
                                             ops::TurfWarLeaderboard, ops::TurfWarPrizeBoard,
                                             ops::TurfWarUserClaim,   ops::TurfWarTeamCities};

}  // namespace

bool IsTurfWarSeasonEndpoint(const ServerCore& core, const std::string& path) {
  if (!core.turfWar.Loaded()) return false;
  return std::find(std::begin(kSeasonPaths), std::end(kSeasonPaths), path) != std::end(kSeasonPaths);
}

HttpAnswer HandleTurfWarSeason(ServerCore& core, const HttpCall& call, const PlayerRow& player) {
  return SeasonAnswer(core, call, player);
}

std::optional<HttpAnswer> HandleTurfWarTradeIn(ServerCore& core, const HttpCall& call,
                                               const PlayerRow& player) {
  if (call.path != ops::TurfWarEventPoints) return std::nullopt;
  return TradeIn(core, call, player);
}

bool IsTurfWarTradeInEndpoint(const std::string& path) { return path == ops::TurfWarEventPoints; }

}  // namespace devserver
