/*
 * Reads how far a start has come from the game's live singletons. Check asks them afresh on each
 * call through the small predicates below and combines the answers with two notification counters,
 * the only state a watcher keeps between calls. Step takes another path: CurrentLoadingStep picks
 * a child of the loading chain, and NameLoadingStep turns its class and position into a step
 * number and name. OpenAlert and OpenNotices walk the same popups and split the alerts by whether
 * SuccessNotice is empty.
 */
#include "tools/velocare/home_state.h"

#include <array>
#include <typeinfo>

#include "app/loading/juv_loading_manager.h"
#include "app/loading/loading_texts.h"
#include "app/loading/vc_unity_loading_claim_pending_race_process.h"
#include "app/loading/vc_unity_loading_clear_asset_bundle_cache.h"
#include "app/loading/vc_unity_loading_finalize_process.h"
#include "app/loading/vc_unity_loading_init_process.h"
#include "app/loading/vc_unity_loading_load_sound.h"
#include "app/loading/vc_unity_loading_localization_process.h"
#include "app/loading/vc_unity_loading_precalculate_process.h"
#include "app/loading/vc_unity_loading_start_download_process.h"
#include "app/loading/vc_unity_loading_static_data_process.h"
#include "app/loading/vc_unity_loading_user_process.h"
#include "app/serial_process_manager.h"
#include "app/unity/unity_comm_manager.h"
#include "car/sprite/car_definition.h"
#include "car/sprite/car_sprite.h"
#include "engine/ui/ui_label.h"
#include "foundation/utilities.h"
#include "foundation/vc_game_one_second_notifier.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_car_list_rules.h"
#include "net/juv_network_socket_constants.h"
#include "net/juv_network_socket_manager.h"
#include "player/user_data_manager.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navbar/nav_bar_states.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/ui_screens.h"

namespace {

// The names of the twelve fixed steps, by number.
constexpr std::array<const char*, 12> kStepNames = {
    "server time",      "asset cache",       "static data",     "log-in",
    "localisation",     "download count",    "download progress on", "start downloads",
    "load sounds",      "download progress off", "pending race", "final set-up"};

// The fixed step a running child is, by its class; 0 when the class alone does not tell (the
// three block steps).
int FixedStepOf(const AbstractProcess& step) {
  // Steps 7, 9 and 10 have no class of their own here, so they fall through to 0 and the caller
  // works them out from the child's position.
  if (dynamic_cast<const VCUnityLoadingInitProcess*>(&step)) return 1;
  if (dynamic_cast<const VCUnityLoadingClearAssetBundleCache*>(&step)) return 2;
  if (dynamic_cast<const VCUnityLoadingStaticDataProcess*>(&step)) return 3;
  if (dynamic_cast<const VCUnityLoadingUserProcess*>(&step)) return 4;
  if (dynamic_cast<const VCUnityLoadingLocalizationProcess*>(&step)) return 5;
  if (dynamic_cast<const VCUnityLoadingPrecalcualteDownloadRequirementsProcess*>(&step)) return 6;
  if (dynamic_cast<const VCUnityLoadingStartDownloadProcess*>(&step)) return 8;
  if (dynamic_cast<const VCUnityLoadingClaimPendingRaceProcess*>(&step)) return 11;
  if (dynamic_cast<const VCUnityLoadingFinalizeProcess*>(&step)) return 12;
  return 0;
}

bool HomeOnMainStack() {
  const NavigationItemList* stack = NavigationCommander::SharedInstance().MainStack();
  // Exactly one item: a second screen pushed over the garage means the game is no longer at home,
  // even though the home item is still at the front.
  if (!stack || stack->Count() != 1) return false;
  const NavigationItem& item = stack->items().front();
  return item.IsSceneItem() && item.Scene == UnityScenes::kGarage &&
         NavigationCommander::IsScreen(item.OverlayView.Get(), NavigationCommander::kHomeViewClassName);
}

bool TopBarShowsPlayer() {
  // The cast gives null both for no bar and for a bar of another class, so either one reads as not
  // showing the player.
  const auto* bar = dynamic_cast<const NavigationBarUpgraded*>(AppDelegateUI::Current().NavigationBar.Get());
  return bar && bar->gameObject()->activeSelf() &&
         dynamic_cast<const NavBarUserState*>(bar->CurrentState.get()) != nullptr;
}

// The top bar's cash and gems labels show the player's balances (a new bar shows 0 until the
// player's data reaches it).
bool TopBarShowsBalances() {
  const auto* bar = dynamic_cast<const NavigationBarUpgraded*>(AppDelegateUI::Current().NavigationBar.Get());
  const std::shared_ptr<User> user = UserDataManager::SharedInstance().User();
  if (!bar || !user) return false;
  const UILabel* cash = bar->CashLabel.Get();
  const UILabel* gems = bar->GemsLabel.Get();
  // The labels are compared as text, so the balances go through FormatNumber first. A raw number
  // would not match a label that carries formatting.
  return cash && gems && cash->text() == UtilityFunctions::FormatNumber(user->Coins()) &&
         gems->text() == UtilityFunctions::FormatNumber(user->Points());
}

bool MainSocketReady() {
  const auto socket = JUVNetworkSocketManager::Instance().GetSocket(
      std::string(JUVNetworkSocketConstants::MainSocketName));
  // A socket not made yet counts as not ready, the same as one that is closed or still connecting.
  return socket && !socket->IsClosed() && socket->State() == JUVNetworkSocketState::Ready;
}

// Scene 2 is up with a car in slot 0, the bridge has nothing left to do, and the home view (not
// the loading overlay) is the overlay shown.
bool GarageRequestFinished() {
  UnityCommManager& bridge = UnityCommManager::SharedInstance();
  // A loaded scene is not enough: a busy bridge or a queued request means work is still to come,
  // and an empty slot 0 means no car has been placed.
  if (bridge.CurrentUnityScene != UnityScenes::kGarage || bridge.isBusy() ||
      !bridge.requestQueue().empty() || !bridge.UnityCarSpriteFromPos(0)) {
    return false;
  }
  const NavigationItemList* stack = NavigationCommander::SharedInstance().MainStack();
  if (!stack || stack->Count() == 0) return false;
  // The top item is taken here, not the front one as in HomeOnMainStack, because the overlay on
  // show is compared with the overlay of the topmost screen.
  const UIView* overlay = stack->items().back().OverlayView.Get();
  return overlay && AppDelegateUI::Current().get_OverlayView() == overlay;
}

// The player's current car, and whether slot 0 shows it loaded.
GarageCar GarageCarState() {
  GarageCar state;
  // Only a signed-in player: asking for User() would make a blank one before the log-in.
  const auto user = UserDataManager::SharedInstance().SignedInUser();
  // Both early returns leave carId at 0 and loaded false, which Text words as no garage car.
  if (!user) return state;
  const auto car = BusinessExtension::UserBusinessExtension::CurrentUserCar(user.get());
  if (!car) return state;
  state.carId = car->CarID;
  const CarSprite* slot0 = UnityCommManager::SharedInstance().UnityCarSpriteFromPos(0);
  // The slot may hold a loaded car that is not the current one, so its definition must carry the
  // same id as well.
  state.loaded = slot0 && slot0->IsCarLoaded() && slot0->definition &&
                 slot0->definition->carID() == car->CarID;
  return state;
}

}  // namespace

