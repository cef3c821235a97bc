/*
 * Drives the crate screen as a chain of states, each doing its work in Enter and handing over by
 * giving the controller the next one. From the selection a purchase leads through payout, crate
 * opening and the one-by-one reveal to the closing animation and back to the selection. Animated
 * states learn that they are done from a notification posted at the end of their process chain,
 * while purchases and alerts answer through callbacks. An answer may come after the screen has
 * moved on, so callbacks that change state hold theirs weakly and first check that it is still
 * current.
 */
#include "store/mystery/mystery_box_controller_states.h"

#include "api/vc_web_inventory_requests.h"
#include "app/abstract_process.h"
#include "app/unity/steps/dispatch_notification_process.h"
#include "app/loading/loading_unity_overlay_view.h"
#include "app/unity/scene_load_configs.h"
#include "app/unity/steps/scene_step_texts.h"
#include "engine/audio_listener.h"
#include "engine/layer_mask.h"
#include "engine/ui/ui_label.h"
#include "engine/camera.h"
#include "engine/localization.h"
#include "engine/texture.h"
#include "foundation/error_message_manager.h"
#include "foundation/game_object_util.h"
#include "foundation/juv_log.h"
#include "foundation/network_utility.h"
#include "foundation/text_format.h"
#include "model/inventory_item_kinds.h"
#include "model/user.h"
#include "player/inventory_manager.h"
#include "player/repair_and_currency_texts.h"
#include "player/user_data_manager.h"
#include "store/mystery/mystery_box_controller.h"
#include "store/mystery/mystery_box_crate_processes.h"
#include "store/mystery/mystery_box_data_manager.h"
#include "store/mystery/mystery_box_helper.h"
#include "store/mystery/mystery_box_listables.h"
#include "store/mystery/mystery_box_preview_listable.h"
#include "store/mystery/mystery_box_texts.h"
#include "store/screens/currency_screens.h"
#include "store/store_screen_parts.h"
#include "teams/turf_war/vc_turf_war_claim_views.h"
#include "teams/turf_war/vc_turf_war_notifications.h"
#include "ui/alerts/alert_prefabs.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/interface_sounds.h"
#include "ui/navigation_commander.h"
#include "ui/view/currency_confirmation_view.h"

namespace X = MysteryBoxTexts;
namespace V = MysteryBoxViewTexts;

namespace {

using StoreScreenParts::Text;
NSNotificationCenter& Center() { return NSNotificationCenter::DefaultCenter(); }

// A whole number with "," between groups of three, as prices read in the confirmation.
std::string GroupedWhole(int64_t value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  // Works from the right, so an inserted comma never shifts a position still to come: 1234567 has
  // seven digits, i is 4 and then 1, giving 1234,567 and then 1,234,567. With three digits or
  // fewer i starts at zero or below and nothing is inserted. The sign is left off until the end so
  // that it is not counted as a digit.
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), ",");
  return value < 0 ? "-" + digits : digits;
}

}  // namespace

// ---- Common ------------------------------------------------------------------------------------

MysteryBoxControllerAbstractState::~MysteryBoxControllerAbstractState() = default;

void MysteryBoxControllerAbstractState::RemoveObservers() { Center().RemoveObserver(this); }

// Compares object identity, not the kind of state: a new state of the same class makes the old one
// stale too. Without a controller the answer is false, so callers may use controller_ once this
// has returned true.
bool MysteryBoxControllerAbstractState::IsCurrent() const {
  return controller_ && controller_->State() == this;
}

void MysteryBoxControllerUIAnimatingInState::Enter(MysteryBoxController& controller) {
  MysteryBoxControllerAbstractState::Enter(controller);
  controller.ShowUI(true);
  controller.EnableButtons(true);
}

// ---- Set-up and splash -------------------------------------------------------------------------

