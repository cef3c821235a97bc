/*
 * Runs the race-room overlay from joining to leaving. Initialize or InitForTurfWar subscribes it
 * to notifications, GetUIComponents wires the widgets and creates the lobby manager with its first
 * state, and Show brings up the current picture. The racer list pulls its rows from the session's
 * chat users through the data-source methods, so changes reach the screen by a refresh or reload.
 * In a turf-war room a one-second tick drives the leg timer and glow, and a leg-ended notification
 * closes the socket and raises an alert whose button pops the lobby. CleanOnExit undoes the setup
 * and is reached from both the pop and the destruction.
 */
#include "lobby/room/race_lobby_view.h"

#include <any>

#include "api/socket/vc_socket_requests.h"
#include "api/socket/vc_socket_services.h"
#include "api/vc_web_requests.h"
#include "car/sound/juv_sound_manager.h"
#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/ui/ngui_tools.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_widget.h"
#include "foundation/juv_debug.h"
#include "foundation/juv_log.h"
#include "lobby/challenge/race_challenge_state_support.h"
#include "lobby/lobby_screen_parts.h"
#include "model/model_services.h"
#include "foundation/vc_game_one_second_notifier.h"
#include "lobby/challenge/juv_race_challenge_states.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "lobby/lobby_neighbours.h"
#include "lobby/room/race_lobby_friend_cell_view.h"
#include "lobby/room/race_lobby_manager.h"
#include "lobby/states/race_lobby_states.h"
#include "model/chat_message.h"
#include "model/turf_war.h"
#include "model/user.h"
#include "net/juv_network_race_socket_reconnecting_notification_handler.h"
#include "net/juv_network_socket_constants.h"
#include "net/juv_network_socket_latency_monitor.h"
#include "player/session_data_manager.h"
#include "player/user_data_manager.h"
#include "player/vc_user_presence_manager.h"
#include "staticdata/static_data_manager.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/common_texts.h"
#include "ui/interface_sounds.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/view/ui_animation.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_scroll_tabs.h"
#include "ui/widgets/ui_utilities.h"

namespace {


using challengestates::Player;

// No session player counts as not banned, so callers need no null check of their own.
bool PlayerIsBanned() {
  const auto player = Player();
  return player && player->Banned;
}

bool InTurfWarRoom() { return RaceChallengeManager::SharedInstance().InTurfWarRoom; }

}  // namespace

// ---- TurfWarExpiredView --------------------------------------------------------------------------

void TurfWarExpiredView::RemapReferences(const ObjectMap& map) {
  // After a clone the handles still name the source's labels; the map swaps them for the copy's
  // own.
  UIView::RemapReferences(map);
  titleLabel = map.Map(titleLabel);
  messageLabel = map.Map(messageLabel);
}

// ---- Building and showing -----------------------------------------------------------------------

RaceLobbyView::~RaceLobbyView() = default;

// Gives null both when the prefab has no timer and when the timer object has gone.
Transform* RaceLobbyView::EventTimerView() {
  GameObject* timer = eventTimerView.Get();
  return timer ? timer->transform() : nullptr;
}

// Puts the timer back under this view after another screen has held it; without a timer nothing
// happens.
void RaceLobbyView::TakeBackEventTimerView() {
  if (Transform* timer = EventTimerView()) AddSubview(timer);
}

JUVAlertView* RaceLobbyView::TurfWarAlertView() const { return turfWarAlertView_.Get(); }

// Tests the whole parent chain, not just the bar's own switch: a bar that is on under a hidden
// parent counts as not shown.
bool RaceLobbyView::RacingBarActive() const {
  const GameObject* bar = RacingBar();
  return bar && bar->activeInHierarchy();
}

// A new handle member that points into the view's tree must be added here too, or a cloned lobby
// would go on driving the source's widget.
void RaceLobbyView::RemapReferences(const ObjectMap& map) {
  JUVBaseOverlayView::RemapReferences(map);
  chatPanel = map.Map(chatPanel);
  chatButton = map.Map(chatButton);
  // The reference is needed: a by-value loop variable would remap a copy and leave the array
  // unchanged.
  for (auto& line : chatLines) line = map.Map(line);
  eventTimerView = map.Map(eventTimerView);
  eventTimerLabel = map.Map(eventTimerLabel);
  eventTimerGlow = map.Map(eventTimerGlow);
  legLabel = map.Map(legLabel);
  slowConnectionIndicator = map.Map(slowConnectionIndicator);
  bannedIndicator = map.Map(bannedIndicator);
  userList = map.Map(userList);
  scrollTabs = map.Map(scrollTabs);
  listPanel = map.Map(listPanel);
  // The cell template lives outside the view's tree: map.Map keeps it as it is.
  friendCellPrefab = map.Map(friendCellPrefab);
}

