// The status bar's breadcrumbs: the links of a node's path (arrows, the selected mark), the
// wrapping layout (rows at the available width, the block centred on the parent's line, an
// over-wide first link), and taps by object path that select a link's node in a garage tree,
// with the pro-parts link and the selected node's own link changing nothing.
#include <gtest/gtest.h>

#include "engine/resources.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_driver.h"
#include "foundation/single_selection_tree.h"
#include "garage/screen/garage_text_link.h"
#include "garage/tree/garage_tree_texts.h"
#include "garage/screen/upgrade_view_prefabs.h"
#include "garage/screen/upgrade_view_texts.h"
#include "garage/tree/vc_garage_part_upgrade_tree_builder.h"
#include "engine/data_folder.h"
#include "staticdata/static_data_package.h"
#include "tests/garage/garage_tree_fixture.h"
#include "tests/support/log_capture.h"
#include "ui/widgets/ui_utilities.h"

namespace {

using namespace garagetest;

// A node that lists itself under a fixed name.
class NamedNode : public VCGarageSelfListingTreeNode {
 public:
  NamedNode(int32_t id, std::string_view name) : VCGarageSelfListingTreeNode(id, "Test", name, "") {}
};

// Listens to the tree's selection.
struct SelectionLog : ITreeNodeSelectionDelegate {
  std::vector<std::shared_ptr<ITreeNode>> changes;
  int reselections = 0;
  void TreeNodeWillChangeSelection(const std::shared_ptr<ITreeNode>&,
                                   const std::shared_ptr<ITreeNode>&) override {}
  void TreeNodeDidChangeSelection(const std::shared_ptr<ITreeNode>&,
                                  const std::shared_ptr<ITreeNode>& next) override {
    changes.push_back(next);
  }
  void TreeNodeDidReselectSelection(const std::shared_ptr<ITreeNode>&) override { ++reselections; }
  void TreeNodeHasBeenUpdated(const std::shared_ptr<ITreeNode>&) override {}
};

class BreadcrumbsTest : public GarageTreeFixture {
 protected:
  void SetUp() override {
    GarageTreeFixture::SetUp();
    RegisterUpgradeViewPrefabs();
    GameObject* o = UIUtilities::InstantiatePrefab(
        std::string(UpgradeViewTexts::TextLinkTablePrefab), "Crumbs", nav().GetMenuRoot(),
        Vector3{}, Vector3::one());
    table = o->GetComponent<GarageTextLinkTable>();
    ASSERT_NE(table, nullptr);
    // The links' font: 8 units a character on a line 16 high.
    const GameObject* link = Resources::Load(std::string(UpgradeViewTexts::TextLinkPrefab));
    ASSERT_NE(link, nullptr);
    UIFontMetrics metrics;
    metrics.defaultAdvance = 8.0f;
    metrics.lineHeight = 16.0f;
    UIFont::SetMetrics(link->GetComponent<GarageTextLink>()->linkLabel->font(), metrics);
  }
  // The links' texts, arrows and selected marks, in order.
  std::vector<std::string> Row() const {
    std::vector<std::string> row;
    for (const auto& handle : table->links) {
      GarageTextLink* link = handle.Get();
      row.push_back(std::string(link->arrow->activeSelf() ? "> " : "") + link->linkLabel->text() +
                    (link->selectedMark->activeSelf() ? " *" : ""));
    }
    return row;
  }
  Vector3 At(size_t i) const { return table->links[i]->transform()->localPosition; }
  static std::string LinkPath(int i) {
    char name[8];
    std::snprintf(name, sizeof name, "%04d", i);
    return "UI Root/MenuRoot/Crumbs/Links/" + std::string(name) + "/Label";
  }
  GarageTextLinkTable* table = nullptr;
};

// root > category > "AAAA" > "BBBBBB" > "CC": a chain of named nodes below a root category.
struct Chain {
  std::shared_ptr<VCGarageUpgradeRootTreeNode> root = std::make_shared<VCGarageUpgradeRootTreeNode>();
  std::shared_ptr<VCGarageUpgradeCarColorCategoryTreeNode> category =
      std::make_shared<VCGarageUpgradeCarColorCategoryTreeNode>();
  std::vector<std::shared_ptr<NamedNode>> nodes;
  Chain() {
    root->AddChildNode(category);
    std::shared_ptr<ITreeNode> parent = category;
    int id = 1;
    for (std::string_view name : {"AAAA", "BBBBBB", "CC"}) {
      nodes.push_back(std::make_shared<NamedNode>(id++, name));
      parent->AddChildNode(nodes.back());
      parent = nodes.back();
    }
  }
};

TEST_F(BreadcrumbsTest, LinksFromBelowTheRootCategoryDownToTheNode) {
  Chain chain;
  // The category stands at the top of the screen: the tree calls it a root.
  EXPECT_TRUE(chain.category->IsRoot());
  EXPECT_FALSE(chain.nodes[0]->IsRoot());
  table->ConfigureBreadCrumbsForTreeNode(chain.nodes[2]);
  EXPECT_EQ(Row(), (std::vector<std::string>{"AAAA", "> BBBBBB", "> CC *"}));
  EXPECT_TRUE(table->needsLayout);
  // Label and mark move right of a shown arrow.
  EXPECT_EQ(table->links[0]->linkLabel->transform()->localPosition.x, 0.0f);
  EXPECT_EQ(table->links[1]->linkLabel->transform()->localPosition.x, 20.0f);
  EXPECT_EQ(table->links[2]->selectedMark->transform()->localPosition.x, 20.0f);
  EXPECT_EQ(table->links[1]->gameObject()->name(), "0001");

  // A node directly under the root category: one link, no arrow, selected.
  table->ConfigureBreadCrumbsForTreeNode(chain.nodes[0]);
  EXPECT_EQ(Row(), (std::vector<std::string>{"AAAA *"}));
  engine->RunFrame();  // the old links are destroyed at the frame's end
  EXPECT_EQ(UIDriver::FindByPath("UI Root/MenuRoot/Crumbs/Links")->transform()->childCount(), 1);

  // The root and the root category give an empty row; so does no node.
  table->ConfigureBreadCrumbsForTreeNode(chain.category);
  EXPECT_TRUE(table->links.empty());
  table->ConfigureBreadCrumbsForTreeNode(chain.root);
  EXPECT_TRUE(table->links.empty());
  table->ConfigureBreadCrumbsForTreeNode(nullptr);
  EXPECT_TRUE(table->links.empty());
}

TEST_F(BreadcrumbsTest, RowsWrapAtTheAvailableWidth) {
  Chain chain;
  // Labels print 8 units a character on a line 16 high; a link with an arrow is 20 wider; the
  // selected mark below the text makes the last link 20 high.
  struct Case {
    float width;
    std::vector<Vector3> at;
    float parentY;
  };
  const Case cases[] = {
      {300.0f, {{0, 0, 0}, {42, 0, 0}, {120, 0, 0}}, 0.0f},     // one row
      {130.0f, {{0, 0, 0}, {42, 0, 0}, {0, -20, 0}}, 10.0f},    // the last wraps
      {100.0f, {{0, 0, 0}, {0, -16, 0}, {0, -36, 0}}, 18.0f},   // every link after the first
      {20.0f, {{0, -16, 0}, {0, -32, 0}, {0, -52, 0}}, 26.0f},  // the first row stays empty
  };
  table->ConfigureBreadCrumbsForTreeNode(chain.nodes[2]);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    table->SetAvailableWidth(c.width);
    engine->RunFrame();  // laid out in the late update
    EXPECT_FALSE(table->needsLayout);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(At(i).x, c.at[i].x) << i;
      EXPECT_EQ(At(i).y, c.at[i].y) << i;
    }
    EXPECT_EQ(table->linkParent->transform()->localPosition.y, c.parentY);
  }
}

