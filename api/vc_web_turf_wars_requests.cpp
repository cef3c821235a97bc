/*
 * Builds the turf war posts, queues them through Send and turns the replies into model objects for
 * the caller's success callback. Where ids are checked, a bad one goes to Refuse, which calls the
 * failure and gives back a null request. Most reply handlers are built only when a success
 * callback was given; without one the request is still sent, but its reply is not read here.
 * Parsing leans on OneOrManyDictionaries, Member and MapRecord, which turn a missing or mistyped
 * entry into an empty result that the handlers then deal with.
 */
#include "api/vc_web_turf_wars_requests.h"

#include "api/vc_web_constants.h"
#include "api/vc_web_request_support.h"
#include "api/vc_web_services.h"
#include "foundation/json_kinds.h"
#include "foundation/juv_log.h"
#include "foundation/network_utility.h"
#include "foundation/utilities.h"
#include "model/leaderboard.h"
#include "model/team.h"
#include "model/user_car.h"

using Json = nlohmann::ordered_json;
namespace Keys = VCWebKeys;
namespace Paths = VCWebPaths;
using namespace VCWebRequestSupport;
using TurfWars = VCWebTurfWarsRequests;

namespace {

// Chooses what a refusal's error carries as details: Empty gives an empty JSON object, None gives
// no details at all. A failure callback that reads the details sees the difference.
enum class Details { Empty, None };

// Reports a refusal to the failure, when given; the operation then sends nothing.
template <class F>
TurfWars::Request Refuse(const F& failure, std::string_view operation, Details details = Details::Empty,
                  int32_t code = TurfWars::RefusalErrorCode) {
  JUVLog::Warning("VCWebTurfWarsRequests: " + std::string(operation) + " refused; nothing is sent");
  // An empty std::function throws when called, so it is tested first. The failure runs before the
  // operation returns, so the caller does not yet hold the returned null when it is called.
  if (failure) {
    failure(Error("", code,
                  details == Details::Empty ? std::optional<Json>(Json::object()) : std::nullopt));
  }
  return nullptr;
}

// The player's id first, straight from the signed-in player.
Json PlayerFirst() {
  // ordered_json keeps keys in the order they are set, so the id stays ahead of whatever the
  // operation adds. With no player the key is still posted, with a JSON null.
  Json post = Json::object();
  const std::optional<std::string> player = PlayerID();
  post[Keys::UserID] = player ? Json(*player) : Json(nullptr);
  return post;
}

// Post and callbacks are moved into the queue, so an operation that needs one of them again must
// copy it beforehand.
TurfWars::Request Send(std::string_view path, Json post, bool retry, JUVJSONRequestSuccessBlock success,
                JUVJSONRequestFailedBlock failure) {
  return Queue({.path = path,
                .post = std::move(post),
                .retryOrRestart = retry,
                .success = std::move(success),
                .failure = std::move(failure)});
}

// An entry that is a list of dictionaries or one dictionary (a list of one); anything else none.
std::vector<const Json*> OneOrManyDictionaries(const Json& entry) {
  // The pointers lead into entry, which must outlive the result. Elements that are no objects are
  // dropped: an object, the number 5 and another object give two pointers.
  std::vector<const Json*> out;
  if (entry.is_object()) {
    out.push_back(&entry);
  } else if (entry.is_array()) {
    for (const Json& element : entry) {
      if (element.is_object()) out.push_back(&element);
    }
  }
  return out;
}

// Looks a key up without inserting it or throwing. A missing key gives the shared null value, and
// so does a dictionary that is no object, since find then returns end; the callers' type tests
// fail on that null. Otherwise the result refers into dictionary and lives no longer than it does.
const Json& Member(const Json& dictionary, std::string_view key) {
  static const Json none;
  const auto it = dictionary.find(key);
  return it == dictionary.end() ? none : *it;
}

// Gives null when the mapped object is not a T, so callers must expect null.
template <class T>
std::shared_ptr<T> MapRecord(const Json& dictionary) {
  return std::dynamic_pointer_cast<T>(NetworkUtility::DictionaryToManagedObject(dictionary));
}

std::string TextOf(const Json& value) { return value.is_string() ? value.get<std::string>() : ""; }

std::shared_ptr<LeaderboardTierReward> RewardOf(const Json& dictionary) {
  // Plain values onto the members of the same name and type; others are left as they are.
  auto reward = std::make_shared<LeaderboardTierReward>();
  for (const auto& [key, value] : dictionary.items()) {
    // Only the first letter is raised, so tierID and TierID reach the same member and the later
    // usable one wins. The empty key is kept apart because substr(1) on it would throw; the cast
    // is there because toupper is undefined for negative char values.
    const std::string name = key.empty() ? key : char(std::toupper(static_cast<unsigned char>(key[0]))) + key.substr(1);
    // Only numbers that fit: a wider one cut to 32 bits would name another reward or tier.
    if (name == "LeaderboardTierRewardID" && JsonKind<int32_t>::Is(value)) {
      reward->LeaderboardTierRewardID = value.get<int32_t>();
    } else if (name == "TierID" && JsonKind<int32_t>::Is(value)) {
      reward->TierID = value.get<int32_t>();
    } else if (name == "Featured" && value.is_boolean()) {
      reward->Featured = value.get<bool>();
    }
  }
  return reward;
}

}  // namespace