void RaceLobbyView::Initialize() {
  // Drops the leg of an earlier turf-war room, so an ordinary room starts without one and
  // UpdateTurfWarLegExpired returns at once.
  currentLeg_.reset();
  auto& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&RaceLobbyView::RaceLobbySwapStart>(
      this, JoinRaceChatHelper::RaceLobbySwapStartNotification);
  center.AddObserver<&RaceLobbyView::RaceLobbyLoading>(
      this, JoinRaceChatHelper::SwapRaceRoomCompleteNotification);
  center.AddObserver<&RaceLobbyView::HintShown>(this, RaceLobbyTexts::HintShownNotification);
  center.AddObserver<&RaceLobbyView::HintClosed>(this, RaceLobbyTexts::HintClosedNotification);
}

void RaceLobbyView::InitForTurfWar(VCTurfWarLoginSource* turfWarManager) {
  // Must come before the leg lookup below, because Initialize clears currentLeg_.
  Initialize();
  turfWarManager_ = turfWarManager;
  if (!turfWarManager_) {
    JUVLog::Warning("RaceLobbyView: a turf-war room without its event manager");
  } else {
    // Stays null when no event is live; leg notifications are then ignored, since there is no leg
    // to compare them with.
    currentLeg_ = turfWarManager_->FindCurrentEventLegIfEventLive();
  }
  auto& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&RaceLobbyView::UpdateTurfWarTimer>(
      this, VCGameOneSecondNotifier::OneSecondTickNotification);
  // A leg change and the end of the event share one handler; which of the two it was is worked out
  // later, by asking the manager whether a leg is still live.
  center.AddObserver<&RaceLobbyView::UpdateTurfWarLegExpired>(
      this, RaceLobbyTexts::TurfWarLegChangedNotification);
  center.AddObserver<&RaceLobbyView::UpdateTurfWarLegExpired>(
      this, RaceLobbyTexts::TurfWarEventEndedNotification);
  center.AddObserver<&RaceLobbyView::UserTeamUpdated>(
      this, UserDataManager::UserTeamUpdatedNotification);
  // Set before the early return below, so the end of a leg is still handled when the prefab has no
  // timer object.
  MonitorEventTimer = true;
  GameObject* timer = eventTimerView.Get();
  if (!timer) return;
  if (UILabel* label = legLabel.Get(); label && turfWarManager_) {
    const int32_t index = turfWarManager_->GetCurrentEventLegIndex();
    // Legs count from zero: index 3 takes the final-leg text, 0 to 2 share the ordinary leg text,
    // and another value, such as -1, leaves the label as the prefab has it.
    if (index == 3) {
      label->SetText(Localization::Get(RaceLobbyTexts::kFinalLegTextKey));
    } else if (index >= 0 && index <= 2) {
      label->SetText(Localization::Get(RaceLobbyTexts::kLegTextKey));
    }
  }
  if (InTurfWarRoom()) UIUtilities::SetActive(timer, true);
}

