#include "lobby/states/race_lobby_states.h"

#include <typeinfo>

#include "app/loading/loading_unity_overlay_view.h"
#include "app/unity/unity_comm_manager.h"
#include "app/unity/unity_texts.h"
#include "car/assets/asset_manager.h"
#include "foundation/juv_debug.h"
#include "model/ss_race.h"
#include "race/race_manager.h"
#include "race/ai_manager.h"
#include "player/ai_race_room_helper.h"
#include "lobby/room/race_room_info.h"
#include "lobby/challenge/juv_race_challenge_states.h"
#include "engine/random.h"
#include "foundation/torvik_constants.h"
#include "engine/ui/ui_sprite.h"
#include "lobby/betting/challenge_alert_views.h"
#include "lobby/betting/challenge_betting_texts.h"
#include "lobby/betting/challenge_betting_view.h"
#include "lobby/room/race_lobby_multiplayer_view.h"
#include "lobby/room/race_lobby_panel_texts.h"
#include "model/race_lobby_user_tree.h"
#include "player/vc_user_presence_manager.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "lobby/lobby_neighbours.h"
#include "lobby/room/race_lobby_manager.h"
#include "lobby/room/race_lobby_ui.h"
#include "lobby/room/race_lobby_view.h"
#include "lobby/results/race_results_consolidated_view.h"
#include "lobby/results/results_texts.h"
#include "ui/screens/app_delegate_ui.h"
#include "model/model_services.h"
#include "model/ss_user.h"
#include "model/ss_user_car.h"
#include "model/ss_user_helper.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_car_list_rules.h"
#include "model/user_engine.h"
#include "player/session_data_manager.h"
#include "player/user_data_manager.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/hints_service.h"
#include "ui/screens/screen_types.h"

namespace {

using TimerPosition = RaceLobbyView::EventTimerPosition;

// A computer racer calls a bet this long after the betting starts, plus a random spread below the
// second figure.
constexpr int kAICallDelayMs = 2000;
constexpr int kAICallDelaySpreadMs = 3000;

// How many racers the idle room draws, looking for one whose car is cached, before it shows the
// player's own car.
constexpr int kIdleRacerDraws = 11;

// Background asset downloads pause while a race is set up and run.
void PauseDownloading(bool pause) {
  if (AssetManager* assets = AssetManager::Instance()) assets->PauseDownloading(pause);
}

std::shared_ptr<UserCar> PlayersCurrentCar() {
  const std::shared_ptr<User> player = UserDataManager::SharedInstance().SignedInUser();
  return player ? BusinessExtension::UserBusinessExtension::CurrentUserCar(player.get()) : nullptr;
}

// The world map's overlay in the main stack, or null.
JUVBaseOverlayView* WorldMapOverlay() {
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  const NavigationItemList* stack = navigation.MainStack();
  if (!stack) return nullptr;
  for (const NavigationItem& item : stack->items()) {
    JUVBaseOverlayView* overlay = item.OverlayView.Get();
    if (item.ClassName == NavigationBarTexts::kWorldMapViewClassName ||
        NavigationCommander::IsScreen(overlay, NavigationBarTexts::kWorldMapViewClassName)) {
      return overlay;
    }
  }
  return nullptr;
}

void ShowMaintenancePopup(const std::shared_ptr<UserCar>& car) {
  UIView* view = NavigationCommander::SharedInstance().UIViewFromClassName(
      std::string(LobbyPostRaceMaintenancePopup::kClassName));
  if (!view) return;
  auto* popup = dynamic_cast<LobbyPostRaceMaintenancePopup*>(view);
  if (!popup) {
    JUVLog::Error("RaceLobbyCampReturnWorldMapFromRaceState: the maintenance popup takes no car");
    GameObject::Destroy(view->gameObject());
    return;
  }
  popup->ClearCompletionBlock();
  popup->SetUserCarForMaintenance(car);
  popup->Show();
}

// The shared steps of both returns to the world map.
void ReturnToWorldMap() {
  NSNotificationCenter::DefaultCenter().PostNotification(
      RaceChallengeManager::ResultFinishedNotification);
  PauseDownloading(false);
  Hints::Get().ResumeHints();
  NavigationCommander::SharedInstance().PopToUnityControllerWithScene(
      UnityScenes::kWorldMap, true, WorldMapOverlay(), nullptr);
}

}  // namespace

