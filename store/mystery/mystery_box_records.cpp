/*
 * Gives the mystery box records their behaviour and describes their stored fields to the model
 * registry. Featured prizes present themselves through a listable built on demand, and boxes pick
 * the prizes and bonuses to show. A price starts from the box's stored amount, passes through the
 * current sale and ends as a clamped int, which a bundle then multiplies. Sale, user and time are
 * read from shared managers on each call, so two calls on an unchanged record can give different
 * answers.
 */
#include "store/mystery/mystery_box_records.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "foundation/model_accessor.h"
#include "model/inventory_item_kinds.h"
#include "model/user_car.h"
#include "player/user_data_manager.h"
#include "store/mystery/mystery_box_data_manager.h"
#include "store/mystery/mystery_box_helper.h"
#include "store/mystery/mystery_box_listables.h"
#include "store/mystery/mystery_box_texts.h"
#include "store/sales/juv_sales_manager.h"
#include "ui/display/display_helpers.h"

namespace {

// A double as an int: NaN gives 0, the ends of the range clamp.
int32_t ClampToInt(double value) {
  // NaN needs its own test because std::clamp would hand it back unchanged, and casting NaN to an
  // int is undefined.
  if (std::isnan(value)) return 0;
  constexpr double low = std::numeric_limits<int32_t>::min();
  constexpr double high = std::numeric_limits<int32_t>::max();
  // Clamping comes before the cast, since converting an out-of-range double is undefined too. Both
  // int32_t limits are exact as doubles, so 1e12 gives 2147483647, while -2.7 simply truncates to
  // -2.
  return static_cast<int32_t>(std::clamp(value, low, high));
}

}  // namespace

// ---- Featured items ---------------------------------------------------------------------------

std::shared_ptr<IInventoryItemMysteryBoxListable> MysteryBoxFeaturedItem::ListableItem() const {
  // Built on first use and kept. A null result is not remembered as an answer, so the factory is
  // asked again on the next call.
  if (!listable_) {
    // The quantity is 0: a featured cash, gems or token prize lists no amount.
    listable_ = MysteryBoxListableFactory::CreateIInventoryItemMysteryBoxListable(ItemType(),
                                                                                 ReferenceID(), 0);
  }
  return listable_;
}

// The accessors below go through here to reach the wrapped listable, and each has a fallback for
// null. The raw pointer stays valid after the local shared_ptr goes because listable_ still owns
// the object; callers use it at once and do not store it.
const IInventoryItemMysteryBoxListable* MysteryBoxFeaturedItem::Listed() const {
  const auto listable = ListableItem();
  // The flag limits the warning to one per item, as a list may call these accessors over and over.
  if (!listable && !warnedWithoutListable_) {
    warnedWithoutListable_ = true;
    JUVLog::Warning("MysteryBoxFeaturedItem: no listable for kind " +
                    Item::AwardableName(ItemType()) + " and id " + std::to_string(ReferenceID()) +
                    "; the item lists as empty");
  }
  return listable.get();
}

std::string MysteryBoxFeaturedItem::ObjectID() const {
  const auto* listed = Listed();
  return listed ? listed->ObjectID() : std::string();
}
std::string MysteryBoxFeaturedItem::Type() const {
  const auto* listed = Listed();
  return listed ? listed->Type() : std::string();
}
int32_t MysteryBoxFeaturedItem::ID() const {
  const auto* listed = Listed();
  return listed ? listed->ID() : 0;
}
// Falls back to the item's own kind rather than an empty value, so the kind is still known when
// nothing could be listed.
Item::AwardableEnum MysteryBoxFeaturedItem::EnumID() const {
  const auto* listed = Listed();
  return listed ? listed->EnumID() : ItemType();
}
int32_t MysteryBoxFeaturedItem::ListingID() const {
  const auto* listed = Listed();
  return listed ? listed->ListingID() : 0;
}
std::string MysteryBoxFeaturedItem::ListingName() const {
  const auto* listed = Listed();
  return listed ? listed->ListingName() : std::string();
}
std::string MysteryBoxFeaturedItem::ListingDescription() const {
  const auto* listed = Listed();
  return listed ? listed->ListingDescription() : std::string();
}
std::string MysteryBoxFeaturedItem::ListingImageFileName() const {
  // The override is tested before Listed(), so it works without a listable and raises no warning.
  // An override holding an empty string counts as set and is returned.
  if (imageOverride_) return *imageOverride_;
  const auto* listed = Listed();
  return listed ? listed->ListingImageFileName() : std::string();
}
int32_t MysteryBoxFeaturedItem::ListingImageVersion() const {
  // Only -1 means unset; an override of 0 is returned as a real version.
  if (versionOverride_ != -1) return versionOverride_;
  const auto* listed = Listed();
  return listed ? listed->ListingImageVersion() : 0;
}
std::string MysteryBoxFeaturedItem::OverlayListingImageFileName() const {
  const auto* listed = Listed();
  return listed ? listed->OverlayListingImageFileName() : std::string();
}
int32_t MysteryBoxFeaturedItem::OverlayListingImageVersion() const {
  const auto* listed = Listed();
  return listed ? listed->OverlayListingImageVersion() : 0;
}
std::string MysteryBoxFeaturedItem::BackgroundSpriteName() const {
  const auto* listed = Listed();
  return listed ? listed->BackgroundSpriteName() : std::string();
}
// Without a listable the caller's colour is left as it was.
void MysteryBoxFeaturedItem::ProcessOverlayTexture(Color& widgetColor) const {
  if (const auto* listed = Listed()) listed->ProcessOverlayTexture(widgetColor);
}
bool MysteryBoxFeaturedItem::HighlightTurfWarEligible() const {
  const auto* listed = Listed();
  return listed && listed->HighlightTurfWarEligible();
}

