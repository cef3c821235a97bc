// The world map's race starts: the licence and engine-damage checks in front of every race, the
// race lobby pushed over the race scene (campaign, drivers' challenge), the race-room join
// (multiplayer), the turf-war hand-over, the change-car path and the car registration.
#include "campaign/worldmap/world_map_manager.h"

#include <memory>
#include <string>
#include <utility>

#include "app/loading/loading_screen_texts.h"
#include "app/loading/loading_unity_overlay_view.h"
#include "app/unity/scene_load_configs.h"
#include "app/unity/unity_comm_manager.h"
#include "app/unity/unity_helper.h"
#include "campaign/campaign_screen_parts.h"
#include "scene/tracks/race_track.h"
#include "campaign/hints/avatar_alert_view.h"
#include "campaign/hints/hints_manager.h"
#include "campaign/licence/racer_license_view_controller.h"
#include "campaign/worldmap/world_map_side_bar_view.h"
#include "campaign/worldmap/world_map_texts.h"
#include "campaign/worldmap/world_map_view.h"
#include "dealership/garage/garage_texts.h"
#include "dealership/garage/repair_display.h"
#include "engine/localization.h"
#include "foundation/juv_log.h"
#include "lobby/challenge/race_challenge_lobby.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "lobby/join/join_race_chat_helper.h"
#include "model/car.h"
#include "model/car_class.h"
#include "model/extra_login_info.h"
#include "model/owned_object_lookups.h"
#include "model/user.h"
#include "model/user_business_extension.h"
#include "model/user_car_list_rules.h"
#include "model/user_car.h"
#include "model/user_engine.h"
#include "net/vc_web_sync_action_requests.h"
#include "player/player_team_neighbours.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_manager.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/alerts/juv_alert_view_bold.h"
#include "ui/interface_sounds.h"
#include "ui/navigation_commander.h"
#include "ui/screens/juv_base_overlay_view.h"
#include "ui/widgets/ui_utilities.h"

namespace {

using CampaignScreenParts::Nav;
using CampaignScreenParts::Store;

// Null when no user is loaded. The race buttons pass the result on unchecked, because
// DoesHavePreRaceRequirements accepts a null car and simply skips the damage check for it.
std::shared_ptr<UserCar> CurrentUserCar() {
  const std::shared_ptr<User> user = Store().User();
  return user ? Store().GetUserCarForUserCarID(user->CurrentUserCarID) : nullptr;
}

// Takes a localization key, not display text. Both callbacks are empty, so nothing in the manager
// reacts when the alert closes, and without an alert view the call does nothing.
void ShowOkAlert(const std::string& messageKey) {
  auto* alert = Nav().UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
  if (!alert) return;
  alert->InitWithTitle("", Localization::Get(messageKey), Localization::Get(WorldMapTexts::ConfirmKey), "", AlertCallback{},
                       AlertCallback{});
  alert->ShowWithAnimation(true);
}

}  // namespace

// The lambda holds the manager's self_ cell weakly instead of capturing this. The manager owns
// that cell, so once it is destroyed the lock fails and the step is skipped. A successful lock
// keeps only the pointer cell alive, not the manager, so this relies on destruction and callbacks
// sharing the main thread.
std::function<void(bool)> WorldMapManager::Later(void (WorldMapManager::*step)(bool)) const {
  return [weak = WeakSelf(), step](bool value) {
    if (auto manager = weak.lock()) ((*manager)->*step)(value);
  };
}

// ---- Race buttons -----------------------------------------------------------------------------

void WorldMapManager::OnCampaignRaceButton(Component* /*sender*/) {
  InterfaceSounds::Get().PlayInterfaceSoundForwards();
  // The same step is given twice on purpose: a true result starts the race here and the
  // continuation goes unused, while false means the race must not start from here, only through
  // the continuation if a screen took it.
  if (DoesHavePreRaceRequirements(CurrentUserCar(), Later(&WorldMapManager::GoToCampaignRace))) GoToCampaignRace(true);
}

void WorldMapManager::OnMultiplayerButtonRace(Component* /*sender*/) {
  InterfaceSounds::Get().PlayInterfaceSoundForwards();
  if (DoesHavePreRaceRequirements(CurrentUserCar(), Later(&WorldMapManager::GoToMultiplayerRace))) {
    GoToMultiplayerRace(true);
  }
}

void WorldMapManager::OnTurfWarsRaceButton(Component* /*sender*/) {
  InterfaceSounds::Get().PlayInterfaceSoundForwards();
  if (DoesHavePreRaceRequirements(CurrentUserCar(), Later(&WorldMapManager::GoToTurfWarRace))) GoToTurfWarRace(true);
}

