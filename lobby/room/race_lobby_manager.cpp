/*
 * Runs the race lobby as a state machine fed by notifications, race callbacks and the engine's
 * frame updates. A small engine component calls Step each frame, which executes the current state;
 * handlers for room, challenge, camera and swap events move the lobby on through SetState. The
 * manager also holds the live race, the spectator replay, the race HUD and the one side panel
 * shown over the lobby. Race objects reach it through weak delegates tied to alive_, so they
 * expire with it. CleanUp or the destructor must end the observation before the manager goes away.
 */
#include "lobby/room/race_lobby_manager.h"

#include <typeinfo>
#include <utility>

#include "api/socket/vc_socket_requests.h"
#include "api/socket/vc_socket_response_handlers.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "foundation/camera_signal_notifications.h"
#include "foundation/juv_debug.h"
#include "foundation/juv_log.h"
#include "lobby/challenge/juv_race_challenge_states.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "lobby/join/join_race_chat_helper.h"
#include "lobby/lobby_neighbours.h"
#include "lobby/lobby_screen_parts.h"
#include "lobby/room/race_lobby_screens.h"
#include "lobby/room/race_lobby_side_panel.h"
#include "lobby/room/race_lobby_slots.h"
#include "lobby/room/race_lobby_ui.h"
#include "lobby/room/race_lobby_view.h"
#include "lobby/states/race_lobby_states.h"
#include "model/chat_message.h"
#include "model/race_lobby_user_tree.h"
#include "model/ss_race.h"
#include "model/ss_user.h"
#include "model/ss_user_car.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_car_list_rules.h"
#include "player/part_installation_manager.h"
#include "player/session_data_manager.h"
#include "player/session_texts.h"
#include "player/user_data_manager.h"
#include "player/vc_user_presence_manager.h"
#include "race/race_controls_view.h"
#include "scene/views/visit_racer_garage_view.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/interface_sounds.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/navigation_commander.h"
#include "ui/widgets/ui_event_button.h"

namespace {

using LobbyScreenParts::Center;

// Compares the dynamic type itself, so a state derived from T does not match, unlike with
// dynamic_cast. A null state matches nothing.
template <class T>
bool IsExactly(const RaceLobbyAbstractState* state) {
  return state && typeid(*state) == typeid(T);
}

// The notification's object as text: a string extra object or a string dictionary.
std::optional<std::string> ObjectText(const NSNotification& notification) {
  // any_cast matches the stored type exactly and does not convert, so each form of text needs its
  // own test. A null character pointer falls through to UserInfo.
  if (const auto* text = std::any_cast<std::string>(&notification.ExtraInfo)) return *text;
  if (const auto* view = std::any_cast<std::string_view>(&notification.ExtraInfo)) {
    return std::string(*view);
  }
  if (const auto* chars = std::any_cast<const char*>(&notification.ExtraInfo)) {
    if (*chars) return std::string(*chars);
  }
  if (notification.UserInfo.is_string()) return notification.UserInfo.get<std::string>();
  return std::nullopt;
}

using LobbyScreenParts::ShowPart;

}  // namespace

// ---- The engine component ---------------------------------------------------------------------

void RaceLobbyManagerUnity::Update() {
  // The flag limits the report to once per component; without it the assert would fire on every
  // frame.
  if (!manager) {
    if (!missingManagerReported) {
      JUVDebug::Assert(false, RaceLobbyManager::MissingLobbyManagerMessage);
      missingManagerReported = true;
    }
    return;
  }
  if (!manager->State()) return;
  Engine* engine = Engine::Current();
  // Unscaled time keeps the states' timing independent of the game's time scale. Without an engine
  // the step is 0 seconds long.
  manager->Step(engine ? engine->unscaledDeltaTime() : 0.0);
}

// ---- Construction and teardown ----------------------------------------------------------------

RaceLobbyManager::RaceLobbyManager() {
  // Without a running engine no component is made, and Step then has to be called by someone else.
  if (Engine::Current()) {
    GameObject* object = GameObject::Create(std::string(RaceLobbyManagerObjectName));
    auto* component = object->AddComponent<RaceLobbyManagerUnity>();
    component->manager = this;
    unityObject_ = object->handle();
    unityComponent_ = ObjectMap::HandleOf(component);
    // The object must survive scene loads, or the lobby would stop getting updates when its scene
    // changes.
    GameObject::DontDestroyOnLoad(object);
  }
  VCUserPresenceManager::SharedInstance().Reset();
  RaceLobbyUsers().SelectedTreeNodeDelegate = this;
  spectatorViewCanDisplay = true;
  // The handler receives weak delegates built on alive_, so alive_ must exist by now; otherwise
  // the delegates would be empty.
  spectatorRaceHandler = MakeSpectatorRaceHandler();
  raceManager = std::make_shared<RaceManager>();
  RaceChallengeManager::SharedInstance().cleanUp();
  UnitySceneIsLoaded = false;
  // Observation starts last, so no handler can run before the race objects and flags are set.
  ObserveNotifications();
}

