// The model records the server's payloads map onto: the class a dictionary names under "__type"
// (the first byte picks one for a dictionary naming none), mapped by property name from the rest
// (JSON), and the hand-read dictionaries (users, recent racers, turf war details, reward items).
// A record that reads, written out and read again, writes the same.
#include <nlohmann/json.hpp>

#include <iterator>
#include <string>

#include "foundation/network_utility.h"
#include "model/extra_login_info.h"
#include "model/login_extras_model_classes.h"
#include "model/owned_model_classes.h"
#include "model/player_model_classes.h"
#include "model/recent_racer.h"
#include "model/ss_user.h"
#include "model/team.h"
#include "model/turf_war.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using Json = nlohmann::ordered_json;

// The names a first byte can pick, taken modulo the table's 40 entries: byte 45 gives index 5,
// "Item". Adding, removing or reordering names changes which class a saved input without "__type"
// reaches.
constexpr const char* kClasses[] = {"CarRelatedPayload",
                                    "EventRewardPayload",
                                    "ExtraLoginInfo",
                                    "Friend",
                                    "InventoryItem",
                                    "Item",
                                    "ItemPayload",
                                    "LeaderboardScore",
                                    "Levels",
                                    "MysteryBoxTokens",
                                    "NpcUsers",
                                    "StarterPackItem",
                                    "StaticFileInfo",
                                    "Team",
                                    "TeamApplication",
                                    "TeamBankTransaction",
                                    "TeamLeaderboardScore",
                                    "TeamMember",
                                    "TeamRecruitRequest",
                                    "TurfWarEventRewardCar",
                                    "TurfWarMemberPoints",
                                    "User",
                                    "UserCampaign",
                                    "UserCar",
                                    "UserCarRaceStat",
                                    "UserEngine",
                                    "UserGearRatio",
                                    "UserInventory",
                                    "UserInventoryItem",
                                    "UserKit",
                                    "UserMission",
                                    "UserMissionRequisite",
                                    "UserMissionTask",
                                    "UserMissionTaskEvent",
                                    "UserNonAtomic",
                                    "UserOfferPayment",
                                    "UserRaceHistory",
                                    "UserWheel",
                                    "VideoAdReward",
                                    "WheelAndTireConfiguration"};

// Called for every input, but the static's initialiser runs the registrations once per process.
void Register() {
  static const bool registered = [] {
    RegisterPlayerModelClasses();
    RegisterOwnedModelClasses();
    RegisterLoginExtrasModelClasses();
    RegisterTeamModelClasses();
    return true;
  }();
  (void)registered;
}

// The server's mapping: the class under "__type" (the picked one when the text names none).
void CheckMapped(Json value, const char* className) {
  // Only a top-level object lacking the key gets the picked class; a "__type" already in the text
  // stays, whatever its value. Arrays and plain values go to the mapper as they came. The value is
  // this function's own copy, so the caller's JSON does not gain the key.
  if (value.is_object() && !value.contains(NetworkUtility::kTypeKey)) {
    value[NetworkUtility::kTypeKey] = className;
  }
  const ModelPtr object = NetworkUtility::DictionaryToManagedObject(value);
  // Input that maps to no object is an accepted outcome, not a failure.
  if (!object) return;
  const Json written = NetworkUtility::ManagedObjectToDictionary(object.get());
  const ModelPtr again = NetworkUtility::DictionaryToManagedObject(written);
  fuzz::Check(again != nullptr, "a mapped record written out does not map again");
  // The second writing is compared with the first, not with the input, so a property the mapper
  // drops or converts on the first reading is no failure. What must hold is that writing is stable
  // from then on. Json is the ordered kind, so members in another order count as a difference.
  fuzz::Check(NetworkUtility::ManagedObjectToDictionary(again.get()) == written,
              "a mapped record written out reads otherwise");
}

// Gives the same value to each hand-read type in turn; one reader refusing it does not keep the
// next from trying.
void CheckDictionaries(const Json& value) {
  std::optional<Error> error;
  if (const auto user = SSUser::FromDictionary(value, error)) {
    const Json written = user->ToDictionary();
    std::optional<Error> again;
    // A separate error object keeps this reading apart from the first. The reread user must exist
    // as well as match, so refusing its own written form fails the check.
    const auto reread = SSUser::FromDictionary(written, again);
    fuzz::Check(reread && reread->ToDictionary() == written, "a user written out reads otherwise");
  }
  if (const auto racer = RecentRacer::FromDictionary(value)) {
    const Json written = racer->ToDictionary();
    const auto reread = RecentRacer::FromDictionary(written);
    fuzz::Check(reread && reread->ToDictionary() == written,
                "a recent racer written out reads otherwise");
  }
  // The result is dropped: this call is here for faults the reader itself may hit, with no
  // property checked afterwards.
  TurfWarCityDetail::FromDictionary(&value);
  std::string failure;
  // A refusal must fill in the reason, which starts empty; an item that reads is not checked
  // further.
  if (!EventRewardPayload::ItemFromDictionary(value, &failure)) {
    fuzz::Check(!failure.empty(), "a refused item names no reason");
  }
}

}  // namespace

// Registration comes first because the mapper finds classes by name. The mapping and the hand-read
// dictionaries then get the same parsed value.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  Register();
  const fuzz::Picked input = fuzz::Pick(data, size);
  // With the last argument false, malformed text gives a discarded value instead of throwing.
  // Empty input, or a lone first byte, leaves no text to parse and ends at the next line.
  const auto value = Json::parse(input.text(), nullptr, false);
  if (value.is_discarded()) return 0;
  CheckMapped(value, kClasses[input.pick % std::size(kClasses)]);
  CheckDictionaries(value);
  return 0;
}
