/*
 * Carries the multiplayer room from set-up through idling, a challenge, betting, the race and its
 * results back to idling, and takes the campaign and the drivers' challenge back to the world map.
 * The work is done in Enter, which prepares the overlay, puts up a panel or screen and may set the
 * next state before it returns; that can drop the running state, so members are not touched
 * afterwards. States pass data on through the lobby manager and the shared challenge manager.
 * Screen callbacks can outlive their state and therefore look the lobby up afresh.
 */
#include "lobby/states/race_lobby_states.h"
#include "lobby/lobby_screen_parts.h"
#include "lobby/states/race_lobby_room_entry.h"

#include <optional>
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
#include "lobby/results/race_results_chicken_out_view.h"
#include "lobby/results/race_results_data.h"
#include "lobby/results/race_results_view.h"
#include "lobby/results/results_texts.h"
#include "lobby/results/results_view_texts.h"
#include "ui/widgets/ui_utilities.h"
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
// The random draw excludes its upper bound, so the spread is 0 to 2999 and the whole delay 2000 to
// 4999 milliseconds.
constexpr int kAICallDelaySpreadMs = 3000;

// How many racers the idle room draws, looking for one whose car is cached, before it shows the
// player's own car.
constexpr int kIdleRacerDraws = 11;

using race_lobby_detail::EnterRoom;

// The results screens' steps: the leg timer is left unmonitored, shown as the room, at its race
// place.
void PlaceTimerForRace(RaceLobbyView* view) {
  if (!view) return;
  view->MonitorEventTimer = false;
  if (GameObject* timer = view->eventTimerView.Get()) {
    timer->SetActive(RaceChallengeManager::SharedInstance().InTurfWarRoom);
  }
  view->SetEventTimerPosition(TimerPosition::Race);
}

// Puts the leg timer into a screen pushed over the race scene.
void MoveTimerInto(RaceLobbyView* view, UIView& screen) {
  if (!view) return;
  // The timer is moved, not copied: it leaves the overlay, and a later state has to take it back
  // through EnterRoom's reparent setting, as the idle state and the returns from a race or a
  // back-out do.
  if (GameObject* timer = view->eventTimerView.Get()) screen.AddSubview(timer->transform());
}

using LobbyScreenParts::PauseDownloading;

std::shared_ptr<UserCar> SignedInPlayersCar() {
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
    // An entry matches by its recorded class name or by the type of its overlay. A match by name
    // can have no live overlay, so a null result does not prove that the map is missing from the
    // stack.
    if (item.ClassName == NavigationBarTexts::kWorldMapViewClassName ||
        NavigationCommander::IsScreen(overlay, NavigationBarTexts::kWorldMapViewClassName)) {
      return overlay;
    }
  }
  return nullptr;
}

// The maintenance popup for the car when its engine is damaged; the room's asks the popup to
// update the player's racer state when it closes.
void ShowMaintenancePopupIfDamaged(const std::shared_ptr<UserCar>& car, bool updateRacerStateOnClose) {
  // Damage of 0 or less counts as undamaged, and a car without an engine record gets no popup
  // either.
  if (!car || !car->UserEngine || car->UserEngine->Damage <= 0) return;
  UIView* view = NavigationCommander::SharedInstance().UIViewFromClassName(
      std::string(LobbyPostRaceMaintenancePopup::kClassName));
  if (!view) return;
  auto* popup = dynamic_cast<LobbyPostRaceMaintenancePopup*>(view);
  if (!popup) {
    JUVLog::Error("RaceLobby: the maintenance popup takes no car");
    // The view was made just above and has not been shown or handed to anyone, so it is destroyed
    // here instead of being left behind.
    GameObject::Destroy(view->gameObject());
    return;
  }
  popup->ClearCompletionBlock();
  popup->SetUserCarForMaintenance(car);
  popup->SetUpdateRacerStateOnClose(updateRacerStateOnClose);
  popup->Show();
}

// Queues a change of the challenge machine to the state.
void QueueChallengeState(std::shared_ptr<JUVRaceChallengeAbstractState> state) {
  // The change takes its place in the operation queue, so callers must not count on the challenge
  // machine having changed when this returns.
  auto operation = JUVRaceChallengeStateChangeOperation::NewOperation();
  operation->State = std::move(state);
  RaceChallengeManager::SharedInstance().operationQueue.AddOperation(operation);
}