void MysteryBoxControllerSetupUnityState::Enter(MysteryBoxController& controller) {
  MysteryBoxControllerAbstractState::Enter(controller);
  // The camera in use is looked up and switched off before the crate's cameras are touched; done
  // later, the lookup could find a crate camera and switch that off.
  if (Camera* active = GameObjectUtil::GetActiveCam()) {
    // Destroyed rather than just switched off with its camera, so the listener does not come back
    // if that camera is activated again.
    if (auto* listener = active->gameObject()->GetComponent<AudioListener>()) GameObject::Destroy(listener);
    active->gameObject()->SetActive(false);
  }
  // Without the main scene object this stays a default scene. Each handle is tested before use
  // below, so the set-up still runs to its end and dismisses the loading overlay.
  MysteryBoxCrateHost::CrateScene scene;
  if (GameObject* main = mainScene_.Get()) {
    scene = MysteryBoxCrateHost::BindCrateScene(*main);
  } else {
    JUVLog::Warning("MysteryBoxController: the crate scene arrived without its objects");
  }
  if (Camera* selection = scene.crateSelectionCamera.Get()) selection->gameObject()->SetActive(true);
  if (Camera* opening = scene.crateOpeningCamera.Get()) opening->gameObject()->SetActive(false);
  if (GameObject* stage = scene.crateStage.Get()) stage->SetActive(false);
  if (GameObject* entrance = scene.crateEntrance.Get()) entrance->SetActive(false);
  const int uiLayer = LayerMask::NameToLayer(std::string(MysteryBoxScreenTexts::InterfaceLayerName));
  for (Camera* camera : {scene.crateSelectionCamera.Get(), scene.crateOpeningCamera.Get()}) {
    // Clears the interface layer's bit so that the crate cameras do not draw UI objects as part of
    // the scene; for layer 5 the mask loses 1 << 5, which is 32. NameToLayer gives -1 for an
    // unknown name, and shifting by that would be undefined, hence the test.
    if (camera && uiLayer >= 0) camera->cullingMask &= ~(1 << uiLayer);
  }
  // The scene and the materials must be in the controller before the overlay is dismissed below,
  // because the states that follow work on them and can start within that call.
  controller.SetCrateScene(scene);
  controller.MaterialsDictionary = materials_;
  controller.ShowTopBar(true);
  // Shows the screen, which replaces this state: this one lives on until Enter returns.
  const auto self = shared_from_this();
  NavigationCommander::SharedInstance().DismissLoadingOverlay();
  Center().PostNotification(SceneStepTexts::UnityOverlayDismissedNotification);
}

void MysteryBoxControllerLoadLootSplashScreenState::Enter(MysteryBoxController& controller) {
  MysteryBoxControllerAbstractState::Enter(controller);
  // Set as the splash is opened, not when it is closed, so a splash that is left early still
  // counts as viewed.
  MysteryBoxDataManager::SharedInstance().MysteryBoxLoadingScreenViewed = true;
  // Registered before the splash is loaded, so a close notice cannot slip by between the two.
  Center().AddObserver<&MysteryBoxControllerLoadLootSplashScreenState::OnSplashClosed>(this, V::LootSplashClosedNotification);
  NavigationData data = NavigationData::object();
  data.SetObject(std::string(V::SplashTextureKey), splashTexture_);
  NavigationCommander::SharedInstance().LoadControllerWithClassName(std::string(V::LootSplashClassName), data);
}

void MysteryBoxControllerLoadLootSplashScreenState::OnSplashClosed(const NSNotification& /*notification*/) {
  if (!IsCurrent()) return;
  RemoveObservers();
  controller_->SetState(std::make_shared<MysteryBoxControllerAnimationCrateEnterState>());
}

// ---- Animations --------------------------------------------------------------------------------

void MysteryBoxControllerAnimationState::Enter(MysteryBoxController& controller) {
  // Buttons stay off for as long as the animation runs; the selection state turns them on again.
  // Derived states call this Enter before RunChain, since the chain may finish while it is being
  // started.
  MysteryBoxControllerAbstractState::Enter(controller);
  controller.EnableButtons(false);
}

// Runs both after a normal end and when the state is replaced halfway. Aborting the chain keeps a
// cut-short animation from working on the crate under the next state, and the null test covers an
// exit before a chain was made.
void MysteryBoxControllerAnimationState::Exit() {
  if (processChain) processChain->Abort();
  processChain.reset();
  RemoveObservers();
}

// Queues the processes in the order given and adds one last child that posts the completion
// notification; that notification is what ends the state. The observer is registered before the
// start, because a chain that finishes at once would otherwise post to nobody.
void MysteryBoxControllerAnimationState::RunChain(const std::vector<std::shared_ptr<MysteryBoxCrateProcess>>& processes) {
  Center().AddObserver<&MysteryBoxControllerAnimationState::OnAnimationComplete>(this, X::CrateAnimationCompleteNotification);
  processChain = std::make_shared<EmptyParentProcess>();
  for (const auto& process : processes) processChain->AddChildProcess(process);
  processChain->AddChildProcess(std::make_shared<DispatchNotificationProcess>(std::string(X::CrateAnimationCompleteNotification)));
  // A chain ended by an Exit inside Start stays dropped.
  const auto chain = processChain;
  chain->Start();
}

