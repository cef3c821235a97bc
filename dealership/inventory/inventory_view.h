// InventoryView: the overlay over the garage scene where the player looks at the items won or
// bought, previews one on a car in the scene and acts on it: apply it or claim a car from its
// pieces, sell it, buy more slots, buy the catalogue car it is previewed on, rush that car's
// delivery. Two modes: the inventory (grouped items plus the buy-more-slots entry while the
// capacity can grow) and the overflow (items that came while the inventory was full, each
// expiring on the server clock). The items come from InventoryManager; every priced action asks
// first. Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "dealership/inventory/inventory_cells.h"
#include "foundation/notification_center.h"
#include "foundation/torvik_constants.h"
#include "foundation/unity_timer.h"
#include "model/installer_interfaces.h"
#include "ui/navigation_commander.h"
#include "ui/screens/juv_base_overlay_view.h"

class Car;
class InventoryItem;
class JUVActivityView;
class UIEventButton;
class UILabel;
class UISprite;
class UIWidget;
class UserCar;

// The screen's widgets, set on the prefab: (type, name).
#define VELOCARE_INVENTORY_WIDGETS(X)                                                          \
  X(UILabel, TitleLabel)                                                                       \
  X(GameObject, OverflowGroup)                                                                 \
  X(UIEventButton, OverflowButton)                                                             \
  X(UILabel, OverflowCountLabel)                                                               \
  X(GameObject, OverflowHeader)                                                                \
  X(UIEventButton, BackButton)                                                                 \
  X(UIScrollCycler, ItemList)                                                                  \
  X(InventoryCarCycler, CarStrip)                                                              \
  X(GameObject, RightPanel)                                                                    \
  X(GameObject, ItemDetails)                                                                   \
  X(UILabel, ItemNameLabel)                                                                    \
  X(UILabel, ItemDescriptionLabel)                                                             \
  X(UIEventButton, SellButton)                                                                 \
  X(GameObject, BuyCarPanel)                                                                   \
  X(UILabel, BuyCarTitleLabel)                                                                 \
  X(UILabel, BuyCarNameLabel)                                                                  \
  X(UILabel, BuyCarPriceLabel)                                                                 \
  X(UISprite, BuyCarCurrencyIcon)                                                              \
  X(UIEventButton, BuyCarButton)                                                               \
  X(GameObject, DeliverCarPanel)                                                               \
  X(UILabel, DeliverCarNameLabel)                                                              \
  X(UILabel, DeliverCarRushLabel)                                                              \
  X(UILabel, DeliverCarTimeLabel)                                                              \
  X(UIEventButton, SpeedUpDeliveryButton)                                                      \
  X(GameObject, BuySlotPanel)                                                                  \
  X(UILabel, BuySlotTextLabel)                                                                 \
  X(UILabel, BuySlotPriceLabel)                                                                \
  X(UIEventButton, UpgradeInventoryButton)                                                     \
  X(GameObject, CarPiecePanel)                                                                 \
  X(GameObject, NeedMoreGroup)                                                                 \
  X(UILabel, PieceStatusLabel)                                                                 \
  X(UILabel, PieceProgressLabel)                                                               \
  X(UILabel, PieceCarNameLabel)                                                                \
  X(CarImageView, PieceCarImage)                                                               \
  X(GameObject, OverflowPanel)                                                                 \
  X(UILabel, OverflowTimeLabel)                                                                \
  X(GameObject, ChooseSizePanel)                                                               \
  X(GameObject, SizeGrid)                                                                      \
  X(GameObject, CantApplyNote)                                                                 \
  X(UIEventButton, ApplyButton)                                                                \
  X(GameObject, EmptyPanel)                                                                    \
  X(UIEventButton, EmptyFindMoreButton)                                                        \
  X(GameObject, OverflowNotice)                                                                \
  X(UILabel, OverflowNoticeLabel)                                                              \
  X(UIEventButton, OverflowNoticeButton)                                                       \
  X(GameObject, EmptyState)                                                                    \
  X(UIEventButton, EmptyStateFindMoreButton)                                                   \
  X(UIEventButton, CarDetailButton)                                                            \
  X(UIEventButton, FindMoreButton)                                                             \
  X(GameObject, SaleBadge)                                                                     \
  X(GameObject, TokenBadge)                                                                    \
  X(UILabel, TokenCountLabel)                                                                  \
  X(UIWidget, CarCover)

