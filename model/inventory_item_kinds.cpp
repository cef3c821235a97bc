/*
 * Implements the inventory item kinds: what they sell for, how the lists show them and which cars
 * they fit. An item holds a reference id and looks its record up in the installed catalogues; some
 * look-ups are cached in the item, others run afresh on every call. Prices start from the gem or
 * coin price and end in the sell percentage. Two questions decide a fit and callers need both:
 * CanCarUseItem asks whether the car can take the item, CanItemBeAppliedToCar mostly whether the
 * car would gain something new. UserInventoryItem wraps the item built for a log-in row and
 * forwards to it.
 */
#include "model/inventory_item_kinds.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/localization.h"
#include "foundation/color_extension.h"
#include "foundation/juv_log.h"
#include "foundation/list_extension.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/car_color.h"
#include "model/car_part.h"
#include "model/catalogue_lookup.h"
#include "model/engine_part.h"
#include "model/model_math.h"
#include "model/part_lookup.h"
#include "model/reward_car.h"
#include "model/upgrade_package_business_extension.h"
#include "model/wheel.h"

namespace {

namespace CarRules = BusinessExtension::CarBusinessExtension;

InventoryCatalogueLookup& ItemCatalogue() {
  return InventoryCatalogue::Get();
}

std::shared_ptr<Car> CarOf(int32_t carId) {
  return CarCatalogue::Get().CarByCarID(carId);
}

// A list of the one car, or an empty list when the catalogue lacks it.
CarList OnlyCar(int32_t carId) {
  CarList cars;
  if (std::shared_ptr<Car> car = CarOf(carId)) cars.push_back(std::move(car));
  return cars;
}

// Replaces "{0}" and "{1}" of a localised format.
std::string FormatTwo(std::string format, const std::string& first, const std::string& second) {
  const auto replace = [&format](std::string_view placeholder, const std::string& value) {
    // The search resumes behind the inserted value, so a value containing its own placeholder is
    // not expanded again and the loop ends.
    for (std::size_t at = format.find(placeholder); at != std::string::npos;
         at = format.find(placeholder, at + value.size())) {
      format.replace(at, placeholder.size(), value);
    }
  };
  replace("{0}", first);
  // This pass also runs over the text inserted for "{0}", so the first value must not contain
  // "{1}"; ListingName passes plain numbers.
  replace("{1}", second);
  return format;
}

std::string Localized(std::string_view key) {
  return Localization::Get(std::string(key));
}

// The sell percentage applied to a base value: single precision operands, double arithmetic.
int32_t AtSellPercentage(double base) {
  const float percent = static_cast<float>(ItemCatalogue().SellValuePercentForInventoryItems());
  return ModelMath::TruncateToInt32(base * (static_cast<double>(percent) / 100.0));
}

int64_t GemsInCoins(int32_t pointPrice) {
  // Widened before multiplying, because the product can pass 32 bits: 50,000 gems at a divisor of
  // 100,000 make 5,000,000,000. While the divisor is 0, the look-up's default, a gem price is
  // worth 0 coins.
  return static_cast<int64_t>(pointPrice) * ItemCatalogue().CurrencyConvertorDivisor();
}

}  // namespace

int32_t InventorySellPrice(int32_t pointPrice, int32_t coinPrice, double parts) {
  // A gem price wins outright and the coin price is then ignored. With 10 gems, a divisor of 120,
  // 6 parts and 50 percent: 10 * 120 = 1200, 1200 / 6 = 200, and the result is 100 coins.
  const int64_t base = pointPrice > 0 ? GemsInCoins(pointPrice) : coinPrice;
  // Going through float rounds bases above 16,777,216: 16,777,217 becomes 16,777,216. Dropping the
  // cast would change the prices of very dear items.
  double value = static_cast<double>(static_cast<float>(base));
  if (parts != 1.0) {
    // Dividing by 0 would give infinity or not-a-number, which has no meaning as a 32-bit price,
    // so the method stops here with 0.
    if (parts == 0.0) {
      JUVLog::Warning("Inventory sell price: no pieces required, the piece price is 0");
      return 0;
    }
    value /= parts;
  }
  return AtSellPercentage(value);
}

// --- Car pieces -------------------------------------------------------------------------------