// The animation states share one notification name, so a state that is no longer current must
// ignore it. The observer goes before Completed, which replaces this state in the controller; keep
// holds the object until the call is over.
void MysteryBoxControllerAnimationState::OnAnimationComplete(const NSNotification& /*notification*/) {
  if (!IsCurrent()) return;
  RemoveObservers();
  const auto keep = shared_from_this();
  Completed();
}

void MysteryBoxControllerAnimationCrateEnterState::Enter(MysteryBoxController& controller) {
  MysteryBoxControllerAnimationState::Enter(controller);
  RunChain({std::make_shared<MysteryBoxCrateEnterProcess>(controller)});
}

void MysteryBoxControllerAnimationCrateEnterState::Completed() {
  controller_->SetState(std::make_shared<MysteryBoxControllerSelectMysteryBoxState>());
}

void MysteryBoxControllerAnimationCrateChangeState::Enter(MysteryBoxController& controller) {
  MysteryBoxControllerAnimationState::Enter(controller);
  // The shown crate leaves before the next one enters. Whoever starts this state picks the new box
  // beforehand, as the expired-box branch of the purchase does.
  RunChain({std::make_shared<MysteryBoxCrateExitProcess>(controller), std::make_shared<MysteryBoxCrateEnterProcess>(controller)});
}

void MysteryBoxControllerAnimationCrateChangeState::Completed() {
  controller_->SetState(std::make_shared<MysteryBoxControllerSelectMysteryBoxState>());
}

void MysteryBoxControllerAnimationCrateOpeningState::Enter(MysteryBoxController& controller) {
  MysteryBoxControllerAnimationState::Enter(controller);
  controller.ShowUI(false);
  controller.ShowTopBar(false);
  // Registered ahead of RunChain for the same reason as the completion observer: the door could
  // open while the chain is still being started.
  Center().AddObserver<&MysteryBoxControllerAnimationCrateOpeningState::OnDoorOpened>(this, X::CrateDoorOpenedNotification);
  RunChain({std::make_shared<MysteryBoxCrateOpenProcess>(controller)});
  controller.ShowSkipButton(false);
}

// The base Exit aborts the chain and drops the observers first, so no door notice can reach this
// state afterwards; then the skip button is hidden, whether the animation finished or was cut
// short.
void MysteryBoxControllerAnimationCrateOpeningState::Exit() {
  MysteryBoxControllerAnimationState::Exit();
  if (controller_) controller_->ShowSkipButton(false);
}

void MysteryBoxControllerAnimationCrateOpeningState::Completed() {
  // In a purchase the payout state has already disbursed these payloads. They are carried on only
  // so that the reveal can show them, and nothing is paid out again.
  controller_->SetState(std::make_shared<MysteryBoxControllerShowMysteryBoxContentsState>(payloads_));
}

void MysteryBoxControllerAnimationCrateClosingState::Enter(MysteryBoxController& controller) {
  MysteryBoxControllerAnimationState::Enter(controller);
  // The open crate closes and leaves, then a crate enters afresh, so the selection comes back to
  // the same starting picture as after the first entrance.
  RunChain({std::make_shared<MysteryBoxCrateCloseProcess>(controller), std::make_shared<MysteryBoxCrateExitProcess>(controller),
            std::make_shared<MysteryBoxCrateEnterProcess>(controller)});
}

void MysteryBoxControllerAnimationCrateClosingState::Completed() {
  // Brings back the top bar that the opening state hid. The rest of the UI, hidden there as well,
  // is shown by the selection state's own Enter.
  controller_->ShowTopBar(true);
  // Set before the hand-over, so that the selection state's Enter already finds the flag raised.
  controller_->SetMysteryBoxWasPurchased(true);
  controller_->SetState(std::make_shared<MysteryBoxControllerSelectMysteryBoxState>());
}

namespace {

using StoreScreenParts::MakeAlert;

}  // namespace

// ---- Select ------------------------------------------------------------------------------------

void MysteryBoxControllerSelectMysteryBoxState::Enter(MysteryBoxController& controller) {
  MysteryBoxControllerAbstractState::Enter(controller);
  controller.ShowUI(true);
  controller.EnableButtons(true);
  // Claim news that arrived while another state was current waits on the controller and is handled
  // here, once the UI is visible and its buttons are live.
  if (controller.TurfWarClaimState != 0) HandleTurfWarClaim(controller.TurfWarClaimState, controller.EventRewardsList);
  if (!controller.SelectedMysteryBox()) ShowNothingOnOffer();
}

