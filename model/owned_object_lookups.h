// The catalogue objects of the player's owned car, engine and kit. Owned objects hold only the
// ids of their catalogue objects; every rule that needs a catalogue value of one goes through
// these look-ups, which keep nothing and ask the catalogue again on each call. They take any
// owned type with the id field (`CarID`, `EngineID`, `KitID`). An unknown car or engine id gets
// the catalogue's unknown-id reaction; every result may be null. Main thread only.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>

#include "model/catalogue_lookup.h"

namespace BusinessExtension {

template <class T>
concept HasCarID = requires(const T& owned) {
  { owned.CarID } -> std::convertible_to<int32_t>;
};
template <class T>
concept HasEngineID = requires(const T& owned) {
  { owned.EngineID } -> std::convertible_to<int32_t>;
};
template <class T>
concept HasKitID = requires(const T& owned) {
  { owned.KitID } -> std::convertible_to<int32_t>;
};

namespace UserCarBusinessExtension {
template <HasCarID TUserCar>
std::shared_ptr<::Car> Car(const TUserCar& userCar) {
  return CarCatalogue::Get().CarByCarID(userCar.CarID);
}
}  // namespace UserCarBusinessExtension

namespace UserEngineBusinessExtension {
template <HasEngineID TUserEngine>
std::shared_ptr<model::Engine> Engine(const TUserEngine& userEngine) {
  return CarCatalogue::Get().EngineByEngineID(userEngine.EngineID);
}
}  // namespace UserEngineBusinessExtension

namespace UserKitBusinessExtension {
template <HasKitID TUserKit>
std::shared_ptr<::Kit> Kit(const TUserKit& userKit) {
  return PartCatalogue::Get().KitByKitID(userKit.KitID);
}
// The same kit seen as a part.
template <HasKitID TUserKit>
std::shared_ptr<IPart> Part(const TUserKit& userKit) {
  return PartCatalogue::Get().KitPartByKitID(userKit.KitID);
}
}  // namespace UserKitBusinessExtension

}  // namespace BusinessExtension