std::shared_ptr<Car> InventoryItemCarPiece::CarForCarPieces() const {
  // The cache is an optional around the pointer, so a failed look-up counts as filled: a car
  // missing at the first call stays null here, even if the catalogue gains it later, for as long
  // as the cache is set.
  if (!car_) car_ = CarOf(ReferenceID());
  return *car_;
}

int32_t InventoryItemCarPiece::CarPiecesRequired() const {
  return ItemCatalogue().CarPiecesRequiredByCarID(ReferenceID());
}

// The pieces required, or none (with a warning) when the car has no piece record.
std::optional<int32_t> InventoryItemCarPiece::KnownPiecesRequired(std::string_view use) const {
  // Both callers rely on a value above 0: ItemPrice divides by it, and HasAllPieces would
  // otherwise call a set of 0 pieces complete. The text in `use` only ends the warning, telling
  // the reader of the log what follows from the gap.
  const int32_t required = CarPiecesRequired();
  if (required > 0) return required;
  JUVLog::Warning("InventoryItemCarPiece: car " + std::to_string(ReferenceID()) +
                  " has no piece record (required " + std::to_string(required) + "); " +
                  std::string(use));
  return std::nullopt;
}

bool InventoryItemCarPiece::HasAllPieces() const {
  const std::optional<int32_t> required = KnownPiecesRequired("the set is not complete");
  // Surplus pieces still count as complete: with 10 required, 9 is not enough, while 10 and 12
  // are.
  return required && Count >= *required;
}

int32_t InventoryItemCarPiece::ItemPrice() const {
  const std::shared_ptr<Car> car = CarForCarPieces();
  if (!car) return 0;
  const std::optional<int32_t> required = KnownPiecesRequired("sells for 0");
  if (!required) return 0;
  // This is the price of a single piece; Count plays no part. A car of 1000 coins needing 10
  // pieces at 50 percent gives 1000 / 10 * 0.5 = 50 coins a piece.
  return InventorySellPrice(car->PointPrice(), car->CoinPrice(), static_cast<double>(*required));
}

std::string InventoryItemCarPiece::ListingName() const {
  const int32_t required = CarPiecesRequired();
  const std::string_view key =
      Count >= required ? InventoryTexts::PiecesCompleteTitleKey : InventoryTexts::PiecesIncompleteTitleKey;
  // The count is not capped at the number required: 12 pieces of 10 are shown with the values 12
  // and 10.
  return FormatTwo(Localized(key), std::to_string(Count), std::to_string(required));
}

std::string InventoryItemCarPiece::ListingDescription() const {
  const std::shared_ptr<Car> car = CarForCarPieces();
  if (!car) return "";
  return std::to_string(car->Year()) + std::string(InventoryTexts::YearSeparator) + CarRules::MakeAndModel(*car);
}

std::string InventoryItemCarPiece::ListingImageFileName() const {
  const std::shared_ptr<Car> car = CarForCarPieces();
  if (!car) return "";
  return std::string(InventoryTexts::CarPieceImagePrefix) + std::to_string(car->CarID()) +
         std::string(InventoryTexts::ImageSuffix);
}

int32_t InventoryItemCarPiece::ListingImageVersion() const {
  const std::shared_ptr<Car> car = CarForCarPieces();
  return car ? car->ImgVersion() : 1;
}

std::string InventoryItemCarPiece::BackgroundSpriteName() const {
  return std::string(InventoryTexts::PieceBackgroundSpriteName);
}

CarList InventoryItemCarPiece::GetApplicableCars() const {
  CarList cars;
  if (std::shared_ptr<Car> car = CarForCarPieces()) cars.push_back(std::move(car));
  return cars;
}

// --- Car parts --------------------------------------------------------------------------------

std::shared_ptr<CarPart> InventoryItemCarPart::PartInfo() const {
  // Cached like the car of a car piece, null result included. The pictures and the car checks
  // below go through this cache.
  if (!part_) part_ = PartCatalogue::Get().CarPartByCarPartID(ReferenceID());
  return *part_;
}

int32_t InventoryItemCarPart::CarID() const {
  // Looked up afresh, as are the price and both listing texts, so these follow the catalogue even
  // after PartInfo has cached a part or a null.
  const std::shared_ptr<CarPart> part = PartCatalogue::Get().CarPartByCarPartID(ReferenceID());
  return part ? part->Record().get_car_id() : 0;
}

