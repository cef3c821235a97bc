// RaceLobbyManager: the controller behind one open race lobby. The lobby overlay creates it while
// it builds itself, and cleans it up when it closes. It owns the lobby state machine (the current
// RaceLobbyAbstractState, switched only through SetState) and the engine component whose frame
// update steps it, the lobby's race manager, the background replay handler, the in-race HUD and
// the side panel attached to the overlay. It turns the room, chat, challenge and room-swap
// notifications into state changes, alerts and list refreshes, and serves as the room list's
// selection delegate, the HUD and results owner of its races and the replay handler's delegate.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/game_object.h"
#include "foundation/notification_center.h"
#include "foundation/tree_node.h"
#include "lobby/replay/race_replay_handler.h"
#include "lobby/states/race_lobby_abstract_state.h"
#include "race/race_manager.h"
#include "race/race_results.h"

class AIRaceRoomHelper;
class JoinRaceChatHelper;
class Mission;
class RaceLobbyManager;
class RaceLobbyUserNode;
class RaceLobbyUserTree;
class RaceLobbyView;
class RaceControlsView;
class UIView;

// The component on the manager's own engine object: steps the current state every frame.
class RaceLobbyManagerUnity : public Component {
 public:
  void Update() override;

  RaceLobbyManager* manager = nullptr;
  bool missingManagerReported = false;
};

