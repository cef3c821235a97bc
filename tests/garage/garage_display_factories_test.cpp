// The garage display factories over the real view prefabs: one cell display per node, composite
// cells made once, the pro-parts background, status-bar and main-view displays re-pointed at the
// asking node over shared views, class-wide caches that outlive one tree's Destroy while another
// tree's factories live, and the root category button titled and its icon downloaded from a
// loopback server through the image cache.
#include <gtest/gtest.h>

#include <map>
#include <mutex>

#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/image_cache_manager.h"
#include "foundation/single_selection_tree.h"
#include "garage/displays/garage_display_factories.h"
#include "garage/displays/garage_display_texts.h"
#include "garage/screen/upgrade_cell_buttons.h"
#include "garage/screen/upgrade_main_views.h"
#include "garage/screen/upgrade_status_bars.h"
#include "garage/screen/upgrade_view_prefabs.h"
#include "player/session_data_manager.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/garage/upgrade_screen_fixture.h"
#include "tests/support/frame_pacing.h"
#include "tests/support/http_server.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_images.h"
#include "ui/display/image_views.h"

namespace {

using upgradescreen::TestNode;

// The prefabs are registered before a test body runs because some factories use them in their
// constructors: the status-bar test counts a scene instance before it has asked for a display.
class DisplayFactoriesTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    RegisterUpgradeViewPrefabs();
  }
  // Live objects of the scene with that name.
  int Count(const std::string& name) const {
    // Activity is not checked, so an inactive object counts like an active one. The status-bar
    // tests rely on this, since their shared view is kept inactive.
    int n = 0;
    // The lambda is held in a std::function captured by reference so that it can call itself for
    // the children.
    std::function<void(const Transform*)> walk = [&](const Transform* t) {
      const GameObject* o = t->gameObject();
      // Returning here leaves out the template's whole subtree, not just the template. A template
      // is not a scene instance, and counting its named children would inflate the numbers the
      // tests compare.
      if (o->isPrefabTemplate()) return;
      if (o->name() == name && !o->destroyed()) ++n;
      for (const Transform* child : t->children()) walk(child);
    };
    for (GameObject* o : engine->rootObjects()) walk(o->transform());
    return n;
  }
  // The factory may be null, for nodes whose cell display does not matter. It fills the cell slot
  // alone; a test that needs a status-bar factory on the node assigns StatusBarDisplayFactory
  // itself. The fixed title "Item" is what the category cell test later expects to read on the
  // button.
  static std::shared_ptr<TestNode> Node(int32_t id, const std::shared_ptr<ITreeNodeDisplayFactory>& factory) {
    auto node = std::make_shared<TestNode>(id, "Item");
    node->SetTreeNodeDisplayFactory(factory);
    return node;
  }
};

