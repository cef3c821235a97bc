// Cost of one installer notification with 40 engine-part cells shown: every cell refreshes its
// marks from the player's car (its state, the category's installing part, its owned row). The
// goal is under 2 ms a notification.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_root.h"
#include "foundation/notification_center.h"
#include "foundation/single_selection_tree.h"
#include "garage/displays/garage_display_factories.h"
#include "garage/install/part_installer.h"
#include "garage/screen/upgrade_view_prefabs.h"
#include "garage/tree/vc_garage_upgrade_tree_nodes.h"
#include "model/engine_part.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_engine.h"
#include "model/user_part.h"
#include "model/wheel_and_tire_configuration.h"
#include "player/part_installation_manager.h"
#include "player/user_data_manager.h"
#include "records/part_records.h"

namespace {

void BM_FortyPartCellsOnOneInstallerNotification(benchmark::State& state) {
  Debug::SetConsoleEnabled(false);
  Engine engine;
  GameObject* uiRoot = GameObject::Create("UI Root");
  uiRoot->AddComponent<UIRoot>();
  // Registered before the loop below asks the factory for its displays.
  RegisterUpgradeViewPrefabs();

  auto car = std::make_shared<UserCar>();
  car->CarID = 1;
  car->UserCarID = 1;
  car->UserEngine = std::make_shared<UserEngine>();
  car->UserEngine->EngineID = 1;
  car->UserEngine->UserCar = car;
  car->WheelAndTireConfiguration = std::make_shared<WheelAndTireConfiguration>();
  auto user = std::make_shared<User>();
  user->UserID = "bench-player";
  user->Cars.push_back(car);
  // Must match the UserCarID of a car in the list, as this id is what marks the car as the
  // player's current one.
  user->CurrentUserCarID = car->UserCarID;
  UserDataManager::SharedInstance().SetUser(user);

  auto tree = std::make_shared<SingleSelectionTree>();
  auto root = std::make_shared<VCGarageUpgradeRootTreeNode>();
  tree->AddRootTreeNode(root);
  auto factory = std::make_shared<VCGarageUpgradePartDisplayFactory>();
  std::vector<std::shared_ptr<ITreeNodeDisplay>> shown;
  for (int i = 0; i < 40; ++i) {
    MiniDataTypes::MiniEnginePart record;
    record.set_part_id(2000 + i);
    record.set_engine_id(1);
    record.set_part_category_id(39);
    // The stages cycle 1, 2, 3, 4, 5, so eight of the 40 parts share each stage. All of them are
    // in one category of one engine, the one fitted to the car.
    record.set_stage(1 + i % 5);
    record.set_is_purchasable(true);
    record.set_install_time(3600);
    auto part = std::make_shared<EnginePart>(record);
    // Every fourth part is owned; the first one installs.
    if (i % 4 == 0) {
      auto row = std::make_shared<UserEnginePart>(part);
      // Ten rows are made, for i = 0, 4, up to 36. Only the first is marked installed and given a
      // start date, so the category has exactly one installing part and nine that are merely
      // owned.
      row->Installed = i == 0;
      if (i == 0) row->SetInstallStartDate(1);
      car->UserEngine->UserEngineParts.push_back(row);
    }
    auto node = std::make_shared<VCGarageUpgradeEnginePartTreeNode>(part);
    // The factory is set and the node joined to the tree before the display is made, so the
    // display is created for a node already in place.
    node->SetTreeNodeDisplayFactory(factory);
    root->AddChildNode(node);
    // Keeps a share in each display, so that all 40 last through the timed loop and can be hidden
    // one by one afterwards.
    shown.push_back(factory->_createTreeNodeDisplayForTreeNode(node));
  }
  // The front row is the installing one, because i = 0 was added first; another order above would
  // make this job about a part that is only owned. The variable has the interface's type, so the
  // notification is posted with an IInstaller pointer rather than one to the concrete class.
  const std::shared_ptr<IInstaller> job =
      std::make_shared<CarEnginePartInstaller>(car->UserEngine->UserEngineParts.front(), car);
  for (auto _ : state) {
    // The same job is posted every round, and the loop itself alters no row in between.
    NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(
        PartInstallationManager::PartInstallationStartedNotification, job);
  }
  // Teardown runs from the outside in: the displays are hidden while their nodes and the player
  // are still there, then the tree is emptied, then the player is removed. The user manager is
  // shared and outlives this function, so the player would otherwise stay in it.
  for (const auto& display : shown) display->PrepareToBeHidden();
  tree->Clear();
  UserDataManager::SharedInstance().SetUser(nullptr);
  state.counters["goal_ms"] = 2;
}
// Times are printed in microseconds but the goal counter is in milliseconds, so the goal of 2
// compares with a time of 2,000.
BENCHMARK(BM_FortyPartCellsOnOneInstallerNotification)->Unit(benchmark::kMicrosecond);

}  // namespace
