// The upgrade links' step made by class name through the engine bridge's registry: the upgrade
// and customise modes build their trees for the signed-in player's car, open the upgrade screen
// over the garage scene on the node the path names, and fall back to the first root category for
// a path that names nothing or is cut short.
#include <gtest/gtest.h>

#include "app/links/url_manager.h"
#include "app/unity/unity_step_classes.h"
#include "engine/ui/ui_layout.h"
#include "garage/screen/show_car_upgrade_process.h"
#include "garage/screen/upgrade_view_prefabs.h"
#include "garage/screen/vc_garage_upgrade_behavior.h"
#include "tests/garage/garage_tree_fixture.h"
#include "ui/screens/app_delegate_ui.h"

namespace {

using namespace garagetest;

constexpr int32_t kCar = 1;

class ShowCarUpgradeProcessTest : public GarageTreeFixture {
 protected:
  void SetUp() override {
    GarageTreeFixture::SetUp();
    ASSERT_TRUE(AppDelegateUI::Current().CreateUserInterface());
    RegisterUpgradeViewPrefabs();
    RegisterVCGarageUpgradeBehavior();
    RegisterShowCarUpgradeProcess();
    Catalogue c;
    for (const auto& [id, parent] : std::vector<std::pair<int32_t, int32_t>>{{23, 0}, {96, 0}, {39, 96}, {26, 0}})
      c.categories.push_back(CategoryRow(id, parent, "Category " + std::to_string(id)));
    c.cars = {CarRecord(kCar, 1)};
    c.Tire(5002, kCar, 190, true);
    c.engineParts.push_back(EnginePartRow(2001, 1, 39, 1, true));
    c.carParts.push_back(CarPartRow(6026, kCar, 26, 1));
    c.colors = {ColorRow(10, kCar, 1)};
    c.Load();
    SignIn(NewCar(kCar, 1));
  }
  // Runs the step as the link's chain would and returns the screen it opened.
  VCGarageUpgradeBehavior* Run(const std::string& path, std::string_view host) {
    const auto step = UnityStepClasses::SharedInstance().Make(
        UnityStepClassNames::ShowCarUpgradeProcess, {{"path", path}, {"host", std::string(host)}});
    EXPECT_TRUE(std::dynamic_pointer_cast<ShowCarUpgradeProcess>(step)) << "registered, not the stand-in";
    bool completed = false;
    IProgressable& progress = step->ProcessProgressable();
    progress.EventComplete().AddObserver(this, [&](ProgressableEvent&) { completed = true; });
    step->Start();
    progress.EventComplete().RemoveObserver(this);
    EXPECT_TRUE(completed) << "the step does not hold";
    engine->RunFrames(30);
    return dynamic_cast<VCGarageUpgradeBehavior*>(nav().CurrentOverlayView());
  }
  static std::string TypeOf(const std::shared_ptr<ITreeNode>& node) {
    const auto* garage = dynamic_cast<const VCGarageUpgradeBaseTreeNode*>(node.get());
    return garage && garage->ListableItem() ? garage->ListableItem().Identity->Type() : std::string();
  }
};

TEST_F(ShowCarUpgradeProcessTest, TheUpgradeModeOpensTheUpgradeTreeOnThePathsNode) {
  auto* screen = Run("/GarageRoot/1/PartCategory/96", URLManager::kUpgradesHost);
  ASSERT_TRUE(screen);
  EXPECT_EQ(nav().CurrentScene(), 2);
  const auto& roots = screen->tree()->GetRootTreeNodes();
  ASSERT_EQ(roots.size(), 1u);
  ASSERT_FALSE(roots[0]->ChildrenNodes().empty());
  for (const auto& category : roots[0]->ChildrenNodes()) EXPECT_EQ(TypeOf(category), "PartCategory");
  const auto selected = screen->tree()->SelectedTreeNode();
  ASSERT_TRUE(selected);
  EXPECT_EQ(TypeOf(selected), "PartCategory");
  EXPECT_EQ(selected->ParentNode(), roots[0]);
  // The side bar holds the root categories' buttons.
  EXPECT_EQ(screen->sideBarTable->transform()->childCount(), static_cast<int>(roots[0]->ChildrenNodes().size()));
}

TEST_F(ShowCarUpgradeProcessTest, AnyOtherModeOpensTheCustomiseTreeOnItsFirstRootWhenThePathNamesNothing) {
  for (const std::string path : {"/GarageRoot/1/PartCategory", "/Nothing/4", ""}) {
    SCOPED_TRACE(path);
    auto* screen = Run(path, URLManager::kCustomizeHost);
    ASSERT_TRUE(screen);
    const auto& roots = screen->tree()->GetRootTreeNodes();
    ASSERT_EQ(roots.size(), 1u);
    ASSERT_FALSE(roots[0]->ChildrenNodes().empty());
    EXPECT_EQ(TypeOf(roots[0]->ChildrenNodes().front()), "PaintCategory");
    EXPECT_EQ(screen->tree()->SelectedTreeNode(), roots[0]);
  }
}

}  // namespace
