/*
 * Drives one ad request from the screen's call to the format's last report. A request goes through
 * the subclass's DoAdRequestWithFailedCheck, which can use RequestWithinLimit to reach
 * HandleAdResponseReceived, where the format is made and set up. The format then calls back, and
 * the manager updates its state and tells the screen's delegate, if there is one. An unavailable
 * ad is counted and asked for again, so the failure count is what ends the retries.
 */
#include "store/ads/abstract_ad_manager.h"

#include <algorithm>

#include "store/ads/ad_helper.h"
#include "store/ads/ad_texts.h"

AbstractAdManager::AbstractAdManager(UIViewController* viewController)
    : viewController_(ObjectMap::HandleOf(viewController)) {}

AbstractAdManager::~AbstractAdManager() {
  // The formats go with their manager: none may report to it afterwards.
  for (const auto& format : keptFormats_) format->TheDelegate = nullptr;
  if (currentFormat_) currentFormat_->TheDelegate = nullptr;
}

void AbstractAdManager::RequestAdWithDelegate(IAdManagerDelegate* delegate) {
  adManagerDelegate_ = delegate;
  DoAdRequestWithFailedCheck();
}

void AbstractAdManager::ShowAd() {
  // The local copy keeps the format alive should DisplayAd lead to a report that drops it.
  if (const auto format = currentFormat_) format->DisplayAd();
}

// Kept formats that have nothing left to report are released only here, so one may linger until
// the next drop.
void AbstractAdManager::DropCurrentFormat() {
  std::erase_if(keptFormats_, [](const auto& format) { return !format->HasPendingReport(); });
  if (currentFormat_ && currentFormat_->HasPendingReport()) keptFormats_.push_back(currentFormat_);
  currentFormat_.reset();
}

// A null response means failure, while an empty string is a valid reply: the format is chosen by
// GetAdType, not by the content.
void AbstractAdManager::HandleAdResponseReceived(const std::string* response) {
  adResponse_ = response ? *response : std::string();
  if (!response) {
    if (adManagerDelegate_) adManagerDelegate_->AdFailedWithError();
    return;
  }
  const std::string type = GetAdType();
  std::shared_ptr<AbstractAdFormat> format = AdHelper::GetAdFormatForAdTypeString(type);
  if (format) {
    DropCurrentFormat();
    // Stored before the set-up, so that a format reporting from within its set-up is already the
    // current one and can be dropped.
    currentFormat_ = format;
    if (UIViewController* host = viewController_.Get()) {
      format->SetupWithAdContentTheDelegateDisplayViewController(*response, this, host);
    }
    return;
  }
  // An unknown type "x" adds "&type=x;" once. An empty type adds nothing, because find returns 0
  // for it.
  if (keywords_.find(type) == std::string::npos) {
    keywords_ += std::string(AdTexts::KeywordsSeparator) + type + AdTexts::KeywordsClosing;
  }
  ++requestFailureCount_;
  DoAdRequestWithFailedCheck();
}

void AbstractAdManager::HandleAdRequestFailed() {
  ++requestFailureCount_;
  adReady_ = false;
  if (adManagerDelegate_) adManagerDelegate_->AdRequestFailed();
}

void AbstractAdManager::OnDestroy() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  adManagerDelegate_ = nullptr;
  viewController_ = {};
}

// ---- The format's reports ----------------------------------------------------------------------

void AbstractAdManager::AdIsReadyToDisplay() {
  requestFailureCount_ = 0;
  adReady_ = true;
  if (adManagerDelegate_) adManagerDelegate_->AdIsReady();
}

void AbstractAdManager::AdNotAvailable() {
  adReady_ = false;
  DropCurrentFormat();
  ++requestFailureCount_;
  DoAdRequestWithFailedCheck();
}

void AbstractAdManager::AdDisplayStarted() {
  if (adManagerDelegate_) adManagerDelegate_->AdStarted();
}

void AbstractAdManager::AdDisplayEnded(bool completed) {
  // The delegate hears of the end while the format is still current; the drop follows.
  if (adManagerDelegate_) adManagerDelegate_->AdEnded(completed);
  DropCurrentFormat();
}

void AbstractAdManager::AdWasCompletedWithInfo(const nlohmann::ordered_json& info) {
  if (adManagerDelegate_) adManagerDelegate_->AdCompletedWithInfo(info);
}

// Unlike AdNotAvailable this does not ask again; the screen decides. The state is settled first,
// so a new request made from the callback finds no old format.
void AbstractAdManager::AdDisplayFailed() {
  adReady_ = false;
  DropCurrentFormat();
  ++requestFailureCount_;
  if (adManagerDelegate_) adManagerDelegate_->AdFailedWithError();
}

void AbstractAdManager::RequestWithinLimit(bool allowed) {
  if (allowed) {
    // With a threshold of 2, counts 0 to 2 go ahead and 3 is refused. AdIsReadyToDisplay sets the
    // count back to 0.
    if (requestFailureCount_ > AdHelper::AdRequestFailureThreshold()) {
      if (adManagerDelegate_) adManagerDelegate_->AdRequestFailed();
    } else {
      const std::string empty;
      HandleAdResponseReceived(&empty);
    }
    return;
  }
  ++requestFailureCount_;
  if (adManagerDelegate_) adManagerDelegate_->AdRequestFailed();
}
