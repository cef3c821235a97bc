// TutorialRaceOverlayView: the screen layer over the tutorial's race scene: the avatar message
// box, the Go button that advances the tutorial (the back key does the same), the intro's image
// sequence, and the host of the tutorial alert the race opens for a foul or a shift. It answers
// the race engine's tutorial overlay while it is the tutorial manager's overlay. Main thread
// only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/notification_center.h"
#include "foundation/unity_timer.h"
#include "race/race_services.h"
#include "ui/screens/juv_base_overlay_view.h"

class RaceManager;
class TutorialAlertView;
class UIEventButton;
class UILabel;
class UISprite;

class TutorialRaceOverlayView : public JUVBaseOverlayView,
                                public NotificationObserver,
                                public TutorialRaceOverlay {
 public:
  COMPONENT_CLONE(TutorialRaceOverlayView)
  TutorialRaceOverlayView() = default;
  TutorialRaceOverlayView(const TutorialRaceOverlayView& other)
      : JUVBaseOverlayView(other),
        NotificationObserver(other),
        TutorialRaceOverlay(other),
        view(other.view),
        keysView(other.keysView),
        creditsView(other.creditsView),
        juvImageView(other.juvImageView),
        sponsorImageView(other.sponsorImageView),
        logoImageView(other.logoImageView) {}

  static constexpr int kIntroImageMs = 3000;
  static constexpr float kAvatarRaceLift = 300.0f;
  static constexpr int kArrowStartMs = 1000;
  static constexpr int kArrowStopMs = 5000;

  // Set on the prefab.
  Handle<GameObject> view;
  Handle<GameObject> keysView;
  Handle<GameObject> creditsView;
  Handle<UISprite> juvImageView;
  Handle<UISprite> sponsorImageView;
  Handle<UISprite> logoImageView;
  // Found by name.
  Handle<GameObject> avatarView;
  Handle<UISprite> avatarImageView;
  Handle<UILabel> avatarLabel;
  Handle<GameObject> arrowLaunchView;
  Handle<GameObject> arrowShiftView;
  Handle<UIEventButton> raceButton;
  Handle<UISprite> raceButtonArrow;

  // The race manager of the tutorial races.
  std::shared_ptr<::RaceManager> RaceManager;
  int32_t introStep = 0;
  TutorialAlertView* currentAlert() const;

  void GetUIComponents() override;
  void Show() override;
  void Update() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;
  void ViewWillPerformPop() override {}

  void GoButtonClick();
  void AdvanceTutorial();
  void TutorialIntroAnimationStep();
  void AdvanceUnityShow();
  void AdjustAvatarViewForRace();
  void StartArrowBouncing() {}
  void StopArrowBouncing() override;
  void ShowRaceFoulMessage(std::function<void()> onClose) override;
  void ShowShiftAlertView() override;
  void HideShiftAlertView() override;
  void ShowRaceLaunchMessage();
  void ShowRaceShiftMessage();
  void HideRaceMessage();
  void HideAll();

 private:
  void ShowAvatarText(std::string_view key);
  TutorialAlertView* OpenAlert(int32_t state, std::function<void()> callback, bool showOK);
  Handle<Component> currentAlert_;
  UnityTimerToken imageTimer_;
  UnityTimerToken arrowStartTimer_;
  UnityTimerToken arrowStopTimer_;
};
