/*
 * Connects the mystery-box code to the parts of the game that reach it through service slots:
 * expiry checks, log-in, world map, inventory, turf-war rewards and the asset-loading steps. The
 * adapter classes hold no data of their own and pass each call to the box catalogue, the sales
 * manager, the user's data or the helper. The install function puts the adapters and callbacks in
 * their slots on every call, but registers models, views, screens and prize classes on the first
 * call only. Sales reach the world map paired with their boxes, through a join by box id.
 */
#include "store/mystery/mystery_box_install.h"

#include "app/unity/steps/mystery_box_asset_slots.h"
#include "app/unity/unity_step_classes.h"
#include "campaign/worldmap/world_map_neighbours.h"
#include "dealership/inventory/inventory_neighbours.h"
#include "model/player_services.h"
#include "model/turf_war.h"
#include "model/user.h"
#include "player/player_store_neighbours.h"
#include "player/user_data_manager.h"
#include "store/mystery/mystery_box_content_view.h"
#include "store/mystery/mystery_box_controller.h"
#include "store/mystery/mystery_box_crate_screens.h"
#include "store/mystery/mystery_box_data_manager.h"
#include "store/mystery/mystery_box_helper.h"
#include "store/mystery/mystery_box_item_views.h"
#include "store/mystery/mystery_box_listables.h"
#include "store/mystery/mystery_box_token_count_view.h"
#include "teams/turf_war/vc_turf_war_notifications.h"
#include "store/sales/juv_sales_manager.h"
#include "teams/turf_war/turf_war_listable_maker.h"

namespace {

MysteryBoxDataManager& Boxes() { return MysteryBoxDataManager::SharedInstance(); }

// An id that is not in the catalogue is reported as expired, which includes every id while a fetch
// is running.
class CatalogueExpiry : public MysteryBoxService {
 public:
  bool IsMysteryBoxExpired(int32_t mysteryBoxId) override {
    return Boxes().IsMysteryBoxExpired(mysteryBoxId);
  }
};

class LoginBoxes : public PlayerMysteryBoxManagerService {
 public:
  void SetMysteryBoxData(const nlohmann::ordered_json& boxes) override {
    Boxes().SetMysteryBoxData(boxes);
  }
  void ClearMysteryBoxLoadingScreens() override {
    Boxes().ClearMysteryBoxLoadingScreens();
    // Without this reset the manager would go on returning no loading screen after one had been
    // viewed, even with new screens added.
    Boxes().MysteryBoxLoadingScreenViewed = false;
  }
  void AddMysteryBoxLoadingScreen(const std::shared_ptr<NewsSplashScreen>& screen) override {
    // Must come before the next line, which dereferences the pointer. The manager gets its own
    // MysteryBoxLoadingScreen built from the news screen, not the caller's object.
    if (!screen) return;
    Boxes().AddMysteryBoxLoadingScreen(std::make_shared<MysteryBoxLoadingScreen>(*screen));
  }
};

class WorldMapBoxes : public WorldMapMysteryBoxService {
 public:
  bool AreThereMysteryBoxSales() override { return JUVSalesManager::Instance().AreThereMysteryBoxSales(); }
  int32_t NonExpiredMysteryBoxSaleCount() override {
    // Counts the sales manager's list directly, without looking for the boxes, so it can be higher
    // than the size of the list returned below, which leaves out sales whose box is not in the
    // catalogue.
    return static_cast<int32_t>(JUVSalesManager::Instance().NonExpiredMysteryBoxSales().size());
  }
  std::vector<WorldMapMysteryBoxSale> NonExpiredMysteryBoxSales() override {
    std::vector<WorldMapMysteryBoxSale> sales;
    for (const MysteryBoxSaleInfo& info : NonExpiredMysteryBoxSaleInfos()) {
      // Both pointers are known to be set, because the join adds an entry only when it has a sale
      // and its box.
      sales.push_back({info.Sale->Value, info.Box->Name});
    }
    return sales;
  }
  int32_t TotalMysteryBoxTokens() override {
    return UserDataManager::SharedInstance().User()->TotalMysteryBoxTokens();
  }
  bool WereTokensUpdatedBasedOnNotification(const NSNotification& notification) override {
    return MysteryBoxHelper::WereTokensUpdatedBasedOnNotification(notification);
  }
  void LoadMysteryBoxController(int32_t boxID) override { MysteryBoxHelper::LoadMysteryBoxController(boxID); }
  // The returned view is dropped; the update below finds the badge again by searching under the
  // same parent.
  void AddTokenViewToParent(GameObject& parent) override { MysteryBoxHelper::AddTokenViewToParent(parent); }
  void UpdateMysteryBoxTokenCountView(GameObject& parent, int32_t tokens) override {
    // The true asks for inactive children as well, as in Unity's call of that name. It is needed
    // because the helper deactivates the badge at a count of 0, and a later count of 3 must still
    // find it. With several badges only the first is updated; with none the helper gets null and
    // does nothing.
    const auto badges = parent.GetComponentsInChildren<MysteryBoxTokenCountView>(true);
    MysteryBoxHelper::UpdateMysteryBoxTokenCountView(badges.empty() ? nullptr : badges.front(), tokens);
  }
};

// The inventory's sale badge, the automatic claim's rewards and the crate screen.
class InventoryBoxes : public InventoryStoreService {
 public:
  void LoadMysteryBoxController(int32_t boxId) override { MysteryBoxHelper::LoadMysteryBoxController(boxId); }
  bool AreThereMysteryBoxSales() override { return JUVSalesManager::Instance().AreThereMysteryBoxSales(); }
  bool RewardsHoldTokensOrItems(const std::any& rewards) override {
    // The pointer form of any_cast gives null, not an exception, when the value holds another type
    // or nothing. Both checks answer false for null, so such rewards count as holding neither
    // tokens nor items.
    const auto* claimed = std::any_cast<TurfWarNotifications::ClaimedRewards>(&rewards);
    return MysteryBoxHelper::DoesPayloadListContainMysteryBoxTokens(claimed) ||
           MysteryBoxHelper::DoesPayloadListContainInventoryItems(claimed);
  }
};

// Lets turf-war code obtain listables for its rewards without naming the concrete classes; each
// call makes its listable from the arguments alone.
class RewardListables : public TurfWarListableMaker {
 public:
  std::shared_ptr<IInventoryItemListable> RewardCarListable(std::shared_ptr<TurfWarEventRewardCar> rewardCar,
                                                            int32_t quantity) override {
    return std::make_shared<TurfWarRewardCarListable>(std::move(rewardCar), quantity);
  }
  std::shared_ptr<IInventoryItemListable> PerkListable(int32_t turfWarCityID) override {
    // The leading :: is needed because inside this class the plain name PerkListable means the
    // method, which hides the class.
    return std::make_shared<::PerkListable>(turfWarCityID);
  }
  std::shared_ptr<IInventoryItemListable> MysteryBoxListable(Item::AwardableEnum kind, int32_t referenceID,
                                                             int32_t quantity) override {
    return MysteryBoxListableFactory::CreateIInventoryItemMysteryBoxListable(kind, referenceID, quantity);
  }
};

// Tells the listable registry how to get at the car behind each prize class: plain car listables
// give an id, reward-car listables give the reward car's record. A new car prize class needs its
// own entry here to be known in the same way.
void RegisterCarPrizeClasses() {
  MysteryBoxListableClasses& classes = MysteryBoxListableClasses::SharedInstance();
  classes.RegisterCarListable<MysteryBoxCarListable>(
      [](const MysteryBoxCarListable& listable) { return listable.ID(); });
  classes.RegisterRewardCarListable<MysteryBoxRewardCarListable>(
      [](const MysteryBoxRewardCarListable& listable) { return listable.RewardCarRecord(); });
  classes.RegisterRewardCarListable<TurfWarRewardCarListable>(
      [](const TurfWarRewardCarListable& listable) -> std::shared_ptr<IRewardCar> {
        return listable.RewardCar();
      });
}

}  // namespace

