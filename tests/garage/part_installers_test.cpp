// The installers against the game-server double: a purchase's request, the server's car and
// balances taken into the store, the delegate's calls and the mission events; a refused
// purchase and a reply without this car changing nothing; the installation id.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "garage/install/car_color_installer.h"
#include "garage/install/garage_installer_factory.h"
#include "garage/install/part_installer.h"
#include "model/car_color.h"
#include "model/car_part.h"
#include "model/user_part.h"
#include "player/player_car_neighbours.h"
#include "staticdata/owned_catalogue_services.h"
#include "staticdata/static_data_manager.h"
#include "tests/player/player_cars_double_support.h"
#include "tests/support/log_capture.h"

namespace {

// Keeps the order of the delegate calls as short words. The installer passed in is ignored, so
// these tests do not check which one reported.
struct RecordingDelegate : IInstallationDelegate {
  std::vector<std::string> calls;
  void PurchasingInstallable(IInstaller&) override { calls.push_back("Purchasing"); }
  void PurchasedInstallable(IInstaller&) override { calls.push_back("Purchased"); }
  void StartedInstallation(IInstaller&) override { calls.push_back("Started"); }
  void FinishedInstallation(IInstaller&) override { calls.push_back("Finished"); }
};

// Flattens each notification to "name class property value count award" so that a whole sequence
// can be compared at once. An empty property leaves two spaces in a row, as in "CoinsSpent 1  0 1
// 600", and the value loses its fraction in the cast to int.
struct RecordingMissions : PlayerMissionQueueService {
  std::vector<std::string> events;
  void QueueMissionNotification(const std::string& name, int32_t carClass,
                                const std::string& property, float value, int32_t count,
                                int32_t awardBaseValue) override {
    events.push_back(name + " " + std::to_string(carClass) + " " + property + " " +
                     std::to_string(static_cast<int>(value)) + " " + std::to_string(count) + " " +
                     std::to_string(awardBaseValue));
  }
  void StartMissionQueue() override { events.push_back("Start"); }
};

class PartInstallersTest : public playertest::StoreOnDoubleTest {
 protected:
  // The car is created on the server first and the client's car then copies its ids, because a
  // reply is matched to the client's car by its id. The two sides would not meet if the client
  // made up its own number.
  PartInstallersTest() {
    InstallOwnedCatalogueServices();
    server->WithState([&](devserver::StateStore& state) {
      const int64_t id = state.AddCar(userId, 1, 1);
      state.SetCurrentCar(userId, id);
      // If the server has no such car, an empty row is kept instead of failing inside the
      // constructor; the purchase test asserts the car id before it relies on it.
      starter = state.Car(id).value_or(devserver::CarRow{});
    });
    car = std::make_shared<UserCar>();
    car->UserCarID = static_cast<int32_t>(starter.userCarId);
    car->CarID = static_cast<int32_t>(starter.carId);
    user = SignIn({car});
  }
  // Runs frames until the condition holds, for at most that many frames (about 1 ms each).
  bool Within(const std::function<bool()>& done, int limit = 5000) {
    int frames = 0;
    // The loop ends when the condition holds or the frames run out, and the second `done()` tells
    // the two apart. The condition is therefore evaluated again after it has succeeded and should
    // have no side effects.
    return RunUntilAnswered([&] { return done() || ++frames > limit; }) && done();
  }
  // Searches by id and not by pointer, so it still finds the car after a server reply has put a
  // new object in its place. The result is null when the user has no such car.
  std::shared_ptr<UserCar> StoredCar() const {
    for (const auto& owned : user->Cars) {
      if (owned && owned->UserCarID == car->UserCarID) return owned;
    }
    return nullptr;
  }
  std::shared_ptr<IInstaller> BodyPartInstaller(int32_t partId) {
    auto row = std::make_shared<UserCarPart>();
    row->PartID = partId;
    // The row joins the car before the installer is made, so `car->UserCarParts.back()` is the
    // very row the installer works on. Tests use that to compare it or to change its state.
    car->UserCarParts.push_back(row);
    return factory.CreatePartInstaller(*row, car);
  }

