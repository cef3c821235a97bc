// The player's friends: adding and removing them through the server, mirroring each change to
// the session store and the socket server, the socket server's own friend pushes, the Game
// Center and Facebook friends, the race history of live opponents and the viral reward.
#include <algorithm>
#include <set>
#include <utility>

#include "api/socket/vc_socket_requests.h"
#include "api/vc_web_friends_requests.h"
#include "api/vc_web_requests.h"
#include "foundation/dictionary_extension.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "foundation/network_utility.h"
#include "model/extra_login_info.h"
#include "model/friend.h"
#include "model/recent_racer.h"
#include "model/ss_user.h"
#include "model/user.h"
#include "model/user_business_extension.h"
#include "player/defaults_manager.h"
#include "player/friend_texts.h"
#include "player/session_data_manager.h"
#include "player/user_data_manager.h"

namespace F = FriendTexts;
namespace UBE = BusinessExtension::UserBusinessExtension;
using Json = nlohmann::ordered_json;

namespace {

// The friend a notification carries as its object; null (with an error for another type) when
// it carries none.
std::shared_ptr<Friend> FriendOf(const NSNotification& notification) {
  if (!notification.ExtraInfo.has_value()) return nullptr;
  // The cast matches only the exact stored type, a shared pointer to Friend. That pointer may
  // itself be null, so callers have to test the result even after a match.
  if (const auto* entry = std::any_cast<std::shared_ptr<Friend>>(&notification.ExtraInfo)) {
    return *entry;
  }
  JUVLog::Error("UserDataManager: " + notification.Name + " carries no friend");
  return nullptr;
}

// The array of dictionaries a socket push carries; null when it carries none.
const Json* PushElements(const NSNotification& notification) {
  // The result points into the notification and is valid only as long as the notification is. Both
  // push handlers use it before they return.
  const auto* elements = std::any_cast<Json>(&notification.ExtraInfo);
  if (!elements || !elements->is_array()) {
    JUVLog::Warning("UserDataManager: " + notification.Name + " carries no list");
    return nullptr;
  }
  return elements;
}

// The ids without those a friend holds in the field, in their order.
std::vector<std::string> WithoutFriends(const User* user, const std::vector<std::string>& ids,
                                        std::string Friend::*field) {
  // Without a user there is no friend to compare with, so the ids come back unchanged. For ids a,
  // b, a and a friend holding a, the result is just b.
  if (ids.empty() || !user) return ids;
  std::vector<std::string> remaining = ids;
  for (const auto& entry : user->Friends) {
    if (!entry) continue;
    const std::string& id = (*entry).*field;
    // Each existing friend takes its id out wherever it occurs, so an id listed twice is not
    // offered again either.
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) std::erase(remaining, id);
  }
  return remaining;
}

}  // namespace

// Connects the notifications to their handlers. A friend confirmed by the server is announced with
// FriendsAddedNotification, and it is the handler registered here that passes the change on to the
// session store and the socket server. Without this registration, friend changes would stay in the
// player's own list.
void UserDataManager::RegisterFriendObservers() {
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&UserDataManager::FriendsAddedNotification>(this, F::FriendsAddedNotification);
  center.AddObserver<&UserDataManager::FriendsRemovedNotification>(this,
                                                                   F::FriendsRemovedNotification);
  center.AddObserver<&UserDataManager::FriendAddedFromSocketServer>(
      this, F::FriendAddedFromSocketServerNotification);
  center.AddObserver<&UserDataManager::FriendRemovedFromSocketServer>(
      this, F::FriendRemovedFromSocketServerNotification);
  center.AddObserver<&UserDataManager::GetViralReward>(this, F::ViralInviteRewardNotification);
}

// --- Friend records ------------------------------------------------------------------------

std::shared_ptr<Friend> UserDataManager::ConvertUserToFriendModelUsingContext(
    const std::shared_ptr<::User>& user, const void* /*context*/) {
  // Builds a separate record that is added to no list. FriendsAddedNotification uses it to
  // describe the player to the other side. DateModified is the time of the conversion, not a date
  // of the user's.
  if (!user) return nullptr;
  auto entry = std::make_shared<Friend>();
  entry->FriendID = user->UserID;
  entry->Level = UBE::Level(*user);
  if (const auto companion = user->UserNonAtomic()) {
    entry->TeamID = companion->TeamID.value_or("");
    entry->TeamName = companion->TeamName;
  }
  entry->StreetCredits = user->StreetCredits;
  entry->DateModified = GameTimer::SharedInstance().TimeStamp();
  entry->FacebookID = user->FbID;
  entry->GameCenterID = user->PlayerID;
  entry->ImgVersion = user->ImgVersion;
  entry->Username = user->Username();
  return entry;
}