// With no selected box there is nothing to do on the screen, so confirming the alert leads to the
// close state. If no alert can be made, the error is logged and the selection state stays.
void MysteryBoxControllerSelectMysteryBoxState::ShowNothingOnOffer() {
  JUVAlertView* alert = MakeAlert();
  if (!alert) {
    JUVLog::Error("MysteryBoxController: no box is on offer and no alert could be made");
    return;
  }
  const std::weak_ptr<MysteryBoxControllerAbstractState> weak = weak_from_this();
  alert->InitWithTitle(std::string(), Text(MysteryBoxScreenTexts::NoBoxesKey), Text(MysteryBoxScreenTexts::OkKey), std::string(),
                       [weak](bool) {
                         const auto self = weak.lock();
                         if (self && self->IsCurrent()) {
                           self->Controller()->SetState(std::make_shared<MysteryBoxControllerCloseState>());
                         }
                       },
                       nullptr);
  alert->ShowWithAnimation(true);
}

// State 1 puts up the claiming popup and remembers it; state 2 takes it down, refreshes what the
// rewards touch and reports the end; other values change nothing. The result is true on every
// path, so it does not tell whether anything was handled.
bool MysteryBoxControllerSelectMysteryBoxState::HandleTurfWarClaim(int32_t state, const std::any& rewards) {
  using Claim = TorvikConstants::TurfWarClaimHandledState;
  if (state == 1) {
    UIView* spinner = VCTurfWarAutoClaimHelper::ShowAutoClaimPopup(Claim::Claiming);
    claimSpinner_ = spinner ? ObjectMap::HandleOf(spinner) : Handle<UIView>{};
    return true;
  }
  if (state != 2) return true;
  // The handle is empty when the claim ended before this state was entered, since only state 1
  // fills it; then there is no popup to hide.
  if (UIView* spinner = claimSpinner_.Get()) spinner->Hide();
  claimSpinner_ = {};
  // The pointer form of any_cast gives null instead of throwing when the value is empty or of
  // another type. The list points into the rewards value itself, which on the call from Enter is
  // the controller's EventRewardsList, so it must not be used after the reset below.
  const auto* list = std::any_cast<TurfWarNotifications::ClaimedRewards>(&rewards);
  const bool tokens = MysteryBoxHelper::DoesPayloadListContainMysteryBoxTokens(list);
  const bool items = MysteryBoxHelper::DoesPayloadListContainInventoryItems(list);
  if (tokens) controller_->UpdateUIForMysteryBox(controller_->SelectedMysteryBox());
  if (items) {
    controller_->SetMysteryBoxWasPurchased(true);
    controller_->CheckIfUserHasFullInventory();
  }
  // Cleared so that the next return to the selection does not handle the same claim again.
  controller_->TurfWarClaimState = 0;
  controller_->EventRewardsList.reset();
  // The finished popup appears only when the rewards hold something this screen deals with: box
  // tokens or inventory items.
  if (tokens || items) VCTurfWarAutoClaimHelper::ShowAutoClaimPopup(Claim::ClaimFinished);
  return true;
}

// ---- Purchase ----------------------------------------------------------------------------------

std::string MysteryBoxControllerBuyMysteryBoxState::ConfirmationTitle(const MysteryBox& box) const {
  const std::string separator(MysteryBoxScreenTexts::TitleSeparator);
  if (currency_ == CurrencyType::Free) {
    return FormatPlaceholders(Text(MysteryBoxScreenTexts::TokenOpenPatternKey), {"1"}) + separator + Text(MysteryBoxScreenTexts::BoxWordKey);
  }
  int32_t quantity = 1;
  if (count_ > 1) {
    const auto bundle = box.GetBundlePromo();
    // The title counts the boxes paid for: a bundle of 5 with 1 free reads 4, although Buy still
    // sends the full count_. Without a promotion the title shows count_ itself. Token openings
    // never get here and read 1.
    quantity = bundle ? bundle->Quantity - bundle->Free : count_;
  }
  return FormatPlaceholders(Text(MysteryBoxScreenTexts::PurchasePatternKey), {std::to_string(quantity)}) + separator +
         Text(count_ > 1 ? MysteryBoxScreenTexts::BoxesWordKey : MysteryBoxScreenTexts::BoxWordKey);
}