// The challenge back to not racing with the current challenge race (and the race's results).
void QueueNotRacing(std::shared_ptr<RaceResults> results) {
  auto notRacing = std::make_shared<JUVRaceChallengeNotRacingState>();
  // The race is read now and stored in the new state, so it is the one current at queuing, even if
  // the change runs later. The results may be null, as they are on the return from a back-out.
  notRacing->Race = RaceChallengeManager::SharedInstance().challengeCurrentRace();
  notRacing->raceResults = std::move(results);
  QueueChallengeState(std::move(notRacing));
}

// Whether the results give the signed-in player a car (a won pink slip).
bool PlayerWonACar(const std::optional<RaceResults>& results) {
  // A win without a car in the results is a no, and so is a car won by the opponent; after either,
  // the return from the race goes on to the maintenance check.
  if (!results || !results->Winner || !results->SsUserCar) return false;
  const std::shared_ptr<User> player = UserDataManager::SharedInstance().SignedInUser();
  return player && results->Winner->UserID == player->UserID;
}

// The lobby's state set through the challenge manager's lobby, which may have gone since the
// callback was made.
template <class State>
void SetLobbyState(std::string_view from) {
  if (RaceLobbyManager* current = race_lobby_detail::CurrentLobbyManager(from)) {
    current->SetState(std::make_shared<State>());
  }
}

// The room shown again over the race scene, with its top bar.
void PopToRoom(RaceLobbyManager& manager) {
  manager.ShouldDisplayNavigationBar = true;
  NavigationCommander::SharedInstance().PopToUnityControllerWithScene(UnityScenes::kRace, true,
                                                                      manager.raceLobbyView(), nullptr);
}

// The first steps of both back-outs: the leg timer at its race place, no side panel or selected
// racer, no modal screen, no racing bar or chat.
void LeaveRoomForChickenOut(RaceLobbyManager& manager) {
  RaceLobbyView* view = manager.raceLobbyView();
  PlaceTimerForRace(view);
  manager.SetRaceLobbySubView(nullptr);
  manager.ClearSelectedUser();
  NavigationCommander::SharedInstance().PerformDismiss();
  if (view) {
    UIUtilities::SetActive(view->RacingBar(), false);
    RaceLobbyUI::ShowChat(*view, false);
  }
}

// The back-out results made by class name and set up; null (logged) when none could be made.
RaceResultsChickenOutView* MakeChickenOutView(std::string_view state, const std::shared_ptr<SSUser>& subject,
                                              std::shared_ptr<NextBlock> next) {
  RaceChallengeManager& challenges = RaceChallengeManager::SharedInstance();
  auto* view = NavigationCommander::SharedInstance().UIViewFromClassName<RaceResultsChickenOutView>(
      ResultsViewTexts::ChickenOutViewClassName);
  if (!view) {
    JUVLog::Error(std::string(state) + ": no back-out results screen could be made");
    return nullptr;
  }
  // The subject is the racer who stayed: the opponent when the player backs out, the player when
  // the opponent does.
  view->InitWithResults(challenges.challengeCurrentRace(), subject, std::move(next));
  view->set_TurfWarActive(challenges.InTurfWarRoom);
  return view;
}

// Pushes a results screen over the race scene without the top bar, the leg timer in it.
void PushOverRace(RaceLobbyManager& manager, JUVBaseOverlayView& screen) {
  // The timer goes into the screen before the push, so the screen comes up with it already in
  // place.
  MoveTimerInto(manager.raceLobbyView(), screen);
  manager.ShouldDisplayNavigationBar = false;
  NavigationCommander::SharedInstance().PushUnityControllerWithScene(UnityScenes::kRace, false, &screen, nullptr);
}

// The back-out results' return: the room after a back-out, shown again with its top bar.
void ReturnFromChickenOut(std::string_view from) {
  RaceLobbyManager* manager = race_lobby_detail::CurrentLobbyManager(from);
  if (!manager) return;
  // The state is set before the pop: its Enter moves the leg timer back under the overlay, so the
  // timer has left the results screen by the time that screen goes. The manager comes from the
  // lookup and not from a state, so it can still be used after the change.
  manager->SetState(std::make_shared<RaceLobbyMPReturnToMPLobbyFromChickenOutState>());
  PopToRoom(*manager);
  RaceLobbyUI::ShowLobbyNavigationBar();
}

