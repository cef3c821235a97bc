// RaceControlsView: the heads-up display and control panel of a race, as a model of toolkit
// widgets. The races push numbers and states into it (needle, red line, shift lights, gear,
// speed, times, nitrous, countdown lamps, messages, tutorial hints); it forwards the player's
// touches to its RaceControlsDelegate. It holds no car model and does no physics. What it needs
// of the user-interface framework comes through RaceControlsFramework. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "foundation/unity_timer.h"
#include "race/nos_usage_view.h"
#include "race/race_controls_delegate.h"
#include "race/race_controls_framework.h"

// The nine message objects of the HUD, in layout order. Feedback messages grade what the player
// did and are hidden by the race after a while; alerts are instructions.
enum class AlertMessageViewType : int32_t {
  EarlyShift = 0,     // feedback
  ShiftSoon = 1,      // alert
  LateShift = 2,      // feedback
  PerfectShift = 3,   // feedback
  ShiftNow = 4,       // alert
  GoodShift = 5,      // feedback
  SpareAlert = 6,     // alert that no race shows
  PerfectLaunch = 7,  // feedback
  OverRev = 8,        // alert
};
inline constexpr int32_t kAlertMessageViewTypeCount = 9;

// The countdown display. Values 7 and above are stored and show nothing new.
enum class RaceCountdownState : int32_t {
  Green = 0,
  One = 1,    // three lamps lit
  Two = 2,    // two lamps lit
  Three = 3,  // one lamp lit
  Waiting = 4,
  Fouled = 5,
  Reset = 6,  // panel hidden
};

// The elements of the HUD's layout. The layout builder (or a screen binding a real prefab) fills
// them; every operation skips an element that is missing.
struct RaceControlsLayout {
  // The two halves that slide in; the bottom part holds the controls.
  Handle<GameObject> topPart;
  Handle<GameObject> bottomPart;
  // Game buttons (the framework's UIEventButton lives on each object).
  Handle<GameObject> gasPedal;
  Handle<GameObject> launchButton;
  Handle<GameObject> nosButton;
  Handle<UISprite> nosButtonImage;
  Handle<GameObject> shiftUpButton;
  Handle<GameObject> shiftDownButton;
  // Instruments.
  Handle<GameObject> tachometerNeedle;
  Handle<UISprite> redlineArc;  // filled sprite
  std::vector<Handle<UISprite>> shiftLights;
  Handle<UILabel> gearLabel;
  Handle<UILabel> speedLabel;
  Handle<UILabel> elapsedTimeCaption;
  Handle<UILabel> elapsedTimeSeconds;
  Handle<UILabel> elapsedTimeFraction;
  Handle<UILabel> reactionTimeCaption;
  Handle<UILabel> reactionTimeSeconds;
  Handle<UILabel> reactionTimeFraction;
  Handle<NOSUsageView> nosGauge;
  Handle<GameObject> tractionIndicator;
  Handle<GameObject> engineDamageIndicator;
  Handle<GameObject> opponentFouledIndicator;
  // Countdown.
  Handle<GameObject> countdownPanel;
  std::array<Handle<UISprite>, 3> countdownLamps;
  Handle<UILabel> countdownCaption;
  Handle<GameObject> foulView;
  Handle<UIPanel> greenLightPanel;
  // One object per AlertMessageViewType value.
  std::array<Handle<GameObject>, kAlertMessageViewTypeCount> messages;
  // Tutorial aids.
  Handle<GameObject> launchHint;
  Handle<GameObject> shiftHint;
  Handle<UILabel> shiftHintLabel;
  Handle<UIWidget> launchGlow;
  // Layout helpers switched off when the view is initialised.
  std::vector<Handle<Component>> disabledAtInitialize;
};

class RaceControlsView : public Component {
 public:
  // The notification that resumes the tutorial hints when the app comes back to the front.
  static constexpr const char* kApplicationDidBecomeActiveNotification =
      "ApplicationDidBecomeActiveNotification";
  // The class name the launch alert is made by.
  static constexpr const char* kTutorialAlertViewClassName = "TutorialAlertView";
  // The look the launch alert is given.
  static constexpr int32_t kLaunchAlertState = 1;

  // Builds the HUD's object tree (every element of the layout, named) under the parent, adds the
  // view and fills its layout. The view is not initialised yet: the owner calls Initialize().
  static RaceControlsView* CreateWithLayout(Transform* parent = nullptr);

  RaceControlsLayout layout;

  // The button handlers act only while true.
  bool ControlsEnabled = true;
  // The needle shakes while true.
  bool RPMShake = false;

  // The delegate is held weakly: once destroyed it counts as absent.
  void SetDelegate(RaceControlsDelegate* delegate);
  RaceControlsDelegate* Delegate() const;

  // ---- Set-up and layout ------------------------------------------------------------------
  void Initialize();
  void ConfigureWithRedLine(int32_t redLine, bool hasNitrous, double nitrousPercentRemaining);
  void Reset();
  void ShowWithAnimation();
  void SetAnimationViewsOffscreen();
  void HideControls(bool hide);
  void HideBrakeAndGasPedal();
  void TempHideAllLabels();
  void MoveCountdownLightsDown(float dy);
  void UpdateMiniCarPosition(int32_t /*car*/, double /*distanceFt*/) {}
  void Cleanup() {}
  void ViewWillDisappear(bool /*animated*/) {}