class RaceLobbyManager : public ITreeNodeSelectionDelegate,
                         public RaceManagerControlsDelegate,
                         public RaceResultsDelegate,
                         public SpectatorRaceHandlerDelegate,
                         public NotificationObserver {
 public:
  // The manager's engine object, and the camera signal that sends the idle room back to idle.
  static constexpr std::string_view RaceLobbyManagerObjectName = "RaceLobbyManager";
  static constexpr std::string_view LobbyIdleSignalString = "LobbyIdleSignal";
  static constexpr std::string_view MissingLobbyManagerMessage =
      "RaceLobbyManagerUnity: the component has no lobby manager";
  // The HUD's class name in the screen registry.
  static constexpr std::string_view RaceControlsViewClassName = "RaceControlsView";

  // Observed here and posted by the challenge flow.
  static constexpr std::string_view RaceChallengeStartedNotification =
      "RaceChallengeStartedNotification";
  static constexpr std::string_view RaceChallengeTimedOutNotification =
      "RaceChallengeTimedOutNotification";
  static constexpr std::string_view RaceChallengeCancelledNotification =
      "RaceChallengeCancelledNotification";
  static constexpr std::string_view RaceChallengeErrorNotification =
      "RaceChallengeErrorNotification";
  static constexpr std::string_view ResultInProgressNotification = "ResultInProgressNotification";
  static constexpr std::string_view ReloadCampaignNotification = "ReloadCampaignNotification";
  // Posted here when a pink-slip race took the player's car (the home screen hears the second).
  static constexpr std::string_view PinkSlipCarLostNotification = "PinkSlipCarLostNotification";
  static constexpr std::string_view ShouldResetUserCarNotification =
      "ShouldResetUserCarNotification";

  // Localisation keys of the alerts (docs/protocol.md).
  static constexpr const char* kChallengeTimeoutTitleKey = "LOBBY_CHALLENGE_TIMEOUT_TITLE";
  static constexpr const char* kChallengeTimeoutMessageKey = "LOBBY_CHALLENGE_TIMEOUT_MESSAGE";
  static constexpr const char* kChallengeCancelledTitleKey = "LOBBY_CHALLENGE_CANCELLED_TITLE";
  static constexpr const char* kChallengeCancelledMessageKey = "LOBBY_CHALLENGE_CANCELLED_MESSAGE";
  static constexpr const char* kBannedTitleKey = "LOBBY_MULTIPLAYER_BANNED_TITLE";
  static constexpr const char* kBannedMessageKey = "LOBBY_MULTIPLAYER_BANNED_MESSAGE";
  static constexpr const char* kSwapFailedMessageKey = "LOBBY_SWAP_ROOM_FAILED_MESSAGE";
  static constexpr const char* kResultsPopupTitleKey = "LOBBY_RACE_RESULTS_TITLE";
  static constexpr const char* kPinkSlipLostKey = "LOBBY_PINK_SLIP_LOST_MESSAGE";
  // The error alert's message: the message, the separator, the error text (cut), the closing.
  static constexpr std::string_view kErrorSeparator = " (";
  static constexpr std::string_view kErrorClosing = ")";
  static constexpr size_t kErrorTextMaxCodePoints = 30;
  // The avatar popup's hint type for the lost pink slip.
  static constexpr int32_t kPinkSlipLostHintType = 0;
  // The presence sent when a room is entered, and while a swap runs.
  static constexpr int32_t kRoomEnteredPresence = 3;
  static constexpr int32_t kSwapPresence = 2;

  // The nine construction steps (engine object and component when an engine runs, presence
  // reset, selection delegate, replay handler, race manager, challenge clean-up, observers).
  RaceLobbyManager();
  ~RaceLobbyManager() override;
  RaceLobbyManager(const RaceLobbyManager&) = delete;
  RaceLobbyManager& operator=(const RaceLobbyManager&) = delete;

  // ---- State and panels -----------------------------------------------------------------------
  RaceLobbyAbstractState* State() const { return state_.get(); }
  // Exit on the old state when there is one, then the new one is stored, then its Enter when it
  // is not null (null therefore only exits the old state). A state may set the next one inside
  // its own Enter; the old one stays alive until its Exit has returned.
  void SetState(std::shared_ptr<RaceLobbyAbstractState> state);
  // The current state's Execute with the frame time (the engine component's frame update).
  void Step(double deltaTime);
  // The class name of the current state; empty without one.
  std::string StateClassName() const;

  // The owning overlay; null once it is gone.
  RaceLobbyView* raceLobbyView() const;
  void SetRaceLobbyView(RaceLobbyView* view);
  // The attached side panel; null without one.
  UIView* RaceLobbySubView() const { return subView_.Get(); }
  void SetRaceLobbySubView(UIView* view);
  // Forgets the attached side panel without touching it or the chat.
  void ForgetRaceLobbySubView() { subView_ = {}; }
  // RaceChallengeLobby's subview values, and the attached panel's object name.
  int32_t GetRaceLobbySubviewState() const;
  std::string RaceLobbySubviewName() const;
  // The selected room user, or null.
  std::shared_ptr<RaceLobbyUserNode> GetRaceLobbySelectedUser() const;
  void ClearSelectedUser();
  // The player's current car was lost in a pink-slip race.
  static bool CheckForLostPinkSlip();
  // The room's user tree (the session's).
  static RaceLobbyUserTree& RaceLobbyUsers();
  // The engine component; null without an engine or after CleanUp.
  RaceLobbyManagerUnity* unityComponent() const { return unityComponent_.Get(); }
  JoinRaceChatHelper* joinRaceChatHelper() const { return joinRaceChatHelper_.get(); }
  RaceControlsView* raceControlsView() const;

  // ---- Teardown -------------------------------------------------------------------------------
  // Called by the overlay when it closes: observers, races, panel, flags, HUD, state, engine
  // object, the side panels' loading overlay and the selection delegate, in that order.
  void CleanUp();
  void Dealloc();

  // ---- Mode entry -----------------------------------------------------------------------------
  void SetUnitySceneIsLoaded(bool loaded);
  void SetUnitySceneIsLoadedForDriversChallenge(bool loaded);
  void SetUnitySceneIsLoadedForCampaign(bool loaded);
  void StartRaceLobbyIdle();
  void StartDriversChallengeIdle();
  void StartCampaignIntro();

  // ---- Racing ---------------------------------------------------------------------------------
  // Starts the configured race: live against a person through the challenge's staging state,
  // otherwise by kicking the race manager off.
  void StartRace(bool live);
  void ClearLobbyViewForRace();
  void KillCurrentSpectatorRace();
  void EnterChatRoomReply();

  // ---- Delegate roles -------------------------------------------------------------------------
  RaceControlsView* ShowControls(RaceControlsDelegate* raceControls) override;
  void HideControls() override;
  void ShowRaceResults(const RaceResults& results) override;
  void ShowRaceResultsPopup(const std::string& message,
                            const std::shared_ptr<SSUserCar>& car) override;
  void AddSpectatorIntroView(SpectatorRaceIntroView* view) override;
  void RemoveSpectatorIntroView(SpectatorRaceIntroView* view) override;
  void AddSpectatorHeaderView(SpectatorRaceHeaderView* view) override;
  void RemoveSpectatorHeaderView(SpectatorRaceHeaderView* view) override;
  void TreeNodeWillChangeSelection(const std::shared_ptr<ITreeNode>&,
                                   const std::shared_ptr<ITreeNode>&) override {}
  void TreeNodeDidChangeSelection(const std::shared_ptr<ITreeNode>& previous,
                                  const std::shared_ptr<ITreeNode>& next) override;
  void TreeNodeDidReselectSelection(const std::shared_ptr<ITreeNode>&) override {}
  void TreeNodeHasBeenUpdated(const std::shared_ptr<ITreeNode>&) override {}

  // The delegate roles as the race manager and the replay handler hold them: weakly, expiring
  // with this manager.
  std::weak_ptr<RaceManagerControlsDelegate> ControlsDelegate();
  std::weak_ptr<RaceResultsDelegate> ResultsDelegate();
  std::weak_ptr<SpectatorRaceHandlerDelegate> SpectatorDelegate();

  // ---- Fields ---------------------------------------------------------------------------------
  std::shared_ptr<RaceManager> raceManager;
  std::shared_ptr<SpectatorRaceHandler> spectatorRaceHandler;
  std::shared_ptr<AIRaceRoomHelper> aiRaceRoomHelper;
  std::optional<RaceResults> raceResults;
  std::optional<DriversChallengeInfo> DriversChallengeCurrentChallengeInfo;
  std::shared_ptr<IDriversChallengeManager> driversChallengeManager;
  std::shared_ptr<Mission> TournamentMission;
  // A race flow is running (room swaps wait).
  bool ResultInProgress = false;
  bool ShouldDisplayNavigationBar = false;
  bool ReturningFromSpectatorRace = false;
  bool UnitySceneIsLoaded = false;
  bool RaceDisplayReady = false;
  bool spectatorViewCanDisplay = false;
  int32_t TournamentCarClassID = 0;

 private:
  std::shared_ptr<SpectatorRaceHandler> MakeSpectatorRaceHandler();
  void ObserveNotifications();
  // Nothing when the overlay is gone.
  void RefreshOrQueueUserList();

  // Notification handlers.
  void UserJoinRaceChatRoom();
  void UserLeftRaceChatRoom();
  void ChatMsgReceived(const NSNotification& notification);
  void RaceChallengeStarted();
  void RaceChallengeTimeout();
  void RaceChallengeCancelled();
  void RaceChallengeError(const NSNotification& notification);
  void MultiplayerBanReceived();
  void RefreshRaceChatRoomUsers();
  void UnityCameraOperatorAnimationSignal(const NSNotification& notification);
  void UnityMPDisplayReady();
  void PartInstallationFinished();
  void NavigationBarSwapRaceRoom();
  void SwapRaceRoomTimeout();
  void SwapRaceRoomComplete();
  void FlagResultInProgress(const NSNotification& notification);
  void RacerDetailsBeingDisplayed();
  void RacerDetailsDoneBeingDisplayed();
  void TurfWarSocketError() {}
  void ReloadCampaign();

  // The four challenge alerts share their ending; false when the overlay is gone.
  bool EnterIdleForChallengeAlert();
  void ShowChallengeAlert(const std::string& title, const std::string& message);
  void ResultsPopupClosed(const std::shared_ptr<SSUserCar>& lostCar);

  // The delegate roles' liveness: weak holds on the roles share it and expire with it.
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
  std::shared_ptr<RaceLobbyAbstractState> state_;
  Handle<GameObject> unityObject_;
  Handle<RaceLobbyManagerUnity> unityComponent_;
  std::unique_ptr<JoinRaceChatHelper> joinRaceChatHelper_;
  Handle<RaceLobbyView> raceLobbyView_;
  Handle<UIView> subView_;
  Handle<RaceControlsView> raceControlsView_;
  Handle<GameObject> raceControlsObject_;
};