bool UserDataManager::AddUserAsFriend(const std::shared_ptr<::User>& other) {
  if (!other) {
    JUVLog::Warning("UserDataManager: no user to befriend");
    return false;
  }
  const std::shared_ptr<::User> user = User();
  // An existing friend is refused before anything is sent, so false means that neither the list
  // nor the server was touched. True means only that the entry was added locally and the request
  // was started; the server may still turn it down.
  if (UBE::GetFriendModelByFriendUserID(*user, other->UserID)) return false;
  auto entry = std::make_shared<Friend>();
  entry->FriendID = other->UserID;
  entry->Level = UBE::Level(*other);
  // A user without a companion reads as one without a team (the read makes an empty one).
  if (const auto companion = other->UserNonAtomic()) {
    entry->TeamID = companion->TeamID.value_or("");
    entry->TeamImgVersion = companion->TeamImgVersion;
    entry->TeamName = companion->TeamName;
  }
  entry->StreetCredits = other->StreetCredits;
  entry->DateModified = GameTimer::SharedInstance().TimeStamp();
  entry->GameCenterID = other->PlayerID;
  entry->ImgVersion = other->ImgVersion;
  entry->Username = other->Username();
  user->Friends.push_back(entry);
  SyncAddedFriend(entry);
  return true;
}

// Takes the record as it is, without the lookup by user id that AddUserAsFriend does, so the
// caller has to know that the friend is not listed yet.
bool UserDataManager::AddFriendAsFriend(const std::shared_ptr<Friend>& friendEntry) {
  if (!friendEntry) {
    JUVLog::Warning("UserDataManager: no friend record to add");
    return false;
  }
  User()->Friends.push_back(friendEntry);
  SyncAddedFriend(friendEntry);
  return true;
}

// Expects the entry to be in the player's list already, since it only confirms it or takes it
// back. Both handlers hold the entry, which keeps it alive until the reply even if the list drops
// it.
void UserDataManager::SyncAddedFriend(const std::shared_ptr<Friend>& friendEntry) {
  const std::shared_ptr<::User> user = User();
  VCWebFriendsRequests::SyncFriendAdded(
      friendEntry, user->UserID,
      [friendEntry](const Json&) {
        NSNotificationCenter::DefaultCenter().PostNotification(F::AddFriendSuccessNotification, nullptr, friendEntry);
        // This second notification starts the mirroring to the session and the socket server. It
        // is posted only on success, so a refused friend never gets that far.
        NSNotificationCenter::DefaultCenter().PostNotification(F::FriendsAddedNotification, nullptr, friendEntry);
      },
      [friendEntry, owner = std::weak_ptr<::User>(user)](const Error&) {
        // The optimistic entry goes again; the list belongs to the user it was added to.
        if (const auto listed = owner.lock()) std::erase(listed->Friends, friendEntry);
        NSNotificationCenter::DefaultCenter().PostNotification(F::AddFriendFailedNotification);
      });
}

// Unlike AddUserAsFriend, this adds nothing in advance: only an id is known here, and the friend
// record comes with the server's reply. A failure therefore has nothing to take back.
void UserDataManager::AddSSUserAsFriend(const std::shared_ptr<SSUser>& ssUser) {
  if (!ssUser || !ssUser->UserID) {
    JUVLog::Warning("UserDataManager: no race-room user id to befriend");
    return;
  }
  VCWebFriendsRequests::AddFriendWithUserID(
      *ssUser->UserID,
      [](const Json& reply) {
        // The store and its user are looked up when the reply arrives, so the friend goes to
        // whoever is the player at that time.
        UserDataManager& store = UserDataManager::SharedInstance();
        std::shared_ptr<Friend> entry;
        if (reply.is_object()) {
          entry = NetworkUtility::DictionaryToManagedObject<Friend>(reply,
                                                                    &store.ManagedObjectContext);
        }
        if (entry) {
          store.User()->Friends.push_back(entry);
        } else {
          JUVLog::Warning("UserDataManager: the add-friend reply holds no friend record");
        }
        // A reply without a readable record still counts as a success, as the server accepted the
        // request. The entry is then null, and FriendsAddedNotification returns without mirroring
        // anything.
        NSNotificationCenter::DefaultCenter().PostNotification(F::AddFriendSuccessNotification);
        NSNotificationCenter::DefaultCenter().PostNotification(F::FriendsAddedNotification, nullptr, entry);
      },
      [](const Error&) { NSNotificationCenter::DefaultCenter().PostNotification(F::AddFriendFailedNotification); });
}

