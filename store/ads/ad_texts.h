// The fixed texts of the ad framework and the ad network bridge: notification names, ad type
// names, the network's currency name, the configuration keys and the log prefixes
// (docs/protocol.md lists them).
#pragma once

namespace AdTexts {

// ---- Notifications of the ad network bridge (payload: the notification's extra object) ----
inline constexpr const char* BrandEngageOffersAvailableNotification = "BrandEngageOffersAvailableNotification";
inline constexpr const char* BrandEngageNoOffersNotification = "BrandEngageNoOffersNotification";
inline constexpr const char* BrandEngageVideoFinishedNotification = "BrandEngageVideoFinishedNotification";
inline constexpr const char* BrandEngageVideoAbortedNotification = "BrandEngageVideoAbortedNotification";
inline constexpr const char* AdRequestErrorNotification = "AdRequestErrorNotification";
inline constexpr const char* InterstitialAdsAvailableNotification = "InterstitialAdsAvailableNotification";
inline constexpr const char* InterstitialNoAdsNotification = "InterstitialNoAdsNotification";
inline constexpr const char* InterstitialClosedNotification = "InterstitialClosedNotification";
inline constexpr const char* InterstitialErrorNotification = "InterstitialErrorNotification";
// Posted by the interstitial host when it is done, and again when it is destroyed.
inline constexpr const char* InterstitialAdsControllerClosedNotification =
    "InterstitialAdsControllerClosedNotification";

// ---- Ad types (each manager's GetAdType; they choose the format) ----
inline constexpr const char* RewardedVideoAdType = "sponsorpay_video";
inline constexpr const char* InterstitialAdType = "sponsorpay_interstitial";
inline constexpr const char* FacebookRewardedVideoAdType = "sponsorpay_video_facebook";
// A type without a format is remembered in the manager's keywords as separator + type + closing.
inline constexpr const char* KeywordsSeparator = "&type=";
inline constexpr const char* KeywordsClosing = ";";

// ---- The ad network ----
// The game's currency as the ad network names it.
inline constexpr const char* VirtualCurrencyName = "coins";
// The kept scene object holding the plug-in's component (the native side's address).
inline constexpr const char* PluginObjectName = "SponsorPayPlugin";
inline constexpr const char* AppIdSetting = "ads.app_id";
inline constexpr const char* SecurityTokenSetting = "ads.security_token";
inline constexpr const char* DefaultAppId = "velocare-dev-ads-app";
// Sent when a video or interstitial is asked for before the network was started.
inline constexpr const char* NotStartedError = "The ad network is not started";

// ---- Warnings (each followed by the reply's error) ----
inline constexpr const char* BrandEngageStatusWarning = "SponsorPay: video request failed: ";
inline constexpr const char* InterstitialStatusWarning = "SponsorPay: interstitial request failed: ";
inline constexpr const char* InterstitialResultWarning = "SponsorPay: interstitial failed while shown: ";
inline constexpr const char* CurrencyDeltaWarning = "SponsorPay: currency request failed: ";
inline constexpr const char* UnreadableMessage = "unreadable message";
inline constexpr const char* NotStartedWarning = "SponsorPay: not started; request dropped: ";

// ---- The Facebook canvas page ----
inline constexpr const char* FBManagerObjectName = "FBSponsorPayManager";
inline constexpr const char* FBRequestVideoFunction = "velocareSponsorPayRequestVideo";
inline constexpr const char* FBPlayVideoFunction = "velocareSponsorPayPlayVideo";
inline constexpr const char* FBTrialPayBlockedTitle = "FB_TRIALPAY_BLOCKED_TITLE";
inline constexpr const char* FBTrialPayBlockedMessage = "FB_TRIALPAY_BLOCKED_MESSAGE";
inline constexpr const char* FBSponsorPayBlockedTitle = "FB_SPONSORPAY_BLOCKED_TITLE";
inline constexpr const char* FBSponsorPayBlockedMessage = "FB_SPONSORPAY_BLOCKED_MESSAGE";
inline constexpr const char* FBBlockedButton = "FB_ADS_BLOCKED_OK";

// ---- Rewarded videos ----
// The completion info: the amount (from the amount tag of the ad reply), the transaction and the
// biller (under the claim's own keys). The transaction is the fixed text, "-" and an id of the
// watched video, so resends of one claim stay one claim.
inline constexpr const char* VideoAmountKey = "amount";
inline constexpr const char* VideoAmountTag = "amount";
inline constexpr const char* VideoTransactionText = "SponsorPayVideo";
inline constexpr const char* VideoBillerText = "SponsorPay";
inline constexpr const char* VideoCouldNotPlayMessage = "VIDEO_AD_COULD_NOT_PLAY";
inline constexpr const char* VideoOkButton = "VIDEO_AD_OK";
// The claim reply's reward entry (a VideoAdReward dictionary).
inline constexpr const char* VideoRewardReplyKey = "videoAdReward";
inline constexpr const char* VideoYouEarnedText = "VIDEO_AD_YOU_EARNED";
inline constexpr const char* VideoTimeReducedTitle = "VIDEO_AD_TIME_REDUCED";
inline constexpr const char* VideoDeliveryTitle = "VIDEO_AD_DELIVERY_REDUCED";
inline constexpr const char* VideoInstalledTitle = "VIDEO_AD_INSTALLED";
inline constexpr const char* VideoRepairedTitle = "VIDEO_AD_REPAIRED";
inline constexpr const char* VideoFinishedMessage = "VIDEO_AD_FINISHED";
// "{0}" the number of minutes or seconds taken off.
inline constexpr const char* VideoMinuteReducedMessage = "VIDEO_AD_REDUCED_MINUTE";
inline constexpr const char* VideoMinutesReducedMessage = "VIDEO_AD_REDUCED_MINUTES";
inline constexpr const char* VideoSecondReducedMessage = "VIDEO_AD_REDUCED_SECOND";
inline constexpr const char* VideoSecondsReducedMessage = "VIDEO_AD_REDUCED_SECONDS";
inline constexpr const char* VideoClaimFailedTitle = "VIDEO_AD_CLAIM_FAILED_TITLE";
inline constexpr const char* VideoClaimFailedMessage = "VIDEO_AD_CLAIM_FAILED";
inline constexpr const char* VideoClaimFailedLog = "Video reward claim failed";
inline constexpr const char* VideoNegativeCutWarning = "Video reward: a negative time cut counts as none: ";
inline constexpr const char* VideoRewardMissingWarning = "Video reward: the rewarded car, part or kit is gone; ";

// ---- The rewarded-video screen ----
inline constexpr const char* VideoAdsControllerPath = "Store/VideoAdsController";
inline constexpr const char* VideoScreenTitle = "VIDEO_ADS_TITLE";
inline constexpr const char* VideoScreenStatusText = "VIDEO_ADS_LOOKING";
inline constexpr const char* VideoScreenNoMoreVideos = "VIDEO_ADS_NO_MORE_VIDEOS";
inline constexpr const char* VideoScreenNoVideo = "VIDEO_ADS_NO_VIDEO";
// "{0}" the number, "{1}" the unit.
inline constexpr const char* VideoScreenRewardFormat = "VIDEO_ADS_REWARD";
inline constexpr const char* VideoScreenMinute = "VIDEO_ADS_MINUTE";
inline constexpr const char* VideoScreenMinutes = "VIDEO_ADS_MINUTES";
inline constexpr const char* VideoScreenSecond = "VIDEO_ADS_SECOND";
inline constexpr const char* VideoScreenSeconds = "VIDEO_ADS_SECONDS";

// ---- The offer wall's payments ----
// The claim reply's amounts: the player record's points and coins members.
inline constexpr const char* OfferPointsKey = "points";
inline constexpr const char* OfferCoinsKey = "coins";
inline constexpr const char* OfferClaimFailedLog = "Offer wall payment claim failed";

// ---- The interstitial host ----
inline constexpr const char* InterstitialAdsControllerClassName = "InterstitialAdsController";
inline constexpr const char* InterstitialAdsControllerPath = "Ads/InterstitialAdsController";
inline constexpr const char* FadeWidgetName = "Fade";
// The backdrop's tweened property.
inline constexpr const char* FadeProperty = "alpha";
inline constexpr int InterstitialLoadTimeoutMs = 5000;

}  // namespace AdTexts
