// RaceLobbyView: the overlay laid over the race-lobby scene while the player is in a race room. It
// hosts the room's racer list (a recycling list of friend cells, for which it is the data
// source), the last five race-room chat lines with the chat button, the racing bar, the
// turf-war leg timer with its expiry glow, the slow-connection and banned indicators and the side
// panel the lobby manager attaches. It creates the RaceLobbyManager and starts its state machine;
// the lobby states then drive it. Leaving it leaves the race room. TurfWarExpiredView is the
// content of the leg-ended and event-ended alert. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/color.h"
#include "engine/game_object.h"
#include "foundation/notification_center.h"
#include "lobby/challenge/race_challenge_lobby.h"
#include "lobby/join/join_race_chat_helper.h"
#include "lobby/room/race_lobby_panel_texts.h"
#include "model/chat_conversation.h"
#include "ui/lists/ui_scroll_cycler.h"
#include "ui/navigation_commander.h"
#include "ui/screens/juv_base_overlay_view.h"

class JUVAlertView;
class LobbyAnnouncementHandler;
class RaceLobbyManager;
class TurfWarEventLeg;
class UIEventButton;
class UILabel;
class UIPanel;
class UIScrollTabs;
class UIWidget;
class VCTurfWarLoginSource;
struct ChatMessage;

// The content of the leg-ended and event-ended alert: a title and a message on its prefab.
class TurfWarExpiredView : public UIView {
 public:
  COMPONENT_CLONE(TurfWarExpiredView)
  Handle<UILabel> titleLabel;
  Handle<UILabel> messageLabel;
  void RemapReferences(const ObjectMap& map) override;
};