void WorldMapManager::OnDriversChallengeRaceButton(Component* /*sender*/) {
  InterfaceSounds::Get().PlayInterfaceSoundForwards();
  // Only the licence is checked here: engine damage does not hold up a drivers' challenge.
  if (IsLicenseInfoComplete(Later(&WorldMapManager::GoToDriversChallengeRace))) GoToDriversChallengeRace(true);
}

// ---- Checks -----------------------------------------------------------------------------------

bool WorldMapManager::IsLicenseInfoComplete(std::function<void(bool)> continuation) {
  // Missing login info counts as an incomplete licence, so the licence screen opens in that case
  // too.
  const std::shared_ptr<ExtraLoginInfo>& info = Store().ExtraLoginInfo;
  if (info && info->LicenseInfoComplete) return true;
  Nav().LoadControllerWithClassName(WorldMapTexts::RacerLicenseClass, false);
  // The screen is opened by class name, so it is picked up again as the current modal controller.
  // The cast proves it really is the licence screen before the continuation is moved into it;
  // otherwise the continuation is dropped and no race follows.
  if (auto* licence = dynamic_cast<RacerLicenseViewController*>(Nav().CurrentModalController())) {
    licence->Initialize(std::move(continuation));
  } else {
    JUVLog::Warning("WorldMapManager: the racer licence screen did not open; no race starts");
  }
  // False whether or not the screen opened, so a caller may never start the race itself after this
  // point.
  return false;
}

bool WorldMapManager::DoesHavePreRaceRequirements(const std::shared_ptr<UserCar>& car,
                                                  std::function<void(bool)> continuation) {
  // Passed as a copy, since the same continuation may still be moved into the damage warning
  // below.
  if (!IsLicenseInfoComplete(continuation)) return false;
  // The limit is inclusive: with a limit of 0.5, damage of 0.5 brings up the warning and 0.49 does
  // not. No car, or a car without an engine, passes as well.
  const double limit = StaticDataManager::SharedInstance().GameSettings().EngineStressActivateDamage;
  // A NaN damage compares as below the limit: the race starts.
  if (!car || !car->UserEngine || !(car->UserEngine->Damage >= limit)) return true;
  auto* warning = Nav().UIViewFromClassName<JUVAlertWarningView>(WorldMapTexts::AlertWarningViewClass);
  // Unlike a missing licence screen, a missing warning does not block the race: true lets the
  // caller start it at once.
  if (!warning) {
    JUVLog::Warning("WorldMapManager: no engine-damage warning; the race starts");
    return true;
  }
  // The callbacks follow the order of the button texts: the first races anyway through the
  // continuation, the second goes to the repair. The repair callback keeps the checked car alive
  // itself but reaches the manager only weakly.
  warning->InitWithTitle(Localization::Get(WorldMapTexts::DamageWarningTitleKey), Localization::Get(WorldMapTexts::DamageWarningMessageKey),
                         Localization::Get(WorldMapTexts::DamageWarningRaceKey), Localization::Get(WorldMapTexts::DamageWarningRepairKey),
                         std::move(continuation), [weak = WeakSelf(), car](bool) {
                           if (auto manager = weak.lock()) (*manager)->OnRepair(car);
                         });
  warning->ShowWithAnimation(true);
  return false;
}

// Choosing repair gives up the race: the continuation is not passed here, so the player has to
// press a race button again afterwards.
void WorldMapManager::OnRepair(const std::shared_ptr<UserCar>& car) {
  InterfaceSounds::Get().PlayInterfaceSoundForwards();
  if (!car) return;
  auto* view = Nav().UIViewFromClassName<JUVBaseOverlayView>(WorldMapTexts::MaintenanceViewClass);
  if (!view) {
    JUVLog::Warning(std::string("WorldMapManager: no ") + WorldMapTexts::MaintenanceViewClass + " screen; nothing opens");
    return;
  }
  view->Initialize();
  NavigationData data = NavigationData::object();
  data[std::string(GarageTexts::UserCarIDKey)] = car->UserCarID;
  view->LoadWithData(data);
  // The config is a local passed by address, so the pointer is valid only until this function
  // returns.
  const WorldMapRepairSceneLoadConfig config(car);
  Nav().PushUnityControllerWithSceneAction(UnityScenes::kGarage, true, view, nullptr, false, &config);
}

// ---- Going to the race --------------------------------------------------------------------------

