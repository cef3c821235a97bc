// VCWebFriendsRequests keeps the player's friend and ignore lists on the server (lists, search,
// add, remove, ignore, social-network friends, the invitation reward); VCWebGiftingRequests sends
// and accepts gifts and buys boost packages. Default request queue, request blocks; the ignore
// list and friend additions change the store only once the server confirmed. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/juv_json_request.h"

class Friend;

// The social networks whose friends can be added: 0 Game Center, 1 Facebook.
enum class SocialNetworkType : int32_t { GameCenter = 0, Facebook = 1 };

class VCWebFriendsRequests {
 public:
  using Success = JUVJSONRequestSuccessBlock;
  using Failure = JUVJSONRequestFailedBlock;

  static void GetFriendsListForUserID(const std::string& userId, Success success, Failure failure);
  static void GetIgnoreListForUserID(const std::string& userId, Success success, Failure failure);
  static void SearchFriendForUserID(const std::string& userId, const std::string& search,
                                    Success success, Failure failure);
  // The other player's id.
  static void IgnoreUserID(const std::string& userId, Success success, Failure failure);
  static void UnIgnoreUserID(const std::string& userId, Success success, Failure failure);
  static void AddFriendWithUserID(const std::string& userId, Success success, Failure failure);
  static void SyncFriendAdded(const std::shared_ptr<Friend>& friendRecord, const std::string& userId,
                              Success success, Failure failure);
  static void SyncFriendRemoved(const std::shared_ptr<Friend>& friendRecord,
                                const std::string& userId, Success success, Failure failure);
  // Only when a sync of the network is due (nothing is sent or called otherwise); the sync time
  // is recorded when the request is queued.
  static void AddFriendsWithGameCenterIDs(const std::vector<std::string>& ids,
                                          const std::string& userId, Success success,
                                          Failure failure);
  static void AddFriendsWithFacebookIDs(const std::vector<std::string>& ids,
                                        const std::string& userId, Success success,
                                        Failure failure);
  static void AddFriendsWithSocialNetworkIDs(const std::vector<std::string>& ids,
                                             const std::string& userId, SocialNetworkType type,
                                             Success success, Failure failure);
  // Fails at once with code 999 without a signed-in player.
  static void SyncViralReward(int32_t reward, Success success, Failure failure);

  static constexpr int32_t NoPlayerErrorCode = 999;
};

class VCWebGiftingRequests {
 public:
  using Success = JUVJSONRequestSuccessBlock;
  using Failure = JUVJSONRequestFailedBlock;

  static void SendGifts(const std::string& userId, int32_t giftId,
                        const std::vector<std::string>& recipientIds, Success success,
                        Failure failure);
  static void AcceptGifts(const std::string& userId, const std::vector<std::string>& giftIds,
                          Success success, Failure failure);
  static void AcceptGiftsAndThank(const std::string& userId, const std::vector<std::string>& giftIds,
                                  Success success, Failure failure);
  static void AcceptAllGifts(const std::string& userId, Success success, Failure failure);
  static void GetGifts(const std::string& userId, Success success, Failure failure);
  static void BuyBoostPackage(const std::string& userId, int32_t packageId, Success success,
                              Failure failure);
};
