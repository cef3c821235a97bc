/*
 * Builds the race-room record of a car, either from an owned UserCar or from a server dictionary,
 * and writes it back as a dictionary. FillInSSUserCarData is the common step of the player and
 * computer-opponent factories; the latter adds the engine figures and weight on top. Fitted parts
 * are reduced to catalogue ids, and an absent part list is kept apart from an empty one
 * throughout. A dictionary is read into a local record that is returned only when every step
 * succeeds.
 */
#include "model/ss_user_car.h"

#include <string>

#include "engine/log.h"
#include "foundation/dictionary_extension.h"
#include "foundation/juv_debug.h"
#include "foundation/juv_log.h"
#include "model/car.h"
#include "model/car_part.h"
#include "model/catalogue_lookup.h"
#include "model/engine_part.h"
#include "model/live_race_car_data_source.h"
#include "model/live_race_entries.h"
#include "model/socket_server_serialization_helper.h"
#include "model/user_car.h"
#include "model/user_car_business_extension.h"
#include "model/user_car_performance_car.h"
#include "model/user_car_performance_rules.h"
#include "model/user_engine.h"
#include "model/user_engine_business_extension.h"
#include "model/user_kit.h"
#include "model/wheel_and_tire_configuration.h"

namespace {

using Json = nlohmann::ordered_json;
using live_race_entries::Read;

constexpr std::string_view kSSUserCarRecord = "SSUserCar";

// One part entry per catalogue part of the map, in the map's order.
template <class TEntry, class TPartMap>
std::vector<TEntry> EntriesOf(const TPartMap& parts) {
  std::vector<TEntry> entries;
  for (const auto& [category, part] : parts) {
    // Null parts are skipped, so the list can be shorter than the map. The category is dropped;
    // only the part id is kept.
    if (part) entries.push_back(TEntry{part->PartID()});
  }
  return entries;
}

// Chosen over the map version for a vector of ids because it is the more specialised template.
// Nothing is filtered: ids 7, 7, 0 give three entries in that order.
template <class TEntry>
std::vector<TEntry> EntriesOf(const std::vector<int32_t>& ids) {
  std::vector<TEntry> entries;
  entries.reserve(ids.size());
  for (const int32_t id : ids) entries.push_back(TEntry{id});
  return entries;
}

// An absent list becomes null and an empty one becomes [], so the reader of the dictionary can
// tell "not known" from "no parts".
template <class TEntry>
Json IdsOf(const std::optional<std::vector<TEntry>>& entries) {
  if (!entries) return nullptr;
  Json ids = Json::array();
  for (const TEntry& entry : *entries) ids.push_back(entry.PartID);
  return ids;
}

// A part list entry: absent or null leave the list absent; a list of 32-bit integers is read;
// anything else fails the read.
bool ReadPartIds(const Json& dictionary, const char* key, std::optional<std::vector<int32_t>>& ids,
                 std::optional<Error>& error) {
  const auto it = dictionary.find(key);
  if (it == dictionary.end() || it->is_null()) return true;
  if (it->is_array()) {
    // GetArray yields no value when the list can't be read as 32-bit integers; control then falls
    // through to the error below.
    ids = DictionaryExtension::GetArray<int32_t>(dictionary, key);
    if (ids) return true;
  }
  error = live_race_entries::InvalidType(kSSUserCarRecord, key);
  return false;
}

}  // namespace