// ---- The shared states ------------------------------------------------------------------------

void RaceLobbyInitializeState::Enter(RaceLobbyManager* manager) {
  RaceLobbyAbstractState::Enter(manager);
  RaceChallengeManager& challenges = RaceChallengeManager::SharedInstance();
  RaceLobbyView* view = manager ? manager->raceLobbyView() : nullptr;
  if (view) {
    view->MonitorEventTimer = challenges.InTurfWarRoom;
    if (GameObject* timer = view->eventTimerView.Get()) {
      view->AddSubview(timer->transform());
      timer->SetActive(challenges.InTurfWarRoom);
    }
    view->SetEventTimerPosition(TimerPosition::RoomIdle);
  }
  PauseDownloading(false);
  if (!challenges.challengeCurrentUser) {
    const std::shared_ptr<User> player = UserDataManager::SharedInstance().SignedInUser();
    if (std::shared_ptr<SSUser> me = SSUserHelper::SsUserForUser(player.get())) {
      if (const std::shared_ptr<UserCar> car = PlayersCurrentCar()) {
        me->SsUserCar = SSUserCar::SsUserCarForUserCar(*car);
      }
      challenges.SetChallengeCurrentUser(me);
    } else {
      JUVLog::Warning("RaceLobbyInitializeState: no signed-in player for the room record");
    }
  }
  if (!manager) return;
  if (manager->raceManager) {
    manager->raceManager->CleanUp();
    manager->raceManager = nullptr;
  }
  manager->ShouldDisplayNavigationBar = true;
  RaceLobbyUI::ShowLobbyNavigationBar();
  if (view) RaceLobbyUI::ShowChat(*view, true);
  manager->ReturningFromSpectatorRace = false;
  challenges.setup();
  manager->aiRaceRoomHelper = SessionDataManager::SharedInstance().AiRaceRoomHelper;
}

void RaceLobbySwapRaceRoomState::Enter(RaceLobbyManager* manager) {
  RaceLobbyAbstractState::Enter(manager);
  RaceLobbyView* view = manager ? manager->raceLobbyView() : nullptr;
  if (!view) return;
  view->MonitorEventTimer = false;
  if (GameObject* timer = view->eventTimerView.Get()) {
    timer->SetActive(RaceChallengeManager::SharedInstance().InTurfWarRoom);
  }
  view->SetEventTimerPosition(TimerPosition::Race);
}

void RaceLobbySwapRaceRoomState::Exit() {
  if (raceLobbyManager) raceLobbyManager->SetRaceLobbySubView(nullptr);
}

// ---- Background downloads of the mode states --------------------------------------------------

namespace {

// The idle room's leg timer: shown and watched in a turf-war room only.
void ShowIdleRoomTimer(RaceLobbyView& view, bool turfWar) {
  view.MonitorEventTimer = turfWar;
  if (GameObject* timer = view.eventTimerView.Get()) timer->SetActive(turfWar);
  view.SetEventTimerPosition(TimerPosition::RoomIdle);
}

}  // namespace

