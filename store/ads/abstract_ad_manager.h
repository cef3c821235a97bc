// AbstractAdManager: asks for an ad of one ad type on behalf of a screen. It makes the format of
// its type, hands it the reply, itself and the hosting screen, and relays the format's reports to
// the screen, counting failed requests. Subclasses set the limits (DoAdRequestWithFailedCheck)
// and the type. Made with its screen and destroyed with it; OnDestroy cuts it from the screen.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/notification_center.h"
#include "store/ads/abstract_ad_format.h"
#include "store/ads/ad_interfaces.h"

class AbstractAdManager : public IAdFormatDelegate, public NotificationObserver {
 public:
  explicit AbstractAdManager(UIViewController* viewController);
  ~AbstractAdManager() override;

  // ---- IAdFormatDelegate ----
  void AdIsReadyToDisplay() override;
  void AdNotAvailable() override;
  void AdDisplayStarted() override;
  void AdDisplayEnded(bool completed) override;
  void AdWasCompletedWithInfo(const nlohmann::ordered_json& info) override;
  void AdDisplayFailed() override;

  virtual void RequestAdWithDelegate(IAdManagerDelegate* delegate);
  virtual void ShowAd();
  virtual std::string GetAdType() { return {}; }
  virtual void HandleAdResponseReceived(const std::string* response);
  virtual void HandleNoAdsAvailable() {}
  virtual void DoAdRequestWithFailedCheck() {}

  void OnDestroy();
  // The request of a manager whose own limit allows (or not) another ad: within it, the failure
  // threshold decides; past it, the request counts as failed.
  void RequestWithinLimit(bool allowed);
  void RequestAdWithKeywordsString(const std::string&) {}
  void ConnectionDidReceiveData(const std::string&) {}
  void ConnectionDidFailWithError() { HandleAdRequestFailed(); }
  void HandleAdRequestFailed();

  const std::string& keywords() const { return keywords_; }
  const std::string& adResponse() const { return adResponse_; }
  bool adReady() const { return adReady_; }
  int32_t requestFailureCount() const { return requestFailureCount_; }
  IAdFormat* currentFormat() const { return currentFormat_.get(); }
  IAdManagerDelegate* adManagerDelegate() const { return adManagerDelegate_; }
  // Formats still kept alive for a report of their own (the current one excluded).
  size_t keptFormats() const { return keptFormats_.size(); }

 protected:
  std::string keywords_;
  std::string adResponse_;
  Handle<UIViewController> viewController_;
  IAdManagerDelegate* adManagerDelegate_ = nullptr;
  std::shared_ptr<AbstractAdFormat> currentFormat_;
  bool adReady_ = false;
  int32_t requestFailureCount_ = 0;

 private:
  // The current format leaves; it stays alive while it may still report.
  void DropCurrentFormat();
  std::vector<std::shared_ptr<AbstractAdFormat>> keptFormats_;
};
