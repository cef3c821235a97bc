// The contents preview's rows made from their prefab through the tree's display factories: a
// bonus counting the boxes still to open, a car piece pictured as its car with its class, rating,
// blue look and preview button, a plain prize in grey without a button, a turf-war prize in
// purple with the featured labels and its city's icon, the preview button reporting the row's
// item; and a parent view stacking its rows.
#include "engine/resources.h"
#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_sprite.h"
#include "dealership/inventory/inventory_cells.h"
#include "model/car.h"
#include "model/car_class.h"
#include "player/store_ai_world.h"
#include "race/ai_manager.h"
#include "staticdata/static_data_manager.h"
#include "store/mystery/mystery_box_helper.h"
#include "store/mystery/mystery_box_item_views.h"
#include "store/mystery/mystery_box_records.h"
#include "store/mystery/mystery_box_texts.h"
#include "store/mystery/mystery_box_tree.h"
#include "teams/turf_war/turf_war_event_icon_view.h"
#include "tests/store/mystery_box_fixture.h"
#include "ui/carviews/car_class_views.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace storetest {
namespace {

namespace P = MysteryBoxPreviewTexts;

class MysteryBoxRowsTest : public MysteryBoxTest {
 protected:
  void SetUp() override {
    MysteryBoxTest::SetUp();
    Localization::Set(std::string(P::BonusNextBoxKey), "Yours with the next box");
    Localization::Set(std::string(P::BonusCountdownKey), "{0} boxes to go");
    // The computer player whose temporary car rates a row's car.
    AIManager::SharedInstance().SetWorld(std::make_shared<StoreAIWorld>());
  }
  void TearDown() override {
    AIManager::SharedInstance().SetWorld(nullptr);
    MysteryBoxTest::TearDown();
  }
  // The row of the tree's node, configured; clicks land in `clicked`.
  MysteryBoxItemView* Row(const std::shared_ptr<ITreeNode>& node) {
    const auto display = node->TreeNodeDisplayFactory()->_createTreeNodeDisplayForTreeNode(node);
    GameObject* row = display ? display->View() : nullptr;
    MysteryBoxItemView* view = row ? row->GetComponent<MysteryBoxItemView>() : nullptr;
    if (!view) return nullptr;
    view->TreeNode = node;
    view->ConfigureView([this](const std::shared_ptr<IInventoryItemMysteryBoxListable>& item) { clicked.push_back(item); });
    return view;
  }
  static bool Shown(const Handle<GameObject>& o) { return o.Get() && o.Get()->activeSelf(); }
  template <class C>
  static bool ShownOf(const Handle<C>& c) {
    return c.Get() && c.Get()->gameObject()->activeSelf();
  }
  static bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
  }
  std::vector<std::shared_ptr<IInventoryItemMysteryBoxListable>> clicked;
};

TEST_F(MysteryBoxRowsTest, ABonusRowCountsTheBoxesStillToOpen) {
  Json box = BoxJson(21);
  Json bonus = BonusJson("Cash", 0, 10);
  bonus["mysteryBoxID"] = 21;
  box["bonuses"] = Json::array({bonus});
  const auto installed = Install(box);
  ASSERT_TRUE(installed);
  for (const auto& [opened, text] : {std::pair{9, "Yours with the next box"}, std::pair{6, "4 boxes to go"},
                                     std::pair{0, "10 boxes to go"}}) {
    store().User()->MysteryBoxesOpened[21] = opened;
    const auto tree = MysteryBoxTreeBuilder(installed).BuildTree();
    ASSERT_EQ(tree->GetNumberOfRootTreeNodes(), 1) << opened;
    MysteryBoxItemView* row = Row(tree->RootTreeNodes[0]);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->TopLabel->text(), text) << opened;
  }
}