int32_t InventoryItemCarPart::ItemPrice() const {
  const std::shared_ptr<CarPart> part = PartCatalogue::Get().CarPartByCarPartID(ReferenceID());
  return part ? InventorySellPrice(part->PointPrice(), part->CoinPrice()) : 0;
}

std::string InventoryItemCarPart::ListingName() const {
  const std::shared_ptr<CarPart> part = PartCatalogue::Get().CarPartByCarPartID(ReferenceID());
  return part ? part->ListingName() : "";
}

std::string InventoryItemCarPart::ListingDescription() const {
  const std::shared_ptr<CarPart> part = PartCatalogue::Get().CarPartByCarPartID(ReferenceID());
  return part ? part->ListingDescription() : "";
}

std::string InventoryItemCarPart::ListingImageFileName() const {
  const std::shared_ptr<CarPart> part = PartInfo();
  if (!part) return "";
  return std::string(InventoryTexts::CarPartImagePrefix) + std::to_string(part->Record().get_car_id()) +
         std::string(InventoryTexts::CarPartImageSeparator) + std::to_string(part->PartID()) +
         std::string(InventoryTexts::ImageSuffix);
}

int32_t InventoryItemCarPart::ListingImageVersion() const {
  const std::shared_ptr<CarPart> part = PartInfo();
  return part ? part->ImgVersion() : 1;
}

bool InventoryItemCarPart::CanCarUseItem(const OwnedCarFacts& car) const {
  const std::shared_ptr<CarPart> part = PartInfo();
  // Only the model of car is compared. Whether this particular car already has the part is left to
  // CanItemBeAppliedToCar.
  return part && car.CarID == part->Record().get_car_id();
}

CarList InventoryItemCarPart::GetApplicableCars() const {
  const std::shared_ptr<CarPart> part = PartInfo();
  return part ? OnlyCar(part->Record().get_car_id()) : CarList{};
}

bool InventoryItemCarPart::CanItemBeAppliedToCar(const OwnedCarFacts& car) const {
  // Looks at ownership alone, so a car of the wrong model also gets true; the answer means
  // something only together with CanCarUseItem.
  return !car.OwnsCarPartID(ReferenceID());
}

// --- Engine parts -----------------------------------------------------------------------------

std::shared_ptr<EnginePart> InventoryItemEnginePart::PartInfo() const {
  // Null is cached here too, so an item first asked before the engine part is in the catalogue
  // keeps answering as an unknown part through this method.
  if (!part_) part_ = ItemCatalogue().EnginePartByEnginePartID(ReferenceID());
  return *part_;
}

int32_t InventoryItemEnginePart::ItemPrice() const {
  const std::shared_ptr<EnginePart> part = ItemCatalogue().EnginePartByEnginePartID(ReferenceID());
  return part ? InventorySellPrice(part->PointPrice(), part->CoinPrice()) : 0;
}

std::string InventoryItemEnginePart::ListingName() const {
  const std::shared_ptr<EnginePart> part = ItemCatalogue().EnginePartByEnginePartID(ReferenceID());
  return part ? part->ListingName() : "";
}

std::string InventoryItemEnginePart::ListingDescription() const {
  const std::shared_ptr<EnginePart> part = ItemCatalogue().EnginePartByEnginePartID(ReferenceID());
  return part ? part->ListingDescription() : "";
}

std::string InventoryItemEnginePart::ListingImageFileName() const {
  const std::shared_ptr<EnginePart> part = PartInfo();
  if (!part) return "";
  return std::string(InventoryTexts::EnginePartImagePrefix) + std::to_string(part->EngineID()) +
         std::string(InventoryTexts::EnginePartImageSeparator) + std::to_string(part->PartID()) +
         std::string(InventoryTexts::ImageSuffix);
}

int32_t InventoryItemEnginePart::ListingImageVersion() const {
  const std::shared_ptr<EnginePart> part = PartInfo();
  return part ? part->ImgVersion() : 1;
}

bool InventoryItemEnginePart::CanCarUseItem(const OwnedCarFacts& car) const {
  const std::shared_ptr<EnginePart> part = PartInfo();
  const std::shared_ptr<Car> catalogueCar = CarOf(car.CarID);
  // Both records must exist before the part is asked, since it judges the catalogue car and not
  // the owned one. An unknown part or car therefore gives false.
  return part && catalogueCar && part->IsApplicableToCar(*catalogueCar);
}

