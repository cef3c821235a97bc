// A world for the scene load configurations and the car and race setups: the engine request
// queue's world (unityqueue::UnityQueueTest) over the car steps' small catalogue, a player who
// drives car 1, a garage bundle and a Los Angeles track, and Text(), which gives every step of
// those chains as text with the arguments the chain gave it, so tests compare chains as tables.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/unity/steps/race_track_intro_process.h"
#include "app/unity/steps/race_track_race_process.h"
#include "app/unity/steps/unity_cam_effect_fade_to_black_process.h"
#include "app/unity/steps/unity_car_change_processes.h"
#include "app/unity/steps/unity_copy_car_process.h"
#include "app/unity/steps/unity_load_race_track_objects_process.h"
#include "app/unity/steps/unity_load_race_track_opening_process.h"
#include "app/unity/steps/unity_load_race_track_process.h"
#include "app/unity/steps/unity_load_user_car_process.h"
#include "app/unity/unity_bridge_slots.h"
#include "app/unity/unity_step_classes.h"
#include "model/car.h"
#include "model/car_color.h"
#include "model/car_part.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/wheel.h"
#include "player/user_data_manager.h"
#include "scene/tracks/race_track.h"
#include "tests/app/unity_car_steps_fixture.h"
#include "tests/app/unity_queue_fixture.h"