  devserver::CarRow starter;
  std::shared_ptr<UserCar> car;
  std::shared_ptr<User> user;
  GarageInstallerFactory factory;
  RecordingDelegate delegate;
  RecordingMissions missions;
  // Declared after `missions` so that the slot is released before the recorder is destroyed.
  SlotInstallation<PlayerMissionQueueService> missionSlot =
      PlayerMissionQueue::InstallScoped(missions);
};

TEST_F(PartInstallersTest, ABodyPartPurchaseTakesTheServersCarAndBalances) {
  ASSERT_EQ(starter.carId, 1);
  const auto installer = BodyPartInstaller(1203);  // graphics, 600 coins
  ASSERT_NE(installer, nullptr);
  // The two ids are built differently from the same numbers: the text joins them, the integer adds
  // them. For car id 7 and part 1203 they would be "71203" and 1210.
  EXPECT_EQ(installer->ObjectID(), std::to_string(car->UserCarID) + "1203");
  EXPECT_EQ(installer->ID(), car->UserCarID + 1203);
  EXPECT_EQ(installer->Type(), "Installer");
  EXPECT_EQ(installer->EnumID(), 0);
  // The installer keeps the car's own row.
  EXPECT_EQ(installer->UserInstallableObject().get(),
            static_cast<IUserInstallableObject*>(car->UserCarParts.back().get()));

  installer->Purchase(delegate);
  // "Purchasing" is reported inside the `Purchase` call itself, while "Purchased" needs frames to
  // run until the server has answered.
  EXPECT_EQ(delegate.calls, std::vector<std::string>{"Purchasing"}) << "before any reply";
  ASSERT_TRUE(Within([&] { return delegate.calls.size() == 2; }));
  EXPECT_EQ(delegate.calls, (std::vector<std::string>{"Purchasing", "Purchased"}));
  const auto requests = Record("part/buy");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].payload["id"], 1203);
  // The client's store starts without the 5000 coins, as the refused purchase below shows with its
  // balance of 0. So 4400 can only have come from the server's reply and not from a local
  // subtraction.
  EXPECT_EQ(user->Coins(), 5000 - 600);
  const auto stored = StoredCar();
  ASSERT_NE(stored, nullptr);
  // After a purchase `car` is the old object. Anything that checks the result has to fetch the car
  // again with `StoredCar`.
  EXPECT_NE(stored, car) << "the server's car replaces the stored one";
  ASSERT_FALSE(stored->UserCarParts.empty());
  EXPECT_EQ(stored->UserCarParts.front()->PartID, 1203);
  // The order matters: both notifications are queued before the queue is started. The part's
  // category 26 travels as the value of the first one, and the 600 coins as the last field of the
  // second.
  EXPECT_EQ(missions.events, (std::vector<std::string>{"PartPurchased 0 PartCategoryID 26 1 -1",
                                                       "CoinsSpent 1  0 1 600", "Start"}));
}

TEST_F(PartInstallersTest, ARefusedPurchaseChangesNothing) {
  testsupport::LogCapture logs;
  const auto installer = BodyPartInstaller(1101);  // stock brakes: not for sale
  installer->Purchase(delegate);
  // This waits until the request is on record, which is earlier than the client handling the
  // refusal; hence the further frames below.
  ASSERT_TRUE(Within([&] { return Record("part/buy").size() == 1; }));
  // The refusal's answer comes back; nothing may follow it.
  Within([] { return false; }, 500);
  EXPECT_EQ(delegate.calls, std::vector<std::string>{"Purchasing"});
  EXPECT_EQ(user->Coins(), 0) << "the store keeps its balances";
  EXPECT_EQ(StoredCar(), car);
  EXPECT_TRUE(missions.events.empty());
}

