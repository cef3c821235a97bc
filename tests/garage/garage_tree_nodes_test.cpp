// The garage tree nodes: the listing of the three kinds that list themselves, highlighting up to
// the root, selection without a display, Destroy, the top-level tests, path matching, the locking
// rules over fixture cars, and the locked kit families' message leading to their kit.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/localization.h"
#include "foundation/notification_center.h"
#include "garage/tree/garage_tree_texts.h"
#include "garage/tree/vc_garage_part_upgrade_tree_builder.h"
#include "model/part_category.h"
#include "tests/garage/garage_tree_fixture.h"
#include "ui/alerts/juv_alert_view_bold.h"
#include "ui/screens/screen_registry.h"

namespace {

using namespace garagetest;

// Writes the calls it receives to a log that several displays and factories share, so a test can
// check the order of calls across objects and not just within one. The log pointer must be set
// before the first recorded call and must outlive the display. Expanding, collapsing, setting the
// view and displaying a node leave no entry, so an empty log says nothing about those calls.
struct RecordingDisplay : ITreeNodeDisplay {
  std::string name;
  std::vector<std::string>* log = nullptr;
  void Record(const std::string& what) { log->push_back(name + " " + what); }
  void Destroy() override { Record("destroy"); }
  void _displayTreeNode(const std::shared_ptr<ITreeNode>&) override {}
  GameObject* View() const override { return nullptr; }
  void SetView(GameObject*) override {}
  void PrepareToBeShown() override { Record("shown"); }
  void PrepareToBeHidden() override { Record("hidden"); }
  void ShowAsExpanded() override {}
  void ShowAsCollapsed() override {}
  void SetSelected(bool selected) override { Record(selected ? "selected" : "deselected"); }
};

// Logs its destruction in the shared log and never creates a display; the tests attach displays to
// the nodes by hand.
struct RecordingFactory : ITreeNodeDisplayFactory {
  std::string name;
  std::vector<std::string>* log = nullptr;
  std::shared_ptr<ITreeNodeDisplay> _createTreeNodeDisplayForTreeNode(
      const std::shared_ptr<ITreeNode>&) override {
    return nullptr;
  }
  void Destroy() override { log->push_back(name + " destroy"); }
};

// Builds the category straight from a row, without looking in the libraries, so it works in tests
// that load no catalogue and for ids the catalogue lacks. A parent of 0 means the category has
// none.
std::shared_ptr<PartCategory> Category(int32_t id, int32_t parent) {
  return std::make_shared<PartCategory>(CategoryRow(id, parent, "Category " + std::to_string(id)));
}

class GarageTreeNodesTest : public GarageTreeFixture {
 protected:
  std::shared_ptr<RecordingDisplay> Display(const std::string& name) {
    auto display = std::make_shared<RecordingDisplay>();
    display->name = name;
    display->log = &log;
    return display;
  }
  std::shared_ptr<RecordingFactory> Factory(const std::string& name) {
    auto factory = std::make_shared<RecordingFactory>();
    factory->name = name;
    factory->log = &log;
    return factory;
  }
  // Displays and factories keep a pointer to this member. The fixture object outlives the test
  // body and the nodes created in it, and GoogleTest makes a new fixture for each test, so the log
  // starts empty.
  std::vector<std::string> log;
};

TEST_F(GarageTreeNodesTest, TheSelfListingKindsListThemselves) {
  namespace T = GarageTreeTexts;
  // The paint category takes its listed name from this localized text, while the names of the
  // other two kinds are compared with constants.
  Localization::Set(std::string(T::PaintCategoryNameKey), "Paint");
  const auto root = std::make_shared<VCGarageUpgradeRootTreeNode>();
  const auto paint = std::make_shared<VCGarageUpgradeCarColorCategoryTreeNode>();
  const auto pro = std::make_shared<VCGarageUpgradeProPartForPartCategoryTreeNode>();
  struct Row {
    std::shared_ptr<VCGarageSelfListingTreeNode> node;
    std::string objectId, type;
    int32_t id;
    std::string name, description;
  };
  // The root and the pro-parts group both have id 1, so an id identifies a node only together with
  // its type.
  const std::vector<Row> rows = {
      {root, "1", std::string(T::RootType), 1, std::string(T::RootType),
       std::string(T::RootDescription)},
      {paint, "78", std::string(T::PaintCategoryType), 78, "Paint",
       std::string(T::PaintCategoryDescription)},
      {pro, "1", std::string(T::ProPartsType), 1, std::string(T::ProPartsName),
       std::string(T::ProPartsDescription)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    const GarageListable listed = row.node->ListableItem();
    ASSERT_TRUE(listed);
    // The identity is the node itself and not a copy, so a listed item must not be used after its
    // node is gone.
    EXPECT_EQ(listed.Identity, row.node.get());
    EXPECT_TRUE(row.node->Listable());
    EXPECT_EQ(listed.Identity->ObjectID(), row.objectId);
    EXPECT_EQ(listed.Identity->Type(), row.type);
    EXPECT_EQ(listed.Identity->ID(), row.id);
    EXPECT_EQ(listed.Identity->EnumID(), 0);
    EXPECT_EQ(listed.Listing->ListingID(), row.id);
    EXPECT_EQ(listed.Listing->ListingName(), row.name);
    EXPECT_EQ(listed.Listing->ListingDescription(), row.description);
    EXPECT_EQ(listed.Listing->ListingImageFileName(), "");
    EXPECT_EQ(listed.Listing->ListingImageVersion(), 1);
  }
}

TEST_F(GarageTreeNodesTest, HighlightingRunsToTheRootAndSelectionNeedsADisplay) {
  // The chain is root, 96, 33, pro-parts group. The gap at the middle node shows whether
  // highlighting stops at a node without a display.
  auto root = std::make_shared<VCGarageUpgradeRootTreeNode>();
  auto top = std::make_shared<VCGarageUpgradePartCategoryTreeNode>(Category(96, 0));
  auto middle = std::make_shared<VCGarageUpgradePartCategoryTreeNode>(Category(33, 96));
  auto leaf = std::make_shared<VCGarageUpgradeProPartForPartCategoryTreeNode>();
  root->AddChildNode(top);
  top->AddChildNode(middle);
  middle->AddChildNode(leaf);
  root->SetCurrentTreeNodeDisplay(Display("root"));
  top->SetCurrentTreeNodeDisplay(Display("top"));
  leaf->SetCurrentTreeNodeDisplay(Display("leaf"));  // the middle node has none

  leaf->SetHighlighted(true);
  // The leaf's display is told first and the root's last. The middle node adds no entry but still
  // passes the call on and has its own flag set, as the loop below checks.
  EXPECT_EQ(log, (std::vector<std::string>{"leaf selected", "top selected", "root selected"}));
  for (const auto& node : std::vector<std::shared_ptr<ITreeNode>>{root, top, middle, leaf})
    EXPECT_TRUE(node->Highlighted());

  // A selection change highlights through the display; the same value again does nothing.
  log.clear();
  // SetHighlighted didn't touch the selection, so the leaf is still unselected here and false is
  // no change, even though the leaf is highlighted.
  leaf->UpdateSelected(false);
  EXPECT_FALSE(leaf->Selected());
  EXPECT_TRUE(log.empty());
  leaf->UpdateSelected(true);
  EXPECT_TRUE(leaf->Selected());
  // The chain was already highlighted, yet its displays are told again: a change of selection does
  // not skip nodes whose flag is already set.
  EXPECT_EQ(log, (std::vector<std::string>{"leaf selected", "top selected", "root selected"}));

  // Without a display the selection is recorded and nothing is highlighted.
  leaf->SetHighlighted(false);
  // The highlight was taken off first because the flags from the earlier steps would otherwise
  // fail the checks below. Clearing the log then drops whatever that call recorded.
  log.clear();
  middle->UpdateSelected(true);
  EXPECT_TRUE(middle->Selected());
  EXPECT_FALSE(middle->Highlighted());
  EXPECT_FALSE(top->Highlighted());
  EXPECT_TRUE(log.empty());
}

TEST_F(GarageTreeNodesTest, DestroyReleasesFactoriesAndHidesRegionDisplaysButNotForProParts) {
  for (const bool proParts : {false, true}) {
    SCOPED_TRACE(proParts ? "pro parts" : "category");
    // Both passes share one log. Without this the six entries of the category pass would still be
    // there when the pro-parts pass expects none.
    log.clear();
    std::shared_ptr<VCGarageUpgradeBaseTreeNode> node;
    if (proParts) {
      node = std::make_shared<VCGarageUpgradeProPartForPartCategoryTreeNode>();
    } else {
      node = std::make_shared<VCGarageUpgradePartCategoryTreeNode>(Category(39, 96));
    }
    node->SetTreeNodeDisplayFactory(Factory("cell factory"));
    node->SetCurrentTreeNodeDisplay(Display("cell"));
    node->StatusBarDisplay = Display("status bar");
    node->StatusBarDisplayFactory = Factory("status bar factory");
    node->MainViewDisplay = Display("main view");
    node->MainViewDisplayFactory = Factory("main view factory");
    node->Destroy();
    // The pro-parts group's Destroy calls none of the attached objects and keeps its factories, so
    // whoever destroys such a node can't count on it to release them.
    if (proParts) {
      EXPECT_TRUE(log.empty());
      EXPECT_NE(node->TreeNodeDisplayFactory(), nullptr);
      EXPECT_NE(node->StatusBarDisplayFactory, nullptr);
      EXPECT_NE(node->MainViewDisplayFactory, nullptr);
      continue;
    }
    // The order matters: the cell's factory and display go first, then both region displays are
    // hidden, and only after that are the region factories destroyed.
    EXPECT_EQ(log,
              (std::vector<std::string>{"cell factory destroy", "cell destroy", "status bar hidden",
                                        "main view hidden", "status bar factory destroy",
                                        "main view factory destroy"}));
    EXPECT_EQ(node->TreeNodeDisplayFactory(), nullptr);
    EXPECT_EQ(node->CurrentTreeNodeDisplay(), nullptr);
    EXPECT_EQ(node->StatusBarDisplayFactory, nullptr);
    EXPECT_EQ(node->MainViewDisplayFactory, nullptr);
    // The region displays are hidden but not destroyed, and the node keeps its pointers to them,
    // unlike the cell's display, which is destroyed and dropped.
    EXPECT_NE(node->StatusBarDisplay, nullptr);
    EXPECT_NE(node->MainViewDisplay, nullptr);
  }
}

TEST_F(GarageTreeNodesTest, CategoriesAreTopLevelWhenTheirParentIsTheRoot) {
  auto root = std::make_shared<VCGarageUpgradeRootTreeNode>();
  auto paint = std::make_shared<VCGarageUpgradeCarColorCategoryTreeNode>();
  // This category and the loose one below both have parent 0 in their record. Only this one is
  // attached to the root node, so their different answers show that IsRoot goes by the place in
  // the tree and not by the record.
  auto top = std::make_shared<VCGarageUpgradeForcedInductionPartCategoryTreeNode>(Category(33, 0));
  auto lower = std::make_shared<VCGarageUpgradePartCategoryTreeNode>(Category(65, 33));
  auto group = std::make_shared<VCGarageUpgradeProPartForPartCategoryTreeNode>();
  auto loose = std::make_shared<VCGarageUpgradePartCategoryTreeNode>(Category(40, 0));
  root->AddChildNode(paint);
  root->AddChildNode(top);
  top->AddChildNode(lower);
  lower->AddChildNode(group);
  EXPECT_TRUE(root->IsRoot());
  EXPECT_TRUE(paint->IsRoot());
  EXPECT_TRUE(top->IsRoot());
  EXPECT_FALSE(lower->IsRoot());
  EXPECT_FALSE(group->IsRoot());
  // A category without a parent is not a top-level category of a screen.
  EXPECT_FALSE(loose->IsRoot());
}

TEST_F(GarageTreeNodesTest, PathElementsMatchByPrefixInAnyCaseAndTheId) {
  const VCGarageUpgradePartCategoryTreeNode category(Category(33, 96));
  // The node's type has to be a prefix of the type asked for, not the other way round:
  // "PartCategoryAndMore" begins with "PartCategory" and matches, while "Part" is too short and
  // "xPartCategory" has it in the wrong place. The id must be equal as well, so 34 fails.
  const struct {
    const char* type;
    int32_t id;
    bool matches;
  } cases[] = {
      {"PartCategory", 33, true},   {"partcategory", 33, true},
      {"PARTCATEGORY", 33, true},   {"PartCategoryAndMore", 33, true},
      {"PartCategory", 34, false},  {"Part", 33, false},
      {"xPartCategory", 33, false}, {"", 33, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(category.IsTreeNodeByTypeAndID(c.type, c.id), c.matches) << c.type << " " << c.id;
  }
  // The paint category's type, in another case; the pro-parts group's id is 1.
  EXPECT_TRUE(VCGarageUpgradeCarColorCategoryTreeNode().IsTreeNodeByTypeAndID("paintcategory", 78));
  EXPECT_TRUE(VCGarageUpgradeProPartForPartCategoryTreeNode().IsTreeNodeByTypeAndID("PROPARTS", 1));
  // A node without its object matches nothing.
  EXPECT_FALSE(VCGarageUpgradePartCategoryTreeNode(nullptr).IsTreeNodeByTypeAndID("", 0));
}

// The locking rules over fixture cars, against the catalogue.
class GarageLockingTest : public GarageTreeFixture {
 protected:
  void SetUp() override {
    GarageTreeFixture::SetUp();
    // Category 5 lies under 1, and 33, 35 and 89 lie under 96; the rest are top level. Ids 25 and
    // 34, which the tests also ask about, have no row here and exist only as records built by
    // Category.
    catalogue.categories = {CategoryRow(1, 0),   CategoryRow(5, 1),   CategoryRow(96, 0),
                            CategoryRow(33, 96), CategoryRow(35, 96), CategoryRow(89, 96),
                            CategoryRow(95, 0),  CategoryRow(23, 0)};
    // Both models use engine 1 and differ in the paint lock, so a test can switch a car to model 2
    // by changing just its CarID.
    catalogue.cars = {CarRecord(1, 1), CarRecord(2, 1, true)};
    catalogue.carParts = {CarPartRow(501, 1, 5), CarPartRow(3301, 1, 33), CarPartRow(9501, 1, 95)};
    // Both kits are filed in category 89 and differ in family: 801 unlocks forced induction (33)
    // and 802 unlocks nitrous (35). Family 34 has no kit, which the message test relies on.
    catalogue.Kit(801, 1, 89, 33, 3600);
    catalogue.Kit(802, 1, 89, 35, 3600);
    catalogue.Tire(5001, 1, 100, true);
    catalogue.Load();
    car = NewCar(1, 1);
    // The player holds this same car object, so a test's later changes to it are what the nodes
    // see when they ask for the current car.
    SignIn(car);
  }
  // The id picks the node class, since the locking rule depends on the class: 33 and 34 are forced
  // induction, 35 is nitrous, the rest are plain. The node has no parent node, so only the parent
  // id in its record can tell wheels under the aero parts (25 under 1) from top-level wheels (25
  // under 0).
  bool Locked(int32_t id, int32_t parent) const {
    std::shared_ptr<VCGarageUpgradePartCategoryTreeNode> node;
    if (id == 33 || id == 34) {
      node = std::make_shared<VCGarageUpgradeForcedInductionPartCategoryTreeNode>(
          Category(id, parent));
    } else if (id == 35) {
      node = std::make_shared<VCGarageUpgradeNitrousOxideKitPartCategoryTreeNode>(
          Category(id, parent));
    } else {
      node = std::make_shared<VCGarageUpgradePartCategoryTreeNode>(Category(id, parent));
    }
    return node->IsLocked();
  }
  Catalogue catalogue;
  std::shared_ptr<UserCar> car;
};

TEST_F(GarageLockingTest, LockingTable) {
  auto wheels = std::make_shared<UserWheel>();
  // The wheels are fitted once and shared by all cases; a case changes just their Locked flag,
  // which the loop resets.
  car->WheelAndTireConfiguration->InstalledWheels = wheels;
  // The wheel and tyre nodes get no object of their own, because their answers here come from what
  // is fitted to the current car.
  const VCGarageUpgradeWheelTreeNode wheelNode(nullptr);
  const VCGarageUpgradeTireTreeNode tireNode(nullptr);
  const VCGarageUpgradeCarColorCategoryTreeNode paint;
  // Arranging and asking are stored as functions because the cases share one car: each must run in
  // its own turn, after the reset. They capture locals by reference, so they can't be used outside
  // this test.
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::function<bool()> ask;
    bool locked;
  };
  const std::vector<Case> cases = {
      {"plain category", [] {}, [&] { return Locked(5, 1); }, false},
      {"aero lock on an aero category", [&] { car->IsAeroLocked = true; },
       [&] { return Locked(5, 1); }, true},
      {"wheels under the aero parts follow the aero flag, not the wheels",
       [&] { wheels->Locked = true; }, [&] { return Locked(25, 1); }, false},
      {"and are locked by it",
       [&] {
         car->IsAeroLocked = true;
         wheels->Locked = true;
       },
       [&] { return Locked(25, 1); }, true},
      {"top-level wheels follow the fitted wheels", [&] { wheels->Locked = true; },
       [&] { return Locked(25, 0); }, true},
      {"wraps follow the wrap lock", [&] { car->IsWrapLocked = true; },
       [&] { return Locked(95, 0); }, true},
      {"a locked fitted part locks its category", [&] { OwnBodyPart(*car, 9501, true, true); },
       [&] { return Locked(95, 0); }, true},
      {"a locked part not fitted does not", [&] { OwnBodyPart(*car, 501, false, true); },
       [&] { return Locked(5, 1); }, false},
      {"forced induction without its kit", [] {}, [&] { return Locked(33, 96); }, true},
      {"forced induction with its finished kit, even with a locked part",
       [&] {
         // Installed and locked, part 3301 would lock a plain category, as 9501 does for 95.
         // Forced induction looks at its kit instead, and 801 started at 0 and has finished, so it
         // stays unlocked.
         FitKit(*car, 801);
         OwnBodyPart(*car, 3301, true, true);
       },
       [&] { return Locked(33, 96); }, false},
      {"forced induction while its kit installs", [&] { FitKit(*car, 801, kNow - 60); },
       [&] { return Locked(33, 96); }, true},
      {"forced induction with the other family's kit", [&] { FitKit(*car, 802); },
       [&] { return Locked(33, 96); }, true},
      {"nitrous with its kit", [&] { FitKit(*car, 802); }, [&] { return Locked(35, 96); }, false},
      {"nitrous without", [] {}, [&] { return Locked(35, 96); }, true},
      {"fitted wheels locked", [&] { wheels->Locked = true; }, [&] { return wheelNode.IsLocked(); },
       true},
      {"fitted wheels free", [] {}, [&] { return wheelNode.IsLocked(); }, false},
      {"the fitted tyre is a new owned tyre, never locked",
       [&] {
         car->WheelAndTireConfiguration->OwnedTires->push_back(5001);
         car->WheelAndTireConfiguration->InstalledTireID = 5001;
       },
       [&] { return tireNode.IsLocked(); }, false},
      {"paint of a car", [] {}, [&] { return paint.IsLocked(); }, false},
      {"paint locked on the car", [&] { car->IsPaintLocked = true; },
       [&] { return paint.IsLocked(); }, true},
      {"paint locked by the car model", [&] { car->CarID = 2; }, [&] { return paint.IsLocked(); },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh car each time, fitted with the same wheels.
    car->IsAeroLocked = car->IsWrapLocked = car->IsPaintLocked = false;
    // The paint case moves the car to model 2, and both kits belong to model 1. A new case that
    // changes other state on the car needs a matching reset in this block.
    car->CarID = 1;
    car->UserCarParts.clear();
    car->UserEngine->UserKits.clear();
    car->WheelAndTireConfiguration->OwnedTires->clear();
    wheels->Locked = false;
    // Arranging comes before asking, and Locked builds its node only when asked, so the node can't
    // hold anything from before the change.
    c.arrange();
    EXPECT_EQ(c.ask(), c.locked);
  }
}

TEST_F(GarageLockingTest, WithoutACurrentCarNothingIsLocked) {
  // With every lock flag set on the car, the false answers below can only come from there being no
  // current car.
  car->IsAeroLocked = car->IsWrapLocked = car->IsPaintLocked = true;
  UserDataManager::SharedInstance().SetUser(nullptr);
  EXPECT_EQ(VCGarageUpgradeBaseTreeNode::UserCar(), nullptr);
  EXPECT_FALSE(Locked(5, 1));
  // With a car but no kit this same question gives true in the table above; a missing car takes
  // precedence over a missing kit.
  EXPECT_FALSE(Locked(33, 96));
  EXPECT_FALSE(Locked(35, 96));
  EXPECT_FALSE(Locked(95, 0));
  EXPECT_FALSE(VCGarageUpgradeCarColorCategoryTreeNode().IsLocked());
  // A player whose current id names no car of theirs.
  auto user = std::make_shared<User>();
  // This player is signed in but owns no cars, so 77 finds nothing. The result is the same as with
  // no player at all.
  user->CurrentUserCarID = 77;
  UserDataManager::SharedInstance().SetUser(user);
  EXPECT_EQ(VCGarageUpgradeBaseTreeNode::UserCar(), nullptr);
  EXPECT_FALSE(Locked(33, 96));
}

// The locked kit family's alert: its confirmation, tapped by path, posts the deep link to the kit.
class LockedMessageTest : public GarageLockingTest, public NotificationObserver {
 protected:
  void SetUp() override {
    GarageLockingTest::SetUp();
    // Registers a body holding just a UIView under the conversion kit install view's class name,
    // so looking up that name finds a screen to build.
    ScreenRegistry::SharedInstance().AddRow(JUVAlertViewBold::kConversionKitInstallViewClassName,
                                            "Test/ConversionKitInstallView",
                                            [](GameObject& body) { body.AddComponent<UIView>(); });
    // The default centre outlives the fixture and keeps hold of this object, so the registration
    // must be undone in TearDown.
    NSNotificationCenter::DefaultCenter().AddObserver<&LockedMessageTest::OnDeepLink>(
        this, GarageDeepLinkNotification);
  }
  void TearDown() override {
    NSNotificationCenter::DefaultCenter().RemoveObserver(this);
    GarageLockingTest::TearDown();
  }
  void OnDeepLink(const NSNotification& notification) {
    // The pointer form of any_cast gives null instead of throwing when the type differs. It needs
    // exactly std::string, so a payload of another text type is recorded as "<not a text>" and
    // fails the path comparison readably.
    const auto* path = std::any_cast<std::string>(&notification.ExtraInfo);
    paths.push_back(path ? *path : "<not a text>");
  }
  std::shared_ptr<VCGarageUpgradeBaseTreeNode> FamilyNode(const SingleSelectionTree& tree,
                                                          int32_t family) {
    for (const auto& node : AllNodes(tree)) {
      if (node->IsTreeNodeByTypeAndID("PartCategory", family))
        return std::dynamic_pointer_cast<VCGarageUpgradeBaseTreeNode>(node);
    }
    return nullptr;
  }
  static constexpr const char* kConfirm =
      "JUVALERTVIEWBOLD/ButtonsView/TwoButtonRow/SubmitGroup/Button";
  // Gets one entry per notification, so its size also shows how many times the link was posted.
  std::vector<std::string> paths;
};

TEST_F(LockedMessageTest, ConfirmingLeadsToTheFamilysKit) {
  // The car's engine parts reach 33; its kit 801 hangs under 96.
  const auto tree = VCGaragePartUpgradeTreeBuilder(car).BuildTree();
  // This node is built on its own and is not part of the tree above, so the link can't be derived
  // from its place there; it has to come from the family, the catalogue and the current car.
  auto turbo =
      std::make_shared<VCGarageUpgradeForcedInductionPartCategoryTreeNode>(Category(33, 96));
  ASSERT_TRUE(turbo->IsLocked());
  turbo->ShowLockedMessage();
  // The alert gets two frames to come up before its button is looked for by path.
  engine->RunFrames(2);
  ASSERT_TRUE(Tap(kConfirm));
  ASSERT_EQ(paths.size(), 1u);
  // The path names the root (id 1), then category 96, then kit 801. Neither the kit's own category
  // 89 nor its family 33 appears as a step.
  EXPECT_EQ(paths[0], "/GarageRoot/1/PartCategory/96/Kit/801");
  // Looking the path up in a tree built for the same car checks that the posted types and ids
  // agree with those of the real nodes.
  const auto found = tree->FindTreeNodeByPath(paths[0]);
  ASSERT_NE(found, nullptr);
  const auto* kitNode = dynamic_cast<VCGarageUpgradeKitTreeNode*>(found.get());
  ASSERT_NE(kitNode, nullptr);
  EXPECT_EQ(kitNode->Kit()->KitID(), 801);
}

TEST_F(LockedMessageTest, WithoutAKitOfTheFamilyNothingIsPosted) {
  // The catalogue's kits are of families 33 and 35, so the search for 34 finds none. The alert
  // still opens and can be confirmed; just the link is left out.
  auto supercharger =
      std::make_shared<VCGarageUpgradeForcedInductionPartCategoryTreeNode>(Category(34, 96));
  supercharger->ShowLockedMessage();
  engine->RunFrames(2);
  ASSERT_TRUE(Tap(kConfirm));
  EXPECT_TRUE(paths.empty());
  // Nor without a current car when the player confirms.
  auto nitrous =
      std::make_shared<VCGarageUpgradeNitrousOxideKitPartCategoryTreeNode>(Category(35, 96));
  nitrous->ShowLockedMessage();
  engine->RunFrames(2);
  // Family 35 does have a kit, 802, so the missing car alone stops the link. The player is signed
  // out after the alert opens and before the tap, which shows that the car is looked up on
  // confirming and not remembered from when the message was shown.
  UserDataManager::SharedInstance().SetUser(nullptr);
  ASSERT_TRUE(Tap(kConfirm));
  EXPECT_TRUE(paths.empty());
}

}  // namespace
