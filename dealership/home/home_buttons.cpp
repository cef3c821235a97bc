// The home screen's buttons: what each opens and with which data, the starter-pack button and its
// countdown, and the sell flow of the open row.
#include "dealership/home/home_view.h"

#include <string>

#include "app/loading/loading_finish_texts.h"
#include "app/unity/unity_helper.h"
#include "dealership/dealership_screen_parts.h"
#include "dealership/home/garage_organizer_view.h"
#include "dealership/home/home_neighbours.h"
#include "dealership/home/home_texts.h"
#include "dealership/home/my_cars_cell_view.h"
#include "dealership/showroom/dealership_view.h"
#include "dealership/showroom/showroom_texts.h"
#include "dealership/showroom/vc_dealership_tree_builders.h"
#include "dealership/showroom/vc_dealership_tree_nodes.h"
#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "foundation/game_timer.h"
#include "foundation/text_format.h"
#include "foundation/juv_log.h"
#include "garage/screen/vc_garage_upgrade_behavior.h"
#include "garage/tree/vc_garage_customize_tree_builder.h"
#include "garage/tree/vc_garage_part_upgrade_tree_builder.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/car_class.h"
#include "model/extra_login_info.h"
#include "model/reward_packages.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_car_business_extension.h"
#include "player/user_data_manager.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/interface_sounds.h"
#include "ui/navigation_commander.h"
#include "ui/screens/unity_pass_through_view.h"
#include "ui/view/currency_confirmation_view.h"
#include "ui/widgets/ui_event_button.h"

namespace S = ShowroomTexts;

namespace {

using DealershipScreenParts::ModalOpen;

// A screen made by class name and initialised; none (logged by the factory) when unregistered.
template <class TView = JUVBaseOverlayView>
TView* MakeScreen(const std::string& className) {
  // The class name picks the screen and TView is only the type the caller wants back, so the two
  // have to agree at each call.
  auto* view = NavigationCommander::SharedInstance().UIViewFromClassName<TView>(className);
  if (!view) {
    JUVLog::Warning("HomeView: no screen " + className + " to open");
    return nullptr;
  }
  // Initialised before it is handed out, so callers go straight on to LoadWithData or a push.
  view->Initialize();
  return view;
}

// Takes charge of a freshly built tree: it travels to the showroom inside the navigation data, or
// is cleared here when the screen can't be made, so callers have nothing to tidy up. The data must
// be loaded into the view before the push that shows it.
void OpenShowroom(const std::shared_ptr<VCDealershipTree>& tree, const std::shared_ptr<ITreeNode>& node) {
  auto* view = MakeScreen<DealershipView>(DealershipView::kClassName);
  if (!view) {
    tree->Clear();
    return;
  }
  NavigationData data = NavigationData::object();
  data.SetObject<VCDealershipTree>(S::DealershipTreeKey, tree);
  // A null node leaves the deep-link key out altogether, which is how the plain showroom button
  // opens the screen.
  if (node) data.SetObject<ITreeNode>(S::DealershipDeepLinkNodeKey, node);
  data[S::DealershipEntryModeKey] = S::DealershipEntryModeDefault;
  view->LoadWithData(data);
  auto* loading = MakeScreen(NavigationCommander::kLoadingUnityOverlayViewClassName);
  // The overlay is optional. Without it the push below still runs, with a null loading view.
  if (loading) {
    NavigationData text = NavigationData::object();
    text[std::string(LoadingFinishTexts::OverlayScreenNameKey)] = Localization::Get(HomeTexts::LoadingTextKey);
    loading->LoadWithData(text);
  }
  NavigationCommander::SharedInstance().PushUnityControllerWithSceneAction(UnityScenes::kShowroom, true, view, loading,
                                                                          true);
}

// Shows a message with a single confirm button: the cancel caption is empty and nobody listens for
// the answer.
void ShowHomeAlert(const std::string& title, const std::string& message) {
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
      NavigationCommander::kAlertViewClassName);
  if (!alert) return;
  // The cast gives the null a type, which selects the delegate form of InitWithTitle rather than
  // the callback form that OnSell uses.
  alert->InitWithTitle(title, message, Localization::Get(JUVAlertView::kConfirmCaptionKey), "",
                       static_cast<JUVAlertViewDelegate*>(nullptr));
  alert->ShowWithAnimation(true);
}