// Expects a new record: the race physics, tyre, wheel and kit fields are written only when the car
// supplies them, so a reused record would keep its old values there.
void SSUserCar::FillInSSUserCarData(SSUserCar& record, const UserCar& userCar) {
  namespace CarRules = BusinessExtension::UserCarBusinessExtension;
  namespace EngineRules = BusinessExtension::UserEngineBusinessExtension;
  record.CarID = userCar.CarID;
  record.UserCarID = userCar.UserCarID;
  record.ImgVersion = userCar.ImgVersion;
  record.SpeedRating = userCar.SpeedRating;
  record.BodyColorID = userCar.BodyColorID;
  record.WrapID = userCar.WrapID;

  std::optional<LiveRaceCarData> race;
  // Missing physics is logged but does not stop the fill. The record is still returned with its
  // other fields, and its RaceCarData is later written as null.
  if (LiveRaceCarDataSource* source = LiveRaceCarDataSource::Registered()) {
    race = source->RaceCarDataForUserCar(userCar);
    if (!race) {
      JUVLog::Error("SSUserCar: no race physics for car " + std::to_string(userCar.UserCarID));
    }
  } else {
    JUVLog::Error("SSUserCar: no race physics source is registered; car " +
                  std::to_string(userCar.UserCarID) + " has no RaceCarData");
  }
  if (race) {
    // Both values are moved out of the same result, so the strings stay paired with the physics
    // they came with.
    record.RaceCarData = std::move(race->Data);
    record.cheatDetectionStrings = std::move(race->CheatDetectionStrings);
  }

  record.UserCarParts = EntriesOf<SSUserCarPart>(CarRules::CarPartsDictionary(&userCar));
  // A car without an engine gets an empty list, not an absent one, so the dictionary carries []
  // instead of null.
  record.UserEngineParts =
      userCar.UserEngine
          ? EntriesOf<SSUserEnginePart>(EngineRules::EnginePartsDictionary(*userCar.UserEngine))
          : std::vector<SSUserEnginePart>{};

  // Tyre and wheel are independent: a configuration with a tyre but no wheels sets TireID and
  // leaves WheelID and Diameter at 0 on a new record.
  if (const auto& configuration = userCar.WheelAndTireConfiguration) {
    record.TireID = configuration->InstalledTireID;
    if (const auto& wheel = configuration->InstalledWheels) {
      record.WheelID = wheel->WheelID;
      record.Diameter = wheel->Diameter;
    }
  }
  if (userCar.UserEngine) {
    if (const auto kit = EngineRules::InstalledForcedInductionKit(*userCar.UserEngine)) {
      record.UserForcedInductionKit = kit->KitID;
    }
  }
}

std::shared_ptr<SSUserCar> SSUserCar::SsUserCarForUserCar(const UserCar& userCar) {
  auto record = std::make_shared<SSUserCar>();
  FillInSSUserCarData(*record, userCar);
  return record;
}

// Uses the same fill as the player's car, on the derived type, so both kinds of record agree on
// every common field.
std::shared_ptr<SSUserCarAI> SSUserCar::SsUserCarAIForUserCar(const UserCar& userCar) {
  auto record = std::make_shared<SSUserCarAI>();
  FillInSSUserCarData(*record, userCar);
  // Without an engine Hp, DisplayHP and Torque stay 0; the weight below is computed in either
  // case.
  if (userCar.UserEngine) {
    record->Hp = userCar.UserEngine->Hp;
    record->DisplayHP =
        BusinessExtension::UserEngineBusinessExtension::DisplayHP(*userCar.UserEngine);
    record->Torque = userCar.UserEngine->Torque;
  }
  record->Weight =
      BusinessExtension::UserCarBusinessExtension::TotalWeight(UserCarPerformanceCar(userCar));
  return record;
}

std::shared_ptr<SSUserCar> SSUserCar::DictionaryToObject(const Json& dictionary,
                                                         std::optional<Error>& error) {
  // Clears what an earlier call left behind, so an error after this call belongs to this record.
  error.reset();
  // SSUser passes its car entry on unchecked, so a null or mistyped entry is caught here.
  if (!dictionary.is_object()) {
    JUVDebug::Assert(false, "SSUserCar: a car record needs a dictionary");
    error = live_race_entries::InvalidType(kSSUserCarRecord, "(the record)");
    return nullptr;
  }
  auto car = std::make_shared<SSUserCar>();
  std::optional<std::vector<int32_t>> carPartIds, enginePartIds;
  // The chain stops at the first entry that fails, and the error describes that one.
  // MessageVersion starts at CarRecordMessageVersion, and whatever it holds after the read is what
  // ObjectToDictionary writes.
  if (!Read(dictionary, kCarIDKey, car->CarID, kSSUserCarRecord, error) ||
      !Read(dictionary, kUserCarIDKey, car->UserCarID, kSSUserCarRecord, error) ||
      !Read(dictionary, kImgVersionKey, car->ImgVersion, kSSUserCarRecord, error) ||
      !Read(dictionary, kSpeedRatingKey, car->SpeedRating, kSSUserCarRecord, error) ||
      !Read(dictionary, kMessageVersionKey, car->MessageVersion, kSSUserCarRecord, error) ||
      !Read(dictionary, kBodyColorIDKey, car->BodyColorID, kSSUserCarRecord, error) ||
      !Read(dictionary, kTireIDKey, car->TireID, kSSUserCarRecord, error) ||
      !Read(dictionary, kWheelIDKey, car->WheelID, kSSUserCarRecord, error) ||
      !Read(dictionary, kDiameterKey, car->Diameter, kSSUserCarRecord, error) ||
      !Read(dictionary, kWrapIDKey, car->WrapID, kSSUserCarRecord, error)) {
    return nullptr;
  }
  if (const auto array = dictionary.find(kRaceCarDataKey); array != dictionary.end()) {
    // Null is accepted because ObjectToDictionary writes it for a car without race physics.
    if (!array->is_array() && !array->is_null()) {
      error = live_race_entries::InvalidType(kSSUserCarRecord, kRaceCarDataKey);
      return nullptr;
    }
    std::optional<Error> arrayError;
    car->RaceCarData = SocketServerSerializationHelper::ArrayToRaceCarData(*array, arrayError);
    // Only the error decides failure: a conversion that gives no data and no error leaves
    // RaceCarData absent and the read goes on.
    if (arrayError) {
      error = std::move(arrayError);
      return nullptr;
    }
  }
  if (!ReadPartIds(dictionary, kUserCarPartsKey, carPartIds, error) ||
      !ReadPartIds(dictionary, kUserEnginePartsKey, enginePartIds, error) ||
      !Read(dictionary, kUserForcedInductionKitKey, car->UserForcedInductionKit, kSSUserCarRecord, error)) {
    return nullptr;
  }
  // When the dictionary had no list, the ids are absent and the setters do nothing, which keeps
  // the record's list absent.
  car->SetCarPartsFromArray(carPartIds);
  car->SetEnginePartsFromArray(enginePartIds);
  return car;
}

