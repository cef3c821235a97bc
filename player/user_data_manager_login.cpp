// Installing the log-in, restore and car-page replies into the player store, with the entries
// of the extra log-in information that need more than a copy by property name.
#include <algorithm>
#include <cctype>
#include <functional>
#include <set>
#include <type_traits>
#include <utility>

#include "api/vc_web_services.h"
#include "foundation/game_timer.h"
#include "foundation/json_kinds.h"
#include "foundation/juv_log.h"
#include "foundation/network_utility.h"
#include "model/device_info.h"
#include "model/extra_login_info.h"
#include "model/leaderboard.h"
#include "model/turf_war.h"
#include "model/user.h"
#include "model/user_business_extension.h"
#include "model/user_car.h"
#include "model/user_car_list_rules.h"
#include "model/user_gift.h"
#include "model/user_mission.h"
#include "model/user_records.h"
#include "net/juv_network_process_manager.h"
#include "player/player_store_errors.h"
#include "player/player_store_neighbours.h"
#include "player/player_store_texts.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_manager.h"

namespace K = LoginReplyKeys;
using Json = nlohmann::ordered_json;

namespace {

// The mission the log-in drops from the player's missions.
constexpr int32_t kDroppedMissionID = 107;

// Only the first character changes, so "minHP" becomes "MinHP", and empty text comes back empty.
// The cast to unsigned char is needed because std::toupper has undefined behaviour for a negative
// char, which a byte outside ASCII can be.
std::string Capitalised(std::string_view text) {
  std::string out(text);
  if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

// Returns null both for an absent key and for a value that is no dictionary, so callers may pass
// any JSON. A key that holds JSON null still gives a pointer, hence the separate is_null tests at
// many call sites. The pointer looks into the dictionary and lasts only as long as it does.
const Json* Entry(const Json& dictionary, std::string_view key) {
  if (!dictionary.is_object()) return nullptr;
  const auto it = dictionary.find(key);
  return it == dictionary.end() ? nullptr : &*it;
}

// --- Copying the entries of a dictionary onto a plain record by property name -----------------

template <class T>
struct Field {
  // A view, not a copy: the text behind it must outlive the table, which holds here because the
  // tables pass string literals.
  std::string_view name;
  // False when the value is not of the property's kind.
  std::function<bool(T&, const Json&)> set;
};

// A field of a member: integers must fit the member, any number is a double, text is text.
template <class T, class V>
Field<T> F(std::string_view name, V T::*member) {
  // The lambda keeps the pointer to the member, not an object, so one static table serves every
  // record of T. Each branch checks the value before it writes, so a refused value leaves the
  // member as it was.
  return {name, [member](T& object, const Json& value) {
            if constexpr (std::is_same_v<V, double>) {
              if (!value.is_number()) return false;
              object.*member = value.get<double>();
            } else if constexpr (std::is_same_v<V, std::optional<std::string>>) {
              // Empty text is still text: the optional then holds an empty string, which differs
              // from the unset state that an absent entry leaves.
              if (!value.is_string()) return false;
              object.*member = value.get<std::string>();
            } else {
              if (!JsonKind<V>::Is(value)) return false;
              object.*member = JsonKind<V>::From(value);
            }
            return true;
          }};
}

// Copies every entry whose capitalised key names a field; null values are skipped. An error
// names the first entry of the wrong kind.
template <class T>
std::optional<Error> CopyEntries(const Json& dictionary, const std::vector<Field<T>>& fields,
                                 T& object, std::string_view what) {
  // An entry that matches no field is passed over without an error. The parsers below rely on
  // this: they copy the plain entries here and then read nested lists from the same dictionary
  // themselves. On an error the object may be half filled, so callers must drop it, as those below
  // do.
  for (const auto& [key, value] : dictionary.items()) {
    // Skipping null leaves the member at its default value, so a null entry and an absent one have
    // the same effect.
    if (value.is_null()) continue;
    const std::string name = Capitalised(key);
    for (const Field<T>& field : fields) {
      // Both sides are capitalised, so the field "minHP" takes an entry "minHP" as well as
      // "MinHP", but not "minHp". If a dictionary holds both accepted spellings, the later one
      // wins, as ordered_json walks entries in insertion order.
      if (Capitalised(field.name) != name) continue;
      if (!field.set(object, value)) {
        return PlayerStoreError(std::string(what) + ": '" + key + "' has the wrong type");
      }
      break;
    }
  }
  return std::nullopt;
}

// A list entry of one kind of element; none when absent. An entry that is not such a list is an
// error.
template <class V>
std::optional<Error> ReadList(const Json& dictionary, std::string_view key,
                              std::optional<std::vector<V>>& out, std::string_view what) {
  // Absent leaves `out` as it was, while an empty list sets it to an empty vector, so a reader can
  // tell the two apart. A null entry counts as present and is refused as no list, unlike in
  // CopyEntries.
  const Json* entry = Entry(dictionary, key);
  if (!entry) return std::nullopt;
  auto wrong = [&] {
    return PlayerStoreError(std::string(what) + ": '" + std::string(key) +
                            "' is not a list of " + std::string(JsonKind<V>::Name));
  };
  if (!entry->is_array()) return wrong();
  // Collected in a local first: one bad element refuses the whole list, and `out` never sees a
  // partial one.
  std::vector<V> list;
  list.reserve(entry->size());
  for (const Json& element : *entry) {
    if (!JsonKind<V>::Is(element)) return wrong();
    list.push_back(JsonKind<V>::From(element));
  }
  out = std::move(list);
  return std::nullopt;
}

// The array under the key when there is one; an error when the entry is something else.
std::optional<Error> ArrayEntry(const Json& dictionary, std::string_view key, const Json*& out,
                                std::string_view what) {
  // `out` is overwritten on every path and is null for an absent entry and after an error. That
  // lets ParseExtraLoginInfoFromResponse reuse one `list` pointer for many keys without seeing the
  // previous key's list. A JSON null is an error here, not an absence.
  out = Entry(dictionary, key);
  if (out && !out->is_array()) {
    // Kept aside because the message needs the type of the entry after `out` has been reset.
    const Json* wrong = out;
    out = nullptr;
    return PlayerStoreError(std::string(what) + ": '" + std::string(key) + "' is a " +
                            wrong->type_name() + ", not a list");
  }
  return std::nullopt;
}

// Run before the field copy, because Entry treats a value that is no dictionary like a missing key
// and would hide the mistake.
std::optional<Error> RequireDictionary(const Json& element, std::string_view what) {
  if (element.is_object()) return std::nullopt;
  return PlayerStoreError(std::string(what) + " is a " + element.type_name() +
                          ", not a dictionary");
}

const std::vector<Field<TurfWarEvent>>& EventFields() {
  // Built on the first call and shared from then on, so the returned reference stays valid while
  // the program runs. The type, the cities and the legs have no row here; ParseEvent reads them by
  // hand.
  static const std::vector<Field<TurfWarEvent>> fields = {
      F("TurfWarEventID", &TurfWarEvent::TurfWarEventID),
      F("Name", &TurfWarEvent::Name),
      F("StartDate", &TurfWarEvent::StartDate),
      F("EndDate", &TurfWarEvent::EndDate),
      F("TurfWarCityGroupID", &TurfWarEvent::TurfWarCityGroupID),
      F("ValidationDurationInMinutes", &TurfWarEvent::ValidationDurationInMinutes)};
  return fields;
}

const std::vector<Field<TurfWarEventLeg>>& LegFields() {
  using L = TurfWarEventLeg;
  // The scalar restrictions only. The seven list restrictions are read by ParseLeg through
  // ReadList, since a row of this table holds a single value. The mixed case of the names does no
  // harm, as CopyEntries capitalises both sides.
  static const std::vector<Field<L>> fields = {
      F("TurfWarEventLegID", &L::TurfWarEventLegID),
      F("TurfWarEventID", &L::TurfWarEventID),
      F("Name", &L::Name),
      F("forceInductionInstalled", &L::forceInductionInstalled),
      F("nosInstalled", &L::nosInstalled),
      F("stockOnly", &L::stockOnly),
      F("minHP", &L::minHP),
      F("maxHP", &L::maxHP),
      F("minWeight", &L::minWeight),
      F("maxWeight", &L::maxWeight),
      F("driveType", &L::driveType),
      F("StartDate", &L::StartDate),
      F("EndDate", &L::EndDate),
      F("LogoID", &L::LogoID),
      F("NoRestrictions", &L::NoRestrictions)};
  return fields;
}

const std::vector<Field<TurfWarCity>>& CityFields() {
  static const std::vector<Field<TurfWarCity>> fields = {
      F("TurfWarCityID", &TurfWarCity::TurfWarCityID),
      F("Name", &TurfWarCity::Name),
      F("PerkType", &TurfWarCity::PerkType),
      F("PerkDescription", &TurfWarCity::PerkDescription),
      F("Value", &TurfWarCity::Value),
      F("CampaignOrder", &TurfWarCity::CampaignOrder)};
  return fields;
}

const std::vector<Field<UserTurfWarStatus>>& StatusFields() {
  // The rewards are missing on purpose: they are nested dictionaries, which ParseStatus turns into
  // records with RewardFields.
  static const std::vector<Field<UserTurfWarStatus>> fields = {
      F("TurfWarEventID", &UserTurfWarStatus::TurfWarEventID),
      F("TurfWarCityID", &UserTurfWarStatus::TurfWarCityID),
      F("EventName", &UserTurfWarStatus::EventName),
      F("State", &UserTurfWarStatus::State)};
  return fields;
}

const std::vector<Field<LeaderboardTierReward>>& RewardFields() {
  using R = LeaderboardTierReward;
  static const std::vector<Field<R>> fields = {
      F("LeaderboardTierRewardID", &R::LeaderboardTierRewardID),
      F("TierID", &R::TierID), F("Featured", &R::Featured)};
  return fields;
}

// The leg is built aside and handed over only when every entry has been read, so `out` is
// untouched after an error. Each list that the reply leaves out stays unset.
std::optional<Error> ParseLeg(const Json& element, std::shared_ptr<TurfWarEventLeg>& out) {
  if (auto error = RequireDictionary(element, "a turf-war event leg")) return error;
  auto leg = std::make_shared<TurfWarEventLeg>();
  constexpr std::string_view what = "a turf-war event leg";
  if (auto error = CopyEntries(element, LegFields(), *leg, what)) return error;
  if (auto e = ReadList(element, K::EligibleCarIDs, leg->EligibleCarIDs, what)) return e;
  if (auto e = ReadList(element, K::CarModels, leg->carModels, what)) return e;
  if (auto e = ReadList(element, K::CarMakes, leg->carMakes, what)) return e;
  if (auto e = ReadList(element, K::CarOrigins, leg->carOrigins, what)) return e;
  if (auto e = ReadList(element, K::CarClasses, leg->carClasses, what)) return e;
  if (auto e = ReadList(element, K::CarYears, leg->carYears, what)) return e;
  if (auto e = ReadList(element, K::CarIDs, leg->carIDs, what)) return e;
  out = std::move(leg);
  return std::nullopt;
}

// Reads one event with its cities and legs. An error anywhere below, even in a single leg, refuses
// the whole event, and `out` is set only at the end.
std::optional<Error> ParseEvent(const Json& element, std::shared_ptr<TurfWarEvent>& out) {
  constexpr std::string_view what = "a turf-war event";
  if (auto error = RequireDictionary(element, what)) return error;
  auto event = std::make_shared<TurfWarEvent>();
  if (auto error = CopyEntries(element, EventFields(), *event, what)) return error;
  // Read apart from EventFields because the number has to be cast to the enumeration. An absent or
  // null type keeps the default of a new event.
  if (const Json* type = Entry(element, K::Kind); type && !type->is_null()) {
    if (!JsonKind<int32_t>::Is(*type)) {
      return PlayerStoreError("a turf-war event: its type is not an integer");
    }
    event->Type = static_cast<TurfWarEventType>(type->get<int32_t>());
  }
  const Json* cities = nullptr;
  if (auto error = ArrayEntry(element, K::Cities, cities, what)) return error;
  // Without a city list the member stays as constructed; an empty list is still assigned. The legs
  // below follow the same rule.
  if (cities) {
    TurfWarEvent::CityList list;
    for (const Json& entry : *cities) {
      if (auto error = RequireDictionary(entry, "a turf-war city")) return error;
      auto city = std::make_shared<TurfWarCity>();
      if (auto error = CopyEntries(entry, CityFields(), *city, "a turf-war city")) return error;
      list.push_back(std::move(city));
    }
    event->TurfWarCities = std::move(list);
  }
  const Json* legs = nullptr;
  if (auto error = ArrayEntry(element, K::Legs, legs, what)) return error;
  if (legs) {
    TurfWarEvent::LegList list;
    for (const Json& entry : *legs) {
      std::shared_ptr<TurfWarEventLeg> leg;
      if (auto error = ParseLeg(entry, leg)) return error;
      list.push_back(std::move(leg));
    }
    event->TurfWarEventLegs = std::move(list);
  }
  out = std::move(event);
  return std::nullopt;
}

// Builds one status in the same all-or-nothing way as ParseEvent, but is more lenient about the
// kind of its rewards entry.
std::optional<Error> ParseStatus(const Json& element, std::shared_ptr<UserTurfWarStatus>& out) {
  constexpr std::string_view what = "a turf-war status";
  if (auto error = RequireDictionary(element, what)) return error;
  auto status = std::make_shared<UserTurfWarStatus>();
  if (auto error = CopyEntries(element, StatusFields(), *status, what)) return error;
  if (const Json* rewards = Entry(element, K::Rewards)) {
    // Once the key exists the old rewards go, and anything other than a list, null included,
    // simply means no rewards. An element that is no dictionary is still an error.
    status->Rewards.clear();
    if (rewards->is_array()) {
      for (const Json& entry : *rewards) {
        if (auto error = RequireDictionary(entry, "a turf-war status reward")) return error;
        auto reward = std::make_shared<LeaderboardTierReward>();
        if (auto error = CopyEntries(entry, RewardFields(), *reward, "a turf-war status reward")) {
          return error;
        }
        status->Rewards.push_back(std::move(reward));
      }
    }
  }
  out = std::move(status);
  return std::nullopt;
}

// A record mapped from a reply dictionary. A dictionary naming no registered class, or whose
// values do not fit its class, is an error; `mapped` holds what it made.
std::optional<Error> MapRecord(const Json& dictionary, const void* context, ModelPtr& mapped,
                               std::string_view what) {
  std::string failure;
  mapped = NetworkUtility::DictionaryToManagedObject(dictionary, context, &failure);
  if (mapped) return std::nullopt;
  // The failure text tells the two cases apart: when it is filled, the values did not fit the
  // class; when it is empty, no class was found, and the message adds the class name the
  // dictionary gave, if that is text.
  if (!failure.empty()) return PlayerStoreError(std::string(what) + ": " + failure);
  const Json* type = Entry(dictionary, NetworkUtility::kTypeKey);
  return PlayerStoreError(std::string(what) + " names no known class" +
                          (type && type->is_string() ? " ('" + type->get<std::string>() + "')"
                                                     : std::string()));
}

// Each element of the list copied by value into a new record of the mapped class T.
template <class T>
std::optional<Error> CopiedRecords(const Json& list, std::vector<std::shared_ptr<T>>& out,
                                   std::string_view what) {
  // A successful call replaces `out` as a whole, so an empty list empties it. After an error it
  // keeps its earlier records, because the new ones are gathered here first.
  std::vector<std::shared_ptr<T>> records;
  for (const Json& element : list) {
    if (auto error = RequireDictionary(element, what)) return error;
    auto record = std::make_shared<T>();
    std::string failure;
    if (!NetworkUtility::TransferValuesOnly(element, *record, &failure)) {
      return PlayerStoreError(std::string(what) + ": " + failure);
    }
    records.push_back(std::move(record));
  }
  out = std::move(records);
  return std::nullopt;
}

// The two mystery-box lists: {box id, count} per element.
std::optional<Error> BoxCounts(const Json& list, std::string_view countKey,
                               std::vector<std::pair<int32_t, int32_t>>& out,
                               std::string_view what) {
  // Pairs are appended to `out` in reply order and repeated ids are kept, so callers pass an empty
  // vector and decide about duplicates themselves. After an error the vector may hold the pairs
  // read so far.
  for (const Json& element : list) {
    if (auto error = RequireDictionary(element, what)) return error;
    const Json* id = Entry(element, K::MysteryBoxID);
    const Json* count = Entry(element, countKey);
    // The null tests must stand first, as the kind checks dereference both pointers. A missing key
    // therefore gives the same error as a value of the wrong kind.
    if (!id || !count || !JsonKind<int32_t>::Is(*id) || !JsonKind<int32_t>::Is(*count)) {
      return PlayerStoreError(std::string(what) + ": the box id or count is not an integer");
    }
    out.emplace_back(id->get<int32_t>(), count->get<int32_t>());
  }
  return std::nullopt;
}

}  // namespace

// --- The user record -----------------------------------------------------------------------

std::optional<Error> UserDataManager::MapUserRecord(const Json& reply,
                                                    std::shared_ptr<::User>& mapped) {
  // Has three outcomes: an error, success with `mapped` set, and success with `mapped` null.
  // Callers must test `mapped` even without an error. The K::UserList key has to exist whatever it
  // holds, since its absence is an error.
  const Json* list = Entry(reply, K::UserList);
  if (!list) return PlayerStoreError("the reply holds no user list");
  const Json* record = nullptr;
  if (list->is_array()) {
    if (list->empty()) return PlayerStoreError("the reply's user list is empty");
    // Only the first element counts; further ones are ignored. When the K::UserList entry is not
    // an array, for example null, the record is taken from K::User of the reply instead.
    record = &list->front();
  } else {
    record = Entry(reply, K::User);
  }
  // No record at all is a player the reply does not name: nothing to install.
  if (!record || record->is_null()) return std::nullopt;
  if (auto error = RequireDictionary(*record, "the user record")) return error;
  ModelPtr object;
  if (auto error = MapRecord(*record, &ManagedObjectContext, object, "the user record")) {
    return error;
  }
  // MapRecord succeeded, so `object` is set, but its class comes from the data and may not be the
  // user class. That case is logged and treated like a reply without a player, not as an error.
  mapped = std::dynamic_pointer_cast<::User>(object);
  if (!mapped) {
    JUVLog::Warning("UserDataManager: the user record maps to a " +
                    std::string(object->ClassName()) + "; it is skipped");
  }
  return std::nullopt;
}

// Installs the player first and the extras second. The order matters because
// ParseExtraLoginInfoFromResponse writes opened boxes and tokens into User(), which must already
// be the player of this reply. An error in the extras does not take back the player. A reply that
// is no dictionary changes nothing and is no error.
std::optional<Error> UserDataManager::ParseServerResponseObject(const Json& reply) {
  if (!reply.is_object()) return std::nullopt;
  std::shared_ptr<::User> user;
  if (auto error = MapUserRecord(reply, user)) return error;
  if (user) {
    SetUser(user);
    // Runs after SetUser because it compares with the id of the player just installed; when the
    // ids already agree the update is skipped.
    if (DeviceInfo && DeviceInfo->UserID != std::optional<std::string>(user_->UserID)) {
      UpdateDeviceInfoWithUserId();
    }
    playerIdCopy_ = user_->PlayerID;
    // Removes every mission with the dropped id, not just the first. Null entries in the list fail
    // the first test and stay.
    std::erase_if(user_->Missions, [](const std::shared_ptr<UserMission>& mission) {
      return mission && mission->MissionID == kDroppedMissionID;
    });
  }
  const Json* extra = Entry(reply, K::ExtraInfo);
  if (!extra || extra->is_null()) return std::nullopt;
  if (auto error = RequireDictionary(*extra, "the extra log-in information")) return error;
  ModelPtr object;
  if (auto error = MapRecord(*extra, &ManagedObjectContext, object, "the extra log-in information")) {
    return error;
  }
  // The class is checked before the store is touched, so extras of another class leave the present
  // ExtraLoginInfo in place.
  auto info = std::dynamic_pointer_cast<::ExtraLoginInfo>(object);
  if (!info) {
    return PlayerStoreError("the extra log-in information maps to a " +
                            std::string(object->ClassName()));
  }
  // Must come before the parse call: that method writes into the store's extras when there are
  // some, so installing `info` first makes both names mean the same object. Otherwise the
  // hand-read entries would land in the previous extras.
  ExtraLoginInfo = info;
  return ParseExtraLoginInfoFromResponse(extra, *info);
}

// --- The extra log-in information -----------------------------------------------------------

std::optional<Error> UserDataManager::ParseSplashScreens(const Json& extra,
                                                         ::ExtraLoginInfo& target) {
  // Splits the screens of the reply in two: loading screens go to the mystery-box manager, the
  // others into the news list of `target`.
  const Json* splashes = Entry(extra, K::SplashScreens);
  PlayerMysteryBoxManagerService& boxes = PlayerMysteryBoxManager::Get();
  // The mere presence of the key clears the old loading screens, even if its value is null or no
  // list; without the key they stay. This happens before the elements are read, so an error
  // further on does not bring them back.
  if (splashes) boxes.ClearMysteryBoxLoadingScreens();
  std::vector<std::shared_ptr<NewsSplashScreen>> news;
  if (splashes && splashes->is_array()) {
    constexpr std::string_view what = "a splash screen";
    for (const Json& element : *splashes) {
      if (auto error = RequireDictionary(element, what)) return error;
      auto screen = std::make_shared<NewsSplashScreen>();
      // Picks the kind by exact text: K::NewsKind gives 0, K::MysteryBoxLoadingKind gives 1,
      // anything else is an error. An absent or null kind keeps the default of a new screen.
      if (const Json* kind = Entry(element, K::Kind); kind && !kind->is_null()) {
        if (kind->is_string() && kind->get<std::string>() == K::NewsKind) {
          screen->SplashKind = 0;
        } else if (kind->is_string() && kind->get<std::string>() == K::MysteryBoxLoadingKind) {
          screen->SplashKind = 1;
        } else {
          return PlayerStoreError("a splash screen of the unknown kind " + kind->dump());
        }
      }
      // Leaves `out` alone for an absent or null entry, so the screen keeps its default, and
      // refuses any other kind than text.
      auto text = [&](std::string_view key, std::string& out) -> std::optional<Error> {
        const Json* value = Entry(element, key);
        if (!value || value->is_null()) return std::nullopt;
        if (!value->is_string()) {
          return PlayerStoreError("a splash screen: '" + std::string(key) + "' is not text");
        }
        out = value->get<std::string>();
        return std::nullopt;
      };
      // Follows the same rule for integers, but hands the number to a callback, so that the target
      // member need not itself be an int32_t.
      auto whole = [&](std::string_view key, auto assign) -> std::optional<Error> {
        const Json* value = Entry(element, key);
        if (!value || value->is_null()) return std::nullopt;
        if (!JsonKind<int32_t>::Is(*value)) {
          return PlayerStoreError("a splash screen: '" + std::string(key) +
                                  "' is not an integer");
        }
        assign(value->get<int32_t>());
        return std::nullopt;
      };
      if (const Json* viewed = Entry(element, K::Viewed); viewed && !viewed->is_null()) {
        if (!viewed->is_boolean()) {
          return PlayerStoreError("a splash screen: its viewed flag is not a boolean");
        }
        screen->Viewed = viewed->get<bool>();
      }
      if (auto e = text(K::ViewedID, screen->ViewedIDText)) return e;
      if (auto e = text(K::Image, screen->image)) return e;
      if (auto e = text(K::Link, screen->link)) return e;
      if (auto e = whole(K::ImageVersion, [&](int32_t v) { screen->imgVersion = v; })) return e;
      if (auto e = whole(K::EndDate, [&](int32_t v) { screen->EndDate = v; })) return e;
      // Only kind 1 goes to the manager, as soon as it is read. News screens wait in the local
      // list until the whole entry has been accepted.
      if (screen->SplashKind == 1) {
        boxes.AddMysteryBoxLoadingScreen(screen);
      } else {
        news.push_back(std::move(screen));
      }
    }
  }
  // Replaced even when the reply has no splash entry, which leaves the news list empty. The
  // restore reply tests this list afterwards to decide whether there are screens to load.
  target.NewsSplashScreens = std::move(news);
  return std::nullopt;
}

// Works through the extras in numbered steps and returns at the first error, with the results of
// earlier steps left in place. At log-in `current` and `info` are one object. On a restore `info`
// is a freshly mapped object beside the stored one: the token records and the sorting of the tiers
// go to `info`, the other members set here to `current`.
std::optional<Error> UserDataManager::ParseExtraLoginInfoFromResponse(const Json* extra,
                                                                      ::ExtraLoginInfo& info) {
  if (!extra || extra->is_null()) return std::nullopt;
  if (auto error = RequireDictionary(*extra, "the extra log-in information")) return error;
  // The store's current extras take the hand-read entries; without any, the mapped object does.
  ::ExtraLoginInfo& current = ExtraLoginInfo ? *ExtraLoginInfo : info;
  constexpr std::string_view what = "the extra log-in information";
  const Json* list = nullptr;

  // 1, 2: the opened boxes and the tokens.
  if (auto error = ArrayEntry(*extra, K::MysteryBoxesOpened, list, what)) return error;
  if (list) {
    std::vector<std::pair<int32_t, int32_t>> counts;
    if (auto error = BoxCounts(*list, K::NumberOpened, counts, "an opened mystery box")) {
      return error;
    }
    std::map<int32_t, int32_t> opened;
    // A repeated box is refused rather than summed: the pairs 3 → 1 and 3 → 2 fail on the second,
    // because emplace does not overwrite. The player's map is assigned after the loop, so it keeps
    // its old content in that case.
    for (const auto& [id, count] : counts) {
      if (!opened.emplace(id, count).second) {
        return PlayerStoreError("the opened mystery boxes list box " + std::to_string(id) +
                                " twice");
      }
    }
    User()->MysteryBoxesOpened = std::move(opened);
  }
  if (auto error = ArrayEntry(*extra, K::MysteryBoxTokens, list, what)) return error;
  if (list) {
    std::vector<std::pair<int32_t, int32_t>> counts;
    if (auto error = BoxCounts(*list, K::Quantity, counts, "a mystery-box token count")) {
      return error;
    }
    std::vector<::MysteryBoxTokens> tokens;
    // Cleared so that the list holds exactly the entries read here and does not add to records
    // already in the object. Unlike the opened boxes, repeated ids are accepted and give one
    // record each.
    info.MysteryBoxTokens.clear();
    for (const auto& [id, quantity] : counts) {
      tokens.push_back({id, quantity});
      info.MysteryBoxTokens.push_back(std::make_shared<::MysteryBoxTokens>(tokens.back()));
    }
    User()->SetMysteryBoxTokensCountWithList(tokens);
  }
  // 3: the boxes on offer.
  if (auto error = ArrayEntry(*extra, K::MysteryBoxes, list, what)) return error;
  // The list is passed on as raw JSON. Without the key the manager is not called.
  if (list) PlayerMysteryBoxManager::Get().SetMysteryBoxData(*list);

  // 4, 5: session key, drivers'-challenge counters, car paging.
  auto whole = [&](std::string_view key) -> std::pair<std::optional<int32_t>, std::optional<Error>> {
    // At most one half of the pair is set. The number 7 gives a value, the text "7" gives an
    // error, and null or an absent key gives neither. Callers therefore check the error first and
    // then whether there is a value.
    const Json* value = Entry(*extra, key);
    if (!value || value->is_null()) return {std::nullopt, std::nullopt};
    if (!JsonKind<int32_t>::Is(*value)) {
      return {std::nullopt,
              PlayerStoreError(std::string(what) + ": '" + std::string(key) +
                               "' is not an integer")};
    }
    return {value->get<int32_t>(), std::nullopt};
  };
  if (const Json* session = Entry(*extra, K::SessionKey); session && !session->is_null()) {
    if (!session->is_string()) return PlayerStoreError("the session key is not text");
    // Held by the network manager, not in the extras. A reply without a key, or with null, leaves
    // the present one in use.
    JUVNetworkProcessManager::Instance().SessionKey = session->get<std::string>();
  }
  const auto [losses, lossesError] = whole(K::DpLosses);
  if (lossesError) return lossesError;
  // The two counters change only when the reply names them, unlike the paging numbers below.
  if (losses) BusinessExtension::ExtraLoginInfoBusinessExtension::SetDpLosses(current, *losses);
  const auto [wins, winsError] = whole(K::DpWins);
  if (winsError) return winsError;
  if (wins) BusinessExtension::ExtraLoginInfoBusinessExtension::SetDpWins(current, *wins);
  const auto [pageSize, pageError] = whole(K::CarPageSize);
  if (pageError) return pageError;
  // Written on every pass: a reply without a page size gives 100, and one without a car total
  // gives 0, whatever was stored before.
  current.LoginUserCarPageSize = pageSize.value_or(100);
  const auto [total, totalError] = whole(K::TotalCars);
  if (totalError) return totalError;
  current.TotalCarsAtLogin = total.value_or(0);

  // 6: sales.
  VCSalesService& sales = ServiceSlot<VCSalesService>::Get();
  // All three kinds are cleared before the entry is looked at, so a reply without sales ends the
  // earlier ones. An entry that is no list is ignored without an error.
  sales.ClearAllCurrencySales();
  sales.ClearAllCarSales();
  sales.ClearAllMysteryBoxSales();
  if (const Json* offers = Entry(*extra, K::Sales); offers && offers->is_array()) {
    sales.ProcessSales(*offers);
  }

  // 7: splash screens.
  if (auto error = ParseSplashScreens(*extra, current)) return error;

  // 8, 9: turf-war events and statuses.
  if (auto error = ArrayEntry(*extra, K::TurfWarEvents, list, what)) return error;
  // ParseTurfWarEvents returns nothing both for "no events" and for a failure, so this separate
  // error has to be tested before the result is used.
  std::optional<Error> eventError;
  // An absent list is passed as JSON null, which the parser reads as no events. The stored events
  // are then replaced by an empty list.
  auto events = ParseTurfWarEvents(list ? *list : Json(nullptr), eventError);
  if (eventError) return eventError;
  current.CurrentTurfWarEvents = events ? std::move(*events)
                                        : std::vector<std::shared_ptr<TurfWarEvent>>{};
  if (auto error = ArrayEntry(*extra, K::TurfWarStatuses, list, what)) return error;
  // Statuses follow another rule than the events: an absent or empty list keeps the stored ones,
  // and only a list with elements replaces them.
  if (list && !list->empty()) {
    std::vector<std::shared_ptr<UserTurfWarStatus>> statuses;
    for (const Json& element : *list) {
      std::shared_ptr<UserTurfWarStatus> status;
      if (auto error = ParseStatus(element, status)) return error;
      statuses.push_back(std::move(status));
    }
    current.TurfWarStatuses = std::move(statuses);
  }

  // 10, 11: rewarded videos and offer payments.
  if (auto error = ArrayEntry(*extra, K::VideoAdRewards, list, what)) return error;
  // Absent keeps the stored rewards, while an empty list clears them, as CopiedRecords replaces
  // the whole vector. The offer payments below work the same way.
  if (list) {
    if (auto error = CopiedRecords(*list, current.VideoAdRewards, "a video-ad reward")) {
      return error;
    }
  }
  if (auto error = ArrayEntry(*extra, K::OfferPayments, list, what)) return error;
  if (list) {
    if (auto error = CopiedRecords(*list, current.UserOfferPayments, "an offer payment")) {
      return error;
    }
  }

  // 12: the starter pack and the featured car.
  if (Entry(*extra, LoginExtrasTexts::StarterPackKey)) {
    std::optional<Error> packError;
    // Takes the whole extras dictionary, not the entry tested above. A null pack without an error
    // keeps the one already stored.
    std::shared_ptr<StarterPack> pack = StarterPack::DictionaryToObject(extra, packError);
    if (packError) return packError;
    if (pack) current.StarterPack = std::move(pack);
  }
  const auto [featured, featuredError] = whole(K::FeaturedCar);
  if (featuredError) return featuredError;
  if (featured) current.DcFeaturedCarID = *featured;

  // 13: daily counters.
  if (const Json* counters = Entry(*extra, K::DailyCounters); counters && !counters->is_null()) {
    if (!counters->is_object()) return PlayerStoreError("the daily counters are no dictionary");
    // Kept as a JSON copy, so it does not depend on the reply staying alive.
    current.DailyCounter = *counters;
    SetDailyCounterResetDate();
  }

  // 14: gifts.
  if (auto error = ArrayEntry(*extra, K::GiftsSent, list, what)) return error;
  std::vector<std::shared_ptr<UserGiftSent>> sent;
  // A missing list is walked as an empty array, so the stored gifts are replaced by none. Video
  // rewards and offer payments, by contrast, survive a missing list.
  for (const Json& element : list ? *list : Json::array()) {
    auto gift = UserGiftSent::DictionaryToObject(element);
    // One unreadable gift stops the parse. The stored list is assigned after the loop and so keeps
    // its earlier gifts. Received gifts are handled alike, but by then the sent ones have been
    // replaced.
    if (!gift) return PlayerStoreError("a sent gift cannot be read");
    sent.push_back(std::move(gift));
  }
  current.UserGiftsSent = std::move(sent);
  if (auto error = ArrayEntry(*extra, K::GiftsReceived, list, what)) return error;
  std::vector<std::shared_ptr<UserGiftReceived>> received;
  for (const Json& element : list ? *list : Json::array()) {
    auto gift = UserGiftReceived::DictionaryToObject(element);
    if (!gift) return PlayerStoreError("a received gift cannot be read");
    received.push_back(std::move(gift));
  }
  current.UserGiftsReceived = std::move(received);

  // 15: the purchase score tiers, ascending.
  std::stable_sort(info.PurchaseScoreTiers.begin(), info.PurchaseScoreTiers.end());
  return std::nullopt;
}

// Null and an empty array both mean no events and return nothing with `error` untouched. A failure
// also returns nothing but sets `error`, so the caller must look at both. One bad event drops the
// whole list.
std::optional<std::vector<std::shared_ptr<TurfWarEvent>>> UserDataManager::ParseTurfWarEvents(
    const Json& events, std::optional<Error>& error) {
  if (events.is_null() || (events.is_array() && events.empty())) return std::nullopt;
  if (!events.is_array()) {
    error = PlayerStoreError("the turf-war events are no list");
    return std::nullopt;
  }
  std::vector<std::shared_ptr<TurfWarEvent>> list;
  for (const Json& element : events) {
    std::shared_ptr<TurfWarEvent> event;
    if (auto failure = ParseEvent(element, event)) {
      error = std::move(failure);
      return std::nullopt;
    }
    list.push_back(std::move(event));
  }
  return list;
}

// --- Restore and car pages -------------------------------------------------------------------

std::optional<Error> UserDataManager::ParseRestoreResponseObject(const Json& reply) {
  // Unlike the log-in, a restore updates the player in the store instead of replacing it, so the
  // missions, cars and other members not copied below stay as they are.
  if (!reply.is_object()) return std::nullopt;
  std::shared_ptr<::User> mapped;
  if (auto error = MapUserRecord(reply, mapped)) return error;
  if (mapped) {
    const std::shared_ptr<::User> user = User();
    user->SetTeamID(mapped->TeamID());
    user->TeamImgVersion = mapped->TeamImgVersion;
    user->Friends = mapped->Friends;
    user->PendingRaceID = mapped->PendingRaceID;
  }
  const Json* extra = Entry(reply, K::ExtraInfo);
  // The extras of a restore are read only when the store already has some; otherwise the entry is
  // skipped without even a check of its kind.
  if (ExtraLoginInfo && extra && !extra->is_null()) {
    if (auto error = RequireDictionary(*extra, "the extra log-in information")) return error;
    ModelPtr object;
    if (auto error =
            MapRecord(*extra, &ManagedObjectContext, object, "the extra log-in information")) {
      return error;
    }
    // This object does not replace ExtraLoginInfo. It serves as `info` in the call below, which
    // writes the hand-read entries into the stored extras.
    auto info = std::dynamic_pointer_cast<::ExtraLoginInfo>(object);
    if (!info) return PlayerStoreError("the extra log-in information maps to another class");
    if (auto error = ParseExtraLoginInfoFromResponse(extra, *info)) return error;
    // Called after the new extras are in the store. A failure is only logged, so the follow-ups
    // and the server time below still run.
    if (auto settingsError = StaticDataManager::SharedInstance().ConfigureGameSettings()) {
      JUVLog::Error("UserDataManager: the settings override of the restore cannot be applied: " +
                    settingsError->LocalizedDescription());
    }
    PlayerRestoreFollowUpService& followUp = PlayerRestoreFollowUp::Get();
    // The follow-ups come last because their conditions read what this reply has just installed:
    // the news list and payments from the extras, and the pending race from the player copied at
    // the top.
    if (!ExtraLoginInfo->NewsSplashScreens.empty()) followUp.LoadSplashScreens();
    if (!User()->PendingRaceID.empty()) followUp.ClaimPendingRace();
    if (!ExtraLoginInfo->UserOfferPayments.empty()) followUp.ClaimOfferwallPayments();
  }
  // Handled outside the extras block, so a reply without extras still checks the clock. An error
  // returned earlier skips it.
  if (const Json* time = Entry(reply, K::ServerTime)) {
    GameTimer::SharedInstance().ValidateGameTimeString(
        time->is_string() ? time->get<std::string>() : time->dump());
  }
  return std::nullopt;
}

void UserDataManager::ParseLoadUserCarAdditionalPage(const Json& reply) {
  // Accepts the page either as a bare array or as a dictionary with the array under K::Cars. For
  // any other reply Entry gives null, and the warning below covers it.
  const Json* cars = reply.is_array() ? &reply : Entry(reply, K::Cars);
  if (!cars || !cars->is_array()) {
    JUVLog::Warning("UserDataManager: a car page without a list of cars changes nothing");
    return;
  }
  const std::shared_ptr<::User> user = User();
  // Each car stands alone: one that cannot be read is passed over and the rest are still added.
  // Nothing is cleared first, so a page adds to the cars the player has.
  for (const Json& element : *cars) {
    std::string failure;
    auto car = NetworkUtility::DictionaryToManagedObject<UserCar>(element, &ManagedObjectContext,
                                                                  &failure);
    if (car) {
      BusinessExtension::AddCarsObject(*user, car);
    } else if (!failure.empty()) {
      // Logged only when the mapper gave a reason; a null car without one is skipped silently.
      JUVLog::Warning("UserDataManager: a car of the page cannot be read: " + failure);
    }
  }
}
