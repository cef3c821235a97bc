// The showroom's cells: the one badge a car cell shows and its order, the starter-pack caption,
// the item cells' names and pictures (downloaded from a loopback server), and the cell factories
// the tree does not use.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "dealership/showroom/showroom_cells.h"
#include "dealership/showroom/showroom_displays.h"
#include "dealership/showroom/showroom_texts.h"
#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/local_storage_util.h"
#include "model/reward_packages.h"
#include "player/session_data_manager.h"
#include "tests/dealership/showroom_fixture.h"
#include "tests/support/frame_pacing.h"
#include "tests/support/http_server.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_images.h"

namespace showroomtest {
namespace {

namespace T = ShowroomTexts;

// The cells are made straight from their factories, without a screen around them. The tests set up
// the catalogue, the sales and the turf war first and then make the cell, since a cell takes its
// badge, texts and picture from what holds at that moment.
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
  // Each active badge adds its word and a space. Two badges at once would read "event sale " and
  // match none of the expected strings, so one comparison checks both which badge shows and that
  // it is alone.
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
  // The date lies after the fixture's present, which makes car 104 new. It is changed before Load,
  // because the cells read the loaded catalogue.
  catalogue.cars[0].set_is_new_until_date(kNow + 100);
  catalogue.Load();
  Localization::Set(T::DiscountKey, "{0}% off");
  sales.sales[104] = 25;
  turfWar.live = true;
  turfWar.SetLeg({104});
  turfWar.eligible = {104};
  // The car is new in every row, so "new " appears just where nothing ranks above it. In the
  // second row the event is live but the node's badge flag is off, so the sale shows; in the third
  // the flag is on but no event is live, with the same result. A claimable car shows no badge,
  // even when it is both on sale and in the event.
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
    // Both conditions are set again on each pass, so no row depends on what the one before it left
    // behind.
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
  // The pack is offered first, because the custom car on the next line is built from the starter
  // pack in the login info.
  OfferStarterPack({Item::AwardableEnum::Car});
  auto custom = std::make_shared<CustomCar>(UserDataManager::SharedInstance().ExtraLoginInfo->StarterPack);
  CarCellView* cell = CellOf(VCDealershipCarTreeNode::Make(custom, true));
  EXPECT_EQ(cell->captionLabel.Get()->text(), "Starter pack");
}

TEST_F(ShowroomCellsTest, BoostItemsReadSingularOrPluralAndAskForNoPicture) {
  catalogue.Load();
  Localization::Set(T::BoostSingleKey, "{0} boost");
  Localization::Set(T::BoostManyKey, "{0} boosts");
  // The quantity picks the text: 1 takes the singular key and 5 the plural, each with the number
  // put in for {0}.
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
  // A known text is put in first, so that a label left alone can be told from one that was emptied
  // or filled with a key.
  view->nameLabel.Get()->SetText("prefab");
  StarterPackItem item;
  item.StarterPackItemID = 12;
  // The catalogue has no part 999, so there is no name to show.
  item.ItemID = 999;
  item.ItemType = Item::AwardableEnum::CarPart;
  view->ConfigureWithStarterPackItem(item);
  EXPECT_EQ(view->nameLabel.Get()->text(), "prefab");
  EXPECT_FALSE(view->boostIcon.Get()->activeSelf());
  // The picture is named after the pack item's id, 12, and not after the id of the part it awards,
  // 999.
  EXPECT_EQ(CarStarterPackItemCellView::PictureName(item), "12.png");

  ImageCacheManager::ImageCacheData data;
  data.texture = std::make_shared<Texture2D>(400, 150);
  // The picture is handed to the cell's callback directly, so this test needs no server. The
  // callback just raises a flag; the fitting happens in a later frame, which lowers the flag
  // again.
  view->SetStarterPackImage(ImageCacheManager::Instance(), data);
  EXPECT_TRUE(view->pictureArrived);
  engine->RunFrames(2);
  EXPECT_FALSE(view->pictureArrived);
  UITexture* picture = view->picture.Get();
  EXPECT_LE(picture->width(), CarStarterPackItemCellView::kPictureWidth);
  EXPECT_LE(picture->height(), CarStarterPackItemCellView::kPictureHeight);
  // A width of zero would also pass the two upper limits, so the picture must have some size as
  // well.
  EXPECT_GT(picture->width(), 0.0f);
}

// The cell factories kept beside the tree's own: the car and event ones make no display, the make
// one makes the make display; each lets go of its templates without breaking the others' cells.
TEST_F(ShowroomCellsTest, TheSpareCarAndEventFactoriesMakeNoDisplayAndReleaseTheirTemplates) {
  catalogue.Load();
  const auto node = VCDealershipCarTreeNode::Make(CarOf(104), false, false);
  auto treeFactory = std::make_shared<VCDealershipCarDisplayFactory>();
  node->SetTreeNodeDisplayFactory(treeFactory);
  // The node already has a display from the tree's factory, which lets the checks below prove that
  // a spare factory leaves it in place.
  const auto shown = treeFactory->_createTreeNodeDisplayForTreeNode(node);
  displays.push_back(shown);

  CarTreeNodeDisplayFactory car;
  EXPECT_EQ(car.Prefab(), Resources::Load(std::string(T::CarCellPrefabPath)));
  // Returning null is not enough: the next line also makes sure the node's current display wasn't
  // replaced or cleared.
  EXPECT_EQ(car._createTreeNodeDisplayForTreeNode(node), nullptr);
  EXPECT_EQ(node->CurrentTreeNodeDisplay(), shown);

  CarEventTreeNodeDisplayFactory event("turf-war");
  EXPECT_EQ(event.Name(), "turf-war");
  EXPECT_EQ(event.SpecialsPrefab(), Resources::Load(std::string(T::SpecialsCellPrefabPath)));
  EXPECT_EQ(event.EventPrefab(), Resources::Load(std::string(T::EventCellPrefabPath)));
  EXPECT_EQ(event._createTreeNodeDisplayForTreeNode(node), nullptr);

  car.Destroy();
  event.Destroy();
  engine->RunFrames(2);
  EXPECT_EQ(car.Prefab(), nullptr);
  EXPECT_EQ(event.SpecialsPrefab(), nullptr);
  EXPECT_EQ(event.EventPrefab(), nullptr);
  // The tree's factory shares the car cell's template and goes on making cells from it.
  ASSERT_NE(treeFactory->Prefab(), nullptr);
  // The template could still be non-null and yet unusable, so a fresh cell is made from it and its
  // name is read.
  const auto again = treeFactory->_createTreeNodeDisplayForTreeNode(node);
  displays.push_back(again);
  ASSERT_NE(again->View(), nullptr);
  EXPECT_EQ(again->View()->GetComponent<CarCellView>()->nameLabel.Get()->text(), "2004 Model 104");
}

TEST_F(ShowroomCellsTest, TheSpareMakeFactoryMakesAMakeDisplayAndDropsTheOneItReplaces) {
  catalogue.Load();
  const auto tree = VCDealershipTreeBuilder(0).BuildTree();
  std::shared_ptr<VCDealershipCarMakeTreeNode> make;
  for (const auto& child : tree->GetRootTreeNodes().front()->ChildrenNodes()) {
    // The first make is found by its type, so the test doesn't depend on how many sections stand
    // before it.
    if (!make) make = std::dynamic_pointer_cast<VCDealershipCarMakeTreeNode>(child);
  }
  ASSERT_NE(make, nullptr);
  auto factory = std::make_shared<CarMakeTreeNodeDisplayFactory>();
  const auto first = factory->_createTreeNodeDisplayForTreeNode(make);
  ASSERT_NE(std::dynamic_pointer_cast<VCDealershipCarMakeDisplay>(first), nullptr);
  ASSERT_NE(first->View(), nullptr);
  EXPECT_NE(first->View()->GetComponent<CarMakeCellView>(), nullptr);
  EXPECT_EQ(make->CurrentTreeNodeDisplay(), first);
  // The handle watches the cell itself. The first display is still held by a local variable, so
  // when the cell disappears, the replacement destroyed it and not the release of its display.
  const Handle<GameObject> firstCell = ObjectMap::HandleOf(first->View());

  const auto second = factory->_createTreeNodeDisplayForTreeNode(make);
  engine->RunFrames(2);
  EXPECT_NE(second, first);
  EXPECT_EQ(make->CurrentTreeNodeDisplay(), second);
  EXPECT_EQ(firstCell.Get(), nullptr) << "the replaced display's cell is destroyed";
  ASSERT_NE(second->View(), nullptr);

  factory->Destroy();
  EXPECT_EQ(factory->Prefab(), nullptr);
  // Destroying the factory drops its own hold on the template; the resource can still be loaded
  // for others.
  EXPECT_NE(Resources::Load(std::string(T::MakeCellPrefabPath)), nullptr);
  // No screen owns this tree, so the test empties it itself.
  tree->Clear();
}

// Item pictures from a loopback asset server: picture 12 answers at once, picture 13 is held.
class ShowroomItemPictureTest : public ShowroomCellsTest {
 protected:
  void SetUp() override {
    ShowroomCellsTest::SetUp();
    testsupport::PaceFrames(*engine);
    folder = testsupport::UseTempDataFolder();
    // The address is set before any cell exists, because making a cell already asks for its
    // picture.
    SessionDataManager::SharedInstance().assetBaseURLString = server.Url("/assets/");
    server.SetScript([](const testsupport::HttpServer::Request& request) {
      testsupport::HttpServer::Reply reply;
      if (request.target == "/assets/starter_pack_items/12.png" || request.target == "/assets/starter_pack_items/13.png") {
        const auto png = testsupport::MakePng(400, 150);
        reply.body.assign(png.begin(), png.end());
        // Just the two known pictures get this far, so the ending alone decides which one is held.
        // Picture 13 stays unanswered until ReleaseHeld, which gives a test time to act while the
        // download is pending.
        reply.hold = request.target.ends_with("13.png");
      } else {
        reply.status = 404;
      }
      return reply;
    });
    catalogue.Load();
    // Copies saved by an earlier run in this process would answer without a download.
    for (const char* picture : {"12.png", "13.png"}) {
      LocalStorageUtil::SharedInstance().Delete(
          ImageCacheManager::Key(std::string(T::ItemPictureFolder) + picture, 0));
    }
  }
  void TearDown() override {
    // A held reply is let go before the image cache is disposed of, so that no download is left
    // waiting for an answer during the teardown.
    server.ReleaseHeld();
    ImageCacheManager::Dispose();
    SessionDataManager::OnApplicationQuit();
    ShowroomCellsTest::TearDown();
  }
  // The item's cell as the tree's item factory makes it.
  CarStarterPackItemCellView* ItemCell(int32_t itemId) {
    auto item = std::make_shared<StarterPackItem>();
    item->StarterPackItemID = itemId;
    item->ItemID = 999;
    item->ItemType = Item::AwardableEnum::Tire;
    auto node = std::make_shared<StarterPackItemTreeNode>(item);
    auto factory = std::make_shared<StarterPackItemNodeDisplayFactory>();
    const auto display = factory->_createTreeNodeDisplayForTreeNode(node);
    displays.push_back(display);
    nodes.push_back(node);
    EXPECT_EQ(dynamic_cast<IDealershipDataSource*>(display.get())->GetMakeCarTreeNode(), nullptr);
    return display->View()->GetComponent<CarStarterPackItemCellView>();
  }
  // Counts the callbacks whose owners still exist; expired ones stay out of the count. A missing
  // entry also gives 0, so 0 by itself doesn't tell whether the picture was ever asked for.
  static size_t Waiting(const std::string& key) {
    const auto entry = ImageCacheManager::Instance().Entry(key);
    size_t live = 0;
    if (entry) {
      for (const auto& callback : entry->callbacks) live += callback.lock() ? 1 : 0;
    }
    return live;
  }

