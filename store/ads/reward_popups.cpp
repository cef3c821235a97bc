/*
 * Builds the payment popups from the shared alert view. ShowEarned and ShowTimeCut each fill a
 * body view and pass it to ShowBody, which wraps it in an alert, while ShowClaimFailed uses plain
 * text. Whichever way a popup goes, the caller's continuation is either tied to the button or run
 * on the spot.
 */
#include "store/ads/reward_popups.h"

#include "engine/localization.h"
#include "foundation/juv_log.h"
#include "store/ads/ad_texts.h"
#include "store/ads/video_reward_alert_view.h"
#include "store/store_screen_parts.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"
#include "ui/view/reward_earned_view.h"

namespace RewardPopups {
namespace {

using StoreScreenParts::Nav;

// Adapts a plain continuation to the alert's callback, dropping the bool and allowing an empty
// function.
AlertCallback Then(std::function<void()> then) {
  return [then = std::move(then)](bool) {
    if (then) then();
  };
}

JUVAlertView* NewAlert() { return Nav().UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName); }

// The body inside a one-button alert with an empty title; without either, `then` runs now.
void ShowBody(UIView* body, std::function<void()> then) {
  // A missing body skips making the alert, so no empty alert is left behind.
  JUVAlertView* alert = body ? NewAlert() : nullptr;
  if (!alert) {
    JUVLog::Error("RewardPopups: the reward popup could not be made");
    // The body was made but has no alert to hold it, so it is destroyed here instead of being left
    // in the scene.
    if (body) GameObject::Destroy(body->gameObject());
    if (then) then();
    return;
  }
  alert->InitWithTitle("", body, Localization::Get(AdTexts::VideoOkButton), "", Then(std::move(then)), AlertCallback{});
  alert->ShowWithAnimation(true);
}

}  // namespace

void ShowEarned(int32_t currencyType, int32_t amount, std::function<void()> then) {
  auto* body = Nav().UIViewFromClassName<RewardEarnedView>(RewardEarnedView::kClassName);
  // A null body is passed on as it is; ShowBody logs it and runs the continuation.
  if (body) body->InitWithRewardCurrencyType(currencyType, amount, Localization::Get(AdTexts::VideoYouEarnedText));
  ShowBody(body, std::move(then));
}

void ShowTimeCut(const std::string& title, const std::string& message, std::function<void()> then) {
  auto* body = Nav().UIViewFromClassName<VideoRewardAlertView>(VideoRewardAlertView::kClassName);
  if (body) body->InitWithFrame(title, message);
  ShowBody(body, std::move(then));
}

void ShowClaimFailed(std::function<void()> then) {
  JUVAlertView* alert = NewAlert();
  if (!alert) {
    JUVLog::Error("RewardPopups: the claim-failed alert could not be made");
    if (then) then();
    return;
  }
  alert->InitWithTitle(Localization::Get(AdTexts::VideoClaimFailedTitle), Localization::Get(AdTexts::VideoClaimFailedMessage),
                       Localization::Get(AdTexts::VideoOkButton), "", Then(std::move(then)), AlertCallback{});
  alert->ShowWithAnimation(true);
}

}  // namespace RewardPopups
