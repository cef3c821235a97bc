/*
 * Fills the cells, strips and alert contents of the inventory screen from item and car data, and
 * passes clicks back through callbacks. A row hands its items to its cells, and each cell lets its
 * picture view download the item's images. The car strip feeds a scroll list as its data source,
 * keeping the cars and the selected index itself while the list asks for views and has them
 * configured by index. Cells can be configured again and again, so each configuration replaces the
 * former callback. Callbacks reach components through handles, so a late click or download finds
 * nothing if its target is gone.
 */
#include "dealership/inventory/inventory_cells.h"

#include <cmath>

#include "dealership/dealership_screen_parts.h"
#include "dealership/inventory/inventory_texts.h"
#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "foundation/text_format.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/car_color.h"
#include "model/inventory_item.h"
#include "model/inventory_item_kinds.h"
#include "model/user.h"
#include "model/user_car.h"
#include "player/inventory_manager.h"
#include "player/session_data_manager.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_manager.h"
#include "ui/display/user_image_helper.h"
#include "ui/interface_sounds.h"
#include "ui/widgets/ui_event_button.h"

namespace CarRules = BusinessExtension::CarBusinessExtension;

namespace {

using DealershipScreenParts::SetShownIfChanged;

// A label that is not wired up is skipped, so a prefab may leave it out.
void SetCellLabel(const Handle<UILabel>& label, const std::string& text) {
  if (UILabel* l = label.Get()) l->SetText(text);
}

// A button's clicks go to one handler of the component, bound once.
template <class C>
void Bind(const Handle<UIEventButton>& button, C* self, void (C::*handler)()) {
  // Clearing first makes a repeated binding replace the former one; with two handlers added, one
  // click would run the action twice. It also removes listeners that others put on the button, so
  // those have to be added after Start.
  UIEventButton* b = button.Get();
  if (!b) return;
  b->OnClickCallback.Clear();
  Handle<C> weak = ObjectMap::HandleOf(self);
  b->OnClickCallback.Add([weak, handler](UIEventButton*) {
    if (C* c = weak.Get()) (c->*handler)();
  });
}

void StockImage(const Handle<CarImageView>& view, int32_t carId, int32_t colorId) {
  if (CarImageView* image = view.Get()) {
    image->SetStockCarID(carId, colorId, TorvikConstants::UserImageIndex::Image2, false, 0);
  }
}

// A picture name from the server is a plain file name inside the folder: no separator, and the
// whole path one the image cache takes.
bool AcceptedPicture(const std::string& name, const std::string& path) {
  // The name is joined to a folder, and a separator would let it point elsewhere: "wheel.png"
  // passes, "../wheel.png" and "a\b.png" do not. An empty name fails too, but callers treat it as
  // no picture and log nothing.
  return !name.empty() && name.find_first_of("/\\") == std::string::npos && UserImageHelper::IsCacheableName(path);
}

// Gives 0 when the car has no default colour, so callers can pass the result on without a test.
int32_t DefaultColorID(const Car& car) {
  const std::shared_ptr<CarColor> color = CarRules::DefaultColor(car);
  return color ? color->CarColorID() : 0;
}

}  // namespace

// ---- The item picture --------------------------------------------------------------------------

bool InventoryItemImageView::IsShown() const {
  const UITexture* widget = texture.Get();
  return widget && widget->gameObject()->activeSelf();
}

void InventoryItemImageView::SetShown(bool shown) {
  if (UITexture* widget = texture.Get()) SetShownIfChanged(widget->gameObject(), shown);
}