void RaceLobbyView::GetUIComponents() {
  JUVBaseOverlayView::GetUIComponents();
  auto& nav = NavigationCommander::SharedInstance();
  const Handle<RaceLobbyView> self = ObjectMap::HandleOf(this);
  // 1. The chat button.
  if (UIEventButton* button = chatButton.Get()) {
    // The callback holds a handle rather than this, so a click that arrives after the view is
    // destroyed finds null and does nothing.
    button->OnClickCallback.Add([self](UIEventButton*) {
      if (RaceLobbyView* view = self.Get()) view->BtnChatClicked();
    });
  }
  // 2. The racer list.
  if (UIScrollCycler* list = userList.Get()) {
    // The data source is set before the list is initialized, so the list never starts up without
    // someone to ask for rows.
    list->DataSourceDelegate = this;
    list->Initialize();
    // The fourth component of the clip region is its height. The width comes from the screen, and
    // a missing panel gives a height of zero.
    const float height = listPanel ? listPanel->baseClipRegion.w : 0.0f;
    list->SetPanelDimensions({nav.GetScreenDimensions().x, height});
  }
  // 3. The cell template.
  if (!friendCellPrefab) {
    if (GameObject* cell = Resources::Load(std::string(RaceLobbyTexts::kFriendCellPrefabPath))) {
      friendCellPrefab = cell->handle();
    }
  }
  // 4. The announcements.
  if (announcementHandler_) announcementHandler_->CleanUp();
  announcementHandler_ = ServiceSlot<LobbyAnnouncementService>::Get().MakeAnnouncementHandler();
  if (announcementHandler_) {
    announcementHandler_->Initialize(
        StaticDataManager::SharedInstance().GameSettings().ChatAnnouncementCooldownSecs);
  }
  // 5. The lobby's own message.
  if (const auto message = ServiceSlot<LobbyChatService>::Get().ChatLobbyMessageToDisplay()) {
    PostChatMessage(*message);
  }
  // 6. The connection.
  NSNotificationCenter::DefaultCenter().AddObserver<&RaceLobbyView::ToggleOfflineModeOnly>(
      this, JUVNetworkSocketConstants::NetworkConditionChangedNotification);
  // 7. The manager and its first state.
  DidLosePinkSlip = false;
  raceLobbyManager_ = std::make_shared<::RaceLobbyManager>();
  // The manager gets its view before its first state, so the state machine does not begin without
  // a lobby to drive.
  raceLobbyManager_->SetRaceLobbyView(this);
  raceLobbyManager_->SetState(std::make_shared<RaceLobbyInitializeState>());
  // 8. The screen size.
  ResizeClippingArea();
  // The token keeps the subscription and is reset in OnDestroy; the handle covers a resize that
  // comes in when the view has already gone.
  resizeToken_ = nav.AddOnScreenResized([self] {
    if (RaceLobbyView* view = self.Get()) view->ResizeClippingArea();
  });
}

void RaceLobbyView::Show() {
  JUVBaseOverlayView::Show();
  if (reconnectingHandler) reconnectingHandler->RaceLobbyShown();
  ResetRoomLabel();
  UIUtilities::SetActive(slowConnectionIndicator, false);
  UIUtilities::SetActive(bannedIndicator, false);
  StopEventTimerGlow();
  // Comes after both indicators are hidden, because it returns at once while the racing bar is
  // inactive and would then leave old indicators on screen.
  ToggleOfflineModeOnly();
  if (raceLobbyManager_) {
    const RaceLobbyAbstractState* state = raceLobbyManager_->State();
    // Idle means one of exactly two states, matched by class name; a new idle state has to be
    // added here to get the music and the entered notification.
    const bool idle = state && (state->ClassName() == RaceLobbyMPIdleState::kClassName ||
                                state->ClassName() == RaceLobbyMPIdleNoReplayState::kClassName);
    if (idle) {
      if (JUVSoundManager* sound = JUVSoundManager::SharedInstance()) sound->MusicOn();
      // Show can run again on the same view; the flag keeps those later calls from announcing the
      // entry a second time.
      if (!lobbyEnteredPosted) {
        lobbyEnteredPosted = true;
        NSNotificationCenter::DefaultCenter().PostNotification(
            RaceLobbyTexts::RaceLobbyEnteredNotification);
      }
    }
  }
  RaceLobbyLoading();
}

void RaceLobbyView::ResetRoomLabel() {
  NavigationBarUpgraded* bar = NavigationBarUpgraded::Current();
  if (!bar) return;
  bar->RefreshNavigationBar();
  // Without a manager the bar is hidden, the same as when the manager does not want it.
  if (raceLobbyManager_ && raceLobbyManager_->ShouldDisplayNavigationBar) {
    bar->ShowBarWithAnimation(false);
  } else {
    bar->HideBarWithAnimation(false);
  }
}

void RaceLobbyView::RaceLobbyLoading() {
  if (raceLobbyManager_) raceLobbyManager_->EnterChatRoomReply();
  RefreshScroller();
}

void RaceLobbyView::ShowRacingBar() {
  UIUtilities::SetActive(RacingBar(), true);
  // The clipping is measured again once the bar is active, which also puts the timer back in its
  // slot.
  ResizeClippingArea();
}

void RaceLobbyView::LateUpdate() {
  JUVBaseOverlayView::LateUpdate();
  // Several QueueRefresh calls within a frame collapse into one refresh here.
  if (!refreshQueued) return;
  const UIScrollCycler* list = userList.Get();
  // The request stays queued while the list is missing or hidden, and is served in the first frame
  // in which the list is active.
  if (!list || !list->gameObject()->activeInHierarchy()) return;
  refreshQueued = false;
  RefreshScroller();
}

