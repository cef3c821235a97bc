// SponsorPayManager: the one place where the game talks to the ad network. It starts the
// network's plug-in for the signed-in player (the security token goes to the plug-in's start and
// nowhere else), offers its requests (offer wall, rewarded videos, interstitials) and, as the
// plug-in's message handlers, turns each answer into one of the game's ad notifications
// (ad_texts.h). Process-wide; its plug-in object lives on a kept scene object. Main thread only.
#pragma once

#include <string>

#include "platform/sponsor_pay_plugin.h"

class SponsorPayManager : public SponsorPayMessageHandlers {
 public:
  // Made on first use, with the kept scene object holding the plug-in's component.
  static SponsorPayManager& SharedInstance();

  // Takes the plug-in object, switches its logging off and starts it for the signed-in player.
  void Init();
  void LaunchOfferWall(const std::string& currencyName);
  void RequestBrandEngageOffers(const std::string& currencyName, bool flag);
  void StartBrandEngage();
  void RequestInterstitialAds();
  void ShowInterstitialAd();
  void EnableLogging(bool enabled);
  void ShowVCSNotifications(bool show);
  void ShowBrandEngageRewardNotification(bool show);
  void ReportActionCompletion(const std::string& actionId);
  // Both ask for the network's currency, whatever the argument.
  void RequestNewCoins();
  void RequestNewCoins(const std::string& ignored);

  const std::string& credentialsToken() const { return credentialsToken_; }
  SponsorPayPlugin* plugin() const { return plugin_; }

  // ---- The plug-in's message handlers ----
  void HandleCurrencyDeltaOfCoinsMessageFromSDK(SponsorPayPlugin& plugin, const std::string& json) override;
  void HandleBrandEngageStatusMessageFromSDK(SponsorPayPlugin& plugin, const std::string& json) override;
  void HandleBrandEngageResultFromSDK(SponsorPayPlugin& plugin, const std::string& status) override;
  void HandleInterstitialStatusMessageFromSDK(SponsorPayPlugin& plugin, const std::string& json) override;
  void HandleInterstitialResultFromSDK(SponsorPayPlugin& plugin, const std::string& json) override;

 private:
  SponsorPayManager() = default;
  // The plug-in object, or none with a warning naming the request; a video or interstitial
  // request without one reports a request error, so its format counts a failure.
  SponsorPayPlugin* PluginFor(const char* request, bool reportsAdError);
  void MakePluginObject();

  std::string credentialsToken_;
  SponsorPayPlugin* plugin_ = nullptr;
  Handle<SponsorPayPluginMonoBehaviour> component_;
};