RaceLobbyManager::~RaceLobbyManager() {
  // Weak holds on the delegate roles expire first: nothing calls into a manager going away.
  alive_.reset();
  Center().RemoveObserver(this);
  // Another manager may have taken over the selection role in the meantime; its registration must
  // stay.
  if (RaceLobbyUsers().SelectedTreeNodeDelegate == this) {
    RaceLobbyUsers().SelectedTreeNodeDelegate = nullptr;
  }
  // The component holds a raw pointer to this manager, so it is cleared before the object is given
  // up for destruction.
  if (RaceLobbyManagerUnity* component = unityComponent_.Get()) component->manager = nullptr;
  if (GameObject* object = unityObject_.Get()) GameObject::Destroy(object);
  // state_ is emptied before Exit runs, so code called from Exit sees no current state. SetState
  // differs: there the old state is still current during its Exit.
  if (state_) std::exchange(state_, nullptr)->Exit();
}

std::shared_ptr<SpectatorRaceHandler> RaceLobbyManager::MakeSpectatorRaceHandler() {
  return std::make_shared<SpectatorRaceHandler>(ControlsDelegate(), ResultsDelegate(),
                                                SpectatorDelegate());
}

std::weak_ptr<RaceManagerControlsDelegate> RaceLobbyManager::ControlsDelegate() {
  if (!alive_) return {};
  // The aliasing constructor makes a pointer to this that shares alive_'s count. Returned as a
  // weak pointer it owns nothing, and it stops locking once alive_ is reset, although the manager
  // itself is not held by a shared pointer. The other two delegates work the same way.
  return std::shared_ptr<RaceManagerControlsDelegate>(alive_, this);
}

std::weak_ptr<RaceResultsDelegate> RaceLobbyManager::ResultsDelegate() {
  if (!alive_) return {};
  return std::shared_ptr<RaceResultsDelegate>(alive_, this);
}

std::weak_ptr<SpectatorRaceHandlerDelegate> RaceLobbyManager::SpectatorDelegate() {
  if (!alive_) return {};
  return std::shared_ptr<SpectatorRaceHandlerDelegate>(alive_, this);
}

// Observers are registered with the bare this pointer, so each path that ends the manager's life
// has to call RemoveObserver.
void RaceLobbyManager::ObserveNotifications() {
  NSNotificationCenter& center = Center();
  using M = RaceLobbyManager;
  center.AddObserver<&M::UserJoinRaceChatRoom>(this, SessionTexts::RaceChatUserEnteredNotification);
  center.AddObserver<&M::UserLeftRaceChatRoom>(this, SessionTexts::RaceChatUserLeftNotification);
  center.AddObserver<&M::ChatMsgReceived>(
      this, VCSocketHandlerNotifications::RaceChatRoomMessageNotification);
  center.AddObserver<&M::RaceChallengeStarted>(this, RaceChallengeStartedNotification);
  center.AddObserver<&M::RaceChallengeTimeout>(this, RaceChallengeTimedOutNotification);
  center.AddObserver<&M::RaceChallengeCancelled>(this, RaceChallengeCancelledNotification);
  center.AddObserver<&M::RaceChallengeError>(this, RaceChallengeErrorNotification);
  center.AddObserver<&M::MultiplayerBanReceived>(
      this, VCSocketHandlerNotifications::MultiplayerBannedNotification);
  center.AddObserver<&M::RefreshRaceChatRoomUsers>(
      this, JoinRaceChatHelper::RefreshRaceChatRoomUsersNotification);
  // Both camera notifications go to one handler, which decides by the text they carry.
  for (const std::string_view name : CameraSignalNotifications::kBoth) {
    center.AddObserver<&M::UnityCameraOperatorAnimationSignal>(this, name);
  }
  center.AddObserver<&M::UnityMPDisplayReady>(
      this, RaceChallengeManager::MultiplayerRaceDisplayReadyNotification);
  center.AddObserver<&M::PartInstallationFinished>(
      this, PartInstallationManager::PartInstallationFinishedNotification);
  center.AddObserver<&M::NavigationBarSwapRaceRoom>(this,
                                                    NavigationBarTexts::kSwapRaceRoomNotification);
  center.AddObserver<&M::SwapRaceRoomTimeout>(this,
                                              JoinRaceChatHelper::SwapRaceRoomTimeoutNotification);
  center.AddObserver<&M::SwapRaceRoomComplete>(
      this, JoinRaceChatHelper::SwapRaceRoomCompleteNotification);
  // The start and the end of a result share one handler, which tells them apart by the
  // notification's name.
  center.AddObserver<&M::FlagResultInProgress>(this, ResultInProgressNotification);
  center.AddObserver<&M::FlagResultInProgress>(this,
                                               RaceChallengeManager::ResultFinishedNotification);
  center.AddObserver<&M::RacerDetailsBeingDisplayed>(
      this, VisitGarageTexts::RacerDetailsBeingDisplayedNotification);
  center.AddObserver<&M::RacerDetailsDoneBeingDisplayed>(
      this, VisitGarageTexts::RacerDetailsDoneBeingDisplayedNotification);
  center.AddObserver<&M::TurfWarSocketError>(this,
                                             RaceChallengeManager::TurfWarSocketErrorNotification);
  center.AddObserver<&M::ReloadCampaign>(this, ReloadCampaignNotification);
}