// Each row says which inner button to expect and whether the outer label is captioned. Part cells
// have their own inner button class; kits, car parts, tyres and wheels share the kit button, and
// of those four the kit alone carries the part caption.
TEST_F(DisplayFactoriesTest, CompositeCellsAreMadeOnceWithTheirInnerCellInTheContainer) {
  struct Case {
    const char* kind;
    std::shared_ptr<ITreeNodeDisplayFactory> factory;
    bool partCell;
    bool captioned;
  } cases[] = {
      {"part", std::make_shared<VCGarageUpgradePartDisplayFactory>(), true, true},
      {"kit", std::make_shared<VCGarageUpgradeKitDisplayFactory>(), false, true},
      {"car part", std::make_shared<VCGarageUpgradeCarPartDisplayFactory>(), false, false},
      {"tyre", std::make_shared<VCGarageUpgradeTireDisplayFactory>(), false, false},
      {"wheel", std::make_shared<VCGarageUpgradeWheelDisplayFactory>(), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The count is taken afresh for each row, so the check below holds whether or not cells from
    // earlier rows are still in the scene.
    const int before = Count("PartBaseCell");
    auto node = Node(1, c.factory);
    const auto display = c.factory->_createTreeNodeDisplayForTreeNode(node);
    ASSERT_TRUE(display);
    EXPECT_EQ(node->CurrentTreeNodeDisplay(), display);
    // The second request comes before the count below, so a rise of exactly one covers both calls:
    // the first makes the view and the second finds the display already set on the node.
    EXPECT_EQ(c.factory->_createTreeNodeDisplayForTreeNode(node), display) << "the node's own display";
    EXPECT_EQ(Count("PartBaseCell"), before + 1) << "the view is made once";
    GameObject* view = display->View();
    ASSERT_TRUE(view);
    auto* outer = view->GetComponent<VCGarageUpgradePartBaseCellButton>();
    ASSERT_TRUE(outer);
    Transform* container = view->transform()->Find(std::string(GarageDisplayTexts::CellContainerName));
    ASSERT_TRUE(container);
    ASSERT_EQ(container->childCount(), 1);
    Transform* inner = container->GetChild(0);
    // The inner cell sits at the container's origin at unit scale, so the container alone decides
    // where the cell appears and how large it is.
    EXPECT_EQ(inner->localPosition, Vector3::zero());
    EXPECT_EQ(inner->localScale, Vector3::one());
    if (c.partCell) {
      auto* cell = inner->gameObject()->GetComponent<VCGarageUpgradePartCellButton>();
      ASSERT_TRUE(cell);
      // The inner cell keeps a link back to its outer cell, so the link has to name the outer cell
      // made in this request and not the one from another node.
      EXPECT_EQ(cell->baseCell.Get(), outer);
    } else {
      auto* cell = inner->gameObject()->GetComponent<VCGarageUpgradeKitCellButton>();
      ASSERT_TRUE(cell);
      EXPECT_EQ(cell->baseCell.Get(), outer);
    }
    // The expected caption goes through Localization::Get as well, so the check does not depend on
    // which language table is loaded. Kinds without a caption must end with an empty label.
    EXPECT_EQ(outer->nameLabel->text(),
              c.captioned ? Localization::Get(std::string(GarageDisplayTexts::PartCaptionKey)) : std::string());
  }
}

// The request goes to the group's factory alone, and it has to build the children's cells too. The
// children are therefore added before the request, in the order in which their cells should stand.
TEST_F(DisplayFactoriesTest, AProPartsGroupHoldsItsPartsCellsOnABackgroundSizedToThem) {
  auto partFactory = std::make_shared<VCGarageUpgradePartDisplayFactory>();
  auto groupFactory = std::make_shared<VCGarageUpgradeProPartForPartCategoryDisplayFactory>();
  auto group = Node(10, groupFactory);
  std::vector<std::shared_ptr<TestNode>> parts;
  for (int i = 0; i < 3; ++i) {
    parts.push_back(Node(11 + i, partFactory));
    group->AddChildNode(parts.back());
  }
  const auto display = groupFactory->_createTreeNodeDisplayForTreeNode(group);
  ASSERT_TRUE(display && display->View());
  auto* outer = display->View()->GetComponent<VCGarageUpgradePartBaseCellButton>();
  ASSERT_TRUE(outer);
  // Cells of 160 (the prefab's cell size) for three parts, plus 28.
  EXPECT_EQ(outer->cellSize->width(), 160);
  // With three parts this comes to 508. The width follows the number of children while the height
  // stays as the prefab has it, so a change to the prefab's cell size changes this sum too.
  EXPECT_EQ(outer->background->width(), 160 * 3 + 28);
  EXPECT_EQ(outer->background->height(), 140) << "the height is kept";
  EXPECT_EQ(outer->nameLabel->text(), Localization::Get(std::string(GarageDisplayTexts::ProPartsCaptionKey)));
  Transform* container = display->View()->transform()->Find(std::string(GarageDisplayTexts::CellContainerName));
  ASSERT_EQ(container->childCount(), 3);
  for (int i = 0; i < 3; ++i) {
    // The test has not asked partFactory for these displays. Finding one on each part shows that
    // building the group also set its children's displays.
    const auto part = parts[static_cast<size_t>(i)]->CurrentTreeNodeDisplay();
    ASSERT_TRUE(part);
    EXPECT_EQ(part->View()->transform(), container->GetChild(i)) << "in the group's order";
    EXPECT_EQ(part->View()->GetComponent<VCGarageUpgradePartCellButton>()->baseCell.Get(), outer);
  }
  // Asked again, the group keeps its cell.
  EXPECT_EQ(groupFactory->_createTreeNodeDisplayForTreeNode(group)->View(), display->View());
  // Still three children: a second request that refilled the container would leave six.
  EXPECT_EQ(container->childCount(), 3);
  // A part outside any group gets a new cell on each request, not prepared into a base cell.
  auto loose = Node(20, partFactory);
  // This entry point does not hand back an earlier cell, unlike _createTreeNodeDisplayForTreeNode,
  // which returns the display the node already has. A caller that wants one cell per node must go
  // through the latter.
  GameObject* first = partFactory->createTreeNodePartDisplay(loose)->View();
  GameObject* second = partFactory->createTreeNodePartDisplay(loose)->View();
  EXPECT_NE(first, second);
  EXPECT_TRUE(second->GetComponent<VCGarageUpgradePartCellButton>());
}

// Two levels of sharing are checked. Each factory has one display object, which it re-points at
// whichever node asks, and the displays of the part, kit and tyre factories differ in class but
// stand over the same view.
TEST_F(DisplayFactoriesTest, StatusBarDisplaysFollowTheAskingNodeAndShareOneView) {
  auto partBars = std::make_shared<VCGarageUpgradePartStatusBarDisplayFactory>();
  auto kitBars = std::make_shared<VCGarageUpgradeKitStatusBarDisplayFactory>();
  auto tireBars = std::make_shared<VCGarageUpgradeTireStatusBarDisplayFactory>();
  // Nothing has been requested yet, so the instance comes from constructing the factories: the
  // first makes it and the other two find it.
  EXPECT_EQ(Count("PartStatusBar"), 1) << "one instance however many factories";
  auto first = Node(1, nullptr);
  auto second = Node(2, nullptr);
  const auto a = partBars->_createTreeNodeDisplayForTreeNode(first);
  const auto b = partBars->_createTreeNodeDisplayForTreeNode(second);
  EXPECT_EQ(a, b);
  // Both nodes hold the same display, and it now describes the second one. Code about to use the
  // first node's status bar must ask the factory again, or it works on the second node's data.
  EXPECT_EQ(std::dynamic_pointer_cast<GarageNodeViewDisplay>(a)->Node(), second);
  EXPECT_EQ(first->StatusBarDisplay, a);
  EXPECT_EQ(second->StatusBarDisplay, a);
  EXPECT_TRUE(std::dynamic_pointer_cast<VCGarageUpgradePartStatusBarDisplay>(a));
  const auto kit = kitBars->_createTreeNodeDisplayForTreeNode(first);
  const auto tire = tireBars->_createTreeNodeDisplayForTreeNode(first);
  EXPECT_TRUE(std::dynamic_pointer_cast<VCGarageUpgradeKitStatusBarDisplay>(kit));
  EXPECT_NE(kit, a);
  ASSERT_TRUE(a->View());
  EXPECT_EQ(kit->View(), a->View());
  EXPECT_EQ(tire->View(), a->View());
  EXPECT_TRUE(a->View()->GetComponent<VCGarageUpgradePartStatusBarBehavior>());
  EXPECT_FALSE(a->View()->activeSelf()) << "kept inactive until a holder shows it";
  // The node has a single status-bar slot. The part, kit and tyre factories were asked for this
  // node in that order, so the tyre's display is the one left in it.
  EXPECT_EQ(first->StatusBarDisplay, tire) << "the node keeps the display that asked last";
}

TEST_F(DisplayFactoriesTest, MainViewDisplaysTakeTheirKindsViews) {
  auto kitNode = std::make_shared<VCGarageUpgradeKitTreeNode>(nullptr);
  auto other = Node(3, nullptr);
  // Kit and part main views share the part main view instance.
  auto kits = std::make_shared<VCGarageUpgradeKitMainViewDisplayFactory>();
  auto parts = std::make_shared<VCGarageUpgradePartMainViewDisplayFactory>();
  const auto kitView = kits->_createTreeNodeDisplayForTreeNode(kitNode);
  const auto partView = parts->_createTreeNodeDisplayForTreeNode(other);
  ASSERT_TRUE(kitView->View());
  // The two displays are of different classes and point at different nodes, yet stand over one
  // object, so what one of them shows replaces what the other showed.
  EXPECT_EQ(kitView->View(), partView->View());
  EXPECT_EQ(Count("PartMainView"), 1);
  EXPECT_EQ(std::dynamic_pointer_cast<VCGarageUpgradeNodeMainViewDisplay>(kitView)->Node(), kitNode);
  EXPECT_TRUE(std::dynamic_pointer_cast<VCGarageUpgradeKitMainViewDisplay>(kitView));
  EXPECT_TRUE(std::dynamic_pointer_cast<VCGarageUpgradePartMainViewDisplay>(partView));
  EXPECT_EQ(kitNode->MainViewDisplay, kitView);
  // Each tyre factory makes its own instance, left active; it goes with its factory.
  auto tyres = std::make_shared<VCGarageUpgradeTireMainViewDisplayFactory>();
  const auto tyreView = tyres->_createTreeNodeDisplayForTreeNode(other);
  ASSERT_TRUE(tyreView->View());
  EXPECT_NE(tyreView->View(), kitView->View());
  EXPECT_TRUE(tyreView->View()->activeSelf());
  EXPECT_EQ(tyres->_createTreeNodeDisplayForTreeNode(kitNode), tyreView);
  // The tyre factory's own instance bears the same name as the shared one, so the count goes from
  // 1 to 2, and back to 1 once that factory is gone.
  EXPECT_EQ(Count("PartMainView"), 2);
  // This is the sole owner of the factory, so its destructor runs here. The test still holds
  // tyreView: a display can outlive its factory, and its View() must then read null.
  tyres.reset();
  engine->RunFrame();
  EXPECT_EQ(Count("PartMainView"), 1);
  EXPECT_EQ(tyreView->View(), nullptr);
  // The wheel main view is one shared active instance; the body-part one an inactive one.
  auto wheels = std::make_shared<VCGarageUpgradeWheelMainViewDisplayFactory>();
  auto bodies = std::make_shared<VCGarageUpgradeCarPartMainViewDisplayFactory>();
  const auto wheelView = wheels->_createTreeNodeDisplayForTreeNode(other);
  const auto bodyView = bodies->_createTreeNodeDisplayForTreeNode(other);
  ASSERT_TRUE(wheelView->View() && bodyView->View());
  EXPECT_TRUE(wheelView->View()->GetComponent<VCGarageWheelMainViewBehavior>());
  EXPECT_TRUE(wheelView->View()->activeSelf());
  EXPECT_TRUE(bodyView->View()->GetComponent<VCGarageUpgradeCarPartMainViewBehavior>());
  EXPECT_FALSE(bodyView->View()->activeSelf());
}

// The cached view is held per factory, not per call to Destroy. Two factories mean two holds, and
// the first factory's two Destroy calls may give up just one of them. If each call counted, two
// less two would be zero and the second tree would lose its view.
TEST_F(DisplayFactoriesTest, SharedViewsLiveUntilTheLastFactoryOfTheirClassIsDestroyed) {
  // Two trees' status-bar factories: the first tree's Destroy (once per node, so twice) keeps the
  // view for the second tree.
  auto firstTree = std::make_shared<VCGarageUpgradePartStatusBarDisplayFactory>();
  // A part factory and a kit factory are paired on purpose: the cache belongs to their common base
  // class, so factories of different kinds keep the same view alive.
  auto secondTree = std::make_shared<VCGarageUpgradeKitStatusBarDisplayFactory>();
  auto node = Node(1, nullptr);
  GameObject* view = secondTree->_createTreeNodeDisplayForTreeNode(node)->View();
  ASSERT_TRUE(view);
  firstTree->Destroy();
  firstTree->Destroy();
  engine->RunFrame();
  EXPECT_FALSE(view->destroyed());
  EXPECT_EQ(secondTree->_createTreeNodeDisplayForTreeNode(node)->View(), view);
  secondTree->Destroy();
  engine->RunFrame();
  EXPECT_EQ(Count("PartStatusBar"), 0);
  // The cache entry has to be emptied along with the view. The factory made below can then build a
  // new instance instead of finding a destroyed one.
  EXPECT_FALSE(VCGarageUpgradeBaseStatusBarDisplayFactory::Shared().instance);
  secondTree->Destroy();  // nothing left to release
  // The next tree's factories fill the caches again.
  auto thirdTree = std::make_shared<VCGarageUpgradePartStatusBarDisplayFactory>();
  EXPECT_EQ(Count("PartStatusBar"), 1);
  // Prefab caches follow the same rule.
  auto cells = std::make_unique<VCGarageUpgradeKitDisplayFactory>();
  auto moreCells = std::make_unique<VCGarageUpgradeKitDisplayFactory>();
  // One hold is given up through Destroy and the other through the destructor, so both ways must
  // release. The object in cells still exists when the cache is found empty below, and its own
  // destructor later has no hold left to give up.
  cells->Destroy();
  EXPECT_TRUE(VCGarageUpgradeKitDisplayFactory::Cache().Prefab(0));
  moreCells.reset();
  EXPECT_FALSE(VCGarageUpgradeKitDisplayFactory::Cache().Prefab(0));
  EXPECT_FALSE(VCGarageUpgradeKitDisplayFactory::Cache().Prefab(1));
}

// A builder gives one factory object to every node of a kind; removing one root's branch destroys
// its nodes while the tree and its other nodes live on. Their shared views and cached prefabs stay
// until the last node holding the factories lets go.
TEST_F(DisplayFactoriesTest, ATreeKeepsItsSharedFactoriesWhileSomeOfItsNodesAreDestroyed) {
  SingleSelectionTree tree;
  // These vectors keep the nodes themselves alive to the end of the test. When a factory goes, it
  // is because a destroyed node dropped its reference to it, not because the node was freed.
  std::vector<std::shared_ptr<TestNode>> roots, leaves;
  {
    // The builder's factories, handed to the nodes; the builder then goes.
    auto cells = std::make_shared<VCGarageUpgradeKitDisplayFactory>();
    auto statusBars = std::make_shared<VCGarageUpgradePartStatusBarDisplayFactory>();
    for (int32_t i = 0; i < 2; ++i) {
      roots.push_back(Node(100 + i, nullptr));
      leaves.push_back(Node(1 + i, cells));
      leaves.back()->StatusBarDisplayFactory = statusBars;
      roots.back()->AddChildNode(leaves.back());
      tree.AddRootTreeNode(roots.back());
    }
  }
  // A weak reference, because a strong one here would keep the factory alive past tree.Clear() and
  // the expiry check at the end could not succeed.
  const std::weak_ptr<ITreeNodeDisplayFactory> statusBars = leaves[1]->StatusBarDisplayFactory;
  const auto shown =
      leaves[1]->StatusBarDisplayFactory->_createTreeNodeDisplayForTreeNode(leaves[1]);
  ASSERT_TRUE(shown && shown->View());
  // A handle can still be asked after its object is destroyed and then gives null, which is how
  // the last checks tell that the bar is gone.
  const Handle<GameObject> bar = shown->View()->handle();

  // This destroys leaves[0], which shares both factory objects with leaves[1]. If destroying a
  // node shut its factories down outright, the surviving leaf would lose its status bar and the
  // cached cell prefabs.
  tree.RecursivelyRemoveRootTreeNode(roots[0]);
  engine->RunFrame();
  ASSERT_TRUE(bar.Get()) << "the other branch's status bar is gone";
  ASSERT_TRUE(leaves[1]->StatusBarDisplayFactory);
  EXPECT_EQ(
      leaves[1]->StatusBarDisplayFactory->_createTreeNodeDisplayForTreeNode(leaves[1])->View(),
      bar.Get());
  ASSERT_TRUE(VCGarageUpgradeKitDisplayFactory::Cache().Prefab(0));
  // This is the first cell request for the surviving leaf, so it has to be built from the cached
  // prefab after the other branch has gone, not found ready on the node.
  const auto cell =
      leaves[1]->TreeNodeDisplayFactory()->_createTreeNodeDisplayForTreeNode(leaves[1]);
  ASSERT_TRUE(cell && cell->View());

  // The last holder gone, the factories go and give up their views and prefabs.
  tree.Clear();
  engine->RunFrame();
  EXPECT_TRUE(statusBars.expired());
  EXPECT_FALSE(bar.Get());
  EXPECT_EQ(Count("PartStatusBar"), 0);
  EXPECT_FALSE(VCGarageUpgradeKitDisplayFactory::Cache().Prefab(0));
}

TEST_F(DisplayFactoriesTest, CategoryAndBrandCellsAreMadeByTheirDisplays) {
  auto categories = std::make_shared<VCGarageUpgradePartCategoryDisplayFactory>();
  auto brands = std::make_shared<VCGarageUpgradeBrandDisplayFactory>();
  auto node = Node(5, categories);
  const auto display = categories->_createTreeNodeDisplayForTreeNode(node);
  EXPECT_TRUE(std::dynamic_pointer_cast<VCGarageUpgradePartCategoryDisplay>(display));
  EXPECT_EQ(categories->_createTreeNodeDisplayForTreeNode(node), display);
  // The display makes its cell itself, when it is prepared to be shown.
  ASSERT_TRUE(display->View());
  EXPECT_TRUE(display->View()->GetComponent<VCGarageUpgradePartCategoryCellBehavior>());
  // Calling this directly hands back a cell component, not a display, so the title and its label
  // can be inspected on the cell itself.
  auto* cell = categories->createViewForDisplay(node);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->gameObject()->GetComponent<UIEventButton>()->TitleForState(UIControlState::Normal), "Item");
  // The title shows in the cell: the name label is the button's title label.
  const Transform* name = cell->transform()->Find("HiddenInFrontView/NameLabel");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->gameObject()->GetComponent<UILabel>()->text(), "Item");
  EXPECT_TRUE(brands->createViewForDisplay(node));
  EXPECT_TRUE(std::dynamic_pointer_cast<VCGarageUpgradeBrandDisplay>(
      brands->_createTreeNodeDisplayForTreeNode(Node(6, brands))));
  // A paint cell is the display's own view.
  auto paints = std::make_shared<VCGarageUpgradeCarColorDisplayFactory>();
  const auto paint = paints->_createTreeNodeDisplayForTreeNode(Node(7, paints));
  ASSERT_TRUE(paint->View());
  EXPECT_TRUE(paint->View()->GetComponent<VCGarageUpgradePaintCellButton>());
  // The root's display has no view.
  VCGarageUpgradeRootDisplayFactory roots;
  auto root = Node(8, nullptr);
  const auto rootDisplay = roots._createTreeNodeDisplayForTreeNode(root);
  EXPECT_TRUE(std::dynamic_pointer_cast<VCGarageUpgradeRootDisplay>(rootDisplay));
  EXPECT_EQ(rootDisplay->View(), nullptr);
  EXPECT_EQ(roots._createTreeNodeDisplayForTreeNode(root), rootDisplay);
}