void InventoryItemImageView::ConfigWithInventoryItem(std::shared_ptr<const IInventoryItemMysteryBoxListable> item,
                                                     std::string_view folder, Callback callback) {
  item_ = std::move(item);
  callback_ = std::move(callback);
  // Without an item the running requests are dropped and the count is reset, so a late picture of
  // the former item cannot bring the view back.
  if (!item_) {
    RemovePendingRequests();
    pendingDownloads_ = 0;
    SetShown(false);
    return;
  }
  std::string base(folder);
  // An empty folder means the item's kind decides: car-like items take the cars folder, the rest
  // the items folder. The cells in this screen pass an empty one.
  if (base.empty()) base = std::string(item_->ListedIsCarOfSomeSort() ? InventoryScreenTexts::CarsFolder : InventoryScreenTexts::ItemsFolder);
  const std::string& address = SessionDataManager::SharedInstance().assetBaseURLString;
  if (UILabel* quantity = QuantityLabel.Get()) {
    const int32_t count = item_->ListedQuantity();
    // A quantity of 0 or less clears the label instead of showing a number, which also removes the
    // text of the former item.
    quantity->SetText(count > 0 ? std::to_string(count) : std::string());
  }
  // The count starts at 1 for the item's own picture, before the overlay is asked for. An overlay
  // that arrives first takes it from 2 to 1, so nothing is shown until the main picture is there
  // as well.
  pendingDownloads_ = 1;
  SetShown(false);
  if (DownloadableImageViewWithCallback* overlay = Overlay.Get()) {
    const std::string name = item_->OverlayListingImageFileName();
    const std::string path = base + name;
    if (!AcceptedPicture(name, path)) {
      if (!name.empty()) JUVLog::Warning("InventoryItemImageView: the overlay picture name is refused");
      // With no usable overlay, the old request and texture are dropped. InventoryImageDownloaded
      // shows the overlay only if it has a texture, so the former item's overlay does not
      // reappear.
      overlay->RemovePendingRequests();
      if (UITexture* widget = overlay->texture.Get()) widget->mainTexture = nullptr;
    } else {
      // The overlay takes this view's size limits so that both pictures are held to the same
      // bounds.
      overlay->maxWidth = maxWidth;
      overlay->maxHeight = maxHeight;
      // Counted before the download is asked for, so an answer that comes at once is already
      // expected.
      ++pendingDownloads_;
      if (UITexture* widget = overlay->texture.Get()) {
        SetShownIfChanged(widget->gameObject(), false);
        // The item may tint the overlay; the widget's colour is passed in for it to change.
        item_->ProcessOverlayTexture(widget->color);
      }
      Handle<InventoryItemImageView> self = ObjectMap::HandleOf(this);
      // The folder path serves as the picture's name, and the same path after the base address is
      // where it is fetched. The item's version goes with the request.
      overlay->DownloadImage(path, address + path, item_->OverlayListingImageVersion(),
                             [self](std::shared_ptr<Texture2D> loaded) {
                               if (InventoryItemImageView* view = self.Get()) view->InventoryImageDownloaded(loaded);
                             });
    }
  }
  const std::string name = item_->ListingImageFileName();
  const std::string path = base + name;
  if (!AcceptedPicture(name, path)) {
    if (!name.empty()) JUVLog::Warning("InventoryItemImageView: the picture name is refused");
    // No picture is asked for: the view stays hidden.
    RemovePendingRequests();
    // The count is not lowered here. If an overlay is under way it goes from 2 to 1 at most, never
    // to 0, and so the view stays hidden when the overlay arrives.
    if (UITexture* widget = texture.Get()) widget->mainTexture = nullptr;
    return;
  }
  Handle<InventoryItemImageView> self = ObjectMap::HandleOf(this);
  DownloadImage(path, address + path, item_->ListingImageVersion(), [self](std::shared_ptr<Texture2D> loaded) {
    if (InventoryItemImageView* view = self.Get()) view->InventoryImageDownloaded(loaded);
  });
}

void InventoryItemImageView::InventoryImageDownloaded(const std::shared_ptr<Texture2D>& loaded) {
  if (!loaded) return;
  // Both the main picture and the overlay report here, and the view is revealed when the count
  // reaches 0. With an overlay that takes two calls, without one a single call. The test keeps a
  // surplus answer from taking the count below 0.
  if (pendingDownloads_ > 0) --pendingDownloads_;
  if (pendingDownloads_ == 0) {
    SetShown(true);
    if (DownloadableImageViewWithCallback* overlay = Overlay.Get()) {
      if (UITexture* widget = overlay->texture.Get(); widget && widget->mainTexture) SetShownIfChanged(widget->gameObject(), true);
    }
    UISprite* background = BackgroundSprite.Get();
    const std::string sprite = item_ ? item_->BackgroundSpriteName() : std::string();
    // An item without a background sprite name leaves the background as it is.
    if (background && !sprite.empty()) {
      SetShownIfChanged(background->gameObject(), true);
      background->SetSpriteName(sprite);
    }
  }
  // The callback runs for each picture that arrives, not only for the last one, so with an overlay
  // it may be called twice.
  if (callback_) callback_();
}

