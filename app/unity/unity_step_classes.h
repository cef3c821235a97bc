// The class-name registry of engine-bridge steps that folders above the bridge own (the
// dealership's showroom step, the garage's upgrade-screen step), and the class-name registry of
// the mystery box's listable prizes. A chain asks for such a step by class name with its
// arguments; an unregistered name gives a stand-in that keeps the arguments, logs and completes,
// so the chain goes on. A listable is recognised only through a registered class. Main thread
// only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/unity/steps/placeholder_step.h"

class AbstractProcess;
class IInventoryItemMysteryBoxListable;
class IRewardCar;

// The step classes made by name, with their arguments.
namespace UnityStepClassNames {
// Arguments "path" (text) and "id" (int).
inline constexpr std::string_view ShowShowroomProcess = "ShowShowroomProcess";
// Arguments "path" and "host" (texts).
inline constexpr std::string_view ShowCarUpgradeProcess = "ShowCarUpgradeProcess";
}  // namespace UnityStepClassNames

// Stands in for a step class nobody registered: keeps the class name and arguments.
class UnregisteredClassStep : public PlaceholderStep {
 public:
  UnregisteredClassStep(std::string_view className, nlohmann::ordered_json arguments)
      : PlaceholderStep(className), arguments(std::move(arguments)) {}
  nlohmann::ordered_json arguments;
};

class UnityStepClasses {
 public:
  using Factory = std::function<std::shared_ptr<AbstractProcess>(const nlohmann::ordered_json&)>;

  static UnityStepClasses& SharedInstance();

  // An empty name, a null factory or a name already taken is refused with an error (false).
  bool Register(const std::string& className, Factory make);
  void Unregister(std::string_view className);
  // The registered step, or an UnregisteredClassStep (the step logs when it runs). A factory
  // answering null gives the stand-in too, with an error.
  std::shared_ptr<AbstractProcess> Make(std::string_view className,
                                        const nlohmann::ordered_json& arguments) const;

 private:
  UnityStepClasses() = default;
  std::map<std::string, Factory, std::less<>> factories_;
};

// The mystery box's listable prizes that carry a car. The store registers its classes; the
// preview recognises an item by them (a subclass counts as its registered class).
class MysteryBoxListableClasses {
 public:
  using CarIDReader = std::function<std::optional<int32_t>(const IInventoryItemMysteryBoxListable&)>;
  using RewardCarReader =
      std::function<std::shared_ptr<IRewardCar>(const IInventoryItemMysteryBoxListable&)>;

  static MysteryBoxListableClasses& SharedInstance();

  // A stock-car prize: T's catalogue car id.
  template <class T>
  void RegisterCarListable(std::function<int32_t(const T&)> carID) {
    carListables_.push_back([carID](const IInventoryItemMysteryBoxListable& item) {
      const auto* listable = dynamic_cast<const T*>(&item);
      return listable ? std::optional<int32_t>(carID(*listable)) : std::nullopt;
    });
  }
  // A reward-car prize: T's reward car (which may be null).
  template <class T>
  void RegisterRewardCarListable(std::function<std::shared_ptr<IRewardCar>(const T&)> rewardCar) {
    rewardCarListables_.push_back(
        {[](const IInventoryItemMysteryBoxListable& item) {
           return dynamic_cast<const T*>(&item) != nullptr;
         },
         [rewardCar](const IInventoryItemMysteryBoxListable& item) {
           return rewardCar(dynamic_cast<const T&>(item));
         }});
  }

  // The car id when the item is of a registered stock-car class.
  std::optional<int32_t> CarIDOf(const IInventoryItemMysteryBoxListable& item) const;
  bool IsRewardCarListable(const IInventoryItemMysteryBoxListable& item) const;
  // The reward car of an item of a registered reward-car class; null otherwise.
  std::shared_ptr<IRewardCar> RewardCarOf(const IInventoryItemMysteryBoxListable& item) const;

 private:
  struct RewardCarClass {
    std::function<bool(const IInventoryItemMysteryBoxListable&)> is;
    RewardCarReader read;
  };
  MysteryBoxListableClasses() = default;
  std::vector<CarIDReader> carListables_;
  std::vector<RewardCarClass> rewardCarListables_;
};