int32_t RaceLobbyView::GetRaceLobbySubviewState() {
  return raceLobbyManager_ ? raceLobbyManager_->GetRaceLobbySubviewState()
                           : RaceChallengeLobby::GetRaceLobbySubviewState();
}

std::string RaceLobbyView::RaceLobbySubviewName() {
  return raceLobbyManager_ ? raceLobbyManager_->RaceLobbySubviewName()
                           : RaceChallengeLobby::RaceLobbySubviewName();
}

std::shared_ptr<RaceManager> RaceLobbyView::CurrentRaceManager() {
  return raceLobbyManager_ ? raceLobbyManager_->raceManager
                           : RaceChallengeLobby::CurrentRaceManager();
}

// ---- Layout --------------------------------------------------------------------------------------

Vector3 RaceLobbyView::EventTimerLocalPosition(int32_t position, Vector2 screen) {
  const float w = screen.x;
  const float h = screen.y;
  // The offsets are fixed while the base follows the screen. For 1024 x 768, RoomIdle gives (512,
  // -384 + 290 = -94), RacerSelected (272, 214), Betting (512, 304) and Race (512, 364).
  switch (position) {
    case static_cast<int32_t>(EventTimerPosition::RoomIdle):
      return {w / 2, -h / 2 + 290, 0};
    case static_cast<int32_t>(EventTimerPosition::RacerSelected):
      return {w / 2 - 240, h / 2 - 170, 0};
    case static_cast<int32_t>(EventTimerPosition::Betting):
      return {w / 2, h / 2 - 80, 0};
    case static_cast<int32_t>(EventTimerPosition::Race):
      return {w / 2, h / 2 - 20, 0};
    default:
      return {0, 0, 0};
  }
}

// Remembers the slot as well as moving the timer, so ResizeClippingArea can work out the place
// again for a new screen size. Without a timer the remembered slot does not change either.
void RaceLobbyView::SetEventTimerPosition(EventTimerPosition position) {
  GameObject* timer = eventTimerView.Get();
  if (!timer) return;
  eventTimerPosition = position;
  timer->transform()->localPosition =
      EventTimerLocalPosition(static_cast<int32_t>(position),
                              NavigationCommander::SharedInstance().GetScreenDimensions());
}

void RaceLobbyView::ResizeClippingArea() {
  if (UIPanel* panel = listPanel.Get()) {
    UIUtilities::ResizeClippingForPanel(panel);
    panel->SetDirty();
  }
  // Same slot, new coordinates: the position depends on the screen size, so it has to be
  // recomputed whenever the clipping is.
  SetEventTimerPosition(eventTimerPosition);
}

// ---- The racer list ------------------------------------------------------------------------------

void RaceLobbyView::RefreshScroller() {
  if (UIScrollCycler* list = userList.Get()) list->RefreshCycler();
  if (UIScrollTabs* tabs = scrollTabs.Get()) tabs->CheckToShowScrollTabs();
}

void RaceLobbyView::ReloadScroller() {
  if (UIScrollCycler* list = userList.Get()) list->ReloadData();
  if (UIScrollTabs* tabs = scrollTabs.Get()) tabs->CheckToShowScrollTabs();
}

// The scroll tabs are left alone during the swap; they are checked again when the swap completes
// and RaceLobbyLoading calls RefreshScroller.
void RaceLobbyView::RaceLobbySwapStart() {
  if (UIScrollCycler* list = userList.Get()) list->RefreshCycler();
}

int RaceLobbyView::NumberOfViews() {
  // Zero rows is how the list is emptied for a slow connection or a ban: the users stay in the
  // session, and a refresh after recovery brings them back.
  if (NetworkConditionManager::SharedInstance().BadNetworkLatencyDetected() || PlayerIsBanned()) {
    return 0;
  }
  auto& session = SessionDataManager::SharedInstance();
  if (InTurfWarRoom()) return static_cast<int>(session.NonAIRaceChatUsers().size());
  return session.AllRaceChatUsers().Count();
}

Transform* RaceLobbyView::CreateView() {
  const GameObject* prefab = friendCellPrefab.Get();
  UIScrollCycler* list = userList.Get();
  if (!prefab || !list) {
    JUVLog::Error("RaceLobbyView: no racer cell template");
    return nullptr;
  }
  GameObject* cell = GameObject::Instantiate(prefab, list->itemContainer());
  if (!cell) return nullptr;
  // A clone takes over the template's active flag, so a template kept switched off would otherwise
  // give invisible rows.
  UIUtilities::SetActive(cell, true);
  // The cell looks up its own widgets once, at creation; later reuse goes through
  // ConfigureViewAtIndex.
  if (auto* view = cell->GetComponent<RaceLobbyFriendCellView>()) view->GetUIComponents();
  return cell->transform();
}

