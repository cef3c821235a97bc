/*
 * Moves the challenge alerts across the screen and reports to their completion when they hide.
 * Initialising looks up the moving pieces by child name and stores the completion; Show then
 * places them off screen, fills the target vectors and chains the moves. The announcement hides
 * itself when its last move ends, while the splash is hidden by a timer or by the application's
 * return to the front. The callbacks of both hold a handle to the view, so a view destroyed during
 * a slide ends its chain.
 */
#include "lobby/betting/challenge_alert_views.h"

#include <array>
#include <utility>

#include "engine/system_info.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "lobby/betting/challenge_betting_texts.h"
#include "ui/view/ui_animation.h"

namespace {

float ScreenWidth() {
  // Read at each show, so the distances follow the current width.
  return static_cast<float>(Screen::width());
}

}  // namespace

// ---- The announcement -----------------------------------------------------------------------------

ChallengeStartedAlertView::~ChallengeStartedAlertView() = default;

void ChallengeStartedAlertView::InitializeWithDestructiveBlock(ChallengeAlertCompletion callback) {
  banner_ = ObjectAtPath(transform(), ChallengeBettingTexts::kBannerName);
  completion_ = std::move(callback);
}

void ChallengeStartedAlertView::Show() {
  gameObject()->SetActive(true);
  Transform* b = banner();
  const float width = ScreenWidth();
  // Starts beyond the right edge: at a width of 1000 the banner begins at x 1500, stops at 150,
  // drifts to 0 and leaves to -1000.
  if (b) b->localPosition = {width * 1.5f, 0.0f, 0.0f};
  centre = {0.0f, 0.0f, 0.0f};
  holdRight = centre + Vector3{kHoldOffset, 0.0f, 0.0f};
  exitLeft = {-width, 0.0f, 0.0f};
  if (!b) return;
  const Handle<ChallengeStartedAlertView> self = ObjectMap::HandleOf(this);
  // Starts one step, with next as its completion. The target is a pointer to member, so its value
  // is read from the live view when the step begins.
  const auto move = [self](float duration, UITweenMethod method, Vector3 ChallengeStartedAlertView::*target,
                           AnimationCompleteDelegate next) {
    ChallengeStartedAlertView* view = self.Get();
    if (!view || !view->banner()) return;
    UIView::AnimateWithDurationPosition(duration, 0.0f, method, AnimateTransformArg(view->banner(), view->*target),
                                        std::move(next));
  };
  // The steps are nested because each may start only when the one before has ended: 0.5 + 1.0 +
  // 0.5 s gives the 2.0 s of AnimationExpectedDuration, which must be changed along with them.
  move(0.5f, UITweenMethod::EaseOut, &ChallengeStartedAlertView::holdRight, [self, move](bool) {
    move(1.0f, UITweenMethod::EaseOut, &ChallengeStartedAlertView::centre, [self, move](bool) {
      move(0.5f, UITweenMethod::EaseIn, &ChallengeStartedAlertView::exitLeft, [self](bool) {
        if (ChallengeStartedAlertView* view = self.Get()) view->Hide();
      });
    });
  });
}

void ChallengeStartedAlertView::Hide() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  gameObject()->SetActive(false);
  if (completion_) {
    // Kept through the call: the completion may destroy this view.
    const ChallengeAlertCompletion completion = completion_;
    completion(true);
  }
}

// Destruction alone does not call the completion; only Hide does.
void ChallengeStartedAlertView::OnDestroy() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  UIView::OnDestroy();
}

// ---- The race-start splash ------------------------------------------------------------------------

ChallengeRaceStartedAlertView::~ChallengeRaceStartedAlertView() = default;

void ChallengeRaceStartedAlertView::Initialize(const std::string& /*text*/, ChallengeAlertCompletion callback) {
  banner_ = ObjectAtPath(transform(), ChallengeBettingTexts::kBannerName);
  const Handle<GameObject> picture = ObjectAtPath(transform(), ChallengeBettingTexts::kPictureName);
  // The component is looked up only when the child exists; otherwise the handle stays empty and
  // Show places no picture.
  picture_ = picture.Get() ? ObjectMap::HandleOf(picture->GetComponent<UITexture>()) : Handle<UITexture>{};
  completion_ = std::move(callback);
}

