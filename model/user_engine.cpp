/*
 * Edits the owned lists of an engine and registers the fields of UserEngine and UserGearRatio
 * under the names by which server dictionaries fill them. The single-object adders append
 * directly, while removal and bulk changes go through the OwnedList helpers.
 */
#include "model/user_engine.h"

#include "model/owned_list.h"
#include "model/user_car.h"
#include "model/user_kit.h"
#include "model/user_part.h"

// The quoted names are the keys matched against incoming data, so renaming a member must leave its
// string unchanged.
void UserGearRatio::RegisterModelClass() {
  ModelClassBuilder<UserGearRatio>("UserGearRatio")
      .Property("UserEngine", &UserGearRatio::UserEngine)
      .Property("Gear", &UserGearRatio::Gear)
      .Property("Ratio", &UserGearRatio::Ratio)
      .Register();
}

// Appends without looking for null or an equal entry, and does not set the ratio's UserEngine back
// reference; a caller that needs the link sets it itself.
void UserEngine::AddGearRatiosObject(std::shared_ptr<UserGearRatio> ratio) {
  GearRatios.push_back(std::move(ratio));
}
void UserEngine::RemoveGearRatiosObject(const std::shared_ptr<UserGearRatio>& ratio) {
  OwnedList::RemoveObject(GearRatios, ratio);
}
void UserEngine::AddGearRatios(const std::vector<std::shared_ptr<UserGearRatio>>& ratios) {
  OwnedList::AddAll(GearRatios, ratios);
}
void UserEngine::RemoveGearRatios(const std::vector<std::shared_ptr<UserGearRatio>>& ratios) {
  OwnedList::RemoveAll(GearRatios, ratios);
}
// Two rows with the same part can end up in the list this way; AddEnginePart in the engine rules
// is the form that checks PartID first.
void UserEngine::AddUserEnginePartsObject(std::shared_ptr<UserEnginePart> part) {
  UserEngineParts.push_back(std::move(part));
}
void UserEngine::RemoveUserEnginePartsObject(const std::shared_ptr<UserEnginePart>& part) {
  OwnedList::RemoveObject(UserEngineParts, part);
}
void UserEngine::AddUserEngineParts(const std::vector<std::shared_ptr<UserEnginePart>>& parts) {
  OwnedList::AddAll(UserEngineParts, parts);
}
void UserEngine::RemoveUserEngineParts(const std::vector<std::shared_ptr<UserEnginePart>>& parts) {
  OwnedList::RemoveAll(UserEngineParts, parts);
}
void UserEngine::AddUserKitsObject(std::shared_ptr<UserKit> kit) {
  UserKits.push_back(std::move(kit));
}
void UserEngine::RemoveUserKitsObject(const std::shared_ptr<UserKit>& kit) {
  OwnedList::RemoveObject(UserKits, kit);
}
void UserEngine::AddUserKits(const std::vector<std::shared_ptr<UserKit>>& kits) {
  OwnedList::AddAll(UserKits, kits);
}
void UserEngine::RemoveUserKits(const std::vector<std::shared_ptr<UserKit>>& kits) {
  OwnedList::RemoveAll(UserKits, kits);
}

// The dyno curve is left out on purpose of the mapping: it is a locally computed value, held in a
// private optional and set through SetDynoArrayTransient.
void UserEngine::RegisterModelClass() {
  ModelClassBuilder<UserEngine>("UserEngine")
      .Property("GearRatios", &UserEngine::GearRatios)
      .Property("UserCar", &UserEngine::UserCar)
      .Property("UserEngineParts", &UserEngine::UserEngineParts)
      .Property("UserKits", &UserEngine::UserKits)
      .Property("RepairStartDate", &UserEngine::RepairStartDate)
      .Property("Damage", &UserEngine::Damage)
      .Property("EngineID", &UserEngine::EngineID)
      .Property("FinalGearRatio", &UserEngine::FinalGearRatio)
      .Property("Hp", &UserEngine::Hp)
      .Property("Invalidate", &UserEngine::Invalidate)
      .Property("Torque", &UserEngine::Torque)
      .Register();
}