void InventoryItemImageView::RemapReferences(const ObjectMap& map) {
  // The base class remaps its own handles first. A handle field added to the class needs a line
  // here, or it goes on pointing at the object it had before the remap.
  DownloadableImageViewWithCallback::RemapReferences(map);
  QuantityLabel = map.Map(QuantityLabel);
  Overlay = map.Map(Overlay);
  BackgroundSprite = map.Map(BackgroundSprite);
}

// ---- Item cells and rows -----------------------------------------------------------------------

void InventoryCell::Start() { Bind(Button, this, &InventoryCell::OnCellClicked); }

void InventoryCell::ConfigureCellAtIndex(int index, bool selected, bool overflow, std::shared_ptr<InventoryItem> item,
                                         Callback callback) {
  item_ = std::move(item);
  index_ = index;
  callback_ = std::move(callback);
  overflow_ = overflow;
  // The -1 says that no second has been written yet. The Update call at the end then fills in the
  // countdown of an item with time left at once, even if the former item showed the same second.
  shownSecond_ = -1;
  UILabel* name = NameLabel.Get();
  // The buy-a-slot entry swaps the item group for its own group. It never expires, so overflow_ is
  // turned off even in an overflow row, which keeps Update from touching the countdown.
  if (item_ && item_->ItemType() == Item::AwardableEnum::InventorySlot) {
    SetShownIfChanged(BuySlotGroup.Get(), true);
    SetShownIfChanged(ItemGroup.Get(), false);
    SetShownIfChanged(OverflowGroup.Get(), false);
    overflow_ = false;
    if (name) {
      name->SetText(FormatPlaceholders(Localization::Get(InventoryScreenTexts::MoreSlotsKey),
                                       {std::to_string(InventoryManager::CapacityUpgradeIncrement)}));
      name->color = NormalColor();
    }
  } else if (item_) {
    SetShownIfChanged(BuySlotGroup.Get(), false);
    SetShownIfChanged(ItemGroup.Get(), true);
    if (name) {
      // Car pieces show the bare name, coloured as selected once all pieces are there, so a
      // claimable car stands out. Other items have their count added between the two marks: a
      // count of 3 puts 3 after the name.
      if (const auto* piece = dynamic_cast<const InventoryItemCarPiece*>(item_.get())) {
        name->SetText(item_->ListingName());
        name->color = piece->HasAllPieces() ? SelectedColor() : NormalColor();
      } else {
        name->SetText(item_->ListingName() + std::string(InventoryScreenTexts::CountOpen) + std::to_string(item_->Count) +
                      std::string(InventoryScreenTexts::CountClose));
        name->color = NormalColor();
      }
    }
    SetShownIfChanged(OverflowGroup.Get(), overflow_);
    if (InventoryItemImageView* image = ItemImage.Get()) image->ConfigWithInventoryItem(item_, {}, nullptr);
  }
  // Both frames get the same size, larger for the selected cell. The size is set on each
  // configuration, so a cell that loses the selection shrinks back.
  const float size = selected ? kSelectedSize : kNormalSize;
  if (UISprite* frame = Frame.Get()) {
    frame->color = selected ? SelectedColor() : NormalColor();
    frame->SetSpriteName(selected ? InventoryScreenTexts::CellSelectedSprite : InventoryScreenTexts::CellNormalSprite);
    frame->SetDimensions(size, size);
  }
  if (UIWidget* second = SecondFrame.Get()) second->SetDimensions(size, size);
  Update();
}

void InventoryCell::Update() {
  // Only overflow items run out, so other cells leave here without any work.
  if (!overflow_ || !item_) return;
  const double seconds = item_->SecondsToExpiration();
  const int64_t second = static_cast<int64_t>(std::floor(seconds));
  // The text is rewritten only when the whole second changes: 59.9 and 59.2 both give 59, so the
  // second call leaves the label alone.
  if (second == shownSecond_) return;
  shownSecond_ = second;
  if (UILabel* label = CountdownLabel.Get()) label->SetText(GameTimer::ConvertTimeToString(seconds, true));
}

