// The manager of rewarded videos: its request stops when the player has no currency videos left
// (a limit of -1 counts as unlimited) and at the request failure threshold. A video watched to the
// end is claimed from the game server; what the server grants is paid (currency) or taken off the
// garage timer of the screen's car, part or kit, and shown in a popup whose button tells the
// screen. A grant answered after the manager is gone is still paid. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "api/vc_web_requests.h"
#include "model/extra_login_info.h"
#include "store/ads/abstract_ad_manager.h"

class VideoAdManager : public AbstractAdManager {
 public:
  VideoAdManager(UIViewController* viewController, ::VideoPayoutType type);

  void DoAdRequestWithFailedCheck() override;
  std::string GetAdType() override;
  void AdWasCompletedWithInfo(const nlohmann::ordered_json& info) override;

  void HandleRewardClaimSuccess(const nlohmann::ordered_json& reply);
  void HandleRewardClaimFailure(const Error& error);
  bool HasAdAvailable();
  void HandleReload();

  ::VideoPayoutType VideoPayoutType;
  int32_t UserCarID = 0;
  int32_t PartID = 0;
  const std::optional<VideoAdInfo>& videoAdInfo() const { return videoAdInfo_; }

  // Pays the reward a claim reply grants (currency, or the cut of the claimed timer) and shows its
  // popup, whose button runs `done`; false, paying nothing, when the reply holds no reward.
  static bool PayClaim(const nlohmann::ordered_json& reply, const VideoAdInfo& claim, std::function<void()> done);

  // The popup texts of a time cut of `seconds` (minutes when whole minutes, else seconds).
  static std::string ReducedMessage(int32_t seconds);

 protected:
  // The limit test of the request: the currency videos left.
  virtual int32_t VideoLimit() const;

 private:
  std::optional<VideoAdInfo> videoAdInfo_;
  // Expires with the manager: a claim answered after the screen left still pays, and its popup
  // then tells no one.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

class VideoAdManagerFacebook : public VideoAdManager {
 public:
  // The Facebook videos left (the game settings' limit, read once); -1: unlimited.
  static int32_t FacebookVideosLeft();
  static void SetFacebookVideosLeft(int32_t left);

  explicit VideoAdManagerFacebook(UIViewController* viewController, ::VideoPayoutType type)
      : VideoAdManager(viewController, type) {}
  std::string GetAdType() override;
  void AdWasCompletedWithInfo(const nlohmann::ordered_json& info) override;

 protected:
  int32_t VideoLimit() const override { return FacebookVideosLeft(); }
};
