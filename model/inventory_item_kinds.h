// The kinds of inventory item (car piece, car part, engine part, paint, inventory slot, upgrade
// package, wheel), each answering its listing texts, sell price and car questions from the
// catalogue, and UserInventoryItem, one inventory row of the player, whose item setter turns a
// plain item into its kind. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/random.h"
#include "model/inventory_item.h"

class CarColor;
class CarPart;
class EnginePart;
class UpgradePackage;
class Wheel;

// The fixed texts of the inventory listings.
namespace InventoryTexts {
inline constexpr std::string_view ImageSuffix = ".png";
inline constexpr std::string_view CarPartImagePrefix = "inventory_carpart_";
inline constexpr std::string_view CarPartImageSeparator = "_";
inline constexpr std::string_view EnginePartImagePrefix = "inventory_enginepart_";
inline constexpr std::string_view EnginePartImageSeparator = "_";
inline constexpr std::string_view CarPieceImagePrefix = "inventory_carpiece_";
inline constexpr std::string_view WheelImagePrefix = "inventory_wheel_";
inline constexpr std::string_view UpgradePackageImagePrefix = "inventory_package_";
inline constexpr std::string_view PaintImageName = "inventory_paint.png";
inline constexpr std::string_view DefaultPaintOverlayName = "inventory_paint_overlay.png";
inline constexpr std::string_view PaintOverlayPrefix = "inventory_paint_overlay_";
// The override material whose overlay image goes by another name.
inline constexpr std::string_view SwappedOverrideMaterial = "Chrome";
inline constexpr std::string_view SwappedOverrideMaterialReplacement = "chrome_mirror";
inline constexpr std::string_view PieceBackgroundSpriteName = "InventoryPieceBackground";
inline constexpr std::string_view YearSeparator = " ";
// Formats with {0} the count held and {1} the count required.
inline constexpr std::string_view PiecesCompleteTitleKey = "INVENTORY_PIECES_COMPLETE_TITLE";
inline constexpr std::string_view PiecesIncompleteTitleKey = "INVENTORY_PIECES_INCOMPLETE_TITLE";
inline constexpr std::string_view PaintTitleKey = "INVENTORY_PAINT_TITLE";
inline constexpr std::string_view PackageDescriptionKey = "INVENTORY_PACKAGE_DESCRIPTION";
inline constexpr std::string_view NoInventoryClassError =
    "UserInventoryItem: no inventory item class for the kind ";
}  // namespace InventoryTexts

class InventoryItemCarPiece : public InventoryItem {
 public:
  using InventoryItem::InventoryItem;
  AwardableEnum ItemType() const override { return AwardableEnum::CarPiece; }
  int32_t ItemPrice() const override;
  void SetItemPrice(int32_t /*ignored*/) override {}

  // The car the pieces build, looked up once.
  std::shared_ptr<Car> CarForCarPieces() const;
  int32_t CarPiecesRequired() const;
  // False, with a warning, for a car with no piece record (required 0 or less).
  bool HasAllPieces() const;

  std::string ListingName() const override;
  std::string ListingDescription() const override;
  std::string ListingImageFileName() const override;
  int32_t ListingImageVersion() const override;
  std::string BackgroundSpriteName() const override;
  CarList GetApplicableCars() const override;

 private:
  std::optional<int32_t> KnownPiecesRequired(std::string_view use) const;
  mutable std::optional<std::shared_ptr<Car>> car_;
};

class InventoryItemCarPart : public InventoryItem {
 public:
  using InventoryItem::InventoryItem;
  AwardableEnum ItemType() const override { return AwardableEnum::CarPart; }
  int32_t ItemPrice() const override;
  void SetItemPrice(int32_t /*ignored*/) override {}

  // Looked up once.
  std::shared_ptr<CarPart> PartInfo() const;
  // The part's car, asked anew; 0 for an unknown part.
  int32_t CarID() const;

  std::string ListingName() const override;
  std::string ListingDescription() const override;
  std::string ListingImageFileName() const override;
  int32_t ListingImageVersion() const override;
  bool CanCarUseItem(const OwnedCarFacts& car) const override;
  CarList GetApplicableCars() const override;
  bool CanItemBeAppliedToCar(const OwnedCarFacts& car) const override;

 private:
  mutable std::optional<std::shared_ptr<CarPart>> part_;
};

class InventoryItemEnginePart : public InventoryItem {
 public:
  using InventoryItem::InventoryItem;
  AwardableEnum ItemType() const override { return AwardableEnum::EnginePart; }
  int32_t ItemPrice() const override;
  void SetItemPrice(int32_t /*ignored*/) override {}

  std::shared_ptr<EnginePart> PartInfo() const;

  std::string ListingName() const override;
  std::string ListingDescription() const override;
  std::string ListingImageFileName() const override;
  int32_t ListingImageVersion() const override;
  bool CanCarUseItem(const OwnedCarFacts& car) const override;
  CarList GetApplicableCars() const override;
  bool CanItemBeAppliedToCar(const OwnedCarFacts& car) const override;

 private:
  mutable std::optional<std::shared_ptr<EnginePart>> part_;
};

