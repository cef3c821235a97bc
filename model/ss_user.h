// SSUser: a user in a race room as the race server carries it (ids, names, avatar, street
// credit, presence, team, the car raced), SSUserAI, a computer opponent's record, and the
// delegate told of presence changes. One user object is shared by the room list, the races and
// the challenge controller, so a presence change is seen by all. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/error.h"
#include "model/catalogue_interfaces.h"
#include "model/ss_user_car.h"
#include "records/socket_enums.h"

class SSUser;
class UserCar;

using SocketMessages::SSUserPresence;

// Told before and after a user's presence changes (the room list's entry of the user).
class IUserPresenceDelegate {
 public:
  virtual ~IUserPresenceDelegate() = default;
  virtual void WillUpdatePresence(SSUser& user, SSUserPresence oldValue) = 0;
  virtual void DidUpdatePresence(SSUser& user, SSUserPresence newValue) = 0;
};

// Set by the social services; the dictionary form does not carry them.
enum class SSUserGameCenterStatus : int32_t { Unknown = 0, NotSignedIn = 1, SignedIn = 2 };
enum class SSUserChallengePotential : int32_t {
  Unknown = 0,
  CanChallenge = 1,
  CannotChallenge = 2
};

class SSUser : public IIdentifiableObject, public IListable {
 public:
  using Json = nlohmann::ordered_json;

  // Entry keys of the dictionary form.
  static constexpr const char* kUserIDKey = "userID";
  static constexpr const char* kGameCenterIDKey = "gameCenterID";
  static constexpr const char* kNickNameKey = "nickName";
  static constexpr const char* kMessageKey = "message";
  static constexpr const char* kTimeStampKey = "timeStamp";
  static constexpr const char* kTeamIDKey = "teamID";
  static constexpr const char* kTeamNameKey = "teamName";
  static constexpr const char* kTeamImgVersionKey = "teamImgVersion";
  // Shared by the user, its nested maps, the car record and the race's challenger.
  static constexpr const char* kImgVersionKey = SSUserCar::kImgVersionKey;
  // The nested profile; the race's Friend flag has the same key.
  static constexpr const char* kProfileKey = "friend";
  // The second nested map, whose image version wins.
  static constexpr const char* kAccountKey = "account";
  static constexpr const char* kStreetCredKey = "streetCred";
  static constexpr const char* kAiKey = "ai";
  // The race's challenger car has the same key.
  static constexpr const char* kSsUserCarKey = "ssUserCar";
  static constexpr const char* kPresenceKey = "presence";

  // The avatar address: base address, this path segment, the user id, the separator, the image
  // version.
  static constexpr std::string_view AvatarPathSegment = "avatars/";
  static constexpr std::string_view AvatarVersionSeparator = "?v=";
  static constexpr std::string_view ObjectIDPrefix = "SSUser_";
  static constexpr std::string_view TypeName = "SSUser";

  SSUser() = default;
  ~SSUser() override = default;

  // The user of a dictionary; a null dictionary gives a user with every default. A dictionary
  // without a user id (logged), another kind than a dictionary or an entry of another kind:
  // null, with the error.
  static std::shared_ptr<SSUser> FromDictionary(const Json& dictionary,
                                                std::optional<Error>& error);
  // UserID, GameCenterID, NickName, Message, TimeStamp when not null, ImgVersion and StreetCred
  // when not 0, the car when there is one. The presence is not written.
  Json ToDictionary() const;

  // The user asset base address (the session's), the path segment, the user id percent-encoded
  // (a null id is empty), the separator and the version in decimal.
  static std::string GetAvatarURL(const std::optional<std::string>& userId, int32_t imgVersion);

  // Weak: a destroyed delegate is not told.
  std::weak_ptr<IUserPresenceDelegate> PresenceDelegate;
  // Not filled by the dictionary form.
  std::optional<std::string> CarID;
  int32_t UserCarID = 0;
  std::optional<std::string> UserID;
  std::optional<std::string> GameCenterID;
  std::optional<std::string> NickName;
  std::optional<std::string> Message;
  std::optional<std::string> TimeStamp;
  std::optional<std::string> Avatar;
  int32_t ImgVersion = 0;
  int32_t StreetCred = 0;
  int32_t EventPoints = 0;
  // Where the user is; filled by the session.
  std::optional<std::string> CurrentRoomID;
  int32_t CurrentRoomType = 0;
  std::optional<std::string> CurrentShortRoomID;
  std::optional<std::string> CurrentRoomURL;
  std::optional<std::string> CurrentLoadBalancerUserID;
  SSUserGameCenterStatus GameCenterStatus = SSUserGameCenterStatus::Unknown;
  SSUserChallengePotential ChallengePotential = SSUserChallengePotential::Unknown;
  bool Ai = false;
  std::shared_ptr<::SSUserCar> SsUserCar;
  // The full car when one is known.
  std::shared_ptr<::UserCar> UserCar;
  std::optional<std::string> TeamID;
  std::optional<std::string> TeamName;
  int32_t TeamImgVersion = 0;

  SSUserPresence Presence() const { return presence_; }
  // Tells the delegate, when there is one, before and after storing the value.
  void SetPresence(SSUserPresence presence);

  // IIdentifiableObject and IListable.
  std::string ObjectID() const override;
  std::string Type() const override { return std::string(TypeName); }
  // The user id as a decimal 32-bit integer; 0 when it is not one.
  int32_t ID() const override;
  int32_t EnumID() const override { return 0; }
  int32_t ListingID() const override { return ID(); }
  std::string ListingName() const override { return NickName.value_or(""); }
  std::string ListingDescription() const override { return TeamName.value_or(""); }
  std::string ListingImageFileName() const override { return Avatar.value_or(""); }
  int32_t ListingImageVersion() const override { return 1; }

 protected:
  // Fills this new user from a dictionary; false with the error.
  bool ReadDictionary(const Json& dictionary, std::optional<Error>& error);

 private:
  SSUserPresence presence_ = SSUserPresence::Offline;
};

// A computer opponent's user record.
class SSUserAI : public SSUser {
 public:
  // Race figures were handed out for this racer in the room; never in the dictionary form.
  bool racedInRoom = false;
  // The experience shown for the racer; never in the dictionary form.
  int32_t Xp = 0;
};
