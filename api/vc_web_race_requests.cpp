/*
 * Reports races to the server and carries its answers back into the player's data. Claim and
 * finish share RaceResultReply, which reads the race and the optional car, then applies boosts and
 * engine damage before the caller's success action. The computer race report has a body of its own
 * and answers with street credit. The failure action gets an error when the request itself failed
 * and an empty optional when a reply came but could not be used. ApplyBoostAndDamage is also the
 * whole handler of UpdateBoostAndDamage, so all these replies change the player the same way.
 */
#include "api/vc_web_race_requests.h"

#include <cmath>
#include <array>
#include <charconv>
#include <utility>

#include "api/vc_web_constants.h"
#include "api/vc_web_request_support.h"
#include "api/vc_web_services.h"
#include "foundation/error_platform.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "foundation/network_utility.h"
#include "model/player_services.h"
#include "model/ss_race.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_car_list_rules.h"
#include "model/user_engine.h"
#include "race/race_math.h"

using Json = nlohmann::ordered_json;
namespace RaceKeys = VCWebRaceKeys;
namespace RacePaths = VCWebRacePaths;
using namespace VCWebRequestSupport;

namespace {

JUVJSONRequestFailedBlock Adapter(VCWebRaceRequests::FailureAction failure) {
  // An empty action must stay an empty handler: wrapped in the lambda it would look set, and
  // calling it would throw.
  if (!failure) return nullptr;
  return [failure = std::move(failure)](const Error& error) { failure(error); };
}

// Boosts and engine damage, for the keys present; the damage goes to the car that is current now.
void ApplyBoostAndDamage(const Json& reply) {
  const std::shared_ptr<User> user = PlayerStore().SignedInUser();
  if (!user) {
    JUVLog::Warning("VCWebRaceRequests: boosts and damage arrived without a signed-in player");
    return;
  }
  const auto current = BusinessExtension::UserBusinessExtension::CurrentUserCar(user.get());
  if (const auto it = reply.find(RaceKeys::Boosts); it != reply.end()) {
    // The test is on the JSON type: 5 is accepted, while 5.0 is parsed as floating point and
    // ignored. A bad entry does not stop the damage below from being applied.
    if (it->is_number_integer()) {
      user->SetBoostLeft(static_cast<int32_t>(RaceMath::RoundAwayToInt32(it->get<double>())));
    } else {
      JUVLog::Warning("VCWebRaceRequests: the boosts entry is not a whole number; ignored");
    }
  }
  if (const auto it = reply.find(RaceKeys::EngineDamage); it != reply.end()) {
    // The type is tested first because reading text as a double would throw. Unlike boosts, damage
    // may be a fraction.
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
      JUVLog::Warning("VCWebRaceRequests: the engine damage entry is not a number; ignored");
    } else if (current && current->UserEngine) {
      current->UserEngine->Damage = it->get<double>();
    } else {
      JUVLog::Warning("VCWebRaceRequests: engine damage arrived without a current car engine");
    }
  }
}

// The success handler of the claim and the finish.
JUVJSONRequestSuccessBlock RaceResultReply(bool restartTimers,
                                           VCWebRaceRequests::RaceResultAction success,
                                           VCWebRaceRequests::FailureAction failure) {
  // Both actions are held by the handler until the reply arrives. Without a readable race the
  // handler stops before anything in the store or on the player is changed.
  return [restartTimers, success = std::move(success),
          failure = std::move(failure)](const Json& payload) {
    const Json& reply = Soft(payload);
    const auto raceEntry = reply.find(RaceKeys::Race);
    if (raceEntry == reply.end() || !raceEntry->is_object()) {
      if (failure) failure(std::nullopt);
      return;
    }
    std::optional<Error> error;
    std::shared_ptr<SSRace> race = SSRace::DictionaryToObject(*raceEntry, error);
    if (!race) {
      JUVLog::Warning("VCWebRaceRequests: the race record could not be read");
      if (failure) failure(std::nullopt);
      return;
    }
    // Stays null when the reply has no car or the car cannot be built. That is not a failure:
    // success still runs with the race and a null car, so its receiver must check.
    std::shared_ptr<UserCar> car;
    if (const auto it = reply.find(RaceKeys::UserCar); it != reply.end() && it->is_object()) {
      std::string why;
      car = NetworkUtility::DictionaryToManagedObject<UserCar>(*it, nullptr, &why);
      if (!car) JUVLog::Warning("VCWebRaceRequests: the reply's car could not be built: " + why);
    }
    // Only the finish asks for this. A car with a LostPinkSlipDate is not passed to the store,
    // though success still receives it.
    if (restartTimers && car && !car->LostPinkSlipDate.has_value()) {
      ServiceSlot<PlayerStoreService>::Get().UpdateUserCarData(car);
    }
    // Runs before success so that the caller's action already sees the new boosts and damage.
    ApplyBoostAndDamage(reply);
    if (success) success(race, car);
  };
}

