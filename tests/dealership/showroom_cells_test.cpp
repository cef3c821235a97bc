// The showroom's cells: the one badge a car cell shows and its order, the starter-pack caption,
// the item cells' names and pictures.
#include <gtest/gtest.h>

#include "dealership/showroom/showroom_cells.h"
#include "dealership/showroom/showroom_displays.h"
#include "dealership/showroom/showroom_texts.h"
#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "model/reward_packages.h"
#include "tests/dealership/showroom_fixture.h"

namespace showroomtest {
namespace {

namespace T = ShowroomTexts;

class ShowroomCellsTest : public ShowroomFixture {
 protected:
  // The car cell of a node made the way the builders make it.
  CarCellView* CellOf(const std::shared_ptr<VCDealershipCarTreeNode>& node) {
    auto factory = std::make_shared<VCDealershipCarDisplayFactory>();
    node->SetTreeNodeDisplayFactory(factory);
    const auto display = factory->_createTreeNodeDisplayForTreeNode(node);
    displays.push_back(display);
    return display->View()->GetComponent<CarCellView>();
  }
  static std::string Badges(const CarCellView& cell) {
    std::string shown;
    if (cell.eventBadge.Get()->activeSelf()) shown += "event ";
    if (cell.saleBadge.Get()->activeSelf()) shown += "sale ";
    if (cell.newBadge.Get()->activeSelf()) shown += "new ";
    return shown;
  }
  std::shared_ptr<Car> CarOf(int32_t id) { return StaticDataManager::SharedInstance().CarByCarID(id); }
  std::vector<std::shared_ptr<ITreeNodeDisplay>> displays;
};

TEST_F(ShowroomCellsTest, ACarCellShowsAtMostOneBadgeEventFirstThenSaleThenNew) {
  catalogue.cars[0].set_is_new_until_date(kNow + 100);
  catalogue.Load();
  Localization::Set(T::DiscountKey, "{0}% off");
  sales.sales[104] = 25;
  turfWar.live = true;
  turfWar.SetLeg({104});
  turfWar.eligible = {104};
  const struct {
    bool badgeFlag;
    bool claimable;
    bool live;
    bool onSale;
    const char* badges;
  } cases[] = {
      {true, false, true, true, "event "},
      {false, false, true, true, "sale "},
      {true, false, false, true, "sale "},
      {true, false, false, false, "new "},
      {false, true, true, true, ""},
      {false, true, false, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.badges);
    turfWar.live = c.live;
    if (c.onSale) sales.sales[104] = 25;
    else sales.sales.erase(104);
    CarCellView* cell = CellOf(VCDealershipCarTreeNode::Make(CarOf(104), c.badgeFlag, c.claimable));
    EXPECT_EQ(Badges(*cell), c.badges);
    EXPECT_EQ(cell->nameLabel.Get()->text(), "2004 Model 104");
    if (std::string(c.badges) == "sale ") {
      EXPECT_EQ(cell->saleLabel.Get()->text(), "25% off");
    }
  }
}

TEST_F(ShowroomCellsTest, TheStarterPackCarCarriesTheCaption) {
  catalogue.Load();
  Localization::Set(T::StarterPackCaptionKey, "Starter pack");
  OfferStarterPack({Item::AwardableEnum::Car});
  auto custom = std::make_shared<CustomCar>(UserDataManager::SharedInstance().ExtraLoginInfo->StarterPack);
  CarCellView* cell = CellOf(VCDealershipCarTreeNode::Make(custom, true));
  EXPECT_EQ(cell->captionLabel.Get()->text(), "Starter pack");
}

TEST_F(ShowroomCellsTest, BoostItemsReadSingularOrPluralAndAskForNoPicture) {
  catalogue.Load();
  Localization::Set(T::BoostSingleKey, "{0} boost");
  Localization::Set(T::BoostManyKey, "{0} boosts");
  for (const int quantity : {1, 5}) {
    GameObject* cell = GameObject::Instantiate(Resources::Load(std::string(T::ItemCellPrefabPath)));
    auto* view = cell->GetComponent<CarStarterPackItemCellView>();
    StarterPackItem item;
    item.StarterPackItemID = 4;
    item.ItemType = Item::AwardableEnum::Boosts;
    item.Quantity = quantity;
    view->ConfigureWithStarterPackItem(item);
    EXPECT_EQ(view->nameLabel.Get()->text(), quantity == 1 ? "1 boost" : "5 boosts");
    EXPECT_TRUE(view->boostIcon.Get()->activeSelf());
  }
}

TEST_F(ShowroomCellsTest, AnItemWithoutItsCataloguePartKeepsThePrefabTextAndFitsItsPictureOnArrival) {
  catalogue.Load();
  GameObject* cell = GameObject::Instantiate(Resources::Load(std::string(T::ItemCellPrefabPath)));
  cell->SetActive(true);
  auto* view = cell->GetComponent<CarStarterPackItemCellView>();
  view->nameLabel.Get()->SetText("prefab");
  StarterPackItem item;
  item.StarterPackItemID = 12;
  item.ItemID = 999;
  item.ItemType = Item::AwardableEnum::CarPart;
  view->ConfigureWithStarterPackItem(item);
  EXPECT_EQ(view->nameLabel.Get()->text(), "prefab");
  EXPECT_FALSE(view->boostIcon.Get()->activeSelf());
  EXPECT_EQ(CarStarterPackItemCellView::PictureName(item), "12.png");

  ImageCacheManager::ImageCacheData data;
  data.texture = std::make_shared<Texture2D>(400, 150);
  view->SetStarterPackImage(ImageCacheManager::Instance(), data);
  EXPECT_TRUE(view->pictureArrived);
  engine->RunFrames(2);
  EXPECT_FALSE(view->pictureArrived);
  UITexture* picture = view->picture.Get();
  EXPECT_LE(picture->width(), CarStarterPackItemCellView::kPictureWidth);
  EXPECT_LE(picture->height(), CarStarterPackItemCellView::kPictureHeight);
  EXPECT_GT(picture->width(), 0.0f);
}

}  // namespace
}  // namespace showroomtest