// Answers the login info's pack only while its state is None, and null when there is no login info
// or no pack. The end date isn't looked at here; ConfigureStarterPackButton and the countdown
// compare it themselves.
std::shared_ptr<StarterPack> OfferedStarterPack() {
  const std::shared_ptr<ExtraLoginInfo>& extras = UserDataManager::SharedInstance().ExtraLoginInfo;
  const std::shared_ptr<StarterPack> pack = extras ? extras->StarterPack : nullptr;
  return pack && pack->State == StarterPackState::None ? pack : nullptr;
}

}  // namespace

void HomeView::OnRace(UIEventButton* /*sender*/) {
  // Every button handler here starts with this test, so a press under an open modal does nothing.
  // It comes ahead of the sound, which keeps an ignored press silent.
  if (ModalOpen()) return;
  InterfaceSounds::Get().PlayInterfaceSoundForwards();
  MyCarsCellView* cell = CellAtIndex(selectedIndex_);
  // The call below is a toggle, so it is made only for a closed row; on an open one it would shut
  // the row instead. No cell at the selected index means nothing to open.
  if (cell && !cell->IsOpen()) {
    if (UIAccordionScrollCycler* list = CarList.Get()) list->ToggleOpenView(selectedIndex_, false);
  }
  if (auto* map = MakeScreen(HomeTexts::WorldMapViewClassName)) {
    NavigationCommander::SharedInstance().PushUnityControllerWithScene(UnityScenes::kWorldMap, true, map, nullptr);
  }
}

void HomeView::OnShowroom(UIEventButton* /*sender*/) {
  if (ModalOpen()) return;
  InterfaceSounds::Get().PlayInterfaceSoundForwards();
  OpenShowroom(VCDealershipTreeBuilder(-1).BuildTree(), nullptr);
}

void HomeView::OnStarterPack(UIEventButton* /*sender*/) {
  if (ModalOpen()) return;
  InterfaceSounds::Get().PlayInterfaceSoundForwards();
  // Fetched again at the press, because the pack's state may have changed since the button was
  // last configured. In that case the press ends here.
  const std::shared_ptr<StarterPack> pack = OfferedStarterPack();
  if (!pack) return;
  const CustomCar custom(pack);
  const std::shared_ptr<VCDealershipTree> tree = VCDealershipTreeBuilder(-1).BuildTree();
  // The path is the prefix followed directly by the car's number, so a CarID of 42 gives the
  // prefix and then "42". The node belongs to this tree, so both must be passed on together.
  const std::shared_ptr<ITreeNode> node = tree->FindTreeNodeByPath(std::string(HomeTexts::StarterPackPathPrefix) + std::to_string(custom.CarID));
  OpenShowroom(tree, node);
}

void HomeView::OnInventory(UIEventButton* /*sender*/) {
  if (ModalOpen()) return;
  InterfaceSounds::Get().PlayInterfaceSoundForwards();
  if (auto* view = MakeScreen(HomeTexts::InventoryViewClassName)) {
    NavigationCommander::SharedInstance().PushUnityControllerWithSceneAction(UnityScenes::kGarage, true, view, nullptr,
                                                                            false);
  }
}

void HomeView::OnShipyard(UIEventButton* /*sender*/) {
  if (ModalOpen()) return;
  InterfaceSounds::Get().PlayInterfaceSoundForwards();
  HomeStore::Get().LoadMysteryBoxController(-1);
}