void MysteryBoxControllerBuyMysteryBoxState::Enter(MysteryBoxController& controller) {
  MysteryBoxControllerAbstractState::Enter(controller);
  const auto box = controller.SelectedMysteryBox();
  if (!box) {
    JUVLog::Warning("MysteryBoxController: a purchase without a selected box; nothing is bought");
    return;
  }
  if (currency_ != CurrencyType::Free) {
    const auto user = UserDataManager::SharedInstance().User();
    // A missing user counts as a balance of zero, so any price above zero is refused. Every paid
    // currency other than Cash is checked against points.
    const int64_t balance = !user ? 0 : currency_ == CurrencyType::Cash ? user->Coins() : user->Points();
    int64_t price = box->GetPriceForCurrentCurrencyType();
    if (count_ > 1) {
      const auto bundle = box->GetBundlePromo();
      // A bundle's price covers the whole bundle and is not multiplied; without one, 3 boxes at
      // 200 cost 600. Confirm works out the price in the same way, so change both together, or the
      // player is shown a different price from the one checked here.
      price = bundle ? bundle->Price() : price * count_;
    }
    // A balance equal to the price is enough. Token openings skip this check altogether.
    if (balance < price) {
      ShowNotEnoughCurrency();
      return;
    }
  }
  Confirm(box);
}

void MysteryBoxControllerBuyMysteryBoxState::ShowNotEnoughCurrency() {
  const std::string word = Text(currency_ == CurrencyType::Cash ? MysteryBoxScreenTexts::CashWordKey : MysteryBoxScreenTexts::GemsWordKey);
  if (JUVAlertView* alert = MakeAlert()) {
    const auto handle = ObjectMap::HandleOf(alert);
    alert->InitWithTitle(
        std::string(), FormatPlaceholders(Text(MysteryBoxScreenTexts::NotEnoughPatternKey), {word, word}), Text(MysteryBoxScreenTexts::ConfirmKey),
        Text(MysteryBoxScreenTexts::DismissKey),
        [](bool) { NavigationCommander::SharedInstance().LoadControllerWithClassName(CurrencyScreenTexts::HubClassName); },
        [handle](bool) {
          if (JUVAlertView* shown = handle.Get()) shown->Hide();
        });
    alert->ShowWithAnimation(true);
  }
  // Posted whether or not the alert could be made, so observers hear of the shortage either way.
  nlohmann::ordered_json info{{std::string(CurrencyTexts::NotificationSourceKey), std::string(MysteryBoxScreenTexts::NotEnoughSourceText)}};
  Center().PostNotificationWithDictionary(CurrencyTexts::NotEnoughCurrencyNotification, info);
}

void MysteryBoxControllerBuyMysteryBoxState::Confirm(const std::shared_ptr<MysteryBox>& box) {
  const bool token = currency_ == CurrencyType::Free;
  int64_t price = box->GetPriceForCurrentCurrencyType();
  if (count_ > 1) {
    const auto bundle = box->GetBundlePromo();
    price = bundle ? bundle->Price() : price * count_;
  }
  const std::string amount = token ? Text(MysteryBoxScreenTexts::TokenAmountKey) : GroupedWhole(price);
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  auto* body = navigation.UIViewFromClassName<CurrencyConfirmationView>(CurrencyConfirmationView::kClassName);
  JUVAlertView* alert = MakeAlert();
  if (!body || !alert) {
    JUVLog::Error("MysteryBoxController: the purchase confirmation could not be made");
    return;
  }
  body->GetUIComponents();
  body->InitWithFrame(std::string(), amount, currency_);
  // Passing false keeps the body's local placement, so it sits relative to the alert instead of
  // holding its old world position.
  body->transform()->SetParent(alert->transform(), false);
  controller_->currentAlert = ObjectMap::HandleOf(static_cast<UIView*>(alert));
  const std::weak_ptr<MysteryBoxControllerAbstractState> weak = weak_from_this();
  const auto bodyHandle = ObjectMap::HandleOf(static_cast<UIView*>(body));
  const auto alertHandle = ObjectMap::HandleOf(static_cast<UIView*>(alert));
  alert->InitWithTitle(
      ConfirmationTitle(*box), body, Text(token ? MysteryBoxScreenTexts::ConfirmKey : MysteryBoxScreenTexts::BuyKey), Text(MysteryBoxScreenTexts::CancelKey),
      [weak, box, bodyHandle, alertHandle](bool) {
        // Both views are hidden before the state is checked, so they go away even if the screen
        // has moved on. The box is captured with the callback: what is bought is the box the
        // player confirmed, whatever is selected by then.
        if (UIView* shown = alertHandle.Get()) shown->Hide();
        if (UIView* shown = bodyHandle.Get()) shown->Hide();
        auto self = std::static_pointer_cast<MysteryBoxControllerBuyMysteryBoxState>(weak.lock());
        if (self && self->IsCurrent()) self->Buy(box);
      },
      [](bool) {});
  if (UILabel* title = alert->TitleLabel.Get()) title->alignment = UILabelAlignment::Center;
  alert->ShowWithAnimation(true);
}