// The shortest text that reads back as the same number (a time since 1970 keeps its digits).
std::string SinceTimeText(double sinceTime) {
  std::array<char, 400> text{};  // room for the longest fixed double
  // Plain decimals: a server reads no exponent in the address ("1e+05").
  const auto result =
      std::to_chars(text.data(), text.data() + text.size(), sinceTime, std::chars_format::fixed);
  // to_chars writes no terminating zero, so the end pointer sets the length. For example
  // 1500000000.25 gives "1500000000.25" and 100000.0 gives "100000".
  return std::string(text.data(), result.ptr);
}

}  // namespace

// Turns a fraction into a whole number of thousandths, so 1.25 becomes 1250. The text in what
// serves only the warning.
int64_t VCWebRaceRequests::Thousandths(double value, std::string_view what) {
  // NaN and infinity have no whole-number value, so they are caught before the multiplication and
  // rounding.
  if (!std::isfinite(value)) {
    JUVLog::Warning("VCWebRaceRequests: " + std::string(what) + " is not finite; sent as 0");
    return 0;
  }
  return RaceMath::RoundAwayToInt64(value * 1000.0);
}

void VCWebRaceRequests::RaceClaim(const std::optional<std::string>& raceID, bool retryOrRestart,
                                  RaceResultAction success, FailureAction failure) {
  // Left before the id is checked, so a claim without an id still shows up in the trail.
  ErrorPlatform::SharedInstance().AddBreadCrumb(std::string(ClaimBreadcrumbPrefix) + raceID.value_or(""));
  // A missing or empty id ends the call silently: neither action is run.
  if (!raceID || raceID->empty()) return;
  Json post = Json::object();
  post[RaceKeys::RaceID] = *raceID;
  // The failure action is copied into both handlers, not moved. The order in which arguments are
  // evaluated is not fixed, so a move could leave the other handler empty.
  QueuePlain(RacePaths::RaceClaim, WithUserID(std::move(post)), retryOrRestart,
             RaceResultReply(false, std::move(success), failure), Adapter(failure));
}

void VCWebRaceRequests::RaceFinish(const std::optional<std::string>& raceID, bool retryOrRestart,
                                   bool gotPerfectLaunch, bool usedNitrous, int32_t perfectShifts,
                                   double fps, FailureAction failure, RaceResultAction success) {
  // Only a missing id stops the report, again without calling either action.
  if (!raceID) return;
  Json post = Json::object();
  post[VCWebKeys::UserID] = PlayerID().value_or("");
  post[RaceKeys::RaceID] = *raceID;
  post[RaceKeys::PerfectLaunch] = gotPerfectLaunch;
  post[RaceKeys::PerfectShifts] = perfectShifts;
  post[RaceKeys::UsedNitrous] = usedNitrous;
  // JSON has no NaN or infinity, so a frame rate that could not be measured goes out as 0.
  post[RaceKeys::FrameRate] = std::isfinite(fps) ? fps : 0.0;
  QueuePlain(RacePaths::RaceFinish, WithUserID(std::move(post)), retryOrRestart,
             RaceResultReply(true, std::move(success), failure), Adapter(failure));
}

// Builds the report without queuing it. Weight and the two horsepower values go out as whole
// thousandths through Thousandths, while times and frame rate stay doubles, with 0 in place of a
// value that is not finite.
Json VCWebRaceRequests::RaceFinishAIPost(const AIMultiplayerRaceResults& results) {
  const auto finite = [](double value) { return std::isfinite(value) ? value : 0.0; };
  Json post = Json::object();
  post[VCWebKeys::UserID] = results.UserID;
  post[VCWebKeys::UserCarID] = results.UserCarID;
  post[RaceKeys::PerfectLaunch] = results.PerfectLaunch;
  post[RaceKeys::PerfectShifts] = results.PerfectShifts;
  post[RaceKeys::UsedNitrous] = results.UsedNitrous;
  post[RaceKeys::Weight] = Thousandths(results.Weight, "the weight");
  post[RaceKeys::HorsepowerIncrease] = Thousandths(results.HorsepowerIncrease, "the horsepower");
  post[RaceKeys::BoostHorsepower] = Thousandths(results.BoostHPIncrease, "the boost horsepower");
  post[RaceKeys::FrameRate] = finite(results.FramesPerSecond);
  post[RaceKeys::Won] = results.ChallengerWon;
  post[RaceKeys::ElapsedTime] = finite(results.ElapsedTime);
  post[RaceKeys::ReactionTime] = finite(results.ReactionTime);
  post[RaceKeys::Zero] = results.Zero;
  post[RaceKeys::RoomType] = results.RoomType;
  post[RaceKeys::CarParts] = results.CarParts;
  post[RaceKeys::EngineParts] = results.EngineParts;
  post[RaceKeys::Spectators] = results.NumSpectators;
  post[RaceKeys::Fouled] = results.Fouled;
  if (results.CarModel != nullptr) {
    // The hash covers these three results as well as the car. ordered_json keeps insertion order,
    // so MD5HashCar receives them as elapsed time, reaction time, won; keep that order when
    // editing.
    Json signedValues = Json::object();
    signedValues[RaceKeys::ElapsedTime] = results.ElapsedTime;
    signedValues[RaceKeys::ReactionTime] = results.ReactionTime;
    signedValues[RaceKeys::Won] = results.ChallengerWon;
    post[RaceKeys::CarHash] = RaceCheatPreventionHelper::MD5HashCar(*results.CarModel, RaceReportText,
                                                                signedValues, false);
  } else {
    JUVLog::Error("VCWebRaceRequests: a computer race report without its car model; no car hash");
    post[RaceKeys::CarHash] = "";
  }
  return WithUserID(std::move(post));
}