// Hands the two ids back with the scores, so one delegate can tell several boards apart. Only -1
// is refused: an id of 0 is sent.
TurfWars::Request TurfWars::GetTeamLeaderboardForTurfWarEventID(int32_t eventID, int32_t cityID,
                                                  LeaderboardDelegate success,
                                                  ErrorAction failure) {
  if (eventID == -1 || cityID == -1) return Refuse(failure, "GetTeamLeaderboardForTurfWarEventID");
  Json post = PlayerFirst();
  post[Keys::EventID] = eventID;
  post[Keys::CityID] = cityID;
  return Send(Paths::TurfWarLeaderboard, std::move(post), false,
              [eventID, cityID, success = std::move(success)](const Json& reply) {
                List<TeamLeaderboardScore> scores;
                const Json& entry = Member(Soft(reply), Keys::Leaderboard);
                // OneOrManyDictionaries would also take a single object as a list of one; this
                // test rules that out, and success then gets an empty board. Entries that do not
                // map are left out, so scores holds no null.
                if (entry.is_array()) {
                  for (const Json* dictionary : OneOrManyDictionaries(entry)) {
                    if (auto score = MapRecord<TeamLeaderboardScore>(*dictionary)) {
                      scores.push_back(std::move(score));
                    }
                  }
                }
                if (success) success(eventID, cityID, scores);
              },
              std::move(failure));
}

// Posts the caller's userID, not the signed-in player's. Only a missing one is refused; an empty
// string passes. Success gets the reply unparsed.
TurfWars::Request TurfWars::GetTeamPrizeBoardForTurfWarEventID(int32_t eventID, int32_t cityID,
                                                 const std::optional<std::string>& userID,
                                                 AnyAction success, ErrorAction failure) {
  if (eventID == -1 || cityID == -1 || !userID) {
    return Refuse(failure, "GetTeamPrizeBoardForTurfWarEventID");
  }
  Json post = Json::object();
  post[Keys::UserID] = *userID;
  post[Keys::EventID] = eventID;
  post[Keys::CityID] = cityID;
  return Send(Paths::TurfWarPrizeBoard, std::move(post), false, std::move(success),
              std::move(failure));
}

TurfWars::Request TurfWars::GetTeamLeaderBoardRankForTurfWarEventID(
    int32_t eventID, int32_t cityID,
    std::function<void(const std::shared_ptr<TeamLeaderboardScore>&)> success, Failure failure) {
  if (eventID == -1 || cityID == -1) {
    return Refuse(failure, "GetTeamLeaderBoardRankForTurfWarEventID");
  }
  Json post = Json::object();
  post[Keys::EventID] = eventID;
  post[Keys::CityID] = cityID;
  // The failure is needed twice: by the queue for a failed request, and by the handler for a reply
  // without an entry. The copy must be made before failure is moved into Send.
  Failure replyFailure = failure;
  return Send(Paths::TurfWarRank, WithUserID(std::move(post)), true,
              [success = std::move(success), replyFailure](const Json& reply) {
                const Json& entry = Member(Soft(reply), Keys::LeaderboardEntry);
                if (entry.is_object()) {
                  // The mapping result is passed on untested, so success may get null when the
                  // object maps to no TeamLeaderboardScore.
                  if (success) success(MapRecord<TeamLeaderboardScore>(entry));
                  return;
                }
                // The request itself succeeded, yet the caller gets the same error as for refused
                // ids: code 0 with an empty object as details. The null that Refuse returns has no
                // use here.
                Refuse(replyFailure, "GetTeamLeaderBoardRankForTurfWarEventID's reply");
              },
              std::move(failure));
}

