/*
 * Runs the crate shop screen as a state machine: taps, notifications and navigation hooks make new
 * states, and SetState exits the old one and enters the next. Notifications bring the box list,
 * the scene and the materials; once all are reported loaded, the setup state receives them. The
 * selected box drives the description, prices, sale countdown and contents preview, and purchases
 * start from it. Callbacks that may outlive the screen reach it through a handle. A helper near
 * the end opens the screen, and the builders after it make its prefabs.
 */
#include "store/mystery/mystery_box_controller.h"

#include "app/loading/loading_unity_overlay_view.h"
#include "app/unity/unity_helper.h"
#include "app/unity/unity_texts.h"
#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_localize.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_widget.h"
#include "foundation/vc_game_one_second_notifier.h"
#include "store/store_screen_parts.h"
#include "ui/view/ui_animation.h"
#include "ui/widgets/ui_utilities.h"
#include "ui/widgets/update_time_label.h"
#include "engine/ui/ui_sprite.h"
#include "lobby/results/results_prefabs.h"
#include "store/mystery/mystery_box_helper.h"
#include "ui/display/image_views.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/screens/screen_queries.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/unity_scene_bridge.h"
#include "ui/screens/ui_screens.h"
#include "car/assets/asset_manager.h"
#include "dealership/inventory/inventory_texts.h"
#include "dealership/inventory/inventory_view.h"
#include "engine/localization.h"
#include "engine/texture.h"
#include "engine/ui/ngui_tools.h"
#include "engine/ui/ui_label.h"
#include "foundation/juv_log.h"
#include "foundation/text_format.h"
#include "player/inventory_manager.h"
#include "store/mystery/mystery_box_action_price_button.h"
#include "store/mystery/mystery_box_content_view.h"
#include "store/mystery/mystery_box_controller_states.h"
#include "store/mystery/mystery_box_crate_cell.h"
#include "store/mystery/mystery_box_data_manager.h"
#include "store/mystery/mystery_box_records.h"
#include "store/mystery/mystery_box_texts.h"
#include "store/mystery/mystery_box_item_views.h"
#include "store/mystery/mystery_box_preview_listable.h"
#include "store/mystery/mystery_box_tree.h"
#include "engine/ui/ui_layout.h"
#include "teams/turf_war/vc_turf_war_auto_claim_manager.h"
#include "teams/turf_war/vc_turf_war_notifications.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/widgets/ui_event_button.h"

namespace {


// Replaces the click handler added under the given token and returns the new token, or 0 without a
// button. Callers store the result and pass it in next time, so repeated wiring never leaves two
// handlers. The handler calls the member function through a handle and does nothing once the
// screen is gone.
template <class Fn>
uint64_t Rewire(UIEventButton* button, uint64_t token, MysteryBoxController* self, Fn fn) {
  if (!button) return 0;
  button->OnClickCallback.Remove(token);
  return button->OnClickCallback.Add([handle = ObjectMap::HandleOf(self), fn](UIEventButton*) {
    if (MysteryBoxController* view = handle.Get()) (view->*fn)();
  });
}

}  // namespace

// Maps each handle that the prefab builder sets, so that a screen cloned from the prefab drives
// its own children. A new handle field needs its line here.
void MysteryBoxController::RemapReferences(const ObjectMap& map) {
  JUVBaseOverlayView::RemapReferences(map);
  crateCycler = map.Map(crateCycler);
  infoArea = map.Map(infoArea);
  descriptionLabel = map.Map(descriptionLabel);
  buyButton = map.Map(buyButton);
  bundleButton = map.Map(bundleButton);
  tokenButton = map.Map(tokenButton);
  tokenLabel = map.Map(tokenLabel);
  inventoryButton = map.Map(inventoryButton);
  closeCrateButton = map.Map(closeCrateButton);
  closeButton = map.Map(closeButton);
  skipButton = map.Map(skipButton);
  saleBadge = map.Map(saleBadge);
  saleLabel = map.Map(saleLabel);
  saleTimer = map.Map(saleTimer);
  saleTimeLabel = map.Map(saleTimeLabel);
  leftPanel = map.Map(leftPanel);
  bottomPanel = map.Map(bottomPanel);
  rightPanel = map.Map(rightPanel);
  streakWidget = map.Map(streakWidget);
  buyFlare = map.Map(buyFlare);
  bundleFlare = map.Map(bundleFlare);
  contentsPanel = map.Map(contentsPanel);
  contentsTable = map.Map(contentsTable);
  inventoryWidget = map.Map(inventoryWidget);
  widthFittedWidget = map.Map(widthFittedWidget);
  heightFittedWidget = map.Map(heightFittedWidget);
  headerCollider = map.Map(headerCollider);
  footerCollider = map.Map(footerCollider);
  overflowBadge = map.Map(overflowBadge);
  blackBackground = map.Map(blackBackground);
  contentParent = map.Map(contentParent);
}

// ---- Opening ---------------------------------------------------------------------------------

void MysteryBoxController::Initialize(int32_t mysteryBoxID) {
  // Kept for later, because the box list arrives by notification; OnMysteryBoxDataLoaded then uses
  // this ID to choose the first selection.
  initialMysteryBoxID_ = mysteryBoxID;
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&MysteryBoxController::OnMysteryBoxDataAndAssetsLoaded>(
      this, UnityTexts::MysteryBoxDataAndAssetsLoadedNotification);
  center.AddObserver<&MysteryBoxController::OnMysteryBoxDataLoaded>(this, UnityTexts::MysteryBoxDataLoadedNotification);
  center.AddObserver<&MysteryBoxController::OnMysteryBoxMaterialsLoaded>(this, AssetTexts::MysteryBoxMaterialsLoadedNotification);
  center.AddObserver<&MysteryBoxController::OnMysteryBoxLootSplashScreenLoaded>(this, MysteryBoxScreenTexts::SplashImageLoadedNotification);
  center.AddObserver<&MysteryBoxController::OnAutoClaimStarted>(this, TurfWarNotifications::AutoClaimStarted);
  center.AddObserver<&MysteryBoxController::OnAutoClaimFinished>(this, TurfWarNotifications::AutoClaimFinished);
  // The claim state is 0 for none, 1 for running and 2 for finished. A claim that began before
  // this screen observed it has already posted its start, so the manager is asked directly.
  TurfWarClaimState = 0;
  if (VCTurfWarAutoClaimManager::SharedInstance().IsAutoClaiming()) TurfWarClaimState = 1;
}

// Connects the taps to their handlers. Each stored token goes back into Rewire, so calling this
// again replaces the handlers instead of doubling them.
void MysteryBoxController::SetupLayout() {
  using C = MysteryBoxController;
  buyToken_ = Rewire(buyButton.Get(), buyToken_, this, &C::ButtonBuyMysteryBoxClicked);
  bundleToken_ = Rewire(bundleButton.Get(), bundleToken_, this, &C::ButtonBuyManyMysteryBoxesClicked);
  tokenToken_ = Rewire(tokenButton.Get(), tokenToken_, this, &C::ButtonBuyFreeMysteryBoxClicked);
  inventoryToken_ = Rewire(inventoryButton.Get(), inventoryToken_, this, &C::OnInventoryButton);
  closeCrateToken_ = Rewire(closeCrateButton.Get(), closeCrateToken_, this, &C::ButtonCloseMysteryBoxClicked);
  closeToken_ = Rewire(closeButton.Get(), closeToken_, this, &C::ButtonCloseClicked);
}