void InventoryCell::OnCellClicked() {
  InterfaceSounds::Get().PlayInterfaceSound();
  // The callback receives the cell itself, from which the screen can read the index and item.
  if (callback_) callback_(*this);
}

void InventoryCell::RemapReferences(const ObjectMap& map) {
  Frame = map.Map(Frame);
  SecondFrame = map.Map(SecondFrame);
  ItemImage = map.Map(ItemImage);
  NameLabel = map.Map(NameLabel);
  BuySlotGroup = map.Map(BuySlotGroup);
  OverflowGroup = map.Map(OverflowGroup);
  CountdownLabel = map.Map(CountdownLabel);
  ItemGroup = map.Map(ItemGroup);
  Button = map.Map(Button);
}

void InventoryRowView::ConfigureRowWithIndex(int firstIndex, int selectedIndex, bool overflow,
                                             std::span<const std::shared_ptr<InventoryItem>> items,
                                             const InventoryCell::Callback& callback) {
  for (size_t i = 0; i < Cells.size(); ++i) {
    InventoryCell* cell = Cells[i].Get();
    if (!cell) continue;
    // A row has a fixed set of cells but the last one may have fewer items. With 3 cells and 2
    // items the third cell is hidden, and a hidden cell keeps its old contents until it is
    // configured again.
    const bool shown = i < items.size();
    SetShownIfChanged(cell->gameObject(), shown);
    if (!shown) continue;
    // The index counts through the whole inventory, not within the row: with firstIndex 6 the
    // third cell gets 8. That is what makes the comparison with selectedIndex work across rows.
    const int index = firstIndex + static_cast<int>(i);
    cell->ConfigureCellAtIndex(index, index == selectedIndex, overflow, items[i], callback);
  }
}

void InventoryRowView::RemapReferences(const ObjectMap& map) {
  for (Handle<InventoryCell>& cell : Cells) cell = map.Map(cell);
}

// ---- The car strip -----------------------------------------------------------------------------

void InventoryCarCell::Start() { Bind(Button, this, &InventoryCarCell::OnCellSelected); }

void InventoryCarCell::ConfigureWithCar(int index, const IThumbCar& car, const UserCar* owned, bool isOwned,
                                        Callback callback) {
  index_ = index;
  callback_ = std::move(callback);
  StockImage(CarImage, car.CarID(), car.BodyColorID());
  // The name comes from the static car data, because the strip's entry holds only ids. A car id
  // not found there gives an empty name.
  const std::shared_ptr<Car> catalogue = StaticDataManager::SharedInstance().CarByCarID(car.CarID());
  SetCellLabel(NameLabel, catalogue ? catalogue->ListingName() : std::string());
  std::string status;
  // Not owned wins over in delivery, and a delivery can only be told when the player's own car
  // record was passed in. An empty status is written as well, so a cell that is configured again
  // loses the old text.
  if (!isOwned) {
    status = Localization::Get(InventoryScreenTexts::NotOwnedKey);
  } else if (owned && owned->IsBeingDelivered()) {
    status = Localization::Get(InventoryScreenTexts::InDeliveryKey);
  }
  SetCellLabel(StatusLabel, status);
}

void InventoryCarCell::SetIsSelected(bool selected) {
  selected_ = selected;
  // Exactly one of the two sprites is shown, so both must be switched together.
  SetShownIfChanged(SelectedSprite.Get(), selected);
  SetShownIfChanged(UnselectedSprite.Get(), !selected);
}

void InventoryCarCell::OnCellSelected() {
  if (callback_) callback_(*this);
}

void InventoryCarCell::RemapReferences(const ObjectMap& map) {
  CarImage = map.Map(CarImage);
  NameLabel = map.Map(NameLabel);
  SelectedSprite = map.Map(SelectedSprite);
  UnselectedSprite = map.Map(UnselectedSprite);
  StatusLabel = map.Map(StatusLabel);
  Button = map.Map(Button);
}

void InventoryCarCycler::Initialize() {
  if (UIScrollCycler* list = List.Get()) {
    // The data source is set before Initialize, so the list can already ask for views while it
    // sets itself up.
    list->DataSourceDelegate = this;
    list->Initialize();
  }
}

