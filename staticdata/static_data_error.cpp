/*
 * Wraps the description in a JSON object and moves it into an Error with the code.
 */
#include "staticdata/static_data_error.h"

Error StaticDataError(int32_t code, std::string description) {
  nlohmann::ordered_json userInfo = nlohmann::ordered_json::object();
  userInfo[std::string(Error::DescriptionKey)] = std::move(description);
  return Error(std::string(StaticDataErrorDomain), code, std::move(userInfo));
}