void RaceLobbyMPIdleState::Enter(RaceLobbyManager* manager) {
  RaceLobbyAbstractState::Enter(manager);
  const bool turfWar = RaceChallengeManager::SharedInstance().InTurfWarRoom;
  ServiceSlot<LobbyBannerService>::Get().SetShouldQueue(false);
  RaceLobbyView* view = manager ? manager->raceLobbyView() : nullptr;
  if (view) {
    if (GameObject* timer = view->eventTimerView.Get()) view->AddSubview(timer->transform());
    ShowIdleRoomTimer(*view, turfWar);
  }
  PauseDownloading(false);
  if (!manager) return;
  // The idle room shows no side panel and no race of its own.
  manager->SetRaceLobbySubView(nullptr);
  manager->KillCurrentSpectatorRace();
  if (manager->raceManager) manager->raceManager->CleanUp();
  manager->raceManager = nullptr;
  if (!manager->ReturningFromSpectatorRace) {
    manager->ShouldDisplayNavigationBar = true;
    RaceLobbyUI::ShowLobbyNavigationBar();
    if (view) {
      view->ShowRacingBar();
      RaceLobbyUI::ShowChat(*view, true);
    }
  }
  manager->ReturningFromSpectatorRace = false;
  if (!manager->UnitySceneIsLoaded) return;
  manager->raceManager = std::make_shared<RaceManager>();
  const bool replaying = manager->spectatorViewCanDisplay && manager->spectatorRaceHandler &&
                         manager->spectatorRaceHandler->StartRaceWithRaceManager(manager->raceManager);
  if (!replaying) {
    manager->raceManager->CleanUp();
    manager->raceManager = nullptr;
    const std::shared_ptr<User> player = UserDataManager::SharedInstance().SignedInUser();
    if (player && player->Banned) {
      manager->SetState(std::make_shared<RaceLobbyCampEnterState>());
    } else {
      manager->SetState(std::make_shared<RaceLobbyMPIdleNoReplayState>());
    }
  }
  // The leg may have run out meanwhile, whichever state the room is in now.
  if (view) view->CheckTurfWarLegExpired();
}

void RaceLobbyMPIdleNoReplayState::Enter(RaceLobbyManager* manager) {
  RaceLobbyAbstractState::Enter(manager);
  RaceChallengeManager& challenges = RaceChallengeManager::SharedInstance();
  ServiceSlot<LobbyBannerService>::Get().SetShouldQueue(false);
  if (RaceLobbyView* view = manager ? manager->raceLobbyView() : nullptr) {
    ShowIdleRoomTimer(*view, challenges.InTurfWarRoom);
  }
  const std::vector<std::shared_ptr<SSUser>> racers =
      SessionDataManager::SharedInstance().AllRaceChatUsers().CopyOfUsers();
  if (racers.empty()) return;
  // A racer whose car the engine has cached; after kIdleRacerDraws misses, the player's own.
  std::shared_ptr<SSUser> shown;
  UnityCommManager& unity = UnityCommManager::SharedInstance();
  for (int draw = 0; draw < kIdleRacerDraws && !shown; ++draw) {
    const auto index = static_cast<size_t>(Random::Range(0, static_cast<int32_t>(racers.size())));
    const std::shared_ptr<SSUser>& racer = racers[index];
    JUVDebug::Assert(racer != nullptr, "RaceLobbyMPIdleNoReplayState: a racer in the room's node");
    if (racer && unity.IsSSUserCarInUnityCache(racer->SsUserCar)) shown = racer;
  }
  if (!shown) shown = challenges.challengeCurrentUser;
  unity.StartUnityRaceLobbyIdle(shown);
}

