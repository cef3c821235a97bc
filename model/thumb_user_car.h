// IThumbCar: the four ids a car thumbnail needs (owned car, catalogue car, body colour, wrap),
// implemented by the owned car and by ThumbUserCar, the value read from the server's list of
// another user's cars. IThumbCarHelper views a list of either as a list of IThumbCar. Main
// thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

class IThumbCar {
 public:
  virtual ~IThumbCar() = default;
  virtual int32_t UserCarID() const = 0;
  virtual int32_t CarID() const = 0;
  virtual int32_t BodyColorID() const = 0;
  virtual int32_t WrapID() const = 0;
};

class ThumbUserCar final : public IThumbCar {
 public:
  static constexpr const char* kUserCarIDKey = "userCarID";
  static constexpr const char* kCarIDKey = "carID";
  static constexpr const char* kBodyColorIDKey = "bodyColorID";
  static constexpr const char* kWrapIDKey = "wrapID";

  ThumbUserCar() = default;
  ThumbUserCar(int32_t userCarId, int32_t carId, int32_t bodyColorId, int32_t wrapId)
      : userCarId_(userCarId), carId_(carId), bodyColorId_(bodyColorId), wrapId_(wrapId) {}

  int32_t UserCarID() const override { return userCarId_; }
  int32_t CarID() const override { return carId_; }
  int32_t BodyColorID() const override { return bodyColorId_; }
  int32_t WrapID() const override { return wrapId_; }
  void SetUserCarID(int32_t id) { userCarId_ = id; }
  void SetCarID(int32_t id) { carId_ = id; }
  void SetBodyColorID(int32_t id) { bodyColorId_ = id; }
  void SetWrapID(int32_t id) { wrapId_ = id; }

  // Replaces this value by the dictionary's ids, each 0 when absent (the wrap -1). A present id
  // that is not a 32-bit integer ends the read: false, with a warning, and this value unchanged.
  bool DictionaryToObject(const nlohmann::ordered_json& dictionary);

 private:
  int32_t userCarId_ = 0;
  int32_t carId_ = 0;
  int32_t bodyColorId_ = 0;
  int32_t wrapId_ = 0;
};

class IThumbCarHelper {
 public:
  // The elements in order as IThumbCar: values (ThumbUserCar) are copied, shared objects shared.
  template <class T>
  static std::vector<std::shared_ptr<const IThumbCar>> ListToIThumbCarList(
      const std::vector<T>& list) {
    std::vector<std::shared_ptr<const IThumbCar>> cars;
    cars.reserve(list.size());
    for (const T& element : list) {
      if constexpr (std::is_base_of_v<IThumbCar, T>) {
        cars.push_back(std::make_shared<const T>(element));
      } else {
        cars.push_back(element);
      }
    }
    return cars;
  }
};