TEST_F(BreadcrumbsTest, BadPrefabsAndNodesGiveNoLinks) {
  testsupport::LogCapture logs;
  // A node without a listing: a link without text.
  struct Unlisted : VCGarageUpgradePartCategoryTreeNode {
    Unlisted() : VCGarageUpgradePartCategoryTreeNode(nullptr) {}
  };
  Chain chain;
  auto unlisted = std::make_shared<Unlisted>();
  chain.nodes[0]->AddChildNode(unlisted);
  table->ConfigureBreadCrumbsForTreeNode(unlisted);
  EXPECT_EQ(Row(), (std::vector<std::string>{"AAAA", ">  *"}));
  EXPECT_FALSE(logs.Warnings().empty());
  // A table whose link parent has gone shows nothing.
  GameObject::DestroyImmediate(table->linkParent.Get());
  table->ConfigureBreadCrumbsForTreeNode(chain.nodes[2]);
  EXPECT_TRUE(table->links.empty());
  engine->RunFrame();
}

class BreadcrumbTapsTest : public BreadcrumbsTest {
 protected:
  void SetUp() override {
    BreadcrumbsTest::SetUp();
    ASSERT_FALSE(StaticDataPackage::Unpack(VELOCARE_SAMPLE_PACKAGE, DataFolder::Path()).has_value());
    ASSERT_FALSE(
        StaticDataLibraryManager::SharedInstance().PopulateAllLibrariesFromLocalStores().has_value());
    InstallOwnedCatalogueServices();
    // The first sample car whose upgrade tree runs three levels below a root category.
    const auto* cars = StaticDataLibraryManager::SharedInstance().CarLibrary().SlowAndDiscouragedGetAllObjects();
    ASSERT_NE(cars, nullptr);
    for (const auto& model : *cars) {
      car = NewCar(model->CarID(), model->EngineID(), 100 + model->CarID());
      SignIn(car);
      tree = VCGaragePartUpgradeTreeBuilder(car).BuildTree();
      if (DeepPath().size() == 4) break;
    }
    tree->SelectedTreeNodeDelegate = &selections;
  }
  void TearDown() override {
    tree->SelectedTreeNodeDelegate = nullptr;
    BreadcrumbsTest::TearDown();
  }
  // The first node three levels below a root category, and the path down to it.
  std::vector<std::shared_ptr<VCGarageUpgradeBaseTreeNode>> DeepPath() const {
    std::vector<std::shared_ptr<VCGarageUpgradeBaseTreeNode>> path;
    std::function<bool(const std::shared_ptr<ITreeNode>&)> walk =
        [&](const std::shared_ptr<ITreeNode>& node) {
          path.push_back(std::dynamic_pointer_cast<VCGarageUpgradeBaseTreeNode>(node));
          if (path.size() == 4) return true;
          for (const auto& child : node->ChildrenNodes()) {
            if (walk(child)) return true;
          }
          path.pop_back();
          return false;
        };
    for (const auto& category : tree->GetRootTreeNodes().front()->ChildrenNodes()) {
      if (walk(category)) break;
    }
    return path;
  }
  std::shared_ptr<UserCar> car;
  std::shared_ptr<SingleSelectionTree> tree;
  SelectionLog selections;
};