// Each test runs in its own process: here no view prefab is registered.
class MissingPrefabsTest : public UIFixture {};

// A missing prefab costs the view, not the display. Callers get a display that is set on its node
// as usual, so they have to test View() for null and not the display.
TEST_F(MissingPrefabsTest, EveryDisplayIsStillMadeAndSetWithoutAView) {
  // These four build their cells in different ways: an inner cell in a container, a single titled
  // button, a background holding the children's cells, and a paint cell that is the display's own
  // view.
  const std::vector<std::shared_ptr<ITreeNodeDisplayFactory>> cells = {
      std::make_shared<VCGarageUpgradeTireDisplayFactory>(),
      std::make_shared<VCGarageUpgradeRootPartCategoryDisplayFactory>(),
      std::make_shared<VCGarageUpgradeProPartForPartCategoryDisplayFactory>(),
      std::make_shared<VCGarageUpgradeCarColorDisplayFactory>()};
  for (const auto& factory : cells) {
    auto node = std::make_shared<TestNode>(1);
    const auto display = factory->_createTreeNodeDisplayForTreeNode(node);
    ASSERT_TRUE(display);
    EXPECT_EQ(node->CurrentTreeNodeDisplay(), display);
    EXPECT_EQ(display->View(), nullptr);
  }
  auto categories = std::make_shared<VCGarageUpgradePartCategoryDisplayFactory>();
  // Here the result is the cell itself, with no display to stand in for it, so a missing prefab
  // comes back as null.
  EXPECT_EQ(categories->createViewForDisplay(std::make_shared<TestNode>(2)), nullptr);
  // Constructing this factory normally puts the shared bar in the scene, so the constructor too
  // has to cope with a missing prefab.
  auto bars = std::make_shared<VCGarageUpgradePartStatusBarDisplayFactory>();
  auto node = std::make_shared<TestNode>(3);
  const auto bar = bars->_createTreeNodeDisplayForTreeNode(node);
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->View(), nullptr);
  EXPECT_EQ(node->StatusBarDisplay, bar);
}

