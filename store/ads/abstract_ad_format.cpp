/*
 * Turns the bridge's notifications into flag changes and reports to the manager. A received ad
 * clears the failure count, and a failed request raises it. A report can make the manager drop its
 * reference to the format, so the reporting methods first take a shared pointer to themselves;
 * without it the object could be destroyed before the method returns.
 */
#include "store/ads/abstract_ad_format.h"

#include "store/ads/ad_helper.h"

// With a threshold of 2, failure counts 0 to 2 allow another try and 3 does not.
bool AbstractAdFormat::RetryIfFailed() { return failureCount_ <= AdHelper::AdFormatFailureThreshold(); }

void AbstractAdFormat::SetupWithAdContentTheDelegateDisplayViewController(const std::string& content,
                                                                          IAdFormatDelegate* theDelegate,
                                                                          UIViewController* displayViewController) {
  Content = content;
  TheDelegate = theDelegate;
  DisplayViewController = ObjectMap::HandleOf(displayViewController);
}

void AbstractAdFormat::RemoveListeners() { NSNotificationCenter::DefaultCenter().RemoveObserver(this); }

void AbstractAdFormat::AdReceived(const NSNotification&) {
  const auto self = shared_from_this();
  adReceived_ = true;
  failureCount_ = 0;
  if (TheDelegate) TheDelegate->AdIsReadyToDisplay();
}

void AbstractAdFormat::FailedToReceiveAd(const NSNotification&) {
  const auto self = shared_from_this();
  RemoveListeners();
  adReceived_ = false;
  ++failureCount_;
  if (TheDelegate) TheDelegate->AdNotAvailable();
}

void AbstractAdFormat::FailedToDisplayAd() {
  const auto self = shared_from_this();
  RemoveListeners();
  if (TheDelegate) TheDelegate->AdDisplayFailed();
}

void AbstractAdFormat::AdStarted() {
  const auto self = shared_from_this();
  adDisplaying_ = true;
  if (TheDelegate) TheDelegate->AdDisplayStarted();
}

void AbstractAdFormat::AdDidNotFinish(const NSNotification&) {
  const auto self = shared_from_this();
  RemoveListeners();
  // The manager is told while both flags still have their old values; they are cleared only
  // afterwards.
  if (TheDelegate) TheDelegate->AdDisplayEnded(false);
  adDisplaying_ = false;
  adReceived_ = false;
}

// Sends the manager no report, unlike AdDidNotFinish.
void AbstractAdFormat::AdDidFinish(const NSNotification&) {
  RemoveListeners();
  adDisplaying_ = false;
  adReceived_ = false;
}
