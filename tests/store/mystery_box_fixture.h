// Mystery boxes against the game-server double: the store fixture's signed-in player and sample
// catalogue, the mystery-box services installed as at start-up, the catalogue emptied, the shared
// inventory read afresh, no alert left over, and builders of the server's box dictionaries. The clock is the engine's, read through the server
// clock, so dates are written relative to its time stamp.
#pragma once

#include <string>

#include "engine/ui/ui_driver.h"
#include "foundation/game_timer.h"
#include "player/inventory_manager.h"
#include "store/mystery/mystery_box_data_manager.h"
#include "store/mystery/mystery_box_install.h"
#include "store/mystery/mystery_box_records.h"
#include "store/sales/juv_sales_manager.h"
#include "tests/store/store_fixture.h"

namespace storetest {

class MysteryBoxTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    if (HasFatalFailure()) return;
    InstallSalesServices();
    InstallMysteryBoxServices();
    JUVSalesManager::Instance().ClearAllMysteryBoxSales();
    Boxes().SetMysteryBoxData(MysteryBoxDataManager::BoxList{});
    Boxes().ClearMysteryBoxLoadingScreens();
    Boxes().MysteryBoxLoadingScreenViewed = false;
    // The shared inventory reads this test's player again.
    InventoryManager::OnApplicationQuit();
    RemoveAlerts();
  }
  void TearDown() override {
    RemoveAlerts();
    InventoryManager::OnApplicationQuit();
    StoreTest::TearDown();
  }

  // Alerts sit beside the screen stacks, so a test's alert would cover the next test's.
  static void RemoveAlerts() {
    while (GameObject* alert = UIDriver::FindByPath("UI Root/MenuRoot/JUVALERTVIEW")) GameObject::DestroyImmediate(alert);
  }

  static MysteryBoxDataManager& Boxes() { return MysteryBoxDataManager::SharedInstance(); }

 public:
  static int32_t Now() { return GameTimer::SharedInstance().TimeStamp(); }
  // A box dictionary as the server sends it.
  static Json BoxJson(int id, int sortOrder = 0, int endDate = 0) {
    return Json{{"__type", "MysteryBox"}, {"mysteryBoxID", id},     {"name", "Box " + std::to_string(id)},
                {"description", "About " + std::to_string(id)},  {"image", "crates/box.png"},
                {"imageVersion", 7},      {"coinPrice", 300},       {"pointPrice", 0},
                {"endDate", endDate},     {"material", "Crate" + std::to_string(id)},
                {"sortOrder", sortOrder}, {"prizes", Json::array()}, {"bundles", Json::array()},
                {"bonuses", Json::array()}};
  }
  static Json PrizeJson(const std::string& kind, int referenceId, int sortOrder, bool featured = true,
                        int start = 0, int end = 0) {
    return Json{{"__type", "MysteryBoxContent"}, {"itemType", kind},       {"referenceID", referenceId},
                {"quantity", 1},                  {"description", "prize"}, {"featuredSortOrder", sortOrder},
                {"featured", featured},           {"startDate", start},     {"endDate", end}};
  }
  static Json BonusJson(const std::string& kind, int referenceId, int threshold) {
    return Json{{"__type", "MysteryBoxBonus"}, {"itemType", kind}, {"referenceID", referenceId},
                {"quantity", 1},                {"threshold", threshold}};
  }

 protected:
  // The box the dictionary describes, put in the catalogue.
  static std::shared_ptr<MysteryBox> Install(const Json& box) {
    Boxes().SetMysteryBoxData(Json::array({box}));
    return Boxes().GetMysteryBoxByID(box["mysteryBoxID"].get<int>());
  }

  // A running sale of the box.
  static void SaleOfBox(int boxId, int percent, int endDate = 0) {
    Json sale{{"id", "box-sale-" + std::to_string(boxId)}, {"itemType", 2}, {"saleType", 0}, {"itemID", boxId},
              {"value", percent}, {"state", 0}, {"showPopup", 0}};
    if (endDate != 0) sale["endDate"] = endDate;
    ASSERT_TRUE(JUVSalesManager::Instance().ProcessSales(Json::array({sale})));
  }
};

}  // namespace storetest
