/*
 * Finishes the start-up: step 11 settles a race left pending, and step 12 replaces the start-up
 * screen with the first playable scene. Step 11 sends the claim and, on failure, sends it again
 * after a delay until it succeeds or the step is aborted; its alive_ flag shuts out late answers.
 * Step 12 runs the optional set-up slots in a fixed order, then takes one of three ways: the
 * tutorial race, the dealership or the garage with the home view. All three end in
 * SceneLoadingComplete, the tutorial's only after its overlay is dismissed.
 */
#include <memory>
#include <string>

#include "api/vc_web_race_requests.h"
#include "app/loading/juv_loading_manager.h"
#include "app/loading/loading_controller.h"
#include "app/loading/loading_finish_slots.h"
#include "app/loading/loading_slots.h"
#include "app/loading/loading_finish_texts.h"
#include "app/loading/loading_texts.h"
#include "app/loading/vc_unity_loading_claim_pending_race_process.h"
#include "app/loading/vc_unity_loading_finalize_process.h"
#include "app/unity/steps/scene_step_texts.h"
#include "app/unity/unity_comm_manager.h"
#include "app/unity/unity_scenes.h"
#include "engine/localization.h"
#include "foundation/slot_installation.h"
#include "foundation/vc_game_one_second_notifier.h"
#include "model/extra_login_info.h"
#include "model/ss_race.h"
#include "model/ss_user.h"
#include "model/ss_user_car.h"
#include "model/user.h"
#include "model/user_car.h"
#include "player/user_data_manager.h"
#include "race/live_race_services.h"
#include "staticdata/static_data_manager.h"
#include "ui/navigation_commander.h"
#include "ui/screens/juv_base_overlay_view.h"

// ---- Step 11 ----

VCUnityLoadingClaimPendingRaceProcess::~VCUnityLoadingClaimPendingRaceProcess() { *alive_ = false; }

// Needs a user in the store, since the pending race is read from it. An empty PendingRaceID means
// nothing to claim: the data is updated, locked cars are removed and the step completes at once.
void VCUnityLoadingClaimPendingRaceProcess::Process() {
  HoldForCompletion();
  BreadCrumb(LoadingFinishTexts::PendingRaceStart);
  StepLabel(LoadingFinishTexts::PendingRaceStepKey);
  UserDataManager& store = UserDataManager::SharedInstance();
  if (!store.User()->PendingRaceID.empty()) {
    ClaimPendingRace();
    return;
  }
  store.DataUpdate();
  store.RemoveAllLockedCars();
  Complete();
}

void VCUnityLoadingClaimPendingRaceProcess::ClaimPendingRace() {
  retry_.Detach();  // the timer that called this has fired
  // Answers may arrive after the step is destroyed or finished. The weak pointer covers the first
  // case; the flag it points to, set to false on success and on abort, covers the second.
  std::weak_ptr<bool> alive = alive_;
  VCWebRaceRequests::RaceFinish(
      UserDataManager::SharedInstance().User()->PendingRaceID, false, false, false, 0, 0.0,
      [this, alive](std::optional<Error> error) {
        if (auto live = alive.lock(); live && *live) ClaimPendingRaceFailure(error);
      },
      [this, alive](std::shared_ptr<SSRace> race, std::shared_ptr<UserCar> car) {
        if (auto live = alive.lock(); live && *live) ClaimPendingRaceSuccess(race, car);
      });
}

void VCUnityLoadingClaimPendingRaceProcess::ClaimPendingRaceSuccess(const std::shared_ptr<SSRace>& race,
                                                                    const std::shared_ptr<UserCar>& car) {
  BreadCrumb(LoadingFinishTexts::PendingRaceClaimed);
  ApplyFinishedPendingRace(race, car);
  // A retry timer must not outlive the success, or it would claim the same race again.
  ClearPendingTimer();
  *alive_ = false;  // a late second answer changes nothing
  Complete();
}

void VCUnityLoadingClaimPendingRaceProcess::ApplyFinishedPendingRace(const std::shared_ptr<SSRace>& race,
                                                                     const std::shared_ptr<UserCar>& car) {
  ServiceSlot<LiveRaceChallengeService>::Get().HandleClaim(race, car);
  UserDataManager& store = UserDataManager::SharedInstance();
  if (race && store.User()) {
    const std::string& me = store.User()->UserID;
    // Picks the player's own side of the race. If the player's id equals ChallengeUser's, the car
    // is ChallengeSSUserCar; otherwise, also when ChallengeUser is null, it is
    // BeingChallengedSSUserCar.
    const bool challenger = race->ChallengeUser && race->ChallengeUser->UserID == me;
    const std::shared_ptr<SSUserCar>& side = challenger ? race->ChallengeSSUserCar : race->BeingChallengedSSUserCar;
    if (side) {
      // Unlocked before RemoveAllLockedCars runs below; in the other order the player's car would
      // still be locked at that point.
      if (std::shared_ptr<UserCar> mine = store.GetUserCarForUserCarID(side->UserCarID)) mine->Lock = false;
    }
  }
  store.DataUpdate();
  store.RemoveAllLockedCars();
}

// Treats all errors alike and sets no limit on the attempts: the step stays held and claims again
// after kRetryMs. The old timer is cleared first, so at most one retry is waiting.
void VCUnityLoadingClaimPendingRaceProcess::ClaimPendingRaceFailure(const std::optional<Error>& /*error*/) {
  BreadCrumb(LoadingFinishTexts::PendingRaceFailed);
  StepLabel(LoadingFinishTexts::PendingRaceRetryKey);
  ClearPendingTimer();
  retry_ = UnityTimer::StartTimer([this] { ClaimPendingRace(); }, kRetryMs);
}

