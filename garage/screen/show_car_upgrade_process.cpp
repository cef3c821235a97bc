/*
 * Builds one of two garage trees for the user's car, looks up the node for a path in it, loads
 * both into the upgrade screen and then asks the navigation to show that screen with the garage
 * scene. Registration gives the bridge a factory that makes the step from its arguments.
 */
#include "garage/screen/show_car_upgrade_process.h"

#include <memory>

#include "app/links/url_manager.h"
#include "app/unity/unity_step_classes.h"
#include "foundation/dictionary_extension.h"
#include "foundation/juv_log.h"
#include "garage/screen/vc_garage_upgrade_behavior.h"
#include "garage/tree/vc_garage_customize_tree_builder.h"
#include "garage/tree/vc_garage_part_upgrade_tree_builder.h"
#include "ui/navigation_commander.h"

void ShowCarUpgradeProcess::Process() {
  const auto car = VCGarageUpgradeBaseTreeNode::UserCar();
  std::unique_ptr<VCGarageBaseTreeBuilder> builder;
  if (mode == URLManager::kUpgradesHost) builder = std::make_unique<VCGaragePartUpgradeTreeBuilder>(car);
  else builder = std::make_unique<VCGarageCustomizeTreeBuilder>(car);
  const std::shared_ptr<SingleSelectionTree> tree = builder->BuildTree();
  // Without a tree, or when the path finds nothing, the screen is loaded with a null node.
  const auto node = tree ? tree->FindTreeNodeByPath(nodePath) : nullptr;
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  auto* screen = navigation.UIViewFromClassName<VCGarageUpgradeBehavior>(VCGarageUpgradeBehavior::kClassName);
  if (!screen) {
    JUVLog::Error("ShowCarUpgradeProcess: the upgrade screen could not be made");
    // No screen takes the tree over on this path, so it is cleared here.
    if (tree) tree->Clear();
    return;
  }
  // The screen gets its tree before the navigation is asked to show it.
  screen->Load(tree, node, "");
  navigation.LoadUnityControllerWithSceneAction(UnityScenes::kGarage, false, screen, nullptr, false, nullptr);
}

void RegisterShowCarUpgradeProcess() {
  static bool done = false;
  if (done) return;
  done = true;
  UnityStepClasses::SharedInstance().Register(
      std::string(UnityStepClassNames::ShowCarUpgradeProcess), [](const nlohmann::ordered_json& arguments) {
        auto text = [&](const char* key) {
          return DictionaryExtension::GetString(arguments, key).value_or(std::string());
        };
        // The order follows the constructor: path first, then host as the mode.
        return std::make_shared<ShowCarUpgradeProcess>(text("path"), text("host"));
      });
}