// Binds a racer to a list cell. The tree node supplies a display object, which is given the node,
// then the cell's game object, and is then prepared for showing, in that order.
void RaceLobbyView::ConfigureViewAtIndex(int index, Transform* view) {
  auto* cell = view ? view->gameObject()->GetComponent<RaceLobbyFriendCellView>() : nullptr;
  if (!cell) {
    JUVLog::Error("RaceLobbyView: a racer cell without its RaceLobbyFriendCellView");
    JUVDebug::Assert(cell, "RaceLobbyFriendCellView");
    return;
  }
  const RaceLobbyUserTree& users = SessionDataManager::SharedInstance().AllRaceChatUsers();
  // The user tree can shrink between the count and this call, so an index past the end leaves the
  // cell untouched instead of reading outside the tree.
  if (index < 0 || index >= users.Count()) return;
  const auto node = std::dynamic_pointer_cast<ITreeNode>(users[index]);
  const auto display = node ? node->CurrentTreeNodeDisplay() : nullptr;
  if (!display) return;
  display->_displayTreeNode(node);
  display->SetView(view->gameObject());
  display->PrepareToBeShown();
}

// ---- Connection and chat -------------------------------------------------------------------------

void RaceLobbyView::ToggleOfflineModeOnly() {
  // Nothing is switched or posted while the racing bar is hidden; Show calls this again, so the
  // state is picked up then.
  if (!RacingBarActive()) return;
  // The cells are cleared first, then the refresh asks NumberOfViews again, which answers zero
  // while the connection is slow or the player is banned.
  if (UIScrollCycler* list = userList.Get()) list->CleanUp();
  RefreshScroller();
  if (PlayerIsBanned()) {
    // Only the banned indicator, even when a slow connection was shown before the ban.
    UIUtilities::SetActive(slowConnectionIndicator, false);
    UIUtilities::SetActive(bannedIndicator, true);
    // A ban outranks the connection state: neither the offline nor the online notification goes
    // out, and no metrics are sent.
    return;
  }
  UIUtilities::SetActive(bannedIndicator, false);
  auto& center = NSNotificationCenter::DefaultCenter();
  if (NetworkConditionManager::SharedInstance().BadNetworkLatencyDetected()) {
    UIUtilities::SetActive(slowConnectionIndicator, true);
    center.PostNotification(RaceLobbyTexts::OfflineModeDetectedNotification);
    VCWebRequests::SendMetrics(
        {{std::string(RaceLobbyTexts::kOfflineMetricsKey1), RaceLobbyTexts::kOfflineMetricsValue1},
         {std::string(RaceLobbyTexts::kOfflineMetricsKey2), RaceLobbyTexts::kOfflineMetricsValue2}},
        std::string(RaceLobbyTexts::kOfflineMetricsEvent));
  } else {
    UIUtilities::SetActive(slowConnectionIndicator, false);
    center.PostNotification(RaceLobbyTexts::OnlineModeDetectedNotification);
  }
}

void RaceLobbyView::PostChatMessage(const ChatMessage* message) {
  if (!message) return;
  for (size_t i = chatLines.size() - 1; i > 0; --i) {
    UILabel* older = chatLines[i].Get();
    const UILabel* newer = chatLines[i - 1].Get();
    if (!older || !newer) continue;
    older->SetText(newer->text());
    // The colour moves with the text, since it was chosen for that message's sender.
    older->color = newer->color;
  }
  UILabel* newest = chatLines[0].Get();
  if (!newest) return;
  const auto player = Player();
  // The colour depends on the message and on who is looking; without a session player the viewer's
  // id is empty.
  newest->color = ServiceSlot<LobbyChatService>::Get().ChatDisplayColor(
      *message, player ? player->UserID : std::string());
  std::string text(RaceLobbyTexts::kChatLinePrefix);
  text += message->Username;
  text += RaceLobbyTexts::kChatLineSeparator;
  text += message->Message;
  newest->SetText(text);
  // Has to follow SetText, as it shortens the text the label now holds.
  UIUtilities::TruncateStringWithEllipsis(newest);
}

