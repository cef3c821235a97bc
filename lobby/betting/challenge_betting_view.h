// ChallengeBettingView: the wager panel the race lobby shows while a live challenge is on. The
// challenged player sees who challenges him with which car and the stake, and accepts or declines;
// then both players take turns on the betting panel: the pot, the opponent's last bet (a badge
// that fades), a countdown of the current turn, and the buttons call, raise (through a picker of
// amounts and a pink slip) and back out. The challenge machine drives it through UpdateDisplay,
// by the exact class of each installed state; its buttons go to the challenge manager. It loads
// both race cars into the race scene meanwhile and starts the race (the race-start splash, then
// the lobby's racing state) once the own scene, the opponent's scene and the call are all
// settled. The lobby's betting state makes it by class name. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "foundation/notification_center.h"
#include "foundation/unity_timer.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "lobby/room/race_lobby_side_panel.h"
#include "ui/view/ui_view.h"

class AvatarImageView;
class ChallengeRaceStartedAlertView;
class JUVAlertView;
class JUVRaceChallengeAbstractState;
class SSRace;
class UIEventButton;
class UILabel;
class UIPanel;
class UIScrollView;
class UISmoothCenterOnChild;
class UISprite;

class ChallengeBettingView : public UIView,
                             public RaceChallengeBettingView,
                             public RaceLobbySidePanel,
                             public NotificationObserver {
 public:
  COMPONENT_CLONE(ChallengeBettingView)
  ChallengeBettingView() = default;
  // A copy (the prefab's instance) has the prefab's references and none of its state.
  ChallengeBettingView(const ChallengeBettingView& other);
  ~ChallengeBettingView() override;

  // One cell of the bet picker.
  struct BetCell {
    Handle<GameObject> root;
    Handle<UISprite> sprite;
    Handle<UILabel> amountLabel;
    Handle<UILabel> zeroAmountLabel;
    Vector2 spriteSize;  // as laid out
  };

  // ---- Prefab references ----
  // The challenge panel.
  Handle<GameObject> challengePanel;
  Handle<UILabel> challengerNameLabel;
  Handle<UILabel> challengerCarLabel;
  Handle<UILabel> challengeStakeLabel;
  Handle<AvatarImageView> challengerAvatar;
  Handle<UIEventButton> acceptButton;
  Handle<UIEventButton> declineButton;
  Handle<GameObject> acceptWaitingGroup;
  // The betting panel.
  Handle<GameObject> bettingPanel;
  Handle<GameObject> potGroup;
  Handle<UILabel> potLabel;
  Handle<UILabel> betMessageLabel;
  Handle<UILabel> cashBetLabel;
  Handle<UILabel> pinkSlipBetLabel;
  Handle<GameObject> cashBetBadge;
  Handle<GameObject> pinkSlipBetBadge;
  Handle<UISprite> pinkSlipMarker;
  Handle<GameObject> cashBetRow;
  Handle<GameObject> waitingMarker;
  Handle<UILabel> statusLabel;
  Handle<UILabel> countdownLabel;
  Handle<UIEventButton> callButton;
  Handle<UIEventButton> raiseButton;
  Handle<UIEventButton> backOutButton;
  // The bet picker.
  Handle<GameObject> betPicker;
  Handle<UIPanel> betPanel;
  Handle<UIScrollView> betScrollView;
  Handle<UISmoothCenterOnChild> betCentre;
  std::vector<BetCell> betCells;
  Handle<UIEventButton> upTab;
  Handle<GameObject> upTabGroup;
  Handle<UIEventButton> downTab;
  Handle<GameObject> downTabGroup;
  Handle<UIEventButton> pickerOkButton;
  Handle<UIEventButton> pickerCancelButton;

  // ---- State ----
  RaceChallengeManager* manager = nullptr;
  std::vector<int32_t> betAmounts;
  int32_t selectedBetAmount = 0;
  int32_t centeredIndex = 0;
  bool unityDisplayReady = false;
  bool opponentDisplayReady = true;
  bool callSettled = false;

  bool TurfWarActive() const { return turfWarActive_; }
  void set_TurfWarActive(bool active);
  JUVAlertView* chickenOutAlert() const;
  JUVAlertView* notEnoughCashAlert() const;
  ChallengeRaceStartedAlertView* raceStartedAlert() const;
  bool BetTimerRunning() const { return static_cast<bool>(betTimer_); }

  Kind SidePanelKind() const override { return Kind::Other; }

  // ---- Life ----
  void GetUIComponents() override;
  void Initialize() override;
  void Show() override;
  void Close();
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  // ---- What the challenge machine calls ----
  void UpdateDisplay(JUVRaceChallengeAbstractState* state) override;
  void ShowChickenOutAgain() override;
  void IssueCallTimeOut() override;
  void OpponentDisplayReady();

  // ---- Pieces of the display ----
  void SignalUnityCarLoadStart();
  void SetUnityBetCameraOperator(JUVRaceChallengeAbstractState* state);
  void AnimateCurrentBet(GameObject* badge, bool showWaitingAfter);
  void StartBetCountdownTimer();
  void BetTimerTick();
  void StopBetCountdownTimer(bool hideStatus);
  void ShowSendingBetMessage();
  void ShowAcceptButtons();
  void ShowBettingViewAndSubViews();
  void SetupForTurfWar();
  void SetBetButtonsEnabled(bool enabled);
  void AdjustBettingViewForPinkSlips();
  void AdjustBettingButtons();
  void SetupScrollerData();
  void SetupCellForRow(int row);
  void CheckIfRaceReady();
  void StartRace();

  // ---- Buttons ----
  void ChallengeAcceptChallengeClick();
  void ChallengeAcceptChickenOutClick();
  void BtnRaceClicked();
  void ChallengeChickenOutClick();
  void ChallengeRaiseClick();
  void ChallengeSelectBetAmountOKClick();
  void ChallengeSelectBetAmountCancelClick();
  void OnScrollTabUp();
  void OnScrollTabDown();
  void OnBetScrollViewCentered();
  void ScrollViewDidScroll(int index);

  // ---- The stakes of a race ----
  static int32_t Stake(const SSRace& race);
  static int32_t RaisedStake(const SSRace& race);
  static int32_t OpenStake(const SSRace& race);
  static int32_t AllInStake(const SSRace& race);
  static int32_t Forfeit(const SSRace& race);
  // The amounts the picker offers for a race under a pool limit (0 or less: none).
  static std::vector<int32_t> OfferedBetAmounts(const SSRace& race, int32_t maxBettingPoolAmount,
                                                bool pinkSlipsDisabled);
  // The countdown's text for the seconds left: whole seconds, halves rounded up.
  static std::string CountdownText(double seconds);

 private:
  void ObserveNotifications();
  void UnityDisplayReady();
  void RaceChallengeTimeout();
  void RaceChallengeCancelled();
  void RaceChallengeError() {}
  void ObserveValueForKeyPath(const NSNotification& notification);
  void ShowChickenOutPopup();
  void HideChickenOutAlert(bool animated);
  void HideBadge(const Handle<GameObject>& badge);
  void ShadeBetButtons(float alpha);
  void SetTabGroups(int index);
  int CenteredCellIndex() const;
  void CentreOnCell(int index);
  std::shared_ptr<SSRace> CurrentRace() const;
  // The opponent of the current race as the player sees it.
  std::shared_ptr<SSUser> Opponent(const SSRace& race) const;
  void Wire(UIEventButton* button, void (ChallengeBettingView::*handler)());

  bool turfWarActive_ = false;
  UnityTimerToken betTimer_;
  Handle<JUVAlertView> chickenOutAlert_;
  Handle<JUVAlertView> notEnoughCashAlert_;
  Handle<ChallengeRaceStartedAlertView> raceStartedAlert_;
  // Layout memory.
  Vector3 potGroupPosition_;
  Vector3 raiseButtonPosition_;
  Vector3 betPanelPosition_;
  Vector4 betPanelClipRegion_;
  bool componentsTaken_ = false;
};

// The betting view's and the three alerts' registry rows and prefabs (not link targets). Once
// per process.
void RegisterChallengeBettingScreens();
