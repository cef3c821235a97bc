/*
 * Stands between the game and the ad plug-in. SharedInstance makes the scene object, Init starts
 * the plug-in and keeps the credentials token, and each request then goes through PluginFor, which
 * refuses when the plug-in has not been started or has been replaced. Answers come back through
 * the handlers, which parse the text, post a game notification for videos and interstitials, and
 * then raise the plug-in's own events. Init has to follow SharedInstance, and has to run again
 * after a new plug-in object is made, because making one clears the stored pointer and token.
 */
#include "store/ads/sponsor_pay_manager.h"

#include "engine/engine.h"
#include "engine/settings.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "model/user.h"
#include "player/user_data_manager.h"
#include "store/ads/ad_texts.h"

namespace {

void Post(const char* name, std::any extra = {}) {
  NSNotificationCenter::DefaultCenter().PostNotification(name, nullptr, std::move(extra));
}

}  // namespace

SponsorPayManager& SponsorPayManager::SharedInstance() {
  static SponsorPayManager manager;
  // Checked on every call, so that a manager outliving its component gets a new one. The static
  // manager itself is made once.
  if (!manager.component_.Get()) manager.MakePluginObject();
  return manager;
}

void SponsorPayManager::MakePluginObject() {
  // Without an engine there is no scene to hold the object; the handle stays empty and the next
  // SharedInstance call tries again.
  if (!Engine::Current()) return;
  GameObject* object = GameObject::Create(AdTexts::PluginObjectName);
  component_ = ObjectMap::HandleOf(object->AddComponent<SponsorPayPluginMonoBehaviour>());
  GameObject::DontDestroyOnLoad(object);
  // A new plug-in object (a new engine): the old one, which its component owned, and its
  // credentials are gone. The new one is not started even where it takes the old one's address,
  // so the two are not told apart by address.
  plugin_ = nullptr;
  credentialsToken_.clear();
}

void SponsorPayManager::Init() {
  plugin_ = SponsorPayPluginMonoBehaviour::PluginInstance;
  if (!plugin_) {
    JUVLog::Warning("SponsorPayManager: no plug-in object to start");
    return;
  }
  // The handlers are in place before Start, so an answer arising from the start already has
  // somewhere to go.
  plugin_->SetMessageHandlers(this);
  plugin_->EnableLogging(false);
  const auto user = UserDataManager::SharedInstance().SignedInUser();
  // With nobody signed in, the plug-in is still started, with an empty user id.
  const std::string userId = user ? user->UserID : std::string();
  credentialsToken_ = plugin_->Start(Settings::GetString(AdTexts::AppIdSetting, AdTexts::DefaultAppId), userId,
                                     Settings::GetString(AdTexts::SecurityTokenSetting, ""));
}

SponsorPayPlugin* SponsorPayManager::PluginFor(const char* request, bool reportsAdError) {
  // The stored pointer is compared with the current instance and not just with null, so a plug-in
  // that has since been replaced is not called through the old pointer.
  if (plugin_ && plugin_ == SponsorPayPluginMonoBehaviour::PluginInstance) return plugin_;
  JUVLog::Warning(std::string(AdTexts::NotStartedWarning) + request);
  // Answered on the next frame, as the network answers, so a format's retries never recurse.
  if (reportsAdError && !Engine::PostToCurrent([] { Post(AdTexts::AdRequestErrorNotification, std::string(AdTexts::NotStartedError)); })) {
    Post(AdTexts::AdRequestErrorNotification, std::string(AdTexts::NotStartedError));
  }
  return nullptr;
}

void SponsorPayManager::LaunchOfferWall(const std::string& currencyName) {
  // Passing false means that a refused offer wall leaves just the warning in the log, with no ad
  // request error that a video or interstitial format could take for its own.
  if (auto* p = PluginFor("LaunchOfferWall", false)) p->LaunchOfferWall(credentialsToken_, currencyName);
}