void RaceLobbyView::BtnChatClicked() {
  InterfaceSounds::Get().PlayInterfaceSound();
  NavigationData data = NavigationData::object();
  data[RaceLobbyTexts::kChatTitleKey] =
      ServiceSlot<LobbyChatService>::Get().CurrentRaceChatRoomName();
  data[RaceLobbyTexts::kChatConversationIdKey] = RaceLobbyTexts::kRaceRoomConversationId;
  NavigationCommander::SharedInstance().LoadControllerWithClassName(
      std::string(RaceLobbyTexts::ChatViewControllerClassName), data);
}

void RaceLobbyView::HintShown() { VCUserPresenceManager::SharedInstance().UpdateDisplayingHints(true); }

void RaceLobbyView::HintClosed() {
  VCUserPresenceManager::SharedInstance().UpdateDisplayingHints(false);
}

// The lobby takes hints of every kind the engine has (monetization, skill, campaign, slow
// connection, rating and car-trade warning).
bool RaceLobbyView::CanDisplayHint(int /*action*/) { return true; }

const NavigationData& RaceLobbyView::GetDependencyData() const {
  // Static because the method returns a reference, which must outlive the call.
  static const NavigationData data = {
      {RaceLobbyTexts::kNavigationEntryKey, RaceLobbyTexts::kNavigationEntryValue}};
  return data;
}

// ---- The turf-war leg timer ----------------------------------------------------------------------

void RaceLobbyView::SetTurfWarTimerText() {
  UILabel* label = eventTimerLabel.Get();
  if (!label || !turfWarManager_) return;
  label->SetText(turfWarManager_->GetFormattedTimeRemainingForLeg(currentLeg_.get()));
}

// Runs on the one-second tick. Near the end of the leg the ticks alternate: one starts the glow
// and the next stops it. As a fade-out lasts one second, the light fades for about a second and
// then stays dark for about a second.
void RaceLobbyView::UpdateTurfWarTimer() {
  if (!eventTimerView || !turfWarManager_) return;
  SetTurfWarTimerText();
  if (!turfWarManager_->EventLegNearExpiring(currentLeg_.get())) return;
  if (glowActive) {
    StopEventTimerGlow();
  } else {
    StartEventTimerGlow();
  }
}

void RaceLobbyView::SetGlowAlpha(float alpha) {
  if (UIWidget* glow = eventTimerGlow.Get()) UIUtilities::SetAlpha(glow, alpha);
}

void RaceLobbyView::StartEventTimerGlow() {
  // A second start would run two chains of fades on the same widget.
  if (glowActive) return;
  glowActive = true;
  GlowCycle();
}

void RaceLobbyView::GlowCycle() {
  UIWidget* glow = eventTimerGlow.Get();
  if (!glow) return;
  // A hidden glow's fades would complete at once and ask for the next pulse straight away: the
  // pulse stops instead, and the next timer tick starts it again once the timer shows.
  if (!NGUITools::GetActive(glow->gameObject())) {
    glowActive = false;
    return;
  }
  // Each pulse begins at full brightness, whatever alpha the last stop or fade left behind.
  SetGlowAlpha(1.0f);
  const Handle<RaceLobbyView> self = ObjectMap::HandleOf(this);
  // The run number is captured by value and compared on completion. If a pulse starts in run 4 and
  // the glow is stopped, glowRun_ becomes 5 and the late completion is dropped, even if a new glow
  // is already running.
  const uint32_t run = glowRun_;
  UIView::AnimateWithDurationAlpha(kGlowHalfSeconds, 0.0f, UITweenMethod::Linear,
                                   AnimateAlphaArg(glow->transform(), 0.0f),
                                   [self, run](bool finished) {
                                     RaceLobbyView* view = self.Get();
                                     if (view && view->glowRun_ == run) {
                                       view->OnGlowFadeOutFinished(finished);
                                     }
                                   });
}

// Second half of the pulse, back to full alpha. It carries the fade-out's result along, and that
// result, not the fade-in's own, decides whether another pulse follows.
void RaceLobbyView::OnGlowFadeOutFinished(bool finished) {
  UIWidget* glow = eventTimerGlow.Get();
  if (!glow) return;
  const Handle<RaceLobbyView> self = ObjectMap::HandleOf(this);
  const uint32_t run = glowRun_;
  UIView::AnimateWithDurationAlpha(kGlowHalfSeconds, 0.0f, UITweenMethod::Linear,
                                   AnimateAlphaArg(glow->transform(), 1.0f),
                                   [self, run, finished](bool) {
                                     RaceLobbyView* view = self.Get();
                                     if (view && view->glowRun_ == run) {
                                       view->OnGlowFadeInFinished(finished);
                                     }
                                   });
}

