/*
 * Holds the session state of the signed-in player in memory: friends, teammates, friend requests,
 * the users of the current race room, the chat channels and the socket addresses. Calls from the
 * rest of the program arrive either directly or through the nested Services object, which passes
 * them on to the store. An address reply opens the main socket, and its connection queues the
 * login and list requests. Race-room updates build on what JoinRaceChatRoom stored: the player's
 * id, the car and the AI helper. Records are shared pointers, so a change made here shows to
 * whoever holds the same record.
 */
#include "player/session_data_manager.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "api/socket/vc_socket_requests.h"
#include "api/socket/vc_socket_services.h"
#include "api/vc_web_constants.h"
#include "engine/localization.h"
#include "engine/settings.h"
#include "foundation/juv_log.h"
#include "foundation/network_utility.h"
#include "foundation/slot_installation.h"
#include "model/friend.h"
#include "model/player_services.h"
#include "model/user.h"
#include "model/user_business_extension.h"
#include "model/user_car.h"
#include "model/user_car_list_rules.h"
#include "net/juv_network_socket.h"
#include "net/juv_network_socket_constants.h"
#include "net/juv_network_socket_manager.h"
#include "player/ai_race_room_helper.h"
#include "player/online_status_manager.h"
#include "player/session_texts.h"
#include "staticdata/static_data_manager.h"

