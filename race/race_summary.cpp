// The dictionary form of a campaign race summary.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "foundation/juv_log.h"
#include "engine/settings.h"
#include "model/ss_user_car.h"
#include "race/player_race_car_model.h"
#include "race/post_race_services.h"
#include "race/race_cheat_prevention_helper.h"

// Turns a value into whole thousandths, halves rounded away from zero: 0.0625 becomes 62.5 and
// then 63, and -0.0625 becomes -63. Infinities end at the limits.
int64_t RaceSummary::Thousandfold(double value) {
  const double scaled = value * 1000.0;
  // NaN would pass through the clamp, and converting it to an integer is undefined.
  if (std::isnan(scaled)) return 0;
  // The largest double below 2^63, so that the rounded value always fits.
  constexpr double kLimit = 9223372036854774784.0;
  const double rounded = std::round(std::clamp(scaled, -kLimit, kLimit));
  return static_cast<int64_t>(rounded);
}

nlohmann::ordered_json RaceSummary::DictionaryRepresentation() const {
  using Json = nlohmann::ordered_json;
  Json dictionary = Json::object();
  dictionary[SSUserCar::kUserCarIDKey] = UserCarID;
  dictionary[kRoundKey] = Round;
  // A fouled race carries the car id and the round alone: no times, no win entry and no signature.
  if (Foul) return dictionary;

  // The signature covers these same three values, so a change to how one is sent must be made here
  // too.
  const Json signed_values = {{kEtKey, Et}, {kRtKey, Rt}, {kWinKey, Win}};
  dictionary[kWinKey] = Win;
  dictionary[kEtKey] = Et;
  dictionary[kRtKey] = Rt;
  dictionary[kNitrousKey] = Nitrous;
  dictionary[kPShiftsKey] = PShifts;
  dictionary[kPLaunchKey] = PLaunch;
  dictionary[SSUserCar::kUserCarPartsKey] = UserCarParts;
  dictionary[SSUserCar::kUserEnginePartsKey] = UserEngineParts;
  // Without the model there is nothing to hash or scale. This branch adds the same keys in the
  // same order as the normal one, because ordered_json keeps insertion order.
  if (!playerRaceCarModel) {
    JUVLog::Error("RaceSummary: a counted race without its car model; sent unsigned");
    dictionary[kSignatureKey] = "";
    dictionary[kRaceFPSKey] = RaceFPS;
    dictionary[kWeightKey] = int64_t{0};
    dictionary[kHorsepowerIncreaseKey] = int64_t{0};
    dictionary[kBoostHPIncreaseKey] = int64_t{0};
    return dictionary;
  }
  const std::string raceID =
      Settings::GetString(kSignatureRaceIDSetting, kDefaultSignatureRaceID);
  dictionary[kSignatureKey] =
      RaceCheatPreventionHelper::MD5HashCar(*playerRaceCarModel, raceID, signed_values, false);
  dictionary[kRaceFPSKey] = RaceFPS;
  // The car's figures travel as integers: a weight of 3200.5 is sent as 3200500.
  dictionary[kWeightKey] = Thousandfold(playerRaceCarModel->Weight);
  dictionary[kHorsepowerIncreaseKey] = Thousandfold(playerRaceCarModel->HorsepowerIncrease);
  dictionary[kBoostHPIncreaseKey] = Thousandfold(playerRaceCarModel->BoostHPIncrease);
  return dictionary;
}