void RaceLobbyManager::CleanUp() {
  // Observation ends first, so notifications posted during the teardown below do not lead back
  // into this manager and start a new state.
  Center().RemoveObserver(this);
  if (raceManager) raceManager->CleanUp();
  if (spectatorRaceHandler) spectatorRaceHandler->CleanUp();
  // Removes the open panel and, while the lobby view exists, brings the chat back.
  SetRaceLobbySubView(nullptr);
  ShouldDisplayNavigationBar = false;
  ReturningFromSpectatorRace = false;
  UnitySceneIsLoaded = false;
  RaceDisplayReady = false;
  if (raceControlsView_) HideControls();
  raceManager = nullptr;
  spectatorRaceHandler = nullptr;
  raceResults.reset();
  // The state leaves after the race objects are released, so its Exit runs with raceManager and
  // spectatorRaceHandler already null and must not rely on them.
  SetState(nullptr);
  if (RaceLobbyManagerUnity* component = unityComponent_.Get()) component->manager = nullptr;
  if (GameObject* object = unityObject_.Get()) GameObject::Destroy(object);
  // Emptying the handles lets the destructor run later without destroying anything twice; state_
  // is null by then as well.
  unityObject_ = {};
  unityComponent_ = {};
  // The overlay is shared by the side panels through one static handle, so no single panel
  // destroys it. Resetting the handle makes the next panel's Show build a new one.
  Handle<GameObject>& loading = RaceLobbySidePanel::SharedLoadingOverlay();
  if (GameObject* overlay = loading.Get()) GameObject::Destroy(overlay);
  loading = {};
  RaceLobbyUsers().SelectedTreeNodeDelegate = nullptr;
}

void RaceLobbyManager::Dealloc() {
  // While this manager still observes, the notification also reaches its own FlagResultInProgress
  // and clears ResultInProgress.
  Center().PostNotification(RaceChallengeManager::ResultFinishedNotification);
  if (RaceLobbyManagerUnity* component = unityComponent_.Get()) {
    component->manager = nullptr;
    // Destroys the component and keeps its object; unityObject_ stays set, so CleanUp or the
    // destructor can remove the object later.
    GameObject::Destroy(component);
  }
  unityComponent_ = {};
}

// ---- State and panels -------------------------------------------------------------------------

void RaceLobbyManager::SetState(std::shared_ptr<RaceLobbyAbstractState> state) {
  // The local copy keeps the old state alive until its Exit has returned, even when that state
  // asked for the change itself. Going from idle to the racer view runs idle's Exit, stores the
  // new state, then runs its Enter. Enter may call SetState again, because state_ is already the
  // new state at that point. Null ends the old state and leaves none.
  const std::shared_ptr<RaceLobbyAbstractState> old = state_;
  if (old) old->Exit();
  state_ = state;
  if (state) state->Enter(this);
}

void RaceLobbyManager::Step(double deltaTime) {
  // The copy keeps the state alive through its own Execute, which may replace state_ by calling
  // SetState.
  if (const std::shared_ptr<RaceLobbyAbstractState> current = state_) current->Execute(deltaTime);
}

std::string RaceLobbyManager::StateClassName() const {
  return state_ ? std::string(state_->ClassName()) : std::string();
}

RaceControlsView* RaceLobbyManager::raceControlsView() const {
  return raceControlsView_.Get();
}

RaceLobbyView* RaceLobbyManager::raceLobbyView() const {
  return raceLobbyView_.Get();
}

void RaceLobbyManager::SetRaceLobbyView(RaceLobbyView* view) {
  raceLobbyView_ = ObjectMap::HandleOf(view);
}