// Zero values are written too, unlike in SSUser::ToDictionary, which leaves out a zero version or
// street credit.
SSUserCar::Json SSUserCar::ObjectToDictionary() const {
  Json dictionary = Json::object();
  dictionary[kMessageVersionKey] = MessageVersion;
  dictionary[kCarIDKey] = CarID;
  dictionary[kUserCarIDKey] = UserCarID;
  dictionary[kImgVersionKey] = ImgVersion;
  dictionary[kSpeedRatingKey] = live_race_entries::Double(SpeedRating, "SSUserCar SpeedRating");
  dictionary[kBodyColorIDKey] = BodyColorID;
  dictionary[kWrapIDKey] = WrapID;
  // Two cases end in null: the record has no RaceCarData, or the helper returns no array for it.
  const std::optional<Json> array =
      RaceCarData ? SocketServerSerializationHelper::RaceCarDataToArray(&*RaceCarData)
                  : std::nullopt;
  dictionary[kRaceCarDataKey] = array ? *array : Json(nullptr);
  dictionary[kUserCarPartsKey] = IdsOf(UserCarParts);
  dictionary[kUserEnginePartsKey] = IdsOf(UserEngineParts);
  dictionary[kUserForcedInductionKitKey] = UserForcedInductionKit;
  dictionary[kTireIDKey] = TireID;
  dictionary[kWheelIDKey] = WheelID;
  dictionary[kDiameterKey] = Diameter;
  return dictionary;
}

// Looked up on each call, not stored, so the result follows a changed CarID.
std::shared_ptr<::Car> SSUserCar::Car() const {
  return CarCatalogue::Get().CarByCarID(CarID);
}

std::shared_ptr<::CarClass> SSUserCar::CarClass() const {
  const std::shared_ptr<::Car> car = Car();
  return car ? car->CarClass() : nullptr;
}

// Replaces the list, never merges. An empty vector therefore clears the parts, while absent ids
// leave the old list in place.
void SSUserCar::SetCarPartsFromArray(const std::optional<std::vector<int32_t>>& ids) {
  if (ids) UserCarParts = EntriesOf<SSUserCarPart>(*ids);
}

// Same rule as for the body parts: given ids replace the whole list, absent ids keep it.
void SSUserCar::SetEnginePartsFromArray(const std::optional<std::vector<int32_t>>& ids) {
  if (ids) UserEngineParts = EntriesOf<SSUserEnginePart>(*ids);
}

void SSUserCar::SetCarPartsFromCarPartArray(
    const std::map<int32_t, std::shared_ptr<::CarPart>>* parts) {
  // A null pointer is not the same as an empty map: the first keeps the present list, the second
  // replaces it with an empty one.
  if (parts == nullptr) return;
  UserCarParts = EntriesOf<SSUserCarPart>(*parts);
  for (const auto& [category, part] : *parts) {
    // Null parts are passed over here as in EntriesOf, so the log shows exactly the parts that
    // were stored.
    if (part) Debug::Log("SSUserCar part " + std::to_string(part->PartID()) + " " + part->Name());
  }
}