void MysteryBoxController::GetUIComponents() {
  JUVBaseOverlayView::GetUIComponents();
  if (UIScrollCycler* cycler = crateCycler.Get()) {
    // The data source is set before the cycler is initialized, since its count and its cells come
    // from this screen's NumberOfViews, CreateView and ConfigureViewAtIndex.
    cycler->DataSourceDelegate = this;
    cycler->Initialize();
  }
  ResizeScrollViews();
  // The listener lasts as long as its token, which OnDestroy resets. The handle covers a resize
  // that comes when the screen is already gone.
  resizeToken_ = UICamera::AddScreenResizeListener([handle = ObjectMap::HandleOf(this)] {
    if (MysteryBoxController* screen = handle.Get()) screen->ResizeScrollViews();
  });
  if (GameObject* black = blackBackground.Get()) black->SetActive(false);
  // The prefab's offset has to be saved before the first box is shown, because
  // UpdateSaleAndBundleUI overwrites it for a box without a bundle and needs the original to move
  // the button back.
  if (const UIAnchor* anchor = BuyButtonAnchor()) savedBuyButtonAnchorOffset_ = anchor->pixelOffset.x;
  ShowSkipButton(false);
}

// Fits the clip regions and the two fitted widgets to the screen. It reads the widths of the
// contents column and the inventory button, so it can run again after each resize and gives the
// same result for the same screen.
void MysteryBoxController::ResizeScrollViews() {
  const Vector2 size = NavigationCommander::SharedInstance().GetScreenDimensions();
  UIPanel* contents = contentsPanel.Get();
  const Vector4 clip = contents ? contents->baseClipRegion : Vector4{};
  const float inventoryWidth = inventoryWidget.Get() ? static_cast<float>(inventoryWidget.Get()->width()) : 0.0f;
  // On a screen 1280 wide, with a contents column of 580 and an inventory button of 140, the
  // crates get 1280 - 580 - 140 = 560.
  const float listWidth = size.x - clip.z - inventoryWidth;
  if (UIScrollCycler* cycler = crateCycler.Get()) {
    // The list's panel is its scroll view's, else the one on the list itself.
    UIScrollView* scroll = cycler->GetScrollView();
    UIPanel* listPanel = scroll ? scroll->panel() : cycler->gameObject()->GetComponent<UIPanel>();
    // A clip region holds its centre first and its size last. Half the width as centre puts the
    // left edge at the panel's origin: 560 wide means centre 280, from 0 to 560. The height is
    // kept from the panel.
    const Vector4 region{listWidth / 2.0f, 0.0f, listWidth, listPanel ? listPanel->baseClipRegion.w : 0.0f};
    if (scroll) {
      // With a scroll view the region is set through the cycler; a bare panel is written directly
      // and must be marked dirty itself.
      cycler->SetPanelBaseClipRegion(region);
    } else if (listPanel) {
      listPanel->baseClipRegion = region;
      listPanel->SetDirty();
    }
  }
  const float header = headerCollider.Get() ? headerCollider.Get()->size.y : 0.0f;
  const float footer = footerCollider.Get() ? footerCollider.Get()->size.y : 0.0f;
  if (contents) {
    // The centre is always minus half the height, so the top edge stays at the panel's origin. For
    // a screen 720 high with a header of 40 and a footer of 60, the height is 720 - 160 - 100 =
    // 460 and the centre -230, so the clip runs from 0 down to -460.
    contents->baseClipRegion = {clip.x, (160.0f - size.y + header + footer) / 2.0f, clip.z,
                                size.y - 160.0f - header - footer};
  }
  // This widget spans everything left of the contents column, the inventory button included: 1280
  // - 580 = 700.
  if (UIWidget* wide = widthFittedWidget.Get()) wide->SetDimensions(size.x - clip.z, static_cast<float>(wide->height()));
  if (UIWidget* tall = heightFittedWidget.Get()) tall->SetDimensions(static_cast<float>(tall->width()), size.y - 160.0f);
}

void MysteryBoxController::Show() {
  JUVBaseOverlayView::Show();
  // The splash comes first only if its picture has arrived and was not viewed yet. Otherwise the
  // crate flies in at once, and a picture that did arrive is dropped.
  if (lootSplashTexture_ && DataManager && !DataManager->MysteryBoxLoadingScreenViewed) {
    auto texture = std::move(lootSplashTexture_);
    // The member is emptied before SetState, because Enter runs inside that call, and a further
    // Show must not find the same picture again.
    lootSplashTexture_.reset();
    SetState(std::make_shared<MysteryBoxControllerLoadLootSplashScreenState>(std::move(texture)));
  } else {
    lootSplashTexture_.reset();
    SetState(std::make_shared<MysteryBoxControllerAnimationCrateEnterState>());
  }
}

// Ends both countdowns and removes the dimming effect and the shown item. Each step checks for
// what may be absent, so it also works when no sale or item was showing.
void MysteryBoxController::CleanUp() {
  if (saleCountdown_) saleCountdown_->EndCountdown();
  if (UpdateTimeLabel* label = saleTimeLabel.Get()) label->EndCountdown();
  RemoveMysteryBoxCameraEffect(NavigationCommander::SharedInstance().GetUICamera());
  if (MysteryBoxContentView* view = currentContentView_.Get()) GameObject::Destroy(view->gameObject());
  currentContentView_ = {};
}

void MysteryBoxController::ViewWillPerformPop() {
  CleanUp();
  // The exit state is entered after the clean-up, so the state that was active gets its Exit when
  // the content view is already on its way out.
  SetState(std::make_shared<MysteryBoxControllerExitState>());
}

void MysteryBoxController::OnDestroy() {
  // Observers go first, so that no notification can put a new state on a screen that is being
  // taken down.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  resizeToken_.Reset();
  if (saleCountdown_) saleCountdown_->EndCountdown();
  if (UpdateTimeLabel* label = saleTimeLabel.Get()) label->EndCountdown();
  // The states' chains hold this screen as their host: they end first.
  SetState(nullptr);
  JUVBaseOverlayView::OnDestroy();
}

// Without a state the screen is still loading and may be left. Later only the select state allows
// it, so the back key cannot break off a purchase, an opening crate or an animation.
bool MysteryBoxController::CanBackOut() const { return !state_ || InSelect(); }

bool MysteryBoxController::InSelect() const {
  return dynamic_cast<const MysteryBoxControllerSelectMysteryBoxState*>(state_.get()) != nullptr;
}

void MysteryBoxController::SetState(std::shared_ptr<MysteryBoxControllerAbstractState> state) {
  // Both stay alive until their calls return, even when an Enter replaces its own state.
  const std::shared_ptr<MysteryBoxControllerAbstractState> old = state_;
  // During Exit, State() still gives the state that is leaving; it changes only afterwards.
  if (old) old->Exit();
  // The member is set before Enter runs. If Enter calls SetState itself, the inner call then finds
  // the entering state as the old one and exits it properly. A null state only ends the current
  // one.
  state_ = state;
  if (state) state->Enter(*this);
}

// ---- Notifications ---------------------------------------------------------------------------

void MysteryBoxController::OnMysteryBoxDataLoaded(const NSNotification& /*notification*/) {
  // New data makes an earlier loaded report stale, so the flag waits for the next data-and-assets
  // notification.
  dataAndAssetsLoaded_ = false;
  SetMysteryBoxListAndSelectedBox(initialMysteryBoxID_);
}

void MysteryBoxController::OnMysteryBoxMaterialsLoaded(const NSNotification& notification) {
  // The pointer form of any_cast gives null for a payload of another type instead of throwing, so
  // a wrong payload ends in the warning below.
  const auto* payload = std::any_cast<MysteryBoxMaterialsPayload>(&notification.ExtraInfo);
  if (!payload) {
    JUVLog::Warning("MysteryBoxController: the materials notification carries no scene");
    return;
  }
  // The scene and the materials are taken separately: when one key is missing or has another type,
  // the value already held for it stays.
  if (auto scene = payload->find(std::string(AssetTexts::MysteryBoxInstanceKey)); scene != payload->end()) {
    if (const auto* object = std::any_cast<GameObject*>(&scene->second); object && *object) {
      MainScene = ObjectMap::HandleOf(*object);
    }
  }
  if (auto materials = payload->find(std::string(AssetTexts::MysteryBoxMaterialsKey)); materials != payload->end()) {
    if (const auto* table = std::any_cast<MaterialMap>(&materials->second)) {
      MysteryBoxMaterials = MaterialTable(table->begin(), table->end());
    }
  }
}