// The shared steps of both returns to the world map.
void ReturnToWorldMap() {
  NSNotificationCenter::DefaultCenter().PostNotification(
      RaceChallengeManager::ResultFinishedNotification);
  // Matches the pause made when the race began; without it downloads would stay held on the map.
  PauseDownloading(false);
  Hints::Get().ResumeHints();
  NavigationCommander::SharedInstance().PopToUnityControllerWithScene(
      UnityScenes::kWorldMap, true, WorldMapOverlay(), nullptr);
}

}  // namespace

// Both "room" values are combined with InTurfWarRoom, so in an ordinary room they come out false
// whatever the entry asks for. Their default is a setting too, not "unchanged": an empty entry
// stops the monitoring and hides the timer, while the banner queue and the position, being absent,
// stay as they were.
void race_lobby_detail::EnterRoom(RaceLobbyManager* manager, const RoomEntry& entry) {
  const bool turfWar = RaceChallengeManager::SharedInstance().InTurfWarRoom;
  if (entry.shouldQueue) ServiceSlot<LobbyBannerService>::Get().SetShouldQueue(*entry.shouldQueue);
  RaceLobbyView* view = manager ? manager->raceLobbyView() : nullptr;
  if (!view) return;
  view->MonitorEventTimer = entry.monitorInRoom && turfWar;
  if (GameObject* timer = view->eventTimerView.Get()) {
    if (entry.reparent) view->AddSubview(timer->transform());
    timer->SetActive(entry.timerInRoom && turfWar);
  }
  if (entry.position) view->SetEventTimerPosition(*entry.position);
}

// ---- The shared states ------------------------------------------------------------------------

void RaceLobbyInitializeState::Enter(RaceLobbyManager* manager) {
  // Brings the room to a known start: the timer under the overlay, downloads running, a record for
  // the player, no race, and the bar and chat on show. Without a manager the work stops after the
  // player's record.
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
  // A record that is already there is kept. A new one gets its car before it is handed to the
  // challenge manager, so it is complete when others see it; a player without a car still gets a
  // record.
  if (!challenges.challengeCurrentUser) {
    const std::shared_ptr<User> player = UserDataManager::SharedInstance().SignedInUser();
    if (std::shared_ptr<SSUser> me = SSUserHelper::SsUserForUser(player.get())) {
      if (const std::shared_ptr<UserCar> car = SignedInPlayersCar()) {
        me->SsUserCar = SSUserCar::SsUserCarForUserCar(*car);
      }
      challenges.SetChallengeCurrentUser(me);
    } else {
      JUVLog::Warning("RaceLobbyInitializeState: no signed-in player for the room record");
    }
  }
  if (!manager) return;
  if (manager->raceManager) {
    // Cleaned up before the pointer is cleared, since other holders could keep the old race alive.
    manager->raceManager->CleanUp();
    manager->raceManager = nullptr;
  }
  manager->ShouldDisplayNavigationBar = true;
  RaceLobbyUI::ShowLobbyNavigationBar();
  if (view) RaceLobbyUI::ShowChat(*view, true);
  // Cleared so that the next idle state does not take this entry for the return from a replay and
  // leave the bar and chat as they are.
  manager->ReturningFromSpectatorRace = false;
  challenges.setup();
  // The betting state asks this helper for a computer racer's figures; when it is null, a bet
  // against one ends in the idle room.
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
  // The base Enter stores the manager even when it is null, hence the check before the panel is
  // dropped.
  if (raceLobbyManager) raceLobbyManager->SetRaceLobbySubView(nullptr);
}

// ---- Background downloads of the mode states --------------------------------------------------