// Joins sales to boxes by ItemID and keeps the order of the sales. With sales for items 3 and 9
// and only box 3 in the catalogue, the result is one pair. While the catalogue is being fetched
// the result is empty.
std::vector<MysteryBoxSaleInfo> NonExpiredMysteryBoxSaleInfos() {
  std::vector<MysteryBoxSaleInfo> infos;
  for (const auto& sale : JUVSalesManager::Instance().NonExpiredMysteryBoxSales()) {
    if (!sale) continue;
    if (auto box = Boxes().GetMysteryBoxByID(sale->ItemID)) infos.push_back({std::move(box), sale});
  }
  return infos;
}

void InstallMysteryBoxServices() {
  // The slots are filled on every call (a scoped install elsewhere may have replaced them); the
  // classes, views and screens are registered once.
  static CatalogueExpiry expiry;
  ServiceSlot<MysteryBoxService>::Install(&expiry);
  static LoginBoxes loginBoxes;
  PlayerMysteryBoxManager::Install(&loginBoxes);
  static WorldMapBoxes worldMap;
  WorldMapMysteryBoxes::Install(&worldMap);
  static InventoryBoxes inventory;
  InventoryStore::Install(&inventory);
  static RewardListables rewardListables;
  TurfWarListableMakers::Install(&rewardListables);
  MysteryBoxAssetSlots& assets = MysteryBoxAssets();
  // The callbacks capture nothing and reach the catalogue through Boxes() when they run, so they
  // see its contents at that moment and not those at install time. Expired boxes are left out of
  // the names, and two boxes with the same material list it twice.
  assets.SortedBoxMaterialNames = [] {
    std::vector<std::string> names;
    for (const auto& box : Boxes().GetSortedMysteryBoxList()) names.push_back(box->Material);
    return names;
  };
  // The stated return type turns the box loading screen into the news-screen pointer the slot
  // deals in; it is null once the screen has been viewed.
  assets.LoadingScreen = []() -> std::shared_ptr<NewsSplashScreen> { return Boxes().MysteryBoxLoadingScreen(); };
  assets.ShouldReload = [] { return Boxes().ShouldReload; };
  assets.SetShouldReload = [](bool reload) { Boxes().ShouldReload = reload; };
  assets.LoadMysteryBoxData = [](std::function<void()> onSuccess, std::function<void(const Error&)> onFailure) {
    Boxes().LoadMysteryBoxData(std::move(onSuccess), std::move(onFailure));
  };
  static bool registered = false;
  if (registered) return;
  // Set before the registrations, so a call that came in during them would refresh the slots but
  // not register again.
  registered = true;
  RegisterMysteryBoxModelClasses();
  RegisterMysteryBoxViews();
  RegisterMysteryBoxContentViews();
  RegisterMysteryBoxCrateScreens();
  RegisterMysteryBoxController();
  RegisterMysteryBoxItemViews();
  RegisterCarPrizeClasses();
}