void MysteryBoxController::OnMysteryBoxLootSplashScreenLoaded(const NSNotification& notification) {
  if (const auto* texture = std::any_cast<std::shared_ptr<Texture2D>>(&notification.ExtraInfo)) {
    // Only stored here; Show decides whether the picture is used, so it has to arrive before the
    // screen is shown.
    lootSplashTexture_ = *texture;
  }
}

void MysteryBoxController::OnMysteryBoxDataAndAssetsLoaded(const NSNotification& /*notification*/) {
  dataAndAssetsLoaded_ = true;
  CompleteIfAllLoaded();
}

void MysteryBoxController::CompleteIfAllLoaded() {
  if (!dataAndAssetsLoaded_) return;
  // The scene and materials are handed over as they are at this moment, so
  // OnMysteryBoxMaterialsLoaded has to have run before the flag is set.
  SetState(std::make_shared<MysteryBoxControllerSetupUnityState>(MainScene, MysteryBoxMaterials));
}

void MysteryBoxController::OnAutoClaimStarted(const NSNotification& /*notification*/) {
  // The number is stored whatever the state; only the select state is told at once. In other
  // states it stays in the member.
  TurfWarClaimState = 1;
  if (auto* select = dynamic_cast<MysteryBoxControllerSelectMysteryBoxState*>(state_.get())) {
    select->HandleTurfWarClaim(1, EventRewardsList);
  }
}

void MysteryBoxController::OnAutoClaimFinished(const NSNotification& notification) {
  TurfWarClaimState = 2;
  // Anything but a list of rewards counts as none.
  if (std::any_cast<TurfWarNotifications::ClaimedRewards>(&notification.ExtraInfo)) {
    EventRewardsList = notification.ExtraInfo;
  } else {
    EventRewardsList.reset();
  }
  if (auto* select = dynamic_cast<MysteryBoxControllerSelectMysteryBoxState*>(state_.get())) {
    select->HandleTurfWarClaim(2, EventRewardsList);
  }
}

// ---- Box list and display --------------------------------------------------------------------

void MysteryBoxController::SetMysteryBoxListAndSelectedBox(int32_t requestedID) {
  // The shared manager stands in until DataManager is set, which happens after Initialize when the
  // screen is opened.
  MysteryBoxDataManager& boxes = DataManager ? *DataManager : MysteryBoxDataManager::SharedInstance();
  // A selection is kept through a refresh as long as its box has not expired, so new data does not
  // move the player to another crate.
  if (!selected_ || boxes.IsMysteryBoxExpired(selected_->MysteryBoxID)) {
    // -1 means that no particular box was asked for. An expired request is treated the same way:
    // the first box of the sorted list is taken, or none when the list is empty.
    if (requestedID != -1 && !boxes.IsMysteryBoxExpired(requestedID)) {
      selected_ = boxes.GetMysteryBoxByID(requestedID);
    } else {
      const auto sorted = boxes.GetSortedMysteryBoxList();
      selected_ = sorted.empty() ? nullptr : sorted.front();
    }
  }
  // The list is refreshed even if the selection stayed, because the boxes around it may have
  // changed.
  if (UIScrollCycler* cycler = crateCycler.Get()) cycler->RefreshCycler();
  UpdateUIForMysteryBox(selected_);
}

void MysteryBoxController::UpdateUIForMysteryBox(const std::shared_ptr<MysteryBox>& box) {
  GameObject* info = infoArea.Get();
  // While the info area is hidden the work is only noted. ShowUI makes it up with the box selected
  // by then, so several updates in between cost one rebuild.
  if (info && !info->activeSelf()) {
    uiUpdatePending_ = true;
    return;
  }
  uiUpdatePending_ = false;
  // A refresh drops a finished claim that waits for the select state.
  if (TurfWarClaimState == 2) {
    TurfWarClaimState = 0;
    EventRewardsList.reset();
  }
  // Without a box the labels keep their last text; the pending flag and a finished claim have been
  // cleared all the same.
  if (!box) return;
  if (UILabel* description = descriptionLabel.Get()) description->SetText(box->Description);
  UIAnchor* buyAnchor = BuyButtonAnchor();
  UpdateSaleAndBundleUI(box, buyAnchor);
  ShowContentsPreview(box);
  // The anchors under the buy button run again, with the offset just chosen.
  if (buyAnchor) buyAnchor->SetEnabled(false);
  if (MysteryBoxActionPriceButton* buy = buyButton.Get()) UIUtilities::EnableAnchors(buy->gameObject());
}

// Rebuilds the rows from scratch for the given box. The tree is kept as a member because the next
// call needs it to destroy the views of this one.
void MysteryBoxController::ShowContentsPreview(const std::shared_ptr<MysteryBox>& box) {
  if (contentsPreviewTree_) contentsPreviewTree_->DestroyAllViews();
  contentsPreviewTree_ = MysteryBoxTreeBuilder(box).BuildTree();
  UITable* table = contentsTable.Get();
  const IConfigurableView::Clicked onClick = [self = ObjectMap::HandleOf(this)](
                                                 const std::shared_ptr<IInventoryItemMysteryBoxListable>& item) {
    MysteryBoxController* screen = self.Get();
    // Rows whose item is not a preview entry take the tap and do nothing.
    auto entry = std::dynamic_pointer_cast<IMysteryBoxPreviewListable>(item);
    if (screen && entry) screen->OnPreviewEntry(entry);
  };
  for (const auto& node : contentsPreviewTree_->RootTreeNodes) {
    const auto factory = node ? node->TreeNodeDisplayFactory() : nullptr;
    const auto display = factory ? factory->_createTreeNodeDisplayForTreeNode(node) : nullptr;
    GameObject* row = display ? display->View() : nullptr;
    // A node without a factory, or whose factory makes no view, is left out, and the rest of the
    // list still appears.
    if (!row) continue;
    if (auto* view = row->GetComponent<MysteryBoxItemView>()) {
      view->TreeNode = node;
      view->ConfigureView(onClick);
    }
    if (table) row->transform()->SetParent(table->transform(), false);
    // The scale is set after the row gets its parent, so the row is drawn at the table's scale
    // whatever its own prefab held.
    row->transform()->localScale = Vector3::one();
  }
  // One layout pass after the loop is enough, since the rows get their places only when all are in
  // the table.
  if (table) table->Reposition();
}

UIAnchor* MysteryBoxController::BuyButtonAnchor() const {
  MysteryBoxActionPriceButton* buy = buyButton.Get();
  return buy ? buy->gameObject()->GetComponent<UIAnchor>() : nullptr;
}