void ChallengeRaceStartedAlertView::Show() {
  gameObject()->SetActive(true);
  const float width = ScreenWidth();
  Transform* b = banner();
  Transform* p = picture_.Get() ? picture_->transform() : nullptr;
  if (b) b->localPosition = {width * 1.5f, 0.0f, 0.0f};
  // The picture starts on the left and farther out than the banner: at a width of 1000, from -2000
  // against the banner's 1500, with the same time to reach its hold.
  if (p) p->localPosition = {width * -2.0f, 0.0f, 0.0f};
  centre = {0.0f, 0.0f, 0.0f};
  pictureHold = centre - Vector3{kHoldOffset, 0.0f, 0.0f};
  bannerHold = centre + Vector3{kHoldOffset, 0.0f, 0.0f};
  pictureExit = {width, 0.0f, 0.0f};
  bannerExit = {-width, 0.0f, 0.0f};
  NSNotificationCenter::DefaultCenter().AddObserver<&ChallengeRaceStartedAlertView::ApplicationDidBecomeActive>(
      this, ApplicationDidBecomeActiveNotification);
  const Handle<ChallengeRaceStartedAlertView> self = ObjectMap::HandleOf(this);
  // Both pieces move together to their targets of one step.
  const auto move = [self](float duration, UITweenMethod method, Vector3 ChallengeRaceStartedAlertView::*bannerTo,
                           Vector3 ChallengeRaceStartedAlertView::*pictureTo, AnimationCompleteDelegate next) {
    ChallengeRaceStartedAlertView* view = self.Get();
    if (!view) return;
    std::array<AnimateTransformArg, 2> targets{
        AnimateTransformArg(view->banner(), view->*bannerTo),
        AnimateTransformArg(view->picture_.Get() ? view->picture_->transform() : nullptr, view->*pictureTo)};
    UIView::AnimateWithDurationPositions(duration, 0.0f, method, targets, std::move(next));
  };
  using V = ChallengeRaceStartedAlertView;
  move(0.3f, UITweenMethod::Linear, &V::bannerHold, &V::pictureHold, [move](bool) {
    // From holds at 150 and -150 the two pieces close in on the same centre.
    move(1.0f, UITweenMethod::EaseIn, &V::centre, &V::centre, [move](bool) {
      // No completion here: the timer below does the hiding.
      move(0.3f, UITweenMethod::Linear, &V::bannerExit, &V::pictureExit, AnimationCompleteDelegate{});
    });
  });
  // Runs beside the moves, not after them: 300 + 1000 + 300 ms is kHideAfterMs, so a changed
  // duration above needs the same change there. The token is kept so that Hide and OnDestroy can
  // drop the timer.
  hideTimer_ = UnityTimer::StartTimer(
      [self] {
        if (ChallengeRaceStartedAlertView* view = self.Get()) view->HideTimerCallback();
      },
      kHideAfterMs);
}

void ChallengeRaceStartedAlertView::Hide() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  gameObject()->SetActive(false);
  // Dropped before the completion runs, so a hide caused by the application's return is not
  // followed by a second one from the timer.
  hideTimer_.Delete();
  if (completion_) {
    const ChallengeAlertCompletion completion = completion_;
    completion(true);
  }
}

void ChallengeRaceStartedAlertView::OnDestroy() {
  // The panels gather their widgets each frame: an emptied picture draws nothing.
  if (UITexture* texture = picture_.Get()) texture->mainTexture = nullptr;
  picture_ = {};
  hideTimer_.Delete();
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  UIView::OnDestroy();
}

// ---- The back-out confirmation's content ----------------------------------------------------------

void ChallengeChickenOutView::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  // The label is held in a field filled by the prefab builder, so a copy must be pointed at its
  // own label. The two alerts above look their children up by name instead.
  amountLabel = map.Map(amountLabel);
}