CarList InventoryItemEnginePart::GetApplicableCars() const {
  const std::shared_ptr<EnginePart> part = PartInfo();
  const std::vector<int32_t> ids =
      part ? ItemCatalogue().CarIDsFromEngineID(part->EngineID()) : std::vector<int32_t>{};
  // Car 1 stands in when the part is unknown or its engine lists no cars. If the engine lists cars
  // but the catalogue has none of them, the fallback does not apply and the list comes back empty.
  if (ids.empty()) return OnlyCar(1);
  CarList cars;
  for (const int32_t id : ids) {
    if (std::shared_ptr<Car> car = CarOf(id)) cars.push_back(std::move(car));
  }
  return cars;
}

bool InventoryItemEnginePart::CanItemBeAppliedToCar(const OwnedCarFacts& car) const {
  // Matches by part id in any category, unlike the upgrade package's check, which compares the
  // category as well.
  return !car.OwnsEnginePartID(ReferenceID());
}

// --- Paints -----------------------------------------------------------------------------------

std::shared_ptr<CarColor> InventoryItemPaint::Paint() const {
  // One look-up serves the description, overlay and fit checks; ItemPrice asks the catalogue
  // itself each time.
  if (!paint_) paint_ = ItemCatalogue().CarColorForCarColorID(ReferenceID());
  return *paint_;
}

int32_t InventoryItemPaint::ItemPrice() const {
  const std::shared_ptr<CarColor> paint = ItemCatalogue().CarColorForCarColorID(ReferenceID());
  if (!paint) return 0;
  return InventorySellPrice(paint->Record().get_point_price(), paint->Record().get_coin_price());
}

std::string InventoryItemPaint::ListingName() const {
  return Localized(InventoryTexts::PaintTitleKey);
}

std::string InventoryItemPaint::ListingDescription() const {
  const std::shared_ptr<CarColor> paint = Paint();
  return paint ? paint->Name() : "";
}

std::string InventoryItemPaint::ListingImageFileName() const {
  return std::string(InventoryTexts::PaintImageName);
}

std::string InventoryItemPaint::OverlayListingImageFileName() const {
  const std::shared_ptr<CarColor> paint = Paint();
  // A paint without a material of its own uses the default overlay, which ProcessOverlayTexture
  // then tints. An unknown paint gets the same overlay.
  if (!paint || paint->OverrideMaterial().empty()) return std::string(InventoryTexts::DefaultPaintOverlayName);
  const std::string& material = paint->OverrideMaterial();
  // One material name is exchanged for another before the file name is built; the rest go in as
  // they are.
  const std::string name = material == InventoryTexts::SwappedOverrideMaterial
                               ? std::string(InventoryTexts::SwappedOverrideMaterialReplacement)
                               : material;
  return std::string(InventoryTexts::PaintOverlayPrefix) + name + std::string(InventoryTexts::ImageSuffix);
}

void InventoryItemPaint::ProcessOverlayTexture(Color& widgetColor) const {
  const std::shared_ptr<CarColor> paint = Paint();
  // Must stay in step with OverlayListingImageFileName: only the default overlay takes the paint's
  // colour, since a material has its own picture. For an unknown paint the widget keeps the colour
  // it came with.
  if (paint && paint->OverrideMaterial().empty()) {
    widgetColor = ColorExtension::FromHex(paint->HexValue());
  }
}

bool InventoryItemPaint::CanCarUseItem(const OwnedCarFacts& car) const {
  if (car.IsPaintLocked()) return false;
  const std::shared_ptr<CarColor> paint = Paint();
  if (!paint) return false;
  const int32_t paintCar = paint->Record().get_car_id();
  // Car id 0 marks a paint for any car. A paint with car id 12 fits car 12 only, and one with 0
  // fits every car that passed the lock check above.
  return paintCar == 0 || car.CarID == paintCar;
}

CarList InventoryItemPaint::GetApplicableCars() const {
  // Draws from the shared random source; the other overload takes a source from the caller, so the
  // order can be controlled.
  return GetApplicableCars(Random::Shared());
}