void WorldMapManager::PushRaceLobby(bool campaign) {
  UnityCommManager& unity = UnityCommManager::SharedInstance();
  // Set before anything else because the campaign branch below reads the city back from here. It
  // stays set even if the lobby is missing and the function returns early.
  unity.CurrentTrackCity = currentCityIndex_;
  auto* lobby = Nav().UIViewFromClassName<JUVBaseOverlayView>(WorldMapTexts::RaceLobbyViewClass);
  // This exit comes before hints are suppressed, the interface is hidden or anything is dismissed,
  // so a missing lobby leaves the map usable.
  if (!lobby) {
    JUVLog::Warning(std::string("WorldMapManager: no ") + WorldMapTexts::RaceLobbyViewClass + " screen; no race starts");
    return;
  }
  lobby->Initialize();
  // The lobby is handed to the scene push inactive; nothing in this function activates it again.
  UIUtilities::SetActive(lobby->gameObject(), false);
  // A lobby of another class is still pushed below, only without being made known to the challenge
  // manager.
  if (auto* raceLobby = dynamic_cast<RaceChallengeLobby*>(lobby)) {
    RaceChallengeManager::SharedInstance().SetRaceLobbyView(raceLobby);
  }
  HintsManager::SharedInstance().SupressHints();
  auto* overlay = Nav().UIViewFromClassName<LoadingUnityOverlayView>(WorldMapTexts::LoadingOverlayClass);
  // The overlay is optional: when there is none, null goes on to the push and the race still
  // starts.
  if (overlay) {
    overlay->Initialize();
    NavigationData data = NavigationData::object();
    data[std::string(LoadingScreenTexts::ScreenNameKey)] =
        Localization::Get(campaign ? WorldMapTexts::CampaignLoadingKey : WorldMapTexts::DriversChallengeLoadingKey);
    data[std::string(LoadingScreenTexts::OverlayStateKey)] =
        static_cast<int32_t>(campaign ? LoadingOverlayState::CampaignEvent : LoadingOverlayState::CarLoading);
    overlay->LoadWithData(data);
  }
  if (campaign) {
    const std::shared_ptr<RaceTrack> track = unity.CurrentRaceTrack();
    const auto& visited = Store().TrackVisited;
    // The city is range-checked before it indexes the visited flags. With three flags, city 3 or
    // -1 has no flag, so it does not count as a first visit and the interface stays visible.
    const int32_t city = unity.CurrentTrackCity;
    if (track && track->open() && city >= 0 && city < static_cast<int32_t>(visited.size()) &&
        !visited[static_cast<size_t>(city)]) {
      // The first visit opens with the track's opening sequence and no overlays; the opening
      // step brings the interface back.
      if (Transform* root = Nav().GetUIRoot()) root->gameObject()->SetActive(false);
    }
  }
  // Dismissing comes before the push, so that it acts on what is open now and not on the lobby
  // about to be pushed.
  Nav().PerformDismiss();
  if (campaign) {
    // The branches differ only in the config type. Each config is a local that must outlive its
    // push call, hence the repeated call inside each scope.
    const WorldMapCampaignLoadConfig config;
    Nav().PushUnityControllerWithSceneAction(UnityScenes::kRace, true, lobby, overlay, true, &config);
  } else {
    const WorldMapDriversChallengeLoadConfig config;
    Nav().PushUnityControllerWithSceneAction(UnityScenes::kRace, true, lobby, overlay, true, &config);
  }
}

// The unused bool gives these steps the signature that Later and the alert callbacks expect.
void WorldMapManager::GoToCampaignRace(bool /*unused*/) { PushRaceLobby(true); }
void WorldMapManager::GoToDriversChallengeRace(bool /*unused*/) { PushRaceLobby(false); }

void WorldMapManager::GoToMultiplayerRace(bool /*unused*/) {
  UnityCommManager::SharedInstance().CurrentTrackCity = currentCityIndex_;
  // The helper lives for the process: its join may outlive the map.
  static std::shared_ptr<JoinRaceChatHelper> helper;
  // Each call replaces the helper kept here, which drops this function's hold on the one from an
  // earlier press.
  helper = std::make_shared<JoinRaceChatHelper>();
  helper->JoinRaceChatAndGotoRaceLobby();
}

// No lobby is pushed here: the manager for the shown event's type runs the race. The city comes
// from the turf-war selector, not from the page on screen, and without a shown event type 0 is
// looked up.
void WorldMapManager::GoToTurfWarRace(bool /*unused*/) {
  Nav().PerformDismiss();
  UnityCommManager::SharedInstance().CurrentTrackCity = selectedTurfWarCity_;
  const int32_t type = shownTurfWarEvent_ ? static_cast<int32_t>(shownTurfWarEvent_->Type) : 0;
  if (VCTurfWarLoginSource* manager = PlayerTurfWarEventStore::Get().ManagerOfType(type)) {
    manager->Race();
  } else {
    JUVLog::Warning("WorldMapManager: no turf-war manager of type " + std::to_string(type) + "; no race starts");
  }
}

// No car is chosen or passed on here; the button just leaves the top screen.
void WorldMapManager::OnChangeCarButton(Component* /*sender*/) { Nav().PerformPop(); }