void RaceLobbyMPViewUserState::Enter(RaceLobbyManager* manager) {
  RaceLobbyAbstractState::Enter(manager);
  RaceChallengeManager& challenges = RaceChallengeManager::SharedInstance();
  ServiceSlot<LobbyBannerService>::Get().SetShouldQueue(false);
  RaceLobbyView* view = manager ? manager->raceLobbyView() : nullptr;
  if (view) {
    view->MonitorEventTimer = challenges.InTurfWarRoom;
    if (GameObject* timer = view->eventTimerView.Get()) timer->SetActive(false);
    view->SetEventTimerPosition(TimerPosition::RacerSelected);
  }
  if (!manager) return;
  manager->KillCurrentSpectatorRace();
  const std::shared_ptr<SSUser>& me = challenges.challengeCurrentUser;
  if (me && me->Presence() != SSUserPresence::Online) {
    VCUserPresenceManager::SharedInstance().UpdateUserPresence(SSUserPresence::Online);
  }
  auto* panel = dynamic_cast<RaceLobbyMultiplayerView*>(manager->RaceLobbySubView());
  if (!panel) {
    panel = NavigationCommander::SharedInstance().UIViewFromClassName<RaceLobbyMultiplayerView>(
        RaceLobbyPanelTexts::kMultiplayerViewClassName);
    if (!panel) {
      JUVLog::Error("RaceLobbyMPViewUserState: no racer panel could be made");
      return;
    }
    panel->Initialize();
    panel->set_TurfWarActive(challenges.InTurfWarRoom);
    manager->SetRaceLobbySubView(panel);
  }
  const std::shared_ptr<RaceLobbyUserNode> node = manager->GetRaceLobbySelectedUser();
  const std::shared_ptr<SSUser> user = node ? node->User() : nullptr;
  JUVDebug::Assert(user != nullptr, "RaceLobbyMPViewUserState: a selected racer");
  if (!user) return;
  panel->set_UserInst(user);
  panel->Show();
  if (!user->SsUserCar) return;
  carLoadRequestID = UnityCommManager::SharedInstance().LoadUnitySSUserCarForMPView(
      user->SsUserCar, static_cast<int32_t>(TorvikConstants::UnityCarPosition::Car0),
      std::string(UnityTexts::CarMaterialName), std::string(UnityTexts::RaceEnvironmentName), true);
  // The overlay waits for the racer's catalogue car: what the engine's car-loaded news names.
  if (LoadingUnityOverlayView* overlay = RaceLobbyAbstractBaseView::lobbyOverlay()) {
    overlay->ShowForLoadingCar(user->SsUserCar->CarID);
  }
}

void RaceLobbyMPChallengeAnnouncementState::Enter(RaceLobbyManager* manager) {
  RaceLobbyAbstractState::Enter(manager);
  ServiceSlot<LobbyBannerService>::Get().SetShouldQueue(true);
  if (RaceLobbyView* view = manager ? manager->raceLobbyView() : nullptr) {
    view->MonitorEventTimer = false;
    if (GameObject* timer = view->eventTimerView.Get()) timer->SetActive(false);
  }
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<ChallengeStartedAlertView>(
      ChallengeBettingTexts::kStartedAlertClassName);
  if (!alert) {
    JUVLog::Error("RaceLobbyMPChallengeAnnouncementState: no announcement could be made");
    return;
  }
  announcementView = ObjectMap::HandleOf(alert);
  // The alert's tween chain may finish after this state has left: look the lobby up afresh.
  alert->InitializeWithDestructiveBlock([](bool /*finished*/) {
    RaceLobbyManager* manager = race_lobby_detail::CurrentLobbyManager(kClassName);
    const RaceLobbyAbstractState* current = manager ? manager->State() : nullptr;
    if (!current || typeid(*current) != typeid(RaceLobbyMPChallengeAnnouncementState)) return;
    const JUVRaceChallengeAbstractState* challenge = RaceChallengeManager::SharedInstance().raceChallengeState();
    if (challenge && (typeid(*challenge) == typeid(JUVRaceChallengeAcceptRaceState) ||
                      typeid(*challenge) == typeid(JUVRaceChallengeRecievedNewChallengeState))) {
      manager->SetState(std::make_shared<RaceLobbyMPBettingState>());
    }
  });
  alert->Show();
}

void RaceLobbyMPChallengeAnnouncementState::Execute(double /*deltaTime*/) {
  if (ElapsedTime() <= ChallengeStartedAlertView::AnimationExpectedDuration() + 1.0) return;
  if (ChallengeStartedAlertView* alert = announcementView.Get()) alert->Hide();
}

void RaceLobbyMPChallengeAnnouncementState::Exit() {
  if (ChallengeStartedAlertView* alert = announcementView.Get()) GameObject::Destroy(alert->gameObject());
  announcementView = {};
  RaceLobbyAbstractState::Exit();
}