// Sets the buttons, badge and timer for one box. Owning tokens decides the buttons: with 2 tokens
// the token button shows and both price buttons hide; with 0 it is the other way round, and the
// bundle button needs a bundle as well.
void MysteryBoxController::UpdateSaleAndBundleUI(const std::shared_ptr<MysteryBox>& box, UIAnchor* buyAnchor) {
  if (!box) return;
  const int32_t tokens = box->NumberTokens();
  const bool useToken = tokens > 0;
  if (UIEventButton* token = tokenButton.Get()) token->gameObject()->SetActive(useToken);
  if (UILabel* label = tokenLabel.Get()) label->SetText(std::to_string(tokens));
  const int32_t discount = box->DiscountPercent();
  if (MysteryBoxActionPriceButton* buy = buyButton.Get()) {
    buy->gameObject()->SetActive(!useToken);
    // A single box has no free extras, so the count is 0 and Setup chooses between the discount
    // and the plain layout.
    buy->Setup(Localization::Get(std::string(MysteryBoxScreenTexts::BuyOneKey)), box->GetCurrencyType(),
               box->GetPriceForCurrentCurrencyType(), discount, 0);
  }
  const auto bundle = box->GetBundlePromo();
  if (MysteryBoxActionPriceButton* many = bundleButton.Get()) {
    many->gameObject()->SetActive(!useToken && bundle);
    if (bundle) {
      many->Setup(FormatPlaceholders(Localization::Get(std::string(MysteryBoxScreenTexts::BuyManyKey)), {std::to_string(bundle->Quantity)}),
                  box->GetCurrencyType(), bundle->Price(), discount, bundle->Free);
    }
    // The buy button moves into the bundle button's place when there is no bundle. With the
    // prefab's offsets, it stands at 130 beside a bundle and at 370 alone. Both are set
    // explicitly, so switching between boxes works in either direction.
    if (!useToken && buyAnchor) {
      const UIAnchor* bundleAnchor = many->gameObject()->GetComponent<UIAnchor>();
      if (bundle) {
        buyAnchor->pixelOffset.x = savedBuyButtonAnchorOffset_;
      } else if (bundleAnchor) {
        buyAnchor->pixelOffset.x = bundleAnchor->pixelOffset.x;
      }
    }
  }
  if (GameObject* badge = saleBadge.Get()) badge->SetActive(discount > 0);
  if (UILabel* label = saleLabel.Get(); label && discount > 0) label->SetText(std::to_string(discount) + "%");
  // A discount without an end date shows the badge but no timer and starts no countdown.
  const bool timed = discount > 0 && box->SaleEndDate() > 0;
  if (GameObject* timer = saleTimer.Get()) timer->SetActive(timed);
  UpdateTimeLabel* timeLabel = saleTimeLabel.Get();
  if (!timed) {
    // Both countdowns are ended here, because the previous box may have had a timed sale that
    // would otherwise go on for a box no longer shown.
    if (saleCountdown_) saleCountdown_->EndCountdown();
    if (timeLabel) timeLabel->EndCountdown();
    return;
  }
  // The countdown holds the box weakly, so it does not keep a box alive that a data refresh has
  // dropped. A box that is gone counts as 0 seconds left.
  const std::weak_ptr<MysteryBox> shown = box;
  const auto remaining = [shown]() -> int32_t {
    const auto live = shown.lock();
    return live ? live->TimeRemainingInSale() : 0;
  };
  if (timeLabel) timeLabel->StartCountdown(remaining);
  if (!saleCountdown_) saleCountdown_ = std::make_shared<CountdownHelper>();
  // The helper is reused for each box, so the countdown of the previous one is ended before the
  // next begins.
  saleCountdown_->EndCountdown();
  // The sale's end rebuilds the display for the box it was shown for, without the badge.
  saleCountdown_->StartCountdown(remaining, [handle = ObjectMap::HandleOf(this), shown] {
    MysteryBoxController* screen = handle.Get();
    if (const auto live = shown.lock(); screen && live) screen->UpdateSaleAndBundleUI(live, screen->BuyButtonAnchor());
  });
}

// Does more than its name tells: besides the six buttons it switches the top bar and starts the
// flight of the panels, in or out. The skip button is not part of it.
void MysteryBoxController::EnableButtons(bool enable) {
  buttonsEnabled_ = enable;
  // The casts give the list one element type, since the two price buttons are of a derived class.
  for (UIEventButton* button : {static_cast<UIEventButton*>(buyButton.Get()),
                                static_cast<UIEventButton*>(bundleButton.Get()), tokenButton.Get(),
                                inventoryButton.Get(), closeCrateButton.Get(), closeButton.Get()}) {
    if (button) button->SetEnabled(enable);
  }
  ShowTopBar(enable);
  if (enable) {
    AnimateViewsIn();
  } else {
    AnimateViewsOut();
  }
}

void MysteryBoxController::ShowUI(bool show) {
  if (GameObject* info = infoArea.Get()) info->SetActive(show);
  // The area is activated first, because UpdateUIForMysteryBox tests activeSelf and would postpone
  // the update again.
  if (show && uiUpdatePending_) UpdateUIForMysteryBox(selected_);
}

void MysteryBoxController::ShowSkipButton(bool show) {
  if (GameObject* skip = skipButton.Get()) skip->SetActive(show);
}

void MysteryBoxController::ShowTopBar(bool show) {
  if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->gameObject()->SetActive(show);
}

namespace {

// The three panels' local targets of one step of a flight.
struct PanelTargets {
  Vector3 left, bottom, right;
};

// Turns off stretching and anchoring on the panels, as both also set a panel's position and would
// work against the flight. Missing panels are skipped.
void PreparePanelsForFlight(std::initializer_list<GameObject*> panels) {
  for (GameObject* panel : panels) {
    if (!panel) continue;
    UIUtilities::DisableStretch(panel);
    UIUtilities::DisableAnchors(panel);
  }
}

}  // namespace

// Flies the panels in from outside the screen in three steps and turns the flares on at the end.
// The streak crosses at the same time, and the inventory check runs without waiting for either.
void MysteryBoxController::AnimateViewsIn() {
  // The alpha is restored ahead of the hierarchy check, so a faded screen is visible again even
  // when it is inactive now and no flight starts.
  if (UIPanel* panel = gameObject()->GetComponent<UIPanel>(); panel && panel->alpha < 1.0f) panel->alpha = 1.0f;
  if (!gameObject()->activeInHierarchy()) return;
  GameObject* left = leftPanel.Get();
  GameObject* bottom = bottomPanel.Get();
  GameObject* right = rightPanel.Get();
  PreparePanelsForFlight({left, bottom, right});
  if (UIPanel* contents = contentsPanel.Get()) contents->Refresh();
  if (UIScrollCycler* cycler = crateCycler.Get()) {
    if (UIPanel* list = cycler->gameObject()->GetComponent<UIPanel>()) list->Refresh();
  }
  // Flares stay off while the panels move; the last step of the flight turns them on.
  ToggleBuyButtonFlares(false);
  const Vector2 size = NavigationCommander::SharedInstance().GetScreenDimensions();
  // Each start is written outright, one full screen away, so the flight looks the same wherever
  // AnimateViewsOut or a broken-off flight left the panels.
  if (left) left->transform()->localPosition = {-size.x, 0.0f, 0.0f};
  if (bottom) bottom->transform()->localPosition = {0.0f, -size.y, 0.0f};
  if (right) right->transform()->localPosition = {size.x, 0.0f, 0.0f};
  const Handle<MysteryBoxController> self = ObjectMap::HandleOf(this);
  // Overshoot, settle back, rest: each step starts when the one before has finished.
  const auto fly = [self](const PanelTargets& to, float duration, float delay, UITweenMethod method,
                          AnimationCompleteDelegate done) {
    // The panels are looked up anew for each step, as the screen may be gone when a step begins.
    // In that case the chain ends, and the flares are not turned on.
    MysteryBoxController* screen = self.Get();
    if (!screen) return;
    const AnimateTransformArg moves[] = {
        {screen->leftPanel.Get() ? screen->leftPanel.Get()->transform() : nullptr, to.left},
        {screen->bottomPanel.Get() ? screen->bottomPanel.Get()->transform() : nullptr, to.bottom},
        {screen->rightPanel.Get() ? screen->rightPanel.Get()->transform() : nullptr, to.right}};
    UIView::AnimateWithDurationPositions(duration, delay, method, moves, std::move(done));
  };
  // On a screen 1280 wide the left panel goes from -1280 to 200, back to -10 and then to 0. The
  // steps take 0.55, 0.4 and 0.25 seconds with two pauses of 0.01, about 1.22 in all. Each
  // callback holds its own copy of fly, because this function has returned by the time it runs.
  fly({{200.0f, 0.0f, 0.0f}, {0.0f, 50.0f, 0.0f}, {-200.0f, 0.0f, 0.0f}}, 0.55f, 0.0f, UITweenMethod::EaseOut,
      [self, fly](bool) {
        fly({{-10.0f, 0.0f, 0.0f}, {0.0f, 5.0f, 0.0f}, {10.0f, 0.0f, 0.0f}}, 0.4f, 0.01f, UITweenMethod::EaseOut,
            [self, fly](bool) {
              fly({}, 0.25f, 0.01f, UITweenMethod::Linear, [self](bool) {
                if (MysteryBoxController* screen = self.Get()) screen->ToggleBuyButtonFlares(true);
              });
            });
      });
  if (GameObject* streak = streakWidget.Get()) {
    streak->SetActive(true);
    const float y = streak->transform()->localPosition.y;
    // Only x changes; the streak keeps its height. It runs from one screen width on the right to
    // -750 and is then hidden until the next flight.
    streak->transform()->localPosition = {size.x, y, 0.0f};
    const Handle<GameObject> streakHandle = streak->handle();
    UIView::AnimateWithDurationPosition(0.7f, 0.0f, UITweenMethod::EaseInOut, {streak->transform(), {-750.0f, y, 0.0f}},
                                        [streakHandle](bool) {
                                          if (GameObject* done = streakHandle.Get()) done->SetActive(false);
                                        });
  }
  // Checked on each flight in, so the overflow alert after a purchase appears when the panels come
  // back and not during the reveal.
  CheckIfUserHasFullInventory();
}

