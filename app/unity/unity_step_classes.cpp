#include "app/unity/unity_step_classes.h"

#include "app/abstract_process.h"
#include "foundation/juv_log.h"
#include "model/inventory_item.h"

UnityStepClasses& UnityStepClasses::SharedInstance() {
  static UnityStepClasses classes;
  return classes;
}

bool UnityStepClasses::Register(const std::string& className, Factory make) {
  if (className.empty() || !make) {
    JUVLog::Error("UnityStepClasses: a step class needs a name and a factory");
    return false;
  }
  // emplace leaves an existing entry alone, so the first registration wins; replacing a factory
  // takes an Unregister first.
  if (!factories_.emplace(className, std::move(make)).second) {
    JUVLog::Error("UnityStepClasses: the step class " + className + " is registered already");
    return false;
  }
  return true;
}

void UnityStepClasses::Unregister(std::string_view className) {
  const auto it = factories_.find(className);
  if (it != factories_.end()) factories_.erase(it);
}

std::shared_ptr<AbstractProcess> UnityStepClasses::Make(
    std::string_view className, const nlohmann::ordered_json& arguments) const {
  const auto it = factories_.find(className);
  if (it != factories_.end()) {
    if (auto step = it->second(arguments)) return step;
    JUVLog::Error("UnityStepClasses: the factory of " + std::string(className) +
                  " made no step");
  }
  return std::make_shared<UnregisteredClassStep>(className, arguments);
}

MysteryBoxListableClasses& MysteryBoxListableClasses::SharedInstance() {
  static MysteryBoxListableClasses classes;
  return classes;
}

std::optional<int32_t> MysteryBoxListableClasses::CarIDOf(
    const IInventoryItemMysteryBoxListable& item) const {
  // Readers are asked in registration order and the first with an id wins, which matters when an
  // item matches both a base class and its subclass.
  for (const auto& read : carListables_) {
    if (const auto id = read(item)) return id;
  }
  return std::nullopt;
}

bool MysteryBoxListableClasses::IsRewardCarListable(
    const IInventoryItemMysteryBoxListable& item) const {
  for (const auto& rewardClass : rewardCarListables_) {
    if (rewardClass.is(item)) return true;
  }
  return false;
}

std::shared_ptr<IRewardCar> MysteryBoxListableClasses::RewardCarOf(
    const IInventoryItemMysteryBoxListable& item) const {
  for (const auto& rewardClass : rewardCarListables_) {
    // The first matching class decides, even if its car is null, so null alone does not mean
    // unregistered; IsRewardCarListable tells the two apart. The is test must come before read,
    // whose reference cast throws on another type.
    if (rewardClass.is(item)) return rewardClass.read(item);
  }
  return nullptr;
}
