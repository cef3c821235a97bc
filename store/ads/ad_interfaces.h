// The three contracts of the ad framework: what a format reports to its manager
// (IAdFormatDelegate), what a manager reports to the screen that asked for an ad
// (IAdManagerDelegate) and the format operations a manager uses (IAdFormat). A completion's info
// is a string-keyed dictionary, or null. Main thread only.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

class UIViewController;

class IAdFormatDelegate {
 public:
  virtual ~IAdFormatDelegate() = default;
  virtual void AdIsReadyToDisplay() = 0;
  virtual void AdNotAvailable() = 0;
  virtual void AdDisplayStarted() = 0;
  virtual void AdDisplayEnded(bool completed) = 0;
  virtual void AdWasCompletedWithInfo(const nlohmann::ordered_json& info) = 0;
  virtual void AdDisplayFailed() = 0;
};

class IAdManagerDelegate {
 public:
  virtual ~IAdManagerDelegate() = default;
  virtual void AdIsReady() = 0;
  virtual void AdRequestFailed() = 0;
  virtual void AdStarted() = 0;
  virtual void AdEnded(bool completed) = 0;
  virtual void AdCompletedWithInfo(const nlohmann::ordered_json& info) = 0;
  virtual void AdFailedWithError() = 0;
  virtual void RewardRequestSucceeded() = 0;
  virtual void RewardRequestFailed() = 0;
};

class IAdFormat {
 public:
  virtual ~IAdFormat() = default;
  virtual void SetupWithAdContentTheDelegateDisplayViewController(const std::string& content,
                                                                  IAdFormatDelegate* theDelegate,
                                                                  UIViewController* displayViewController) = 0;
  virtual void DisplayAd() = 0;
  virtual void StopAd() = 0;
};
