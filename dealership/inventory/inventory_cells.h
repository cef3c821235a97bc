// The small views of the inventory screen: the item grid's rows and cells, the car strip under
// the grid and its cells, the wheel-size cells, the item picture (also the reward picture of the
// mystery-box and turf-war screens) and the content views of the apply, claim and claimed-car
// alerts. Each is a component on a prefab whose references the prefab sets. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/ui/ui_sprite.h"
#include "model/thumb_user_car.h"
#include "ui/display/image_views.h"
#include "ui/lists/ui_scroll_cycler.h"
#include "ui/view/ui_view.h"

class Car;
class IInventoryItemMysteryBoxListable;
class InventoryItem;
class UIEventButton;
class UILabel;
class UISprite;
class UserCar;

// A new item view of a list: the prefab at the path instantiated under the list's container, at
// its origin and unit scale; none without the list or the prefab.
Transform* InstantiateListView(UIScrollCycler* list, const char* prefabPath);

// An item's picture with an optional overlay (a paint's colour swatch), quantity label and
// background sprite. It stays hidden until every picture it asked for has arrived; a picture
// whose name the image cache refuses is never asked for, so the view then stays hidden.
class InventoryItemImageView : public DownloadableImageViewWithCallback {
 public:
  COMPONENT_CLONE(InventoryItemImageView)
  using Callback = std::function<void()>;

  Handle<UILabel> QuantityLabel;
  Handle<DownloadableImageViewWithCallback> Overlay;
  Handle<UISprite> BackgroundSprite;

  // Folder empty: the items folder, or the cars folder for a car of some sort. The callback
  // runs after every successful download.
  void ConfigWithInventoryItem(std::shared_ptr<const IInventoryItemMysteryBoxListable> item,
                               std::string_view folder, Callback callback);
  // A download's end: a null texture changes nothing.
  void InventoryImageDownloaded(const std::shared_ptr<Texture2D>& texture);

  int PendingDownloads() const { return pendingDownloads_; }
  bool IsShown() const;
  void RemapReferences(const ObjectMap& map) override;

 private:
  void SetShown(bool shown);
  std::shared_ptr<const IInventoryItemMysteryBoxListable> item_;
  Callback callback_;
  int pendingDownloads_ = 0;
};

class InventoryCell : public Component {
 public:
  COMPONENT_CLONE(InventoryCell)
  using Callback = std::function<void(InventoryCell&)>;

  static Color SelectedColor() { return Color{0.0f, 254.0f / 255.0f, 252.0f / 255.0f, 1.0f}; }
  static Color NormalColor() { return Color::white(); }
  static constexpr float kSelectedSize = 114.0f;
  static constexpr float kNormalSize = 110.0f;

  Handle<UISprite> Frame;
  Handle<UIWidget> SecondFrame;
  Handle<InventoryItemImageView> ItemImage;
  Handle<UILabel> NameLabel;
  Handle<GameObject> BuySlotGroup;
  Handle<GameObject> OverflowGroup;
  Handle<UILabel> CountdownLabel;
  Handle<GameObject> ItemGroup;
  Handle<UIEventButton> Button;

  void ConfigureCellAtIndex(int index, bool selected, bool overflow, std::shared_ptr<InventoryItem> item,
                            Callback callback);
  int GetConfiguredIndex() const { return index_; }
  const std::shared_ptr<InventoryItem>& ConfiguredItem() const { return item_; }
  void OnCellClicked();

  void Start() override;
  // The overflow countdown, formatted only when the shown second changes.
  void Update() override;
  void RemapReferences(const ObjectMap& map) override;

 private:
  std::shared_ptr<InventoryItem> item_;
  Callback callback_;
  int index_ = -1;
  bool overflow_ = false;
  int64_t shownSecond_ = -1;
};

class InventoryRowView : public Component {
 public:
  COMPONENT_CLONE(InventoryRowView)
  std::vector<Handle<InventoryCell>> Cells;

  // Cell i shows items[i] as entry firstIndex + i; the cells past the items hide.
  void ConfigureRowWithIndex(int firstIndex, int selectedIndex, bool overflow,
                             std::span<const std::shared_ptr<InventoryItem>> items,
                             const InventoryCell::Callback& callback);
  void RemapReferences(const ObjectMap& map) override;
};