TEST_F(BreadcrumbTapsTest, TappingALinkSelectsItsNode) {
  const auto path = DeepPath();
  ASSERT_EQ(path.size(), 4u) << tree->GetTextRepresentationOfTree();
  for (const auto& node : path) ASSERT_NE(node, nullptr);
  tree->ChangeSelectedTreeNode(path[3], false);
  table->ConfigureBreadCrumbsForTreeNode(path[3]);
  table->SetAvailableWidth(1000.0f);
  engine->RunFrames(2);
  ASSERT_EQ(table->links.size(), 3u);
  EXPECT_EQ(table->links[0]->linkLabel->text(), path[1]->ListableItem().Listing->ListingName());
  selections.changes.clear();

  ASSERT_TRUE(UIDriver::Tap(LinkPath(1))) << UIDriver::Probe(LinkPath(1)).reason;
  engine->RunFrames(UIDriver::kTapFrames + 1);
  EXPECT_EQ(tree->SelectedTreeNode(), path[2]);
  ASSERT_EQ(selections.changes.size(), 1u);

  // The link of the node selected now: the tree ignores it, nothing changes.
  ASSERT_TRUE(UIDriver::Tap(LinkPath(1)));
  engine->RunFrames(UIDriver::kTapFrames + 1);
  EXPECT_EQ(tree->SelectedTreeNode(), path[2]);
  EXPECT_EQ(selections.changes.size(), 1u);

  ASSERT_TRUE(UIDriver::Tap(LinkPath(0)));
  engine->RunFrames(UIDriver::kTapFrames + 1);
  EXPECT_EQ(tree->SelectedTreeNode(), path[1]);
}

TEST_F(BreadcrumbTapsTest, TheProPartsLinkDoesNothing) {
  const auto path = DeepPath();
  ASSERT_EQ(path.size(), 4u);
  auto proParts = std::make_shared<VCGarageUpgradeProPartForPartCategoryTreeNode>();
  path[1]->AddChildNode(proParts);
  auto part = std::make_shared<NamedNode>(9, "Pro part");
  proParts->AddChildNode(part);
  tree->ChangeSelectedTreeNode(part, false);
  table->ConfigureBreadCrumbsForTreeNode(part);
  table->SetAvailableWidth(1000.0f);
  engine->RunFrames(2);
  ASSERT_EQ(table->links.size(), 3u);
  EXPECT_EQ(table->links[1]->linkLabel->text(), GarageTreeTexts::ProPartsName);
  selections.changes.clear();
  ASSERT_TRUE(UIDriver::Tap(LinkPath(1))) << UIDriver::Probe(LinkPath(1)).reason;
  engine->RunFrames(UIDriver::kTapFrames + 1);
  EXPECT_EQ(tree->SelectedTreeNode(), part);
  EXPECT_TRUE(selections.changes.empty());
}

}  // namespace