// ---- Bundles ----------------------------------------------------------------------------------

int32_t MysteryBoxBundle::Price() const {
  // The box is looked up by id on each call, so the bundle follows the box's current currency and
  // sale instead of storing a price of its own.
  const auto box = MysteryBoxDataManager::SharedInstance().GetMysteryBoxByID(MysteryBoxID);
  if (!box) {
    JUVLog::Error("MysteryBoxBundle " + std::to_string(MysteryBoxBundleID) + ": box " +
                  std::to_string(MysteryBoxID) + " is not in the catalogue; priced 0");
    return 0;
  }
  const int64_t each = box->GetPriceForCurrentCurrencyType();
  // Quantity includes the free boxes: at 200 each, a Quantity of 5 with 1 Free costs 1000 - 200 =
  // 800. The 64-bit unit price widens the products, so 1,000,000 times 3,000 reaches the clamp as
  // 3,000,000,000 and is cut to 2147483647 instead of wrapping.
  const int64_t total = each * Quantity - each * Free;
  return static_cast<int32_t>(std::clamp<int64_t>(total, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// ---- Boxes ------------------------------------------------------------------------------------

std::string MysteryBox::Type() const { return std::string(MysteryBoxTexts::BoxType); }

std::string MysteryBox::ListingImageFileName() const {
  return MysteryBoxHelper::ParseMysteryBoxImageName(Image);
}

// The discount, end date, remaining time and price all start from this lookup, so they change as
// soon as the sales manager's answer does.
std::shared_ptr<IJUVSale> MysteryBox::Sale() const {
  return JUVSalesManager::Instance().SaleForMysteryBoxID(MysteryBoxID);
}

int32_t MysteryBox::DiscountPercent() const {
  const auto sale = Sale();
  return sale ? sale->Value : 0;
}

// 0 stands for no sale and must not be shown as a date.
int32_t MysteryBox::SaleEndDate() const {
  const auto sale = Sale();
  return sale ? sale->EndDate : 0;
}

int32_t MysteryBox::TimeRemainingInSale() const {
  const auto sale = Sale();
  if (!sale) return 0;
  // The fraction is dropped, so an end of 1000 at game time 990.4 leaves 9, not 10. For a sale
  // already past its end the difference is negative and the max below turns it into 0.
  const double left = std::trunc(static_cast<double>(sale->EndDate) - GameTimer::SharedInstance().GetTime());
  return std::max(0, ClampToInt(left));
}

int32_t MysteryBox::NumberTokens() const {
  const auto user = UserDataManager::SharedInstance().User();
  return user ? user->GetMysteryBoxTokensCount(MysteryBoxID) : 0;
}

// The first running bundle in list order wins, so the order of Bundles decides when two overlap.
// Null entries are skipped, and the result is null when none is running.
std::shared_ptr<MysteryBoxBundle> MysteryBox::GetBundlePromo() const {
  for (const auto& bundle : Bundles) {
    if (bundle && DateHelper::IsBetweenDates(bundle->StartDate, bundle->EndDate)) return bundle;
  }
  return nullptr;
}

// A gem price takes precedence: a box with both prices set sells for gems. With neither set it
// counts as cash, at a price of 0.
CurrencyType MysteryBox::GetCurrencyType() const {
  return PointPrice > 0 ? CurrencyType::Gems : CurrencyType::Cash;
}

// Rounds up after the discount, so a fraction never lowers the price: 250 at 15 percent off is
// 212.5 and costs 213. Without a sale the discount is 0, the share is exactly 1 and the base price
// is kept.
int32_t MysteryBox::GetPriceForCurrentCurrencyType() const {
  const double base = GetCurrencyType() == CurrencyType::Gems ? PointPrice : CoinPrice;
  const double share = (100.0 - DiscountPercent()) / 100.0;
  return ClampToInt(std::ceil(base * share));
}

// Finds the bonus with the lowest threshold still above openedCount. With thresholds 5, 10 and 20
// and 5 boxes opened, 5 is skipped as already reached and 10 is returned; at 20 or more the result
// is empty.
std::vector<std::shared_ptr<IMysteryBoxPreviewListable>> MysteryBox::GetNextGuaranteedItems(
    int32_t openedCount) const {
  std::vector<std::shared_ptr<IMysteryBoxPreviewListable>> result;
  int32_t best = -1;
  for (const auto& bonus : Bonuses) {
    if (!bonus || bonus->Threshold <= openedCount) continue;
    // A best of -1 means nothing has been found yet. Each match replaces the one before, so the
    // result holds at most one bonus, and on equal thresholds the later one in the list stays.
    if (best == -1 || bonus->Threshold <= best) {
      result.clear();
      result.push_back(bonus);
      best = bonus->Threshold;
    }
  }
  return result;
}

bool MysteryBox::IsFeaturedAndActiveForDate(const MysteryBoxContent& content) {
  return content.Featured && DateHelper::IsBetweenDates(content.StartDate, content.EndDate);
}

// Keeps the order of Prizes and leaves out nulls, which lets the sorted variant dereference its
// elements without a check.
std::vector<std::shared_ptr<MysteryBoxContent>> MysteryBox::GetActiveHeroItems() const {
  std::vector<std::shared_ptr<MysteryBoxContent>> heroes;
  for (const auto& prize : Prizes) {
    if (prize && IsFeaturedAndActiveForDate(*prize)) heroes.push_back(prize);
  }
  return heroes;
}

std::vector<std::shared_ptr<IMysteryBoxPreviewListable>> MysteryBox::GetActiveHeroItemsSorted()
    const {
  auto heroes = GetActiveHeroItems();
  // The stable sort keeps prizes of equal order as they stand in the box, so the display does not
  // shuffle between calls: orders 2, 1, 2 come out as 1, then the first 2, then the second.
  std::stable_sort(heroes.begin(), heroes.end(), [](const auto& a, const auto& b) {
    return a->FeaturedSortOrder() < b->FeaturedSortOrder();
  });
  // The range constructor converts each pointer to the preview interface; the prizes are shared
  // with the box, not copied.
  return {heroes.begin(), heroes.end()};
}

// ---- Mapped classes ---------------------------------------------------------------------------

namespace {

using Kind = ModelProperty::Kind;


// The item's and the featured item's members, in declaration order, for class T.
template <class T>
void AddFeaturedItemProperties(ModelClass& modelClass) {
  // The kind travels as an int32_t, so the enum's member table is attached separately below. The
  // cast back accepts any number, known to the enum or not.
  ModelProperty kind = AccessorProperty<T, int32_t>(
      "ItemType", Kind::Enum, [](const T& i) { return static_cast<int32_t>(i.ItemType()); },
      [](T& i, int32_t v) { i.SetItemType(static_cast<Item::AwardableEnum>(v)); });
  kind.enumMembers = Item::AwardableMembers();
  auto& p = modelClass.properties;
  p.push_back(std::move(kind));
  p.push_back(AccessorProperty<T, int32_t>(
      "ReferenceID", Kind::Int32, [](const T& i) { return i.ReferenceID(); },
      [](T& i, int32_t v) { i.SetReferenceID(v); }));
  p.push_back(AccessorProperty<T, int32_t>(
      "Quantity", Kind::Int32, [](const T& i) { return i.Quantity; },
      [](T& i, int32_t v) { i.Quantity = v; }));
  p.push_back(AccessorProperty<T, std::string>(
      "Description", Kind::String, [](const T& i) { return i.Description(); },
      [](T& i, std::string v) { i.SetDescription(std::move(v)); }));
  p.push_back(AccessorProperty<T, int32_t>(
      "FeaturedSortOrder", Kind::Int32, [](const T& i) { return i.FeaturedSortOrder(); },
      [](T& i, int32_t v) { i.SetFeaturedSortOrder(v); }));
  p.push_back(AccessorProperty<T, int32_t>(
      "MysteryBoxID", Kind::Int32, [](const T& i) { return i.MysteryBoxID(); },
      [](T& i, int32_t v) { i.SetMysteryBoxID(v); }));
  // Built by hand because this value can be absent: no override reads as an empty ModelValue,
  // which stays distinct from an override that is an empty string.
  ModelProperty image;
  image.name = "ListingImageFilenameOverride";
  image.kind = Kind::String;
  image.nullable = true;
  image.get = [](const MappedObject& o) {
    const auto& name = static_cast<const T&>(o).ListingImageFilenameOverride();
    return name ? ModelValue(*name) : ModelValue();
  };
  image.set = [](MappedObject& o, ModelValue v) {
    auto& item = static_cast<T&>(o);
    // Text sets the override and null clears it; a value of any other type leaves the present one
    // alone.
    if (auto* text = std::get_if<std::string>(&v)) {
      item.SetListingImageFilenameOverride(std::move(*text));
    } else if (std::holds_alternative<std::monostate>(v)) {
      item.SetListingImageFilenameOverride(std::nullopt);
    }
  };
  p.push_back(std::move(image));
  p.push_back(AccessorProperty<T, int32_t>(
      "ListingImageVersionOverride", Kind::Int32,
      [](const T& i) { return i.ListingImageVersionOverride(); },
      [](T& i, int32_t v) { i.SetListingImageVersionOverride(v); }));
}

// Each class gets its own full set of shared properties, with accessors that cast to T, so a class
// must be registered with its own type as T.
template <class T>
ModelClass FeaturedItemClass(std::string name) {
  ModelClass modelClass = ModelClassBuilder<T>(std::move(name)).Build();
  modelClass.bases = {"Item"};
  // The featured item class must not name itself as its base, so only the derived classes add it.
  if (!std::is_same_v<T, MysteryBoxFeaturedItem>) modelClass.bases.push_back("MysteryBoxFeaturedItem");
  AddFeaturedItemProperties<T>(modelClass);
  return modelClass;
}

void RegisterPrizeClasses() {
  ModelRegistry::Register(FeaturedItemClass<MysteryBoxFeaturedItem>("MysteryBoxFeaturedItem"));

  ModelClass content = FeaturedItemClass<MysteryBoxContent>("MysteryBoxContent");
  // This builder serves just to turn member pointers into properties. They are moved in behind the
  // shared ones, which keeps a single MysteryBoxContent class to register.
  for (ModelProperty& property :
       ModelClassBuilder<MysteryBoxContent>("MysteryBoxContent")
           .Field("Featured", &MysteryBoxContent::Featured)
           .Field("StartDate", &MysteryBoxContent::StartDate)
           .Field("EndDate", &MysteryBoxContent::EndDate)
           .Field("TurfWarCityFileName", &MysteryBoxContent::TurfWarCityFileName)
           .Build()
           .properties) {
    content.properties.push_back(std::move(property));
  }
  ModelRegistry::Register(std::move(content));

  ModelClass bonus = FeaturedItemClass<MysteryBoxBonus>("MysteryBoxBonus");
  // Taking front() is enough for one field; a second Field added here would be lost unless the
  // properties are looped over as for MysteryBoxContent.
  bonus.properties.push_back(
      ModelClassBuilder<MysteryBoxBonus>("MysteryBoxBonus")
          .Field("Threshold", &MysteryBoxBonus::Threshold)
          .Build()
          .properties.front());
  ModelRegistry::Register(std::move(bonus));
}

// Only stored members are mapped. Values worked out on demand, such as the discount, the sale's
// remaining time or a bundle's price, have no property, so they cannot go stale in the data.
void RegisterBoxClasses() {
  ModelClassBuilder<MysteryBoxBundle>("MysteryBoxBundle")
      .Field("MysteryBoxBundleID", &MysteryBoxBundle::MysteryBoxBundleID)
      .Field("MysteryBoxID", &MysteryBoxBundle::MysteryBoxID)
      .Field("Quantity", &MysteryBoxBundle::Quantity)
      .Field("Free", &MysteryBoxBundle::Free)
      .Field("StartDate", &MysteryBoxBundle::StartDate)
      .Field("EndDate", &MysteryBoxBundle::EndDate)
      .Register();
  ModelClassBuilder<MysteryBox>("MysteryBox")
      .Field("MysteryBoxID", &MysteryBox::MysteryBoxID)
      .Field("Name", &MysteryBox::Name)
      .Field("Description", &MysteryBox::Description)
      .Field("Image", &MysteryBox::Image)
      .Field("ImageVersion", &MysteryBox::ImageVersion)
      .Field("Prizes", &MysteryBox::Prizes)
      .Field("Bundles", &MysteryBox::Bundles)
      .Field("Bonuses", &MysteryBox::Bonuses)
      .Field("CoinPrice", &MysteryBox::CoinPrice)
      .Field("PointPrice", &MysteryBox::PointPrice)
      .Field("EndDate", &MysteryBox::EndDate)
      .Field("Material", &MysteryBox::Material)
      .Field("SortOrder", &MysteryBox::SortOrder)
      .Register();
  ModelClassBuilder<MysteryBoxesOpened>("MysteryBoxesOpened")
      .Field("MysteryBoxID", &MysteryBoxesOpened::MysteryBoxID)
      .Field("NumberOpened", &MysteryBoxesOpened::NumberOpened)
      .Register();
}

void RegisterPayloadClass() {
  using P = MysteryBoxPayload;
  // Several members of the payload share their name with a global type, so the leading :: makes
  // clear that the type is meant. Property entries spell out their value type, while Field takes
  // it from the member pointer.
  ModelClassBuilder<P>("MysteryBoxPayload")
      .Base("ItemPayload")
      .Property<std::shared_ptr<::UserCar>>("UserCar", &P::UserCar)
      .Property<std::shared_ptr<::UserInventoryItem>>("UserInventoryItem", &P::UserInventoryItem)
      .Property<std::vector<std::shared_ptr<::MysteryBoxTokens>>>("BalanceMysteryBoxTokens",
                                                                   &P::BalanceMysteryBoxTokens)
      .Property<std::shared_ptr<::Item>>("Item", &P::Item)
      .Property<int32_t>("Boosts", &P::Boosts)
      .Property<int32_t>("Coins", &P::Coins)
      .Property<int32_t>("Points", &P::Points)
      .Property<int32_t>("BalanceCoins", &P::BalanceCoins)
      .Property<int32_t>("BalancePoints", &P::BalancePoints)
      .Property<int32_t>("BalanceBoosts", &P::BalanceBoosts)
      .Field("BoxesOpened", &P::BoxesOpened)
      .Field("BonusUserCars", &P::BonusUserCars)
      .Field("BonusItems", &P::BonusItems)
      .Field("BonusCoins", &P::BonusCoins)
      .Field("BonusPoints", &P::BonusPoints)
      .Field("BonusPrizes", &P::BonusPrizes)
      .Register();
}

// The splash's keys as the log-in names them (docs/protocol.md).
void RegisterLoadingScreenClass() {
  using S = MysteryBoxLoadingScreen;
  // Accessors are written out because some keys differ from their members: ImageVersion fills
  // imgVersion and HasBeenViewed fills Viewed. Renaming a member is harmless to the data, but
  // changing a key string is not.
  ModelClass screen = ModelClassBuilder<S>("MysteryBoxLoadingScreen").Build();
  auto& p = screen.properties;
  p.push_back(AccessorProperty<S, std::string>(
      "Image", Kind::String, [](const S& s) { return s.image; },
      [](S& s, std::string v) { s.image = std::move(v); }));
  p.push_back(AccessorProperty<S, std::string>(
      "Link", Kind::String, [](const S& s) { return s.link; },
      [](S& s, std::string v) { s.link = std::move(v); }));
  p.push_back(AccessorProperty<S, int32_t>(
      "ImageVersion", Kind::Int32, [](const S& s) { return s.imgVersion; },
      [](S& s, int32_t v) { s.imgVersion = v; }));
  // An unset end date reads as 0 here, and any number written, 0 included, makes the optional set.
  ModelProperty end = AccessorProperty<S, int32_t>(
      "EndDate", Kind::Int32, [](const S& s) { return s.EndDate.value_or(0); },
      [](S& s, int32_t v) { s.EndDate = v; });
  end.nullable = true;
  p.push_back(std::move(end));
  p.push_back(AccessorProperty<S, bool>(
      "HasBeenViewed", Kind::Bool, [](const S& s) { return s.Viewed; },
      [](S& s, bool v) { s.Viewed = v; }));
  ModelRegistry::Register(std::move(screen));
}

}  // namespace

// The one way in to the helpers above, which are local to this source file. A new mapped record
// has to be registered from one of them, or from a further call here, to reach the registry.
void RegisterMysteryBoxModelClasses() {
  RegisterPrizeClasses();
  RegisterBoxClasses();
  RegisterPayloadClass();
  RegisterLoadingScreenClass();
}