void MysteryBoxControllerBuyMysteryBoxState::Buy(const std::shared_ptr<MysteryBox>& box) {
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  if (auto* spinner = navigation.UIViewFromClassName<JUVActivityViewFullScreen>(kActivityViewFullScreenClassName)) {
    spinner->GetUIComponents();
    spinner->InitWithTitle(Text(MysteryBoxScreenTexts::PurchasingKey), std::string(), std::string(), true, false);
    spinner->Show();
    spinner_ = ObjectMap::HandleOf(static_cast<UIView*>(spinner));
  }
  // Sends the panels off and takes the buy buttons out of play, so a second purchase cannot be
  // started while the request is under way.
  controller_->AnimateViewsOut();
  // The answer may come after this state is gone. The weak reference lets both callbacks do
  // nothing then, and keeps the request from holding the state alive.
  const std::weak_ptr<MysteryBoxControllerAbstractState> weak = weak_from_this();
  VCWebMysteryBoxRequests::BuyMysteryBox(
      box->MysteryBoxID, count_, currency_,
      [weak](const nlohmann::ordered_json& reply) {
        if (auto self = std::static_pointer_cast<MysteryBoxControllerBuyMysteryBoxState>(weak.lock())) self->OnReply(reply);
      },
      [weak](const Error& error) {
        if (auto self = std::static_pointer_cast<MysteryBoxControllerBuyMysteryBoxState>(weak.lock())) {
          self->OnError(error.IntValue());
        }
      });
}

void MysteryBoxControllerBuyMysteryBoxState::OnReply(const nlohmann::ordered_json& reply) {
  // Hidden before the check below, so the full-screen spinner cannot stay on top of whatever state
  // has taken over. OnError does the same.
  if (UIView* spinner = spinner_.Get()) spinner->Hide();
  if (!IsCurrent()) return;
  std::vector<std::shared_ptr<MysteryBoxPayload>> payloads;
  const auto add = [&payloads](const nlohmann::ordered_json& item) {
    auto payload = item.is_object() ? NetworkUtility::DictionaryToManagedObject<MysteryBoxPayload>(item) : nullptr;
    if (payload) {
      payloads.push_back(std::move(payload));
    } else {
      JUVLog::Error("MysteryBoxController: a purchase reply item is not a box payload; it is skipped");
    }
  };
  // The reply may be one payload object or an array of them, and both end in the same list. A bad
  // item is logged and skipped without losing the others: an array of three with one unreadable
  // entry still yields two payloads.
  if (reply.is_object()) add(reply);
  if (reply.is_array()) {
    for (const auto& item : reply) add(item);
  }
  if (payloads.empty()) {
    // Nothing arrived to pay out: the generic error, and back to the selection.
    JUVLog::Error("MysteryBoxController: the purchase reply holds no box payload");
    OnError(0);
    return;
  }
  controller_->SetState(std::make_shared<MysteryBoxControllerDisburseContentsState>(std::move(payloads)));
}

void MysteryBoxControllerBuyMysteryBoxState::OnError(int32_t code) {
  if (UIView* spinner = spinner_.Get()) spinner->Hide();
  if (!IsCurrent()) return;
  const ErrorMessage message = ErrorMessageManager::SharedInstance().ErrorMessageByErrorCode(code);
  const std::weak_ptr<MysteryBoxControllerAbstractState> weak = weak_from_this();
  // Serves as the alert's callback and is also called directly when no alert can be made, so a
  // failed purchase still finds its way out of this state.
  const auto next = [weak, code](bool) {
    auto self = weak.lock();
    if (!self || !self->IsCurrent()) return;
    MysteryBoxController& controller = *static_cast<MysteryBoxControllerBuyMysteryBoxState*>(self.get())->controller_;
    if (code == MysteryBoxScreenTexts::BoxExpiredCode) {
      // An expired box cannot stay selected, so the list and selection are set up again before the
      // crates change. For other codes the same box remains and no crate animation is needed.
      controller.SetMysteryBoxListAndSelectedBox(-1);
      controller.SetState(std::make_shared<MysteryBoxControllerAnimationCrateChangeState>());
    } else {
      controller.SetState(std::make_shared<MysteryBoxControllerSelectMysteryBoxState>());
    }
  };
  JUVAlertView* alert = MakeAlert();
  if (!alert) {
    next(true);
    return;
  }
  alert->InitWithTitle(message.Title, message.Message, Text(MysteryBoxScreenTexts::OkKey), std::string(), next, nullptr);
  alert->ShowWithAnimation(true);
}