std::string GarageCar::Text() const {
  // An id of 0 decides the text alone; loaded is not looked at.
  if (carId == 0) return "no garage car";
  return "garage car " + std::to_string(carId) + (loaded ? " loaded" : " not loaded");
}

std::string HomeState::Missing() const {
  std::string text;
  // Adds a name only for a condition that failed, with a comma before all but the first: with just
  // the stack and the tick unmet the text is "no home screen, no one-second tick". The conditions
  // listed must stay the same as those in HomeState::AtHome, or a run could stop without naming
  // its reason.
  const auto add = [&](bool met, const char* name) {
    if (met) return;
    if (!text.empty()) text += ", ";
    text += name;
  };
  add(loadingFinished, "loading not finished");
  add(homeOnStack, "no home screen");
  add(topBarShowsPlayer, "top bar not showing the player state");
  add(topBarShowsBalances, "top bar not showing the player's cash and gems");
  add(mainSocketReady, "main socket not ready");
  add(tickRunning, "no one-second tick");
  return text;
}

std::string LoadingStepName::Text() const {
  if (number == 0) return name;
  std::string text = "step " + std::to_string(number) + " (" + name;
  // Only a sound download sets soundCount, so other steps show the name alone in the brackets.
  if (soundCount > 0) text += " " + std::to_string(soundIndex) + " of " + std::to_string(soundCount);
  return text + ")";
}