void RaceLobbyManager::SetRaceLobbySubView(UIView* view) {
  UIView* current = subView_.Get();
  // Setting the panel that is already shown does not remove it first.
  if (current && current != view) current->RemoveFromSuperView(true);
  subView_ = ObjectMap::HandleOf(view);
  RaceLobbyView* overlay = raceLobbyView();
  // Without a lobby view the panel is still remembered in subView_, but it is not added to
  // anything and the chat is not touched.
  if (!overlay) return;
  if (view) overlay->AddSubview(view);
  // Chat and side panel exclude each other: the chat shows exactly when there is no panel.
  RaceLobbyUI::ShowChat(*overlay, view == nullptr);
}

int32_t RaceLobbyManager::GetRaceLobbySubviewState() const {
  // The answer depends on the panel's kind. A results panel gives kSubviewMultiplayerOrResults; a
  // panel of kind Other, a view that is no side panel and an empty slot all give kSubviewNone.
  const auto* panel = dynamic_cast<const RaceLobbySidePanel*>(subView_.Get());
  if (panel && panel->SidePanelKind() != RaceLobbySidePanel::Kind::Other) {
    return RaceChallengeLobby::kSubviewMultiplayerOrResults;
  }
  return RaceChallengeLobby::kSubviewNone;
}

std::string RaceLobbyManager::RaceLobbySubviewName() const {
  const UIView* panel = subView_.Get();
  return panel ? panel->gameObject()->name() : std::string();
}

std::shared_ptr<RaceLobbyUserNode> RaceLobbyManager::GetRaceLobbySelectedUser() const {
  // Null when nothing is selected or when the selected node is not a room user's row.
  return std::dynamic_pointer_cast<RaceLobbyUserNode>(RaceLobbyUsers().SelectedTreeNode());
}

void RaceLobbyManager::ClearSelectedUser() {
  RaceLobbyUsers().ChangeSelectedTreeNode(nullptr, true);
}

bool RaceLobbyManager::CheckForLostPinkSlip() {
  return RaceChallengeManager::CurrentCarIsLostInPinkSlip();
}

RaceLobbyUserTree& RaceLobbyManager::RaceLobbyUsers() {
  // The user tree belongs to the session data, not to this manager, so it outlives a lobby. That
  // is why the selection delegate has to be taken back on teardown.
  return SessionDataManager::SharedInstance().AllRaceChatUsers();
}

// ---- Mode entry -------------------------------------------------------------------------------

void RaceLobbyManager::SetUnitySceneIsLoaded(bool loaded) {
  // The flag is stored before the state changes, so the new state's Enter can already read it. The
  // state is entered for either value of loaded; the two variants below work the same way.
  UnitySceneIsLoaded = loaded;
  StartRaceLobbyIdle();
}

void RaceLobbyManager::SetUnitySceneIsLoadedForDriversChallenge(bool loaded) {
  UnitySceneIsLoaded = loaded;
  StartDriversChallengeIdle();
}

void RaceLobbyManager::SetUnitySceneIsLoadedForCampaign(bool loaded) {
  UnitySceneIsLoaded = loaded;
  StartCampaignIntro();
}

void RaceLobbyManager::StartRaceLobbyIdle() {
  SetState(std::make_shared<RaceLobbyMPIdleState>());
}

void RaceLobbyManager::StartDriversChallengeIdle() {
  SetState(std::make_shared<RaceLobbyDCEnterState>());
}

void RaceLobbyManager::StartCampaignIntro() {
  SetState(std::make_shared<RaceLobbyCampEnterState>());
}

// ---- Racing -----------------------------------------------------------------------------------

void RaceLobbyManager::StartRace(bool live) {
  // Banners are held back before anything else, so none appears over the race that is about to
  // start.
  ServiceSlot<LobbyBannerService>::Get().SetShouldQueue(true);
  ClearLobbyViewForRace();
  RaceChallengeManager& challenges = RaceChallengeManager::SharedInstance();
  const std::shared_ptr<SSRace> race = challenges.challengeCurrentRace();
  // The handshake is for a live race against a human. With live true and an opponent marked Ai, or
  // with live false, the race is kicked off directly below.
  if (live && race && race->BeingChallengedUser && !race->BeingChallengedUser->Ai) {
    // The staging handshake with the opponent starts the race.
    auto operation = JUVRaceChallengeStateChangeOperation::NewOperation();
    auto staging = std::make_shared<JUVRaceChallengeStagingState>();
    // The race is set on the staging state before the operation is queued, so the state has it
    // whenever the queue gets to it.
    staging->Race = race;
    operation->State = staging;
    challenges.operationQueue.AddOperation(operation);
    return;
  }
  // raceManager is null after KillCurrentSpectatorRace or CleanUp, so a kick-off at that point is
  // logged and dropped.
  if (!raceManager) {
    JUVLog::Warning("RaceLobbyManager: StartRace without a race manager; no race starts");
    return;
  }
  raceManager->KickOffRace();
}