void SponsorPayManager::RequestBrandEngageOffers(const std::string& currencyName, bool flag) {
  if (auto* p = PluginFor("RequestBrandEngageOffers", true)) {
    p->RequestBrandEngageOffers(credentialsToken_, currencyName, flag, nullptr, nullptr);
  }
}

void SponsorPayManager::StartBrandEngage() {
  // Starting a video reports a refusal as a request error too, so the screen that asked for
  // playback is told that nothing will play.
  if (auto* p = PluginFor("StartBrandEngage", true)) p->StartBrandEngage();
}

void SponsorPayManager::RequestInterstitialAds() {
  if (auto* p = PluginFor("RequestInterstitialAds", true)) p->RequestInterstitialAds(credentialsToken_, nullptr);
}

void SponsorPayManager::ShowInterstitialAd() {
  if (auto* p = PluginFor("ShowInterstitialAd", true)) p->ShowInterstitialAd();
}

void SponsorPayManager::EnableLogging(bool enabled) {
  if (auto* p = PluginFor("EnableLogging", false)) p->EnableLogging(enabled);
}

void SponsorPayManager::ShowVCSNotifications(bool show) {
  if (auto* p = PluginFor("ShowVCSNotifications", false)) p->ShowVCSNotifications(show);
}

void SponsorPayManager::ShowBrandEngageRewardNotification(bool show) {
  if (auto* p = PluginFor("ShowBrandEngageRewardNotification", false)) p->ShowBrandEngageRewardNotification(show);
}

void SponsorPayManager::ReportActionCompletion(const std::string& actionId) {
  if (auto* p = PluginFor("ReportActionCompletion", false)) p->ReportActionCompletion(actionId);
}

void SponsorPayManager::RequestNewCoins() {
  if (auto* p = PluginFor("RequestNewCoins", false)) p->RequestNewCoins(credentialsToken_, AdTexts::VirtualCurrencyName);
}

void SponsorPayManager::RequestNewCoins(const std::string&) { RequestNewCoins(); }

// ---- Message handlers --------------------------------------------------------------------------

void SponsorPayManager::HandleBrandEngageStatusMessageFromSDK(SponsorPayPlugin& plugin, const std::string& json) {
  const auto reply = SponsorPayReplies::ParseBrandEngageResponse(json);
  // Text that cannot be parsed is turned into a failed response, so the code below has a single
  // error path and needs no separate case for it.
  const BrandEngageResponse response = reply ? *reply : BrandEngageResponse{false, AdTexts::UnreadableMessage, false};
  // There are three outcomes: success with offers posts available, success without offers posts no
  // offers, and failure posts the error text. An empty offer list is therefore not reported as an
  // error.
  if (response.success && response.offersAvailable) {
    Post(AdTexts::BrandEngageOffersAvailableNotification, response.offersAvailable);
  } else if (response.success) {
    Post(AdTexts::BrandEngageNoOffersNotification);
  } else {
    JUVLog::Warning(AdTexts::BrandEngageStatusWarning + response.error);
    Post(AdTexts::AdRequestErrorNotification, response.error);
  }
  // The plug-in's own listeners are told after the game's notification. Here both successful
  // outcomes share one event, with the bool telling them apart, and failure has its own.
  if (response.success) {
    if (plugin.OnBrandEngageRequestResponseReceived.Count() > 0) {
      plugin.OnBrandEngageRequestResponseReceived.Raise(response.offersAvailable);
    }
  } else if (plugin.OnBrandEngageRequestErrorReceived.Count() > 0) {
    plugin.OnBrandEngageRequestErrorReceived.Raise(response.error);
  }
}

void SponsorPayManager::HandleBrandEngageResultFromSDK(SponsorPayPlugin& plugin, const std::string& status) {
  // Any status other than the completed one counts as aborted, including one this code does not
  // know.
  Post(status == SponsorPayPlugin::kVideoCompletedStatus ? AdTexts::BrandEngageVideoFinishedNotification
                                                         : AdTexts::BrandEngageVideoAbortedNotification);
  if (plugin.OnBrandEngageResultReceived.Count() > 0) plugin.OnBrandEngageResultReceived.Raise(status);
}