void RaceLobbyView::OnGlowFadeInFinished(bool fadeOutFinished) {
  // The next pulse starts directly: the running mark stays set.
  if (fadeOutFinished && glowActive) GlowCycle();
}

void RaceLobbyView::StopEventTimerGlow() {
  glowActive = false;
  // Bumped before the animations are removed, so a completion fired by the removal already belongs
  // to an old run and cannot start a new fade.
  ++glowRun_;
  if (UIWidget* glow = eventTimerGlow.Get()) UIUtilities::RemoveAllAnimations(glow->transform());
  // The removed tween may have stopped halfway, so the glow is made fully transparent by hand.
  SetGlowAlpha(0.0f);
}

void RaceLobbyView::UpdateTurfWarLegExpired(const NSNotification& notification) {
  if (!currentLeg_) return;
  std::shared_ptr<TurfWarEventLeg> leg;
  // The pointer form of any_cast gives null for a payload of another type instead of throwing, so
  // a malformed notification ends in the warning below.
  if (const auto* entries = std::any_cast<RaceLobbyTexts::TurfWarLegEntries>(&notification.ExtraInfo)) {
    if (const auto entry = entries->find(RaceLobbyTexts::kTurfWarLegKey); entry != entries->end()) leg = entry->second;
  }
  if (!leg) {
    JUVLog::Warning("RaceLobbyView: a leg notification without its leg");
    return;
  }
  // Legs are matched by id, not by pointer, as the notification may carry a different object for
  // the same leg.
  if (leg->TurfWarEventLegID != currentLeg_->TurfWarEventLegID) return;
  // Set before the handling, which may return early while MonitorEventTimer is off;
  // CheckTurfWarLegExpired can then try again later.
  legExpiredPending = true;
  SetTurfWarTimerText();
  HandleTurfWarLegExpired();
}

void RaceLobbyView::CheckTurfWarLegExpired() {
  if (legExpiredPending) HandleTurfWarLegExpired();
}

// Takes the player out of the room and tells them why. The title and message depend on whether
// another leg is live: if so the leg has ended, otherwise the whole event has.
void RaceLobbyView::HandleTurfWarLegExpired() {
  if (!InTurfWarRoom() || !MonitorEventTimer) return;
  const bool live = turfWarManager_ && turfWarManager_->FindCurrentEventLegIfEventLive() != nullptr;
  const std::string title = Localization::Get(live ? RaceLobbyTexts::kLegEndedTitleKey
                                                   : RaceLobbyTexts::kEventEndedTitleKey);
  if (JUVAlertView* alert = turfWarAlertView_.Get();
      alert && alert->gameObject()->activeInHierarchy()) {
    const TurfWarExpiredView* shown = turfWarExpiredView_.Get();
    const UILabel* shownTitle = shown ? shown->titleLabel.Get() : nullptr;
    // An alert that already says the same is left up, so a repeated notification does not log out
    // twice. A different title, such as event ended after leg ended, goes on to replace it.
    if (shownTitle && shownTitle->text() == title) return;
  }
  // 1. Out of the room.
  VCSocketRequests::LogoutAndCloseRaceSocket();
  // The users go before the list reloads, otherwise the reload would build the rows of the room
  // just left.
  SessionDataManager::SharedInstance().PurgeRaceChatUsers();
  if (UIScrollCycler* list = userList.Get()) list->CleanUp();
  ReloadScroller();
  // 2. The alert's content.
  auto& nav = NavigationCommander::SharedInstance();
  auto* expired = nav.UIViewFromClassName<TurfWarExpiredView>(
      std::string(RaceLobbyTexts::TurfWarExpiredViewClassName));
  // If the content view cannot be made, the alert still appears without it, so the player keeps a
  // way out of the lobby.
  if (expired) {
    if (UILabel* label = expired->titleLabel.Get()) label->SetText(title);
    if (UILabel* label = expired->messageLabel.Get()) {
      label->SetText(Localization::Get(live ? RaceLobbyTexts::kLegEndedMessageKey
                                            : RaceLobbyTexts::kEventEndedMessageKey));
    }
  }
  turfWarExpiredView_ = ObjectMap::HandleOf(expired);
  // 3. The alert.
  CloseTurfWarAlert();
  auto* alert = nav.UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
  turfWarAlertView_ = ObjectMap::HandleOf(alert);
  if (!alert) return;
  const Handle<RaceLobbyView> self = ObjectMap::HandleOf(this);
  VCTurfWarLoginSource* manager = turfWarManager_;
  alert->InitWithTitle("", expired, Localization::Get(CommonTexts::kOkKey), "",
                       [self, manager](bool) {
                         auto& commander = NavigationCommander::SharedInstance();
                         // The alert is dismissed before the pop, so the pop meets the lobby and
                         // not the alert.
                         commander.PerformDismiss();
                         // Only the lobby is popped: once it has gone, the top is another screen.
                         if (self.Get()) commander.PerformPop();
                         // Clears the mark set just before the alert is shown, and does so even
                         // when the lobby has already gone.
                         if (manager) manager->SetStageOrEventEndedPopupShowing(false);
                       },
                       AlertCallback());
  // 4. Shown.
  if (turfWarManager_) turfWarManager_->SetStageOrEventEndedPopupShowing(true);
  alert->ShowWithAnimation(true);
}