void MysteryBoxController::AnimateViewsOut() {
  // The buy buttons leave with the panels: no second purchase starts while they are away.
  for (UIEventButton* button : {static_cast<UIEventButton*>(buyButton.Get()),
                                static_cast<UIEventButton*>(bundleButton.Get()), tokenButton.Get()}) {
    if (button) button->SetEnabled(false);
  }
  // The buttons are already disabled at this point, so an inactive screen skips only the movement.
  if (!gameObject()->activeInHierarchy()) return;
  ToggleBuyButtonFlares(false);
  GameObject* left = leftPanel.Get();
  GameObject* bottom = bottomPanel.Get();
  GameObject* right = rightPanel.Get();
  PreparePanelsForFlight({left, bottom, right});
  const Vector2 size = NavigationCommander::SharedInstance().GetScreenDimensions();
  // The side panels leave across the screen, the left one to the right and the right one to the
  // left. No position has to be restored, because AnimateViewsIn sets its own starts.
  const AnimateTransformArg moves[] = {{left ? left->transform() : nullptr, {size.x, 0.0f, 0.0f}},
                                       {bottom ? bottom->transform() : nullptr, {0.0f, -size.y, 0.0f}},
                                       {right ? right->transform() : nullptr, {-size.x, 0.0f, 0.0f}}};
  UIView::AnimateWithDurationPositions(0.25f, 0.0f, UITweenMethod::EaseOut, moves, nullptr);
}

void MysteryBoxController::ToggleBuyButtonFlares(bool on) {
  for (UIWidget* flare : {buyFlare.Get(), bundleFlare.Get()}) {
    if (flare) flare->gameObject()->SetActive(on);
  }
  if (on) {
    PulseBuyButtonFlares();
  } else {
    // Dropping the tick observer stops the next pulse. A pulse already running ends by itself: its
    // last callback finds the flares inactive and does not subscribe again.
    NSNotificationCenter::DefaultCenter().RemoveObserver(this, VCGameOneSecondNotifier::OneSecondTickNotification);
  }
}

void MysteryBoxController::PulseBuyButtonFlares() {
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  // The tick is used once per pulse. Without this removal each tick would start another pulse
  // while the current one is still fading.
  center.RemoveObserver(this, VCGameOneSecondNotifier::OneSecondTickNotification);
  std::vector<AnimateAlphaArg> lit, dark;
  for (UIWidget* flare : {buyFlare.Get(), bundleFlare.Get()}) {
    if (!flare) continue;
    // A flare is made dark even if its button is hidden, so it does not light up fully when the
    // button appears.
    flare->SetAlpha(0.0f);
    // The flares are children of their buttons, and a hidden bundle button makes its flare
    // inactive in the hierarchy while its own flag is still on. Such a flare is not animated.
    if (!flare->gameObject()->activeInHierarchy()) continue;
    lit.emplace_back(flare->transform(), 1.0f);
    dark.emplace_back(flare->transform(), 0.0f);
  }
  const Handle<MysteryBoxController> self = ObjectMap::HandleOf(this);
  // One pulse waits 3 seconds, rises in 0.15, holds for 0.1 and fades in 1, which makes 4.25
  // seconds. With the wait for the next tick, pulses start a little more than that apart.
  UIView::AnimateWithDurationAlphas(0.15f, 3.0f, UITweenMethod::EaseOut, lit, [self, dark](bool) {
    UIView::AnimateWithDurationAlphas(1.0f, 0.1f, UITweenMethod::Linear, dark, [self](bool) {
      // The next pulse starts at the next one-second tick.
      MysteryBoxController* screen = self.Get();
      const UIWidget* flare = screen ? screen->buyFlare.Get() : nullptr;
      const UIWidget* other = screen ? screen->bundleFlare.Get() : nullptr;
      const bool shown = (flare && flare->gameObject()->activeSelf()) || (other && other->gameObject()->activeSelf());
      if (shown) {
        NSNotificationCenter::DefaultCenter().AddObserver<&MysteryBoxController::OnFlareTick>(
            screen, VCGameOneSecondNotifier::OneSecondTickNotification);
      }
    });
  });
}

void MysteryBoxController::OnFlareTick(const NSNotification& /*notification*/) { PulseBuyButtonFlares(); }

// Sets the badge from the inventory's overflow on each call, but shows the alert once per
// purchase, as told by mysteryBoxWasPurchased_. Without overflow that flag is left as it is.
void MysteryBoxController::CheckIfUserHasFullInventory() {
  GameObject* badge = overflowBadge.Get();
  if (!InventoryManager::SharedInstance().HasOverflowItems()) {
    if (badge) badge->SetActive(false);
    return;
  }
  if (mysteryBoxWasPurchased_) {
    // Cleared before the alert is made, so an alert that cannot be built is logged once and not
    // tried again on the next flight.
    mysteryBoxWasPurchased_ = false;
    // At most one alert is kept: one still open from an earlier purchase is destroyed before its
    // successor is made.
    if (UIView* previous = currentAlert.Get(); previous && !previous->gameObject()->destroyed()) {
      GameObject::Destroy(previous->gameObject());
    }
    currentAlert = {};
    NavigationCommander& navigation = NavigationCommander::SharedInstance();
    auto* alert = navigation.UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
    auto* content = navigation.UIViewFromClassName<MysteryBoxInventoryOverflowAlert>(
        MysteryBoxInventoryOverflowAlert::kClassName);
    if (alert && content) {
      const Handle<MysteryBoxController> self = ObjectMap::HandleOf(this);
      // The first button leads to the inventory; the second has no callback and only closes the
      // alert.
      alert->InitWithTitle(std::string(), content, Localization::Get(std::string(MysteryBoxScreenTexts::GoToInventoryKey)),
                           Localization::Get(std::string(MysteryBoxScreenTexts::LaterKey)),
                           [self](bool) {
                             if (MysteryBoxController* screen = self.Get()) screen->GoToInventory();
                           },
                           nullptr);
      // Shown as it is made: no raise-and-grow.
      alert->Show();
      currentAlert = ObjectMap::HandleOf(static_cast<UIView*>(alert));
    } else {
      JUVLog::Error("MysteryBoxController: the inventory overflow alert could not be made");
      // If only one of the two parts could be made, it is destroyed here so that it does not stay
      // in the scene without its partner.
      if (alert) GameObject::Destroy(alert->gameObject());
      if (content) GameObject::Destroy(content->gameObject());
    }
  }
  if (badge) badge->SetActive(true);
}