TEST_F(MysteryBoxRowsTest, EachKindOfRowHasItsLookPictureAndButton) {
  const auto car2 = StaticDataManager::SharedInstance().CarByCarID(2);
  ASSERT_TRUE(car2);
  Json box = BoxJson(22);
  box["prizes"] = Json::array({PrizeJson("CarPiece", 2, 0), PrizeJson("Cash", 0, 1), PrizeJson("TurfWarCar", 2, 2),
                               PrizeJson("Car", 2, 3)});
  const auto installed = Install(box);
  ASSERT_TRUE(installed);
  for (const auto& prize : installed->Prizes) {
    if (prize->EnumID() == Item::AwardableEnum::TurfWarCar) prize->TurfWarCityFileName = "miami.png";
  }
  const auto tree = MysteryBoxTreeBuilder(installed).BuildTree();
  ASSERT_EQ(tree->GetNumberOfRootTreeNodes(), 4);

  // A car piece: pictured as its car, with the car's class and rating, blue, a preview button.
  MysteryBoxItemView* piece = Row(tree->RootTreeNodes[0]);
  ASSERT_NE(piece, nullptr);
  auto* pieceItem = dynamic_cast<MysteryBoxContent*>(
      dynamic_cast<MysteryBoxItemTreeNode&>(*tree->RootTreeNodes[0]).ListableItem().get());
  ASSERT_NE(pieceItem, nullptr);
  EXPECT_EQ(pieceItem->ListingImageFilenameOverride(), MysteryBoxHelper::GetMysteryBoxCarListingImageFileName(*car2));
  EXPECT_EQ(pieceItem->ListingImageVersionOverride(), car2->ImgVersion());
  EXPECT_TRUE(ShownOf(piece->CarImage));
  EXPECT_FALSE(ShownOf(piece->ItemImage));
  EXPECT_FALSE(ShownOf(piece->ItemOnlyWidget));
  EXPECT_EQ(piece->ClassView->CarClassLabel->text(), car2->CarClass()->Name());
  EXPECT_FALSE(piece->ClassView->CarRatingLabel->text().empty());
  EXPECT_TRUE(Near(piece->BackgroundWidget->color, {1.0f / 255.0f, 0.4f, 1.0f, 1.0f}));
  EXPECT_TRUE(ShownOf(piece->CarPieceTexture));
  EXPECT_TRUE(ShownOf(piece->PreviewButton));
  EXPECT_FALSE(ShownOf(piece->CityIcon));

  // A cash prize without the turf-war highlight: grey, no button, its own picture.
  MysteryBoxItemView* cash = Row(tree->RootTreeNodes[1]);
  ASSERT_NE(cash, nullptr);
  EXPECT_TRUE(Near(cash->BackgroundWidget->color, {0.4f, 0.4f, 0.4f, 1.0f}));
  EXPECT_FALSE(ShownOf(cash->PreviewButton));
  EXPECT_FALSE(ShownOf(cash->CarPieceTexture));
  EXPECT_FALSE(ShownOf(cash->ClassView));
  EXPECT_TRUE(ShownOf(cash->ItemImage));
  EXPECT_EQ(cash->TopLabel->text(), "prize");
  EXPECT_FALSE(Shown(cash->FeaturedMarker));

  // A turf-war prize: purple, the featured labels instead of the plain ones, the city icon.
  MysteryBoxItemView* turf = Row(tree->RootTreeNodes[2]);
  ASSERT_NE(turf, nullptr);
  EXPECT_TRUE(Near(turf->BackgroundWidget->color, {144.0f / 255.0f, 42.0f / 255.0f, 186.0f / 255.0f, 1.0f}));
  EXPECT_TRUE(Shown(turf->FeaturedMarker));
  EXPECT_TRUE(ShownOf(turf->FeaturedHeadingLabel));
  EXPECT_EQ(turf->FeaturedHeadingLabel->text(), "prize");
  EXPECT_FALSE(ShownOf(turf->TopLabel));
  EXPECT_FALSE(ShownOf(turf->NameLabel));
  EXPECT_TRUE(ShownOf(turf->FeaturedNameLabel));
  EXPECT_EQ(turf->FeaturedNameLabel->text(), car2->Model());
  EXPECT_TRUE(ShownOf(turf->CityIcon));
  EXPECT_TRUE(ShownOf(turf->PreviewButton));

  // The preview button reports the row's item.
  MysteryBoxItemView* car = Row(tree->RootTreeNodes[3]);
  ASSERT_NE(car, nullptr);
  car->PreviewButton->OnClickCallback.Invoke(car->PreviewButton.Get());
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0].get(),
            static_cast<IInventoryItemMysteryBoxListable*>(
                dynamic_cast<MysteryBoxItemTreeNode&>(*tree->RootTreeNodes[3]).ListableItem().get()));

  // A row of another node shows nothing and says so.
  GameObject* made = GameObject::Instantiate(Resources::Load(std::string(MysteryBoxTexts::ItemViewPrefab)));
  ASSERT_NE(made, nullptr);
  auto* wrong = made->GetComponent<MysteryBoxItemView>();
  wrong->TreeNode = std::make_shared<MysteryBoxItemParentTreeNode>(installed);
  wrong->ConfigureView(nullptr);
  EXPECT_TRUE(Logged("the row has no preview item"));
}