class RaceLobbyView : public JUVBaseOverlayView,
                      public IUIScrollCyclerDataSource,
                      public NotificationObserver,
                      public RaceChallengeLobby,
                      public JoinableRaceLobby {
 public:
  COMPONENT_CLONE(RaceLobbyView)

  // Where the turf-war timer sits.
  enum class EventTimerPosition : int32_t { RoomIdle = 0, RacerSelected = 1, Betting = 2, Race = 3 };

  // Seconds of each half of one glow pulse.
  static constexpr float kGlowHalfSeconds = 1.0f;

  RaceLobbyView() = default;
  ~RaceLobbyView() override;

  // ---- Prefab references ----------------------------------------------------------------------
  // Hidden with chatButton while a side panel is shown.
  Handle<GameObject> chatPanel;
  Handle<UIEventButton> chatButton;
  // Newest first.
  std::array<Handle<UILabel>, 5> chatLines;
  // The turf-war leg timer, its time label and its glow.
  Handle<GameObject> eventTimerView;
  Handle<UILabel> eventTimerLabel;
  Handle<UIWidget> eventTimerGlow;
  Handle<UILabel> legLabel;
  Handle<GameObject> slowConnectionIndicator;
  Handle<GameObject> bannedIndicator;
  Handle<UIScrollCycler> userList;
  Handle<UIScrollTabs> scrollTabs;
  Handle<UIPanel> listPanel;
  // The cell template; loaded from kFriendCellPrefabPath when the prefab leaves it empty.
  Handle<GameObject> friendCellPrefab;
  // Given by the room join.
  std::shared_ptr<JUVNetworkRaceSocketReconnectingNotificationHandler> reconnectingHandler;

  // ---- State ------------------------------------------------------------------------------------
  EventTimerPosition eventTimerPosition = EventTimerPosition::RoomIdle;
  bool lobbyEnteredPosted = false;
  bool glowActive = false;
  bool legExpiredPending = false;
  bool refreshQueued = false;
  // The end of a leg is handled only while set (InitForTurfWar sets it, the lobby states too).
  bool MonitorEventTimer = false;
  // Set by the results flow when the player lost a pink-slip race; cleared when the view is built.
  bool DidLosePinkSlip = false;

  // ---- Properties -------------------------------------------------------------------------------
  // The leg shown; null outside turf-war rooms.
  const std::shared_ptr<TurfWarEventLeg>& CurrentTurfWarEventLeg() const { return currentLeg_; }
  // The event manager of a turf-war room; null otherwise.
  VCTurfWarLoginSource* TurfWarManager() const override { return turfWarManager_; }
  // The results screens: the lost pink slip, and the leg timer they show while they are up.
  void SetDidLosePinkSlip(bool lost) override { DidLosePinkSlip = lost; }
  Transform* EventTimerView() override;
  void TakeBackEventTimerView() override;
  // The lobby manager this view created; null before GetUIComponents and after leaving.
  ::RaceLobbyManager* RaceLobbyManager() const { return raceLobbyManager_.get(); }
  LobbyAnnouncementHandler* AnnouncementHandler() const { return announcementHandler_.get(); }
  // The leg-or-event-ended alert while it exists.
  JUVAlertView* TurfWarAlertView() const;
  // The racing bar (the overlay's second group) and whether it is shown.
  GameObject* RacingBar() const { return ExtremeAnimatedGroup.Get(); }
  bool RacingBarActive() const;

  // ---- Entry points -----------------------------------------------------------------------------
  // JoinableRaceLobby: an ordinary room, a turf-war room, the reconnecting handler.
  void Initialize() override;
  using JUVBaseOverlayView::Initialize;
  void InitForTurfWar(VCTurfWarLoginSource* turfWarManager) override;
  void SetReconnectingHandler(
      std::shared_ptr<JUVNetworkRaceSocketReconnectingNotificationHandler> handler) override {
    reconnectingHandler = std::move(handler);
  }

  void GetUIComponents() override;
  void Show() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  void ShowRacingBar();
  void SetEventTimerPosition(EventTimerPosition position);
  void ResizeClippingArea();
  void RefreshScroller();
  void ReloadScroller();
  void QueueRefresh() { refreshQueued = true; }
  // Null is ignored.
  void PostChatMessage(const ChatMessage* message);
  void PostChatMessage(const ChatMessage& message) { PostChatMessage(&message); }
  void CheckTurfWarLegExpired();
  void ToggleOfflineModeOnly();
  // Shows the room again after a swap or when shown: the manager's EnterChatRoomReply, then a
  // list refresh.
  void RaceLobbyLoading();

  // The turf-war leg timer.
  void UpdateTurfWarTimer();
  void StartEventTimerGlow();
  void StopEventTimerGlow();
  void HandleTurfWarLegExpired();

  // Button handlers.
  void BtnChatClicked();

  // JUVBaseOverlayView / INavigationCommand.
  bool CanDisplayHint(int action) override;
  const NavigationData& GetDependencyData() const override;
  void PerformPushWithCompletionBlock(CompletionBlock /*block*/) override {}
  void PerformPopWithCompletionBlock(CompletionBlock /*block*/) override {}
  void DoPushAnimation(Transform* /*from*/, Transform* /*to*/, CompletionBlock /*block*/) override {}
  // Leaving the lobby: the challenge back to not racing, the room left, the flags cleared.
  void ViewWillPerformPop() override;

  // IUIScrollCyclerDataSource.
  int NumberOfViews() override;
  Transform* CreateView() override;
  void ConfigureViewAtIndex(int index, Transform* view) override;

  // RaceChallengeLobby.
  void ResetRoomLabel() override;
  ::RaceLobbyManager* LobbyManager() override { return raceLobbyManager_.get(); }
  // The manager's answers; the defaults without a manager.
  int32_t GetRaceLobbySubviewState() override;
  std::string RaceLobbySubviewName() override;
  std::shared_ptr<RaceManager> CurrentRaceManager() override;

  // The timer position for a UI-space screen of w x h (z = 0); other values give the origin.
  static Vector3 EventTimerLocalPosition(int32_t position, Vector2 screen);

 private:
  // Notification handlers.
  void RaceLobbySwapStart();
  void HintShown();
  void HintClosed();
  void UpdateTurfWarLegExpired(const NSNotification& notification);
  void UserTeamUpdated();
  // One glow pulse: fade out, then fade back in; the fade-in's completion starts the next pulse
  // while the glow runs.
  void GlowCycle();
  void OnGlowFadeOutFinished(bool finished);
  void OnGlowFadeInFinished(bool fadeOutFinished);
  void SetTurfWarTimerText();
  void CleanOnExit();
  void CloseTurfWarAlert();
  void SetGlowAlpha(float alpha);

  std::shared_ptr<TurfWarEventLeg> currentLeg_;
  VCTurfWarLoginSource* turfWarManager_ = nullptr;
  std::shared_ptr<::RaceLobbyManager> raceLobbyManager_;
  std::shared_ptr<LobbyAnnouncementHandler> announcementHandler_;
  Handle<JUVAlertView> turfWarAlertView_;
  Handle<TurfWarExpiredView> turfWarExpiredView_;
  NavigationCommander::ResizeToken resizeToken_;
  // Bumped when the glow stops, so a tween of an earlier run finishing late starts nothing.
  uint32_t glowRun_ = 0;
};
