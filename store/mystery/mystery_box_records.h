// The records of the mystery boxes: the catalogue box as the server describes it (prices, sale,
// bundle offers, guaranteed bonuses, featured prizes) with its pricing and selection rules, the
// featured prize and bonus items, the bundle offer, the reply record of one opened box, opened
// counts, a box paired with its running sale and the crate scene's dated loading screen. The
// server's dictionaries become these through the model mapper, so the mapped property names are
// the server's keys (RegisterMysteryBoxModelClasses). Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/model_class.h"
#include "model/catalogue_interfaces.h"
#include "model/currency_type.h"
#include "model/extra_login_info.h"
#include "model/item.h"
#include "model/juv_sale.h"
#include "model/user.h"
#include "store/mystery/mystery_box_preview_listable.h"

class UserCar;
class UserInventoryItem;

// A featured prize or bonus: an awarded item (kind, reference id, quantity) that shows through
// the listable of its kind. The listable is made on first read and kept; while there is none the
// listing members answer empty texts, 0 and false (logged once).
class MysteryBoxFeaturedItem : public Item, public IMysteryBoxPreviewListable {
 public:
  VELOCARE_MAPPED_CLASS(MysteryBoxFeaturedItem)

  std::shared_ptr<IInventoryItemMysteryBoxListable> ListableItem() const override;
  std::string Description() const override { return description_; }
  void SetDescription(std::string text) { description_ = std::move(text); }
  int32_t FeaturedSortOrder() const override { return featuredSortOrder_; }
  void SetFeaturedSortOrder(int32_t order) { featuredSortOrder_ = order; }
  int32_t MysteryBoxID() const override { return mysteryBoxId_; }
  void SetMysteryBoxID(int32_t id) override { mysteryBoxId_ = id; }
  const std::optional<std::string>& ListingImageFilenameOverride() const override {
    return imageOverride_;
  }
  void SetListingImageFilenameOverride(std::optional<std::string> name) override {
    imageOverride_ = std::move(name);
  }
  int32_t ListingImageVersionOverride() const override { return versionOverride_; }
  void SetListingImageVersionOverride(int32_t version) override { versionOverride_ = version; }

  // The listing contract, forwarded to the listable but for the image overrides, the quantity
  // and the car test, which are the item's own.
  std::string ObjectID() const override;
  std::string Type() const override;
  int32_t ID() const override;
  AwardableEnum EnumID() const override;
  int32_t ListedQuantity() const override { return Quantity; }
  int32_t ListingID() const override;
  std::string ListingName() const override;
  std::string ListingDescription() const override;
  std::string ListingImageFileName() const override;
  int32_t ListingImageVersion() const override;
  std::string OverlayListingImageFileName() const override;
  int32_t OverlayListingImageVersion() const override;
  std::string BackgroundSpriteName() const override;
  void ProcessOverlayTexture(Color& widgetColor) const override;
  bool ListedIsCarOfSomeSort() const override { return IsCarOfSomeSort(); }
  bool HighlightTurfWarEligible() const override;

 private:
  // The listable, or none (a warning the first time).
  const IInventoryItemMysteryBoxListable* Listed() const;

  std::string description_;
  int32_t featuredSortOrder_ = 0;
  int32_t mysteryBoxId_ = 0;
  std::optional<std::string> imageOverride_;
  int32_t versionOverride_ = -1;
  mutable std::shared_ptr<IInventoryItemMysteryBoxListable> listable_;
  mutable bool warnedWithoutListable_ = false;
};

// A prize a box can hold; a featured one is shown as a hero item between its dates.
class MysteryBoxContent : public MysteryBoxFeaturedItem {
 public:
  VELOCARE_MAPPED_CLASS(MysteryBoxContent)
  bool Featured = false;
  // Server times; 0 leaves that side open.
  int32_t StartDate = 0;
  int32_t EndDate = 0;
  // The icon of the turf-war city the prize belongs to; empty for none.
  std::string TurfWarCityFileName;
};

// An item guaranteed when the player's opened count of the box reaches the threshold.
class MysteryBoxBonus : public MysteryBoxFeaturedItem {
 public:
  VELOCARE_MAPPED_CLASS(MysteryBoxBonus)
  int32_t Threshold = 0;
};

// A multi-box offer: Quantity boxes of which Free cost nothing.
class MysteryBoxBundle : public MappedObject {
 public:
  VELOCARE_MAPPED_CLASS(MysteryBoxBundle)
  int32_t MysteryBoxBundleID = 0;
  int32_t MysteryBoxID = 0;
  int32_t Quantity = 0;
  int32_t Free = 0;
  int32_t StartDate = 0;
  int32_t EndDate = 0;

  // The box's current price times the paid boxes; 0 (logged) when the catalogue lacks the box.
  int32_t Price() const;
};