// One object plays three parts: the overlay itself, the source of the list's rows and the receiver
// of notifications. A selection, a notification, a timer tick or a server reply can each change
// the same private state, so no handler can assume that the item or car it saw earlier is still
// the selected one.
class InventoryView : public JUVBaseOverlayView, public IUIScrollCyclerDataSource, public NotificationObserver {
 public:
  COMPONENT_CLONE(InventoryView)
  static constexpr const char* kClassName = "InventoryView";
  // List rows and items are counted separately. With four cells to a row, item index 6 sits in row
  // 1, column 2, and nine cells need three rows, the last holding one.
  static constexpr int kCellsPerRow = 4;
  // In milliseconds, unlike the fade below, which is in seconds: 1000 gives one tick a second,
  // enough for a countdown shown in whole seconds.
  static constexpr int kTickMs = 1000;
  static constexpr float kCoverFadeSeconds = 1.0f;
  static constexpr float kListHeightMargin = 260.0f;
  static constexpr float kStripWidthMargin = 400.0f;
  // Unscoped and based on int, so a value converts to the int held in mode_ and returned by mode()
  // without a cast.
  enum Mode : int { kInventoryMode = 0, kOverflowMode = 1 };

// Turns each row of the widget list into a public handle: X(UILabel, TitleLabel) becomes
// Handle<UILabel> TitleLabel. The list is the one place where a widget is added or removed, and
// its order is also the fields' declaration order. The helper macro is undefined right after use,
// while the list stays defined for whoever includes this header.
#define VELOCARE_DECLARE_WIDGET(Type, Name) Handle<Type> Name;
  VELOCARE_INVENTORY_WIDGETS(VELOCARE_DECLARE_WIDGET)
#undef VELOCARE_DECLARE_WIDGET

  InventoryView() = default;
  // Written by hand, so a new field needs a decision in its definition: carried over from the
  // source, or left at its initial value. The Runtime member comes out empty in either case.
  // Declaring this constructor is also why the default one has to be asked for explicitly.
  InventoryView(const InventoryView& other);

  // ---- Screen lifecycle.
  void GetUIComponents() override;
  // Declaring this name hides the base's other Initialize overloads, so the using-declaration
  // after it brings them back. Without that, calling one of them on an InventoryView would not
  // compile.
  void Initialize() override;
  using JUVBaseOverlayView::Initialize;
  void Show() override;
  void ViewWillPerformPop() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  // ---- The item list's data source.
  int NumberOfViews() override;
  Transform* CreateView() override;
  // The index is a list row, not an item position; a row covers up to kCellsPerRow neighbouring
  // cells.
  void ConfigureViewAtIndex(int index, Transform* view) override;

  // ---- Selection and preview.
  void OnInventoryCellSelected(InventoryCell& cell);
  void OnInventoryItemSelected(int index);
  void OnCarCellSelected(const IThumbCar& car);
  void OnWheelSizeSelected(int index);
  // Returns a fresh list whose pointers share ownership, so the caller can keep it while the
  // garage or the selection changes. An empty list means that the item fits none of the cars.
  std::vector<std::shared_ptr<UserCar>> GetListOfApplicableUserCars(const InventoryItem& item) const;
  void LoadCarPreview(const std::shared_ptr<Car>& car, const std::shared_ptr<InventoryItem>& item,
                      const std::shared_ptr<InventoryItem>& oldItem);
  void LoadPlayerCar(const std::shared_ptr<UserCar>& car, const std::shared_ptr<InventoryItem>& item,
                     const std::shared_ptr<InventoryItem>& oldItem);

