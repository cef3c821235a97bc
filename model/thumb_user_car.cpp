/*
 * Reads a car thumbnail's ids from a JSON object, all or nothing.
 */
#include "model/thumb_user_car.h"

#include "foundation/juv_log.h"
#include "model/typed_entry.h"

bool ThumbUserCar::DictionaryToObject(const nlohmann::ordered_json& dictionary) {
  // Reading into locals keeps this value intact if a later id fails. They also hold the defaults:
  // an object with just carID 7 gives 0, 7, 0 and -1.
  int32_t userCarId = 0, carId = 0, bodyColorId = 0, wrapId = -1;
  using typed_entry::Read;
  if (!dictionary.is_object() || !Read(dictionary, kUserCarIDKey, userCarId) ||
      !Read(dictionary, kCarIDKey, carId) || !Read(dictionary, kBodyColorIDKey, bodyColorId) ||
      !Read(dictionary, kWrapIDKey, wrapId)) {
    JUVLog::Warning("ThumbUserCar: a car id that is not a 32-bit integer ends the read");
    return false;
  }
  *this = ThumbUserCar(userCarId, carId, bodyColorId, wrapId);
  return true;
}