void UserDataManager::RemoveFriend(const std::shared_ptr<Friend>& friendEntry) {
  if (!friendEntry) {
    JUVLog::Warning("UserDataManager: no friend to remove");
    return;
  }
  // The friend stays listed until the server confirms. On failure no handler runs here, so the
  // list is unchanged and nothing is announced.
  VCWebFriendsRequests::SyncFriendRemoved(
      friendEntry, User()->UserID,
      [friendEntry](const Json&) {
        UserDataManager& store = UserDataManager::SharedInstance();
        // UnFriend took the friend off and announced it already; announce only a real removal.
        if (UBE::RemoveFriendsObject(*store.User(), *friendEntry)) {
          NSNotificationCenter::DefaultCenter().PostNotification(F::FriendRemovedNotification, nullptr, friendEntry);
        }
        // The name differs from the one above by a single letter. This one goes out even if the
        // friend had already left the list, because its handler still has to clear the session
        // store and the socket server.
        NSNotificationCenter::DefaultCenter().PostNotification(F::FriendsRemovedNotification, nullptr, friendEntry);
      },
      nullptr);
}

// --- Mirroring to the session and the socket server ---------------------------------------

void UserDataManager::FriendsAddedNotification(const NSNotification& notification) {
  // Does not touch the player's own list, which the posting code has already extended. It fills in
  // the session store and then sends both friend records to the socket server.
  const std::shared_ptr<Friend> entry = FriendOf(notification);
  if (!entry) return;
  SessionDataManager& session = SessionDataManager::SharedInstance();
  // The session may know the friend already; the check keeps it from being listed there twice.
  if (!session.GetFriendByUserID(entry->FriendID)) {
    auto ssUser = std::make_shared<SSUser>();
    ssUser->UserID = entry->FriendID;
    ssUser->GameCenterID = entry->GameCenterID;
    ssUser->NickName = entry->Username;
    ssUser->Message = entry->StatusMessage;
    ssUser->ImgVersion = entry->ImgVersion;
    session.UpdateFriendsList(ssUser);
  }
  // The friend goes without its full record, which would drag the other user along.
  std::shared_ptr<::User> linked = std::exchange(entry->User, nullptr);
  std::set<std::string> friendVisited;
  Json friendRecord =
      NetworkUtility::ManagedObjectToDictionaryTheObjectsInCollection(entry.get(), friendVisited);
  // The link is only set aside while the record is written. It has to be put back, because the
  // entry is the same object that the player's list holds.
  entry->User = std::move(linked);
  // The request carries two records, the friend's and the player's own. Each is written with its
  // own visited set, so what the first walk collected can't affect the second.
  const std::shared_ptr<Friend> self = ConvertUserToFriendModelUsingContext(User(), nullptr);
  std::set<std::string> playerVisited;
  Json playerRecord =
      NetworkUtility::ManagedObjectToDictionaryTheObjectsInCollection(self.get(), playerVisited);
  VCSocketRequests::RequestAddFriend(entry->FriendID, friendRecord, playerRecord);
}

void UserDataManager::FriendsRemovedNotification(const NSNotification& notification) {
  const std::shared_ptr<Friend> entry = FriendOf(notification);
  if (!entry) return;
  // After RemoveFriend the entry has already left the list and this finds nothing more to do. It
  // matters when the notification is posted without a removal before it.
  UBE::RemoveFriendsObject(*User(), *entry);
  SessionDataManager::SharedInstance().RemoveFriendByID(entry->FriendID);
  VCSocketRequests::RequestRemoveFriend(entry->FriendID);
}