TEST_F(MysteryBoxRowsTest, AParentViewStacksItsRowsDownwardAndGrowsWithThem) {
  Json box = BoxJson(23);
  box["prizes"] = Json::array({PrizeJson("Cash", 0, 0), PrizeJson("Gems", 0, 1), PrizeJson("Boosts", 4, 2)});
  const auto installed = Install(box);
  const auto tree = MysteryBoxTreeBuilder(installed).BuildTree();
  ASSERT_EQ(tree->GetNumberOfRootTreeNodes(), 3);
  auto parent = std::make_shared<MysteryBoxItemParentTreeNode>(installed);
  for (const auto& node : tree->RootTreeNodes) parent->AddChildNode(node);
  Localization::Set(std::string(P::ItemParentHeadingKey), "In this box");
  GameObject* made = GameObject::Instantiate(Resources::Load(std::string(P::ItemParentPrefab)));
  ASSERT_NE(made, nullptr);
  made->SetActive(true);
  auto* view = made->GetComponent<MysteryBoxItemParentView>();
  ASSERT_NE(view, nullptr);
  view->TreeNode = parent;
  view->ConfigureView(nullptr);
  EXPECT_EQ(view->HeadingLabel->text(), "In this box");
  EXPECT_EQ(view->BackgroundSprite->height(), 580);
  std::vector<float> ys;
  for (const auto& node : tree->RootTreeNodes) {
    GameObject* row = node->CurrentTreeNodeDisplay()->View();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->transform()->parent(), view->LayoutTable->transform());
    ys.push_back(row->transform()->localPosition.y);
  }
  // The first row's top edge at 0, each next one below.
  EXPECT_FLOAT_EQ(ys[0] + UIUtilities::GetRelativeSize(tree->RootTreeNodes[0]->CurrentTreeNodeDisplay()->View()).y / 2,
                  0.0f);
  EXPECT_LT(ys[1], ys[0]);
  EXPECT_LT(ys[2], ys[1]);

  // The guaranteed-item parent heads its rows with the boxes still to open.
  Json bonusBox = BoxJson(24);
  Json bonus = BonusJson("Gems", 0, 5);
  bonus["mysteryBoxID"] = 24;
  bonusBox["bonuses"] = Json::array({bonus});
  const auto withBonus = Install(bonusBox);
  store().User()->MysteryBoxesOpened[24] = 1;
  GameObject* other = GameObject::Instantiate(Resources::Load(std::string(P::GuaranteedItemParentPrefab)));
  ASSERT_NE(other, nullptr);
  auto* guaranteed = other->GetComponent<MysteryBoxGuaranteedItemParentView>();
  guaranteed->TreeNode = std::make_shared<MysteryBoxGuaranteedItemParentTreeNode>(withBonus->Bonuses[0]);
  guaranteed->ConfigureView(nullptr);
  EXPECT_EQ(guaranteed->HeadingLabel->text(), "4 boxes to go");
  EXPECT_EQ(guaranteed->BackgroundSprite->height(), 40);
}

}  // namespace
}  // namespace storetest