void RaceLobbyManager::ClearLobbyViewForRace() {
  RaceLobbyView* view = raceLobbyView();
  // Before the lobby view exists, or once it is gone, there is nothing to hide.
  if (!view) return;
  ShowPart(view->RacingBar(), false);
  RaceLobbyUI::ShowChat(*view, false);
  ShowPart(view->eventTimerView.Get(), false);
  view->MonitorEventTimer = false;
}

void RaceLobbyManager::KillCurrentSpectatorRace() {
  if (spectatorRaceHandler) {
    spectatorRaceHandler->CleanUp();
    // Replaced at once by a fresh handler, so another replay can follow. The race manager below is
    // dropped without a replacement.
    spectatorRaceHandler = MakeSpectatorRaceHandler();
  }
  if (raceManager) {
    raceManager->CleanUp();
    raceManager = nullptr;
  }
  UIView* panel = subView_.Get();
  const auto* sidePanel = dynamic_cast<const RaceLobbySidePanel*>(panel);
  // Just a results panel is taken down; any other open panel stays. subView_ is emptied directly
  // here and not through SetRaceLobbySubView, so the chat's visibility does not change.
  if (sidePanel && sidePanel->SidePanelKind() == RaceLobbySidePanel::Kind::Results) {
    panel->CleanUp();
    panel->RemoveFromSuperView(true);
    subView_ = {};
  }
}

void RaceLobbyManager::EnterChatRoomReply() {
  if (!raceLobbyView()) return;
  VCUserPresenceManager::SharedInstance().UpdateUserPresence(
      static_cast<SSUserPresence>(kRoomEnteredPresence));
}

// ---- Delegate roles ---------------------------------------------------------------------------

RaceControlsView* RaceLobbyManager::ShowControls(RaceControlsDelegate* raceControls) {
  // The previous HUD goes first, so there is at most one. If no new one can be made, null is
  // returned and no HUD remains.
  HideControls();
  RaceControlsView* hud = MakeRaceControlsViewByClassName();
  if (!hud) return nullptr;
  hud->Initialize();
  // The delegate is set before Reset and the show animation, so it is in place for anything the
  // HUD reports from then on.
  hud->SetDelegate(raceControls);
  hud->Reset();
  hud->ShowWithAnimation();
  raceControlsView_ = ObjectMap::HandleOf(hud);
  // The screen's own object holds the HUD's tree.
  Transform* screen = hud->transform()->parent();
  // The parent is remembered because destroying the HUD's own object would leave its screen
  // behind. A HUD without a parent is remembered itself.
  raceControlsObject_ = (screen ? screen->gameObject() : hud->gameObject())->handle();
  return hud;
}

void RaceLobbyManager::HideControls() {
  // The HUD is told it is disappearing while its object still exists; the object is destroyed
  // after that. With no HUD up, both lookups give null and nothing happens.
  if (RaceControlsView* hud = raceControlsView_.Get()) hud->ViewWillDisappear(false);
  if (GameObject* object = raceControlsObject_.Get()) GameObject::Destroy(object);
  raceControlsView_ = {};
  raceControlsObject_ = {};
}

void RaceLobbyManager::ShowRaceResults(const RaceResults& results) {
  // Stored before the state changes, so the results state finds them in its Enter.
  raceResults = results;
  // A RaceType of 3 leads to the spectator results state, any other value, such as 1, to the
  // ordinary one.
  if (results.RaceType == 3) {
    SetState(std::make_shared<RaceLobbyMPRaceResultsSpectatorState>());
  } else {
    SetState(std::make_shared<RaceLobbyMPRaceResultsState>());
  }
}

void RaceLobbyManager::ShowRaceResultsPopup(const std::string& message,
                                            const std::shared_ptr<SSUserCar>& car) {
  // The alert can outlast the manager. Its callback checks this weak copy before it touches this,
  // and captures car by shared pointer so the record lasts until the popup closes.
  std::weak_ptr<char> alive = alive_;
  RaceLobbyUI::ShowAlert(Localization::Get(kResultsPopupTitleKey), message, true,
                         [this, alive, car] {
                           if (alive.lock()) ResultsPopupClosed(car);
                         });
}

