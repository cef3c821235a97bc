// The double's answers to a racer's profile: another player's public record with its cars, the
// thumbnails of those cars (as the car picker shows them), and one car of that player. A user id the double does not know is answered with the code the
// client reads as a racer who is gone.
#include <string_view>

#include "api/vc_web_constants.h"
#include "devserver/protocol_texts.h"
#include "devserver/server_core.h"

namespace devserver {
namespace {

namespace e = texts::errors;
namespace ops = VCWebPaths;

// Enough for every car a racer of the double owns.
constexpr int64_t kCarLimit = 1000;

// What another player may see of a racer: no balances, inventory or session.
Json PublicRacer(ServerCore& core, const PlayerRow& racer) {
  Json cars = Json::array();
  for (const CarRow& car : core.state.Cars(racer.userId, 0, kCarLimit)) {
    if (car.lost) continue;
    cars.push_back(CarJson(core.catalogue, core.state, car));
  }
  return Json{{"__type", "User"},
              {"userID", racer.userId},
              {"username", racer.username},
              {"streetCredits", racer.streetCredits},
              {"currentUserCarID", racer.currentCar},
              {"imgVersion", AvatarVersionOf(core.state, racer.userId)},
              {"teamID", racer.teamId.empty() ? Json(nullptr) : Json(racer.teamId)},
              {"cars", std::move(cars)}};
}

// The scripted opponent is no player of the state: its public record is the racer the rooms
// seat, with its one stock car under the user car id the rooms show.
Json ScriptedRacer(ServerCore& core, const ScriptedChallenger& scripted) {
  CarRow stock;
  stock.userId = scripted.userId;
  stock.carId = scripted.carId;
  if (const CarEntry* entry = core.catalogue.Car(scripted.carId)) stock.bodyColorId = entry->defaultColorId;
  Json car = CarJson(core.catalogue, core.state, stock);
  car["userCarID"] = kScriptedUserCarId;
  return Json{{"__type", "User"},
              {"userID", scripted.userId},
              {"username", scripted.nickName},
              {"streetCredits", 0},
              {"currentUserCarID", kScriptedUserCarId},
              {"imgVersion", 1},
              {"teamID", nullptr},
              {"cars", Json::array({std::move(car)})}};
}

}  // namespace

std::optional<HttpAnswer> HandleRacerProfile(ServerCore& core, const HttpCall& call) {
  if (const auto racer = PathSegments(call.path, ops::UserAndCars, 1)) {
    const auto& scripted = core.options.scriptedChallenger;
    if (scripted && (*racer)[0] == scripted->userId) return HttpAnswer::Ok(ScriptedRacer(core, *scripted));
    const auto row = core.state.Player((*racer)[0]);
    if (!row) return HttpAnswer::Error(e::kRacerGone);
    return HttpAnswer::Ok(PublicRacer(core, *row));
  }
  if (const auto racer = PathSegments(call.path, ops::ThumbnailCars, 1)) {
    const auto row = core.state.Player((*racer)[0]);
    if (!row) return HttpAnswer::Error(e::kRacerGone);
    Json cars = Json::array();
    for (const CarRow& car : core.state.Cars(row->userId, 0, kCarLimit)) {
      if (car.lost) continue;
      cars.push_back(Json{{"userCarID", car.userCarId}, {"carID", car.carId}, {"bodyColorID", car.bodyColorId},
                          {"wrapID", -1}});
    }
    return HttpAnswer::Ok(Json{{"thumbCars", std::move(cars)}});
  }
  if (const auto parts = PathSegments(call.path, ops::UserCar, 2)) {
    if (!core.state.Player((*parts)[0])) return HttpAnswer::Error(e::kRacerGone);
    int64_t userCarId = 0;
    try {
      userCarId = std::stoll((*parts)[1]);
    } catch (const std::exception&) {
      return HttpAnswer::Error(e::kMalformedRequest);
    }
    const auto car = core.state.Car(userCarId);
    if (!car || car->userId != (*parts)[0] || car->lost) return HttpAnswer::Error(e::kUnknownUserCar);
    return HttpAnswer::Ok(CarJson(core.catalogue, core.state, *car));
  }
  return std::nullopt;
}

bool IsRacerProfileEndpoint(const std::string& path) {
  return PathSegments(path, ops::UserAndCars, 1) || PathSegments(path, ops::ThumbnailCars, 1) ||
         PathSegments(path, ops::UserCar, 2);
}

}  // namespace devserver