void RaceLobbyMPBettingState::Enter(RaceLobbyManager* manager) {
  RaceLobbyAbstractState::Enter(manager);
  RaceChallengeManager& challenges = RaceChallengeManager::SharedInstance();
  ServiceSlot<LobbyBannerService>::Get().SetShouldQueue(true);
  RaceLobbyView* view = manager ? manager->raceLobbyView() : nullptr;
  if (view) {
    view->MonitorEventTimer = false;
    if (GameObject* timer = view->eventTimerView.Get()) timer->SetActive(challenges.InTurfWarRoom);
    view->SetEventTimerPosition(TimerPosition::Betting);
  }
  if (ServiceSlot<LobbyDeviceService>::Get().IsDeviceUnderpowered()) PauseDownloading(true);
  if (!manager) return;
  manager->RaceDisplayReady = false;
  auto* betting = NavigationCommander::SharedInstance().UIViewFromClassName<ChallengeBettingView>(
      ChallengeBettingTexts::kBettingViewClassName);
  if (betting) {
    betting->Initialize();
    manager->SetRaceLobbySubView(betting);
    betting->Show();
    if (challenges.OpponentDisplayIsReady) betting->OpponentDisplayReady();
    betting->set_TurfWarActive(challenges.InTurfWarRoom);
  } else {
    JUVLog::Error("RaceLobbyMPBettingState: no betting view could be made");
  }
  ConfigureRace(*manager);
}

void RaceLobbyMPBettingState::ConfigureRace(RaceLobbyManager& manager) {
  RaceChallengeManager& challenges = RaceChallengeManager::SharedInstance();
  const std::shared_ptr<SSRace> race = challenges.challengeCurrentRace();
  if (!race) {
    JUVLog::Error("RaceLobbyMPBettingState: no challenge race; no race is set up");
    return;
  }
  if (!manager.raceManager) manager.raceManager = std::make_shared<RaceManager>();
  const auto spectators = static_cast<int32_t>(SessionDataManager::SharedInstance().NonAIRaceChatUsers().size());
  const std::shared_ptr<RaceRoomInfo>& room = challenges.raceRoomInfo();
  const int32_t roomType = room ? room->RoomType : 0;
  const std::shared_ptr<SSUser>& opponent = race->BeingChallengedUser;
  if (!opponent || !opponent->Ai) {
    manager.raceManager->ConfigureLiveRace(race, manager.ControlsDelegate(), manager.ResultsDelegate(), spectators,
                                           roomType);
    return;
  }
  std::optional<AIRaceInfo> info;
  if (manager.aiRaceRoomHelper && opponent->UserID) info = manager.aiRaceRoomHelper->GetAIRaceInfoForUserID(*opponent->UserID);
  if (!info) {
    JUVLog::Error("RaceLobbyMPBettingState: the room knows no race figures for the computer racer; back to the idle room");
    manager.SetState(std::make_shared<RaceLobbyMPIdleState>());
    return;
  }
  manager.raceManager->ConfigureAIRace(race, manager.ControlsDelegate(), manager.ResultsDelegate(), info->ElapsedTime,
                                       info->ReactionTime, RaceLocationType::Room, spectators, roomType);
  aiRace = race;
  aiRaceStartTimer = UnityTimer::StartTimer([this] { AIRaceStartTimerFired(); },
                                            kAICallDelayMs + Random::Range(0, kAICallDelaySpreadMs));
}

void RaceLobbyMPBettingState::AIRaceStartTimerFired() {
  // The one-shot timer has fired; forgetting it does not touch the running callback.
  aiRaceStartTimer.Detach();
  const std::shared_ptr<SSRace> race = RaceChallengeManager::SharedInstance().challengeCurrentRace();
  const std::shared_ptr<SSRace> expected = aiRace.lock();
  aiRace.reset();
  if (!race || race != expected) {
    JUVLog::Warning("RaceLobbyMPBettingState: the challenge race changed before the computer racer's call; no call");
    return;
  }
  // The computer racer calls the bet.
  auto call = std::make_shared<JUVRaceChallengeReceivedCallState>();
  call->Race = race;
  call->IsNetworkRequest = false;
  auto operation = JUVRaceChallengeStateChangeOperation::NewOperation();
  operation->State = std::move(call);
  RaceChallengeManager::SharedInstance().operationQueue.AddOperation(operation);
}