void HomeView::OnGoals(UIEventButton* /*sender*/) {
  if (ModalOpen()) return;
  InterfaceSounds::Get().PlayInterfaceSoundForwards();
  NavigationCommander::SharedInstance().LoadControllerWithClassNameAction(HomeTexts::GoalsViewClassName, NavigationData(),
                                                                          true, true, false);
}

void HomeView::OnUnity(UIEventButton* /*sender*/) {
  if (ModalOpen()) return;
  InterfaceSounds::Get().PlayInterfaceSound();
  if (auto* view = MakeScreen(UnityPassThroughView::kClassName)) {
    NavigationCommander::SharedInstance().PushUnityControllerWithSceneAction(UnityScenes::kGarage, false, view, nullptr,
                                                                            false);
  }
}

void HomeView::OnEarn(UIEventButton* /*sender*/) {
  if (ModalOpen()) return;
  if (GameObject* menu = EarnMenu.Get()) menu->SetActive(!menu->activeSelf());
}

void HomeView::OnWatchVideos(UIEventButton* /*sender*/) {
  if (ModalOpen()) return;
  // Closed before leaving, so the menu isn't still standing open when the player comes back to
  // this screen.
  if (GameObject* menu = EarnMenu.Get()) menu->SetActive(false);
  NavigationData data = NavigationData::object();
  data[std::string(VideoAdsScreenKeys::PayoutType)] = 0;
  data[std::string(VideoAdsScreenKeys::PopAfterVideo)] = false;
  data[std::string(VideoAdsScreenKeys::CheckAgainAfterVideo)] = true;
  data[HomeTexts::VideoStoreFirstKey] = true;
  data[HomeTexts::VideoStoreSecondKey] = false;
  data[std::string(VideoAdsScreenKeys::ReturnScreen)] = HomeTexts::CurrencyControllerClassName;
  NavigationCommander::SharedInstance().LoadControllerWithClassName(HomeTexts::VideoAdsControllerClassName, data);
}

void HomeView::OnShowOfferwall(UIEventButton* /*sender*/) {
  if (ModalOpen()) return;
  if (GameObject* menu = EarnMenu.Get()) menu->SetActive(false);
  HomeStore::Get().LaunchOfferWall(HomeTexts::OfferWallPlacement);
}

// Shared by the upgrade and customize buttons, which differ only in the tree builder and the
// title. LoadCar has to run first, since the builders take currentUserCar_ as it stands after that
// call.
void HomeView::OpenUpgradeScreen(bool customize) {
  LoadCar();
  std::unique_ptr<VCGarageBaseTreeBuilder> builder;
  if (customize) builder = std::make_unique<VCGarageCustomizeTreeBuilder>(currentUserCar_);
  else builder = std::make_unique<VCGaragePartUpgradeTreeBuilder>(currentUserCar_);
  const std::shared_ptr<SingleSelectionTree> tree = builder->BuildTree();
  // Fetched without MakeScreen, so Initialize() is not called here; Load hands over the tree and
  // the title instead.
  auto* screen = NavigationCommander::SharedInstance().UIViewFromClassName<VCGarageUpgradeBehavior>(
      VCGarageUpgradeBehavior::kClassName);
  if (!screen) {
    JUVLog::Warning(std::string("HomeView: no screen ") + VCGarageUpgradeBehavior::kClassName + " to open");
    // The tree was built before the screen was known to exist, so it is cleared on this way out,
    // as in OpenShowroom.
    if (tree) tree->Clear();
    return;
  }
  screen->Load(tree, nullptr, Localization::Get(customize ? HomeTexts::CustomizeTitleKey : HomeTexts::UpgradeTitleKey));
  NavigationCommander::SharedInstance().PushUnityControllerWithSceneAction(UnityScenes::kGarage, true, screen, nullptr,
                                                                          false);
}