CarList InventoryItemPaint::GetApplicableCars(RandomSource& random) const {
  const std::shared_ptr<CarColor> paint = Paint();
  // An unknown paint is treated like one for any car, so the list is then narrowed only by the
  // lock and purchase checks.
  const int32_t paintCar = paint ? paint->Record().get_car_id() : 0;
  CarList cars;
  if (std::vector<std::shared_ptr<Car>>* all = ItemCatalogue().Cars()) {
    // Reorders the catalogue's own vector in place, so this must not be called from a loop that is
    // walking Cars(). The result below is a separate list and keeps the order of this shuffle.
    ListExtension::Shuffle(*all, random);
    for (const std::shared_ptr<Car>& car : *all) {
      if (!car || car->LockPaint() || !CarRules::Purchasable(*car)) continue;
      if (paintCar != 0 && car->CarID() != paintCar) continue;
      cars.push_back(car);
    }
  }
  // The fallback car is taken as it is, without the paint-lock, purchase or car id checks of the
  // loop.
  if (cars.empty()) return OnlyCar(1);
  return cars;
}

bool InventoryItemPaint::CanItemBeAppliedToCar(const OwnedCarFacts& car) const {
  const std::shared_ptr<CarColor> paint = Paint();
  // Refuses only the colour the body wears now. An unknown paint gives true here, but
  // CanCarUseItem turns it down.
  return !paint || car.BodyColorID != paint->Record().get_car_color_id();
}

// --- Inventory slots --------------------------------------------------------------------------

CarList InventoryItemSlot::GetApplicableCars() const {
  // A slot belongs to no car, so car 1 fills the list; without that car in the catalogue the list
  // is empty.
  return OnlyCar(1);
}

// --- Upgrade packages -------------------------------------------------------------------------

InventoryItemUpgradePackage::InventoryItemUpgradePackage(int32_t packageId)
    : InventoryItem(packageId), package_(ItemCatalogue().UpgradePackageByPackageID(packageId)) {
  // The package is fetched while the item is built, not on first use, so the catalogue must be
  // installed before that. Without a package the car id is 0, and the price and name fall back to
  // 0 and empty text.
  carId_ = package_ ? BusinessExtension::UpgradePackageBusinessExtension::GetCarID(*package_) : 0;
}

int32_t InventoryItemUpgradePackage::ItemPrice() const {
  return package_ ? InventorySellPrice(package_->Points(), package_->Coins()) : 0;
}

std::string InventoryItemUpgradePackage::ListingName() const {
  return package_ ? package_->Name() : "";
}

std::string InventoryItemUpgradePackage::ListingDescription() const {
  return Localized(InventoryTexts::PackageDescriptionKey);
}

std::string InventoryItemUpgradePackage::ListingImageFileName() const {
  // Built from the reference id, so it gives a file name even when the package is unknown.
  return std::string(InventoryTexts::UpgradePackageImagePrefix) + std::to_string(ReferenceID()) +
         std::string(InventoryTexts::ImageSuffix);
}

bool InventoryItemUpgradePackage::CanCarUseItem(const OwnedCarFacts& car) const {
  // An aero lock turns down the whole package, including one that would only add engine parts.
  if (car.CarID != carId_ || car.AeroLocked || !package_) return false;
  // One body part the car lacks is enough: with parts 5 and 6 in the package and only 5 owned,
  // part 6 makes the answer true before the engine parts are looked at.
  for (const int32_t partId : package_->CarParts()) {
    if (!car.OwnsCarPartID(partId)) return true;
  }
  for (const int32_t partId : package_->EngineParts()) {
    const std::shared_ptr<EnginePart> part = ItemCatalogue().EnginePartByEnginePartID(partId);
    if (!part) {
      JUVLog::Warning("Upgrade package " + std::to_string(package_->PackageID()) +
                      ": engine part " + std::to_string(partId) + " is not in the catalogue");
      // The category needed for the comparison comes from the catalogue record, so a part without
      // one can't be judged and doesn't count as missing from the car.
      continue;
    }
    if (!car.OwnsEnginePart(part->PartCategoryID(), partId)) return true;
  }
  // Reached when the car already owns every part that could be checked, or the package has none.
  return false;
}

CarList InventoryItemUpgradePackage::GetApplicableCars() const {
  return OnlyCar(carId_);
}

