// The car steps of the engine bridge against scripted car slots: the definitions each load step
// builds, which notifications complete them, the restart alert and abort rules of a failed load,
// copies, missing input and catalogue misses (told to the load's waiter as a failed load), and
// the swap, placement and unload steps.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <vector>

#include "app/unity/steps/unity_car_change_processes.h"
#include "app/unity/steps/unity_copy_car_process.h"
#include "app/unity/steps/unity_load_car_process.h"
#include "app/unity/steps/unity_load_ss_user_car_process.h"
#include "app/unity/steps/unity_load_user_car_process.h"
#include "app/unity/steps/unity_unload_cars_process.h"
#include "engine/resources.h"
#include "engine/ui/ui_label.h"
#include "ui/widgets/ui_event_button.h"
#include "model/ss_user_car.h"
#include "model/user_car.h"
#include "model/user_part.h"
#include "model/wheel_and_tire_configuration.h"
#include "tests/app/unity_car_steps_fixture.h"
#include "tests/engine/ui/tap_widget.h"

namespace carsteps {
namespace {

using Parts = std::shared_ptr<std::vector<std::shared_ptr<CarPart>>>;

// A definition as one line: parts, brake, suspension, wheel, tyre, colour, wrap and flags.
std::string Describe(const CarDefinition& d) {
  // The whole definition goes into one string so that a single comparison covers each field, and a
  // failure prints both sides in full.
  std::string text = "car " + std::to_string(d.carID()) + " parts";
  // Ids are printed in list order, so an expected string also checks where a replaced part ends
  // up.
  for (const auto& part : d.parts) text += " " + std::to_string(part->id());
  text += " brake " + (d.brake ? std::to_string(d.brake->id()) : std::string("none"));
  // Both numbers are cut to whole ones after springiness is multiplied by ten: a drop of 30 with
  // springiness 0.5 prints as "30/5", and a second decimal of springiness would not show.
  text += " ride " + std::to_string(static_cast<int>(d.rideHeightDrop)) + "/" +
          std::to_string(static_cast<int>(d.springiness * 10));
  // The size follows the wheel id, as in "4001@17", because the same wheel can be fitted at
  // several sizes.
  text += " wheel " + (d.wheel ? std::to_string(d.wheel->id()) + "@" + std::to_string(d.wheel->wheelSize)
                               : std::string("none"));
  text += " tire " + (d.tire ? std::to_string(d.tire->id()) : std::string("none"));
  text += " colour " + std::to_string(d.colourId) + " wrap " + std::to_string(d.wrapId);
  // A flag is printed only when set, so an expected string without "racing" or "ground" also
  // asserts that the flag is false. The layer is printed even at -1.
  text += std::string(d.racing ? " racing" : "") + (d.groundCar ? " ground" : "") + " layer " +
          std::to_string(d.renderLayer);
  return text;
}

// Adds a log search and builders for the steps' inputs to the shared fixture. The steps under test
// get plain ids or catalogue parts from here, and the scripted sprites keep the definitions made
// from them.
class CarStepsTests : public CarStepsTest {
 protected:
  // Matches a piece of text anywhere in a captured line, and looks only at warnings and errors; a
  // message logged at a lower level is not found.
  bool Logged(const std::string& piece) const {
    for (const auto& lines : {logCapture.Warnings(), logCapture.Errors()})
      for (const auto& line : lines)
        if (line.find(piece) != std::string::npos) return true;
    return false;
  }
  // Looks each id up in the catalogue and keeps the order of the ids, which matters because
  // Describe prints parts in order.
  Parts Given(std::initializer_list<int32_t> ids) {
    auto parts = std::make_shared<std::vector<std::shared_ptr<CarPart>>>();
    for (int32_t id : ids) parts->push_back(CatalogPart(id));
    return parts;
  }
  // Builds a racer's car with a fixed 19-inch wheel size, colour 3 and wrap 6, so those values
  // return in each racer expectation, even for car 2, whose catalogue colour is 8. Ids are not
  // checked here, which lets a test pass an unknown part, wheel or car to provoke a catalogue
  // miss.
  std::shared_ptr<SSUserCar> Racer(int32_t car, std::vector<int32_t> parts, int32_t wheel = kWheel) {
    auto racer = std::make_shared<SSUserCar>();
    racer->CarID = car;
    racer->WheelID = wheel;
    racer->Diameter = 19;
    racer->TireID = kTire;
    racer->BodyColorID = 3;
    racer->WrapID = 6;
    std::vector<SSUserCarPart> entries;
    // An entry is built from the bare id, so finding the catalogue part is left to the step.
    for (int32_t id : parts) entries.push_back(SSUserCarPart{id});
    racer->UserCarParts = entries;
    return racer;
  }
};

// Loads go into slot 0, whose sprite does not answer, so each definition is read while its step is
// still waiting. Stage-1 hood 1111 and the parts of categories 23 and 25 are in the catalogue but
// must not appear in the part list.
TEST_F(CarStepsTests, StockDefinitions) {
  struct Case {
    int32_t car;
    std::initializer_list<int32_t> given;
    std::string expected;
  };
  // In the second row 1203 shares category 11 with 1101 and so stands first in its place. Brakes
  // 1202 become the definition's brake while 1175 stays in the list, and the ride values remain
  // those of 1121, size 30 and springiness 0.5.
  const Case cases[] = {
      {1, {}, "car 1 parts 1101 1102 1121 1175 brake 1175 ride 30/5 wheel 4001@17 tire 5001 colour 3 wrap 0 ground layer -1"},
      // The given hood takes the catalogue hood's place; the default springs win over the given.
      {1, {1201, 1202, 1203}, "car 1 parts 1203 1102 1121 1175 brake 1202 ride 30/5 wheel 4001@17 tire 5001 colour 3 wrap 0 ground layer -1"},
      // No default springs: the given size, springiness 0; no brakes at all.
      {2, {1201}, "car 2 parts 2101 brake none ride 50/0 wheel 4001@18 tire 5001 colour 8 wrap 0 ground layer -1"},
      // An id the catalogue lacks loads car 1.
      {99, {}, "car 1 parts 1101 1102 1121 1175 brake 1175 ride 30/5 wheel 4001@17 tire 5001 colour 3 wrap 0 ground layer -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.car);
    // Emptied for each case so that the size check below counts this case's load alone.
    sprites[0]->loads.clear();
    // A case without given parts passes null rather than an empty list.
    auto step = std::make_shared<UnityLoadCarProcess>(
        c.car, 0, "mat", "env", false, c.given.size() ? Given(c.given) : nullptr, nullptr, 0,
        nullptr, nullptr);
    RunInChain(step);
    ASSERT_EQ(sprites[0]->loads.size(), 1u);
    const CarDefinition& d = *sprites[0]->loads[0];
    EXPECT_EQ(Describe(d), c.expected);
    EXPECT_EQ(d.instanceName, "Car");
    EXPECT_EQ(d.carMaterial, "mat");
    EXPECT_EQ(d.cubemapMode, "env");
    // The case passes no request id, yet the definition must still carry a positive one.
    EXPECT_GT(d.requestId, 0);
    // No answer came for the load, so the step is still waiting; it is ended before the next case
    // uses the same slot.
    step->Abort();
  }
  EXPECT_TRUE(Logged("no catalogue car 99"));
}

TEST_F(CarStepsTests, RacersCarDefinitions) {
  // Springs 1201 enter the part list and give both values; brakes 1202 do not; 9999 is skipped.
  auto step = std::make_shared<UnityLoadSSUserCarProcess>(Racer(1, {1201, 1202, 1101, 9999}), 1,
                                                          "mat", "env", true, false);
  // The steps on slot 1 are not answered, and its list of loads keeps growing through the test,
  // which is why later checks read the last entry.
  RunInChain(step);
  ASSERT_EQ(sprites[1]->loads.size(), 1u);
  // Only the racer's own parts are listed: the stock grille 1102 is not filled in, and 1202
  // appears as the brake alone.
  EXPECT_EQ(Describe(*sprites[1]->loads[0]),
            "car 1 parts 1201 1101 brake 1202 ride 50/9 wheel 4001@19 tire 5001 colour 3 wrap 6 racing ground layer -1");

  // A given springs part sets only the size and takes the racer's springs' place.
  auto overridden = std::make_shared<UnityLoadSSUserCarProcess>(
      Racer(1, {1201}), 1, "mat", "env", false, false, Given({1121}), nullptr, 0, nullptr, 40);
  RunInChain(overridden);
  // The drop of 30 is the size of the given 1121, while the 9 is still the springiness 0.9 of the
  // racer's 1201. The record holds no brakes, so the car's default 1175 is used.
  EXPECT_EQ(Describe(*sprites[1]->loads.back()),
            "car 1 parts 1121 brake 1175 ride 30/9 wheel 4001@19 tire 5001 colour 3 wrap 6 ground layer -1");
  // A request id handed to the step is used unchanged instead of a fresh one.
  EXPECT_EQ(sprites[1]->loads.back()->requestId, 40);

  // No parts: the car's default brakes and springs.
  auto plain = std::make_shared<UnityLoadSSUserCarProcess>(Racer(1, {}), 1, "mat", "env", false);
  RunInChain(plain);
  // The defaults fill only the brake and ride values; the part list itself stays empty.
  EXPECT_EQ(Describe(*sprites[1]->loads.back()),
            "car 1 parts brake 1175 ride 30/5 wheel 4001@19 tire 5001 colour 3 wrap 6 ground layer -1");
  EXPECT_TRUE(sprites[1]->loads.back()->reportProgress);

  // The sprite variant: its own sprite, place-on-ground and layer.
  auto withSprite = std::make_shared<UnityLoadSSUserCarWithSpriteProcess>(
      Racer(2, {}), sprites[2], "mat", "env", false, false, false, -1, 9);
  RunInChain(withSprite);
  ASSERT_EQ(sprites[2]->loads.size(), 1u);
  // Car 2 has neither default brakes nor default springs in the catalogue, hence no brake and a
  // ride of 0/0.
  EXPECT_EQ(Describe(*sprites[2]->loads[0]),
            "car 2 parts brake none ride 0/0 wheel 4001@19 tire 5001 colour 3 wrap 6 layer 9");
}

TEST_F(CarStepsTests, OwnCarDefinitionsAndAMissingCar) {
  auto car = std::make_shared<UserCar>();
  car->CarID = 1;
  car->BodyColorID = 3;
  car->WrapID = 4;
  for (int32_t id : {1201, 1202, 1101}) {
    auto row = std::make_shared<UserCarPart>(CatalogPart(id));
    // Only rows marked as installed count, so the flag has to be set before the step reads the
    // car.
    row->Installed = true;
    car->AddUserCarPartsObject(row);
  }
  // This row keeps its default flag and must be left out, even though 1102 is the car's stock
  // grille.
  auto notFitted = std::make_shared<UserCarPart>(CatalogPart(1102));
  car->AddUserCarPartsObject(notFitted);
  // The configuration is made without a wheel size. The expected 17 is the lower end of the 17 to
  // 20 inch range the catalogue gives wheel 4001 on car 1.
  car->WheelAndTireConfiguration = std::make_shared<WheelAndTireConfiguration>(kTire, kWheel, 1);
  // Every installed part is in the plain list, brakes included; into the given sprite.
  auto step = std::make_shared<UnityLoadUserCarProcess>(car, sprites[2], "mat", "env", true, false,
                                                        false, -1, 5);
  // The chain stays at this step because the sprite has not answered the load.
  EXPECT_FALSE(RunInChain(step));
  ASSERT_EQ(sprites[2]->loads.size(), 1u);
  EXPECT_EQ(Describe(*sprites[2]->loads[0]),
            "car 1 parts 1201 1202 1101 brake 1202 ride 50/9 wheel 4001@17 tire 5001 colour 3 wrap 4 racing layer 5");
  // The step was given -1 as its request id, so it has to take one and keep it, to recognise the
  // answer to its own load later.
  EXPECT_EQ(sprites[2]->loads[0]->requestId, step->requestID);

  // Aborting the chain aborts the waiting step: it stops observing and empties its sprite.
  chain->Abort();
  EXPECT_TRUE(step->IsAborted());
  EXPECT_FALSE(NSNotificationCenter::DefaultCenter().IsRegistered(step.get()));
  EXPECT_EQ(sprites[2]->calls.back(), "remove");

  // No car: the restart alert without a car id, the position's car removed, the chain goes on.
  sprites[0]->calls.clear();
  auto missing = std::make_shared<UnityLoadUserCarProcess>(nullptr, 0, "mat", "env", false);
  // An aborted step does not stop its chain: the marker after it still runs.
  EXPECT_TRUE(RunInChain(missing));
  EXPECT_TRUE(missing->IsAborted());
  EXPECT_EQ(sprites[0]->calls, (std::vector<std::string>{"remove"}));
  ASSERT_EQ(Alerts().size(), 1u);
  // An alert about a known car ends its text with a piece such as " (car 1)"; without a car that
  // piece must be missing altogether.
  EXPECT_EQ(Alerts()[0]->MessageLabel.Get()->text().find("(car"), std::string::npos);
}

// A record without an installed brakes row (as the game server's may be) still gets brakes
// to fit: the catalogue car's stock brakes; a car the catalogue has none for gets none.
TEST_F(CarStepsTests, AnOwnCarWithoutInstalledBrakesTakesItsStockBrakes) {
  struct Case {
    int32_t car;
    std::vector<int32_t> installed;
    std::string expected;
  };
  // The first row differs from a racer's car without parts: default brakes are filled in, but
  // default springs are not, so the ride is 0/0 instead of 30/5.
  const Case cases[] = {
      {1, {}, "car 1 parts brake 1175 ride 0/0 wheel 4001@17 tire 5001 colour 3 wrap 0 ground layer -1"},
      {1, {1201}, "car 1 parts 1201 brake 1175 ride 50/9 wheel 4001@17 tire 5001 colour 3 wrap 0 ground layer -1"},
      {2, {}, "car 2 parts brake none ride 0/0 wheel 4001@18 tire 5001 colour 3 wrap 0 ground layer -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    auto car = std::make_shared<UserCar>();
    car->CarID = c.car;
    // Car 2 gets colour 3 as well, though its catalogue colour is 8, which shows that the colour
    // comes from the record.
    car->BodyColorID = 3;
    for (int32_t id : c.installed) {
      auto row = std::make_shared<UserCarPart>(CatalogPart(id));
      row->Installed = true;
      car->AddUserCarPartsObject(row);
    }
    // The configuration names the case's own car because wheel sizes are listed per car: 4001
    // starts at 17 inches on car 1 and at 18 on car 2.
    car->WheelAndTireConfiguration = std::make_shared<WheelAndTireConfiguration>(kTire, kWheel, c.car);
    sprites[0]->loads.clear();
    auto step = std::make_shared<UnityLoadUserCarProcess>(car, 0, "mat", "env", false);
    RunInChain(step);
    ASSERT_EQ(sprites[0]->loads.size(), 1u);
    EXPECT_EQ(Describe(*sprites[0]->loads[0]), c.expected);
    step->Abort();
  }
}

TEST_F(CarStepsTests, MatchingByCarIdForStockAndByRequestIdForTheOthers) {
  auto stock = std::make_shared<UnityLoadCarProcess>(1, 0, "mat", "env", false, nullptr, nullptr, 0,
                                                     nullptr, nullptr, 5);
  // Slot 0 does not answer by itself in this test, so the notifications posted below are the only
  // thing that can complete the steps.
  EXPECT_FALSE(RunInChain(stock));
  auto otherCar = std::make_shared<CarDefinition>(StaticDataManager::SharedInstance().CarByCarID(2));
  // The request id equals the step's while the car differs, so a match by id alone would wrongly
  // complete the stock step.
  otherCar->requestId = 5;
  NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(CarLoadedNotification, otherCar);
  EXPECT_FALSE(ChainWentOn()) << "another car, even with the step's request id";
  // A new definition object of car 1 with a foreign id: neither the object nor the id has to
  // match, only the car.
  auto other = std::make_shared<CarDefinition>(sprites[0]->loads[0]->car);
  other->requestId = 777;
  NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(CarLoadedNotification, other);
  EXPECT_TRUE(ChainWentOn()) << "the stock step takes any definition of its car";

  auto racer = std::make_shared<UnityLoadSSUserCarProcess>(Racer(1, {}), 0, "mat", "env", false);
  EXPECT_FALSE(RunInChain(racer));
  // The last load belongs to the racer's step; the first one is still that of the stock step.
  const int32_t id = sprites[0]->loads.back()->requestId;
  EXPECT_EQ(racer->requestID, id) << "a fresh id is taken and kept";
  // This is the opposite case: the right car under another request id. Neither its success nor its
  // failure may reach the step, since another load of the same car can be under way.
  auto sameCar = sprites[0]->loads.back()->Copy();
  sameCar->requestId = id + 100;
  auto& center = NSNotificationCenter::DefaultCenter();
  center.PostNotificationWithExtraInfo(CarLoadedNotification, sameCar);
  center.PostNotificationWithExtraInfo(CarLoadFailedNotification, sameCar);
  // A notification can also carry a null definition, which must be ignored without being
  // dereferenced.
  center.PostNotificationWithExtraInfo(CarLoadedNotification, std::shared_ptr<CarDefinition>());
  // Four more frames run before the check, so a completion that only takes effect on a later frame
  // would be noticed too.
  EXPECT_FALSE(ChainWentOn());
  EXPECT_TRUE(Alerts().empty());
  center.PostNotificationWithExtraInfo(CarLoadedNotification, sprites[0]->loads.back());
  EXPECT_TRUE(ChainWentOn());
}

TEST_F(CarStepsTests, AFailedLoadShowsOneRestartAlertAbortsAndTheChainGoesOn) {
  // The scripted sprite posts the failure from inside the load call, so the step must already be
  // observing when it asks for the load.
  sprites[2]->answer = ScriptedCarSprite::Answer::Failed;
  ReloadWatch watch;
  auto step = std::make_shared<UnityLoadSSUserCarProcess>(Racer(1, {}), 2, "mat", "env", true);
  EXPECT_TRUE(RunInChain(step));
  EXPECT_TRUE(step->IsAborted());
  // One load and one removal, both on the step's own slot; a second removal would mean that the
  // failure was handled twice.
  EXPECT_EQ(sprites[2]->calls, (std::vector<std::string>{"load", "remove"}));
  EXPECT_TRUE(sprites[0]->calls.empty());
  EXPECT_FALSE(NSNotificationCenter::DefaultCenter().IsRegistered(step.get()));
  engine.RunFrames(30);
  const auto alerts = Alerts();
  ASSERT_EQ(alerts.size(), 1u);
  ASSERT_TRUE(alerts[0]->OneButtonRow);
  EXPECT_TRUE(alerts[0]->OneButtonRow->gameObject()->activeInHierarchy());
  EXPECT_NE(alerts[0]->MessageLabel.Get()->text().find(" (car 1)"), std::string::npos);
  // The button is tapped through the engine's input, so the path from the alert to the reload
  // notification is covered as a whole.
  EXPECT_TRUE(testsupport::TapWidget(engine, alerts[0]->SubmitButton));
  engine.RunFrames(30);
  // The restart is asked for exactly once, and only after the tap.
  EXPECT_EQ(watch.reloads, 1);
  EXPECT_TRUE(Logged("position 2, car 1, race-ready true"));
}

TEST_F(CarStepsTests, CopiesCarryTheIdAndAnEmptySlotShowsTheAlertWithoutACar) {
  // A copy needs both a definition and a car body in its source slot, so both are set by hand here
  // without a load.
  sprites[2]->definition = std::make_shared<CarDefinition>(StaticDataManager::SharedInstance().CarByCarID(2));
  sprites[2]->carObject = GameObject::Create("Car")->handle();
  sprites[1]->answer = ScriptedCarSprite::Answer::Loaded;
  // Copies from slot 2 to slot 1 with the race flag set. Slot 1 reports the car as loaded from
  // inside the copy call, so the chain can finish within the frames RunInChain gives it.
  auto copy = std::make_shared<UnityCopyCarProcess>(2, 1, true);
  EXPECT_TRUE(RunInChain(copy));
  EXPECT_FALSE(copy->IsAborted());
  ASSERT_TRUE(sprites[1]->definition);
  // The scripted sprite stamps the id it was handed onto the copy, so equality shows that the step
  // passes on the very id it waits for.
  EXPECT_EQ(sprites[1]->definition->requestId, copy->requestID);
  EXPECT_EQ(sprites[1]->definition->carID(), 2);
  EXPECT_EQ(sprites[1]->calls, (std::vector<std::string>{"copy racing"}));

  // The object behind slot 0 goes away, leaving a position without a sprite. The pointer in
  // sprites[0] must not be used after this in the test.
  GameObject::Destroy(sprites[0]->gameObject());
  engine.RunFrames(1);
  auto fromEmpty = std::make_shared<UnityCopyCarProcess>(0, 1, false);
  EXPECT_TRUE(RunInChain(fromEmpty));
  EXPECT_TRUE(fromEmpty->IsAborted());
  ASSERT_EQ(Alerts().size(), 1u);
  EXPECT_EQ(Alerts()[0]->MessageLabel.Get()->text().find("(car"), std::string::npos);

  // A source slot without a car body or without a definition fails at once, copying nothing: the
  // sprite's failure could not be told apart from another copy's.
  sprites[1]->calls.clear();
  // Only the body is taken away; the definition stays, so this failure comes from the body check
  // alone.
  sprites[2]->carObject = {};
  auto noBody = std::make_shared<UnityCopyCarProcess>(2, 1, false);
  EXPECT_TRUE(RunInChain(noBody));
  EXPECT_TRUE(noBody->IsAborted());
  // Now the reverse: the body is back and the definition is gone.
  sprites[2]->carObject = GameObject::Create("Car")->handle();
  sprites[2]->definition = nullptr;
  auto noDefinition = std::make_shared<UnityCopyCarProcess>(2, 1, false);
  EXPECT_TRUE(RunInChain(noDefinition));
  EXPECT_TRUE(noDefinition->IsAborted());
  // The target slot was left alone altogether: neither a copy nor a removal was asked of it.
  EXPECT_TRUE(sprites[1]->calls.empty());
  // One alert for each of the three failed copies; none was tapped, so they add up.
  EXPECT_EQ(Alerts().size(), 3u);
}

TEST_F(CarStepsTests, MissingInputAbortsWithoutObserving) {
  struct Case {
    std::shared_ptr<SSUserCar> car;
    std::string material, environment, log;
  };
  // Each row lacks exactly one input, so the logged text tells which check stopped the step.
  const Case cases[] = {{nullptr, "mat", "env", "no racer's car"},
                        {Racer(1, {}), "", "env", "no car material name"},
                        {Racer(1, {}), "mat", "", "no environment name"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    auto step = std::make_shared<UnityLoadSSUserCarProcess>(c.car, 0, c.material, c.environment, false);
    // The chain moves on although the step gave up before asking for a load.
    EXPECT_TRUE(RunInChain(step));
    EXPECT_TRUE(step->IsAborted());
    EXPECT_FALSE(NSNotificationCenter::DefaultCenter().IsRegistered(step.get()));
    EXPECT_TRUE(Logged(c.log));
  }
  EXPECT_TRUE(sprites[0]->loads.empty());
  // Unlike a failed load or a missing own car, this kind of missing input shows no restart alert.
  EXPECT_TRUE(Alerts().empty());
}

TEST_F(CarStepsTests, ACatalogueMissIsReportedTheCarRemovedAndTheStepCompleted) {
  // Wheel 4999 is not in the catalogue, while the car itself is known.
  auto step = std::make_shared<UnityLoadSSUserCarProcess>(Racer(1, {}, 4999), 1, "mat", "env", false);
  EXPECT_TRUE(RunInChain(step));
  // The step ends as completed, not aborted, which together with the absent alert sets a catalogue
  // miss apart from a load that failed in the sprite.
  EXPECT_FALSE(step->IsAborted());
  // The removal comes without a load before it, so the slot does not go on showing an earlier car.
  EXPECT_EQ(sprites[1]->calls, (std::vector<std::string>{"remove"}));
  EXPECT_TRUE(Alerts().empty());
  EXPECT_TRUE(Logged("no catalogue wheel 4999 (position 1)"));
}

// A load that cannot describe its car tells whoever waits for its request id (a screen's car
// view, whose loading cover waits for the note) that the load failed, and never that it loaded.
TEST_F(CarStepsTests, ACatalogueMissIsToldAsAFailedLoadOfTheStepsRequestId) {
  // Keeps the request ids of both outcomes in separate lists, so a check can compare the exact
  // notifications and not just their number.
  struct Notes : NotificationObserver {
    std::vector<int32_t> loaded, failed;
    void Loaded(const NSNotification& note) { loaded.push_back(IdOf(note)); }
    void Failed(const NSNotification& note) { failed.push_back(IdOf(note)); }
    static int32_t IdOf(const NSNotification& note) {
      // The pointer form of any_cast gives null for another type instead of throwing. A
      // notification without a usable definition is then recorded as -2 and fails the comparison
      // rather than vanishing.
      const auto* definition = std::any_cast<std::shared_ptr<CarDefinition>>(&note.ExtraInfo);
      return definition && *definition ? (*definition)->requestId : -2;
    }
  } notes;
  auto& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&Notes::Loaded>(&notes, CarLoadedNotification);
  center.AddObserver<&Notes::Failed>(&notes, CarLoadFailedNotification);
  // The first two steps are given ids 31 and 40 and must report exactly those. The third has none,
  // so nobody can be waiting for it and no notification is due. Car 99 counts as a miss here,
  // whereas the stock step loads car 1 in its place.
  const struct {
    const char* name;
    std::shared_ptr<UnityCarLoadStep> step;
    std::vector<int32_t> failed;
  } cases[] = {
      {"a screen's car view, no catalogue wheel",
       std::make_shared<UnityLoadSSUserCarWithSpriteProcess>(Racer(2, {}, 4999), sprites[2], "mat", "env", false,
                                                             false, false, 31, 9),
       {31}},
      {"a car slot with a request id, no catalogue car",
       std::make_shared<UnityLoadSSUserCarProcess>(Racer(99, {}), 1, "mat", "env", false, false, nullptr, nullptr,
                                                   0, nullptr, 40),
       {40}},
      {"a car slot whose load has no id yet", std::make_shared<UnityLoadSSUserCarProcess>(Racer(1, {}, 4999), 1, "mat", "env", false),
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The lists are emptied for each case, so every comparison sees the notifications of one step
    // only.
    notes.loaded.clear();
    notes.failed.clear();
    EXPECT_TRUE(RunInChain(c.step));
    EXPECT_FALSE(c.step->IsAborted()) << "the chain goes on without the car";
    EXPECT_EQ(notes.failed, c.failed);
    EXPECT_TRUE(notes.loaded.empty());
    EXPECT_TRUE(Logged("the car cannot be loaded"));
  }
  EXPECT_TRUE(Alerts().empty());
  // The notification centre is shared and notes is a local, so the registration has to end before
  // notes goes out of scope.
  center.RemoveObserver(&notes);
}

TEST_F(CarStepsTests, SwapsRepositionAndUnload) {
  // Slot 0 gets its definition directly, so no load call appears in the recorded calls checked at
  // the end.
  sprites[0]->definition = std::make_shared<CarDefinition>(StaticDataManager::SharedInstance().CarByCarID(1));
  sprites[0]->definition->colourId = 3;
  // The colour swap completes inside the change, having observed before it.
  EXPECT_TRUE(RunInChain(std::make_shared<UnitySwapCarColorProcess>(
      StaticDataManager::SharedInstance().CarColorForCarColorID(8), 0)));
  // The scripted part swap only records the call and, unlike the colour change, posts nothing. The
  // step therefore waits until the test posts the notification.
  EXPECT_TRUE(RunInChain(std::make_shared<UnitySwapCarPartProcess>(CatalogPart(1201), 0)) == false);
  NSNotificationCenter::DefaultCenter().PostNotification(CarPartSwappedNotification);
  EXPECT_TRUE(ChainWentOn());
  RunInChain(std::make_shared<UnitySwapCarPartProcess>(CatalogPart(1203), 0));
  NSNotificationCenter::DefaultCenter().PostNotification(CarPartSwappedNotification);
  EXPECT_TRUE(ChainWentOn());
  RunInChain(std::make_shared<UnitySwapTireProcess>(StaticDataManager::SharedInstance().TireByTireID(kTire), 0));
  NSNotificationCenter::DefaultCenter().PostNotification(TireSwappedNotification);
  EXPECT_TRUE(ChainWentOn());
  // Read before the wheel step is made, because the step asks for unused assets to be freed in its
  // constructor, before any chain runs it.
  const int64_t freed = Resources::unloadUnusedAssetsCount();
  auto wheel = std::make_shared<UnitySwapWheelProcess>(
      StaticDataManager::SharedInstance().WheelByWheelID(4002), 20, 1, 0);
  EXPECT_EQ(Resources::unloadUnusedAssetsCount(), freed + 1) << "freed at construction";
  RunInChain(wheel);
  // A wheel swap of another car completes it all the same.
  NSNotificationCenter::DefaultCenter().PostNotification(WheelSwappedNotification);
  EXPECT_TRUE(ChainWentOn());
  RunInChain(std::make_shared<UnityRepositionCarProcess>(0));
  // Calls have piled up since the start of the test, so their order across the steps is checked
  // too. Springs 1201 are followed by a ride height of 50, their size, while hood 1203 changes no
  // ride height. Size 20 and car 1 are the wheel step's arguments; the catalogue lists no sizes
  // for wheel 4002.
  EXPECT_EQ(sprites[0]->calls,
            (std::vector<std::string>{"colour 8", "part 1201", "ride 50", "part 1203", "tire 5001",
                                      "wheel 4002 size 20 car 1", "ground", "race position 0"}));

  // A swap on an empty slot logs and completes.
  EXPECT_TRUE(RunInChain(std::make_shared<UnitySwapTireProcess>(nullptr, 7)));

  // Earlier calls are dropped so that only what the unload step does remains.
  for (auto* sprite : sprites) sprite->calls.clear();
  EXPECT_TRUE(RunInChain(std::make_shared<UnityUnloadCarsProcess>()));
  EXPECT_EQ(sprites[0]->calls, (std::vector<std::string>{"remove"}));
  EXPECT_EQ(sprites[1]->calls, (std::vector<std::string>{"remove"}));
  // Unloading covers slots 0 and 1 only; a car in slot 2 stays until something else removes it.
  EXPECT_TRUE(sprites[2]->calls.empty());
  EXPECT_TRUE(RunInChain(std::make_shared<PauseUnityProcess>(true)));
}

}  // namespace
}  // namespace carsteps