void RaceLobbyMPBettingState::Exit() {
  aiRaceStartTimer.Delete();
  RaceLobbyAbstractState::Exit();
}

void RaceLobbyMPRacingState::Enter(RaceLobbyManager* manager) {
  RaceLobbyAbstractState::Enter(manager);
  RaceLobbyView* view = manager ? manager->raceLobbyView() : nullptr;
  if (view) {
    view->MonitorEventTimer = false;
    if (GameObject* timer = view->eventTimerView.Get()) timer->SetActive(false);
  }
  if (manager) manager->ClearSelectedUser();
  PauseDownloading(true);
  if (!manager) return;
  manager->ShouldDisplayNavigationBar = false;
  AppDelegateUI::Current().SetShouldDisplayNavigationBar(false);
  manager->SetRaceLobbySubView(nullptr);
  // The race scene may have reported ready during the betting; else its notice starts the race.
  if (manager->RaceDisplayReady) manager->StartRace(true);
}

// ---- The results of the player's race ---------------------------------------------------------

void RaceLobbyMPRaceResultsState::Enter(RaceLobbyManager* manager) {
  RaceLobbyAbstractState::Enter(manager);
  if (!manager) return;
  const bool turfWarRoom = RaceChallengeManager::SharedInstance().InTurfWarRoom;
  RaceLobbyView* view = manager->raceLobbyView();
  const auto placeTimer = [&] {
    if (!view) return;
    view->MonitorEventTimer = false;
    if (GameObject* timer = view->eventTimerView.Get()) timer->SetActive(turfWarRoom);
    view->SetEventTimerPosition(TimerPosition::Race);
  };
  placeTimer();
  if (!manager->raceResults) {
    JUVLog::Error("RaceLobbyMPRaceResultsState: no results of the race to show; back to the home screen");
    NavigationCommander::SharedInstance().PopToHome();
    return;
  }
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  auto* results = navigation.UIViewFromClassName<RaceResultsConsolidatedView>(ResultsTexts::ConsolidatedViewClassName);
  if (!results) {
    JUVLog::Error("RaceLobbyMPRaceResultsState: no results screen could be made; back to the home screen");
    navigation.PopToHome();
    return;
  }
  results->InitWithResults(std::make_shared<RaceResults>(*manager->raceResults), manager->raceManager,
                           UnityScenes::kRace, std::make_shared<NextBlock>([] {
                             if (RaceLobbyManager* current = race_lobby_detail::CurrentLobbyManager(kClassName)) {
                               current->SetState(std::make_shared<RaceLobbyMPInterstitialCheckState>());
                             }
                           }));
  manager->ShouldDisplayNavigationBar = false;
  AppDelegateUI::Current().SetShouldDisplayNavigationBar(false);
  if (view) {
    view->ShowRacingBar();
    RaceLobbyUI::ShowChat(*view, true);
    placeTimer();
    if (GameObject* timer = view->eventTimerView.Get()) results->AddSubview(timer->transform());
  }
  navigation.PushUnityControllerWithScene(UnityScenes::kRace, false, results, nullptr);
}

// ---- The returns to the world map -------------------------------------------------------------

void RaceLobbyCampReturnWorldMapFromRaceState::Enter(RaceLobbyManager* /*manager*/) {
  if (!race_lobby_detail::CurrentLobbyManager(ClassName())) return;
  const std::shared_ptr<UserCar> car = PlayersCurrentCar();
  if (car && car->UserEngine && car->UserEngine->Damage > 0) ShowMaintenancePopup(car);
  ReturnToWorldMap();
}

void RaceLobbyDCReturnToWorldMapFromRaceState::Enter(RaceLobbyManager* /*manager*/) {
  if (!race_lobby_detail::CurrentLobbyManager(ClassName())) return;
  ReturnToWorldMap();
}
