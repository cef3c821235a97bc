// The player store's installs go to the installation manager under the installation key (the
// car's id followed by the item's), and a turbo or supercharger kit cancels the running
// installations of the engine parts it replaces (against the sample catalogue).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/engine_part.h"
#include "model/owned_services.h"
#include "model/user_car.h"
#include "model/user_engine.h"
#include "model/user_kit.h"
#include "model/user_part.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_package.h"
#include "tests/player/player_test_support.h"
#include "tests/support/hex.h"
#include "timed_jobs_test_support.h"

namespace {

using Strings = std::vector<std::string>;
using timedjobs::StoredInstall;

// Hands out stored installs keyed like the garage's installers.
struct Installers : OwnedInstallerFactory {
  // Copied from the test clock once, in the fixture's constructor; moving the clock later does not
  // change the start handed to new installs.
  double now = 0;
  // Shared with whoever received the installer, so a test can still read an install's recorded
  // calls after its timer has gone.
  std::vector<std::shared_ptr<StoredInstall>> made;
  std::shared_ptr<IInstaller> Make(const IUserInstallableObject& row,
                                   const std::shared_ptr<UserCar>& car) {
    // A reference cast throws std::bad_cast for a row that carries no object id, so a wrong row
    // type fails the test instead of producing a bad key.
    const auto& id = dynamic_cast<const IIdentifiableObject&>(row);
    // The car's id comes first: car 40 with part 2010 gives "402010", and with kit 3001 gives
    // "40UserKit_3001". Each install lasts 600 seconds from now.
    made.push_back(std::make_shared<StoredInstall>(car->ObjectID() + id.ObjectID(), now, 600));
    return made.back();
  }
  std::shared_ptr<IInstaller> CreatePartInstaller(const IUserInstallableObject& row,
                                                  const std::shared_ptr<UserCar>& car) override {
    return Make(row, car);
  }
  std::shared_ptr<IInstaller> CreateKitInstaller(const IUserInstallableObject& kit,
                                                 const std::shared_ptr<UserCar>& car) override {
    return Make(kit, car);
  }
};

// Gives each test a car 40 with engine 2, a controlled clock and the recording installer factory
// in the store's slot. The installation manager is a shared instance that outlives a test, so the
// destructor stops its jobs and resets the static data; otherwise timers would leak into the next
// test.
class PartStatesInstallsTest : public testing::Test {
 protected:
  PartStatesInstallsTest() {
    car->UserCarID = 40;
    car->UserEngine = std::make_shared<UserEngine>();
    car->UserEngine->EngineID = 2;
    // The cancelling call receives only the engine, yet its keys begin with the car's id, so the
    // engine needs this link back to its car.
    car->UserEngine->UserCar = car;
    installers.now = clock.now;
    playertest::FreshStaticData();
  }
  ~PartStatesInstallsTest() override {
    // The destructor body runs before the members are destroyed, so the jobs stop while the clock
    // and the installers still exist.
    timedjobs::StopSharedJobs();
    playertest::FreshStaticData();
  }
  timedjobs::TestClock clock;
  Installers installers;
  // Declared after the installers and therefore destroyed before them, so the slot is released
  // while the factory is still alive.
  SlotInstallation<OwnedInstallerFactory> slot = OwnedInstallers::InstallScoped(installers);
  std::shared_ptr<UserCar> car = std::make_shared<UserCar>();
  UserDataManager store;
  PartInstallationManager& manager = PartInstallationManager::SharedInstance();
};

TEST_F(PartStatesInstallsTest, InstallsAndReductionsUseTheInstallationKey) {
  MiniDataTypes::MiniEnginePart record;
  record.set_part_id(2010);
  const UserEnginePart part(std::make_shared<EnginePart>(record));
  const auto kit = std::make_shared<UserKit>(3001);

  store.InstallPart(part, car, false);
  store.InstallKit(kit, car, true);
  EXPECT_TRUE(manager.TimerExistsForID("402010"));
  EXPECT_TRUE(manager.TimerExistsForID("40UserKit_3001"));

  // Taking 100 from 600 seconds leaves 500, so the part's timer moves to now + 500. Taking 700
  // from the kit's 600 uses up all the time, which finishes the install and removes its timer.
  store.ReducePartInstallationTime(100, *car, part);
  store.ReduceKitInstallationTime(700, *car, *kit);
  ASSERT_EQ(installers.made.size(), 2u);
  EXPECT_EQ(installers.made[0]->calls, (Strings{"StartInstall", "Reduce 100"}));
  EXPECT_EQ(installers.made[1]->calls, (Strings{"StartInstall", "Reduce 700", "FinishInstall"}));
  EXPECT_DOUBLE_EQ(timedjobs::Seconds(manager.GetTimerInstanceWithID("402010")->FireDate()),
                   clock.now + 500);
  EXPECT_FALSE(manager.TimerExistsForID("40UserKit_3001"));

  // A null kit is ignored before any installer is requested, so the count stays at two.
  store.InstallKit(nullptr, car, false);
  EXPECT_EQ(installers.made.size(), 2u);
}

TEST_F(PartStatesInstallsTest, AKitCancelsTheRunningInstallationsOfTheCategoriesItReplaces) {
  std::ifstream file(VELOCARE_SAMPLE_PACKAGE, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  StaticDataLibraryManager& libraries = StaticDataLibraryManager::SharedInstance();
  ASSERT_FALSE(StaticDataPackage::PopulateAllLibraries(libraries, testsupport::Bytes(bytes.str()))
                   .has_value());

  // Must exist before the cancelling call, because it records notifications as they are posted.
  timedjobs::Posts cancelled({PartInstallationManager::PartInstallationCancelledNotification});
  // The turbo charger (65) and intercooler (56) of the turbo kit's family, and a cam (39).
  for (const int32_t id : {2010, 2011, 2100}) {
    auto row = std::make_shared<UserEnginePart>(
        libraries.EnginePartLibrary().GetEnginePartByEnginePartID(id));
    ASSERT_NE(row->Part(), nullptr) << id;
    // Installed together with a start date is how a row says that its installation is still
    // running.
    row->Installed = true;
    row->SetInstallStartDate(static_cast<int64_t>(clock.now));
    car->UserEngine->AddUserEnginePartsObject(row);
    // The job goes straight to the manager, bypassing the store, so its key has to be spelled out
    // here in the form the store will look up.
    manager.Install(std::make_shared<StoredInstall>("40" + std::to_string(id), clock.now, 600));
  }
  car->UserEngine->AddUserKitsObject(std::make_shared<UserKit>(3001));

  store.CancelLocalInstallNotificationsForTurboAndSuperCharger(*car->UserEngine);
  // Sorting a copy keeps the order of the cancellations out of the expectation.
  std::vector<std::string> seen = cancelled.seen;
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (Strings{"PartInstallationCancelledNotification id 402010",
                           "PartInstallationCancelledNotification id 402011"}));
  // The cam is in no category the kit replaces, so its timer must survive.
  EXPECT_TRUE(manager.TimerExistsForID("402100"));
}

}  // namespace