LoadingStepName NameLoadingStep(const AbstractProcess* running, int index, int totalCount) {
  LoadingStepName step;
  if (!running) {
    step.name = "no start-up step (the loading chain has not started)";
    return step;
  }
  // Whatever the chain holds beyond the twelve fixed steps is sound downloads: 25 children make 13
  // sounds.
  const int sounds = totalCount - static_cast<int>(kStepNames.size());
  // Sound downloads are tested before the fixed steps, since FixedStepOf would return 0 for one
  // and its position would then be read as a block step's.
  if (dynamic_cast<const VCUnityLoadingLoadSound*>(running)) {
    step.number = 8;
    step.name = "sound download";
    // Index 8 gives sound 1 and, with 13 sounds, index 20 gives sound 13.
    step.soundIndex = index - 7;  // the first sound download is the ninth child
    step.soundCount = sounds;
    return step;
  }
  int number = FixedStepOf(*running);
  // With 13 sounds, index 6 gives step 7, index 21 gives 21 - 13 + 1 = 9 and index 22 gives 10.
  // Adding or moving a fixed step changes this sum, the numbers in FixedStepOf and kStepNames
  // together.
  if (number == 0) {
    // A block step: 7 before the sound downloads, 9 and 10 after them.
    number = index < 7 ? index + 1 : index - sounds + 1;
  }
  // Keeps the lookup in kStepNames within its bounds when a child of an unknown class stands at an
  // unexpected place. The number stays 0 then, so Text prints the name alone.
  if (number < 1 || number > static_cast<int>(kStepNames.size())) {
    step.name = "a step outside the start-up list";
    return step;
  }
  step.number = number;
  step.name = kStepNames[static_cast<size_t>(number - 1)];
  return step;
}

LoadingStepName CurrentLoadingStep(EmptyParentProcess* chain) {
  // With a null child the index and the count are not read, so the zeros carry no meaning.
  if (!chain) return NameLoadingStep(nullptr, 0, 0);
  SerialProcessManager& children = chain->Manager();
  const AbstractProcess* running =
      children.runningProcesses().empty() ? nullptr : children.runningProcesses().front().get();
  // Between two steps (the 0 ms hop) the next one is the step the chain is on.
  if (!running && !children.queuedProcesses().empty()) running = children.queuedProcesses().front().get();
  // Nothing runs and nothing is queued, so there is no child to name, and the number is left at 0.
  if (!running) {
    LoadingStepName step;
    step.name = "the end of the start-up chain";
    return step;
  }
  // Children run one at a time, so the one running (or next) is the one after those finished.
  return NameLoadingStep(running, children.completedCount(), children.totalCount());
}

HomeStateWatcher::HomeStateWatcher() {
  // The watcher must exist before the game loads: AppLoadedNotification is only counted, so one
  // posted earlier would be missed and loadingFinished would stay false.
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&HomeStateWatcher::AppLoaded>(this, LoadingTexts::AppLoadedNotification);
  center.AddObserver<&HomeStateWatcher::Tick>(this, VCGameOneSecondNotifier::OneSecondTickNotification);
}

HomeStateWatcher::~HomeStateWatcher() { NSNotificationCenter::DefaultCenter().RemoveObserver(this); }

HomeState HomeStateWatcher::Check() const {
  HomeState state;
  JUVLoadingManager& loading = JUVLoadingManager::SharedInstance();
  if (const auto& chain = loading.GameLoadingProcess) {
    SerialProcessManager& children = chain->Manager();
    // An empty chain has 0 of 0 children completed, so the count must be above 0 before the two
    // are compared. The reload flag is needed too, because appLoaded_ is never set back and still
    // counts the load before a reload.
    state.loadingFinished = children.totalCount() > 0 &&
                            children.completedCount() == children.totalCount() &&
                            appLoaded_ > 0 && !loading.IsReloading;
  }
  state.homeOnStack = HomeOnMainStack();
  state.topBarShowsPlayer = TopBarShowsPlayer();
  state.topBarShowsBalances = TopBarShowsBalances();
  state.mainSocketReady = MainSocketReady();
  // A running notifier is not enough: at least one tick must have reached this watcher since it
  // was made.
  state.tickRunning = VCGameOneSecondNotifier::IsRunning() && ticks_ > 0;
  state.sceneRequestFinished = GarageRequestFinished();
  state.garageCar = GarageCarState();
  return state;
}

std::optional<FailureAlert> HomeStateWatcher::OpenAlert() const {
  const auto popups = NavigationCommander::SharedInstance().ManagedPopups();
  // Walks from the back so that the newest alert wins. Success notices and other popups are passed
  // over, so a failure lying under one is still found.
  for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
    const auto* alert = dynamic_cast<const JUVAlertView*>(*it);
    if (alert && alert->SuccessNotice.empty()) return FailureAlert{alert->Title, alert->Message};
  }
  return std::nullopt;
}

std::vector<std::string> HomeStateWatcher::OpenNotices() const {
  std::vector<std::string> notices;
  // Walks forward, which gives the oldest-first order, and keeps just the alerts that OpenAlert
  // skips.
  for (const AbstractPopup* popup : NavigationCommander::SharedInstance().ManagedPopups()) {
    const auto* alert = dynamic_cast<const JUVAlertView*>(popup);
    if (alert && !alert->SuccessNotice.empty()) notices.push_back(alert->SuccessNotice);
  }
  return notices;
}

LoadingStepName HomeStateWatcher::Step() const {
  // Before the loading chain exists the pointer is null, and the result says that the chain has
  // not started.
  return CurrentLoadingStep(JUVLoadingManager::SharedInstance().GameLoadingProcess.get());
}