// ---- Payout and reveal -------------------------------------------------------------------------

void MysteryBoxControllerDisburseContentsState::Enter(MysteryBoxController& controller) {
  MysteryBoxControllerAbstractState::Enter(controller);
  const auto box = controller.SelectedMysteryBox();
  // Paid out before the crate opens: the reveal is only a show and can be cut short without
  // costing a prize, and BuildContents relies on the inventory already holding the new items. The
  // box ID falls back to 0 when no box is selected.
  MysteryBoxDisbursementHelper::DisburseMysteryBoxPayloads(payloads_, box ? box->MysteryBoxID : 0);
  controller.SetState(std::make_shared<MysteryBoxControllerAnimationCrateOpeningState>(payloads_));
}

std::vector<MysteryBoxContentInfo> MysteryBoxControllerShowMysteryBoxContentsState::BuildContents(
    const std::vector<std::shared_ptr<MysteryBoxPayload>>& payloads) {
  using Kind = Item::AwardableEnum;
  // Entries follow the payload order, and within each payload the main item comes first, then
  // boosts, then bonus prizes. Anything the factory makes no listable for is left out, so the
  // result can be empty even when there are payloads.
  std::vector<MysteryBoxContentInfo> contents;
  std::map<std::string, int32_t> pieceCounts;
  const auto pieceKey = [](const IInventoryItemMysteryBoxListable& listable) -> std::optional<std::string> {
    // Only car pieces get a key. Other items return nullopt and so keep the ItemCount their entry
    // was made with.
    const auto* piece = dynamic_cast<const InventoryItemCarPiece*>(&listable);
    if (!piece) return std::nullopt;
    return std::to_string(static_cast<int32_t>(piece->EnumID())) + std::to_string(piece->ID());
  };
  for (const auto& payload : payloads) {
    if (!payload) continue;
    if (const auto& item = payload->Item) {
      if (auto listable = MysteryBoxListableFactory::CreateIInventoryItemMysteryBoxListable(item->ItemType(),
                                                                                             item->ReferenceID(), 0)) {
        // The key is read before the move on the next line, which leaves listable empty.
        if (const auto key = pieceKey(*listable)) ++pieceCounts[*key];
        contents.emplace_back(std::move(listable), false);
      }
    }
    if (payload->Boosts > 0) {
      // Boosts have no item of their own, so the amount is passed in the place of the reference
      // ID. They are flagged as a bonus, like the bonus prizes.
      if (auto boosts = MysteryBoxListableFactory::CreateIInventoryItemMysteryBoxListable(Kind::Boosts, payload->Boosts, 0)) {
        contents.emplace_back(std::move(boosts), true);
      }
    }
    for (const auto& bonus : payload->BonusPrizes) {
      if (!bonus) continue;
      if (auto listable = MysteryBoxListableFactory::CreateIInventoryItemMysteryBoxListable(bonus->ItemType(),
                                                                                             bonus->ReferenceID(), 0)) {
        contents.emplace_back(std::move(listable), true);
      }
    }
  }
  const InventoryManager& inventory = InventoryManager::SharedInstance();
  for (auto& entry : contents) {
    if (!entry.Listable) continue;
    const auto key = pieceKey(*entry.Listable);
    if (!key) continue;
    auto count = pieceCounts.find(*key);
    if (count == pieceCounts.end()) continue;
    // The inventory already holds the whole win, so the total is walked back to what it was as
    // each piece arrived. With 5 held and 2 of them just won, the first shows 5 - 2 + 1 = 4; the
    // count then drops to 1 and the second shows 5 - 1 + 1 = 5.
    entry.ItemCount = inventory.GetTotalInventoryCountForItem(entry.Listable->EnumID(), entry.Listable->ID()) -
                      count->second + 1;
    --count->second;
  }
  return contents;
}

void MysteryBoxControllerShowMysteryBoxContentsState::Enter(MysteryBoxController& controller) {
  MysteryBoxControllerAbstractState::Enter(controller);
  contents_ = BuildContents(payloads_);
  if (contents_.empty()) {
    // Nothing to reveal: the crate closes at once.
    controller.FadeOutBlackBackground();
    controller.SetState(std::make_shared<MysteryBoxControllerAnimationCrateClosingState>());
    return;
  }
  ShowEntry();
}