void SponsorPayManager::HandleInterstitialStatusMessageFromSDK(SponsorPayPlugin& plugin, const std::string& json) {
  const auto reply = SponsorPayReplies::ParseInterstitialResponse(json);
  // The same scheme as for video status: unreadable text becomes a failure, and a successful reply
  // without ads posts its own notification rather than an error.
  const InterstitialResponse response = reply ? *reply : InterstitialResponse{false, AdTexts::UnreadableMessage, false};
  if (response.success && response.adsAvailable) {
    Post(AdTexts::InterstitialAdsAvailableNotification, response.adsAvailable);
  } else if (response.success) {
    Post(AdTexts::InterstitialNoAdsNotification);
  } else {
    JUVLog::Warning(AdTexts::InterstitialStatusWarning + response.error);
    Post(AdTexts::AdRequestErrorNotification, response.error);
  }
  if (response.success) {
    if (plugin.OnInterstitialRequestResponseReceived.Count() > 0) {
      plugin.OnInterstitialRequestResponseReceived.Raise(response.adsAvailable);
    }
  } else if (plugin.OnInterstitialRequestErrorReceived.Count() > 0) {
    plugin.OnInterstitialRequestErrorReceived.Raise(response.error);
  }
}

void SponsorPayManager::HandleInterstitialResultFromSDK(SponsorPayPlugin& plugin, const std::string& json) {
  const auto reply = SponsorPayReplies::ParseInterstitialAdStatus(json);
  const InterstitialAdStatus status = reply ? *reply : InterstitialAdStatus{false, AdTexts::UnreadableMessage, {}};
  // Success here means that the ad was shown and closed. The notification carries just the flag;
  // the close reason goes to the plug-in's listeners.
  if (status.success) {
    Post(AdTexts::InterstitialClosedNotification, status.success);
    if (plugin.OnInterstitialStatusCloseReceived.Count() > 0) {
      plugin.OnInterstitialStatusCloseReceived.Raise(status.closeReason);
    }
  } else {
    JUVLog::Warning(AdTexts::InterstitialResultWarning + status.error);
    Post(AdTexts::InterstitialErrorNotification, status.error);
    if (plugin.OnInterstitialStatusErrorReceived.Count() > 0) plugin.OnInterstitialStatusErrorReceived.Raise(status.error);
  }
}

void SponsorPayManager::HandleCurrencyDeltaOfCoinsMessageFromSDK(SponsorPayPlugin& plugin, const std::string& json) {
  const auto reply = SponsorPayReplies::ParseVCSResponse(json);
  VCSResponse response;
  if (reply) {
    response = *reply;
  } else {
    // The parser gave nothing, so the response keeps its defaults and gets the unreadable message
    // as its error text.
    response.error.Message = AdTexts::UnreadableMessage;
  }
  if (response.success) {
    // No game notification is posted for currency answers. One success feeds two events: the first
    // gets the coin delta and latest transaction id, the second the whole transaction. A failure
    // is logged and goes to the failure event.
    if (plugin.OnDeltaOfCoinsReceived.Count() > 0) {
      plugin.OnDeltaOfCoinsReceived.Raise({response.transaction.DeltaOfCoins, response.transaction.LatestTransactionId});
    }
    if (plugin.OnSuccessfulCurrencyRequestReceived.Count() > 0) {
      plugin.OnSuccessfulCurrencyRequestReceived.Raise(response.transaction);
    }
  } else {
    JUVLog::Warning(AdTexts::CurrencyDeltaWarning + response.error.Message);
    if (plugin.OnDeltaOfCoinsRequestFailed.Count() > 0) plugin.OnDeltaOfCoinsRequestFailed.Raise(response.error);
  }
}