bool InventoryItemUpgradePackage::CanItemBeAppliedToCar(const OwnedCarFacts& car) const {
  if (!package_) return true;
  // Stricter than CanCarUseItem: a single owned body part refuses the package. With parts 5 and 6
  // and only 5 owned, CanCarUseItem says true and this says false. Engine parts are not
  // considered.
  for (const int32_t partId : package_->CarParts()) {
    if (car.OwnsCarPartID(partId)) return false;
  }
  return true;
}

// --- Wheels -----------------------------------------------------------------------------------

InventoryItemWheel::InventoryItemWheel(int32_t wheelRewardId)
    : InventoryItem(ItemCatalogue().WheelIDByWheelRewardID(wheelRewardId)) {
  // Has to follow the base constructor, because the price is found through the wheel id stored
  // there. The value reflects the catalogue and the settings at this moment.
  price_ = GetWheelPrice();
}

std::shared_ptr<::Wheel> InventoryItemWheel::DefaultWheel() const {
  // Cached with its null result; only the image version uses it here, while the texts and the file
  // name look the wheel up each time.
  if (!wheel_) wheel_ = PartModelCatalogue::Get().WheelByWheelID(ReferenceID());
  return *wheel_;
}

int32_t InventoryItemWheel::GetWheelPrice() const {
  int32_t coins = 0;
  int32_t points = 0;
  for (const std::shared_ptr<WheelToCar>& row : ItemCatalogue().WheelsToCarForWheelID(ReferenceID())) {
    if (!row) continue;
    // The two maxima are independent and may come from different rows, as the same wheel can cost
    // more on one car than on another.
    coins = std::max(coins, row->Record().get_coin_price());
    points = std::max(points, row->Record().get_point_price());
  }
  // Here the dearer currency wins, unlike InventorySellPrice, where gems always go first. Rows of
  // 5000 coins with 10 gems and 3000 coins with 20 gems, at a divisor of 200, give max(20 * 200,
  // 5000) = 5000, or 2500 at 50 percent. Without rows the price is 0.
  const int64_t base = std::max<int64_t>(GemsInCoins(points), coins);
  return AtSellPercentage(static_cast<double>(static_cast<float>(base)));
}

std::string InventoryItemWheel::ListingName() const {
  const std::shared_ptr<::Wheel> wheel = PartModelCatalogue::Get().WheelByWheelID(ReferenceID());
  return wheel ? wheel->ListingName() : "";
}

std::string InventoryItemWheel::ListingDescription() const {
  const std::shared_ptr<::Wheel> wheel = PartModelCatalogue::Get().WheelByWheelID(ReferenceID());
  return wheel ? wheel->ListingDescription() : "";
}

std::string InventoryItemWheel::ListingImageFileName() const {
  const std::shared_ptr<::Wheel> wheel = PartModelCatalogue::Get().WheelByWheelID(ReferenceID());
  if (!wheel) return "";
  return std::string(InventoryTexts::WheelImagePrefix) + std::to_string(wheel->WheelID()) +
         std::string(InventoryTexts::ImageSuffix);
}

int32_t InventoryItemWheel::ListingImageVersion() const {
  const std::shared_ptr<::Wheel> wheel = DefaultWheel();
  return wheel ? wheel->AssetVersion() : 1;
}

std::string InventoryItemWheel::BackgroundSpriteName() const {
  return std::string(InventoryTexts::PieceBackgroundSpriteName);
}

std::vector<int32_t> InventoryItemWheel::GetAvailableSizesForCar(const Car& car) const {
  // Without a row linking wheel and car there are no sizes, which callers read as "does not fit".
  if (!ItemCatalogue().HasWheelToCar(ReferenceID(), car.CarID())) return {};
  return ItemCatalogue().WheelSizes(ReferenceID(), car.CarID());
}