TurfWars::Request TurfWars::GetTeamScoreBoardForTurfWarEventID(
    int32_t eventID, int32_t cityID, std::function<void(const List<TurfWarMemberPoints>&)> success,
    Failure failure) {
  if (eventID == 0 || cityID == 0) {
    return Refuse(failure, "GetTeamScoreBoardForTurfWarEventID", Details::None);
  }
  Json post = Json::object();
  post[Keys::EventID] = eventID;
  post[Keys::CityID] = cityID;
  // Stays empty when there is no success callback, so the reply is neither checked nor mapped
  // here. The parsing operations below follow the same pattern.
  JUVJSONRequestSuccessBlock handler;
  if (success) {
    handler = [success = std::move(success)](const Json& reply) {
      List<TurfWarMemberPoints> points;
      for (const Json* dictionary :
           OneOrManyDictionaries(Member(Strict(reply, "GetTeamScoreBoardForTurfWarEventID"),
                               Keys::MemberPoints))) {
        if (auto entry = MapRecord<TurfWarMemberPoints>(*dictionary)) points.push_back(std::move(entry));
      }
      success(points);
    };
  }
  return Send(Paths::TurfWarScoreBoard, WithUserID(std::move(post)), true, std::move(handler),
              std::move(failure));
}

TurfWars::Request TurfWars::GetTeamTurfWarCities(std::function<void(const List<TurfWarCity>&)> success,
                                   Failure failure, bool retryOrRestart) {
  JUVJSONRequestSuccessBlock handler;
  if (success) {
    handler = [success = std::move(success)](const Json& reply) {
      List<TurfWarCity> cities;
      for (const Json* dictionary :
           OneOrManyDictionaries(Member(Strict(reply, "GetTeamTurfWarCities"), Keys::Cities))) {
        // Filled by hand rather than through MapRecord. Each dictionary adds a city, even with
        // fields missing: a number that StrictInt does not give becomes 0, and a name that is no
        // string becomes empty.
        auto city = std::make_shared<TurfWarCity>();
        city->Name = TextOf(Member(*dictionary, Keys::CityName));
        city->PerkDescription =
            LocalizationHelper::GetStaticDataLoc(TextOf(Member(*dictionary, Keys::PerkDescription)));
        city->PerkType = StrictInt(*dictionary, Keys::PerkType, "GetTeamTurfWarCities").value_or(0);
        city->TurfWarCityID =
            StrictInt(*dictionary, Keys::CityID, "GetTeamTurfWarCities").value_or(0);
        city->Value = StrictInt(*dictionary, Keys::Value, "GetTeamTurfWarCities").value_or(0);
        cities.push_back(std::move(city));
      }
      success(cities);
    };
  }
  return Send(Paths::TurfWarTeamCities, PlayerFirst(), retryOrRestart, std::move(handler),
              std::move(failure));
}

TurfWars::Request TurfWars::GetTeamTurfWarCitiesOwnershipList(
    std::function<void(const std::vector<CityOwnership>&)> success, Failure failure) {
  // A missing player and an empty id are both refused, while operations that rely on PlayerFirst
  // alone would post them.
  if (PlayerID().value_or("").empty()) {
    return Refuse(failure, "GetTeamTurfWarCitiesOwnershipList");
  }
  JUVJSONRequestSuccessBlock handler;
  if (success) {
    handler = [success = std::move(success)](const Json& reply) {
      std::vector<CityOwnership> ownerships;
      const Json& entry =
          Member(Strict(reply, "GetTeamTurfWarCitiesOwnershipList"), Keys::Ownership);
      // Anything but an array leaves the list empty, and success is still called, so the caller
      // cannot tell this from a reply with an empty array.
      if (entry.is_array()) {
        for (const Json* dictionary : OneOrManyDictionaries(entry)) {
          CityOwnership ownership;
          from_json(*dictionary, ownership);
          ownerships.push_back(std::move(ownership));
        }
      }
      success(ownerships);
    };
  }
  return Send(Paths::TurfWarOwnership, PlayerFirst(), false, std::move(handler),
              std::move(failure));
}