void InventoryCarCycler::Reload() {
  if (UIScrollCycler* list = List.Get()) {
    list->CleanUp();
    list->ReloadData();
  }
}

void InventoryCarCycler::ConfigWithUserCars() {
  UserDataManager& store = UserDataManager::SharedInstance();
  const std::vector<std::shared_ptr<UserCar>> cars = store.OrderedUserCars();
  const std::shared_ptr<User> user = store.User();
  // The strip opens on the player's current car. Without a user, or when no car matches, it opens
  // on the first.
  int index = 0;
  for (size_t i = 0; user && i < cars.size(); ++i) {
    if (cars[i] && cars[i]->UserCarID == user->CurrentUserCarID) index = static_cast<int>(i);
  }
  ConfigWithUserCars(cars, index);
}

void InventoryCarCycler::ConfigWithUserCars(const std::vector<std::shared_ptr<UserCar>>& cars, int index) {
  // owned_ and thumbs_ are filled in step, so the same index finds the player's car and its strip
  // entry. A null car is left out of both.
  notOwned_ = false;
  owned_.clear();
  thumbs_.clear();
  for (const auto& car : cars) {
    if (!car) continue;
    owned_.push_back(car);
    thumbs_.emplace_back(car->UserCarID, car->CarID, car->BodyColorID, 0);
  }
  selectedIndex_ = index;
  Reload();
  // Scrolling waits until the list has been reloaded with the new cars, and an index outside the
  // strip does not scroll at all.
  if (UIScrollCycler* list = List.Get(); list && index >= 0 && index < NumberOfViews()) list->ScrollToIndex(index);
}

void InventoryCarCycler::ConfigureWithUnownedCars(const std::vector<std::shared_ptr<Car>>& cars) {
  // owned_ stays empty in this mode, so ConfigureViewAtIndex passes no car record. The entries
  // carry 0 as the player's car id and show the default colour.
  notOwned_ = true;
  owned_.clear();
  thumbs_.clear();
  for (const auto& car : cars) {
    if (car) thumbs_.emplace_back(0, car->CarID(), DefaultColorID(*car), 0);
  }
  selectedIndex_ = 0;
  Reload();
}

void InventoryCarCycler::RefreshVisibleCells() {
  if (UIScrollCycler* list = List.Get()) list->RefreshCycler();
}

// Null is returned when the list or the prefab is missing. The position and scale are reset after
// the view is put under the container, so it starts from the container's own origin at normal
// size.
Transform* InstantiateListView(UIScrollCycler* list, const char* prefabPath) {
  GameObject* prefab = Resources::Load(prefabPath);
  if (!list || !prefab) return nullptr;
  GameObject* view = GameObject::Instantiate(prefab, list->itemContainer());
  view->transform()->localPosition = {};
  view->transform()->localScale = Vector3::one();
  return view->transform();
}

Transform* InventoryCarCycler::CreateView() { return InstantiateListView(List.Get(), InventoryScreenTexts::CarCellPrefabPath); }

void InventoryCarCycler::ConfigureViewAtIndex(int index, Transform* view) {
  auto* cell = view ? view->gameObject()->GetComponent<InventoryCarCell>() : nullptr;
  // thumbs_ is read by index below, so an index outside the strip must stop here.
  if (!cell || index < 0 || index >= NumberOfViews()) return;
  const size_t i = static_cast<size_t>(index);
  const UserCar* owned = i < owned_.size() ? owned_[i].get() : nullptr;
  Handle<InventoryCarCycler> self = ObjectMap::HandleOf(this);
  // The cell's callback goes through a handle to the strip, because the cell may still be clicked
  // while the strip is being taken down.
  cell->ConfigureWithCar(index, thumbs_[i], owned, !notOwned_, [self](InventoryCarCell& chosen) {
    if (InventoryCarCycler* cycler = self.Get()) cycler->OnInventoryCellSelected(chosen);
  });
  cell->SetIsSelected(index == selectedIndex_);
}