void RaceLobbyManager::ResultsPopupClosed(const std::shared_ptr<SSUserCar>& lostCar) {
  // With no car lost, the lobby goes on to the interstitial check of its mode: campaign, drivers'
  // challenge, or multiplayer for every other state. dynamic_cast also accepts states derived from
  // the two named here, unlike IsExactly.
  if (!lostCar) {
    RaceLobbyAbstractState* current = State();
    if (dynamic_cast<RaceLobbyCampEnterState*>(current)) {
      SetState(std::make_shared<RaceLobbyCampInterstitialCheckState>());
    } else if (dynamic_cast<RaceLobbyDCRacingState*>(current)) {
      SetState(std::make_shared<RaceLobbyDCInterstitialCheckState>());
    } else {
      SetState(std::make_shared<RaceLobbyMPInterstitialCheckState>());
    }
    return;
  }
  UserDataManager& store = UserDataManager::SharedInstance();
  const std::shared_ptr<UserCar> car = store.GetUserCarForUserCarID(lostCar->UserCarID);
  if (!car) {
    JUVLog::Warning("RaceLobbyManager: the lost pink-slip car " +
                    std::to_string(lostCar->UserCarID) + " is not among the player's cars");
  } else if (car->IsUnique && car->LostPinkSlipDate) {
    // The loss is recorded before the two notifications, so their observers read the player's cars
    // after the change.
    store.LoseCar(car);
    Center().PostNotification(PinkSlipCarLostNotification);
    Center().PostNotification(ShouldResetUserCarNotification);
  }
  // The closing action captures nothing from the manager, so it still works if the lobby is gone
  // by then.
  RaceLobbyUI::ShowAvatarHint(kPinkSlipLostHintType, Localization::Get(kPinkSlipLostKey),
                              [] { NavigationCommander::SharedInstance().PopToHome(); });
}

// The replay's views sit in the lobby overlay, over the room.
void RaceLobbyManager::AddSpectatorIntroView(SpectatorRaceIntroView* view) {
  RaceLobbyView* overlay = raceLobbyView();
  // Without a lobby view the intro is not attached anywhere.
  if (view && overlay) overlay->AddSubview(view);
}

void RaceLobbyManager::RemoveSpectatorIntroView(SpectatorRaceIntroView* view) {
  if (view) view->RemoveFromSuperView(true);
}

void RaceLobbyManager::AddSpectatorHeaderView(SpectatorRaceHeaderView* view) {
  if (!view) return;
  if (RaceLobbyView* overlay = raceLobbyView()) overlay->AddSubview(view);
  // Blinking starts even when there was no lobby view to attach the header to.
  view->StartTriangleBlink();
}

void RaceLobbyManager::RemoveSpectatorHeaderView(SpectatorRaceHeaderView* view) {
  if (!view) return;
  // The header cleans up while it is still attached, and is detached afterwards.
  view->CleanUp();
  view->RemoveFromSuperView(true);
}

void RaceLobbyManager::TreeNodeDidChangeSelection(const std::shared_ptr<ITreeNode>&,
                                                  const std::shared_ptr<ITreeNode>&) {
  // A player whose current car is lost in a pink slip cannot open a racer's panel.
  if (CheckForLostPinkSlip()) return;
  // The nodes passed in are ignored and the selection is read back from the tree, so a cleared
  // selection ends at the next test.
  const std::shared_ptr<RaceLobbyUserNode> node = GetRaceLobbySelectedUser();
  if (!node || !node->User()) return;
  const RaceLobbyAbstractState* current = State();
  // Selecting a racer opens the panel from these exact states. The racer view is among them, so
  // tapping a second racer enters it again for the new selection. In other states, such as racing,
  // the selection changes without opening anything.
  if (IsExactly<RaceLobbyMPIdleState>(current) || IsExactly<RaceLobbyMPIdleNoReplayState>(current) ||
      IsExactly<RaceLobbyMPViewUserState>(current) ||
      IsExactly<RaceLobbyMPRaceResultsSpectatorState>(current) ||
      IsExactly<RaceLobbyMPReturnToMPLobbyFromSpectatorRaceState>(current)) {
    InterfaceSounds::Get().PlayInterfaceSound();
    SetState(std::make_shared<RaceLobbyMPViewUserState>());
  }
}

// ---- Notification handlers --------------------------------------------------------------------

void RaceLobbyManager::RefreshOrQueueUserList() {
  RaceLobbyView* view = raceLobbyView();
  if (!view) return;
  // With the racing bar up the list is redrawn now; otherwise the view is asked to do it later.
  if (view->RacingBarActive()) {
    view->RefreshScroller();
  } else {
    view->QueueRefresh();
  }
}

void RaceLobbyManager::UserJoinRaceChatRoom() {
  RefreshOrQueueUserList();
}

