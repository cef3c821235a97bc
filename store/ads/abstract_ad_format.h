// AbstractAdFormat: one ad request of one ad type, talking to the ad network bridge through its
// notifications and reporting to its manager. The base keeps the received and displaying flags
// and the failure count; each network's format observes its notifications and starts its
// request. A format reporting to its manager holds itself alive for the call, so the manager may
// drop it meanwhile. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "foundation/notification_center.h"
#include "store/ads/ad_interfaces.h"
#include "ui/view/ui_view_controller.h"

class AbstractAdFormat : public IAdFormat,
                         public NotificationObserver,
                         public std::enable_shared_from_this<AbstractAdFormat> {
 public:
  std::string Content;
  IAdFormatDelegate* TheDelegate = nullptr;
  Handle<UIViewController> DisplayViewController;

  virtual bool RetryIfFailed();
  void SetupWithAdContentTheDelegateDisplayViewController(const std::string& content, IAdFormatDelegate* theDelegate,
                                                          UIViewController* displayViewController) override;
  void DisplayAd() override {}
  void StopAd() override { RemoveListeners(); }
  virtual void AdDidFinish(const NSNotification& notification);
  virtual void AdDidNotFinish(const NSNotification& notification);
  virtual void FailedToDisplayAd();

  // Whether the format still waits on something of its own after its manager moved on (a load
  // time-out that may yet report): the manager keeps it alive until then.
  virtual bool HasPendingReport() const { return false; }

  void RemoveListeners();
  void AdReceived(const NSNotification& notification);
  void FailedToReceiveAd(const NSNotification& notification);
  void AdStarted();

  int32_t failureCount() const { return failureCount_; }
  bool adReceived() const { return adReceived_; }
  bool adDisplaying() const { return adDisplaying_; }

 protected:
  int32_t failureCount_ = 0;
  bool adReceived_ = false;
  bool adDisplaying_ = false;
};