  std::filesystem::path folder;
  testsupport::HttpServer server;
  std::vector<std::shared_ptr<ITreeNode>> nodes;
};

TEST_F(ShowroomItemPictureTest, ThePictureIsDownloadedAndFittedIntoItsBox) {
  CarStarterPackItemCellView* cell = ItemCell(12);
  ASSERT_NE(cell, nullptr);
  UITexture* picture = cell->picture.Get();
  ASSERT_TRUE(engine->RunUntil([&] { return picture->mainTexture != nullptr; }, 100'000));
  // The texture is assigned first and fitted in a following frame, so the size is read after two
  // more frames.
  engine->RunFrames(2);
  EXPECT_FALSE(cell->pictureArrived);
  // 400 x 150 shrinks to the box's width, keeping its shape.
  EXPECT_FLOAT_EQ(picture->width(), CarStarterPackItemCellView::kPictureWidth);
  // At a width of 100 the height is 150 x 100 / 400 = 37.5. The tolerance of 1 leaves room for
  // rounding to whole units.
  EXPECT_NEAR(picture->height(), 37.5f, 1.0f);
  // One request for one cell: neither the cell nor the cache may ask for the same picture twice.
  ASSERT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(server.requests()[0].target, "/assets/starter_pack_items/12.png");
}

TEST_F(ShowroomItemPictureTest, DestroyingTheCellWithdrawsItsPendingRequest) {
  CarStarterPackItemCellView* cell = ItemCell(13);
  ASSERT_NE(cell, nullptr);
  // The request has to have reached the server before the cell is destroyed; otherwise the test
  // might not cover a download that is under way.
  ASSERT_TRUE(server.WaitForRequests(1));
  const std::string key = std::string(T::ItemPictureFolder) + "13.png";
  EXPECT_EQ(Waiting(key), 1u);
  GameObject::Destroy(cell->gameObject());
  engine->RunFrames(2);
  EXPECT_EQ(Waiting(key), 0u) << "the request is withdrawn with the cell";
  // The picture still arrives for the cache, and reaches no cell.
  server.ReleaseHeld();
  // Bounded in real time: with no cell waiting, the frames are not held back for the reply, and
  // an optimised build runs any number of them before it arrives.
  const auto arrived = [&] {
    // A missing entry counts as not arrived, so the loop below goes on until the entry exists and
    // has stopped loading.
    const auto entry = ImageCacheManager::Instance().Entry(key);
    return entry && !entry->loading;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!arrived() && std::chrono::steady_clock::now() < deadline) {
    engine->RunFrames(1);
    // The short sleep gives the download real time to finish, which running frames alone doesn't
    // guarantee.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(arrived());
  // An entry that has stopped loading needn't hold a picture, so the texture is checked
  // separately.
  EXPECT_NE(ImageCacheManager::Instance().Entry(key)->texture, nullptr);
}

}  // namespace
}  // namespace showroomtest
