// The popups of the ads' payments: what a watched video or the offer wall earned (a
// RewardEarnedView inside a one-button alert), what a video took off a garage timer (a
// VideoRewardAlertView inside one), and the failed claim. Each button runs its `then` (may be
// empty). Without the alert or its body registered, `then` runs at once with an error logged, so
// a screen waiting on the button is never stuck. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace RewardPopups {

void ShowEarned(int32_t currencyType, int32_t amount, std::function<void()> then);
void ShowTimeCut(const std::string& title, const std::string& message, std::function<void()> then);
void ShowClaimFailed(std::function<void()> then);

}  // namespace RewardPopups