std::vector<int32_t> InventoryItemWheel::GetAvailableSizesForUserCar(const OwnedCarFacts& car) const {
  const std::shared_ptr<Car> catalogueCar = CarOf(car.CarID);
  if (!catalogueCar) return {};
  std::vector<int32_t> sizes = GetAvailableSizesForCar(*catalogueCar);
  for (const OwnedCarFacts::OwnedWheel& owned : car.OwnedWheels) {
    // Only this wheel's own diameters are struck out: sizes 17, 18 and 19 with this wheel owned in
    // 18 leave 17 and 19. Another wheel owned in 18 changes nothing.
    if (owned.WheelID != ReferenceID()) continue;
    const auto it = std::find(sizes.begin(), sizes.end(), owned.Diameter);
    // An owned diameter the row doesn't offer is not found, and erasing at end() would be
    // undefined behaviour.
    if (it != sizes.end()) sizes.erase(it);
  }
  return sizes;
}

bool InventoryItemWheel::CanCarUseItem(const OwnedCarFacts& car) const {
  // The optional is tested first, since reading it while empty is undefined. A car without
  // installed wheels is refused like one with locked wheels.
  if (!car.InstalledWheelsLocked.has_value() || *car.InstalledWheelsLocked) return false;
  const std::shared_ptr<Car> catalogueCar = CarOf(car.CarID);
  // Counts all offered sizes, owned ones included, so a car that already has every size still
  // passes here and is stopped by CanItemBeAppliedToCar.
  return catalogueCar && !GetAvailableSizesForCar(*catalogueCar).empty();
}

CarList InventoryItemWheel::GetApplicableCars() const {
  CarList cars;
  for (const std::shared_ptr<WheelToCar>& row : ItemCatalogue().WheelsToCarForWheelID(ReferenceID())) {
    if (!row) continue;
    std::shared_ptr<Car> car = CarOf(row->Record().get_car_id());
    // Keeps the order of the rows. A car missing from the catalogue or not purchasable is left
    // out, and there is no fallback car, so the list can be empty.
    if (car && CarRules::Purchasable(*car)) cars.push_back(std::move(car));
  }
  return cars;
}

bool InventoryItemWheel::CanItemBeAppliedToCar(const OwnedCarFacts& car) const {
  // True here does not mean the wheel fits: these are the cars CanCarUseItem already refuses. For
  // the others the answer depends on whether a size is left that the car does not own.
  if (!car.InstalledWheelsLocked.has_value() || *car.InstalledWheelsLocked) return true;
  return !GetAvailableSizesForUserCar(car).empty();
}

// --- Inventory rows ---------------------------------------------------------------------------

void UserInventoryItem::SetInventoryItem(const Item& item) {
  const int32_t id = item.ReferenceID();
  switch (item.ItemType()) {
    case Item::AwardableEnum::CarPiece:
      item_ = std::make_shared<InventoryItemCarPiece>(id);
      break;
    case Item::AwardableEnum::CarPart:
      item_ = std::make_shared<InventoryItemCarPart>(id);
      break;
    case Item::AwardableEnum::EnginePart:
    // An engine kit is held as an engine part, its reference id being looked up among the engine
    // parts.
    case Item::AwardableEnum::EngineKit:
      item_ = std::make_shared<InventoryItemEnginePart>(id);
      break;
    case Item::AwardableEnum::Wheel:
      // The id is read as a wheel reward id, so the built item's ReferenceID() is the wheel id and
      // can differ from that of the item passed in.
      item_ = std::make_shared<InventoryItemWheel>(id);
      break;
    case Item::AwardableEnum::Paint:
      item_ = std::make_shared<InventoryItemPaint>(id);
      break;
    case Item::AwardableEnum::PartPackage:
      item_ = std::make_shared<InventoryItemUpgradePackage>(id);
      break;
    default:
      break;
  }
  if (item_) {
    // Copies the row's date as it stands now, so DateAdded must be set before this call for
    // SecondsToExpiration to count from the right moment. The item's Count is not touched here.
    item_->DateAdded = DateAdded;
  } else {
    JUVLog::Error(std::string(InventoryTexts::NoInventoryClassError) + Item::AwardableName(item.ItemType()));
  }
}

std::optional<Item::AwardableEnum> UserInventoryItem::ItemType() const {
  // None tells callers that the row holds no item, so they must test the result before using the
  // kind.
  if (!item_) return std::nullopt;
  return item_->ItemType();
}

std::string UserInventoryItem::ListingName() const {
  // An empty row gives empty text, so lists can show it without a null check; the description
  // below does the same.
  return item_ ? item_->ListingName() : "";
}

std::string UserInventoryItem::ListingDescription() const {
  return item_ ? item_->ListingDescription() : "";
}