  // ---- Panels.
  void ConfigureView();
  void ConfigureTopView();
  void ConfigureRightView();
  void ConfigureBottomButton();
  void ResizeInventoryPanels();

  // ---- Refreshing and timers.
  void RefreshView(int index = -1);
  // RefreshView's default of -1 is not a position, so the index must be checked before it is used
  // on the displayed items here and in the overflow version.
  void RefreshInventoryView(int index);
  void RefreshOverflowView(int index);
  void UpdateOverflowTime();
  void UpdateDeliveryTimer();
  void OnOverflowTimeUp();

  // ---- Buttons (inventory_actions.cpp holds the priced ones). Each does nothing under a modal.
  void OnBackButton();
  void OnOverflowButton();
  void OnCarDetailButton();
  void OnFindMoreButton();
  void OnApplyButtonClicked();
  void OnSellButtonClicked();
  void OnUpgradeInventoryButton();
  void OnBuyCarButton();
  void OnSpeedUpDeliveryButton();

  // ---- The car purchase's delivery callbacks and the rush's end.
  void PurchasedDeliverable(IDeliveryService& job);
  // The class does not derive from IDeliveryDelegate, so these two callbacks are reached through
  // the delegate object kept in Runtime, not by passing the screen itself to the delivery service.
  void PurchaseFailed(IDeliveryService& job, const Error& error);
  void OnCarRushDelivered(const NSNotification& notification);

  // ---- State, for tests.
  int mode() const { return mode_; }
  // Refers to the live list, not a copy. Rebuilding the list can invalidate the reference's
  // iterators and shift positions, so take a copy to compare before and after a refresh.
  const std::vector<std::shared_ptr<InventoryItem>>& DisplayedItems() const { return displayed_; }
  const std::shared_ptr<InventoryItem>& SelectedItem() const { return selectedItem_; }
  // Worked out on demand, as no index is stored beside the selected item.
  int SelectedIndex() const;
  const std::shared_ptr<UserCar>& SelectedCar() const { return selectedCar_; }
  const std::shared_ptr<Car>& PreviewedCar() const { return previewedCar_; }
  const std::vector<int32_t>& WheelSizes() const { return wheelSizes_; }
  int SelectedSizeIndex() const { return sizeIndex_; }
  int32_t CarLoadRequest() const { return carLoadRequest_; }
  bool RefreshOnShow() const { return refreshOnShow_; }
  TorvikConstants::TurfWarClaimHandledState TurfWarClaimState() const { return claimState_; }
  bool PanelTimerRunning() const { return static_cast<bool>(runtime_.panelTimer); }
  bool OverflowTimerRunning() const { return static_cast<bool>(runtime_.overflowTimer); }
  JUVActivityView* ClaimSpinner() const;
  JUVActivityView* PurchaseSpinner() const;
  JUVActivityView* RushSpinner() const;
  InventoryRowView* RowAt(int row) const;
  std::vector<InventorySizeCell*> SizeCells() const;

 private:
  // What a copy of the prefab starts without: timers, tokens and the delivery delegate.
  struct Runtime {
    // Needed because the copy constructor below suppresses the implicit default one.
    Runtime() = default;
    // Copies nothing on purpose: each member starts empty, so two screens never share a timer,
    // token or delegate. A field added to this struct gets the same treatment without further
    // code.
    Runtime(const Runtime&) {}
    // Unlike the copy constructor, this does not give an empty result: the target keeps whatever
    // timers and tokens it already has.
    Runtime& operator=(const Runtime&) { return *this; }
    UnityTimerToken panelTimer;
    UnityTimerToken overflowTimer;
    NavigationCommander::ResizeToken resizeToken;
    std::shared_ptr<IDeliveryDelegate> deliveryDelegate;
  };