// Shows one item of an opened crate in a new content view. The button callback is handed to the
// view, which calls it when the player continues.
void MysteryBoxController::FadeInMysteryBoxPayloadDisplay(const std::shared_ptr<IInventoryItemMysteryBoxListable>& listable,
                                                          bool isBonus, int32_t itemCount,
                                                          const std::string& buttonTitle, std::function<void()> onButton) {
  // Only the first item fades the black in. For later items it is already active, so it does not
  // flicker between them.
  if (GameObject* black = blackBackground.Get(); black && !black->activeSelf()) {
    black->SetActive(true);
    if (UIPanel* panel = black->GetComponent<UIPanel>()) panel->alpha = 0.0f;
    UIView::AnimateWithDurationAlpha(0.2f, 0.0f, UITweenMethod::Linear, {black->transform(), 1.0f}, nullptr);
  }
  GameObject* prefab = Resources::Load(std::string(MysteryBoxViewTexts::ContentViewPrefab));
  GameObject* parent = contentParent.Get() ? contentParent.Get() : gameObject();
  GameObject* made = prefab ? NGUITools::AddChild(parent, prefab) : nullptr;
  auto* view = made ? made->GetComponent<MysteryBoxContentView>() : nullptr;
  if (!view) {
    JUVLog::Error("MysteryBoxController: no content view could be made; the reveal goes on");
    // Without a view there is no button to tap, so the callback runs at once and the reveal moves
    // on to the next step.
    if (onButton) onButton();
    return;
  }
  currentContentView_ = ObjectMap::HandleOf(view);
  view->ConfigureView(listable, isBonus, itemCount, buttonTitle, std::move(onButton));
  // ConfigureView has to come before the intro: it disables the button that the intro enables and
  // decides whether a flare is played.
  view->DoIntroAnimation(nullptr);
}

void MysteryBoxController::FadeOutCurrentMysteryBoxPayloadDisplay(bool last, std::function<void()> onComplete) {
  MysteryBoxContentView* view = currentContentView_.Get();
  if (!view) {
    // With nothing on show the callback runs immediately, so callers can chain on it in both
    // cases.
    if (onComplete) onComplete();
    return;
  }
  // Disabled before the fade, so a second tap during the 0.25 seconds cannot trigger the continue
  // action again.
  view->EnableButton(false);
  const Handle<MysteryBoxContentView> fading = currentContentView_;
  const Handle<MysteryBoxController> self = ObjectMap::HandleOf(this);
  UIView::AnimateWithDurationAlpha(0.25f, 0.0f, UITweenMethod::Linear, {view->transform(), 0.0f},
                                   [fading, self, last, done = std::move(onComplete)](bool) {
                                     if (MysteryBoxContentView* gone = fading.Get()) {
                                       gone->gameObject()->SetActive(false);
                                       GameObject::Destroy(gone->gameObject());
                                     }
                                     // Done ahead of the screen check, so the camera loses the
                                     // effect even if the screen went away during the fade.
                                     // Between items the effect stays on.
                                     if (last) RemoveMysteryBoxCameraEffect(UICamera::First());
                                     MysteryBoxController* screen = self.Get();
                                     if (!screen) return;
                                     // Cleared only if it still refers to the faded view; an item
                                     // shown in the meantime keeps its place.
                                     if (screen->currentContentView_.Get() == fading.Get()) screen->currentContentView_ = {};
                                     if (done) done();
                                   });
}

MysteryBoxContentView* MysteryBoxController::CurrentContentView() const { return currentContentView_.Get(); }

void MysteryBoxController::FadeOutBlackBackground() {
  GameObject* black = blackBackground.Get();
  if (!black || !black->activeSelf()) return;
  const Handle<GameObject> handle = black->handle();
  UIView::AnimateWithDurationAlpha(0.25f, 0.0f, UITweenMethod::Linear, {black->transform(), 0.0f}, [handle](bool) {
    // Switching the object off matters for the next reveal: FadeInMysteryBoxPayloadDisplay starts
    // its fade only when it finds the background inactive.
    if (GameObject* done = handle.Get()) done->SetActive(false);
  });
}

// ---- Crate list ------------------------------------------------------------------------------

int MysteryBoxController::NumberOfViews() {
  MysteryBoxDataManager& boxes = DataManager ? *DataManager : MysteryBoxDataManager::SharedInstance();
  // The count comes from the same sorted list that ConfigureViewAtIndex reads, so the cycler's
  // indices match the boxes.
  return static_cast<int>(boxes.GetSortedMysteryBoxList().size());
}

// Makes an empty cell for the cycler; its content comes later from ConfigureViewAtIndex. Null when
// the list or the prefab is missing.
Transform* MysteryBoxController::CreateView() {
  UIScrollCycler* cycler = crateCycler.Get();
  GameObject* prefab = Resources::Load(std::string(MysteryBoxScreenTexts::CrateCellPrefab));
  if (!cycler || !prefab) return nullptr;
  GameObject* cell = NGUITools::AddChild(cycler->gameObject(), prefab);
  return cell ? cell->transform() : nullptr;
}

void MysteryBoxController::ConfigureViewAtIndex(int index, Transform* view) {
  auto* cell = view ? view->gameObject()->GetComponent<MysteryBoxCrateCell>() : nullptr;
  MysteryBoxDataManager& boxes = DataManager ? *DataManager : MysteryBoxDataManager::SharedInstance();
  const auto sorted = boxes.GetSortedMysteryBoxList();
  // The list is read anew on each call and may have become shorter since the cycler asked for the
  // count, so an index past its end leaves the cell as it was.
  if (!cell || index < 0 || index >= static_cast<int>(sorted.size())) return;
  const auto& box = sorted[static_cast<size_t>(index)];
  // The tap hands over the box itself and not its index, so it still means the right crate after
  // the list has been sorted again.
  cell->ConfigureCellWithMysteryBox(box, [self = ObjectMap::HandleOf(this)](const std::shared_ptr<MysteryBox>& tapped) {
    if (MysteryBoxController* screen = self.Get()) screen->OnMysteryBoxSelected(tapped);
  });
  cell->SetCellSelected(box == selected_);
}

// ---- Taps ------------------------------------------------------------------------------------

void MysteryBoxController::OnMysteryBoxSelected(const std::shared_ptr<MysteryBox>& box) {
  // Taps count only in the select state, and tapping the selected crate again does not replay the
  // change animation.
  if (!InSelect() || !box || box == selected_) return;
  selected_ = box;
  if (UIScrollCycler* cycler = crateCycler.Get()) cycler->RefreshCycler();
  UpdateUIForMysteryBox(box);
  // Comes last, because the new state's Enter runs inside this call and should find the new
  // selection and its prices in place.
  SetState(std::make_shared<MysteryBoxControllerAnimationCrateChangeState>());
}

void MysteryBoxController::OnPreviewEntry(const std::shared_ptr<IMysteryBoxPreviewListable>& entry) {
  if (!InSelect() || !entry) return;
  // Leaving the select state also blocks the other taps: they test InSelect or Buying and are
  // ignored during the preview.
  SetState(std::make_shared<MysteryBoxControllerLoadPreviewState>(entry, selected_));
}

namespace {
// Purchases are accepted in the select state and in the buy state. A tap in the latter replaces
// that state through SetState, so its Exit runs before the new purchase begins.
bool Buying(MysteryBoxController& screen) {
  return dynamic_cast<MysteryBoxControllerSelectMysteryBoxState*>(screen.State()) ||
         dynamic_cast<MysteryBoxControllerBuyMysteryBoxState*>(screen.State());
}
}  // namespace

void MysteryBoxController::ButtonBuyMysteryBoxClicked() {
  if (!selected_ || !Buying(*this)) return;
  SetState(std::make_shared<MysteryBoxControllerBuyMysteryBoxState>(1, selected_->GetCurrencyType()));
}

