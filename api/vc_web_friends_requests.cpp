/*
 * Builds the JSON bodies for the friend, ignore-list and gift calls and hands them to QueuePlain.
 * A body starts either from ForUser, which holds an id the caller supplies, or from FriendIdPost,
 * which names the other player and lets WithUserID add the player's own id. Replies go straight to
 * the caller's blocks, except that ignoring, un-ignoring and syncing an added friend pass through
 * StoreThen, which changes the player store before the caller hears of success. Game Center and
 * Facebook additions first ask VCFriendSyncService whether a sync is due and then share one
 * sender.
 */
#include "api/vc_web_friends_requests.h"

#include "api/vc_web_constants.h"
#include "api/vc_web_request_support.h"
#include "api/vc_web_services.h"
#include "foundation/network_utility.h"
#include "model/friend.h"

using Json = nlohmann::ordered_json;
namespace Keys = VCWebKeys;
namespace Paths = VCWebPaths;
using namespace VCWebRequestSupport;

namespace {

// The id goes in as given and is not compared with the signed-in player, so the caller decides
// whose id the server sees.
Json ForUser(const std::string& userId) {
  Json post = Json::object();
  post[Keys::UserID] = userId;
  return post;
}


// {friend: {friendID: id}} plus the player's id.
Json FriendIdPost(const std::string& userId) {
  Json friendEntry = Json::object();
  friendEntry[Keys::FriendID] = userId;
  Json post = Json::object();
  post[Keys::Friend] = std::move(friendEntry);
  return WithUserID(std::move(post));
}

// The success handler that changes the store first, then hands the reply on.
JUVJSONRequestSuccessBlock StoreThen(std::function<void()> change,
                                     JUVJSONRequestSuccessBlock success) {
  // Both functions are moved into the handler because it outlives this call. The change runs even
  // when the caller gave no success block, and it runs first so that a block reading the store
  // finds the new state. Being a success handler only, it leaves the store alone when the request
  // fails.
  return [change = std::move(change), success = std::move(success)](const Json& reply) {
    change();
    if (success) success(reply);
  };
}

}  // namespace

void VCWebFriendsRequests::GetFriendsListForUserID(const std::string& userId, Success success,
                                                   Failure failure) {
  QueuePlain(Paths::FriendList, ForUser(userId), false, std::move(success), std::move(failure));
}

void VCWebFriendsRequests::GetIgnoreListForUserID(const std::string& userId, Success success,
                                                  Failure failure) {
  QueuePlain(Paths::IgnoreList, ForUser(userId), false, std::move(success), std::move(failure));
}

void VCWebFriendsRequests::SearchFriendForUserID(const std::string& userId,
                                                 const std::string& search, Success success,
                                                 Failure failure) {
  Json post = ForUser(userId);
  // The text is sent as typed, an empty one included; nothing is trimmed and no minimum length
  // applies here.
  post[Keys::Search] = search;
  QueuePlain(Paths::FriendSearch, std::move(post), true, std::move(success), std::move(failure));
}

void VCWebFriendsRequests::IgnoreUserID(const std::string& userId, Success success,
                                        Failure failure) {
  // The lambda copies userId, since the caller's reference may be gone by the time the reply
  // arrives.
  QueuePlain(Paths::Ignore, FriendIdPost(userId), false,
        StoreThen([userId] { PlayerStore().IgnoreUserID(userId); }, std::move(success)),
        std::move(failure));
}

void VCWebFriendsRequests::UnIgnoreUserID(const std::string& userId, Success success,
                                          Failure failure) {
  QueuePlain(Paths::UnIgnore, FriendIdPost(userId), false,
        StoreThen([userId] { PlayerStore().UnIgnoreUserID(userId); }, std::move(success)),
        std::move(failure));
}

// Sends only the friend's id and, unlike SyncFriendAdded, leaves the store's ignore list as it is.
void VCWebFriendsRequests::AddFriendWithUserID(const std::string& userId, Success success,
                                               Failure failure) {
  QueuePlain(Paths::AddFriend, FriendIdPost(userId), false, std::move(success), std::move(failure));
}

// Uses the same path as AddFriendWithUserID, but here userId is the player, and the friend key
// holds the whole record instead of just an id. Once the server confirms, the friend is also taken
// off the ignore list.
void VCWebFriendsRequests::SyncFriendAdded(const std::shared_ptr<Friend>& friendRecord,
                                           const std::string& userId, Success success,
                                           Failure failure) {
  Json post = ForUser(userId);
  post[Keys::Friend] = NetworkUtility::ManagedObjectToDictionary(friendRecord.get());
  // The id is copied out now, so the handler neither keeps the record alive nor sees later changes
  // to it. A null record gives an empty id instead of being dereferenced.
  const std::string friendId = friendRecord ? friendRecord->FriendID : std::string();
  QueuePlain(Paths::AddFriend, std::move(post), false,
        StoreThen([friendId] { PlayerStore().UnIgnoreUserID(friendId); }, std::move(success)),
        std::move(failure));
}

// Takes its arguments as SyncFriendAdded does, but changes nothing in the store: the reply goes to
// the caller's block directly.
void VCWebFriendsRequests::SyncFriendRemoved(const std::shared_ptr<Friend>& friendRecord,
                                             const std::string& userId, Success success,
                                             Failure failure) {
  Json post = ForUser(userId);
  post[Keys::Friend] = NetworkUtility::ManagedObjectToDictionary(friendRecord.get());
  QueuePlain(Paths::RemoveFriend, std::move(post), true, std::move(success), std::move(failure));
}