class InventoryCarCell : public Component {
 public:
  COMPONENT_CLONE(InventoryCarCell)
  using Callback = std::function<void(InventoryCarCell&)>;

  Handle<CarImageView> CarImage;
  Handle<UILabel> NameLabel;
  Handle<GameObject> SelectedSprite;
  Handle<GameObject> UnselectedSprite;
  Handle<UILabel> StatusLabel;
  Handle<UIEventButton> Button;

  // The owned car, when it is one, tells the in-delivery status.
  void ConfigureWithCar(int index, const IThumbCar& car, const UserCar* owned, bool isOwned, Callback callback);
  bool IsSelected() const { return selected_; }
  void SetIsSelected(bool selected);
  int GetCellIndex() const { return index_; }
  void OnCellSelected();

  void Start() override;
  void RemapReferences(const ObjectMap& map) override;

 private:
  Callback callback_;
  int index_ = -1;
  bool selected_ = false;
};

// The strip of cars the selected item can go on: the player's own, or catalogue cars not owned.
class InventoryCarCycler : public Component, public IUIScrollCyclerDataSource {
 public:
  COMPONENT_CLONE(InventoryCarCycler)
  InventoryCarCycler() = default;
  InventoryCarCycler(const InventoryCarCycler& other) : Component(other), IUIScrollCyclerDataSource(other), List(other.List) {}
  using Callback = std::function<void(const IThumbCar&)>;

  Handle<UIScrollCycler> List;

  void Initialize();
  // The player's cars in garage order, the current one selected.
  void ConfigWithUserCars();
  void ConfigWithUserCars(const std::vector<std::shared_ptr<UserCar>>& cars, int index);
  void ConfigureWithUnownedCars(const std::vector<std::shared_ptr<Car>>& cars);
  void SetCarSelectedCallback(Callback callback) { callback_ = std::move(callback); }
  // The visible cells again (a delivery ended, say).
  void RefreshVisibleCells();

  int NumberOfViews() override { return static_cast<int>(thumbs_.size()); }
  Transform* CreateView() override;
  void ConfigureViewAtIndex(int index, Transform* view) override;
  void OnInventoryCellSelected(InventoryCarCell& cell);

  int SelectedIndex() const { return selectedIndex_; }
  bool NotOwned() const { return notOwned_; }
  const std::vector<ThumbUserCar>& Cars() const { return thumbs_; }
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

 private:
  void Reload();
  std::vector<ThumbUserCar> thumbs_;
  std::vector<std::shared_ptr<UserCar>> owned_;
  Callback callback_;
  int selectedIndex_ = 0;
  bool notOwned_ = false;
};

class InventorySizeCell : public Component {
 public:
  COMPONENT_CLONE(InventorySizeCell)
  using Callback = std::function<void(int)>;

  Handle<UILabel> SizeLabel;
  Handle<UISprite> SelectionSprite;
  Handle<UIEventButton> Button;

  void ConfigureWithSize(int index, int32_t size, Callback callback);
  void SetSelected(bool selected);
  void OnCellClicked();
  int Index() const { return index_; }

  void Start() override;
  void RemapReferences(const ObjectMap& map) override;

 private:
  Callback callback_;
  int index_ = -1;
};

class ApplyInventoryItemConfirmationView : public UIView {
 public:
  COMPONENT_CLONE(ApplyInventoryItemConfirmationView)
  Handle<UILabel> TextLabel;
  Handle<InventoryItemImageView> ItemImage;
  Handle<CarImageView> CarImage;
  Handle<UILabel> CarNameLabel;

  void ConfigView(const UserCar* car, const std::shared_ptr<InventoryItem>& item);
  void RemapReferences(const ObjectMap& map) override;
};

class ClaimCarPiecesConfirmationView : public UIView {
 public:
  COMPONENT_CLONE(ClaimCarPiecesConfirmationView)
  Handle<InventoryItemImageView> ItemImage;

  void ConfigView(const std::shared_ptr<InventoryItem>& item);
  void RemapReferences(const ObjectMap& map) override;
};

class CarClaimedResultView : public UIView {
 public:
  COMPONENT_CLONE(CarClaimedResultView)
  Handle<CarImageView> CarImage;
  Handle<UILabel> CarNameLabel;

  void ConfigWithCar(const Car& car);
  void RemapReferences(const ObjectMap& map) override;
};
