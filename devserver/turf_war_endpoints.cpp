// The double's rule for trading in a car won in a turf-war race: the car must be the caller's and
// not lost, and the request must name the event, the city and the race. The car leaves the
// caller's garage and the answer carries the event points credited for it.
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

}  // namespace

std::optional<HttpAnswer> HandleTurfWarTradeIn(ServerCore& core, const HttpCall& call,
                                               const PlayerRow& player) {
  if (call.path != ops::TurfWarEventPoints) return std::nullopt;
  return TradeIn(core, call, player);
}

bool IsTurfWarTradeInEndpoint(const std::string& path) { return path == ops::TurfWarEventPoints; }

}  // namespace devserver