void VCUnityLoadingClaimPendingRaceProcess::ClearPendingTimer() { retry_.Delete(); }

void VCUnityLoadingClaimPendingRaceProcess::Abort() {
  // Stops a waiting retry; the flag set next makes the answer to a request already under way have
  // no effect.
  ClearPendingTimer();
  *alive_ = false;
  LoadingStep::Abort();
}

// ---- Step 12 ----

namespace {
// The race scene of every race kind, where the tutorial race runs.
constexpr UnityScene kRaceScene = 30;

template <class T>
T* MakeView(std::string_view className) {
  return NavigationCommander::SharedInstance().UIViewFromClassName<T>(std::string(className));
}
}  // namespace

void VCUnityLoadingFinalizeProcess::Process() {
  HoldForCompletion();
  const LoadingFinishSlots& slots = LoadingFinishSlotsOf();
  JUVLoadingManager& manager = Manager();
  BreadCrumb(LoadingFinishTexts::FinalizeStart);
  StepLabel(LoadingFinishTexts::FinalizeStepKey);
  if (manager.loadingController) {
    LoadingController* screen = manager.loadingController;
    // Cleared before the screen is destroyed, so code that checks this pointer no longer writes
    // into a screen on its way out.
    manager.loadingController = nullptr;
    screen->DestroyScreen();
  }
  VCGameOneSecondNotifier::StartNotifier();
  if (slots.ConfigureChat) slots.ConfigureChat();
  NSNotificationCenter::DefaultCenter().PostNotification(LoadingTexts::AppLoadedNotification);
  NavigationCommander& screens = NavigationCommander::SharedInstance();
  if (LoadingSlotsOf().SetNavBarBaseState) LoadingSlotsOf().SetNavBarBaseState(0);
  UserDataManager& store = UserDataManager::SharedInstance();
  // ExtraLoginInfo may be null, so it is tested before NewUser is read; the slot is tested last
  // because it may be empty.
  if (store.ExtraLoginInfo && store.ExtraLoginInfo->NewUser && slots.AutocreateLicense) slots.AutocreateLicense();
  manager.ClearReloadGameServicesInfo();
  if (slots.SignInGameServices) slots.SignInGameServices();
  if (slots.InitOffers) slots.InitOffers();
  if (slots.TurfWarToInit) slots.TurfWarToInit();

  if (slots.TutorialIsActive && slots.TutorialIsActive()) {
    auto* overlay = MakeView<JUVBaseOverlayView>(LoadingFinishTexts::TutorialRaceOverlayClassName);
    auto* loadingOverlay = MakeView<JUVBaseOverlayView>(LoadingFinishTexts::TutorialLoadingOverlayClassName);
    if (slots.SetTutorialOverlay) slots.SetTutorialOverlay(overlay);
    screens.LoadUnityControllerWithScene(kRaceScene, false, overlay, loadingOverlay);
    // In this branch the step stays held after Process returns. The overlay's dismissal calls
    // SceneLoadingComplete, and until then IsReloading is not reset.
    NSNotificationCenter::DefaultCenter().AddObserver<&VCUnityLoadingFinalizeProcess::SceneLoadingComplete>(
        this, SceneStepTexts::UnityOverlayDismissedNotification);
    if (slots.StartTutorial) slots.StartTutorial();
    return;  // completes when the loading overlay is dismissed
  }

  if (slots.CompleteCoinMissions) slots.CompleteCoinMissions();
  // An empty slot counts as false, so without it the player goes to the home view. When the slot
  // answers true, it has opened the dealership and no home view is built.
  const bool dealership = slots.LoadDealershipForAwardedCar && slots.LoadDealershipForAwardedCar();
  if (!dealership) {
    auto* home = MakeView<JUVBaseOverlayView>(NavigationCommander::kHomeViewClassName);
    auto* loadingOverlay = MakeView<JUVBaseOverlayView>(NavigationCommander::kLoadingUnityOverlayViewClassName);
    if (home) home->Initialize();
    if (loadingOverlay) {
      loadingOverlay->Initialize();
      NavigationData data;
      data[std::string(LoadingFinishTexts::OverlayScreenNameKey)] =
          Localization::Get(std::string(LoadingFinishTexts::HomeScreenNameKey));
      loadingOverlay->LoadWithData(data);
    }
    UnityCommManager& bridge = UnityCommManager::SharedInstance();
    const std::shared_ptr<User> user = store.User();
    // Set before the garage scene is requested, so the car is known when loading begins. If the
    // current car is not in the store, shownCar keeps its earlier value.
    if (std::shared_ptr<UserCar> car = store.GetUserCarForUserCarID(user->CurrentUserCarID)) {
      bridge.shownCar = StaticDataManager::SharedInstance().CarByCarID(car->CarID);
    }
    screens.LoadUnityControllerWithScene(UnityScenes::kGarage, true, home, loadingOverlay);
  }
  // Unlike the tutorial branch, this completes the step right after the scene is requested,
  // without waiting for an overlay to be dismissed.
  SceneLoadingComplete();
}

// Common end of all three ways. The tutorial's observer has to go, or a later overlay dismissal
// would complete the step again. IsReloading is reset before Complete, so whatever Complete sets
// off already sees the start-up as finished.
void VCUnityLoadingFinalizeProcess::SceneLoadingComplete() {
  RemoveObservations();
  UnityCommManager::SharedInstance().LoadUnityBackgroundStreamAssets();
  Manager().IsReloading = false;
  Complete();
}
