// MysteryBoxController: the crate screen, an overlay over the crate scene. A list of crate cells,
// one per box on offer; the selected box's description, price, bundle and token buttons, sale
// badge and timer; the crate in the scene entering, changing, opening and closing; the won items
// revealed one at a time. Everything over time runs through its states
// (mystery_box_controller_states.h). Opened by MysteryBoxHelper::LoadMysteryBoxController.
// Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/ui/ui_camera.h"
#include "foundation/notification_center.h"
#include "ui/display/display_helpers.h"
#include "store/mystery/mystery_box_crate_processes.h"
#include "ui/lists/ui_scroll_cycler.h"
#include "ui/screens/juv_base_overlay_view.h"

class IInventoryItemMysteryBoxListable;
class MysteryBox;
class MysteryBoxActionPriceButton;
class MysteryBoxContentView;
class MysteryBoxControllerAbstractState;
class MysteryBoxDataManager;
class BoxCollider;
class Texture2D;
class UIAnchor;
class UIEventButton;
class UILabel;
class MysteryBoxContentsPreviewTree;
class UIPanel;
class UITable;
class UIView;
class UIWidget;
class UpdateTimeLabel;

class MysteryBoxController : public JUVBaseOverlayView,
                             public IUIScrollCyclerDataSource,
                             public MysteryBoxCrateHost,
                             public NotificationObserver {
 public:
  COMPONENT_CLONE(MysteryBoxController)
  static constexpr const char* kClassName = "MysteryBoxController";

  // Set in the prefab.
  Handle<UIScrollCycler> crateCycler;
  Handle<GameObject> infoArea;
  Handle<UILabel> descriptionLabel;
  Handle<MysteryBoxActionPriceButton> buyButton;
  Handle<MysteryBoxActionPriceButton> bundleButton;
  Handle<UIEventButton> tokenButton;
  Handle<UILabel> tokenLabel;
  Handle<UIEventButton> inventoryButton;
  Handle<UIEventButton> closeCrateButton;
  Handle<UIEventButton> closeButton;
  Handle<GameObject> skipButton;
  Handle<GameObject> saleBadge;
  Handle<UILabel> saleLabel;
  Handle<GameObject> saleTimer;
  Handle<UpdateTimeLabel> saleTimeLabel;
  // The panels that fly in and out, the streak swept across as they come and the buy flares.
  Handle<GameObject> leftPanel;
  Handle<GameObject> bottomPanel;
  Handle<GameObject> rightPanel;
  Handle<GameObject> streakWidget;
  Handle<UIWidget> buyFlare;
  Handle<UIWidget> bundleFlare;
  // The contents list's clip and the widgets sized to the screen.
  Handle<UIPanel> contentsPanel;
  Handle<UITable> contentsTable;
  Handle<UIWidget> inventoryWidget;
  Handle<UIWidget> widthFittedWidget;
  Handle<UIWidget> heightFittedWidget;
  Handle<BoxCollider> headerCollider;
  Handle<BoxCollider> footerCollider;
  Handle<GameObject> overflowBadge;
  Handle<GameObject> blackBackground;
  Handle<GameObject> contentParent;

  // ---- Opening ----
  void Initialize(int32_t mysteryBoxID);
  using JUVBaseOverlayView::Initialize;
  void SetupLayout();
  void GetUIComponents() override;
  void Show() override;
  void ViewWillPerformPop() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;
  // Countdowns ended, the reveal's view dropped and the UI camera's dimming effect removed
  // (before the preview and at the pop).
  void CleanUp();

  // True with no state or in the select state.
  bool CanBackOut() const;

  // ---- States ----
  MysteryBoxControllerAbstractState* State() const { return state_.get(); }
  // Exit on the old state, Enter on the new one; both stay alive until the calls return.
  void SetState(std::shared_ptr<MysteryBoxControllerAbstractState> state);

  MysteryBoxDataManager* DataManager = nullptr;
  Handle<GameObject> MainScene;
  MaterialTable MysteryBoxMaterials;
  MaterialTable MaterialsDictionary;
  // 0 nothing pending, 1 an automatic claim running, 2 a finished claim not yet handled.
  int32_t TurfWarClaimState = 0;
  std::any EventRewardsList;
  Handle<UIView> currentAlert;

  // ---- Used by the states ----
  void SetMysteryBoxListAndSelectedBox(int32_t requestedID);
  void SetSelectedMysteryBox(std::shared_ptr<MysteryBox> box) { selected_ = std::move(box); }
  void EnableButtons(bool enable);
  void ShowUI(bool show);
  void ShowSkipButton(bool show);
  void ShowTopBar(bool show);
  // Panels from off screen in three eased steps, the streak, then the flares; the overflow check.
  void AnimateViewsIn();
  // Panels off screen; the buy buttons out of play until the panels come back.
  void AnimateViewsOut();
  void ToggleBuyButtonFlares(bool on);
  void PulseBuyButtonFlares();
  // Fits the crate list, the contents clip and the fitted widgets to the screen.
  void ResizeScrollViews();
  // Price buttons, token button, sale badge and timer; rebuilt when a timed sale ends.
  // Without a bundle the buy button takes the bundle button's place: its anchor takes the bundle
  // anchor's horizontal offset, and with one it goes back to the offset of the layout.
  void UpdateSaleAndBundleUI(const std::shared_ptr<MysteryBox>& box, UIAnchor* buyAnchor);
  UIAnchor* BuyButtonAnchor() const;
  // The buy button's anchor offset (x) as the layout had it.
  float SavedBuyButtonAnchorOffset() const { return savedBuyButtonAnchorOffset_; }
  // The previous preview's rows destroyed; the box's tree built and its rows in the table.
  void ShowContentsPreview(const std::shared_ptr<MysteryBox>& box);
  void CheckIfUserHasFullInventory();
  void SetMysteryBoxWasPurchased(bool purchased) { mysteryBoxWasPurchased_ = purchased; }
  bool MysteryBoxWasPurchased() const { return mysteryBoxWasPurchased_; }
  void SetCrateScene(const CrateScene& scene) { crateScene_ = scene; }
  void FadeInMysteryBoxPayloadDisplay(const std::shared_ptr<IInventoryItemMysteryBoxListable>& listable, bool isBonus,
                                      int32_t itemCount, const std::string& buttonTitle, std::function<void()> onButton);
  void FadeOutCurrentMysteryBoxPayloadDisplay(bool last, std::function<void()> onComplete);
  void FadeOutBlackBackground();
  MysteryBoxContentView* CurrentContentView() const;
  // The selected box's contents preview (rebuilt with each box display).
  MysteryBoxContentsPreviewTree* ContentsPreviewTree() const { return contentsPreviewTree_.get(); }

  // ---- MysteryBoxCrateHost ----
  const CrateScene& CrateSceneObjects() const override { return crateScene_; }
  std::shared_ptr<MysteryBox> SelectedMysteryBox() const override { return selected_; }
  const MaterialTable& MysteryBoxMaterialsDictionary() const override { return MaterialsDictionary; }
  void UpdateUIForMysteryBox(const std::shared_ptr<MysteryBox>& box) override;

  // ---- IUIScrollCyclerDataSource ----
  int NumberOfViews() override;
  Transform* CreateView() override;
  void ConfigureViewAtIndex(int index, Transform* view) override;

  // ---- Taps ----
  void OnMysteryBoxSelected(const std::shared_ptr<MysteryBox>& box);
  void OnPreviewEntry(const std::shared_ptr<class IMysteryBoxPreviewListable>& entry);
  void ButtonBuyMysteryBoxClicked();
  void ButtonBuyManyMysteryBoxesClicked();
  void ButtonBuyFreeMysteryBoxClicked();
  void OnInventoryButton();
  // Opens the inventory over the garage scene behind a loading overlay, replacing the screen stack.
  void GoToInventory();
  void ButtonCloseMysteryBoxClicked();
  void ButtonCloseClicked();

  // ---- Notifications ----
  void OnMysteryBoxDataAndAssetsLoaded(const NSNotification& notification);
  void OnMysteryBoxDataLoaded(const NSNotification& notification);
  void OnMysteryBoxMaterialsLoaded(const NSNotification& notification);
  void OnMysteryBoxLootSplashScreenLoaded(const NSNotification& notification);
  void OnAutoClaimStarted(const NSNotification& notification);
  void OnAutoClaimFinished(const NSNotification& notification);
  void OnFlareTick(const NSNotification& notification);

 private:
  void CompleteIfAllLoaded();
  bool InSelect() const;

  std::shared_ptr<MysteryBoxControllerAbstractState> state_;
  std::shared_ptr<MysteryBox> selected_;
  CrateScene crateScene_;
  int32_t initialMysteryBoxID_ = -1;
  bool dataAndAssetsLoaded_ = false;
  bool uiUpdatePending_ = false;
  bool mysteryBoxWasPurchased_ = true;
  bool buttonsEnabled_ = false;
  float savedBuyButtonAnchorOffset_ = 0.0f;
  std::shared_ptr<Texture2D> lootSplashTexture_;
  Handle<MysteryBoxContentView> currentContentView_;
  // Made when a timed sale is shown (the prefab's copy holds none).
  std::shared_ptr<CountdownHelper> saleCountdown_;
  std::shared_ptr<MysteryBoxContentsPreviewTree> contentsPreviewTree_;
  UIResizeToken resizeToken_;
  uint64_t buyToken_ = 0, bundleToken_ = 0, tokenToken_ = 0, inventoryToken_ = 0, closeCrateToken_ = 0,
           closeToken_ = 0;
};

// The crate screen's registry row and prefab, its Back rule and the openers of the lower folders
// (once, at start-up).
void RegisterMysteryBoxController();