TurfWars::Request TurfWars::GetEventPoints(int32_t userCarID, int32_t eventID, int32_t cityID,
                             const std::optional<std::string>& raceID,
                             std::function<void(int32_t)> success, Failure failure) {
  // The order of the two checks decides the details: event -1 with city 0 stops here and reports
  // an empty object, while event 5 with city 0 and a race id stops at the next check and reports
  // none. A userCarID of -1 passes both.
  if (eventID == -1 || cityID == -1 || !raceID) return Refuse(failure, "GetEventPoints");
  if (eventID == 0 || cityID == 0 || userCarID == 0) {
    return Refuse(failure, "GetEventPoints", Details::None);
  }
  Json post = Json::object();
  post[Keys::CityID] = cityID;
  post[Keys::EventID] = eventID;
  post[Keys::UserCarID] = userCarID;
  post[Keys::RaceID] = *raceID;
  JUVJSONRequestSuccessBlock handler;
  if (success) {
    handler = [success = std::move(success)](const Json& reply) {
      const std::optional<int32_t> points =
          StrictInt(Strict(reply, "GetEventPoints"), Keys::EventPoints, "GetEventPoints");
      // Missing points are not replaced by 0, which success could not tell from a real score of 0.
      // The throw leaves the handler before success is called.
      if (!points) throw ReplyShapeError("GetEventPoints: the reply holds no event points");
      success(*points);
    };
  }
  return Send(Paths::TurfWarEventPoints, WithUserID(std::move(post)), false, std::move(handler),
              std::move(failure));
}

TurfWars::Request TurfWars::GetTurfWarUserClaim(
    int32_t eventID, int32_t cityID,
    std::function<void(const std::shared_ptr<UserTurfWarStatus>&)> success, Failure failure) {
  if (eventID == -1 || cityID == -1) return Refuse(failure, "GetTurfWarUserClaim");
  Json post = PlayerFirst();
  post[Keys::CityID] = cityID;
  post[Keys::EventID] = eventID;
  JUVJSONRequestSuccessBlock handler;
  if (success) {
    handler = [success = std::move(success)](const Json& reply) {
      constexpr std::string_view kOperation = "GetTurfWarUserClaim";
      const Json& entry = Member(Strict(reply, kOperation), Keys::ClaimStatus);
      if (!entry.is_object()) {
        // A reply without a claim status still counts as a success, so callers must test the
        // pointer before using it.
        success(nullptr);
        return;
      }
      auto status = std::make_shared<UserTurfWarStatus>();
      status->TurfWarEventID = StrictInt(entry, Keys::EventID, kOperation).value_or(0);
      status->TurfWarCityID = StrictInt(entry, Keys::CityID, kOperation).value_or(0);
      if (const Json& name = Member(entry, Keys::EventName); name.is_string()) {
        status->EventName = name.get<std::string>();
      }
      status->State = StrictInt(entry, Keys::State, kOperation).value_or(0);
      // A single object is not taken as a reward list here. Within an array, elements that are no
      // objects are skipped, and RewardOf gives a reward for each object, perhaps with members at
      // their defaults.
      if (const Json& rewards = Member(entry, Keys::Rewards); rewards.is_array() && !rewards.empty()) {
        for (const Json* reward : OneOrManyDictionaries(rewards)) status->Rewards.push_back(RewardOf(*reward));
      }
      success(status);
    };
  }
  return Send(Paths::TurfWarUserClaim, std::move(post), false, std::move(handler),
              std::move(failure));
}

TurfWars::Request TurfWars::GetTurfWarEvents(std::function<void(const List<TurfWarEvent>&)> success,
                               Failure failure) {
  JUVJSONRequestSuccessBlock handler;
  if (success) {
    handler = [success = std::move(success)](const Json& reply) {
      const Json& events = Member(Strict(reply, "GetTurfWarEvents"), Keys::Events);
      // ParseTurfWarEvents gets an array in either case, an empty one when the reply has none.
      // PlayerStore is called when the reply is handled, not when the request is queued.
      success(PlayerStore().ParseTurfWarEvents(events.is_array() ? events : Json::array()));
    };
  }
  return Send(Paths::TurfWarEvents, PlayerFirst(), true, std::move(handler), std::move(failure));
}