void RaceLobbyView::CloseTurfWarAlert() {
  // Hidden without animation because a replacement may be shown straight afterwards.
  if (JUVAlertView* alert = turfWarAlertView_.Get()) alert->HideWithAnimation(false);
  turfWarAlertView_ = {};
}

void RaceLobbyView::UserTeamUpdated() {
  // Moving to another team changes nothing here; with no team left, the lobby is closed.
  if (UserDataManager::SharedInstance().team()) return;
  auto& nav = NavigationCommander::SharedInstance();
  nav.PerformDismiss();
  nav.PerformPop();
}

// ---- Leaving -------------------------------------------------------------------------------------

void RaceLobbyView::CleanOnExit() {
  // Observers go first, so nothing posted during the teardown calls back into a half-dismantled
  // view.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  StopEventTimerGlow();
  auto& session = SessionDataManager::SharedInstance();
  session.AiRaceRoomHelper.reset();
  // After the first pass the manager is null, so a second pass does not clear the shared user tree
  // again, which may by then hold another room's racers.
  if (raceLobbyManager_) {
    session.AllRaceChatUsers().Clear();
    raceLobbyManager_->CleanUp();
    // The manager is shared, so another owner may keep it alive after the reset below; it must not
    // keep a pointer to this view.
    raceLobbyManager_->SetRaceLobbyView(nullptr);
    raceLobbyManager_.reset();
  }
  auto& challenge = RaceChallengeManager::SharedInstance();
  // Unregisters only itself: a newer lobby may already have taken the slot.
  if (challenge.raceLobbyView() == this) challenge.SetRaceLobbyView(nullptr);
  if (announcementHandler_) announcementHandler_->CleanUp();
}

void RaceLobbyView::ViewWillPerformPop() {
  CleanOnExit();
  auto& challenge = RaceChallengeManager::SharedInstance();
  // The change goes through the challenge's operation queue, and is left out when the state is
  // already exactly not racing.
  if (!JUVRaceChallengeAbstractState::IsExactly<JUVRaceChallengeNotRacingState>(
          challenge.raceChallengeState())) {
    auto operation = JUVRaceChallengeStateChangeOperation::NewOperation();
    operation->State = std::make_shared<JUVRaceChallengeNotRacingState>();
    challenge.operationQueue.AddOperation(operation);
  }
  VCSocketRequests::LeaveRaceChatRoom(true, nullptr, nullptr);
  NavigationCommander::SharedInstance().IsJoiningRaceRoom = false;
  // The flags cleared here are shared and outlive the view. A leftover latency flag would make the
  // next lobby's NumberOfViews answer zero, and a leftover InTurfWarRoom would make it count just
  // the non-AI racers.
  NetworkConditionManager::SharedInstance().SetBadNetworkLatencyDetected(false);
  challenge.InTurfWarRoom = false;
}

void RaceLobbyView::OnDestroy() {
  CleanOnExit();
  // Destruction without a pop does not otherwise leave the room; after a lost pink slip it is left
  // from here.
  if (DidLosePinkSlip) VCSocketRequests::LeaveRaceChatRoom(true, nullptr, nullptr);
  if (reconnectingHandler) reconnectingHandler->RaceLobbyDestroyed();
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  if (announcementHandler_) announcementHandler_->CleanUp();
  // Ends the screen-resize subscription taken in GetUIComponents.
  resizeToken_.Reset();
  // The base goes last, while the steps above still need the view's widgets and handles.
  JUVBaseOverlayView::OnDestroy();
}