namespace {

using Json = nlohmann::ordered_json;
namespace Texts = SessionTexts;

// Returns the pointer by reference, so that SharedInstance can fill the slot and OnApplicationQuit
// can empty it.
std::unique_ptr<SessionDataManager>& SessionDataManagerSlot() {
  static std::unique_ptr<SessionDataManager> instance;
  return instance;
}

NSNotificationCenter& Center() {
  return NSNotificationCenter::DefaultCenter();
}

void PostUser(std::string_view name, const std::shared_ptr<SSUser>& user) {
  Center().PostNotificationWithExtraInfo(name, user);
}

// Sends the id and not a record, because by the time this is called the record is out of the room,
// or was never in it.
void PostLeft(const std::string& userID) {
  Center().PostNotificationWithExtraInfo(Texts::RaceChatUserLeftNotification, userID);
}

// Services casts a raw socket number to the enum, so a presence may hold a number without an
// enumerator. The test is on the number: 0 and InChallenge itself pass, -1 and anything above
// InChallenge fail.
bool IsPresence(SSUserPresence presence) {
  const auto value = static_cast<int32_t>(presence);
  return value >= 0 && value <= static_cast<int32_t>(SSUserPresence::InChallenge);
}

// The value of an integer entry; none when absent or not an integer.
std::optional<int64_t> IntEntry(const Json& dictionary, const char* key) {
  // On a Json value that is not an object, find returns end(), so such a value gives none instead
  // of throwing.
  const auto it = dictionary.find(key);
  // A fraction such as 3.0 or a text such as "3" does not count as an integer.
  if (it == dictionary.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<int64_t>();
}

// The user id of a room entry; none for anything but a dictionary with a text id.
std::optional<std::string> EntryUserID(const Json& entry) {
  if (!entry.is_object()) return std::nullopt;
  const auto it = entry.find(SSUser::kUserIDKey);
  // A numeric id is refused too, while an empty text passes as an id.
  if (it == entry.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// 0 stands for a missing user as well as a missing car, so two users without a car compare as
// having the same one.
int32_t CarIDOf(const std::shared_ptr<SSUser>& user) {
  return user && user->SsUserCar ? user->SsUserCar->UserCarID : 0;
}

}  // namespace

// The slots this store answers while it lives.
class SessionDataManager::Services : public SessionService,
                                     public VCSocketSessionService,
                                     public AssetPathService {
 public:
  // owner_ is declared before the installations and so is bound first; once a slot is installed, a
  // call through it already finds the store's reference.
  explicit Services(SessionDataManager& owner)
      : owner_(owner),
        session_(ServiceSlot<SessionService>::InstallScoped(*this)),
        teamMembers_(ServiceSlot<VCSocketSessionService>::InstallScoped(*this)),
        assetPaths_(ServiceSlot<AssetPathService>::InstallScoped(*this)) {}

  bool IsFriendOrTeamMemberOnline(const std::string& userId) override {
    return owner_.IsFriendOrTeamMemberOnline(userId);
  }
  std::shared_ptr<SSUser> RaceChatUserForUserID(const std::string& userId) override {
    return owner_.RaceChatUserForUserID(userId);
  }
  std::string userAssetBaseURLString() override { return owner_.userAssetBaseURLString; }

  void UpdateTeamMembersList(const std::shared_ptr<SSUser>& member) override {
    owner_.UpdateTeamMembersList(member);
  }
  void RemoveTeamMemberByID(const std::string& userId) override {
    owner_.RemoveTeamMemberByID(userId);
  }
  void SelfUserCarUpdated(const std::shared_ptr<SSUserCar>& car) override {
    owner_.SelfUserCarUpdated(car);
  }

  // What the incoming socket actions tell the session.
  void UpdateUserOnlinePresense(const std::string& userID, int32_t presence,
                                const std::string& socketName) override {
    // Goes to OnlineStatusManager, not to owner_. The number is cast without a range check here;
    // the presence methods of the store test it with IsPresence.
    OnlineStatusManager::SharedInstance().UpdateUserOnlinePresense(
        userID, static_cast<SSUserPresence>(presence), socketName);
  }
  void UpdateRaceChatUserEventPoints(const std::string& userID, int32_t points) override {
    owner_.UpdateRaceChatUserEventPoints(userID, points);
  }
  void UpdateRaceChatUserStreetCredit(const std::string& userID, int32_t credit) override {
    owner_.UpdateRaceChatUserStreetCredit(userID, credit);
  }
  void UserLeaveRaceChatRoomByID(const std::string& userID) override {
    // The argument is a std::string, so the overload by id is an exact match and wins, although a
    // Json could also be built from a string.
    owner_.UserLeaveRaceChatRoom(userID);
  }
  void UserLeaveRaceChatRoom(const Json& user) override { owner_.UserLeaveRaceChatRoom(user); }
  void UserEnterRaceChatRoom(const Json& user) override { owner_.UserEnterRaceChatRoom(user); }
  void UserUserCarRaceChatUpdated(const Json& dictionary) override {
    owner_.UserUserCarRaceChatUpdated(dictionary);
  }
  void UpdateUsersInRaceChatRoom(const Json& users) override {
    owner_.UpdateUsersInRaceChatRoom(users);
  }
  void UpdateFriendsList(const std::shared_ptr<SSUser>& user) override {
    owner_.UpdateFriendsList(user);
  }
  void RemoveFriendByID(const std::string& userID) override { owner_.RemoveFriendByID(userID); }
  std::shared_ptr<SSUser> GetFriendOrTeamMemberByUserID(const std::string& userID) override {
    return owner_.GetFriendOrTeamMemberByUserID(userID);
  }
  void UpdateFriendCurrentChatRoomChatroomTypeChatRoomURLLoadBalancerRoomUserIDForUserID(
      const std::string& roomID, int32_t roomType, const std::string& url,
      const std::string& loadBalancerUserID, const std::string& userID) override {
    owner_.UpdateFriendCurrentChatRoomChatroomTypeChatRoomURLLoadBalancerRoomUserIDForUserID(
        roomID, roomType, url, loadBalancerUserID, userID);
  }

  std::string UnityAssetBaseURL() override { return owner_.unityAssetBaseURLString; }
  std::string AssetBaseURL() override { return owner_.assetBaseURLString; }

 private:
  // Not owned. The store owns this object through services_, so the two go together.
  SessionDataManager& owner_;
  SlotInstallation<SessionService> session_;
  SlotInstallation<VCSocketSessionService> teamMembers_;
  SlotInstallation<AssetPathService> assetPaths_;
};

// Creates the store on first use; a call after OnApplicationQuit builds a new, empty one. The slot
// is filled once the constructor has returned, so code that the constructor runs must not call
// this, or it would start another construction. There is no lock: callers have to share one
// thread.
SessionDataManager& SessionDataManager::SharedInstance() {
  std::unique_ptr<SessionDataManager>& instance = SessionDataManagerSlot();
  if (!instance) instance = std::make_unique<SessionDataManager>();
  return *instance;
}

// References obtained from SharedInstance dangle after this, and the slots installed by Services
// go with the store.
void SessionDataManager::OnApplicationQuit() {
  SessionDataManagerSlot().reset();
}

// The slots are installed in the initialiser list, before the observers are added and before the
// settings are read.
SessionDataManager::SessionDataManager() : services_(std::make_unique<Services>(*this)) {
  Center().AddObserver<&SessionDataManager::updateSocketServerAddresses>(
      this, VCWebNotifications::SocketServerAddressesReceived);
  Center().AddObserver<&SessionDataManager::clearSocketServerAddresses>(
      this, VCWebNotifications::SocketServerAddressesFailed);
  configureGameCenterSettings();
}

// Defined below Services, so that the class is complete where services_ is destroyed.
SessionDataManager::~SessionDataManager() = default;

// Copies the values, so a later change of the static data stays unseen until this runs again.
void SessionDataManager::configureGameCenterSettings() {
  const GameSettings& settings = StaticDataManager::SharedInstance().GameSettings();
  ShouldUseGameCenter = settings.GameCenterForRacingEnabled != 0;
  GameCenterTimeout = settings.GameCenterForRacingTimeout;
}

// None while nobody is signed in. Comparing that with a user id gives false, so callers may
// compare without a check of their own.
std::optional<std::string> SessionDataManager::PlayerUserID() const {
  const std::shared_ptr<User> player = ServiceSlot<PlayerStoreService>::Get().SignedInUser();
  if (!player) return std::nullopt;
  return player->UserID;
}

// --- Socket server addresses and the main socket ---------------------------------------------

void SessionDataManager::updateSocketServerAddresses(const NSNotification& notification) {
  sessionSocketServerAddresses_.clear();
  // The lower bound comes before the cast: a setting of 0 or -1 becomes 1, whereas -1 cast
  // directly to size_t would be a huge limit.
  const auto limit =
      static_cast<size_t>(std::max<int64_t>(1, Settings::GetInt("socket.max_urls", 8)));
  // The pointer form of any_cast yields null when the notification carries another type, which
  // leads to the warning below instead of an exception.
  if (const Json* reply = std::any_cast<Json>(&notification.ExtraInfo);
      reply && reply->is_array()) {
    for (const Json& element : *reply) {
      if (!element.is_object()) {
        JUVLog::Warning("SessionDataManager: an address reply element that is not a dictionary");
        continue;
      }
      const auto address = element.find(Texts::AddressKey);
      if (address == element.end() || !address->is_string()) {
        JUVLog::Warning("SessionDataManager: an address reply element without an address");
        continue;
      }
      // Tested after the element has proved usable, so faulty elements do not use up the limit.
      // With a limit of 8, eight good addresses give no warning; the ninth gives it and ends the
      // loop.
      if (sessionSocketServerAddresses_.size() == limit) {
        JUVLog::Warning("SessionDataManager: more socket server addresses than socket.max_urls");
        break;
      }
      sessionSocketServerAddresses_.push_back(address->get<std::string>());
    }
  } else {
    JUVLog::Warning("SessionDataManager: the socket address reply is not a list");
  }
  // Runs after either branch, so a reply that is not a list still gets here, with an empty address
  // list.
  JUVNetworkSocketManager::Instance().CreateAndOpenSocket(
      std::string(JUVNetworkSocketConstants::MainSocketName), PlayerUserID(), false,
      sessionSocketServerAddresses_, &SessionDataManager::MainSocketConnected,
      SocketServerAction::CommandAcknowledgement, nullptr);
}

// Drops the stored addresses and leaves any socket that is already open alone.
void SessionDataManager::clearSocketServerAddresses() {
  sessionSocketServerAddresses_.clear();
}

// The reconnect flag is ignored: the same requests are queued whatever its value.
void SessionDataManager::MainSocketConnected(bool /*wasReconnect*/, JUVNetworkSocket& socket) {
  JUVNetworkRequestQueue* queue = socket.RequestQueue();
  if (!queue) {
    JUVLog::Error("SessionDataManager: the main socket has no request queue");
    return;
  }
  // A request the catalogue could not build (no player or session key) was logged there.
  const auto add = [queue](std::shared_ptr<IJUVNetworkRequest> request) {
    if (request) queue->AddOperation(std::move(request));
  };
  // The login is added ahead of the requests for the team room, the lists and the presence; keep
  // it first.
  add(VCSocketRequests::CreateLoginToMainSocketRequest(true));
  add(VCSocketRequests::CreateJoinTeamChatRoomRequest(false, true));
  add(VCSocketRequests::CreateRequestFriendListRequest(true));
  add(VCSocketRequests::CreateTeammateListRequest(false, true));
  add(VCSocketRequests::CreateUpdateUserStateRequest(
      SSUserPresence::Online, std::string(JUVNetworkSocketConstants::MainSocketName), true));
}

// --- Friends, friend requests and teammates ---------------------------------------------------

void SessionDataManager::PostPresence(const std::string& userID, SSUserPresence presence) {
  // Carries the id and the presence as a number, not the record, so it also serves for a user
  // whose record has just been erased.
  Json info = Json::object();
  info[Texts::UserIDKey] = userID;
  info[Texts::PresenceKey] = static_cast<int32_t>(presence);
  Center().PostNotificationWithDictionary(Texts::TeamMemberFriendPresenceUpdatedNotification,
                                          std::move(info));
}

// The latest record wins: an earlier one under the same id is replaced, and whoever still holds
// that one no longer sees updates. Nothing is posted.
void SessionDataManager::UpdateFriendsList(const std::shared_ptr<SSUser>& user) {
  if (!user || !user->UserID) {
    JUVLog::Error("SessionDataManager: a friend record without a user id");
    return;
  }
  // 0 is taken as "not given", and the version is then looked up in the player's stored friend
  // model. Without a player or a model it stays 0.
  if (user->ImgVersion == 0) {
    if (const auto player = ServiceSlot<PlayerStoreService>::Get().SignedInUser()) {
      if (const auto model = BusinessExtension::UserBusinessExtension::GetFriendModelByFriendUserID(
              *player, *user->UserID)) {
        user->ImgVersion = model->ImgVersion;
      }
    }
  }
  Friends[*user->UserID] = user;
}

void SessionDataManager::RemoveFriendByID(const std::string& userID) {
  Friends.erase(userID);
  // Someone who is still a teammate is not reported offline for ceasing to be a friend. The report
  // goes out even when the id was not in Friends.
  if (!TeamMembers.contains(userID)) PostPresence(userID, SSUserPresence::Offline);
}

// Unlike RemoveFriendByID, this reports the presence held by the given record. Pass a pointer of
// your own and not a reference to the entry in Friends, because user is read again after the
// erase.
void SessionDataManager::RemoveFriend(const std::shared_ptr<SSUser>& user) {
  if (!user || !user->UserID) return;
  const std::string id = *user->UserID;
  Friends.erase(id);
  if (!TeamMembers.contains(id)) PostPresence(id, user->Presence());
}

std::shared_ptr<SSUser> SessionDataManager::GetFriendByUserID(const std::string& userID) const {
  const auto it = Friends.find(userID);
  return it == Friends.end() ? nullptr : it->second;
}

// An unknown user counts as offline; any presence other than Offline, InChallenge included, counts
// as online.
bool SessionDataManager::IsFriendOnline(const std::string& userID) const {
  const auto user = GetFriendByUserID(userID);
  return user && user->Presence() != SSUserPresence::Offline;
}

// The first record wins, the reverse of UpdateFriendsList: emplace leaves an existing entry as it
// is, the new record is dropped and no notification goes out.
void SessionDataManager::UpdateTeamMembersList(const std::shared_ptr<SSUser>& user) {
  if (!user || !user->UserID) {
    JUVLog::Error("SessionDataManager: a teammate record without a user id");
    return;
  }
  if (!TeamMembers.emplace(*user->UserID, user).second) return;
  Center().PostNotification(Texts::TeamMembersListUpdatedNotification);
}

// The list notification is posted even when no entry had this id.
void SessionDataManager::RemoveTeamMemberByID(const std::string& userID) {
  TeamMembers.erase(userID);
  Center().PostNotification(Texts::TeamMembersListUpdatedNotification);
  if (Friends.contains(userID)) PostPresence(userID, SSUserPresence::Offline);
}

void SessionDataManager::RemoveTeamMember(const std::shared_ptr<SSUser>& user) {
  if (user && user->UserID) RemoveTeamMemberByID(*user->UserID);
}

// Compares the UserID of each record and not the map key, so the cost grows with the size of the
// team. Null entries are skipped, and a record without an id never matches.
std::shared_ptr<SSUser> SessionDataManager::GetTeamMemberByUserID(const std::string& userID) const {
  for (const auto& [id, member] : TeamMembers) {
    if (member && member->UserID == userID) return member;
  }
  return nullptr;
}

bool SessionDataManager::isTeamMemberOnline(const std::string& userID) const {
  const auto member = GetTeamMemberByUserID(userID);
  return member && member->Presence() != SSUserPresence::Offline;
}

// Either record is enough: a user whose teammate record says Offline still counts as online when
// the friend record says otherwise.
bool SessionDataManager::IsFriendOrTeamMemberOnline(const std::string& userID) const {
  return isTeamMemberOnline(userID) || IsFriendOnline(userID);
}

// A user in both maps may have two separate records; the friend record is the one returned.
std::shared_ptr<SSUser> SessionDataManager::GetFriendOrTeamMemberByUserID(
    const std::string& userID) const {
  if (auto user = GetFriendByUserID(userID)) return user;
  return GetTeamMemberByUserID(userID);
}

// A second request from the same user does not replace the first.
void SessionDataManager::UpdateFriendRequestList(const std::shared_ptr<SSUser>& user) {
  if (user && user->UserID) FriendRequests.emplace(*user->UserID, user);
}

void SessionDataManager::RemoveFriendRequest(const std::shared_ptr<SSUser>& user) {
  if (user && user->UserID) FriendRequests.erase(*user->UserID);
}

void SessionDataManager::
    UpdateFriendCurrentChatRoomChatroomTypeChatRoomURLLoadBalancerRoomUserIDForUserID(
        const std::string& roomID, int32_t roomType, const std::string& roomURL,
        const std::string& loadBalancerUserID, const std::string& userID) {
  // Looks among friends alone, so a teammate who is no friend is left out;
  // UpdateFriendCurrentShortChatRoom reaches both.
  const auto user = GetFriendByUserID(userID);
  if (!user) return;
  // The fields are set before the notification, so that observers never see a new room id beside
  // the old address.
  user->CurrentRoomID = roomID;
  user->CurrentRoomType = roomType;
  user->CurrentRoomURL = roomURL;
  user->CurrentLoadBalancerUserID = loadBalancerUserID;
  PostUser(Texts::UpdateUserChatRoomNotification, user);
}

void SessionDataManager::UpdateFriendCurrentShortChatRoom(
    const std::string& shortRoomID, const std::string& roomID, int32_t roomType,
    const std::string& roomURL, const std::string& loadBalancerUserID, const std::string& userID) {
  // With both a friend and a teammate record, the friend record alone is changed.
  const auto user = GetFriendOrTeamMemberByUserID(userID);
  if (!user) return;
  user->CurrentShortRoomID = shortRoomID;
  user->CurrentRoomID = roomID;
  user->CurrentRoomType = roomType;
  user->CurrentRoomURL = roomURL;
  user->CurrentLoadBalancerUserID = loadBalancerUserID;
  PostUser(Texts::UpdateUserChatRoomNotification, user);
}

// --- Presence reports ---------------------------------------------------------------------------

void SessionDataManager::UpdateFriendPresence(const std::string& userID, SSUserPresence presence) {
  if (!IsPresence(presence)) {
    JUVLog::Error("SessionDataManager: a friend presence outside 0-4: " +
                  std::to_string(static_cast<int32_t>(presence)));
    return;
  }
  // Reports about the signed-in player are dropped, so the player never becomes a friend of their
  // own here.
  if (PlayerUserID() == userID) return;
  const std::shared_ptr<SSUser> record = GetFriendByUserID(userID);
  // Must run before SetPresence below, since it needs the old state. Only a step from unknown or
  // Offline to Online is announced: InChallenge to Online is silent, and so is Offline to
  // InChallenge.
  if (presence == SSUserPresence::Online &&
      (!record || record->Presence() == SSUserPresence::Offline)) {
    const auto player = ServiceSlot<PlayerStoreService>::Get().SignedInUser();
    // Without a stored friend model there is no name to show, so neither the banner nor the
    // notification follows.
    if (const auto model =
            player ? BusinessExtension::UserBusinessExtension::GetFriendModelByFriendUserID(*player,
                                                                                            userID)
                   : nullptr) {
      // The player's setting holds back the banner alone; the notification after it is posted
      // either way.
      if (ServiceSlot<SessionUserSettingsService>::Get().NotiFriends()) {
        SessionBanner banner;
        banner.title = Localization::Get(std::string(Texts::FriendOnlineTitleKey));
        banner.message = Localization::Get(std::string(Texts::FriendOnlineMessageKey));
        // Replaces each "{0}" and goes on searching behind the inserted name. With the name "Max"
        // in "{0} is here", the next search starts at 3. A name that itself contains "{0}" is
        // therefore not expanded again, which would never end.
        for (size_t at = banner.message.find("{0}"); at != std::string::npos;
             at = banner.message.find("{0}", at + model->Username.size())) {
          banner.message.replace(at, 3, model->Username);
        }
        banner.imageName = std::string(Texts::FriendOnlineBannerImage);
        ServiceSlot<SessionBannerService>::Get().ShowLocalNotification(banner);
      }
      Center().PostNotificationWithExtraInfo(Texts::NewUserOnlineNotification, model);
    }
  }
  if (record) {
    record->SetPresence(presence);
    // Posted even when the presence is the same as before.
    PostPresence(userID, record->Presence());
  } else if (presence == SSUserPresence::Online) {
    // A user without a record gets a bare one when coming online; any other presence of an unknown
    // user is dropped. Going through UpdateFriendsList lets the image version be filled in from
    // the stored model.
    auto user = std::make_shared<SSUser>();
    user->UserID = userID;
    user->SetPresence(SSUserPresence::Online);
    UpdateFriendsList(user);
  }
}

void SessionDataManager::UpdateTeamMemberPresence(const std::string& userID,
                                                  SSUserPresence presence) {
  if (!IsPresence(presence)) {
    JUVLog::Error("SessionDataManager: a teammate presence outside 0-4: " +
                  std::to_string(static_cast<int32_t>(presence)));
    return;
  }
  // Looks up by map key, unlike GetTeamMemberByUserID. An unknown teammate is ignored, with no
  // bare record made as there is for friends.
  const auto it = TeamMembers.find(userID);
  if (it == TeamMembers.end() || !it->second) return;
  it->second->SetPresence(presence);
  PostPresence(userID, it->second->Presence());
}

void SessionDataManager::UpdateRaceRoomPresence(const std::string& userID,
                                                SSUserPresence presence) {
  if (!IsPresence(presence)) {
    JUVLog::Error("SessionDataManager: a race-room presence outside 0-4: " +
                  std::to_string(static_cast<int32_t>(presence)));
    return;
  }
  // One id may have several rows in the room, so all of them are brought up to date.
  for (const auto& user : RaceChatUsers.UsersWithID(userID)) {
    // A row that already has this presence is skipped, so repeated reports do not repeat the
    // notification.
    if (user->Presence() == presence) continue;
    user->SetPresence(presence);
    PostUser(Texts::RaceChatUserPresenceUpdatedNotification, user);
  }
}

// --- Race room ----------------------------------------------------------------------------

std::shared_ptr<SSUser> SessionDataManager::UserFromRoomEntry(const Json& entry,
                                                              const char* operation) const {
  // The null entry, the missing id and the unreadable record are logged apart, with the caller's
  // name in operation. UserEnterRaceChatRoom dereferences the id of the result without a test and
  // so relies on the id check here.
  if (entry.is_null()) {
    JUVLog::Error(std::string("SessionDataManager.") + operation + ": a null room entry");
    return nullptr;
  }
  if (!EntryUserID(entry)) {
    JUVLog::Error(std::string("SessionDataManager.") + operation +
                  ": a room entry without a user id");
    return nullptr;
  }
  std::optional<Error> error;
  auto user = SSUser::FromDictionary(entry, error);
  if (!user) {
    JUVLog::Error(std::string("SessionDataManager.") + operation + ": an unreadable room entry: " +
                  (error ? error->LocalizedDescription() : std::string()));
  }
  return user;
}

// Uses the car stored by JoinRaceChatRoom; 0.0 when there was no player or no car.
double SessionDataManager::CurrentCarSpeedRating() const {
  return roomCurrentCar_ ? roomCurrentCar_->SpeedRating : 0.0;
}

void SessionDataManager::JoinRaceChatRoom(const Json& users, const std::string& roomID,
                                          double value, bool flag) {
  // The previous room's users go first, so that rows of two rooms never mix.
  RaceChatUsers.Clear();
  const auto player = ServiceSlot<PlayerStoreService>::Get().SignedInUser();
  // The player's id and car are kept for the time in the room: the id shields the player's row in
  // UpdateUsersInRaceChatRoom, and the car gives the speed rating for choosing AI racers.
  roomPlayerID_ = player ? std::optional<std::string>(player->UserID) : std::nullopt;
  roomCurrentCar_ =
      player ? BusinessExtension::UserBusinessExtension::CurrentUserCar(player.get()) : nullptr;
  auto& bridge = ServiceSlot<SessionEngineBridgeService>::Get();
  bridge.PrioritizeTrackDownload();
  // Null passes silently as a room without users. Anything else that is not a list is logged, and
  // the join goes on with no entries.
  if (!users.is_null() && !users.is_array()) {
    JUVLog::Error("SessionDataManager.JoinRaceChatRoom: the room's users are not a list");
  }
  const size_t entries = users.is_array() ? users.size() : 0;
  if (users.is_array()) {
    for (const Json& entry : users) {
      auto user = UserFromRoomEntry(entry, "JoinRaceChatRoom");
      if (!user) continue;
      bridge.PrioritizeSSUserCarDownload(user->SsUserCar);
      // Both sides are optional, and two empty ones would compare equal; the first test keeps a
      // user without an id from being taken for the player.
      if (roomPlayerID_ && user->UserID == roomPlayerID_) {
        ServiceSlot<SessionRaceChallengeService>::Get().SetChallengeCurrentUser(user);
      }
      RaceChatUsers.Add(user);
    }
  }
  // The real users are in the room by now; a turf war room gets no AI racers from here.
  if (ServiceSlot<VCSocketChallengeService>::Get().IsTurfWarRoom()) return;
  if (!AiRaceRoomHelper) {
    // The helper is made once and then kept for later rooms. If the factory gives none, the room
    // simply stays without AI racers.
    AiRaceRoomHelper = ServiceSlot<AIRaceRoomHelperFactory>::Get().MakeAIRaceRoomHelper(3);
  }
  if (!AiRaceRoomHelper) return;
  // Joining the same room again keeps the helper's configuration; only a different room id sets it
  // anew.
  if (!AiRaceRoomHelper->IsSameRoomAsRoomID(roomID)) {
    AiRaceRoomHelper->ConfigureWithRoomID(
        roomID, StaticDataManager::SharedInstance().GameSettings().NumPlayersAILeaves, value, flag,
        2);
  }
  // One is taken off for the player: 5 entries give 4 others, and an empty list gives -1. The
  // count is of raw entries, so unreadable ones are included, and the min keeps the cast within
  // int32_t.
  const auto others = static_cast<int32_t>(std::min<size_t>(entries, INT32_MAX)) - 1;
  for (const auto& racer :
       AiRaceRoomHelper->GetAISSUsersBasedOnNumUsersInRoom(others, CurrentCarSpeedRating())) {
    if (!racer) continue;
    bridge.PrioritizeSSUserCarDownload(racer->SsUserCar);
    RaceChatUsers.Add(racer);
  }
}

// Matches the room against a complete list in two passes. Each entry first takes its known user
// off the unconfirmed list; whoever is left there is then removed. Null changes nothing, whereas
// an empty list removes everyone but the player before the AI racers are worked out again.
void SessionDataManager::UpdateUsersInRaceChatRoom(const Json& users) {
  if (users.is_null()) return;
  if (!users.is_array()) {
    JUVLog::Error("SessionDataManager.UpdateUsersInRaceChatRoom: the room's users are not a list");
    return;
  }
  // The users not yet confirmed by the list, by id; a user id may have several rows.
  std::vector<std::shared_ptr<SSUser>> unconfirmed = RaceChatUsers.CopyOfUsers();
  // Maps an id to positions in unconfirmed; a multimap, because several rows may share one id.
  std::unordered_multimap<std::string, size_t> index;
  for (size_t i = 0; i < unconfirmed.size(); ++i) {
    index.emplace(unconfirmed[i]->UserID.value_or(""), i);
  }
  std::unordered_set<std::string> listed;
  // Takes one row for each call and leaves a null in its place, which marks it as confirmed. With
  // two rows for one id, the other one stays in the list and is dropped in the closing pass.
  const auto take = [&](const std::string& id) -> std::shared_ptr<SSUser> {
    const auto it = index.find(id);
    if (it == index.end()) return nullptr;
    auto user = std::exchange(unconfirmed[it->second], nullptr);
    index.erase(it);
    return user;
  };

  for (const Json& entry : users) {
    const std::optional<std::string> id = EntryUserID(entry);
    if (!id) {
      UserFromRoomEntry(entry, "UpdateUsersInRaceChatRoom");  // logs the fault
      continue;
    }
    // The id is noted before the entry is read in full, so a user whose record proves unreadable
    // still counts as listed.
    if (!listed.insert(*id).second) {
      JUVLog::Warning("SessionDataManager.UpdateUsersInRaceChatRoom: user " + *id +
                      " is listed twice; the first entry holds");
      continue;
    }
    const std::shared_ptr<SSUser> known = take(*id);
    if (!known) {
      if (auto user = UserFromRoomEntry(entry, "UpdateUsersInRaceChatRoom"))
        RaceChatUsers.Add(user);
      continue;
    }
    const auto car = entry.find(SSUser::kSsUserCarKey);
    const std::optional<int64_t> carID = car != entry.end() && car->is_object()
                                             ? IntEntry(*car, SSUserCar::kUserCarIDKey)
                                             : std::nullopt;
    // A rebuild needs a car id that differs: known car 12 and listed car 15 give a new record. An
    // entry without a readable car id leaves the car alone and goes on to the presence.
    if (carID && (!known->SsUserCar || *carID != known->SsUserCar->UserCarID)) {
      auto user = UserFromRoomEntry(entry, "UpdateUsersInRaceChatRoom");
      if (!user) continue;  // the old record stays
      // The list was copied at the start, and an observer of an earlier notification may have
      // removed this record since; then no departure is posted. Otherwise the departure comes
      // before the entry of the new record.
      if (RaceChatUsers.Contains(known)) {
        RaceChatUsers.Remove(known);
        PostLeft(*id);
      }
      RaceChatUsers.Add(user);
      PostUser(Texts::RaceChatUserEnteredNotification, user);
      continue;
    }
    if (const std::optional<int64_t> presence = IntEntry(entry, SSUser::kPresenceKey)) {
      // The range is tested on the 64-bit value before the cast; in a 32-bit type 4294967297 would
      // turn into 1 and pass.
      if (*presence < 0 || *presence > static_cast<int64_t>(SSUserPresence::InChallenge)) {
        JUVLog::Error("SessionDataManager.UpdateUsersInRaceChatRoom: a presence outside 0-4 for " +
                      *id);
      } else if (static_cast<SSUserPresence>(*presence) != known->Presence()) {
        known->SetPresence(static_cast<SSUserPresence>(*presence));
        PostUser(Texts::RaceChatUserPresenceUpdatedNotification, known);
      }
    }
  }

  for (const auto& user : unconfirmed) {
    // Null marks a confirmed row. The player's own row stays even when the list leaves it out.
    if (!user || (roomPlayerID_ && user->UserID == roomPlayerID_)) continue;
    RaceChatUsers.Remove(user);
    // A second row of a listed user goes quietly: that user is still in the room.
    if (!listed.contains(user->UserID.value_or(""))) PostLeft(user->UserID.value_or(""));
  }
  // Comes last, because the number of AI racers depends on the real users who remain.
  UpdateAIChatUsers();
}

std::shared_ptr<SSUser> SessionDataManager::UserEnterRaceChatRoom(const Json& entry) {
  auto user = UserFromRoomEntry(entry, "UserEnterRaceChatRoom");
  if (!user) return nullptr;
  // The new record replaces the old one, and the AI racers are not worked out again, as one row
  // goes and one comes. The entry is announced only when the car id changed, so a repeated entry
  // with the same car is silent.
  if (const auto old = GetRaceChatUserByUserID(*user->UserID)) {
    RaceChatUsers.Remove(old);
    RaceChatUsers.Add(user);
    if (CarIDOf(old) != CarIDOf(user)) PostUser(Texts::RaceChatUserEnteredNotification, user);
    return user;
  }
  RaceChatUsers.Add(user);
  // The AI racers are settled before the notification, so observers find the room in its final
  // state.
  UpdateAIChatUsers();
  PostUser(Texts::RaceChatUserEnteredNotification, user);
  return user;
}

void SessionDataManager::UserLeaveRaceChatRoom(const Json& entry) {
  // An entry without a text id is ignored without a log line.
  if (const auto id = EntryUserID(entry)) UserLeaveRaceChatRoom(*id);
}

// Removes rows until none has the id, since there may be several. The departure is posted even
// when the user had no row.
void SessionDataManager::UserLeaveRaceChatRoom(const std::string& userID) {
  while (const auto user = GetRaceChatUserByUserID(userID)) RaceChatUsers.Remove(user);
  UpdateAIChatUsers();
  PostLeft(userID);
}

// Asks the helper which racers suit the present number of users and applies the difference, so
// racers who are still wanted keep their rows. Does nothing until a join has made the helper, and
// posts no notification.
void SessionDataManager::UpdateAIChatUsers() {
  if (!AiRaceRoomHelper) return;
  const std::vector<std::shared_ptr<SSUser>> users = RaceChatUsers.CopyOfUsers();
  std::vector<std::shared_ptr<SSUser>> present;
  for (const auto& user : users) {
    if (user->Ai) present.push_back(user);
  }
  // With 4 users of whom 1 is an AI racer, 3 are real, and the helper is asked for 2, the player
  // again not counted.
  const auto realUsers = static_cast<int32_t>(users.size() - present.size());
  const std::vector<std::shared_ptr<SSUser>> wanted =
      AiRaceRoomHelper->GetAISSUsersBasedOnNumUsersInRoom(realUsers - 1, CurrentCarSpeedRating());
  // Compares pointers, not ids: a racer stays only if the helper returns the very same object
  // again.
  const auto holds = [](const std::vector<std::shared_ptr<SSUser>>& list,
                        const std::shared_ptr<SSUser>& user) {
    return std::find(list.begin(), list.end(), user) != list.end();
  };
  for (const auto& racer : present) {
    if (!holds(wanted, racer)) RaceChatUsers.Remove(racer);
  }
  std::vector<std::shared_ptr<SSUser>> added;
  for (const auto& racer : wanted) {
    if (racer && !holds(present, racer)) added.push_back(racer);
  }
  RaceChatUsers.AddRange(added);
}

std::shared_ptr<SSUser> SessionDataManager::RaceChatUserForUserID(
    const std::optional<std::string>& userID) const {
  if (!userID) return nullptr;
  return GetRaceChatUserByUserID(*userID);
}

std::shared_ptr<SSUser> SessionDataManager::GetRaceChatUserByUserID(
    const std::string& userID) const {
  return RaceChatUsers.UserWithID(userID);
}

void SessionDataManager::UserUserCarRaceChatUpdated(const Json& dictionary) {
  const auto id = EntryUserID(dictionary);
  if (!id) return;
  const auto user = GetRaceChatUserByUserID(*id);
  // EntryUserID gave an id, so the dictionary is known to be an object here.
  const auto car = dictionary.find(SSUser::kSsUserCarKey);
  if (!user || car == dictionary.end()) return;
  std::optional<Error> error;
  auto record = SSUserCar::DictionaryToObject(*car, error);
  // The car is read in full before the user is touched, so an unreadable one leaves the old car in
  // place.
  if (!record) {
    JUVLog::Error("SessionDataManager.UserUserCarRaceChatUpdated: an unreadable car for " + *id);
    return;
  }
  user->SsUserCar = std::move(record);
  PostUser(Texts::RaceChallengeUserCarUpdatedNotification, user);
}

// Does nothing while the player has no row in the room. The row then shares the given car object,
// and a null car is stored as it is.
void SessionDataManager::SelfUserCarUpdated(const std::shared_ptr<SSUserCar>& car) {
  const auto id = PlayerUserID();
  const auto self = id ? GetRaceChatUserByUserID(*id) : nullptr;
  if (!self) return;
  self->SsUserCar = car;
  PostUser(Texts::RaceChallengeUserCarUpdatedNotification, self);
}

// Changes the record without a notification, as UpdateRaceChatUserEventPoints does; an unknown id
// is ignored.
void SessionDataManager::UpdateRaceChatUserStreetCredit(const std::string& userID,
                                                        int32_t streetCredit) {
  if (const auto user = GetRaceChatUserByUserID(userID)) user->StreetCred = streetCredit;
}

void SessionDataManager::UpdateRaceChatUserEventPoints(const std::string& userID,
                                                       int32_t eventPoints) {
  if (const auto user = GetRaceChatUserByUserID(userID)) user->EventPoints = eventPoints;
}

// The vector is new, so changing it leaves the room as it is, but the records in it are the room's
// own.
std::vector<std::shared_ptr<SSUser>> SessionDataManager::NonAIRaceChatUsers() const {
  std::vector<std::shared_ptr<SSUser>> users;
  for (const auto& user : RaceChatUsers.CopyOfUsers()) {
    if (!user->Ai) users.push_back(user);
  }
  return users;
}

// Empties the user list alone; the stored player id, car and AI helper stay.
void SessionDataManager::PurgeRaceChatUsers() {
  RaceChatUsers.Clear();
}

// --- Other ---------------------------------------------------------------------------------------

std::vector<ModelPtr> SessionDataManager::ConvertToDataModelFromArray(const Json& list) {
  // Elements that are not dictionaries or give no object are left out, so the result may be
  // shorter than the list and positions need not match.
  std::vector<ModelPtr> objects;
  if (!list.is_array()) return objects;
  for (const Json& element : list) {
    if (!element.is_object()) continue;
    if (ModelPtr object = NetworkUtility::DictionaryToManagedObject(element)) {
      objects.push_back(std::move(object));
    }
  }
  return objects;
}

// Creates the starting channels, with the ids "0" to "5", at the first use; later calls return at
// once. The chat methods call this first because they dereference chatChannels_.
void SessionDataManager::EnsureChatChannels() {
  if (chatChannels_) return;
  chatChannels_ = Json::array();
  for (int i = 0; i < 6; ++i) {
    chatChannels_->push_back(Json{{"messages", Json::array()}, {"userID", std::to_string(i)}});
  }
  chatChannelsValid_ = false;
}

// The ids are kept in chatChannelUserIDs_ and rebuilt only while chatChannelsValid_ is false, so
// whatever changes the set of channels has to clear that flag. The caller gets a copy.
std::vector<std::string> SessionDataManager::AllChatChannels() {
  EnsureChatChannels();
  if (!chatChannelsValid_) {
    chatChannelUserIDs_.clear();
    for (const Json& channel : *chatChannels_) {
      chatChannelUserIDs_.push_back(channel["userID"].get<std::string>());
    }
    chatChannelsValid_ = true;
  }
  return chatChannelUserIDs_;
}

void SessionDataManager::OpenChatWithPlayerID(const std::string& userID) {
  EnsureChatChannels();
  // An open chat keeps its messages, and ids stay unique, on which CloseChatWithPlayerID relies
  // when it stops at the first match.
  if (ChatForUserID(userID)) return;
  chatChannels_->push_back(Json{{"messages", Json::array()}, {"userID", userID}});
  chatChannelsValid_ = false;
}

void SessionDataManager::CloseChatWithPlayerID(const std::string& userID) {
  EnsureChatChannels();
  auto& channels = *chatChannels_;
  for (auto it = channels.begin(); it != channels.end(); ++it) {
    if ((*it)["userID"] == userID) {
      // The erase invalidates the iterator, so the loop must end here.
      channels.erase(it);
      chatChannelsValid_ = false;
      return;
    }
  }
}

// The pointer leads into the stored channel and dies with it, so do not keep it across
// CloseChatWithPlayerID. Null when no chat with this id is open.
const Json* SessionDataManager::ChatForUserID(const std::string& userID) {
  EnsureChatChannels();
  for (const Json& channel : *chatChannels_) {
    // On a const Json, operator[] does not add a missing key, so each channel must be created with
    // both "userID" and "messages".
    if (channel["userID"] == userID) return &channel["messages"];
  }
  return nullptr;
}