TurfWars::Request TurfWars::GetTurfWarEligibleUserCars(
    int32_t id, std::function<void(const std::optional<std::vector<int32_t>>&)> success,
    ErrorAction failure) {
  if (id == -1) return Refuse(failure, "GetTurfWarEligibleUserCars");
  Json post = PlayerFirst();
  post[Keys::EligibilityID] = id;
  JUVJSONRequestSuccessBlock handler;
  if (success) {
    handler = [success = std::move(success)](const Json& reply) {
      const Json& entry = Member(Soft(reply), Keys::EligibleCars);
      std::optional<std::vector<int32_t>> ids;
      if (entry.is_array()) {
        // Makes the list present but empty, so an empty array gives an empty list, not none. One
        // bad element discards the whole list: 12, 34 and a text give none, and so do 12 and
        // 3000000000, which is above the int32_t maximum of 2147483647.
        ids.emplace();
        for (const Json& value : entry) {
          // A number wider than a car id cut to 32 bits would name another car.
          if (!JsonKind<int32_t>::Is(value)) {
            ids.reset();
            break;
          }
          ids->push_back(value.get<int32_t>());
        }
      }
      success(ids);
    };
  }
  return Send(Paths::TurfWarEligibleCars, std::move(post), false, std::move(handler),
              std::move(failure));
}

TurfWars::Request TurfWars::CheckUserCarIsValidForTurfWarEventLeg(const std::shared_ptr<UserCar>& car,
                                                    VCTurfWarLegSource* manager,
                                                    std::function<void(bool)> success,
                                                    Failure failure) {
  // The car is checked before the manager, so with both missing the caller sees code 0, not -2.
  if (!car) return Refuse(failure, "CheckUserCarIsValidForTurfWarEventLeg");
  if (!manager) {
    return Refuse(failure, "CheckUserCarIsValidForTurfWarEventLeg without a manager",
                  Details::None, MissingManagerErrorCode);
  }
  Json post = PlayerFirst();
  post[Keys::UserCarID] = car->UserCarID;
  // The three leg keys are posted only while a leg is live; otherwise the post holds just the
  // player and the car. The manager is asked now and not captured by the handler, so a late reply
  // does not touch it.
  if (const std::optional<VCTurfWarLegSource::LiveLeg> leg =
          manager->FindCurrentEventLegIfEventLive()) {
    post[Keys::TurfWarEventID] = leg->TurfWarEventID;
    post[Keys::TurfWarLegID] = leg->TurfWarEventLegID;
    post[Keys::TurfWarCityID] = leg->TurfWarCityID;
  }
  JUVJSONRequestSuccessBlock handler;
  if (success) {
    handler = [success = std::move(success)](const Json&) { success(true); };
  }
  return Send(Paths::TurfWarCarValidity, std::move(post), false, std::move(handler),
              std::move(failure));
}

TurfWars::Request TurfWars::ClaimTurfWarPrize(const std::optional<std::string>& userID, int32_t eventID,
                                int32_t cityID, AnyAction success, Failure failure) {
  // The id comes from the caller, where GetTurfWarUserClaim posts the signed-in player's. Event
  // and city ids of 0 are sent.
  if (!userID || eventID == -1 || cityID == -1) return Refuse(failure, "ClaimTurfWarPrize");
  Json post = Json::object();
  post[Keys::UserID] = *userID;
  post[Keys::EventID] = eventID;
  post[Keys::CityID] = cityID;
  return Send(Paths::TurfWarClaimPrize, std::move(post), false, std::move(success),
              std::move(failure));
}

// Has no failure callback, no id check and no returned request: a cityID of -1 is sent too, and
// the caller is not told of a failed request and cannot cancel it.
void TurfWars::GetTurfWarCityDetails(
    int32_t cityID, std::function<void(const std::optional<TurfWarCityDetail>&)> success) {
  Json post = PlayerFirst();
  post[Keys::CityID] = cityID;
  JUVJSONRequestSuccessBlock handler;
  if (success) {
    handler = [success = std::move(success)](const Json& reply) {
      const Json& dictionary = Strict(reply, "GetTurfWarCityDetails");
      success(TurfWarCityDetail::FromDictionary(&dictionary));
    };
  }
  Send(Paths::TurfWarCityDetails, std::move(post), false, std::move(handler), nullptr);
}