void WorldMapManager::OnMaxBonusExplanationButton(Component* /*sender*/) { ShowOkAlert(WorldMapTexts::MaxBonusExplanationKey); }

// ---- Registration -------------------------------------------------------------------------------

void WorldMapManager::OnRegisterCarButton(Component* /*sender*/) {
  // Each lookup depends on the one before, so a missing user, car, catalogue car or class all end
  // as a null class and share the one warning below.
  const std::shared_ptr<User> user = Store().User();
  const std::shared_ptr<UserCar> car =
      user ? BusinessExtension::UserBusinessExtension::CurrentUserCar(user.get()) : nullptr;
  const std::shared_ptr<Car> catalogueCar = car ? BusinessExtension::UserCarBusinessExtension::Car(*car) : nullptr;
  const std::shared_ptr<CarClass> carClass = catalogueCar ? catalogueCar->CarClass() : nullptr;
  if (!carClass) {
    JUVLog::Warning("WorldMapManager: the current car has no class; it cannot be registered");
    return;
  }
  auto* alert = Nav().UIViewFromClassName<AvatarAlertView>(std::string(AvatarAlertView::kClassName));
  if (!alert) return;
  // Nothing is paid until the alert's first callback runs. It captures the car, so the
  // registration is for the car whose price was shown, even if the current car has changed since.
  alert->InitRegisterCar(carClass->RegisterCost(), Localization::Get(WorldMapTexts::RegisterCarKey),
                         [weak = WeakSelf(), car](bool) {
                           if (auto manager = weak.lock()) (*manager)->RegisterCurrentCar(car);
                         },
                         nullptr);
  alert->Show();
}

void WorldMapManager::RegisterCurrentCar(const std::shared_ptr<UserCar>& car) {
  if (registering_) return;  // one request at a time
  // Checked before the flag is set, so a refusal for lack of currency leaves registering_ clear
  // and the player can try again.
  if (!Store().CanRegisterCar(car)) {
    RepairDisplay::ShowNotEnoughCurrency(WorldMapTexts::NotEnoughGemsKey, WorldMapTexts::CancelKey);
    RepairDisplay::PostNotEnoughCurrency();
    return;
  }
  // Only the done callback below clears this, on success and on failure alike. Any new way out of
  // the request must do the same, or this manager accepts no further registration.
  registering_ = true;
  // The reply may arrive after the map has closed. With the manager alive, the flag is cleared
  // before the outcome is handled; with it gone, a success still updates the player data, and a
  // failure needs nothing because no local state was changed.
  const auto done = [weak = WeakSelf()](bool success) {
    if (auto manager = weak.lock()) {
      (*manager)->registering_ = false;
      success ? (*manager)->OnRegisterCarSuccess() : (*manager)->OnRegisterCarFailed();
    } else if (success) {
      // The map is gone; the server took the payment, so the player store follows it.
      UserDataManager::SharedInstance().RegisterCar();
    }
  };
  VCWebSyncActionRequests::RegisterCar(
      *car, [done](const nlohmann::ordered_json&) { done(true); }, [done](const Error&) { done(false); });
}

void WorldMapManager::OnRegisterCarSuccess() {
  // The store is updated before the popup is looked up, so a missing popup cannot lose a
  // registration the server has accepted.
  Store().RegisterCar();
  auto* popup = Nav().UIViewFromClassName<AvatarAlertView>(std::string(AvatarAlertView::kClassName));
  if (!popup) return;
  popup->InitHintsModeWithHintType(0, Localization::Get(WorldMapTexts::RegisterSuccessKey), Localization::Get(WorldMapTexts::ConfirmKey), "",
                                   [weak = WeakSelf()](bool) {
                                     // The side bar is refreshed only when this callback runs, and
                                     // by then the map may be gone or its view dropped. So the
                                     // manager, view and bar are looked up afresh, and the city
                                     // index is the one current at that moment.
                                     auto manager = weak.lock();
                                     if (!manager) return;
                                     WorldMapView* view = (*manager)->GetWorldMapView();
                                     WorldMapSideBarView* bar = view ? view->GetSideBar() : nullptr;
                                     if (bar) bar->ConfigureSideBar(*manager, (*manager)->GetCurrentCityIndex());
                                   },
                                   nullptr);
  popup->ShowWithAnimation(true);
}

// The store is left untouched, and the request flag is already clear when this runs, so the button
// can be used again straight away.
void WorldMapManager::OnRegisterCarFailed() {
  auto* popup = Nav().UIViewFromClassName<AvatarAlertView>(std::string(AvatarAlertView::kClassName));
  if (!popup) return;
  popup->InitHintsModeWithHintType(0, Localization::Get(WorldMapTexts::RegisterFailedKey), Localization::Get(WorldMapTexts::ConfirmKey), "",
                                   nullptr, nullptr);
  popup->ShowWithAnimation(true);
}