void RaceLobbyManager::UserLeftRaceChatRoom() {
  RefreshOrQueueUserList();
}

void RaceLobbyManager::ChatMsgReceived(const NSNotification& notification) {
  RaceLobbyView* view = raceLobbyView();
  if (!view) return;
  if (const auto* line = std::any_cast<VCSocketChatLine>(&notification.ExtraInfo)) {
    // A socket line is copied field by field into a chat message on the stack, so the pointer
    // passed on is valid just for the duration of the call.
    ChatMessage message;
    message.Message = line->text;
    message.UserID = line->userID;
    message.Username = line->userName;
    message.AvatarVersion = line->imageVersion;
    message.Ts = line->timeStamp;
    message.messageType = line->messageType;
    view->PostChatMessage(&message);
  } else if (const auto* message = std::any_cast<ChatMessage>(&notification.ExtraInfo)) {
    view->PostChatMessage(message);
  } else {
    // A payload of neither type still reaches the view, as a null message.
    view->PostChatMessage(nullptr);
  }
}

void RaceLobbyManager::RaceChallengeStarted() {
  if (!raceLobbyView()) return;
  SetState(std::make_shared<RaceLobbyMPChallengeAnnouncementState>());
}

// The return value tells the caller whether to show its alert: without a lobby view neither the
// state nor the screen changes. Idle is entered before the alert, so the alert opens over a lobby
// that has already left the challenge.
bool RaceLobbyManager::EnterIdleForChallengeAlert() {
  if (!raceLobbyView()) return false;
  SetState(std::make_shared<RaceLobbyMPIdleState>());
  return true;
}

void RaceLobbyManager::ShowChallengeAlert(const std::string& title, const std::string& message) {
  RaceLobbyUI::ShowAlert(title, message, true, nullptr);
  // The flag is set before the bar is shown, so both agree that the bar belongs on screen.
  ShouldDisplayNavigationBar = true;
  RaceLobbyUI::ShowLobbyNavigationBar();
}

void RaceLobbyManager::RaceChallengeTimeout() {
  if (!EnterIdleForChallengeAlert()) return;
  ShowChallengeAlert(Localization::Get(kChallengeTimeoutTitleKey),
                     Localization::Get(kChallengeTimeoutMessageKey));
}

void RaceLobbyManager::RaceChallengeCancelled() {
  if (!EnterIdleForChallengeAlert()) return;
  ShowChallengeAlert(Localization::Get(kChallengeCancelledTitleKey),
                     Localization::Get(kChallengeCancelledMessageKey));
}

void RaceLobbyManager::RaceChallengeError(const NSNotification& notification) {
  if (!EnterIdleForChallengeAlert()) return;
  const std::optional<std::string> text = ObjectText(notification);
  // The cut counts code points and not bytes, so a multi-byte character is not split. Without text
  // the detail is empty, but the separator and the closing are still added.
  const std::string detail = text ? RaceLobbyUI::CutToCodePoints(*text, kErrorTextMaxCodePoints)
                                  : std::string();
  ShowChallengeAlert(Localization::Get(kChallengeCancelledTitleKey),
                     Localization::Get(kChallengeCancelledMessageKey) +
                         std::string(kErrorSeparator) + detail + std::string(kErrorClosing));
}

void RaceLobbyManager::MultiplayerBanReceived() {
  if (!EnterIdleForChallengeAlert()) return;
  ShowChallengeAlert(Localization::Get(kBannedTitleKey), Localization::Get(kBannedMessageKey));
}

void RaceLobbyManager::RefreshRaceChatRoomUsers() {
  if (RaceLobbyView* view = raceLobbyView()) view->RefreshScroller();
}

void RaceLobbyManager::UnityCameraOperatorAnimationSignal(const NSNotification& notification) {
  // The signal matters just in the no-replay idle state, which it ends. In any other state, or
  // with a different or missing text, it is ignored.
  if (!raceLobbyView() || !IsExactly<RaceLobbyMPIdleNoReplayState>(State())) return;
  const std::optional<std::string> signal = ObjectText(notification);
  if (signal && *signal == LobbyIdleSignalString) {
    SetState(std::make_shared<RaceLobbyMPIdleState>());
  }
}

void RaceLobbyManager::UnityMPDisplayReady() {
  // Remembered even when the lobby is not racing yet. If the racing state is already waiting, the
  // race starts here as a live one.
  RaceDisplayReady = true;
  if (IsExactly<RaceLobbyMPRacingState>(State())) StartRace(true);
}