// The root category button over a loopback picture server.
class RootCategoryIconTest : public DisplayFactoriesTest {
 protected:
  void SetUp() override {
    DisplayFactoriesTest::SetUp();
    testsupport::PaceFrames(*engine);
    // The data folder is switched before a test asks for its first icon, so a picture left on disk
    // by another run cannot stand in for the download.
    folder = testsupport::UseTempDataFolder();
    // The base ends in a slash and the file name is appended to it, giving the target
    // /assets/garage_category_7.png for node id 7.
    SessionDataManager::SharedInstance().assetBaseURLString = server.Url("/assets/");
    server.SetScript([](const testsupport::HttpServer::Request& request) {
      testsupport::HttpServer::Reply reply;
      // rfind with position 0 matches at the start alone, so this is a prefix test: a target with
      // a query string after .png is accepted too.
      if (request.target.rfind("/assets/garage_category_7.png", 0) == 0) {
        const auto png = testsupport::MakePng(12, 12);
        reply.body.assign(png.begin(), png.end());
      } else {
        // A request for a wrong name gets no picture, so the button's texture stays empty and the
        // wait in the test fails.
        reply.status = 404;
      }
      return reply;
    });
  }
  void TearDown() override {
    // The fixture's members are destroyed after TearDown, so the server and the folder still exist
    // while the image cache shuts down.
    ImageCacheManager::Dispose();
    SessionDataManager::OnApplicationQuit();
  }
  std::filesystem::path folder;
  testsupport::HttpServer server;
};