// --- The socket server's pushes -----------------------------------------------------------

void UserDataManager::FriendAddedFromSocketServer(const NSNotification& notification) {
  // Changes only the local list. Posting FriendsAddedNotification for a pushed friend would run
  // the mirroring handler and send the friend back to the socket server the push came from.
  if (const Json* elements = PushElements(notification)) {
    const std::shared_ptr<::User> user = User();
    for (const Json& element : *elements) {
      const Json record = DictionaryExtension::Get(element, F::AddPushRecordKey);
      const std::optional<std::string> id =
          record.is_object() ? DictionaryExtension::GetString(record, F::AddPushUserIDKey)
                             : std::nullopt;
      if (!id || id->empty()) {
        JUVLog::Warning("UserDataManager: a friend push without a record or user id is skipped");
        continue;
      }
      // A friend already listed is skipped, so a repeated push adds no second entry. The list is
      // searched anew for each element, which takes in friends added earlier in the same push.
      if (UBE::GetFriendModelByFriendUserID(*user, *id)) continue;
      auto entry = NetworkUtility::DictionaryToManagedObject<Friend>(record, &ManagedObjectContext);
      if (entry) {
        user->Friends.push_back(entry);
      } else {
        JUVLog::Warning("UserDataManager: a pushed friend record does not read as a friend");
      }
    }
  }
  // Posted even when the push carried no list or changed nothing, so a screen waiting for it is
  // always refreshed.
  NSNotificationCenter::DefaultCenter().PostNotification(F::RefreshFriendsListNotification);
}

void UserDataManager::FriendRemovedFromSocketServer(const NSNotification& notification) {
  if (const Json* elements = PushElements(notification)) {
    const std::shared_ptr<::User> user = User();
    for (const Json& element : *elements) {
      // The id sits directly in the element here, while an added friend's id is inside a nested
      // record. An id that matches no friend is passed over.
      const std::optional<std::string> id =
          element.is_object() ? DictionaryExtension::GetString(element, F::RemovePushUserIDKey)
                              : std::nullopt;
      if (!id || id->empty()) {
        JUVLog::Warning("UserDataManager: a friend removal push without a user id is skipped");
        continue;
      }
      if (const auto entry = UBE::GetFriendModelByFriendUserID(*user, *id)) {
        UBE::RemoveFriendsObject(*user, *entry);
      }
    }
  }
  NSNotificationCenter::DefaultCenter().PostNotification(F::RefreshFriendsListNotification);
}

// --- Game Center and Facebook friends -------------------------------------------------------

std::vector<std::string> UserDataManager::CheckFriendExistByGameCenterID(
    const std::vector<std::string>& ids) {
  // Reads user_ directly, so it can be called before there is a user; all ids then come back as
  // not yet friends.
  return WithoutFriends(user_.get(), ids, &Friend::GameCenterID);
}

std::vector<std::string> UserDataManager::CheckFriendExistByFacebookID(
    const std::vector<std::string>& ids) {
  return WithoutFriends(user_.get(), ids, &Friend::FacebookID);
}

namespace {

// The success handler of a social-network friend sync: every element becomes a friend of the
// player and is announced, then the whole list is.
JUVJSONRequestSuccessBlock SocialFriendsAdded(std::string_view listNotification) {
  // The name is captured as a view, not a copy, so its text must still exist when the reply
  // arrives. Callers should pass constants such as those in FriendTexts, never a temporary string.
  return [listNotification](const Json& reply) {
    if (!reply.is_array()) {
      JUVLog::Error("UserDataManager: the social friend reply is no list");
      return;
    }
    UserDataManager& store = UserDataManager::SharedInstance();
    const std::shared_ptr<User> user = store.User();
    std::vector<std::shared_ptr<Friend>> added;
    for (const Json& element : reply) {
      auto entry = element.is_object() ? NetworkUtility::DictionaryToManagedObject<Friend>(
                                             element, &store.ManagedObjectContext)
                                       : nullptr;
      if (!entry) {
        JUVLog::Warning("UserDataManager: a social friend entry does not read as a friend");
        continue;
      }
      // Not linked back to the player: the link holds the friend's own record, and the player
      // owning friends that own the player would never be freed.
      user->Friends.push_back(entry);
      added.push_back(entry);
      // Each friend is announced singly, because the mirroring handler takes one friend per
      // notification. The list notification after the loop is posted even when no entry could be
      // read, and then carries an empty list.
      NSNotificationCenter::DefaultCenter().PostNotification(FriendTexts::FriendsAddedNotification, nullptr, entry);
    }
    NSNotificationCenter::DefaultCenter().PostNotification(listNotification, nullptr, added);
  };
}

}  // namespace