TEST_F(PartInstallersTest, PaintIsBoughtInOneStep) {
  const auto colors = StaticDataManager::SharedInstance().GlobalCarColors();
  std::shared_ptr<CarColor> color;
  for (const auto& candidate : colors) {
    // There is no break, so the last matching colour wins. The price limit is the 5000 coins the
    // server's player starts with, which keeps the purchase from being refused for lack of money.
    if (candidate->IsPurchasable() && candidate->CoinPrice() <= 5000) color = candidate;
  }
  ASSERT_NE(color, nullptr);
  const auto installer = std::make_shared<CarColorInstaller>(color, car);
  EXPECT_EQ(installer->CalculateInstallTime(), 0.0);
  installer->Purchase(delegate);
  ASSERT_TRUE(Within([&] { return delegate.calls.size() == 2; }));
  EXPECT_EQ(delegate.calls, (std::vector<std::string>{"Purchasing", "Purchased"}));
  ASSERT_EQ(Record("car/paint").size(), 1u);
  // Unlike the body part, paint reports the purchase without a "CoinsSpent" event.
  EXPECT_EQ(missions.events,
            (std::vector<std::string>{"PartPurchased 0 PartCategoryID 78 1 -1", "Start"}));
  // Nothing to start, finish or rush.
  installer->StartInstall(delegate);
  installer->FinishInstall(delegate);
  installer->RushInstall(delegate);
  EXPECT_EQ(delegate.calls.size(), 2u);
}

TEST_F(PartInstallersTest, ReductionsRestartOrFinishAndAReplyWithoutTheCarChangesNothing) {
  const auto installer = BodyPartInstaller(1203);  // installs in 300 s
  auto row = car->UserCarParts.back();
  // An installation in progress is set up by hand: the flag and a start time of now leave the
  // part's full 300 seconds to run.
  row->Installed = true;
  row->SetInstallStartDate(GameTimer::SharedInstance().TimeStamp());
  // `CalculateInstallTime` answers in milliseconds, while `ReduceInstallationTime` takes seconds.
  // The margin of two seconds covers the time that passes during the test.
  EXPECT_NEAR(installer->CalculateInstallTime(), 300'000.0, 2'000.0);

  // Less than what is left: the start moves back and the manager hears of a new start.
  installer->ReduceInstallationTime(delegate, 100);
  EXPECT_EQ(delegate.calls, std::vector<std::string>{"Started"});
  EXPECT_NEAR(installer->CalculateInstallTime(), 200'000.0, 2'000.0);
  EXPECT_TRUE(Record("part/finish").empty());

  // More than what is left: the finish is asked for. The double does not answer it with the
  // car yet, so the store and the delegate hear nothing more.
  testsupport::LogCapture logs;
  const auto before = StoredCar();
  // Now 500 s are taken from about 200 s left, which ends the job. The client does not finish it
  // by itself but asks the server, so no "Finished" may show up without a reply.
  installer->ReduceInstallationTime(delegate, 500);
  ASSERT_TRUE(Within([&] { return Record("part/finish").size() == 1; }));
  Within([] { return false; }, 500);
  EXPECT_EQ(delegate.calls, std::vector<std::string>{"Started"});
  EXPECT_EQ(StoredCar(), before);
  EXPECT_EQ(Record("part/finish")[0].payload["id"], 1203);
}

// Each payload breaks one rule: nothing in it, a car that is not an object, coins sent as text,
// coins left out. The last one is well formed, but it describes car 7 while the job belongs to car
// 8, so `Update` has to turn it down.
TEST(CarRelatedPayloadTest, ARepliesCarMustBeTheJobsCarAndComeWithBothBalances) {
  testsupport::LogCapture logs;
  using Json = nlohmann::ordered_json;
  EXPECT_FALSE(BaseInstaller::ReadCarRelatedPayload(Json::object()));
  EXPECT_FALSE(
      BaseInstaller::ReadCarRelatedPayload(Json{{"UserCar", 3}, {"coins", 1}, {"points", 1}}));
  EXPECT_FALSE(BaseInstaller::ReadCarRelatedPayload(
      Json{{"UserCar", Json{{"userCarID", 7}}}, {"coins", "1"}, {"points", 1}}));
  EXPECT_FALSE(BaseInstaller::ReadCarRelatedPayload(
      Json{{"UserCar", Json{{"userCarID", 7}}}, {"points", 1}}));
  EXPECT_FALSE(BaseInstaller::Update(
      Json{{"UserCar", Json{{"userCarID", 7}}}, {"coins", 1}, {"points", 1}}, 8));
  EXPECT_FALSE(logs.Errors().empty());
}

}  // namespace