class MysteryBox : public MappedObject, public IIdentifiableObject, public IListable {
 public:
  VELOCARE_MAPPED_CLASS(MysteryBox)
  int32_t MysteryBoxID = 0;
  std::string Name;
  std::string Description;
  // "<folder>/<file>".
  std::string Image;
  int32_t ImageVersion = 0;
  std::vector<std::shared_ptr<MysteryBoxContent>> Prizes;
  std::vector<std::shared_ptr<MysteryBoxBundle>> Bundles;
  std::vector<std::shared_ptr<MysteryBoxBonus>> Bonuses;
  int32_t CoinPrice = 0;
  // Above 0 it makes gems the box's currency.
  int32_t PointPrice = 0;
  // Server time of expiry; 0 never.
  int32_t EndDate = 0;
  // The crate material's name in the crate scene.
  std::string Material;
  int32_t SortOrder = 0;

  std::string ObjectID() const override { return std::to_string(MysteryBoxID); }
  std::string Type() const override;
  int32_t ID() const override { return MysteryBoxID; }
  int32_t EnumID() const override { return 0; }
  int32_t ListingID() const override { return MysteryBoxID; }
  std::string ListingName() const override { return Name; }
  std::string ListingDescription() const override { return Description; }
  std::string ListingImageFileName() const override;
  // Always 1, whatever ImageVersion says.
  int32_t ListingImageVersion() const override { return 1; }

  // The running sale's percentage and end (0 without a sale) and its whole seconds left.
  int32_t DiscountPercent() const;
  int32_t SaleEndDate() const;
  int32_t TimeRemainingInSale() const;
  // The player's tokens of this box.
  int32_t NumberTokens() const;
  // The first bundle on offer now, or none.
  std::shared_ptr<MysteryBoxBundle> GetBundlePromo() const;
  // Gems when PointPrice is above 0, else cash.
  CurrencyType GetCurrencyType() const;
  // ceil(base x ((100 - discount) / 100)) in double precision.
  int32_t GetPriceForCurrentCurrencyType() const;
  // The bonus of the smallest threshold above the count (the later of equal ones); at most one.
  std::vector<std::shared_ptr<IMysteryBoxPreviewListable>> GetNextGuaranteedItems(
      int32_t openedCount) const;
  // The featured prizes on offer now, in Prizes order.
  std::vector<std::shared_ptr<MysteryBoxContent>> GetActiveHeroItems() const;
  // The same ordered by FeaturedSortOrder (a stable order: ties keep Prizes order).
  std::vector<std::shared_ptr<IMysteryBoxPreviewListable>> GetActiveHeroItemsSorted() const;
  static bool IsFeaturedAndActiveForDate(const MysteryBoxContent& content);

 private:
  std::shared_ptr<IJUVSale> Sale() const;
};

// One listed prize of an opened box's contents.
class MysteryBoxContentInfo {
 public:
  MysteryBoxContentInfo(std::shared_ptr<IInventoryItemMysteryBoxListable> listable, bool isBonus)
      : Listable(std::move(listable)), IsBonus(isBonus) {}
  std::shared_ptr<IInventoryItemMysteryBoxListable> Listable;
  bool IsBonus = false;
  int32_t ItemCount = 0;
};

// What the server pays for one opened box, with the balances after it and the opened count.
class MysteryBoxPayload : public ItemPayload {
 public:
  VELOCARE_MAPPED_CLASS(MysteryBoxPayload)
  int32_t BoxesOpened = 0;
  std::vector<std::shared_ptr<::UserCar>> BonusUserCars;
  std::vector<std::shared_ptr<::UserInventoryItem>> BonusItems;
  int32_t BonusCoins = 0;
  int32_t BonusPoints = 0;
  std::vector<std::shared_ptr<::Item>> BonusPrizes;
};

class MysteryBoxesOpened : public MappedObject {
 public:
  VELOCARE_MAPPED_CLASS(MysteryBoxesOpened)
  int32_t MysteryBoxID = 0;
  int32_t NumberOpened = 0;
};

// A box with its running sale, for the world map's sale side bar.
struct MysteryBoxSaleInfo {
  std::shared_ptr<MysteryBox> Box;
  std::shared_ptr<IJUVSale> Sale;
};

// A dated splash of the crate scene's loading.
class MysteryBoxLoadingScreen : public NewsSplashScreen, public MappedObject {
 public:
  VELOCARE_MAPPED_CLASS(MysteryBoxLoadingScreen)
  MysteryBoxLoadingScreen() { SplashKind = 1; }
  explicit MysteryBoxLoadingScreen(const NewsSplashScreen& screen) : NewsSplashScreen(screen) {
    SplashKind = 1;
  }
};

// Registers the mapped classes above (after the player's classes, whose Item, ItemPayload,
// UserCar and UserInventoryItem they nest).
void RegisterMysteryBoxModelClasses();
