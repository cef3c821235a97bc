// The three small views of a live challenge: the announcement banner that slides across the
// screen when a challenge starts, the race-start splash (a banner and a picture sliding in from
// opposite sides and out again; its completion starts the race) and the back-out confirmation's
// content with the forfeit. Each is made by class name and lives for one show. The slides run on
// UIView's position animation over the engine's screen width in pixels. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/game_object.h"
#include "engine/math.h"
#include "foundation/notification_center.h"
#include "foundation/unity_timer.h"
#include "ui/view/ui_view.h"

class UILabel;
class UITexture;

using ChallengeAlertCompletion = std::function<void(bool)>;

class ChallengeStartedAlertView : public UIView, public NotificationObserver {
 public:
  COMPONENT_CLONE(ChallengeStartedAlertView)
  ChallengeStartedAlertView() = default;
  ChallengeStartedAlertView(const ChallengeStartedAlertView& other)
      : UIView(other), NotificationObserver(other) {}
  ~ChallengeStartedAlertView() override;

  // The length of the whole slide, in seconds.
  static double AnimationExpectedDuration() { return 2.0; }
  static constexpr float kHoldOffset = 150.0f;

  void InitializeWithDestructiveBlock(ChallengeAlertCompletion callback);
  void Show() override;
  // Stops observing, deactivates the view and reports to the completion, when there is one.
  void Hide() override;
  void OnDestroy() override;

  Transform* banner() const { return banner_.Get() ? banner_->transform() : nullptr; }
  Vector3 centre, holdRight, exitLeft;

 private:
  Handle<GameObject> banner_;
  ChallengeAlertCompletion completion_;
};

class ChallengeRaceStartedAlertView : public UIView, public NotificationObserver {
 public:
  COMPONENT_CLONE(ChallengeRaceStartedAlertView)
  ChallengeRaceStartedAlertView() = default;
  ChallengeRaceStartedAlertView(const ChallengeRaceStartedAlertView& other)
      : UIView(other), NotificationObserver(other) {}
  ~ChallengeRaceStartedAlertView() override;

  // The three moves: in, to the centre, out (1.6 s), after which the splash hides itself.
  static constexpr int kHideAfterMs = 1600;
  static constexpr float kHoldOffset = 150.0f;
  // Posted by the platform when the application comes back to the front.
  static constexpr const char* ApplicationDidBecomeActiveNotification =
      "ApplicationDidBecomeActiveNotification";

  // The text is not shown.
  void Initialize(const std::string& text, ChallengeAlertCompletion callback);
  void Show() override;
  // Stops observing, deactivates the view, drops the timer and reports to the completion.
  void Hide() override;
  void HideTimerCallback() { Hide(); }
  void ApplicationDidBecomeActive() { Hide(); }
  void OnApplicationPause(bool /*paused*/) {}
  void OnDestroy() override;

  Transform* banner() const { return banner_.Get() ? banner_->transform() : nullptr; }
  UITexture* picture() const { return picture_.Get(); }
  bool HideTimerRunning() const { return static_cast<bool>(hideTimer_); }
  Vector3 centre, pictureHold, bannerHold, pictureExit, bannerExit;

 private:
  Handle<GameObject> banner_;
  Handle<UITexture> picture_;
  ChallengeAlertCompletion completion_;
  UnityTimerToken hideTimer_;
};

class ChallengeChickenOutView : public UIView {
 public:
  COMPONENT_CLONE(ChallengeChickenOutView)
  Handle<UILabel> amountLabel;
  void Initialize() override {}
  void RemapReferences(const ObjectMap& map) override;
};