void MysteryBoxController::ButtonBuyManyMysteryBoxesClicked() {
  // The bundle is read again at the tap, so if the promotion is no longer there the tap does
  // nothing.
  const auto bundle = selected_ ? selected_->GetBundlePromo() : nullptr;
  if (!bundle || !Buying(*this)) return;
  SetState(std::make_shared<MysteryBoxControllerBuyMysteryBoxState>(bundle->Quantity, selected_->GetCurrencyType()));
}

void MysteryBoxController::ButtonBuyFreeMysteryBoxClicked() {
  if (!selected_ || !Buying(*this)) return;
  // Uses one token, expressed as a purchase of one box in the Free currency. The button shows only
  // while the box has tokens.
  SetState(std::make_shared<MysteryBoxControllerBuyMysteryBoxState>(1, CurrencyType::Free));
}

void MysteryBoxController::OnInventoryButton() {
  if (!InSelect()) return;
  GoToInventory();
}

// Has no state check of its own, because the overflow alert calls it too, possibly outside the
// select state; OnInventoryButton does the check for taps.
void MysteryBoxController::GoToInventory() {
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  auto* inventory = navigation.UIViewFromClassName<JUVBaseOverlayView>(InventoryView::kClassName);
  if (!inventory) {
    JUVLog::Error("MysteryBoxController: the inventory screen could not be made");
    // Without an inventory screen the player stays here and nothing has been changed yet.
    return;
  }
  inventory->Initialize();
  auto* loading = navigation.UIViewFromClassName<JUVBaseOverlayView>(
      NavigationCommander::kLoadingUnityOverlayViewClassName);
  // The loading view is optional: without it the scene change still happens, with null passed in
  // its place.
  if (loading) {
    loading->Initialize();
    NavigationData text = NavigationData::object();
    text[NavigationCommander::kLoadingTextDataKey] = Localization::Get(InventoryScreenTexts::LoadingKey);
    loading->LoadWithData(text);
  }
  // Scene 2 under the inventory; the screen stack is replaced, this screen included.
  navigation.LoadUnityControllerWithScene(UnityScenes::kGarage, true, inventory, loading, false);
}

void MysteryBoxController::ButtonCloseMysteryBoxClicked() {
  if (!InSelect()) return;
  SetState(std::make_shared<MysteryBoxControllerAnimationCrateClosingState>());
}

void MysteryBoxController::ButtonCloseClicked() {
  if (!InSelect()) return;
  SetState(std::make_shared<MysteryBoxControllerCloseState>());
}

// ---- Opening the screen ------------------------------------------------------------------------

void MysteryBoxHelper::LoadMysteryBoxController(int32_t boxID) {
  // Opens the crate screen, or does nothing beyond the dismissal when its scene is already the
  // current one. All preparation comes before the push at the end.
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  navigation.PerformDismiss();
  if (UnitySceneBridge::Get().CurrentUnityScene() == UnityScenes::kMysteryBox) return;
  auto* screen = navigation.UIViewFromClassName<MysteryBoxController>(MysteryBoxController::kClassName);
  if (!screen) {
    JUVLog::Error("MysteryBoxHelper: the crate screen could not be made");
    return;
  }
  MysteryBoxDataManager& boxes = MysteryBoxDataManager::SharedInstance();
  // Set before the scene is pushed, so that the flag is already up when the loading begins.
  boxes.ShouldReload = true;
  // Adds the observers ahead of the push, because the data and assets loaded by it are reported
  // through notifications that an unprepared screen would miss.
  screen->Initialize(boxID);
  const std::string title = Localization::Get(std::string(MysteryBoxScreenTexts::TitleKey));
  auto* loading =
      navigation.UIViewFromClassName<LoadingUnityOverlayView>(NavigationCommander::kLoadingUnityOverlayViewClassName);
  if (loading) {
    loading->Initialize();
    NavigationData text = NavigationData::object();
    text[std::string(NavigationCommander::kLoadingTextDataKey)] = title;
    loading->LoadWithData(text);
  }
  screen->SetupLayout();
  screen->DataManager = &boxes;
  if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->SetNavBarBaseState(1, title);
  navigation.PushUnityControllerWithScene(UnityScenes::kMysteryBox, true, screen, loading);
}

// ---- Prefabs and registration ------------------------------------------------------------------