void HomeView::OnUpgrade(UIEventButton* /*sender*/) {
  if (ModalOpen()) return;
  InterfaceSounds::Get().PlayInterfaceSound();
  OpenUpgradeScreen(false);
}

void HomeView::OnCustomize(UIEventButton* /*sender*/) {
  if (ModalOpen()) return;
  InterfaceSounds::Get().PlayInterfaceSound();
  OpenUpgradeScreen(true);
}

void HomeView::OnRepair(UIEventButton* /*sender*/) {
  if (ModalOpen()) return;
  InterfaceSounds::Get().PlayInterfaceSoundForwards();
  auto* view = MakeScreen(HomeTexts::MaintenanceViewClassName);
  // The screen is told which car to show by id, so without a current car it is not pushed.
  if (!view || !currentUserCar_) return;
  NavigationData data = NavigationData::object();
  data[std::string(HomeTexts::UserCarIDKey)] = currentUserCar_->UserCarID;
  view->LoadWithData(data);
  NavigationCommander::SharedInstance().PushUnityControllerWithSceneAction(UnityScenes::kGarage, true, view, nullptr,
                                                                          false);
}

// ---- Starter pack ------------------------------------------------------------------------------

void HomeView::ConfigureStarterPackButton() {
  // Can be called again whenever the offer may have changed: it works out the state afresh and
  // sets button, replacement and timer to match.
  const std::shared_ptr<StarterPack> pack = OfferedStarterPack();
  // Strictly later than now: with an EndDate of 1000 the pack is offered at 999.5 and no longer at
  // 1000.
  const bool offered = pack && static_cast<double>(pack->EndDate) > GameTimer::SharedInstance().GetTime();
  // The old timer goes first in every case, so repeated calls never leave two ticking and a
  // withdrawn offer leaves none.
  starterPackTimer_.Delete();
  if (StarterPackButton) StarterPackButton->gameObject()->SetActive(offered);
  // Always the opposite of the button, so one of the two fills the place.
  if (StarterPackReplacement) StarterPackReplacement->gameObject()->SetActive(!offered);
  if (offered) {
    // The callback holds a bare this, so the timer must not outlive the view.
    starterPackTimer_ = UnityTimer::StartTimer([this] { UpdateStarterPackTimeLabel(); }, kStarterPackTickMs,
                                               kStarterPackTickMs);
  }
}

// Runs on each timer tick. Once the pack is no longer offered, or the label is gone, the tick
// leaves the text alone.
void HomeView::UpdateStarterPackTimeLabel() {
  const std::shared_ptr<StarterPack> pack = OfferedStarterPack();
  UILabel* label = StarterPackCountdown.Get();
  if (!pack || !label) return;
  // With an EndDate of 5000, time 4990 leaves 10 to format, while time 5000 leaves 0 and takes the
  // expired branch.
  const double remaining = static_cast<double>(pack->EndDate) - GameTimer::SharedInstance().GetTime();
  if (remaining > 0) {
    label->SetText(GameTimer::ConvertTimeToString(remaining, true));
  } else {
    // The timer isn't stopped here, so later ticks set the same colour and text again until the
    // button is next configured.
    label->color = Color{1.0f, 0.0f, 0.0f, 1.0f};
    label->SetText(Localization::Get(HomeTexts::StarterPackExpiredKey));
  }
}

// ---- Sell --------------------------------------------------------------------------------------