void MysteryBoxControllerShowMysteryBoxContentsState::ShowEntry() {
  // Needs a non-empty list and an index inside it. Enter leaves early on an empty list, and the
  // index is raised only when a further entry exists.
  const auto& entry = contents_[static_cast<size_t>(revealIndex_)];
  // Picks the button's text: with three entries, indexes 0 and 1 offer the next item and index 2
  // gets the closing text.
  const bool more = revealIndex_ < static_cast<int32_t>(contents_.size()) - 1;
  const std::weak_ptr<MysteryBoxControllerAbstractState> weak = weak_from_this();
  controller_->FadeInMysteryBoxPayloadDisplay(entry.Listable, entry.IsBonus, entry.ItemCount,
                                              Text(more ? MysteryBoxScreenTexts::NextItemKey : MysteryBoxScreenTexts::LastItemKey), [weak] {
                                                auto self = weak.lock();
                                                if (self) {
                                                  static_cast<MysteryBoxControllerShowMysteryBoxContentsState*>(self.get())
                                                      ->ActionButtonPushed();
                                                }
                                              });
}

void MysteryBoxControllerShowMysteryBoxContentsState::ActionButtonPushed() {
  if (!IsCurrent()) return;
  InterfaceSounds::Get().PlayInterfaceSound();
  const std::weak_ptr<MysteryBoxControllerAbstractState> weak = weak_from_this();
  // Worked out once at the tap and captured, so the fade-out and the step after it agree on
  // whether this was the last entry. The index itself moves only when the fade is over.
  const bool more = revealIndex_ < static_cast<int32_t>(contents_.size()) - 1;
  controller_->FadeOutCurrentMysteryBoxPayloadDisplay(!more, [weak, more] {
    auto self = std::static_pointer_cast<MysteryBoxControllerShowMysteryBoxContentsState>(weak.lock());
    if (!self || !self->IsCurrent()) return;
    if (more) {
      ++self->revealIndex_;
      self->ShowEntry();
      return;
    }
    // The dark background stays up between entries and fades only after the last one, just before
    // the crate closes.
    self->controller_->FadeOutBlackBackground();
    self->controller_->SetState(std::make_shared<MysteryBoxControllerAnimationCrateClosingState>());
  });
}

// ---- Preview, close and exit ---------------------------------------------------------------------

void MysteryBoxControllerLoadPreviewState::Enter(MysteryBoxController& controller) {
  MysteryBoxControllerAbstractState::Enter(controller);
  controller.CleanUp();
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  auto* preview = navigation.UIViewFromClassName<JUVBaseOverlayView>(std::string(V::PreviewClassName));
  if (!preview || !previewEntry_) {
    JUVLog::Warning("MysteryBoxController: no preview screen; the entry is not shown");
    controller.SetState(std::make_shared<MysteryBoxControllerSelectMysteryBoxState>());
    return;
  }
  // Built only after the null test above, because it reads the entry's item.
  const MysteryBoxItemPreviewLoadConfig config(previewEntry_->ListableItem());
  preview->Initialize();
  NavigationData data = NavigationData::object();
  data.SetObject(std::string(V::PreviewBoxKey), previewBox_);
  data.SetObject(std::string(V::PreviewEntryKey), previewEntry_);
  // The box and entry are handed over before the push, so the preview already has them when it
  // comes on screen.
  preview->LoadWithData(data);
  auto* loading =
      navigation.UIViewFromClassName<LoadingUnityOverlayView>(NavigationCommander::kLoadingUnityOverlayViewClassName);
  // Unlike the preview, the loading view is optional here: if it could not be made, the null
  // pointer goes on to the push.
  if (loading) {
    loading->Initialize();
    NavigationData text = NavigationData::object();
    text[std::string(NavigationCommander::kLoadingTextDataKey)] = Text(MysteryBoxScreenTexts::PreviewLoadingKey);
    loading->LoadWithData(text);
  }
  navigation.PushUnityControllerWithSceneAction(UnityScenes::kGarage, false, preview, loading, true, &config);
}

void MysteryBoxControllerCloseState::Enter(MysteryBoxController& controller) {
  MysteryBoxControllerAbstractState::Enter(controller);
  // The pop can take down the controller and with it the last reference to this state while Enter
  // is still running; keep holds the object until the call returns.
  const auto keep = shared_from_this();
  NavigationCommander::SharedInstance().PerformPop();
}