namespace {

// Makes one price button with the four widgets that Setup fills. The price label's place here,
// (20, -15), is what the button's Awake saves for its layouts.
MysteryBoxActionPriceButton* PriceButton(GameObject& parent, const std::string& name, Vector3 at) {
  using namespace ResultsPrefabParts;
  GameObject* o = Node(parent, name, at);
  o->AddComponent<BoxCollider>()->size = {220.0f, 70.0f, 0.0f};
  auto* button = o->AddComponent<MysteryBoxActionPriceButton>();
  button->TitleLabel = ObjectMap::HandleOf(Widget<UILabel>(*o, "Title", 200.0f, 30.0f, 8, {0.0f, 18.0f, 0.0f}));
  button->CurrencySprite = ObjectMap::HandleOf(Widget<UISprite>(*o, "Currency", 30.0f, 30.0f, 8, {-60.0f, -15.0f, 0.0f}));
  button->PriceLabel = ObjectMap::HandleOf(Widget<UILabel>(*o, "Price", 120.0f, 30.0f, 8, {20.0f, -15.0f, 0.0f}));
  button->NoteLabel = ObjectMap::HandleOf(Widget<UILabel>(*o, "Note", 200.0f, 20.0f, 8, {0.0f, -40.0f, 0.0f}));
  return button;
}

void BuildCrateCell(GameObject& root) {
  using namespace ResultsPrefabParts;
  auto* cell = root.AddComponent<MysteryBoxCrateCell>();
  cell->NameLabel = ObjectMap::HandleOf(Widget<UILabel>(root, "Name", 160.0f, 30.0f, 8, {0.0f, -60.0f, 0.0f}));
  cell->CrateImage = ObjectMap::HandleOf(Node(root, "Crate")->AddComponent<MysteryBoxImageView>());
  cell->CellButton = ObjectMap::HandleOf(TapButton(root, "Button", 160.0f, 160.0f, {}));
  GameObject* sale = Node(root, "SaleBadge", {60.0f, 60.0f, 0.0f});
  cell->SaleBadge = sale->handle();
  cell->SaleLabel = ObjectMap::HandleOf(Widget<UILabel>(*sale, "Percent", 60.0f, 24.0f, 9));
  cell->TokenBadgeParent = Node(root, "TokenBadge", {-60.0f, 60.0f, 0.0f})->handle();
}

void BuildScreen(GameObject& root) {
  using namespace ResultsPrefabParts;
  auto* screen = root.AddComponent<MysteryBoxController>();
  AddOverlayGroups(root);
  // AddOverlayGroups has to run before this line: it makes the group looked up here, and the
  // result is used without a null check.
  GameObject& group = *root.transform()->Find(JUVBaseOverlayView::kAnimatedGroupName)->gameObject();
  GameObject* left = Node(group, "LeftPanel");
  screen->leftPanel = left->handle();
  // The crates scroll sideways from the screen's left edge, in the width the contents column and
  // the inventory button leave them (ResizeScrollViews).
  GameObject* crates = Node(*left, "Crates", {-639.0f, 200.0f, 0.0f});
  auto* cratesClip = crates->AddComponent<UIPanel>();
  cratesClip->clipping = UIClipping::SoftClip;
  // Follows the rule of ResizeScrollViews, with 368 as half of 736. The first resize replaces the
  // centre and the width but keeps the height of 200, so a change of the height belongs here.
  cratesClip->baseClipRegion = {368.0f, 0.0f, 736.0f, 200.0f};
  crates->AddComponent<UIScrollView>()->movement = UIScrollView::Movement::Horizontal;
  screen->crateCycler = ObjectMap::HandleOf(crates->AddComponent<UIScrollCycler>());
  GameObject* info = Node(group, "InfoArea");
  screen->infoArea = info->handle();
  // The info area is also the bottom panel. ShowUI therefore hides the same object that the
  // flights move, together with the description and the price buttons in it.
  screen->bottomPanel = info->handle();
  GameObject* right = Node(group, "RightPanel");
  screen->rightPanel = right->handle();
  // The contents column stands at the screen's right edge, its top under the top bar: the clip
  // hangs below the panel's origin (the screen's height less the bars), as wide as a row, and
  // the rows stack downward from its top left corner, one a line.
  constexpr float kContentsWidth = 580.0f;
  // With a width of 580 the column's centre is 639 - 290 = 349, so it reaches from 59 to 639.
  GameObject* contents = Node(*right, "Contents", {639.0f - kContentsWidth / 2.0f, 280.0f, 0.0f});
  auto* contentsClip = contents->AddComponent<UIPanel>();
  contentsClip->clipping = UIClipping::SoftClip;
  // The centre is minus half the height, so the top edge lies at the panel's origin, as
  // ResizeScrollViews keeps it later.
  contentsClip->baseClipRegion = {0.0f, -150.0f, kContentsWidth, 300.0f};
  contents->AddComponent<UIScrollView>()->movement = UIScrollView::Movement::Vertical;
  screen->contentsPanel = ObjectMap::HandleOf(contentsClip);
  auto* table = Node(*contents, "Table", {-kContentsWidth / 2.0f, 0.0f, 0.0f})->AddComponent<UITable>();
  table->columns = 1;
  screen->contentsTable = ObjectMap::HandleOf(table);
  screen->heightFittedWidget = ObjectMap::HandleOf(Widget<UIWidget>(*right, "HeightFitted", kContentsWidth, 480.0f, 1));
  screen->widthFittedWidget = ObjectMap::HandleOf(Widget<UIWidget>(*left, "WidthFitted", 736.0f, 200.0f, 1));
  screen->streakWidget = Widget<UISprite>(group, "Streak", 300.0f, 640.0f, 20)->gameObject()->handle();
  // Hidden until AnimateViewsIn sends it across the screen.
  screen->streakWidget.Get()->SetActive(false);
  // The description, the prices and the controls stand under the crates, left of the contents
  // column, so no row of it covers them.
  screen->descriptionLabel = ObjectMap::HandleOf(Widget<UILabel>(*info, "Description", 500.0f, 60.0f, 10, {-360.0f, 0.0f, 0.0f}));
  // The price buttons share one row, each anchored at its distance from the row's left edge; the
  // buy button moves to the bundle button's place when a box has no bundle.
  auto* priceRow = Widget<UIWidget>(*info, "PriceButtonRow", 500.0f, 90.0f, 1, {-360.0f, -245.0f, 0.0f});
  screen->buyButton = ObjectMap::HandleOf(PriceButton(*info, "BuyButton", {-480.0f, -245.0f, 0.0f}));
  screen->bundleButton = ObjectMap::HandleOf(PriceButton(*info, "BundleButton", {-240.0f, -245.0f, 0.0f}));
  // The row is 500 wide around -360, so its left edge is at -610. The offsets 130 and 370 give
  // -480 and -240, the same places the two buttons were created at.
  for (const auto& [button, x] : {std::pair{screen->buyButton.Get(), 130.0f}, std::pair{screen->bundleButton.Get(), 370.0f}}) {
    auto* anchor = button->gameObject()->AddComponent<UIAnchor>();
    anchor->container = priceRow->gameObject()->handle();
    anchor->side = UIAnchor::Side::Left;
    anchor->pixelOffset = {x, 0.0f};
  }
  screen->tokenButton = ObjectMap::HandleOf(TapButton(*info, "TokenButton", 220.0f, 70.0f, {-420.0f, -160.0f, 0.0f}));
  screen->tokenLabel = ObjectMap::HandleOf(Widget<UILabel>(*screen->tokenButton.Get()->gameObject(), "Count", 60.0f, 24.0f, 9,
                                                           {80.0f, 20.0f, 0.0f}));
  // Both flares hang under their buttons, so hiding a button hides its flare too;
  // PulseBuyButtonFlares relies on that.
  screen->buyFlare = ObjectMap::HandleOf<UIWidget>(Widget<UISprite>(*screen->buyButton.Get()->gameObject(), "Flare", 240.0f, 90.0f, 9));
  screen->bundleFlare =
      ObjectMap::HandleOf<UIWidget>(Widget<UISprite>(*screen->bundleButton.Get()->gameObject(), "Flare", 240.0f, 90.0f, 9));
  screen->inventoryButton = ObjectMap::HandleOf(TapButton(*info, "InventoryButton", 140.0f, 60.0f, {-11.0f, 200.0f, 0.0f}));
  LocalizeLabel(screen->inventoryButton.Get()->titleLabel.Get(), std::string(MysteryBoxScreenTexts::GoToInventoryKey));
  // ResizeScrollViews subtracts this frame's width from the crate list, so it should match the
  // button's 140.
  screen->inventoryWidget = ObjectMap::HandleOf(Widget<UIWidget>(*screen->inventoryButton.Get()->gameObject(), "Frame", 140.0f, 60.0f, 1));
  GameObject* overflow = Node(*screen->inventoryButton.Get()->gameObject(), "OverflowBadge", {60.0f, 25.0f, 0.0f});
  screen->overflowBadge = overflow->handle();
  GameObject* sale = Node(*info, "SaleBadge", {-560.0f, 80.0f, 0.0f});
  screen->saleBadge = sale->handle();
  screen->saleLabel = ObjectMap::HandleOf(Widget<UILabel>(*sale, "Percent", 80.0f, 30.0f, 10));
  GameObject* timer = Node(*info, "SaleTimer", {-560.0f, 40.0f, 0.0f});
  screen->saleTimer = timer->handle();
  auto* timeLabel = Widget<UILabel>(*timer, "Time", 120.0f, 24.0f, 10);
  auto* countdown = timeLabel->gameObject()->AddComponent<UpdateTimeLabel>();
  countdown->label = ObjectMap::HandleOf(timeLabel);
  screen->saleTimeLabel = ObjectMap::HandleOf(countdown);
  // Off until UpdateSaleAndBundleUI finds a sale with an end date.
  timer->SetActive(false);
  screen->closeCrateButton = ObjectMap::HandleOf(TapButton(*info, "CloseCrateButton", 120.0f, 60.0f, {-160.0f, -160.0f, 0.0f}));
  screen->closeButton = ObjectMap::HandleOf(TapButton(group, "CloseButton", 80.0f, 80.0f, {440.0f, 300.0f, 0.0f}));
  screen->skipButton = Node(group, "SkipButton", {440.0f, -300.0f, 0.0f})->handle();
  // The background and the content parent hang from the root and not from the animated group, so
  // moving that group leaves the revealed item in place.
  GameObject* black = Node(root, "BlackBackground");
  black->AddComponent<UIPanel>();
  screen->blackBackground = black->handle();
  screen->contentParent = Node(root, "Content")->handle();
}

}  // namespace

void RegisterMysteryBoxController() {
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  if (!registry.IsRegistered(MysteryBoxController::kClassName)) {
    registry.AddRow(MysteryBoxController::kClassName, std::string(MysteryBoxScreenTexts::ScreenPrefab), BuildScreen);
  }
  const std::string cell(MysteryBoxScreenTexts::CrateCellPrefab);
  if (!Resources::HasPrefab(cell)) Resources::RegisterPrefab(cell, BuildCrateCell);
  // Lets the navigation ask about backing out without knowing this class. Any other overlay gets
  // true; this screen answers through CanBackOut.
  ScreenQueries::Get().MysteryBoxCanBackOut = [](JUVBaseOverlayView& overlay) {
    auto* screen = dynamic_cast<MysteryBoxController*>(&overlay);
    return !screen || screen->CanBackOut();
  };
}