TEST_F(RootCategoryIconTest, TheButtonIsTitledAndItsIconDownloadedOnce) {
  auto factory = std::make_shared<VCGarageUpgradeRootPartCategoryDisplayFactory>();
  // The id 7 selects the icon's file name and the title goes to the button's label, so the two are
  // checked independently.
  auto node = std::make_shared<TestNode>(7, "Engine");
  const auto display = factory->_createTreeNodeDisplayForTreeNode(node);
  ASSERT_TRUE(std::dynamic_pointer_cast<VCGarageUpgradeRootPartCategoryDisplay>(display));
  ASSERT_TRUE(display->View());
  auto* button = display->View()->GetComponent<VCGarageUpgradeRootPartCategoryButton>();
  ASSERT_TRUE(button);
  EXPECT_EQ(button->nameLabel->text(), "Engine");
  // The download finishes some frames after the request, so the test runs the engine until the
  // texture arrives. The bound turns a lost download into a failure instead of an endless wait.
  ASSERT_TRUE(engine->RunUntil([&] { return button->image->texture->mainTexture != nullptr; }, 100'000));
  EXPECT_EQ(factory->_createTreeNodeDisplayForTreeNode(node), display);
  // The repeated request above might start a second download. These frames give it time to reach
  // the server before the requests are counted.
  engine->RunFrames(5);
  ASSERT_EQ(server.requests().size(), 1u) << "asked once";
  EXPECT_EQ(server.requests()[0].target.rfind("/assets/garage_category_7.png", 0), 0u);
}

}  // namespace