// Sends nothing while the player has no user id, since the request needs one. The ids are not
// filtered here; CheckFriendExistByGameCenterID can take out those of existing friends beforehand.
void UserDataManager::AddFriendsWithGameCenterID(const std::vector<std::string>& ids) {
  if (!user_ || user_->UserID.empty()) return;
  VCWebFriendsRequests::AddFriendsWithGameCenterIDs(
      ids, user_->UserID, SocialFriendsAdded(F::GameServicesFriendsAddedNotification), nullptr);
}

void UserDataManager::AddFriendsWithFacebookID(const std::vector<std::string>& ids) {
  if (!user_ || user_->UserID.empty()) return;
  VCWebFriendsRequests::AddFriendsWithFacebookIDs(
      ids, user_->UserID, SocialFriendsAdded(F::FBFriendAddedNotification), nullptr);
}

// --- Race history --------------------------------------------------------------------------

void UserDataManager::AddUserRaceHistoryForOpponentUserIDLastRacedDate(
    const std::string& opponentUserID, int32_t lastRacedDate) {
  // Starts with what is known at once, the id and the date. The handler below shares ownership of
  // the record, which keeps it alive after this method has returned.
  auto racer = std::make_shared<RecentRacer>();
  racer->UserID = opponentUserID;
  racer->LastRacedDate = lastRacedDate;
  VCWebRequests::GetUserAndCarsWithUserID(
      opponentUserID, true,
      [racer](const std::shared_ptr<::User>& opponent) {
        if (!opponent) {
          JUVLog::Warning("UserDataManager: no opponent profile; the racer is not listed");
          return;
        }
        racer->Xp = opponent->Xp();
        racer->Username = opponent->Username();
        racer->StatusMessage = opponent->StatusMessage;
        if (const auto companion = opponent->UserNonAtomic()) {
          racer->TeamID = companion->TeamID;
          racer->TeamImgVersion = companion->TeamImgVersion;
          racer->TeamName = companion->TeamName;
        }
        racer->ImgVersion = opponent->ImgVersion;
        // The racer is handed over only once its profile fields are filled in. If the request
        // fails or brings no profile, the race leaves no entry in the recent racers.
        DefaultsManager::Instance().AddRecentRacer(racer);
      },
      nullptr);
}

// --- Viral reward --------------------------------------------------------------------------

bool UserDataManager::CanSendViralReward() const {
  // False before the log-in extras have arrived, and again once the count is used up.
  return ExtraLoginInfo && ExtraLoginInfo->ViralRewardsRemaining > 0;
}

// The invite type is read from UserInfo, not from ExtraInfo, which the friend handlers use.
// Without it no request is sent, as the server needs the type.
void UserDataManager::GetViralReward(const NSNotification& notification) {
  const std::optional<int32_t> inviteType =
      notification.UserInfo.is_object()
          ? DictionaryExtension::GetAsType<int32_t>(notification.UserInfo, F::InviteTypeKey)
          : std::nullopt;
  if (!inviteType) {
    JUVLog::Error("UserDataManager: the viral reward names no invite type");
    return;
  }
  VCWebFriendsRequests::SyncViralReward(
      *inviteType,
      [](const Json&) {
        UserDataManager& store = UserDataManager::SharedInstance();
        if (!store.ExtraLoginInfo) {
          JUVLog::Warning("UserDataManager: a viral reward without log-in extras");
          return;
        }
        // The count goes down only after the server's success, so a failed request uses up no
        // reward. With 1 remaining it becomes 0, and CanSendViralReward then gives false.
        store.ExtraLoginInfo->ViralRewardsRemaining -= 1;
        store.ExtraLoginInfo->ViralRewardCollected = true;
      },
      [](const Error&) {});
}
