/*
 * Runs the tutorial's screen layer from the intro images to the messages and alerts of the race.
 * GetUIComponents has to come first: it finds the widgets, hides most of them and registers for
 * the intro notification. Each intro post then moves introStep on by one, and the fourth starts
 * the tutorial and pushes its scene. Go taps and the Escape key both end in a posted notification,
 * so the layer needs no knowledge of who advances. OnDestroy takes back the observer, the timers
 * and the manager's link to the overlay.
 */
#include "campaign/tutorial/tutorial_race_overlay_view.h"

#include <string>

#include "app/loading/loading_unity_overlay_view.h"
#include "campaign/campaign_screen_parts.h"
#include "campaign/tutorial/tutorial_alert_view.h"
#include "campaign/tutorial/tutorial_manager.h"
#include "campaign/tutorial/tutorial_texts.h"
#include "engine/input.h"
#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "scene/intro/intro_texts.h"
#include "ui/navigation_commander.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace {

// Separate from TutorialManager::kTutorialScene, which also holds 30; changing one does not change
// the other.
constexpr UnityScene kTutorialScene = 30;

using CampaignScreenParts::SetShown;

}  // namespace

// Null both when no alert is held and when the held component is of another type, so callers test
// the result.
TutorialAlertView* TutorialRaceOverlayView::currentAlert() const {
  return dynamic_cast<TutorialAlertView*>(currentAlert_.Get());
}

// Covers the same six prefab handles as the copy constructor. A new prefab handle belongs in both;
// the handles found by name are in neither, because GetUIComponents looks them up afresh.
void TutorialRaceOverlayView::RemapReferences(const ObjectMap& map) {
  JUVBaseOverlayView::RemapReferences(map);
  view = map.Map(view);
  keysView = map.Map(keysView);
  creditsView = map.Map(creditsView);
  juvImageView = map.Map(juvImageView);
  sponsorImageView = map.Map(sponsorImageView);
  logoImageView = map.Map(logoImageView);
}

void TutorialRaceOverlayView::GetUIComponents() {
  JUVBaseOverlayView::GetUIComponents();
  Transform* root = transform();
  // The avatar box is found before its image and label, which are looked up below it and not below
  // the root.
  avatarView = ObjectAtPath(root, TutorialTexts::AvatarViewName);
  Transform* avatar = avatarView.Get() ? avatarView.Get()->transform() : nullptr;
  avatarImageView = ComponentAtPath<UISprite>(avatar, TutorialTexts::AvatarImageName);
  avatarLabel = ComponentAtPath<UILabel>(avatar, TutorialTexts::AvatarLabelName);
  raceButton = ComponentAtPath<UIEventButton>(root, TutorialTexts::RaceButtonName);
  raceButtonArrow = ComponentAtPath<UISprite>(root, TutorialTexts::RaceButtonArrowName);
  arrowLaunchView = ObjectAtPath(root, TutorialTexts::ArrowLaunchName);
  arrowShiftView = ObjectAtPath(root, TutorialTexts::ArrowShiftName);
  if (UIEventButton* button = raceButton.Get()) {
    button->OnClickCallback.Add([this](UIEventButton*) { GoButtonClick(); });
    // The messages tell the player to tap Go: the button says so.
    if (UILabel* title = button->titleLabel.Get()) {
      title->SetText(Localization::Get(std::string(TutorialTexts::GoButtonKey)));
    }
  }
  SetShown(avatarView, false);
  SetShown(creditsView, false);
  SetShown(juvImageView, false);
  SetShown(sponsorImageView, false);
  SetShown(logoImageView, false);
  SetShown(arrowLaunchView, false);
  SetShown(arrowShiftView, false);
  introStep = 0;
  NSNotificationCenter::DefaultCenter()
      .AddObserver<&TutorialRaceOverlayView::TutorialIntroAnimationStep>(
          this, TutorialIntroAnimationStepNotification);
}

// Brings back the button and arrow that AdjustAvatarViewForRace hides for a race.
void TutorialRaceOverlayView::Show() {
  JUVBaseOverlayView::Show();
  SetShown(raceButton, true);
  SetShown(raceButtonArrow, true);
}

void TutorialRaceOverlayView::Update() {
  const Input* input = Input::Current();
  if (input && input->GetKeyDown(KeyCode::Escape)) AdvanceTutorial();
}

void TutorialRaceOverlayView::OnDestroy() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  // The timer callbacks hold a plain this, so the timers are deleted before the object goes.
  imageTimer_.Delete();
  arrowStartTimer_.Delete();
  arrowStopTimer_.Delete();
  TutorialManager::SharedInstance().OverlayDestroyed(this);
  JUVBaseOverlayView::OnDestroy();
}

void TutorialRaceOverlayView::GoButtonClick() { AdvanceTutorial(); }

// Posts and returns; the listener decides what an advance means. TutorialProcess, for one, counts
// each post.
void TutorialRaceOverlayView::AdvanceTutorial() {
  NSNotificationCenter::DefaultCenter().PostNotification(
      TutorialTexts::TutorialAdvanceNotification);
}