namespace setups {

using unityqueue::Flag;

// Gives the CarID, the catalogue's number for the car, and not the owned car's id. A missing car
// becomes the text "null", so a table row can expect it and a test doesn't crash on it.
inline std::string Id(const std::shared_ptr<SSUserCar>& car) {
  return car ? std::to_string(car->CarID) : "null";
}

// Tries one dynamic_cast after another, and the first match decides the text. A cast also succeeds
// for a class derived from the one named, so a derived step has to be tested above its base or it
// would be printed as the base, without its own arguments. Put a new step class above any base of
// it that is listed here.
inline std::string Text(const AbstractProcess& step) {
  using std::to_string;
  // Prints the owned car's UserCarID, where the two SSUserCar steps below print a CarID. The
  // request id appears just when it is above 0: id 12 ends the text with ", id 12)", while id 0
  // ends it after the ground flag. Rows for requests without an id therefore leave that part out.
  if (const auto* s = dynamic_cast<const UnityLoadUserCarProcess*>(&step))
    return "UnityLoadUserCarProcess(car " +
           (s->userCar ? to_string(s->userCar->UserCarID) : std::string("null")) + ", slot " +
           to_string(s->carPosition) + ", " + s->materialName + ", " + s->environmentName +
           ", race " + Flag(s->isRaceReady) + ", progress " + Flag(s->reportsProgress) +
           ", ground " + Flag(s->placeOnGround) + (s->requestID > 0 ? ", id " + to_string(s->requestID) : "") +
           ")";
  // Has a layer in place of a slot, and prints its request id even when that is 0.
  if (const auto* s = dynamic_cast<const UnityLoadSSUserCarWithSpriteProcess*>(&step))
    return "UnityLoadSSUserCarWithSpriteProcess(car " + Id(s->ssUserCar) + ", " + s->materialName +
           ", " + s->environmentName + ", race " + Flag(s->isRaceReady) + ", progress " +
           Flag(s->reportsProgress) + ", ground " + Flag(s->placeOnGround) + ", id " +
           to_string(s->requestID) + ", layer " + to_string(s->layer) + ")";
  // Parts, wheel and tire share one overrides flag, which is on as soon as one of the three is
  // set. A table can thus tell that something was overridden, but not which of them.
  if (const auto* s = dynamic_cast<const UnityLoadSSUserCarProcess*>(&step))
    return "UnityLoadSSUserCarProcess(car " + Id(s->ssUserCar) + ", slot " +
           to_string(s->carPosition) + ", " + s->materialName + ", " + s->environmentName +
           ", race " + Flag(s->isRaceReady) + ", progress " + Flag(s->reportsProgress) +
           ", overrides " + Flag(s->parts || s->wheel || s->tire) + ", size " +
           to_string(s->wheelSize) + ", id " + to_string(s->requestID) + ")";
  // Holds a bare car id and no car object, so there is no null car to guard against. A missing
  // colour reads "none", and the request id follows the same above-0 rule as in the first step.
  if (const auto* s = dynamic_cast<const UnityLoadCarProcess*>(&step))
    return "UnityLoadCarProcess(car " + to_string(s->carID) + ", slot " +
           to_string(s->carPosition) + ", " + s->materialName + ", " + s->environmentName +
           ", race " + Flag(s->isRaceReady) + ", parts " + Flag(s->parts != nullptr) + ", size " +
           to_string(s->wheelSize) + ", colour " +
           (s->color ? to_string(s->color->ID()) : std::string("none")) +
           (s->requestID > 0 ? ", id " + to_string(s->requestID) : "") + ")";
  // The dumped arguments follow the class name directly, with no parentheses added.
  if (const auto* s = dynamic_cast<const UnregisteredClassStep*>(&step))
    return s->ClassName() + s->arguments.dump();
  if (const auto* s = dynamic_cast<const UnityLoadRaceTrackOpeningProcess*>(&step))
    return std::string("UnityLoadRaceTrackOpeningProcess(") + (s->track ? "track" : "null") + ")";
  if (const auto* s = dynamic_cast<const UnityLoadRaceTrackProcess*>(&step))
    return std::string("UnityLoadRaceTrackProcess(") + (s->track ? "track" : "null") + ")";
  if (dynamic_cast<const UnityLoadRaceTrackObjectsProcess*>(&step))
    return "UnityLoadRaceTrackObjectsProcess";
  if (dynamic_cast<const RaceTrackRaceProcess*>(&step)) return "RaceTrackRaceProcess";
  if (const auto* s = dynamic_cast<const UnityRepositionCarProcess*>(&step))
    return "UnityRepositionCarProcess(" + to_string(s->carPosition) + ")";
  if (const auto* s = dynamic_cast<const UnityCopyCarProcess*>(&step))
    return "UnityCopyCarProcess(" + to_string(s->fromPosition) + ", " + to_string(s->toPosition) +
           ", " + Flag(s->isRaceReady) + ")";
  if (dynamic_cast<const UnityCamEffectNoneProcess*>(&step)) return "UnityCamEffectNoneProcess";
  if (const auto* s = dynamic_cast<const UnityCamEffectFadeToBlackProcess*>(&step)) {
    std::string seconds = to_string(s->duration);
    // std::to_string writes a floating-point duration with six decimals, and the zeros at the end
    // are cut here. 0.5 goes from "0.500000" to "0.5", but 1 goes from "1.000000" to "1.", since
    // the point is not a zero and stays. Expected texts have to be written with that point.
    seconds.erase(seconds.find_last_not_of('0') + 1);
    return "Fade(" + seconds + ", '" + s->notificationName + "')";
  }
  if (const auto* s = dynamic_cast<const UnitySetCamOperatorProcess*>(&step)) {
    // Returns just for an intro operator. With another operator, or none, the step falls through
    // to the checks below and ends at Describe when none of them fits.
    if (s->camOperator && dynamic_cast<const RaceTrackIntroProcess*>(s->camOperator.get()))
      return "UnitySetCamOperatorProcess(new RaceTrackIntroProcess)";
  }
  if (const auto* s = dynamic_cast<const UnitySwapCarColorProcess*>(&step))
    return "UnitySwapCarColorProcess(" + (s->color ? to_string(s->color->ID()) : std::string("null")) +
           ", " + to_string(s->carPosition) + ")";
  if (const auto* s = dynamic_cast<const UnitySwapCarPartProcess*>(&step))
    return "UnitySwapCarPartProcess(" + (s->part ? to_string(s->part->ID()) : std::string("null")) +
           ", " + to_string(s->carPosition) + ")";
  if (const auto* s = dynamic_cast<const UnitySwapWheelProcess*>(&step))
    return "UnitySwapWheelProcess(" + (s->wheel ? to_string(s->wheel->WheelID()) : std::string("null")) +
           ", size " + to_string(s->wheelSize) + ", car " + to_string(s->carID) + ", " +
           to_string(s->carPosition) + ")";
  if (const auto* s = dynamic_cast<const UnitySwapTireProcess*>(&step))
    return "UnitySwapTireProcess(" + to_string(s->carPosition) + ")";
  if (const auto* s = dynamic_cast<const PauseUnityProcess*>(&step))
    return "PauseUnityProcess(" + Flag(s->shouldPause) + ")";
  // Must stay below the concrete steps: one that is itself a parent would otherwise be printed as
  // a list of its children. Children are turned into text by calling Text again, so chains nest:
  // children A and B give "[A; B]", and a parent without children gives "[]".
  if (const auto* s = dynamic_cast<const AbstractParentProcess*>(&step)) {
    std::string text = "[";
    // Manager() can't be called on a const step, hence the cast. The queue is just read here.
    auto& manager = const_cast<AbstractParentProcess*>(s)->Manager();
    for (const auto& child : manager.queuedProcesses()) {
      // The text starts as "[", so a size above 1 means that a child is already in it and a
      // separator is due.
      text += (text.size() > 1 ? "; " : "") + Text(*child);
    }
    return text + "]";
  }
  // Steps that no branch above has returned for are left to the queue fixture's own description.
  return unityqueue::Describe(step);
}

// Gives one string for each direct child, in queue order. A nested chain stays a single string in
// Text's brackets, so the length of the list is the number of top-level steps. The chain must not
// be null.
inline std::vector<std::string> Steps(const std::shared_ptr<EmptyParentProcess>& chain) {
  std::vector<std::string> steps;
  for (const auto& child : chain->Manager().queuedProcesses()) steps.push_back(Text(*child));
  return steps;
}

// The version is fixed at 1, so assets made here differ by file name alone.
inline std::shared_ptr<UnityAsset> Asset(const std::string& name) {
  MiniDataTypes::MiniUnityAsset record;
  record.set_filename(name);
  record.set_asset_version(1);
  return std::make_shared<UnityAsset>(record);
}

class SetupsTest : public unityqueue::UnityQueueTest {
 protected:
  // A constructor can't use ASSERT_TRUE, which returns from the function on failure, so a
  // catalogue that can't be written is reported with EXPECT_TRUE and construction goes on.
  SetupsTest() {
    EXPECT_TRUE(carsteps::WriteCatalogue());
    manager.assetGarage = Asset("garage_environment_a");
    manager.assetShowroom = Asset("showroom_environment_a");
    manager.trackLosAngeles = std::make_shared<RaceTrack>();
    manager.trackLosAngeles->SetTrack(Asset("losangeles_track"));
    manager.CurrentTrackCity = 0;
    // Puts default slots in place of whatever an earlier case left in the bridge.
    UnityBridge() = UnityBridgeSlots{};
    // The player lives as long as the process: each case starts with a new one, carless.
    UserDataManager::SharedInstance().SetUser(nullptr);
  }
  // The manager lives as long as the process: the environments and track named above, which no
  // host serves, go with the case.
  ~SetupsTest() override {
    manager.assetGarage = nullptr;
    manager.assetShowroom = nullptr;
    manager.trackLosAngeles = nullptr;
  }
  // The player drives owned car 7, a car 1.
  std::shared_ptr<UserCar> GivePlayerACar(int32_t carId = 1) {
    // Call this once in a case: a second call would add another car under the same owned id 7.
    // CarID and UserCarID differ by default (1 and 7), so a step that was given the wrong one of
    // the two shows up in the text.
    auto user = UserDataManager::SharedInstance().User();
    auto car = std::make_shared<UserCar>();
    car->UserCarID = 7;
    car->CarID = carId;
    car->BodyColorID = 3;
    car->User = user;
    user->Cars.push_back(car);
    // Has to equal the UserCarID above, as this number is what names the pushed car as the one
    // being driven.
    user->CurrentUserCarID = 7;
    return car;
  }
  // Sets nothing but the CarID, which is the part of the car that Id() prints.
  static std::shared_ptr<SSUserCar> Racer(int32_t carId) {
    auto car = std::make_shared<SSUserCar>();
    car->CarID = carId;
    return car;
  }
  // Keeps the queue busy so that new requests wait and their chains can be read.
  void HoldQueue(bool abortable = false) {
    // Call this before making the request under test. Waiting() reads requests that are still
    // queued, so something else has to occupy the queue first.
    manager.AddProcessToQueue(Chain({Step("hold", true)}), false, abortable, nullptr);
  }
  std::vector<std::string> Waiting() const {
    // Looks at the newest request alone, so call it right after making the request to be checked.
    // At least one request must be waiting, because back() on an empty queue is undefined.
    auto steps = Steps(manager.requestQueue().back().Process);
    steps.pop_back();  // the completion step
    return steps;
  }

  // Whether a warning or error contained the text.
  bool Logged(std::string_view text) const {
    // The text has to lie within a single line; a match is not looked for across two lines.
    for (const auto& line : logCapture.breadcrumbs()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  static constexpr const char* kDismiss = "DismissUnityOverlayProcess(true)";
};

}  // namespace setups
