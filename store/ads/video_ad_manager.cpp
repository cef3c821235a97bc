/*
 * Turns a watched video into a claim at the game server and pays what the reply grants. The
 * completion info is joined with the payout type and the car and part ids, and sent as one claim.
 * The reply reaches PayClaim, which raises the balances or lets CutTimer shorten a garage timer,
 * then opens a popup whose callback informs the delegate. Callbacks carry a weak_ptr to life_ and
 * touch the manager only while it has not expired. Ad requests are gated by VideoLimit, which the
 * Facebook manager overrides with a counter of its own.
 */
#include "store/ads/video_ad_manager.h"

#include <algorithm>
#include <functional>
#include <string>

#include "api/vc_web_constants.h"
#include "engine/localization.h"
#include "foundation/juv_log.h"
#include "foundation/network_utility.h"
#include "foundation/text_format.h"
#include "garage/install/car_delivery.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_car_business_extension.h"
#include "model/user_engine.h"
#include "model/user_engine_business_extension.h"
#include "model/user_kit.h"
#include "model/user_part.h"
#include "player/car_delivery_manager.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_manager.h"
#include "store/ads/ad_helper.h"
#include "store/ads/ad_texts.h"
#include "store/ads/reward_popups.h"

using Json = nlohmann::ordered_json;