void RaceLobbyManager::PartInstallationFinished() {
  if (!raceLobbyView()) return;
  RaceChallengeManager& challenges = RaceChallengeManager::SharedInstance();
  const std::shared_ptr<SSUser> me = challenges.challengeCurrentUser;
  if (!me) {
    JUVLog::Warning("RaceLobbyManager: a part was installed with no room record of the player");
    return;
  }
  // Read before the record is replaced below, because the later comparison needs the car the room
  // knew until now.
  const std::shared_ptr<SSUserCar> remembered = me->SsUserCar;
  const std::shared_ptr<User> player = UserDataManager::SharedInstance().SignedInUser();
  const auto car =
      player ? BusinessExtension::UserBusinessExtension::CurrentUserCar(player.get()) : nullptr;
  if (!car) return;
  // The player's room record gets the current car in any case; sending it is decided separately.
  // If the room knew car 7 and the current car is 7, the update is sent; if the current car is 9,
  // just the local record changes.
  me->SsUserCar = SSUserCar::SsUserCarForUserCar(*car);
  // Only an upgrade of the car the room sees is sent.
  if (remembered && car->UserCarID == remembered->UserCarID) {
    VCSocketRequests::UpdateRaceRoomCurrentCar();
  }
}

void RaceLobbyManager::NavigationBarSwapRaceRoom() {
  RaceChallengeManager& challenges = RaceChallengeManager::SharedInstance();
  const JUVRaceChallengeAbstractState* challenge = challenges.raceChallengeState();
  // Rooms can be swapped when there is no challenge state or when it is exactly the not-racing
  // one; a challenge under way blocks the swap.
  if (challenge && typeid(*challenge) != typeid(JUVRaceChallengeNotRacingState)) return;
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  // A second tap while a swap is running is ignored.
  if (navigation.IsJoiningRaceRoom) return;
  VCUserPresenceManager& presence = VCUserPresenceManager::SharedInstance();
  presence.UpdateUserPresence(static_cast<SSUserPresence>(kSwapPresence));
  // Set before the swap begins, because SwapRaceRoomComplete ignores a completion that arrives
  // while the flag is off.
  navigation.IsJoiningRaceRoom = true;
  ClearSelectedUser();
  SetState(std::make_shared<RaceLobbySwapRaceRoomState>());
  // The helper is a member and is made once: the swap's outcome arrives later by notification, so
  // the helper must outlive this call.
  if (!joinRaceChatHelper_) joinRaceChatHelper_ = std::make_unique<JoinRaceChatHelper>();
  if (const auto& swap = RaceLobbySlots::Get().SwapRooms) {
    RaceLobbyView* view = raceLobbyView();
    swap(*joinRaceChatHelper_, view ? view->TurfWarManager() : nullptr);
  }
  presence.Reset();
}

void RaceLobbyManager::SwapRaceRoomTimeout() {
  RaceLobbyUI::ShowAlert(Localization::Get(kChallengeTimeoutTitleKey),
                         Localization::Get(kSwapFailedMessageKey), false, nullptr);
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  // Clearing the flag allows a new swap later and makes a completion that still arrives after the
  // timeout be ignored.
  navigation.IsJoiningRaceRoom = false;
  navigation.PopToHome();
}

void RaceLobbyManager::SwapRaceRoomComplete() {
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  if (!navigation.IsJoiningRaceRoom) return;
  navigation.IsJoiningRaceRoom = false;
  // The old room's replay and results panel go before the idle state is entered, so idle starts
  // with a fresh spectator handler.
  KillCurrentSpectatorRace();
  SetState(std::make_shared<RaceLobbyMPIdleState>());
}

void RaceLobbyManager::FlagResultInProgress(const NSNotification& notification) {
  // True for the in-progress notification and false for the finished one, the two names this
  // handler is registered for.
  ResultInProgress = notification.Name == ResultInProgressNotification;
}

void RaceLobbyManager::RacerDetailsBeingDisplayed() {
  // Spectator views are barred in every state, but just an exactly idle lobby also drops its
  // replay and moves to the no-replay state.
  spectatorViewCanDisplay = false;
  if (!IsExactly<RaceLobbyMPIdleState>(State())) return;
  KillCurrentSpectatorRace();
  SetState(std::make_shared<RaceLobbyMPIdleNoReplayState>());
}

void RaceLobbyManager::RacerDetailsDoneBeingDisplayed() {
  // Just lifts the bar. The lobby stays in its state; from no-replay idle, the camera's idle
  // signal leads back to idle.
  spectatorViewCanDisplay = true;
}

void RaceLobbyManager::ReloadCampaign() {
  // Campaign entry starts over from whatever state is current, whose Exit runs first. Unlike the
  // challenge handlers, this needs no lobby view.
  SetState(std::make_shared<RaceLobbyCampEnterState>());
}