void VCWebRaceRequests::RaceFinishAI(const AIMultiplayerRaceResults& results, FailureAction failure,
                                     StreetCreditAction success) {
  Json post = RaceFinishAIPost(results);
  // The clock is read here, at sending, so RaceFinishAIPost itself yields a body without a report
  // time.
  post[RaceKeys::ReportTime] = GameTimer::SharedInstance().GetTime();
  QueuePlain(
      RacePaths::RaceFinishAI, std::move(post), true,
      [success = std::move(success), failure](const Json& payload) {
        const Json& reply = Soft(payload);
        const auto credit = reply.find(RaceKeys::StreetCredit);
        // Street credit is the required part of this reply. Without it the handler reports failure
        // and returns early, so boosts, damage and sales in the same reply are not applied either.
        if (credit == reply.end() || !credit->is_number_integer()) {
          if (credit != reply.end()) {
            JUVLog::Warning("VCWebRaceRequests: the street credit is not a whole number");
          }
          if (failure) failure(std::nullopt);
          return;
        }
        const int32_t streetCredit = RaceMath::RoundAwayToInt32(credit->get<double>());
        ApplyBoostAndDamage(reply);
        // Sales are optional: a missing, empty or non-array entry is skipped and success still
        // follows.
        if (const auto sales = reply.find(RaceKeys::Sales);
            sales != reply.end() && sales->is_array() && !sales->empty()) {
          ServiceSlot<VCSalesService>::Get().ProcessSales(*sales);
        }
        if (success) success(streetCredit);
      },
      Adapter(failure));
}

// Fetches a user's races, with the user id and possibly a time as path segments. There is no
// failure action, and no failure handler is set on the call.
void VCWebRaceRequests::GetLastRaces(const std::string& userID, double sinceTime,
                                     RacesAction success) {
  Call call{.path = RacePaths::LastRaces, .post = WithUserID(), .retryOrRestart = true};
  call.segments.push_back(userID);
  // At or below the threshold the segment is left out altogether, so the address then ends with
  // the user id.
  if (sinceTime > SinceTimeThreshold) call.segments.push_back(SinceTimeText(sinceTime));
  call.success = [success = std::move(success)](const Json& reply) {
    std::vector<std::shared_ptr<SSRace>> races;
    // A reply that is not an array still leads to success, with an empty list.
    if (reply.is_array()) {
      for (const Json& entry : reply) {
        if (!entry.is_object()) continue;
        std::optional<Error> error;
        auto race = SSRace::DictionaryToObject(entry, error);
        // Unreadable records and unsupported message versions are dropped one by one, so the list
        // may be shorter than the reply. The null test must come first, as the version is read
        // from the race.
        if (race && race->IsSupportedMessageVersion()) races.push_back(std::move(race));
      }
    }
    if (success) success(std::move(races));
  };
  Queue(std::move(call));
}

void VCWebRaceRequests::GetChatRoom(JUVJSONRequestSuccessBlock success,
                                    JUVJSONRequestFailedBlock failure) {
  QueuePlain(RacePaths::ChatRoom, WithUserID(), false, std::move(success), std::move(failure));
}

void VCWebRaceRequests::UpdateBoostAndDamage() {
  Json post = WithUserID();
  const std::shared_ptr<User> user = PlayerStore().SignedInUser();
  // Without a signed-in player the car id is sent as 0 and the request still goes out.
  post[VCWebKeys::UserCarID] = user ? user->CurrentUserCarID : 0;
  // No failure handler is given: if the request fails, boosts and damage simply keep their present
  // values.
  QueuePlain(RacePaths::BoostAndDamage, std::move(post), false,
             [](const Json& reply) { UpdateBoostAndDamageCallbackSuccess(reply); }, nullptr);
}

// Takes the same path as the race replies, so each key is optional and a missing one leaves its
// value unchanged.
void VCWebRaceRequests::UpdateBoostAndDamageCallbackSuccess(const Json& reply) {
  ApplyBoostAndDamage(Soft(reply));
}