namespace {

// Adds in 64 bits and clamps to the int32 range, so a large balance cannot wrap to a negative one:
// 2147483600 + 100 gives 2147483647.
int32_t RaisedBalance(int32_t balance, int32_t amount) {
  const int64_t sum = static_cast<int64_t>(balance) + amount;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

struct TimeCut {
  std::string title;
  std::string message;
};

// Takes `seconds` off the screen's timer as the reward's payout says; the popup's texts.
TimeCut CutTimer(const VideoAdReward& reward, const VideoAdInfo& info) {
  // A negative cut would lengthen the timer: it counts as none.
  if (reward.SpeedUp < 0) JUVLog::Warning(std::string(AdTexts::VideoNegativeCutWarning) + std::to_string(reward.SpeedUp));
  const int32_t seconds = std::max(0, reward.SpeedUp);
  // These texts stand for a timer that was cut but still runs; the branches below replace them
  // when the work is done.
  TimeCut cut{Localization::Get(AdTexts::VideoTimeReducedTitle), VideoAdManager::ReducedMessage(seconds)};
  UserDataManager& store = UserDataManager::SharedInstance();
  const std::shared_ptr<UserCar> car = store.GetUserCarForUserCarID(info.UserCarID);
  // Logs what was not found and returns the texts as they are, so PayClaim still shows a popup and
  // its callback still reaches the screen.
  const auto gone = [&](const char* what) {
    JUVLog::Warning(std::string(AdTexts::VideoRewardMissingWarning) + what + " " + std::to_string(info.UserCarID) + "/" +
                    std::to_string(info.PartID));
    return cut;
  };
  if (!car) return gone("car");
  // The type comes from the server's reply, while the car and part ids come from the claim.
  // Currency never gets here because PayClaim handles it first; a value other than 1 to 4 is
  // treated as a repair.
  switch (static_cast<int32_t>(reward.VideoPayoutType)) {
    case 1: {
      const std::string id = CarDelivery::GenerateInstallationIDFromUserInstallableOnUserCar(*car);
      CarDeliveryManager::SharedInstance().ReduceDeliveryTime(id, seconds);
      cut.title = Localization::Get(AdTexts::VideoDeliveryTitle);
      // Asked after the cut: a timer that no longer exists means the delivery is done.
      if (!CarDeliveryManager::SharedInstance().DoesTimerExistForID(id)) cut.message = Localization::Get(AdTexts::VideoFinishedMessage);
      return cut;
    }
    case 2: {
      const auto part = BusinessExtension::UserCarBusinessExtension::OwnedPartWithPartID(*car, info.PartID);
      if (!part) return gone("part");
      store.ReducePartInstallationTime(seconds, *car, *part);
      // Read after the cut. A finished part changes the title alone and keeps the message about
      // the reduced time, unlike a kit, which changes both.
      if (part->RemainingInstallTime() <= 0) cut.title = Localization::Get(AdTexts::VideoInstalledTitle);
      return cut;
    }
    case 3: {
      // A car may have no engine, which is handled like a part that is not found.
      const auto part = car->UserEngine ? BusinessExtension::UserEngineBusinessExtension::OwnedPartWithPartID(*car->UserEngine, info.PartID) : nullptr;
      if (!part) return gone("engine part");
      store.ReducePartInstallationTime(seconds, *car, *part);
      if (part->RemainingInstallTime() <= 0) cut.title = Localization::Get(AdTexts::VideoInstalledTitle);
      return cut;
    }
    case 4: {
      // For this payout PartID holds the id of a kit, not of a part.
      const auto kit = car->UserEngine ? BusinessExtension::UserEngineBusinessExtension::OwnedKitWithKitID(*car->UserEngine, info.PartID) : nullptr;
      if (!kit) return gone("kit");
      store.ReduceKitInstallationTime(seconds, *car, *kit);
      if (kit->RemainingInstallTime() <= 0) {
        cut.title = Localization::Get(AdTexts::VideoInstalledTitle);
        cut.message = Localization::Get(AdTexts::VideoFinishedMessage);
      }
      return cut;
    }
    default: {
      // The returned remainder decides: at 0 or below, the texts change and the repairs are rushed
      // to completion.
      const int32_t remaining = store.ReduceCarRepairTimeForUserCar(seconds, car);
      if (remaining <= 0) {
        cut.title = Localization::Get(AdTexts::VideoRepairedTitle);
        cut.message = Localization::Get(AdTexts::VideoFinishedMessage);
        store.RushRepairsForUserCar(car);
      }
      return cut;
    }
  }
}

}  // namespace

// The member VideoPayoutType hides the enum of the same name inside the class, so the enum is
// written with a leading ::.
VideoAdManager::VideoAdManager(UIViewController* viewController, ::VideoPayoutType type)
    : AbstractAdManager(viewController), VideoPayoutType(type) {}

int32_t VideoAdManager::VideoLimit() const {
  const auto info = UserDataManager::SharedInstance().ExtraLoginInfo;
  // Without login info the limit is 0, so no ad is requested.
  return info ? info->VideoAdLimits : 0;
}

void VideoAdManager::DoAdRequestWithFailedCheck() {
  const int32_t limit = VideoLimit();
  // Limits of 3 and -1 let the request through; 0 does not.
  RequestWithinLimit(limit == -1 || limit > 0);
}

std::string VideoAdManager::GetAdType() { return AdTexts::RewardedVideoAdType; }

void VideoAdManager::AdWasCompletedWithInfo(const Json& info) {
  AbstractAdManager::AdWasCompletedWithInfo(info);
  const auto text = [&info](std::string_view key) {
    // A null info, a missing key and a value that is not a string each give an empty text, so the
    // claim is sent even when the info is incomplete.
    const auto it = info.is_object() ? info.find(key) : info.end();
    return it != info.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  VideoAdInfo claim;
  claim.TransactionID = text(VCWebKeys::TransactionID);
  claim.Biller = text(VCWebKeys::Biller);
  claim.VideoPayoutType = static_cast<int32_t>(VideoPayoutType);
  claim.UserCarID = UserCarID;
  claim.PartID = PartID;
  // Kept for HandleRewardClaimSuccess. The callbacks below also capture a copy, because this
  // member is gone once the manager is.
  videoAdInfo_ = claim;
  const std::weak_ptr<int> alive = life_;
  VCWebRequests::ClaimVideoReward(
      claim,
      [this, alive, claim](const Json& reply) {
        // `this` may be used only after this test; the branch for an expired manager calls nothing
        // but the static PayClaim.
        if (!alive.expired()) {
          HandleRewardClaimSuccess(reply);
          return;
        }
        // The screen left meanwhile: what the server granted is still paid, and its popup tells
        // no one.
        if (!PayClaim(reply, claim, nullptr)) JUVLog::Error(AdTexts::VideoClaimFailedLog);
      },
      [this, alive](const Error& error) {
        if (!alive.expired()) {
          HandleRewardClaimFailure(error);
        } else {
          JUVLog::Error(AdTexts::VideoClaimFailedLog);
        }
      });
}

std::string VideoAdManager::ReducedMessage(int32_t seconds) {
  // 120 gives "2" with the minutes text and 60 gives "1" with the singular, while 90 stays "90"
  // seconds. 0 counts as whole minutes and takes the plural.
  const bool minutes = seconds % 60 == 0;
  const int32_t n = minutes ? seconds / 60 : seconds;
  const char* key = minutes ? (n == 1 ? AdTexts::VideoMinuteReducedMessage : AdTexts::VideoMinutesReducedMessage)
                            : (n == 1 ? AdTexts::VideoSecondReducedMessage : AdTexts::VideoSecondsReducedMessage);
  return FormatPlaceholders(Localization::Get(key), {std::to_string(n)});
}

bool VideoAdManager::PayClaim(const Json& reply, const VideoAdInfo& claim, std::function<void()> done) {
  const auto entry = reply.is_object() ? reply.find(AdTexts::VideoRewardReplyKey) : reply.end();
  std::shared_ptr<VideoAdReward> reward;
  // An entry that is missing or not an object leaves the reward null, and the claim is then
  // refused before anything is paid.
  if (entry != reply.end() && entry->is_object()) reward = NetworkUtility::DictionaryToManagedObject<VideoAdReward>(*entry);
  if (!reward) return false;
  if (reward->VideoPayoutType == ::VideoPayoutType::Currency) {
    UserDataManager& store = UserDataManager::SharedInstance();
    // Currency payouts use up one video of the limit; time cuts leave this count alone.
    if (store.ExtraLoginInfo) --store.ExtraLoginInfo->VideoAdLimits;
    const std::shared_ptr<User> user = store.User();
    if (user && reward->Coins != 0) user->SetCoins(RaisedBalance(user->Coins(), reward->Coins));
    if (user && reward->Points != 0) user->SetPoints(RaisedBalance(user->Points(), reward->Points));
    // Both amounts are paid, but the popup shows one: with 50 coins and 2 points it shows the 2.
    const bool gems = reward->Points != 0;
    RewardPopups::ShowEarned(gems ? 1 : 0, gems ? reward->Points : reward->Coins, std::move(done));
    return true;
  }
  const TimeCut cut = CutTimer(*reward, claim);
  RewardPopups::ShowTimeCut(cut.title, cut.message, std::move(done));
  return true;
}

void VideoAdManager::HandleRewardClaimSuccess(const Json& reply) {
  // A reply with no claim pending is handled as a failure, so a second reply for the same claim
  // pays nothing here.
  if (!videoAdInfo_) {
    HandleRewardClaimFailure(Error());
    return;
  }
  // Copied because the reset below would leave a reference to the stored claim dangling.
  const VideoAdInfo claim = *videoAdInfo_;
  // Paying may finish at once (no popup could be made) and a next ad may start from there.
  videoAdInfo_.reset();
  const std::weak_ptr<int> alive = life_;
  // The popup's button may be pressed after the manager is gone, so `done` checks life_ before it
  // reads the delegate.
  auto done = [this, alive] {
    if (!alive.expired() && adManagerDelegate_) adManagerDelegate_->RewardRequestSucceeded();
  };
  if (!PayClaim(reply, claim, done)) {
    HandleRewardClaimFailure(Error());
  }
}

void VideoAdManager::HandleRewardClaimFailure(const Error&) {
  JUVLog::Error(AdTexts::VideoClaimFailedLog);
  videoAdInfo_.reset();
  const std::weak_ptr<int> alive = life_;
  // The delegate hears of the failure from the popup's callback, not when the claim fails.
  RewardPopups::ShowClaimFailed([this, alive] {
    if (!alive.expired() && adManagerDelegate_) adManagerDelegate_->RewardRequestFailed();
  });
}

bool VideoAdManager::HasAdAvailable() {
  if (VideoLimit() > 0) return adReady_;
  adReady_ = false;
  return false;
}

void VideoAdManager::HandleReload() {
  if (currentFormat_) currentFormat_->StopAd();
}

namespace {
// One count shared by the Facebook managers, so it carries on from one screen to the next. An
// empty optional means not read yet, which keeps that state apart from 0 videos left.
std::optional<int32_t>& FacebookLeft() {
  static std::optional<int32_t> left;
  return left;
}
}  // namespace

int32_t VideoAdManagerFacebook::FacebookVideosLeft() {
  // If SetFacebookVideosLeft ran first, the game setting is not read at all.
  if (!FacebookLeft()) FacebookLeft() = StaticDataManager::SharedInstance().GameSettings().VideoAdLimitsFb;
  return *FacebookLeft();
}

void VideoAdManagerFacebook::SetFacebookVideosLeft(int32_t left) { FacebookLeft() = left; }

std::string VideoAdManagerFacebook::GetAdType() { return AdTexts::FacebookRewardedVideoAdType; }

void VideoAdManagerFacebook::AdWasCompletedWithInfo(const Json& info) {
  VideoAdManager::AdWasCompletedWithInfo(info);
  // Counted when the video has been watched, whether or not its claim succeeds later: 3 becomes 2,
  // and -1 stays as it is.
  if (FacebookVideosLeft() != -1) SetFacebookVideosLeft(FacebookVideosLeft() - 1);
}