// One call per posted intro step: 1 shows the first image, 2 the sponsor, 3 the logo, each for
// 3000 ms, and 4 ends the intro. The logo is not hidden at the top because step 4 does that
// through AdvanceUnityShow.
void TutorialRaceOverlayView::TutorialIntroAnimationStep() {
  SetShown(creditsView, true);
  SetShown(juvImageView, false);
  SetShown(sponsorImageView, false);
  ++introStep;
  const auto advanceLater = [this] {
    imageTimer_ = UnityTimer::StartTimer([this] { AdvanceUnityShow(); }, kIntroImageMs);
  };
  switch (introStep) {
    case 1:
      SetShown(juvImageView, true);
      advanceLater();
      break;
    case 2:
      SetShown(sponsorImageView, true);
      advanceLater();
      break;
    case 3:
      SetShown(logoImageView, true);
      advanceLater();
      break;
    case 4: {
      AdvanceUnityShow();
      TutorialManager::SharedInstance().StartTutorial();
      auto* loading = NavigationCommander::SharedInstance().UIViewFromClassName<JUVBaseOverlayView>(
          std::string(TutorialTexts::TutorialLoadingOverlayClass));
      // The loading view is optional: without it the scene is still pushed, with null in its
      // place.
      if (loading) loading->Initialize();
      NavigationCommander::SharedInstance().PushUnityControllerWithScene(kTutorialScene, false, this,
                                                                         loading);
      break;
    }
    default:
      break;
  }
}

// Ends an image when its timer fires, and also clears the credits that step 4 has just switched
// on.
void TutorialRaceOverlayView::AdvanceUnityShow() {
  SetShown(creditsView, false);
  SetShown(juvImageView, false);
  SetShown(sponsorImageView, false);
  SetShown(logoImageView, false);
}

void TutorialRaceOverlayView::AdjustAvatarViewForRace() {
  if (GameObject* avatarObject = avatarView.Get()) {
    Transform* avatar = avatarObject->transform();
    UIUtilities::DisableAnchors(avatar);
    // The lift is relative, so it adds up: a box at y = -200 goes to 100, and a second call would
    // take it to 400. The anchors are off only while y changes.
    avatar->localPosition.y += kAvatarRaceLift;
    UIUtilities::EnableAnchors(avatar);
  }
  SetShown(raceButton, false);
  SetShown(raceButtonArrow, false);
  arrowStartTimer_ = UnityTimer::StartTimer([this] { StartArrowBouncing(); }, kArrowStartMs);
  arrowStopTimer_ = UnityTimer::StartTimer([this] { StopArrowBouncing(); }, kArrowStopMs);
}

void TutorialRaceOverlayView::StopArrowBouncing() { SetShown(avatarView, false); }

// Stores the handle before Init and Show, so currentAlert already answers while they run. When the
// view cannot be made it returns null and drops the callback; a caller that depends on the
// callback must run it itself.
TutorialAlertView* TutorialRaceOverlayView::OpenAlert(int32_t state, std::function<void()> callback,
                                                      bool showOK) {
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<TutorialAlertView>(
      std::string(TutorialTexts::TutorialAlertViewClass));
  currentAlert_ = ObjectMap::HandleOf(static_cast<Component*>(alert));
  if (!alert) return nullptr;
  alert->Init(static_cast<TutorialAlertViewState>(state), std::move(callback), showOK);
  alert->Show();
  return alert;
}

void TutorialRaceOverlayView::ShowRaceFoulMessage(std::function<void()> onClose) {
  // The closure keeps a handle instead of this, so closing the alert after the overlay has gone
  // skips the overlay and still runs onClose.
  Handle<Component> self = ObjectMap::HandleOf(static_cast<Component*>(this));
  auto close = [self, onClose = std::move(onClose)] {
    if (auto* overlay = dynamic_cast<TutorialRaceOverlayView*>(self.Get())) {
      // Cleared before onClose runs, so an alert opened from inside onClose keeps its own handle.
      overlay->currentAlert_ = {};
    }
    if (onClose) onClose();
  };
  // close is passed as a copy and stays usable here: with no alert to show, it runs at once and
  // the caller still gets its onClose.
  if (!OpenAlert(static_cast<int32_t>(TutorialAlertViewState::Foul), close, true)) close();
}

// Has neither an OK button nor a callback; HideShiftAlertView is the way to close it from here.
void TutorialRaceOverlayView::ShowShiftAlertView() {
  OpenAlert(static_cast<int32_t>(TutorialAlertViewState::Shift), nullptr, false);
}

// Closes whichever alert is held, without checking its state. The handle is emptied first, so a
// repeated call finds nothing and returns.
void TutorialRaceOverlayView::HideShiftAlertView() {
  TutorialAlertView* alert = currentAlert();
  if (!alert) return;
  currentAlert_ = {};
  alert->ClosePopup();
}

// Takes a localisation key, not finished text.
void TutorialRaceOverlayView::ShowAvatarText(std::string_view key) {
  SetShown(avatarView, true);
  if (UILabel* label = avatarLabel.Get()) label->SetText(Localization::Get(std::string(key)));
}

void TutorialRaceOverlayView::ShowRaceLaunchMessage() { ShowAvatarText(TutorialTexts::LaunchMessageKey); }
void TutorialRaceOverlayView::ShowRaceShiftMessage() { ShowAvatarText(TutorialTexts::ShiftMessageKey); }
void TutorialRaceOverlayView::HideRaceMessage() { SetShown(avatarView, false); }

// Leaves the Go button, the intro images and an open alert as they are.
void TutorialRaceOverlayView::HideAll() {
  SetShown(avatarView, false);
  SetShown(keysView, false);
  SetShown(creditsView, false);
}