  // Accepts only handlers that take no arguments and return nothing, the shape shared by the
  // button methods above.
  void BindButton(UIEventButton* button, void (InventoryView::*handler)());
  // Positions taken before this call may name other items afterwards, so find the selection again
  // through its pointer.
  void RebuildDisplayedItems();
  void OnCarLoaded(const NSNotification& notification);
  void OnCarDelivered(const NSNotification& notification);
  void OnAutoClaimStarted(const NSNotification& notification);
  void OnAutoClaimFinished(const NSNotification& notification);
  // Null, the default, means that there are no rewards to show. The pointer form of std::any_cast
  // returns null both for a null argument and for a value of another type, so one check covers
  // both.
  void ShowAutoClaimPopup(const std::any* rewards = nullptr);
  void HideAutoClaimPopup();
  // There is a single panel timer slot, so one tick method runs at a time. UpdateDeliveryTimer and
  // UpdateOverflowTime both have the required signature.
  void StartPanelTimer(void (InventoryView::*tick)());
  // Ends the panel's timer only; the overflow timer has its own token and must be ended
  // separately.
  void CleanupInventoryTimer() { runtime_.panelTimer.Delete(); }
  void CleanupOverflowTimer() { runtime_.overflowTimer.Delete(); }
  void CoverOpaque();
  void ConfigureSizePanel();
  void ConfigureCarPiecePanel(const InventoryItem& item);
  // The selection is held as a pointer and its position looked up when needed. If the selected
  // item is at index 2 and the item at index 0 goes away, the same item is then found at index 1;
  // a stored 2 would point at its neighbour.
  int IndexOfSelected() const;
  std::shared_ptr<UserCar> CurrentCar() const;
  bool SelectedCarIsBeingDelivered() const;
  // The actions' own parts (inventory_actions.cpp).
  void ClaimSelectedItem();
  // The item comes in as an argument because the reply arrives later, when the player may have
  // selected something else. The shared pointer also keeps it alive if it has left the list.
  void OnClaimSucceeded(const std::shared_ptr<InventoryItem>& item, const nlohmann::ordered_json& reply);
  void ShowNotEnoughGems();
  void ShowNotEnoughCurrencyForCar(const Car& car);
  // Takes the field by reference, so one method serves the claim, purchase and rush spinners and
  // can clear the one it is given.
  void HideSpinner(Handle<JUVActivityView>& spinner, bool animated);
  // The caller must keep the returned handle in the matching spinner field, or there is nothing to
  // pass to HideSpinner later.
  Handle<JUVActivityView> ShowSpinner();

  int mode_ = kInventoryMode;
  std::vector<std::shared_ptr<InventoryItem>> displayed_;
  std::shared_ptr<InventoryItem> selectedItem_;
  // A car the player owns, while previewedCar_ below is a catalogue model; the two types are not
  // interchangeable.
  std::shared_ptr<UserCar> selectedCar_;
  std::shared_ptr<Car> previewedCar_;
  // The catalogue car whose purchase is in flight.
  std::shared_ptr<Car> purchaseCar_;
  std::vector<int32_t> wheelSizes_;
  // Starts at 0 while wheelSizes_ starts empty, so 0 alone does not prove that a size is chosen.
  // Check the list before indexing it.
  int sizeIndex_ = 0;
  // The number of a car load, with -1 as the starting value before any request.
  int32_t carLoadRequest_ = -1;
  bool refreshOnShow_ = false;
  bool subscribedToAutoClaim_ = false;
  TorvikConstants::TurfWarClaimHandledState claimState_ = TorvikConstants::TurfWarClaimHandledState::None;
  // Claiming, buying and rushing each have their own handle, so ending one wait does not take down
  // another's spinner.
  Handle<JUVActivityView> claimSpinner_;
  Handle<JUVActivityView> purchaseSpinner_;
  Handle<JUVActivityView> rushSpinner_;
  Handle<UIView> autoClaimPopup_;
  std::vector<Handle<InventorySizeCell>> sizeCells_;
  // Declared last, so it is destroyed first, before the items, cars and handles above. State that
  // a timer tick or delivery callback uses belongs above this line.
  Runtime runtime_;
};

// The screen's registry row (not a link target) with its prefab, the row, car-cell and size-cell
// prefabs, and the rows of the three alert contents. Once per process.
void RegisterInventoryView();
