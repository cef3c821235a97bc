// MechanicBoostManager: the player's mechanic boosts. It switches the boost on and off through
// the socket, buys boost packages through the server, and runs the Facebook gifting: reading the
// player's pending app requests, sending boosts, asking friends for boosts, accepting gifts
// within the server's limit per window and deleting expired gift requests. It also keeps the
// friends who are both Facebook and game friends. Every gifting operation and purchase ends in
// FinishGiftingOp, which posts BoostGiftOperationFinishedNotification and shows the operation's
// alert. One instance, never released. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dealership/boosts/boost_social_services.h"

class Error;
class Friend;
struct FBResult;

// A pending Facebook app request (the social services name it FacebookRequest): type 0 a gift, 1 an ask for boosts, -1 neither marker.
struct BoostAppRequest {
  enum class Type { Unknown = -1, BoostGift = 0, BoostRequest = 1 };
  std::string FBRequestID;
  std::string FromFBID;
  Type RequestType = Type::Unknown;

  // Reads a Graph app request: its id, its sender's id and the marker in its data.
  static BoostAppRequest DictionaryToObject(const nlohmann::ordered_json& dictionary);
};

class MechanicBoostManager {
 public:
  enum class GiftOperation { None = -1, Send = 0, Ask = 1, AcceptAndThank = 2, Accept = 3, AcceptAll = 4 };

  static MechanicBoostManager& SharedInstance();
  // Forgets the manager (tests): the next SharedInstance is a new one, without the app requests,
  // matched friends, recipients and gifting operation of the last, and with the boost object id
  // of the game constants then loaded.
  static void ResetForTests();
  MechanicBoostManager(const MechanicBoostManager&) = delete;
  MechanicBoostManager& operator=(const MechanicBoostManager&) = delete;

  int32_t FreeBoostsLeftUnclaimed() const;
  void ToggleBoost(bool on, std::function<void()> onSuccess, std::function<void()> onFailure);
  void BuyBoostPackage(int32_t boostPackageID);
  void GetFBAppRequests();
  void GetFBAppRequestsDone(const FBResult& result);
  void SendBoosts(const BoostFacebookFriends& friends);
  void SendBoostsFBCallback(const FBResult& result);
  void AcceptGiftedBoosts(const std::vector<std::string>& userGiftIds);
  void AcceptGiftedBoostsAndThank(const std::vector<std::string>& userGiftIds,
                                  const BoostFacebookFriends& senders);
  void AcceptAllGifts();
  bool CanAcceptMoreGifts();
  void AskForBoosts(const std::vector<std::string>& facebookIds, const std::vector<std::string>& userIds);
  void DeleteExpiredGift(const std::string& fbRequestId, const std::string& userGiftId);
  void GetFacebookAndVelocareFriends();
  const std::vector<std::shared_ptr<Friend>>& FacebookAndVelocareFriends();
  const BoostFacebookFriends& FacebookAndVelocareFriendsAsFacebookFriends();
  std::shared_ptr<BoostFacebookFriend> GetFacebookFriend(const std::string& userId);

  void FinishGiftingOpSuccess(const nlohmann::ordered_json& reply);
  void FinishGiftingOpFailed(const std::optional<Error>& error);
  void FinishGiftingOp(bool success, int32_t errorCode = 0, bool cancelled = false);

  // The Graph DELETE of one request, without a callback.
  static void DeleteRequestOnFacebook(const std::string& fbRequestId);

  std::vector<BoostAppRequest> FBHelpRequests;
  std::vector<BoostAppRequest> FBGifts;
  GiftOperation CurrentGiftOperation() const { return operation_; }
  bool AskedSeveral() const { return askedSeveral_; }
  const std::vector<std::string>& RecipientUserIds() const { return recipientUserIds_; }
  const std::string& BoostObjectId() const { return boostObjectId_; }

 private:
  MechanicBoostManager();
  void OnBoostsSent();
  void UpdateUserGiftsReceived(const nlohmann::ordered_json& list);
  // Request callbacks that finish the operation.
  std::function<void(const nlohmann::ordered_json&)> OnSuccess();
  std::function<void(const Error&)> OnFailure();

  std::vector<std::shared_ptr<Friend>> matchedFriends_;
  BoostFacebookFriends matchedFacebookFriends_;
  std::vector<std::string> recipientFacebookIds_;
  std::vector<std::string> recipientUserIds_;
  std::vector<std::string> giftIdsToAccept_;
  bool askedSeveral_ = false;
  GiftOperation operation_ = GiftOperation::None;
  std::string boostObjectId_;
};