class InventoryItemPaint : public InventoryItem {
 public:
  using InventoryItem::InventoryItem;
  AwardableEnum ItemType() const override { return AwardableEnum::Paint; }
  int32_t ItemPrice() const override;
  void SetItemPrice(int32_t /*ignored*/) override {}

  std::shared_ptr<CarColor> Paint() const;

  std::string ListingName() const override;
  std::string ListingDescription() const override;
  std::string ListingImageFileName() const override;
  int32_t ListingImageVersion() const override { return 1; }
  std::string OverlayListingImageFileName() const override;
  int32_t OverlayListingImageVersion() const override { return 1; }
  void ProcessOverlayTexture(Color& widgetColor) const override;
  bool CanCarUseItem(const OwnedCarFacts& car) const override;
  // Shuffles the catalogue's car list in place with the given source (the shared one when
  // none), so the order differs between calls.
  CarList GetApplicableCars() const override;
  CarList GetApplicableCars(RandomSource& random) const;
  bool CanItemBeAppliedToCar(const OwnedCarFacts& car) const override;

 private:
  mutable std::optional<std::shared_ptr<CarColor>> paint_;
};

class InventoryItemSlot : public InventoryItem {
 public:
  InventoryItemSlot(int32_t referenceId, int32_t price) : InventoryItem(referenceId), price_(price) {}
  AwardableEnum ItemType() const override { return AwardableEnum::InventorySlot; }
  int32_t ItemPrice() const override { return price_; }
  void SetItemPrice(int32_t price) override { price_ = price; }
  bool CanCarUseItem(const OwnedCarFacts& /*car*/) const override { return true; }
  CarList GetApplicableCars() const override;

 private:
  int32_t price_ = 0;
};

class InventoryItemUpgradePackage : public InventoryItem {
 public:
  // Keeps the package and its car as they are now.
  explicit InventoryItemUpgradePackage(int32_t packageId);
  AwardableEnum ItemType() const override { return AwardableEnum::PartPackage; }
  int32_t ItemPrice() const override;
  void SetItemPrice(int32_t /*ignored*/) override {}

  const std::shared_ptr<UpgradePackage>& GetUpgradePackage() const { return package_; }
  int32_t CarID() const { return carId_; }

  std::string ListingName() const override;
  std::string ListingDescription() const override;
  std::string ListingImageFileName() const override;
  int32_t ListingImageVersion() const override { return 1; }
  bool CanCarUseItem(const OwnedCarFacts& car) const override;
  CarList GetApplicableCars() const override;
  bool CanItemBeAppliedToCar(const OwnedCarFacts& car) const override;

 private:
  std::shared_ptr<UpgradePackage> package_;
  int32_t carId_ = 0;
};

class InventoryItemWheel : public InventoryItem {
 public:
  // The reference id becomes the wheel id of the reward; the price is fixed here.
  explicit InventoryItemWheel(int32_t wheelRewardId);
  AwardableEnum ItemType() const override { return AwardableEnum::Wheel; }
  int32_t ItemPrice() const override { return price_; }
  void SetItemPrice(int32_t /*ignored*/) override {}

  // Looked up once.
  std::shared_ptr<::Wheel> DefaultWheel() const;
  std::vector<int32_t> GetAvailableSizesForCar(const Car& car) const;
  // The sizes of this wheel the car does not own yet.
  std::vector<int32_t> GetAvailableSizesForUserCar(const OwnedCarFacts& car) const;
  // Over the wheel's rows: the larger of (dearest gem price × divisor) and the dearest coin
  // price, at the sell percentage.
  int32_t GetWheelPrice() const;

  std::string ListingName() const override;
  std::string ListingDescription() const override;
  std::string ListingImageFileName() const override;
  int32_t ListingImageVersion() const override;
  std::string BackgroundSpriteName() const override;
  bool CanCarUseItem(const OwnedCarFacts& car) const override;
  CarList GetApplicableCars() const override;
  bool CanItemBeAppliedToCar(const OwnedCarFacts& car) const override;

 private:
  int32_t price_ = 0;
  mutable std::optional<std::shared_ptr<::Wheel>> wheel_;
};

class UserInventoryItem : public MappedObject {
 public:
  VELOCARE_MAPPED_CLASS(UserInventoryItem)
  // The server's id of the row.
  std::string Id;
  GameTimer::DateTime DateAdded{};

  const std::shared_ptr<::InventoryItem>& InventoryItem() const { return item_; }
  // Holds a new item of the given item's kind and reference id, dated with the row's date; an
  // engine kit becomes an engine part. For a kind without an inventory class the held item
  // stays, and with none held an error is logged. The given item itself is not kept.
  void SetInventoryItem(const Item& item);
  // The held item's kind; none without one.
  std::optional<Item::AwardableEnum> ItemType() const;
  void SetItemType(Item::AwardableEnum /*ignored*/) {}
  std::string ListingName() const;
  std::string ListingDescription() const;

 private:
  std::shared_ptr<::InventoryItem> item_;
};

// Sell value of an item priced at these gem and coin prices: gems × divisor when gems are
// above 0, else coins; divided by `parts`; at the sell percentage, truncated toward zero.
int32_t InventorySellPrice(int32_t pointPrice, int32_t coinPrice, double parts = 1.0);