void RaceLobbyMPIdleState::Enter(RaceLobbyManager* manager) {
  // The state the room keeps coming back to. It clears away the side panel, the spectator race and
  // the old race manager, then chooses what to run: a replay, the campaign entry for a banned
  // player, or the idle scene without a replay. While the race scene is not loaded it stops after
  // the clearing, and raceManager stays null.
  RaceLobbyAbstractState::Enter(manager);
  EnterRoom(manager, {.shouldQueue = false, .monitorInRoom = true, .reparent = true, .timerInRoom = true,
                      .position = TimerPosition::RoomIdle});
  RaceLobbyView* view = manager ? manager->raceLobbyView() : nullptr;
  PauseDownloading(false);
  if (!manager) return;
  // The idle room shows no side panel and no race of its own.
  manager->SetRaceLobbySubView(nullptr);
  manager->KillCurrentSpectatorRace();
  if (manager->raceManager) manager->raceManager->CleanUp();
  manager->raceManager = nullptr;
  // The flag holds for one entry. The return from a replay sets it so that the bar, the racing bar
  // and the chat are left alone; it is cleared just below, so the following entry shows them
  // again.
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
  // The race manager is made first because the handler takes it. The handler is asked only when
  // replays may be shown; if it is not asked or declines, the unused manager is cleaned up and
  // dropped, and the betting state makes its own when it finds none.
  const bool replaying = manager->spectatorViewCanDisplay && manager->spectatorRaceHandler &&
                         manager->spectatorRaceHandler->StartRaceWithRaceManager(manager->raceManager);
  if (!replaying) {
    manager->raceManager->CleanUp();
    manager->raceManager = nullptr;
    // Setting a state may destroy this one, so from here on only locals are used, including the
    // view needed for the leg check after the change.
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
  EnterRoom(manager, {.shouldQueue = false, .monitorInRoom = true, .timerInRoom = true,
                      .position = TimerPosition::RoomIdle});
  // The draws work on a copy of the list. An empty list ends the state here, because the range
  // below would otherwise run from 0 to -1 and there would be nothing to index.
  const std::vector<std::shared_ptr<SSUser>> racers =
      SessionDataManager::SharedInstance().AllRaceChatUsers().CopyOfUsers();
  if (racers.empty()) return;
  // A racer whose car the engine has cached; after kIdleRacerDraws misses, the player's own.
  std::shared_ptr<SSUser> shown;
  UnityCommManager& unity = UnityCommManager::SharedInstance();
  // With 5 racers the range is 0 to 4 with 4 excluded, so indexes 0 to 3 can come up; with one
  // racer it is 0 to 0 and gives index 0. Draws are independent: the same racer may come up twice,
  // and a cached one can be missed in all 11.
  for (int draw = 0; draw < kIdleRacerDraws && !shown; ++draw) {
    // The draw's upper bound is exclusive and one below the count, as the room has always drawn:
    // the last racer of the list is never picked (a lone racer is).
    const auto index = static_cast<size_t>(Random::Range(0, static_cast<int32_t>(racers.size()) - 1));
    const std::shared_ptr<SSUser>& racer = racers[index];
    JUVDebug::Assert(racer != nullptr, "RaceLobbyMPIdleNoReplayState: a racer in the room's node");
    if (racer && unity.IsSSUserCarInUnityCache(racer->SsUserCar)) shown = racer;
  }
  if (!shown) shown = challenges.challengeCurrentUser;
  unity.StartUnityRaceLobbyIdle(shown);
}

void RaceLobbyMPViewUserState::Enter(RaceLobbyManager* manager) {
  // Shows the selected racer in the side panel and asks the engine for the racer's car. The panel
  // is put in place before the selection is checked, and the car is asked for after the panel is
  // shown.
  RaceLobbyAbstractState::Enter(manager);
  RaceChallengeManager& challenges = RaceChallengeManager::SharedInstance();
  EnterRoom(manager, {.shouldQueue = false, .monitorInRoom = true, .position = TimerPosition::RacerSelected});
  if (!manager) return;
  manager->KillCurrentSpectatorRace();
  const std::shared_ptr<SSUser>& me = challenges.challengeCurrentUser;
  // The update goes out only when the player's record says something other than online, so moving
  // from racer to racer does not repeat it.
  if (me && me->Presence() != SSUserPresence::Online) {
    VCUserPresenceManager::SharedInstance().UpdateUserPresence(SSUserPresence::Online);
  }
  // When the racer panel is already the side panel it is reused and just given another user. With
  // no panel or one of another type the cast gives null, and a new panel is made and initialized.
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
  // A racer without a car record is still shown; the car load and the loading overlay are skipped,
  // as there would be no car for the overlay to wait for.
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
  // Banners are queued from here on and through the betting; the idle state and the returns to the
  // room turn the queueing off again.
  EnterRoom(manager, {.shouldQueue = true, .position = std::nullopt});
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<ChallengeStartedAlertView>(
      ChallengeBettingTexts::kStartedAlertClassName);
  if (!alert) {
    JUVLog::Error("RaceLobbyMPChallengeAnnouncementState: no announcement could be made");
    return;
  }
  announcementView = ObjectMap::HandleOf(alert);
  // The alert's tween chain may finish after this state has left: look the lobby up afresh.
  alert->InitializeWithDestructiveBlock([](bool /*finished*/) {
    // The lobby may be gone, may have moved on, or the challenge may have changed while the alert
    // was playing. Betting therefore opens only if the lobby is still announcing and the challenge
    // is being accepted or newly received. typeid compares exact classes, so a class derived from
    // one of these would not match.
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
  // A fallback for an animation that does not finish by itself. With an expected duration of 3
  // seconds, the first frame past 4 seconds hides the alert. The condition stays true afterwards,
  // so Hide is called again on each frame until the state leaves or the handle gives null.
  if (ElapsedTime() <= ChallengeStartedAlertView::AnimationExpectedDuration() + 1.0) return;
  if (ChallengeStartedAlertView* alert = announcementView.Get()) alert->Hide();
}

void RaceLobbyMPChallengeAnnouncementState::Exit() {
  // The alert was not made the lobby's side panel, so replacing that panel does not remove it;
  // this state has to destroy it. Emptying the handle keeps later calls from reaching it.
  if (ChallengeStartedAlertView* alert = announcementView.Get()) GameObject::Destroy(alert->gameObject());
  announcementView = {};
  RaceLobbyAbstractState::Exit();
}

void RaceLobbyMPBettingState::Enter(RaceLobbyManager* manager) {
  // Opens the betting view and, behind it, configures the race that the racing state will start. A
  // missing betting view is logged, but the race is configured all the same.
  RaceLobbyAbstractState::Enter(manager);
  RaceChallengeManager& challenges = RaceChallengeManager::SharedInstance();
  EnterRoom(manager, {.shouldQueue = true, .timerInRoom = true, .position = TimerPosition::Betting});
  // An underpowered device stops downloading as early as the betting; others go on until the
  // racing state pauses them.
  if (ServiceSlot<LobbyDeviceService>::Get().IsDeviceUnderpowered()) PauseDownloading(true);
  if (!manager) return;
  // Cleared before the race is configured. The racing state starts the race at once when it finds
  // this flag set, so a true left over from an earlier race would start the new one before its
  // scene had reported ready.
  manager->RaceDisplayReady = false;
  auto* betting = NavigationCommander::SharedInstance().UIViewFromClassName<ChallengeBettingView>(
      ChallengeBettingTexts::kBettingViewClassName);
  if (betting) {
    betting->Initialize();
    manager->SetRaceLobbySubView(betting);
    betting->Show();
    // The opponent may have become ready before this view existed, so the remembered flag is
    // passed on to it here.
    if (challenges.OpponentDisplayIsReady) betting->OpponentDisplayReady();
    betting->set_TurfWarActive(challenges.InTurfWarRoom);
  } else {
    JUVLog::Error("RaceLobbyMPBettingState: no betting view could be made");
  }
  // Last, because it can send the lobby back to the idle room, which may drop this state.
  ConfigureRace(*manager);
}

// Sets the race up in one of two ways, depending on the opponent's record. Against a computer
// racer the figures come from the room's helper, and a one-shot timer stands in for the opponent's
// call. Any other opponent, a missing one included, gets a live race and no timer.
void RaceLobbyMPBettingState::ConfigureRace(RaceLobbyManager& manager) {
  RaceChallengeManager& challenges = RaceChallengeManager::SharedInstance();
  const std::shared_ptr<SSRace> race = challenges.challengeCurrentRace();
  if (!race) {
    JUVLog::Error("RaceLobbyMPBettingState: no challenge race; no race is set up");
    return;
  }
  // A race manager that is already there is reused; the idle room leaves none behind when it plays
  // no replay.
  if (!manager.raceManager) manager.raceManager = std::make_shared<RaceManager>();
  // Computer racers in the room are left out of the spectator count.
  const auto spectators = static_cast<int32_t>(SessionDataManager::SharedInstance().NonAIRaceChatUsers().size());
  const std::shared_ptr<RaceRoomInfo>& room = challenges.raceRoomInfo();
  // Without room info the type falls back to 0, the beginners' room.
  const int32_t roomType = room ? room->RoomType : 0;
  const std::shared_ptr<SSUser>& opponent = race->BeingChallengedUser;
  if (!opponent || !opponent->Ai) {
    manager.raceManager->ConfigureLiveRace(race, manager.ControlsDelegate(), manager.ResultsDelegate(), spectators,
                                           roomType);
    return;
  }
  std::optional<AIRaceInfo> info;
  // Asked only when there are both a helper and a user id. Either one missing leaves info empty,
  // just as an unknown racer does, and the check below handles all three cases alike.
  if (manager.aiRaceRoomHelper && opponent->UserID) info = manager.aiRaceRoomHelper->GetAIRaceInfoForUserID(*opponent->UserID);
  if (!info) {
    JUVLog::Error("RaceLobbyMPBettingState: the room knows no race figures for the computer racer; back to the idle room");
    // May drop this state, so the return follows at once and no member is touched.
    manager.SetState(std::make_shared<RaceLobbyMPIdleState>());
    return;
  }
  manager.raceManager->ConfigureAIRace(race, manager.ControlsDelegate(), manager.ResultsDelegate(), info->ElapsedTime,
                                       info->ReactionTime, RaceLocationType::Room, spectators, roomType);
  // Kept as a weak reference, so the pending call does not hold a finished race alive; the timer
  // compares it with the race that is current when it fires.
  aiRace = race;
  // The callback holds a bare pointer to this state, so Exit has to delete the timer. A draw of
  // 1200, for instance, makes the call come after 3200 milliseconds.
  aiRaceStartTimer = UnityTimer::StartTimer([this] { AIRaceStartTimerFired(); },
                                            kAICallDelayMs + Random::Range(0, kAICallDelaySpreadMs));
}

void RaceLobbyMPBettingState::AIRaceStartTimerFired() {
  // The one-shot timer has fired; forgetting it does not touch the running callback.
  aiRaceStartTimer.Detach();
  const std::shared_ptr<SSRace> race = RaceChallengeManager::SharedInstance().challengeCurrentRace();
  const std::shared_ptr<SSRace> expected = aiRace.lock();
  aiRace.reset();
  // Compares the objects, not their contents. An expired reference gives null, which matches no
  // current race, and the test for a missing race keeps two nulls from passing as equal.
  if (!race || race != expected) {
    JUVLog::Warning("RaceLobbyMPBettingState: the challenge race changed before the computer racer's call; no call");
    return;
  }
  // The computer racer calls the bet.
  auto call = std::make_shared<JUVRaceChallengeReceivedCallState>();
  call->Race = race;
  // The call is made here by the timer and did not come over the network.
  call->IsNetworkRequest = false;
  QueueChallengeState(std::move(call));
}

void RaceLobbyMPBettingState::Exit() {
  // Stops a call that is still pending, which would otherwise run on a state that has gone. Once
  // the timer has fired it is already detached, and there is no call left to stop.
  aiRaceStartTimer.Delete();
  RaceLobbyAbstractState::Exit();
}

void RaceLobbyMPRacingState::Enter(RaceLobbyManager* manager) {
  RaceLobbyAbstractState::Enter(manager);
  // An empty entry: monitoring stops and the timer is hidden, while the banner queue and the
  // timer's position stay as the betting left them.
  EnterRoom(manager, {});
  if (manager) manager->ClearSelectedUser();
  PauseDownloading(true);
  if (!manager) return;
  manager->ShouldDisplayNavigationBar = false;
  AppDelegateUI::Current().SetShouldDisplayNavigationBar(false);
  // Takes the betting view away before the race can start below.
  manager->SetRaceLobbySubView(nullptr);
  // The race scene may have reported ready during the betting; else its notice starts the race.
  if (manager->RaceDisplayReady) manager->StartRace(true);
}

// ---- The results of the player's race ---------------------------------------------------------

void RaceLobbyMPRaceResultsState::Enter(RaceLobbyManager* manager) {
  // Shows the results as a screen pushed over the race scene, not in the side panel. Without
  // results or without a screen there is nothing to go on from, so the player is sent to the home
  // screen.
  RaceLobbyAbstractState::Enter(manager);
  if (!manager) return;
  RaceLobbyView* view = manager->raceLobbyView();
  PlaceTimerForRace(view);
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
  // The screen gets its own copy of the results, so later changes to manager->raceResults do not
  // reach it. Its Next looks the lobby up again and goes to the interstitial check, since this
  // state may be gone by then.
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
    // Repeated after the racing bar and the chat have been shown, so the timer has its race place
    // and visibility when it moves into the results screen.
    PlaceTimerForRace(view);
    MoveTimerInto(view, *results);
  }
  navigation.PushUnityControllerWithScene(UnityScenes::kRace, false, results, nullptr);
}

// ---- The returns to the room and the back-outs ------------------------------------------------

void RaceLobbyMPReturnToMPLobbyFromRaceState::Enter(RaceLobbyManager* manager) {
  RaceLobbyAbstractState::Enter(manager);
  // Takes the leg timer back under the overlay, out of the results screen, before PopToRoom
  // removes that screen.
  EnterRoom(manager, {.shouldQueue = false, .reparent = true, .timerInRoom = true,
                      .position = TimerPosition::RoomIdle});
  if (!manager) return;
  // A player who has just won a car is spared the maintenance popup; everyone else gets it if the
  // current car's engine is damaged.
  if (!PlayerWonACar(manager->raceResults)) ShowMaintenancePopupIfDamaged(SignedInPlayersCar(), true);
  // The results are copied because the queued change may run later, when the manager's own may
  // already be different.
  QueueNotRacing(manager->raceResults ? std::make_shared<RaceResults>(*manager->raceResults) : nullptr);
  PopToRoom(*manager);
  NSNotificationCenter::DefaultCenter().PostNotification(RaceChallengeManager::ResultFinishedNotification);
  // Comes last because it may drop this state. The idle state then clears the side panel and the
  // race manager.
  manager->SetState(std::make_shared<RaceLobbyMPIdleState>());
}

void RaceLobbyMPReturnToMPLobbyFromSpectatorRaceState::Enter(RaceLobbyManager* manager) {
  RaceLobbyAbstractState::Enter(manager);
  EnterRoom(manager, {.shouldQueue = false, .monitorInRoom = true, .timerInRoom = true, .position = std::nullopt});
  if (!manager) return;
  // Must be set before the idle state is entered at the end, as its Enter reads the flag and
  // clears it.
  manager->ReturningFromSpectatorRace = true;
  UIView* panel = manager->RaceLobbySubView();
  // Only the two kinds of results view are taken down here; a different panel is left for the idle
  // state, which clears the side panel itself.
  if (dynamic_cast<RaceResultsView*>(panel) || dynamic_cast<RaceResultsConsolidatedView*>(panel)) {
    // Dropped without showing the chat again: the idle room keeps it as it is.
    panel->RemoveFromSuperView(true);
    panel->CleanUp();
    // The panel has already been removed and cleaned up, so the manager has to let go of it;
    // otherwise the idle state's clearing of the side panel would deal with it a second time.
    manager->ForgetRaceLobbySubView();
  }
  // The back key on the replay's results runs their Next, which pushes the winnings, the sponsor
  // bonus and the racer progress over the room; the last of them hands back here.
  const JUVBaseOverlayView* top = NavigationCommander::SharedInstance().CurrentOverlayView();
  // Pops only when another screen lies over the room. With the room itself on top, or with no
  // overlay at all, the navigation is left alone.
  if (top && top != manager->raceLobbyView()) PopToRoom(*manager);
  manager->SetState(std::make_shared<RaceLobbyMPIdleState>());
}

void RaceLobbyMPSelfChickenOutState::Enter(RaceLobbyManager* manager) {
  RaceLobbyAbstractState::Enter(manager);
  if (!manager) return;
  // The room is cleared first because this dismisses the modal screen; done later, the dismissal
  // could hit the results screen pushed below.
  LeaveRoomForChickenOut(*manager);
  auto* view = MakeChickenOutView(kClassName, RaceChallengeManager::SharedInstance().challengeCurrentOpponent,
                                  std::make_shared<NextBlock>([] { ReturnFromChickenOut(kClassName); }));
  if (view) PushOverRace(*manager, *view);
}

void RaceLobbyMPOpponentChickenOutState::Enter(RaceLobbyManager* manager) {
  RaceLobbyAbstractState::Enter(manager);
  if (!manager) return;
  // As in the player's own back-out, the room is cleared before a results screen is made, so the
  // dismissal in it cannot affect that screen.
  LeaveRoomForChickenOut(*manager);
  // What the turf-war results take: the race's results (empty when the race never ran), the
  // race scene, and the return to the room.
  const NavigationData turfWarData = RaceResultsData::Make(
      manager->raceResults ? std::make_shared<RaceResults>(*manager->raceResults) : std::make_shared<RaceResults>(),
      UnityScenes::kRace,
      std::make_shared<NextBlock>([] { SetLobbyState<RaceLobbyMPReturnToMPLobbyFromRaceState>(kClassName); }));
  NextBlock next;
  // In a turf-war room the back-out screen's Next opens the turf-war results, and their own Next
  // leads to the return from a race. In other rooms Next goes straight to the return from a
  // back-out.
  if (RaceChallengeManager::SharedInstance().InTurfWarRoom) {
    // The data is captured by value because the block runs after this Enter has returned and its
    // locals are gone.
    next = [turfWarData] {
      RaceLobbyManager* current = race_lobby_detail::CurrentLobbyManager(kClassName);
      if (!current) return;
      auto* results = NavigationCommander::SharedInstance().UIViewFromClassName<JUVBaseOverlayView>(
          ResultsTexts::TurfWarViewClassName);
      if (!results) {
        JUVLog::Error("RaceLobbyMPOpponentChickenOutState: no turf-war results screen could be made; back to the room");
        // Without the turf-war screen the block takes the step that screen's Next would have
        // taken, so the player is not left on the back-out results.
        current->SetState(std::make_shared<RaceLobbyMPReturnToMPLobbyFromRaceState>());
        return;
      }
      // The screen is filled and given the timer before it is pushed, so it comes up complete.
      results->LoadWithData(turfWarData);
      MoveTimerInto(current->raceLobbyView(), *results);
      NavigationCommander::SharedInstance().PushUnityControllerWithScene(UnityScenes::kRace, false, results,
                                                                          nullptr);
    };
  } else {
    next = [] { ReturnFromChickenOut(kClassName); };
  }
  auto* view = MakeChickenOutView(kClassName, RaceChallengeManager::SharedInstance().challengeCurrentUser,
                                  std::make_shared<NextBlock>(std::move(next)));
  if (view) PushOverRace(*manager, *view);
}

void RaceLobbyMPReturnToMPLobbyFromChickenOutState::Enter(RaceLobbyManager* manager) {
  // Goes straight on to the idle room; the caller, ReturnFromChickenOut, pops the results screen
  // afterwards.
  RaceLobbyAbstractState::Enter(manager);
  EnterRoom(manager, {.shouldQueue = false, .reparent = true, .timerInRoom = true,
                      .position = TimerPosition::RoomIdle});
  // Queued even when there is no lobby manager, so that the challenge machine leaves the race in
  // that case too. No results are passed, unlike on the return from a race.
  QueueNotRacing(nullptr);
  if (manager) manager->SetState(std::make_shared<RaceLobbyMPIdleState>());
}

// ---- The returns to the world map -------------------------------------------------------------

void RaceLobbyCampReturnWorldMapFromRaceState::Enter(RaceLobbyManager* /*manager*/) {
  // The base Enter is not called, so raceLobbyManager stays null and StartTime stays 0. The lookup
  // serves only to check that the lobby still exists; when it is gone, the player is not moved to
  // the map.
  if (!race_lobby_detail::CurrentLobbyManager(ClassName())) return;
  // False because no room follows in which the player's racer state would need updating.
  ShowMaintenancePopupIfDamaged(SignedInPlayersCar(), false);
  ReturnToWorldMap();
}

void RaceLobbyDCReturnToWorldMapFromRaceState::Enter(RaceLobbyManager* /*manager*/) {
  // The same check as on the campaign's return, but this way back shows no maintenance popup.
  if (!race_lobby_detail::CurrentLobbyManager(ClassName())) return;
  ReturnToWorldMap();
}
