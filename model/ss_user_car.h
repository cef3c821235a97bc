// SSUserCar: the car a user races in a race room, as the race server carries it (catalogue and
// owned ids, paint, fitted part ids, tyre, wheel, forced-induction kit and the race physics),
// SSUserCarAI, a computer opponent's car with its displayed figures, and the part entries. A car
// record is mutable and shared by whoever holds it. Its dictionary form is written and read here;
// the RaceCarData travels as the positional list of SocketServerSerializationHelper. Main thread
// only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/error.h"
#include "model/race_car_data.h"
#include "model/ss_constants.h"
#include "model/thumb_user_car.h"

class Car;
class CarClass;
class CarPart;
class SSUserCarAI;
class UserCar;
// The race engine's per-part values of the car (race/cheat_detection_strings.h).
struct CheatDetectionStrings;

// An installed body part (SSUserCarPart) or engine part (SSUserEnginePart) by catalogue id.
class SSUserCarPart {
 public:
  static constexpr const char* kPartIDKey = "partID";
  int32_t PartID = 0;
};

class SSUserEnginePart {
 public:
  static constexpr const char* kPartIDKey = SSUserCarPart::kPartIDKey;
  int32_t PartID = 0;
};

class SSUserCar {
 public:
  using Json = nlohmann::ordered_json;

  // Entry keys of the dictionary form, in the order they are written.
  static constexpr const char* kMessageVersionKey = "messageVersion";
  static constexpr const char* kCarIDKey = ThumbUserCar::kCarIDKey;
  static constexpr const char* kUserCarIDKey = ThumbUserCar::kUserCarIDKey;
  static constexpr const char* kImgVersionKey = "imgVersion";
  static constexpr const char* kSpeedRatingKey = "speedRating";
  static constexpr const char* kBodyColorIDKey = ThumbUserCar::kBodyColorIDKey;
  static constexpr const char* kWrapIDKey = ThumbUserCar::kWrapIDKey;
  static constexpr const char* kRaceCarDataKey = "raceCarData";
  static constexpr const char* kUserCarPartsKey = "userCarParts";
  static constexpr const char* kUserEnginePartsKey = "userEngineParts";
  static constexpr const char* kUserForcedInductionKitKey = "userForcedInductionKit";
  static constexpr const char* kTireIDKey = "tireID";
  static constexpr const char* kWheelIDKey = "wheelID";
  static constexpr const char* kDiameterKey = "diameter";

  virtual ~SSUserCar() = default;

  int32_t CarID = 0;
  int32_t UserCarID = 0;
  int32_t ImgVersion = 0;
  double SpeedRating = 0;
  int32_t BodyColorID = 0;
  // Absent on a new record and on one read from a dictionary without them.
  std::optional<std::vector<SSUserCarPart>> UserCarParts;
  std::optional<std::vector<SSUserEnginePart>> UserEngineParts;
  int32_t TireID = 0;
  int32_t WheelID = 0;
  int32_t Diameter = 0;
  // The installed supercharger or turbo kit, 0 without one.
  int32_t UserForcedInductionKit = 0;
  int32_t MessageVersion = SSConstants::CarRecordMessageVersion;
  // Filled with the RaceCarData of one of the player's cars; never in the dictionary form.
  std::shared_ptr<::CheatDetectionStrings> cheatDetectionStrings;
  int32_t WrapID = 0;
  std::optional<::RaceCarData> RaceCarData;
  // Set by the race flow; never in the dictionary form.
  int32_t EventPointsForPinkSlipCar = 0;

  // The car's thumbnail ids: owned car, catalogue car, body colour, wrap.
  ThumbUserCar ThumbCar() const { return ThumbUserCar(UserCarID, CarID, BodyColorID, WrapID); }

  // A new record of one of the player's cars as it stands now, its race physics from the
  // registered LiveRaceCarDataSource (without one, or for a car the catalogue lacks: no
  // RaceCarData, an error logged).
  static std::shared_ptr<SSUserCar> SsUserCarForUserCar(const UserCar& userCar);
  // The same as a computer opponent's car, with the engine's horsepower, displayed horsepower
  // and torque and the car's total weight.
  static std::shared_ptr<SSUserCarAI> SsUserCarAIForUserCar(const UserCar& userCar);

  // The record of a car dictionary. Null (asserted) or another kind than a dictionary, an entry
  // of another kind, or an unreadable RaceCarData array: none, with the error.
  static std::shared_ptr<SSUserCar> DictionaryToObject(const Json& dictionary,
                                                       std::optional<Error>& error);
  // Every entry, in key order above; an absent part list is written as null.
  Json ObjectToDictionary() const;

  // The catalogue car of CarID and its class; null when the catalogue lacks the car.
  std::shared_ptr<::Car> Car() const;
  std::shared_ptr<::CarClass> CarClass() const;

  // With ids, the part list becomes one entry per id, in order; none changes nothing.
  void SetCarPartsFromArray(const std::optional<std::vector<int32_t>>& ids);
  void SetEnginePartsFromArray(const std::optional<std::vector<int32_t>>& ids);
  // One entry per catalogue part, in the map's order, each logged to the console with its id
  // and name; a null map changes nothing.
  void SetCarPartsFromCarPartArray(const std::map<int32_t, std::shared_ptr<::CarPart>>* parts);

 protected:
  static void FillInSSUserCarData(SSUserCar& record, const UserCar& userCar);
};

class SSUserCarAI : public SSUserCar {
 public:
  // Never in the dictionary form.
  double Hp = 0;
  double DisplayHP = 0;
  double Torque = 0;
  double Weight = 0;  // lb
};