void InventoryCarCycler::OnInventoryCellSelected(InventoryCarCell& cell) {
  // With nobody listening, a click does not move the selection either.
  if (!callback_) return;
  const int index = cell.GetCellIndex();
  if (index < 0 || index >= NumberOfViews()) return;
  // The selection moves and the visible cells are redrawn before the callback runs, so whatever
  // the callback sets up afterwards is not overwritten by this click.
  selectedIndex_ = index;
  RefreshVisibleCells();
  // A copy: the callback may configure the strip anew.
  const ThumbUserCar chosen = thumbs_[static_cast<size_t>(index)];
  // The function is copied as well: if the handler replaces callback_ while it runs, the copy
  // keeps the running function alive.
  Callback callback = callback_;
  callback(chosen);
}

void InventoryCarCycler::OnDestroy() {
  // The list holds a raw pointer to this strip, which must not outlive it. It is cleared only if
  // it still points here, so a strip that has since taken over the list keeps its place.
  if (UIScrollCycler* list = List.Get(); list && list->DataSourceDelegate == this) list->DataSourceDelegate = nullptr;
}

void InventoryCarCycler::RemapReferences(const ObjectMap& map) { List = map.Map(List); }

// ---- Wheel sizes -------------------------------------------------------------------------------

void InventorySizeCell::Start() { Bind(Button, this, &InventorySizeCell::OnCellClicked); }

void InventorySizeCell::ConfigureWithSize(int index, int32_t size, Callback callback) {
  index_ = index;
  callback_ = std::move(callback);
  SetCellLabel(SizeLabel, std::to_string(size) + std::string(InventoryScreenTexts::SizeSuffix));
}

void InventorySizeCell::SetSelected(bool selected) {
  if (UISprite* sprite = SelectionSprite.Get()) sprite->SetSpriteName(selected ? InventoryScreenTexts::SizeSelectedSprite : InventoryScreenTexts::SizeNormalSprite);
}

void InventorySizeCell::OnCellClicked() {
  InterfaceSounds::Get().PlayInterfaceSound();
  // The callback gets the position in the list of sizes, not the size itself; the screen looks the
  // size up by that index.
  if (callback_) callback_(index_);
}

void InventorySizeCell::RemapReferences(const ObjectMap& map) {
  SizeLabel = map.Map(SizeLabel);
  SelectionSprite = map.Map(SelectionSprite);
  Button = map.Map(Button);
}

// ---- Alert contents ----------------------------------------------------------------------------

void ApplyInventoryItemConfirmationView::ConfigView(const UserCar* car, const std::shared_ptr<InventoryItem>& item) {
  // A missing item gives a question with an empty name, and the picture view hides itself when it
  // gets a null item.
  SetCellLabel(TextLabel, FormatPlaceholders(Localization::Get(InventoryScreenTexts::ApplyQuestionKey), {item ? item->ListingName() : ""}));
  if (InventoryItemImageView* image = ItemImage.Get()) image->ConfigWithInventoryItem(item, {}, nullptr);
  // Without a car the item part is still filled in, while the car picture and name are left as
  // they were.
  if (!car) return;
  StockImage(CarImage, car->CarID, car->BodyColorID);
  // The player's car holds only ids and its state; the make and model come from the catalogue car
  // behind it, and the label is emptied if there is none.
  const std::shared_ptr<Car> catalogue = car->Deliverable();
  SetCellLabel(CarNameLabel, catalogue ? CarRules::MakeAndModel(*catalogue) : std::string());
}

void ApplyInventoryItemConfirmationView::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  TextLabel = map.Map(TextLabel);
  ItemImage = map.Map(ItemImage);
  CarImage = map.Map(CarImage);
  CarNameLabel = map.Map(CarNameLabel);
}

void ClaimCarPiecesConfirmationView::ConfigView(const std::shared_ptr<InventoryItem>& item) {
  // A null item is passed on as it is; the picture view then hides itself.
  if (InventoryItemImageView* image = ItemImage.Get()) image->ConfigWithInventoryItem(item, {}, nullptr);
}

void ClaimCarPiecesConfirmationView::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  ItemImage = map.Map(ItemImage);
}

void CarClaimedResultView::ConfigWithCar(const Car& car) {
  // The car is shown in its default colour, since only the catalogue car is known here, not the
  // player's new one.
  StockImage(CarImage, car.CarID(), DefaultColorID(car));
  SetCellLabel(CarNameLabel, CarRules::MakeAndModel(car));
}

void CarClaimedResultView::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  CarImage = map.Map(CarImage);
  CarNameLabel = map.Map(CarNameLabel);
}