  // ---- Instruments --------------------------------------------------------------------------
  void UpdateRPM(double rpm);
  void SetRPMNeedleShake(double amplitude, int32_t steps);
  void SetRPMNeedleShakeOverRange(double amplitude, int32_t steps);
  void SetRedLine(int32_t rpm);
  void UpdateGear(int32_t gear, double mph);
  void TurnOnShiftIndicatorNumber(int32_t n);
  void TurnOffShiftIndicators() { TurnOnShiftIndicatorNumber(0); }
  void SetShiftIndicatorsRed();
  void SetShiftIndicatorRedBlink();
  void SetShiftLight(UISprite* light, const std::string& spriteName);
  void UpdateTractionIndicatorWithSlipping(bool slipping);
  void SetNosPercentRemaining(double fraction);
  void ShowElaspedTime(double seconds);
  void ShowReactionTime(double seconds);
  void ShowEngineDamageIndicator(bool show);
  void ToggleEngineDamage();
  void ShowOpponentFouledIndicator(bool show);
  void SetRaceCountdownState(RaceCountdownState state);

  // ---- Messages -----------------------------------------------------------------------------
  void ShowMessage(AlertMessageViewType type);
  void HideAllMessages();
  void HideAlertMessages();
  // Hides every alert but the one of the type; any other value hides all four.
  void HideAlertMessages(int32_t type);
  void HideFeedbackMessages();
  void DeleteMeTimerFired();

  // ---- Buttons ------------------------------------------------------------------------------
  void EnableNOSButton(bool enabled);
  void EnableLaunchButton(bool enabled);
  // Touch handlers; the sender is the button's object (may be null).
  void BtnLaunchDown(GameObject* sender = nullptr);
  void BtnGasPedalDown(GameObject* sender = nullptr);
  void BtnGasPedalUp(GameObject* sender = nullptr);
  void BtnGasPedalDragExit(GameObject* sender = nullptr);
  void BtnNosDown(GameObject* sender = nullptr);
  void BtnShiftUp(GameObject* sender = nullptr);
  void BtnShiftDown(GameObject* sender = nullptr);

  // ---- Tutorial aids ------------------------------------------------------------------------
  void StartLaunchHintAnimation();
  void PlayLaunchHintAnimation();
  void StopLaunchHintAnimation();
  void StartShiftHintAnimation();
  void PlayShiftHintAnimation();
  void StopShiftHintAnimation();
  void ResumeHintAnimations();
  void ShowLaunchAlertView();
  void HideLaunchAlertView();
  void StartLaunchButtonGlow();
  void StopLaunchButtonGlow();
  void BtnLaunchGlowTimerFired();

  // ---- State, as the races and tests read it ------------------------------------------------
  int32_t RedLine() const { return redLine_; }
  bool HasNitrous() const { return hasNitrous_; }
  double NitrousPercentRemaining() const { return nitrousPercentRemaining_; }
  // The last state set, any value.
  RaceCountdownState CountdownState() const { return countdownState_; }
  bool LaunchButtonEnabled() const { return launchButtonEnabled_; }
  bool NOSButtonEnabled() const { return nosButtonEnabled_; }
  bool EngineDamageShown() const { return engineDamageShown_; }
  bool LaunchHintRunning() const { return launchHintRunning_; }
  bool ShiftHintRunning() const { return shiftHintRunning_; }
  bool ShiftHintAnimating() const { return shiftHintAnimating_; }
  bool LaunchAlertShown() const { return launchAlert_ != nullptr; }
  bool LaunchGlowRunning() const { return static_cast<bool>(glowTimer_); }
  float GlowStep() const { return glowStep_; }
  int32_t RedBlinkCounter() const { return redBlinkCounter_; }
  int32_t ShakeCounter() const { return shakeCounter_; }
  bool ObservesApplicationDidBecomeActive() const { return activeObserver_ != nullptr; }

  RaceControlsView();
  ~RaceControlsView() override;
  void OnDestroy() override;
  // A copy of a prefab's view: its layout and switches, none of its running state.
  std::shared_ptr<Component> Clone() const override;
  void RemapReferences(const ObjectMap& map) override;

 private:
  class ActiveObserver;

  bool IsOpponentFouledShown() const;
  void SetMessageShown(int32_t type, bool shown);
  void ShowTime(double seconds, const std::string& captionKey, UILabel* caption, UILabel* whole,
                UILabel* fraction);
  void ObserveApplicationDidBecomeActive();
  void PlayShiftHintReturn();
  void WireButton(GameObject* button, void (RaceControlsView::*handler)(GameObject*),
                  bool release);

  std::weak_ptr<const void> delegateAlive_;
  RaceControlsDelegate* delegate_ = nullptr;

  int32_t redLine_ = 0;
  bool hasNitrous_ = false;
  double nitrousPercentRemaining_ = 0.0;
  RaceCountdownState countdownState_ = RaceCountdownState::Reset;
  double shakeAmplitude_ = 0.0;
  int32_t shakeSteps_ = 0;
  int32_t shakeCounter_ = 0;
  bool shakeRising_ = true;
  int32_t redBlinkCounter_ = 0;
  std::vector<Handle<GameObject>> allMessages_;
  std::vector<Handle<GameObject>> feedbackMessages_;
  std::vector<Handle<GameObject>> alertMessages_;
  int32_t messageCycleIndex_ = 0;
  bool launchHintRunning_ = false;
  bool shiftHintRunning_ = false;
  bool shiftHintAnimating_ = false;
  Vector3 launchHintRestPosition_;
  Vector3 launchHintSwingPosition_;
  Vector3 shiftHintRestPosition_;
  Vector3 shiftHintSwingPosition_;
  std::unique_ptr<RaceTutorialAlert> launchAlert_;
  float glowStep_ = 0.3f;
  UnityTimerToken glowTimer_;
  UnityTimerToken shiftHintTimer_;
  bool engineDamageShown_ = false;
  bool launchButtonEnabled_ = true;
  bool nosButtonEnabled_ = true;
  std::unique_ptr<ActiveObserver> activeObserver_;
  bool buttonsWired_ = false;
};
