// The engine bridge's car and race setups: loads into a given car object, garage and showroom
// loads with the shown-car bookkeeping, swaps (the skip-focus switch set at the call), inventory
// previews and their undo as tables, the lobby and race chains, the idle-user step and the
// camera pause.
#include <gtest/gtest.h>

#include "model/inventory_item_kinds.h"
#include "model/reward_packages.h"
#include "model/ss_user.h"
#include "model/user_part.h"
#include "model/wheel_and_tire_configuration.h"
#include "scene/camera/camera_effects.h"
#include "scene/camera/camera_settings.h"
#include "scene/camera/fade_to_black_manager.h"
#include "scene/camera/race_lobby_cam_operators.h"
#include "scene/direction/scene_director.h"
#include "scene/direction/setable_cam_operator_scene_direction.h"
#include "staticdata/static_data_manager.h"
#include "tests/app/unity_setups_fixture.h"

namespace setups {
namespace {

// A wheel item of the given catalogue wheel.
class WheelItem : public InventoryItem {
 public:
  using InventoryItem::InventoryItem;
  // This override is all that marks the item as a wheel; the id comes in through the inherited
  // constructor.
  AwardableEnum ItemType() const override { return AwardableEnum::Wheel; }
};

class CarSetupsTest : public SetupsTest {
 protected:
  // The player's car 1 with hood 1111 (category 11) fitted, colour 3, wheel 4001 at 18 inches.
  std::shared_ptr<UserCar> GivePlayerAFittedCar() {
    auto car = GivePlayerACar();
    auto hood = std::make_shared<UserCarPart>();
    hood->PartID = 1111;
    // Undoing a previewed hood puts back this installed part, so the tests below expect 1111 to
    // return.
    hood->Installed = true;
    car->UserCarParts.push_back(hood);
    car->WheelAndTireConfiguration = std::make_shared<WheelAndTireConfiguration>();
    car->WheelAndTireConfiguration->InstalledWheels = std::make_shared<UserWheel>();
    car->WheelAndTireConfiguration->InstalledWheels->WheelID = 4001;
    // 18 differs from the 17 inches a catalogue wheel gets when no size is given, so the tables
    // can tell a restored wheel from a newly previewed one.
    car->WheelAndTireConfiguration->InstalledWheels->Diameter = 18;
    return car;
  }
  // A car sprite in slot 0 of the scene.
  CarSprite* SpriteInSlot0() {
    // The sprite is found by the name of its object, so it has to carry the first of the slot
    // names to stand for slot 0.
    GameObject* object = GameObject::Create(std::string(UnityTexts::CarSpriteObjectNames[0]));
    return object->AddComponent<carsteps::ScriptedCarSprite>();
  }
  // The ids are not checked against the catalogue here, which lets the tables use 9999 for an item
  // that does not exist.
  static std::shared_ptr<InventoryItem> Part(int32_t id) {
    return std::make_shared<InventoryItemCarPart>(id);
  }
  static std::shared_ptr<InventoryItem> Paint(int32_t id) {
    return std::make_shared<InventoryItemPaint>(id);
  }
  static std::shared_ptr<InventoryItem> WheelOf(int32_t id) {
    return std::make_shared<WheelItem>(id);
  }
};

TEST_F(CarSetupsTest, LoadsIntoAGivenCarObject) {
  CarSprite* sprite = SpriteInSlot0();
  auto car = GivePlayerACar();
  // The queue is held so that the chains stay unrun and can be read. Waiting() gives the steps of
  // the newest request only.
  HoldQueue();
  // Refused: nothing queued, 0 returned.
  EXPECT_EQ(manager.LoadUserCarForCarSprite(nullptr, sprite, "m", "e", false, true, true, 2), 0);
  EXPECT_EQ(manager.LoadUserCarForCarSprite(car, nullptr, "m", "e", false, true, true, 2), 0);
  EXPECT_EQ(manager.LoadSSUserCarForCarSprite(nullptr, sprite, "m", "e", false, true, true, 2), 0);
  EXPECT_TRUE(manager.requestQueue().empty());
  EXPECT_TRUE(Logged("no car or no car object"));

  // The id is 1 although three calls were made before: a refused load uses up no number.
  EXPECT_EQ(manager.LoadUserCarForCarSprite(car, sprite, "m", "e", true, false, true, 5), 1);
  EXPECT_EQ(Waiting(), (std::vector<std::string>{
                           "Fade(0., '')",
                           "UnityLoadUserCarProcess(car 7, slot 0, m, e, race true, progress "
                           "false, ground true, id 1)"}));
  // The next number of the same counter, so both kinds of load share it. Here the last argument,
  // 5, shows up in the step as the layer.
  EXPECT_EQ(manager.LoadSSUserCarForCarSprite(Racer(2), sprite, "m", "e", false, true, false, 5),
            2);
  EXPECT_EQ(Waiting(), (std::vector<std::string>{
                           "Fade(0., '')",
                           "UnityLoadSSUserCarWithSpriteProcess(car 2, m, e, race false, progress "
                           "true, ground false, id 2, layer 5)"}));
  // The two flags are separate: a load into a given object may be cancelled but not aborted,
  // unlike the inventory loads of the next test.
  EXPECT_TRUE(manager.requestQueue().back().CanBeCancelled);
  EXPECT_FALSE(manager.requestQueue().back().CanBeAborted);
}

// shownUserCar and shownCar record what was last asked for. They are written during the call, so
// they can be checked here while the queue is held and no car has been loaded.
TEST_F(CarSetupsTest, GarageAndShowroomLoadsKeepTrackOfTheShownCar) {
  auto playerCar = GivePlayerACar();
  auto& catalogue = StaticDataManager::SharedInstance();
  HoldQueue();
  // The player's current car, set when asked, not when the chain runs.
  EXPECT_EQ(manager.LoadUserCar(nullptr), 1);
  EXPECT_EQ(manager.shownUserCar, playerCar);
  EXPECT_EQ(Waiting(), (std::vector<std::string>{
                           "UnityLoadSSUserCarProcess(car 1, slot 0, car_materials, garage, race "
                           "false, progress false, overrides false, size 0, id 1)"}));
  // A car without an owner gets the signed-in player.
  auto stray = std::make_shared<UserCar>();
  stray->CarID = 2;
  EXPECT_EQ(manager.LoadUserCar(stray), 2);
  // User is a weak pointer, so it has to be locked to be compared.
  EXPECT_EQ(stray->User.lock(), UserDataManager::SharedInstance().User());

  // This load sets shownCar only. It also takes no load number, which is why the next numbered
  // load below gets 3 after 1 and 2.
  manager.LoadShowroomCarWithColor(catalogue.CarByCarID(2), catalogue.CarColorForCarColorID(8));
  EXPECT_EQ(manager.shownCar->CarID(), 2);
  EXPECT_EQ(manager.shownUserCar, stray) << "the showroom load left the player's car alone";
  EXPECT_EQ(Waiting(), (std::vector<std::string>{
                           "UnityLoadCarProcess(car 2, slot 0, car_materials, stockcar, race "
                           "false, parts false, size 0, colour 8)"}));

  EXPECT_EQ(manager.LoadCarWithInventoryPart(catalogue.CarByCarID(1), nullptr), 3);
  // A catalogue car with an inventory part replaces the player's car as the shown one, so
  // shownUserCar is cleared; the mirror call below clears shownCar instead.
  EXPECT_EQ(manager.shownUserCar, nullptr);
  EXPECT_EQ(manager.shownCar->CarID(), 1);
  EXPECT_TRUE(manager.requestQueue().back().CanBeAborted);
  // Three loads were waiting before this one. An inventory load drops them, so only the latest
  // choice is left to run.
  EXPECT_EQ(manager.requestQueue().size(), 1u) << "the waiting loads were cleared";

  EXPECT_EQ(manager.LoadUserCarWithInventoryPart(nullptr, nullptr), 4);
  EXPECT_EQ(manager.shownCar, nullptr);
  EXPECT_EQ(manager.shownUserCar, playerCar);

  // The size is taken first, since the two calls with null must leave the queue exactly as it was.
  const size_t waiting = manager.requestQueue().size();
  manager.LoadUnityShowroomCustomCar(nullptr);
  manager.LoadUnitySSShowroomCar(nullptr);
  EXPECT_EQ(manager.requestQueue().size(), waiting);
  auto custom = std::make_shared<CustomCar>();
  custom->CarID = 2;
  custom->BodyColorID = 8;
  // The custom car brings its own wheel size and colour: the step shows size 19, colour 8 and
  // parts true, where the plain showroom load had size 0 and parts false.
  custom->WheelSize = 19;
  manager.LoadUnityShowroomCustomCar(custom);
  EXPECT_EQ(manager.shownCar->CarID(), 2);
  EXPECT_EQ(Waiting(), (std::vector<std::string>{
                           "UnityLoadCarProcess(car 2, slot 0, car_materials, stockcar, race "
                           "false, parts true, size 19, colour 8)"}));
}

TEST_F(CarSetupsTest, SwapsSetTheSkipFocusSwitchAtOnceThenPauseSwapPause) {
  CarSprite* sprite = SpriteInSlot0();
  auto& catalogue = StaticDataManager::SharedInstance();
  HoldQueue();
  // The switch on the sprite is already set when this call returns, though the held queue has not
  // run the swap. The queued chain unpauses first, swaps, and then sets the pause asked for.
  manager.ChangeCarColor(catalogue.CarColorForCarColorID(3), 0, true, true);
  EXPECT_TRUE(sprite->skipPartChangeCameraFocus);
  EXPECT_EQ(Waiting(),
            (std::vector<std::string>{"PauseUnityProcess(false)", "UnitySwapCarColorProcess(3, 0)",
                                      "PauseUnityProcess(true)"}));
  manager.ChangeCarPart(catalogue.CarPartByCarPartID(1101), 0, false);
  // The switch is written on each swap, not just turned on: the value left by the colour change is
  // overwritten with false.
  EXPECT_FALSE(sprite->skipPartChangeCameraFocus);
  EXPECT_EQ(Waiting(), (std::vector<std::string>{"PauseUnityProcess(false)",
                                                 "UnitySwapCarPartProcess(1101, 0)",
                                                 "PauseUnityProcess(false)"}));
  // Turns the switch on again for slot 0, which gives the tire swap in slot 1 something it could
  // wrongly reset.
  manager.ChangeCarWheel(catalogue.WheelByWheelID(4002), 19, 1, 0, true, true);
  EXPECT_EQ(Waiting()[1], "UnitySwapWheelProcess(4002, size 19, car 1, 0)");
  manager.ChangeCarTire(nullptr, 1, false);
  EXPECT_EQ(Waiting()[1], "UnitySwapTireProcess(1)");
  EXPECT_TRUE(sprite->skipPartChangeCameraFocus) << "another slot's swap changed slot 0";
  manager.ChangeCarTire(nullptr, 7, false);  // no such slot: only queued
  // One request each for colour, part, wheel and the two tires: swaps line up behind each other
  // and do not clear the queue.
  EXPECT_EQ(manager.requestQueue().size(), 5u);
}

// A preview first takes back the previous one, but only if the new item does not cover it anyway.
// Here the undo restores what is fitted on the player's car: hood 1111, colour 3, and wheel 4001
// at 18 inches.
TEST_F(CarSetupsTest, PreviewUndoOnThePlayersCar) {
  auto car = GivePlayerAFittedCar();
  HoldQueue();
  const std::string restoredHood = "UnitySwapCarPartProcess(1111, 0)";
  // Each row gives the item previewed before, the item to preview now, and the steps expected. The
  // call below takes the two items the other way round, new before old.
  const struct {
    std::shared_ptr<InventoryItem> oldItem;
    std::shared_ptr<InventoryItem> newItem;
    std::vector<std::string> steps;
  } rows[] = {
      {nullptr, Part(1203), {"UnitySwapCarPartProcess(1203, 0)"}},
      {Paint(8),
       Part(1203),
       {"UnitySwapCarColorProcess(3, 0)", "UnitySwapCarPartProcess(1203, 0)"}},
      {Part(1203), Part(1101), {"UnitySwapCarPartProcess(1101, 0)"}},
      {Part(1203), Part(1102), {restoredHood, "UnitySwapCarPartProcess(1102, 0)"}},
      {Part(1203), Paint(8), {"UnitySwapCarColorProcess(8, 0)"}},
      {Part(1203), nullptr, {restoredHood}},
      {WheelOf(4002),
       Paint(8),
       {"UnitySwapWheelProcess(4001, size 18, car 1, 0)", "UnitySwapCarColorProcess(8, 0)"}},
      {WheelOf(4002), WheelOf(4001), {"UnitySwapWheelProcess(4001, size 17, car 1, 0)"}},
      {Paint(3), Paint(8), {"UnitySwapCarColorProcess(8, 0)"}},
      {Paint(8), nullptr, {"UnitySwapCarColorProcess(3, 0)"}},
      // Unknown ids add no step.
      {nullptr, Part(9999), {}},
      {nullptr, WheelOf(9999), {}},
      {nullptr, Paint(9999), {}},
  };
  for (const auto& row : rows) {
    manager.ChangeInventoryPartOnUserCar(car, row.newItem, row.oldItem);
    // The row number is worked out from the element's address, so the loop must bind the row by
    // reference; a copy would give a meaningless number.
    EXPECT_EQ(Waiting(), row.steps) << "row " << (&row - rows);
  }
  // A given size is kept.
  manager.ChangeInventoryPartOnUserCar(car, WheelOf(4001), 20, nullptr);
  EXPECT_EQ(Waiting(),
            (std::vector<std::string>{"UnitySwapWheelProcess(4001, size 20, car 1, 0)"}));
}

// On a catalogue car the undo goes back to the car's defaults: springs 1121, colour 3 and wheel
// 4001 at 17 inches. The player's table restores an installed hood instead, so the same pair of
// items can give different steps.
TEST_F(CarSetupsTest, PreviewUndoOnAStockCar) {
  auto stockCar = StaticDataManager::SharedInstance().CarByCarID(1);
  HoldQueue();
  const struct {
    std::shared_ptr<InventoryItem> oldItem;
    std::shared_ptr<InventoryItem> newItem;
    std::vector<std::string> steps;
  } rows[] = {
      // Springs 1201 (category 21) then a grille: the car's own springs 1121 come back.
      {Part(1201),
       Part(1102),
       {"UnitySwapCarPartProcess(1121, 0)", "UnitySwapCarPartProcess(1102, 0)"}},
      // A category without a default part restores nothing.
      {Part(1203), Part(1102), {"UnitySwapCarPartProcess(1102, 0)"}},
      {Part(1203), Part(1101), {"UnitySwapCarPartProcess(1101, 0)"}},
      {Paint(8),
       WheelOf(4002),
       {"UnitySwapCarColorProcess(3, 0)", "UnitySwapWheelProcess(4002, size 17, car 1, 0)"}},
      {WheelOf(4002), nullptr, {"UnitySwapWheelProcess(4001, size 17, car 1, 0)"}},
      {Part(1203), Paint(8), {"UnitySwapCarColorProcess(8, 0)"}},
      {Paint(3), Paint(8), {"UnitySwapCarColorProcess(8, 0)"}},
      {nullptr, Part(1102), {"UnitySwapCarPartProcess(1102, 0)"}},
  };
  for (const auto& row : rows) {
    manager.ChangeInventoryPartOnCar(stockCar, row.newItem, row.oldItem);
    EXPECT_EQ(Waiting(), row.steps) << "row " << (&row - rows);
  }
}

// These texts are compared with the steps' own descriptions character by character, so a change in
// how a step describes itself has to be made here too.
const std::string kFade = "Fade(1.5, 'CameraFadeCompleteNotification')";
const std::string kReset = "UnitySetSceneDirectorProcess(ResetRaceSceneDirection, '')";
const std::string kStarted = "UnitySetCamOperatorProcess(ChallengeStartedCamOperator, '')";
// The id is fixed at -1: car loads inside these chains carry no load number, unlike the loads
// whose call returns one.
std::string RaceCar(const std::string& car, int slot) {
  return "UnityLoadSSUserCarProcess(car " + car + ", slot " + std::to_string(slot) +
         ", car_materials, race, race true, progress true, overrides false, size 0, id -1)";
}

TEST_F(CarSetupsTest, RaceSetupChains) {
  HoldQueue();
  // Both values are run because the dismiss step sits in the middle of the common ending, after
  // the camera operator and before the notification; false must drop that step and nothing else.
  for (const bool dismiss : {true, false}) {
    const std::vector<std::string> end =
        dismiss ? std::vector<std::string>{kStarted, kDismiss, "DispatchNotificationProcess(done)"}
                : std::vector<std::string>{kStarted, "DispatchNotificationProcess(done)"};
    // The head is taken by value, so the ending can be appended to it without a second list.
    auto with = [&](std::vector<std::string> head) {
      head.insert(head.end(), end.begin(), end.end());
      return head;
    };
    // The second racer goes to slot 0 and the first to slot 1, so the order of the arguments is
    // not the order of the slots.
    manager.LoadSSUserCarsForSpectatorRace(Racer(1), Racer(2), "done", dismiss);
    EXPECT_EQ(Waiting(),
              with({kFade, kReset, "RaceTrackRaceProcess", RaceCar("2", 0), RaceCar("1", 1)}));
    // Only the opponent is loaded. In place of a second load stands a copy step, which puts the
    // player's own car into the race.
    manager.LoadSSUserCarAndOwnCarForRace(Racer(2), "done", dismiss);
    EXPECT_EQ(Waiting(), with({kFade, kReset, "RaceTrackRaceProcess", RaceCar("2", 0),
                               "UnityCopyCarProcess(2, 1, true)"}));
    // Nothing is loaded here: the opponent's car must already be in slot 0, as it is only moved
    // back into position.
    manager.LoadOwnCarForRaceAndRepositionOpponentCar("done", dismiss);
    EXPECT_EQ(Waiting(), with({kFade, kReset, "RaceTrackRaceProcess",
                               "UnityRepositionCarProcess(0)", "UnityCopyCarProcess(2, 1, true)"}));
    // The campaign chain has no RaceTrackRaceProcess step. The null and zero arguments add no step
    // of their own.
    manager.LoadSSUserCarsForCampaignRace(Racer(2), nullptr, nullptr, 0, nullptr, "done", dismiss);
    EXPECT_EQ(Waiting(), with({kFade, kReset, RaceCar("2", 0), "UnityCopyCarProcess(2, 1, true)"}));
  }
  // The track step comes ahead of the fade here, unlike in the chains above. The intro loads no
  // car but repositions slots 0 and 1, the two slots LoadUnityDriversChallenge fills.
  manager.StartDriversChallengeIntro(Racer(1), Racer(2), "done");
  EXPECT_EQ(Waiting(),
            (std::vector<std::string>{
                "RaceTrackRaceProcess", kFade, kReset, "UnityRepositionCarProcess(0)",
                "UnityRepositionCarProcess(1)", kStarted, "DispatchNotificationProcess(done)"}));
  manager.LoadUnityDriversChallenge(Racer(1), Racer(2), "done");
  EXPECT_EQ(Waiting(),
            (std::vector<std::string>{
                "RaceTrackRaceProcess",
                "UnitySetSceneDirectorProcess(DriversChallengeCarPreviewSceneDirection, '')",
                RaceCar("2", 0), RaceCar("1", 1), "DispatchNotificationProcess(done)"}));
  // All requests made in this test are still held, so the loop covers every race chain at once:
  // each may be cancelled, none aborted.
  for (const auto& request : manager.requestQueue()) {
    EXPECT_TRUE(request.CanBeCancelled);
    EXPECT_FALSE(request.CanBeAborted);
  }
}

TEST_F(CarSetupsTest, LobbyViewChains) {
  HoldQueue();
  EXPECT_EQ(manager.LoadUnitySSUserCarForMPView(nullptr, 0, "m", "e", true), 0);
  EXPECT_TRUE(manager.requestQueue().empty());
  // A request made by hand waits first, so a size of 1 after the lobby load can only mean that it
  // was dropped. It takes no load number either, and the lobby load still returns 1.
  manager.AddProcessToQueue(Chain({Step("waiting car load")}), true, false, nullptr);
  EXPECT_EQ(manager.LoadUnitySSUserCarForMPView(Racer(2), 0, "m", "e", true), 1);
  EXPECT_EQ(manager.requestQueue().size(), 1u) << "the waiting load was not cleared";
  // A lobby view can be aborted, in contrast to the race chains.
  EXPECT_TRUE(manager.requestQueue().back().CanBeAborted);
  EXPECT_EQ(Waiting(), (std::vector<std::string>{
                           kReset, "UnityUnloadCarsProcess",
                           "UnityLoadSSUserCarProcess(car 2, slot 0, m, e, race true, progress "
                           "true, overrides false, size 0, id 1)",
                           "UnitySetCamOperatorProcess(new RaceTrackIntroProcess)"}));

  // Without a racer the call leaves the earlier lobby request in place.
  manager.LoadUnitySSUserCarForCampaignLobbyView(nullptr, 0, "m", "e", true);
  EXPECT_EQ(manager.requestQueue().size(), 1u);
  // This variant fades first, and the old cars are unloaded before the new one is loaded. It
  // returns no number, so its load step carries id -1.
  manager.LoadUnitySSUserCarForCampaignLobbyView(Racer(2), 1, "m", "e", false);
  EXPECT_EQ(Waiting(), (std::vector<std::string>{
                           "Fade(0.5, '')", kReset, "UnityUnloadCarsProcess",
                           "UnitySetCamOperatorProcess(RaceLobbyInspectCarCamOperator, '')",
                           "UnityLoadSSUserCarProcess(car 2, slot 1, m, e, race false, progress "
                           "true, overrides false, size 0, id -1)",
                           "UnityCamEffectNoneProcess"}));

  auto user = std::make_shared<SSUser>();
  user->SsUserCar = Racer(2);
  // The chain sets up direction, car, track and camera while the screen is faded out; the dismiss
  // step has to stay last so that the picture returns only when all of it is in place.
  manager.StartUnityRaceLobbyIdle(user);
  EXPECT_EQ(manager.requestQueue().size(), 1u) << "the waiting loads were not cleared";
  EXPECT_TRUE(manager.requestQueue().back().CanBeAborted);
  EXPECT_EQ(Waiting(), (std::vector<std::string>{
                           kFade, "UnitySetSceneDirectorProcess(MPIdleNoReplaySceneDirection, '')",
                           RaceCar("2", 0), "RaceTrackRaceProcess",
                           "UnitySetCamOperatorProcess(RaceLobbyNotRacingCamOperator, '')",
                           "ExecuteBlockProcess", kDismiss}));
}

TEST_F(CarSetupsTest, TheIdleUserIsShownOnlyWhileTheLobbyIsIdle) {
  auto user = std::make_shared<SSUser>();
  user->SsUserCar = Racer(2);
  // No lobby: nothing.
  manager.StartUnityRaceLobbyIdle(user);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(manager.currentIdleUser, nullptr);
  // The lobby left its idle state by the time the step ran.
  bool idle = true;
  std::vector<std::shared_ptr<SSUser>> shown;
  // The function returns whether the lobby took the user. It reads idle through a reference, so
  // the value counts at the moment the step runs, not when the chain was queued.
  UnityBridge().ShowRaceLobbyIdleUser = [&](const std::shared_ptr<SSUser>& u) {
    if (!idle) return false;
    shown.push_back(u);
    return true;
  };
  manager.StartUnityRaceLobbyIdle(user);
  // Changed after queueing and before the queue runs: a check made already in
  // StartUnityRaceLobbyIdle would see true and show the user wrongly.
  idle = false;
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(manager.currentIdleUser, nullptr);
  EXPECT_TRUE(shown.empty());
  idle = true;
  manager.StartUnityRaceLobbyIdle(user);
  ASSERT_TRUE(RunUntilIdle());
  // The user is recorded only after the function returned true.
  EXPECT_EQ(manager.currentIdleUser, user);
  EXPECT_EQ(shown.size(), 1u);
}

// The other lobby tests compare step names; this one runs the whole chain in the race scene and
// looks at the camera that results.
TEST_F(CarSetupsTest, TheIdleLobbyChainEndsOnAVisibleSwingingShot) {
  engine.LoadScene("race");
  engine.RunFrame();
  engine.RunFrame();
  ASSERT_NE(SceneDirector::Instance(), nullptr);
  auto user = std::make_shared<SSUser>();
  user->SsUserCar = Racer(2);
  manager.StartUnityRaceLobbyIdle(user);
  ASSERT_TRUE(RunUntilIdle(2000));
  engine.RunFrame();
  // The cast gives null if another kind of direction is current, which would mean that the
  // operator set by the chain had nowhere to go.
  auto* setable = dynamic_cast<SetableCamOperatorSceneDirection*>(
      SceneDirector::Instance()->currentDirection.get());
  ASSERT_NE(setable, nullptr);
  auto shot = std::dynamic_pointer_cast<RaceLobbyNotRacingCamOperator>(
      setable->cameraManager->currentOperator);
  ASSERT_NE(shot, nullptr);
  GameObject* pivot = shot->pivotObject.Get();
  ASSERT_NE(pivot, nullptr);
  // Six frames of 0.1 s give the dismissed fade time to clear before the overlay is looked at.
  for (int i = 0; i < 6; ++i) engine.RunFrame();  // 0.6 s
  FadeToBlack* overlay = FadeToBlackManager::Instance().current();
  // No overlay and a fully transparent one both count as a visible picture.
  EXPECT_TRUE(!overlay || overlay->alpha() == 0.0f);
  const float yaw = pivot->transform()->eulerAngles().y;
  // 20 frames are 2 s of swinging. Any change of the yaw passes, whatever its direction or size.
  for (int i = 0; i < 20; ++i) engine.RunFrame();
  EXPECT_NE(pivot->transform()->eulerAngles().y, yaw);  // swinging
}

TEST_F(CarSetupsTest, CameraPauseIsWrittenOnlyWhileADirectorLives) {
  manager.SetCameraIsPaused(true);  // no director: nothing happens
  EXPECT_FALSE(CameraSettings::cameraIsPaused);
  GameObject* cameraObject = GameObject::Create("Main Camera");
  // Adding the component is what makes a director live, so the same call that did nothing above
  // now writes the flag.
  cameraObject->AddComponent<SceneDirector>();
  manager.SetCameraIsPaused(true);
  EXPECT_TRUE(CameraSettings::cameraIsPaused);
  // The flag is static and outlives the test, so this last call also leaves it unpaused for the
  // tests that follow.
  manager.SetCameraIsPaused(false);
  EXPECT_FALSE(CameraSettings::cameraIsPaused);
}

}  // namespace
}  // namespace setups