void VCWebFriendsRequests::AddFriendsWithGameCenterIDs(const std::vector<std::string>& ids,
                                                       const std::string& userId, Success success,
                                                       Failure failure) {
  VCFriendSyncService& sync = ServiceSlot<VCFriendSyncService>::Get();
  if (!sync.ShouldSyncGameCenterFriends()) return;
  // Marked before the request is queued, so the sync counts as called even if the server later
  // refuses it or the reply is lost.
  sync.SyncGameCenterFriendsCalled();
  AddFriendsWithSocialNetworkIDs(ids, userId, SocialNetworkType::GameCenter, std::move(success),
                                 std::move(failure));
}

void VCWebFriendsRequests::AddFriendsWithFacebookIDs(const std::vector<std::string>& ids,
                                                     const std::string& userId, Success success,
                                                     Failure failure) {
  VCFriendSyncService& sync = ServiceSlot<VCFriendSyncService>::Get();
  // Each network has its own check and its own mark, so a recent Game Center sync is not asked
  // about here.
  if (!sync.ShouldSyncFacebookFriends()) return;
  sync.SyncFacebookFriendsCalled();
  AddFriendsWithSocialNetworkIDs(ids, userId, SocialNetworkType::Facebook, std::move(success),
                                 std::move(failure));
}

// Has no due check of its own: calling it directly sends the ids every time and records no sync
// with VCFriendSyncService.
void VCWebFriendsRequests::AddFriendsWithSocialNetworkIDs(const std::vector<std::string>& ids,
                                                          const std::string& userId,
                                                          SocialNetworkType type, Success success,
                                                          Failure failure) {
  Json post = ForUser(userId);
  // The enumerator's number is what the server receives, 0 for Game Center and 1 for Facebook, so
  // renumbering the enum would change the request.
  post[Keys::Type] = static_cast<int32_t>(type);
  // The list becomes a JSON array in the same order; an empty list is still sent, as an empty
  // array.
  post[Keys::SocialIDList] = ids;
  QueuePlain(Paths::SocialFriends, std::move(post), false, std::move(success), std::move(failure));
}

void VCWebFriendsRequests::SyncViralReward(int32_t reward, Success success, Failure failure) {
  const std::optional<std::string> player = PlayerID();
  if (!player) {
    if (failure) {
      // The failure block runs inside this call, before it returns, so a caller must have its own
      // state ready before asking for the reward.
      failure(Error::ErrorWithDomainCodeUserInfo(std::string(VCWebTexts::FriendsErrorDomain),
                                                 NoPlayerErrorCode, std::nullopt));
    }
    return;
  }
  Json post = ForUser(*player);
  post[Keys::ViralReward] = reward;
  QueuePlain(Paths::ViralReward, std::move(post), true, std::move(success), std::move(failure));
}

// All recipients share one request and one gift id, so sending two different gifts takes two
// calls.
void VCWebGiftingRequests::SendGifts(const std::string& userId, int32_t giftId,
                                     const std::vector<std::string>& recipientIds, Success success,
                                     Failure failure) {
  Json post = ForUser(userId);
  post[Keys::GiftID] = giftId;
  post[Keys::RecipientList] = recipientIds;
  QueuePlain(Paths::SendGifts, std::move(post), false, std::move(success), std::move(failure));
}

void VCWebGiftingRequests::AcceptGifts(const std::string& userId,
                                       const std::vector<std::string>& giftIds, Success success,
                                       Failure failure) {
  Json post = ForUser(userId);
  post[Keys::GiftList] = giftIds;
  QueuePlain(Paths::AcceptGifts, std::move(post), false, std::move(success), std::move(failure));
}

// Differs from AcceptGifts in both the path and the key that holds the ids; the two must be
// changed together, as the plain gift list key is not filled here.
void VCWebGiftingRequests::AcceptGiftsAndThank(const std::string& userId,
                                               const std::vector<std::string>& giftIds,
                                               Success success, Failure failure) {
  Json post = ForUser(userId);
  post[Keys::ThankGiftList] = giftIds;
  QueuePlain(Paths::AcceptGiftsAndThank, std::move(post), false, std::move(success),
        std::move(failure));
}

// No gift ids are sent, so which gifts are meant is left to the server rather than to a list the
// caller fetched earlier.
void VCWebGiftingRequests::AcceptAllGifts(const std::string& userId, Success success,
                                          Failure failure) {
  QueuePlain(Paths::AcceptAllGifts, ForUser(userId), false, std::move(success), std::move(failure));
}

void VCWebGiftingRequests::GetGifts(const std::string& userId, Success success, Failure failure) {
  QueuePlain(Paths::GiftList, ForUser(userId), false, std::move(success), std::move(failure));
}

// Only the package id is sent, with no price or amount, and the store is not changed here; the
// caller's success block has to deal with the reply.
void VCWebGiftingRequests::BuyBoostPackage(const std::string& userId, int32_t packageId,
                                           Success success, Failure failure) {
  Json post = ForUser(userId);
  post[Keys::BoostPackage] = packageId;
  QueuePlain(Paths::BoostPackage, std::move(post), false, std::move(success), std::move(failure));
}