void HomeView::OnSell(UIEventButton* /*sender*/) {
  if (ModalOpen()) return;
  InterfaceSounds::Get().PlayInterfaceSound();
  UserDataManager& store = UserDataManager::SharedInstance();
  // The player must keep a car: a count of 2 goes on to the next check, a count of 1 or 0 stops
  // here.
  if (store.UserCarCountAvailbleForPinkSlip() <= 1) {
    ShowHomeAlert("", Localization::Get(HomeTexts::OnlyCarKey));
    return;
  }
  const std::shared_ptr<CarClass> campaignClass = store.GetCurrentCampaignCarClass();
  // Either condition is enough. A completed campaign class settles it without asking about the
  // car; with no campaign class the first half is skipped and the store is asked with a null
  // class.
  const bool allowed = (campaignClass && store.HasCompletedCampaignClass(*campaignClass)) ||
                       store.AllowedToSellUserCar(UsersCurrentCar(), campaignClass.get());
  if (!allowed) {
    ShowHomeAlert(Localization::Get(HomeTexts::SellRefusedTitleKey), Localization::Get(HomeTexts::SellRefusedMessageKey));
    return;
  }
  if (!currentUserCar_) return;
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  auto* content = navigation.UIViewFromClassName<CurrencyConfirmationView>(CurrencyConfirmationView::kClassName);
  auto* alert = navigation.UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
  if (!alert) return;
  const std::shared_ptr<Car> catalogue = currentUserCar_->Deliverable();
  // A car without a catalogue entry gets an empty name in the question.
  const std::string name = catalogue ? BusinessExtension::CarBusinessExtension::MakeAndModel(*catalogue) : std::string();
  if (content) {
    // The price is worked out for display only; the sale itself passes just the car to the store.
    content->InitWithFrame(FormatPlaceholders(Localization::Get(HomeTexts::SellQuestionKey), {name}),
                           std::to_string(BusinessExtension::UserCarBusinessExtension::SalePrice(*currentUserCar_)),
                           false);
  }
  // The alert is answered later, when this view may already be gone. The handle then gives null
  // and the confirmation does nothing, where a captured this would dangle.
  Handle<HomeView> self = ObjectMap::HandleOf(this);
  alert->InitWithTitle("", content, Localization::Get(HomeTexts::SellButtonKey), Localization::Get(JUVAlertView::kCancelCaptionKey),
                       [self](bool) {
                         if (HomeView* home = self.Get()) home->SellCurrentCar();
                       },
                       nullptr);
  alert->ShowWithAnimation(true);
}

// Runs when the player confirms. The order matters: sell, read the store again, find the new
// selection, fix the old cell, and reload the list last.
void HomeView::SellCurrentCar() {
  // Tested again because time has passed since OnSell opened the alert.
  if (!currentUserCar_) return;
  UserDataManager& store = UserDataManager::SharedInstance();
  store.SellCar(currentUserCar_);
  // Read after the sale, so it is the car the store now holds as current.
  currentUserCar_ = UsersCurrentCar();
  myData_ = store.OrderedUserCars();
  // Must follow the list fetch, which can change the saved order. If the order was InTheShop and
  // the only such car was just sold, the filter keeps nothing, the saved order falls back to 0,
  // and the marked button has to follow.
  if (GarageOrganizerView* organizer = organizer_.Get()) organizer->SetButtonSelectedFromPlayerPrefs();
  const int old = selectedIndex_;
  // Stays -1 when there is no current car, or when the saved order filters that car out of the
  // list.
  selectedIndex_ = -1;
  if (currentUserCar_) {
    for (size_t i = 0; i < myData_.size(); ++i) {
      // Matched by id, not by pointer. With ids 7, 9 and 12 in the list and 12 current, the index
      // becomes 2.
      if (myData_[i] && myData_[i]->UserCarID == currentUserCar_->UserCarID) selectedIndex_ = static_cast<int>(i);
    }
  }
  // Called only once the current car and its index agree again.
  LoadCar();
  // If row 3 was sold and the new current car is at row 0, cell 3 loses its mark here. An
  // unchanged index keeps its cell selected.
  if (old != selectedIndex_) {
    if (MyCarsCellView* cell = CellAtIndex(old)) {
      cell->set_IsSelected(false);
      cell->UpdateCarState();
    }
  }
  // Last, because the step above still looks up the cell by its index from before the sale.
  CleanReloadScrollView();
}
