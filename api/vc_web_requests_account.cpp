// Account, device, profile and player look-up operations: push registration, the driver's
// licence, metrics, profile and account links, picture uploads, misconduct reports, and other
// players' data for profile screens.
#include <memory>

#include "api/vc_web_constants.h"
#include "api/vc_web_request_support.h"
#include "api/vc_web_requests.h"
#include "api/vc_web_services.h"
#include "engine/texture.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "foundation/network_utility.h"
#include "foundation/notification_center.h"
#include "foundation/security.h"
#include "model/device_info.h"
#include "model/thumb_user_car.h"
#include "model/user.h"
#include "model/user_car.h"
#include "net/vc_network_domain_request_helper.h"

using Json = nlohmann::ordered_json;
namespace Keys = VCWebKeys;
namespace Paths = VCWebPaths;
namespace Texts = VCWebTexts;
namespace Notes = VCWebNotifications;
using namespace VCWebRequestSupport;

namespace {

// A null action gives a null block instead of a wrapper, since calling an empty std::function
// inside the wrapper would throw. The reply's content is dropped.
JUVJSONRequestSuccessBlock Bare(VCWebRequests::Action action) {
  if (!action) return nullptr;
  return [action = std::move(action)](const Json&) { action(); };
}
// The same for failures: the Error is dropped, so the caller learns that the call failed but not
// why.
JUVJSONRequestFailedBlock BareFailure(VCWebRequests::Action action) {
  if (!action) return nullptr;
  return [action = std::move(action)](const Error&) { action(); };
}

// Null when nobody is signed in. The operations below handle that case themselves and still send,
// with an empty, null or absent value in place of the player's.
std::shared_ptr<User> Player() { return PlayerStore().SignedInUser(); }

// A mapped result that must be of class T: null stays null, another class is a reply of the
// wrong shape.
template <class T>
std::shared_ptr<T> MappedAs(const Json& reply, std::string_view operation) {
  // Soft makes any reply that is not a dictionary an empty one, so the mapper is handed a
  // dictionary in every case.
  const ModelPtr object = NetworkUtility::DictionaryToManagedObject(Soft(reply));
  if (!object) return nullptr;
  auto typed = std::dynamic_pointer_cast<T>(object);
  if (!typed) {
    // Thrown inside the reply handler, so the caller's success is not reached. The message names
    // the class that arrived, which tells a wrong endpoint or type from an empty result.
    throw ReplyShapeError(std::string(operation) + ": the reply maps to " +
                          std::string(object->ClassName()));
  }
  return typed;
}

}  // namespace

void VCWebRequests::UpdateUserAPNToken() {
  const std::shared_ptr<User> user = Player();
  Json token = Json::object();
  // Without a player an empty token is sent rather than nothing.
  token[Keys::PushToken] = user ? user->ApnToken : std::string();
  // The token is wrapped as object data first and the player's id is added around it, so the id
  // sits beside the wrapped data and not inside it.
  Queue({.path = Paths::PushToken,
         .post = WithUserID(VCNetworkDomainRequestHelper::PostDictionaryWithObjectData(token)),
         .retryOrRestart = true});
}

void VCWebRequests::SendAPNToUserID(const std::string& /*userId*/, int32_t /*number*/,
                                    const Json& /*dictionary*/) {
  // Made and never sent, as the game always did.
  (void)VCNetworkDomainRequestHelper::CreateJSONRequest(false);
}

void VCWebRequests::SendRaceInviteAPNToUserID(const std::string& invitedUserId, Action success,
                                              ErrorAction failure) {
  const std::shared_ptr<User> user = Player();
  Json notification = Json::object();
  notification[Keys::MessageType] = Texts::RaceInvitationMessageType;
  // The player's name goes directly in front of the fixed text. Without a player the message is
  // the fixed text alone.
  notification[Keys::MessageText] =
      (user ? user->Username() : std::string()) + std::string(Texts::RaceInvitationText);
  // The invited user's id goes in twice: here for the message itself, and below as the target of
  // the whole invitation. The inviting player's id is added only by WithUserID.
  notification[Keys::MessageUserID] = invitedUserId;
  Json data = Json::object();
  data[Keys::TargetUser] = invitedUserId;
  data[Keys::InvitationFlag] = 0;
  data[Keys::PushNotification] = std::move(notification);
  Queue({.path = Paths::RaceInvitation,
         .post = WithUserID(VCNetworkDomainRequestHelper::PostDictionaryWithObjectData(data)),
         .retryOrRestart = false,
         .success = Bare(std::move(success)),
         .failure = std::move(failure)});
}

void VCWebRequests::UpdateUserLicenseInfo(AnyAction success, ErrorAction failure) {
  const std::shared_ptr<User> user = Player();
  Json post = Json::object();
  post[Keys::UserName] = user ? user->Username() : std::string();
  // A birth date of 0 counts as not set, and the key is then left out instead of being sent as 0.
  if (user && user->Dob != 0) post[Keys::BirthDate] = user->Dob;
  // The whole condition before the question mark is one test, so both a missing player and an
  // empty gender give the default.
  post[Keys::Gender] = user && !user->Gender.empty() ? user->Gender : std::string(Texts::DefaultGender);
  // Unlike the birth date, this key is present in every post, as null without a player. Both arms
  // are made Json because the two branches need a common type.
  post[Keys::UserID] = user ? Json(user->UserID) : Json(nullptr);
  post[Keys::Time] = GameTimer::SharedInstance().TimeStamp();
  // The array of codes is copied into the Call, which hands them to the request before it is
  // queued.
  Queue({.path = Paths::DriverLicence,
         .post = std::move(post),
         .retryOrRestart = false,
         .bypassCodes = {std::begin(VCWebBypassCodes::DriverLicence),
                         std::end(VCWebBypassCodes::DriverLicence)},
         .success = std::move(success),
         .failure = std::move(failure)});
}

void VCWebRequests::SendMetrics(const Json& data, const std::string& name) {
  Json post = Json::object();
  // Without a player the id key is left out, whereas WithUserID would write null.
  if (const std::shared_ptr<User> user = Player()) post[Keys::UserID] = user->UserID;
  Json entry = Json::object();
  entry[Keys::ActionName] = name;
  entry[Keys::Data] = data;
  entry[Keys::Time] = GameTimer::SharedInstance().GetTime();
  // The endpoint's body holds a list of actions; each call sends a list of exactly one.
  post[Keys::ActionList] = Json::array({std::move(entry)});
  // Sent without callbacks on the parallel queue, so neither a reply nor a failure comes back to
  // the code that reported the metric.
  Queue({.path = Paths::Metrics,
         .post = std::move(post),
         .retryOrRestart = false,
         .queue = QueueKind::Parallel});
}

void VCWebRequests::UpdateUserInfo(const std::string& userId, const std::string& statusMessage,
                                   int32_t imageVersion, JUVJSONRequestSuccessBlock success,
                                   JUVJSONRequestFailedBlock failure) {
  Json post = Json::object();
  // The id is the caller's argument, not the signed-in player's, so the caller must pass the
  // account it means to change.
  post[Keys::UserID] = userId;
  post[Keys::ImageVersion] = imageVersion;
  post[Keys::StatusMessage] = statusMessage;
  Queue({.path = Paths::UserInfo,
         .post = std::move(post),
         .retryOrRestart = true,
         .success = std::move(success),
         .failure = std::move(failure)});
}

void VCWebRequests::MarkFBAppInstall(const std::string& text, JUVJSONRequestSuccessBlock success,
                                     JUVJSONRequestFailedBlock failure) {
  Json post = Json::object();
  // The id is sent only when there is a player; the install is reported either way.
  if (const std::shared_ptr<User> user = Player()) post[Keys::UserID] = user->UserID;
  post[Keys::FacebookInstall] = text;
  post[Keys::Time] = GameTimer::SharedInstance().GetTime();
  Queue({.path = Paths::FacebookInstall,
         .post = std::move(post),
         .retryOrRestart = false,
         .success = std::move(success),
         .failure = std::move(failure)});
}

void VCWebRequests::AssociateFacebookIDWithAccount(const std::string& userId,
                                                   const std::string& facebookId,
                                                   const std::optional<std::string>& facebookSecond,
                                                   const Json& extra) {
  Json post = Json::object();
  post[Keys::UserID] = userId;
  post[Keys::FacebookID] = facebookId;
  // Left out when missing, which also leaves the key free for the extra dictionary below.
  if (facebookSecond) post[Keys::FacebookSecond] = *facebookSecond;
  // Anything but a dictionary, such as null, adds nothing and the link is still sent.
  if (extra.is_object()) {
    for (const auto& [key, value] : extra.items()) {
      // Adding a key the dictionary holds already is a caller's mistake: refused, nothing sent.
      if (post.contains(key)) {
        JUVLog::Error("VCWebRequests: AssociateFacebookIDWithAccount: the extra key '" + key +
                      "' is already set; nothing is sent");
        // Leaves before Queue, so neither notification is posted. For example, an extra entry
        // under the FacebookSecond key is refused when facebookSecond was given and accepted when
        // it was not.
        return;
      }
      post[key] = value;
    }
  }
  Queue({.path = Paths::FacebookLink,
         .post = std::move(post),
         .retryOrRestart = true,
         .success =
             [](const Json&) {
               // There are no callbacks to call here: both outcomes are announced by notification
               // alone, and neither the reply nor the error is passed on.
               NSNotificationCenter::DefaultCenter().PostNotification(
                   Notes::FacebookAssociationSuccessful);
             },
         .failure =
             [](const Error&) {
               NSNotificationCenter::DefaultCenter().PostNotification(
                   Notes::FacebookAssociationUnsuccessful);
             }});
}

// Links the account to one of three game services. The services differ only in endpoint, key
// names, key order and bypass code, so a table row holds these and the rest is common. A new
// service needs a row with a log-in type of its own.
void VCWebRequests::AssociateGameServicesIDWithAccount(const GameServicesPlayerInfo& playerInfo,
                                                       int32_t loginType, Action success,
                                                       Action failure) {
  struct Service {
    int32_t loginType;
    std::string_view path;
    // The keys in the order they are added: Game Center sends the id first, the others the alias.
    std::string_view firstKey;
    bool firstIsId;
    std::string_view secondKey;
    int32_t bypass;
  };
  static constexpr Service kServices[] = {
      {static_cast<int32_t>(ThirdPartyLoginType::GameCenter), Paths::GameCenterLink,
       Keys::GameCenterID, true, Keys::GameCenterAlias, VCWebBypassCodes::GameCenterLink},
      {static_cast<int32_t>(ThirdPartyLoginType::GooglePlayGames), Paths::GooglePlayLink,
       Keys::GooglePlayAlias, false, Keys::GooglePlayID, VCWebBypassCodes::GooglePlayLink},
      {static_cast<int32_t>(ThirdPartyLoginType::AmazonGameCircle), Paths::GameCircleLink,
       Keys::GameCircleAlias, false, Keys::GameCircleID, VCWebBypassCodes::GameCircleLink},
  };
  // Stays null when no row matches. The log-in types in the table are distinct, so at most one row
  // is taken and the loop needs no early exit.
  const Service* service = nullptr;
  for (const Service& candidate : kServices) {
    if (candidate.loginType == loginType) service = &candidate;
  }
  // Reached for None and for values such as 3 that have no row. It is only logged: neither
  // callback is called.
  if (!service) {
    JUVLog::Error("VCWebRequests: no game service of log-in type " + std::to_string(loginType) +
                  "; nothing is sent");
    return;
  }
  std::optional<Error> deviceError;
  const std::shared_ptr<DeviceInfo> device = ReadyDeviceInfo(deviceError);
  if (deviceError) {
    JUVLog::Error("VCWebRequests: the account link is not sent: " +
                  deviceError->LocalizedDescription());
    // Unlike an unknown log-in type, an unreadable device record does reach the caller's failure,
    // and does so before this method returns.
    if (failure) failure();
    return;
  }
  auto text = [](const std::optional<std::string>& value) {
    return value ? Json(*value) : Json(nullptr);
  };
  Json post = Json::object();
  // The device can be missing without an error. The three keys are then still sent, each as null,
  // so the body keeps the same shape.
  post[Keys::EngineDeviceID] = device ? text(device->UnityDeviceID) : Json(nullptr);
  post[Keys::DeviceID] = device ? text(device->IOSDeviceID) : Json(nullptr);
  // The user id comes from the device record here, not from the signed-in player.
  post[Keys::UserID] = device ? text(device->UserID) : Json(nullptr);
  // The ordered JSON type keeps keys in the order they are added, so these two lines fix the order
  // in the body. Log-in type 1 writes the identifier and then the alias; type 2 writes the alias
  // and then the identifier.
  post[service->firstKey] = service->firstIsId ? playerInfo.PlayerIdentifier : playerInfo.PlayerAlias;
  post[service->secondKey] = service->firstIsId ? playerInfo.PlayerAlias : playerInfo.PlayerIdentifier;
  const std::string_view path = service->path;
  const int32_t bypass = service->bypass;
  Queue({.path = path,
         .post = std::move(post),
         .retryOrRestart = true,
         .bypassCodes = {bypass},
         .success = Bare(std::move(success)),
         .failure = BareFailure(std::move(failure))});
}

void VCWebRequests::DisassociateGooglePlayIDFromAccount(Action success, Action failure) {
  Queue({.path = Paths::GooglePlayUnlink,
         .post = WithUserID(),
         .retryOrRestart = false,
         .success = Bare(std::move(success)),
         .failure = BareFailure(std::move(failure))});
}

std::optional<Json> VCWebRequests::ImageUploadBody(const Texture2D& picture) {
  const std::vector<uint8_t> png = picture.EncodeToPNG();
  // An empty result means the picture could not be encoded. Both uploads then stop before a
  // request is made.
  if (png.empty()) return std::nullopt;
  Json image = Json::object();
  image[Keys::ImageData] = Security::Base64Encode(png);
  image[Keys::ImageName] = "";
  Json body = Json::object();
  // The picture travels as a list with one entry, and the content type applies to the body as a
  // whole.
  body[Keys::ImageList] = Json::array({std::move(image)});
  body[Keys::ContentType] = Texts::ImageContentType;
  return body;
}

void VCWebRequests::UploadImage(const Texture2D& picture, const std::string& ownerId,
                                int32_t imageType, const std::string& graphicId, int32_t version,
                                TextAction success, ErrorAction failure) {
  // The picture is encoded before this call returns, so the caller may release it afterwards. When
  // encoding fails, only the log tells of it; neither callback is called.
  std::optional<Json> body = ImageUploadBody(picture);
  if (!body) {
    JUVLog::Error("VCWebRequests: the team picture cannot be encoded; nothing is sent");
    return;
  }
  (*body)[Keys::TeamID] = ownerId;
  VCImageAddressService& images = ServiceSlot<VCImageAddressService>::Get();
  // The address carries the image type as text, the graphic id and the version the caller passed.
  // The address given to the success uses the version from the reply instead. The handler owns a
  // copy of the owner id, because the caller's reference may be gone by the time the reply
  // arrives.
  Queue({.path = Paths::ImageUpload,
         .segments = {images.UserImageTypeToString(imageType), graphicId, std::to_string(version)},
         .post = WithUserID(std::move(*body)),
         .retryOrRestart = true,
         .success =
             [ownerId, success = std::move(success)](const Json& reply) {
               // Read before the callback is checked, so a version of the wrong type throws even
               // when nobody waits for the result. A missing version counts as 0.
               const int32_t newVersion =
                   StrictInt(Soft(reply), Keys::TeamImageVersion, "UploadImage").value_or(0);
               if (success) {
                 success(ServiceSlot<VCImageAddressService>::Get().URLForTeam(ownerId, newVersion));
               }
             },
         .failure = std::move(failure)});
}

void VCWebRequests::UploadImage(const Texture2D& picture, int32_t imageType,
                                const std::string& graphicId, int32_t version, TextAction success,
                                ErrorAction failure) {
  std::optional<Json> body = ImageUploadBody(picture);
  if (!body) {
    JUVLog::Error("VCWebRequests: the player's picture cannot be encoded; nothing is sent");
    return;
  }
  VCImageAddressService& images = ServiceSlot<VCImageAddressService>::Get();
  // Same address form as the team upload, but no team id is added to the body, and the reply's
  // version is read from a different key.
  Queue({.path = Paths::ImageUpload,
         .segments = {images.UserImageTypeToString(imageType), graphicId, std::to_string(version)},
         .post = WithUserID(std::move(*body)),
         .retryOrRestart = true,
         .success =
             [imageType, graphicId, success = std::move(success)](const Json& reply) {
               const int32_t newVersion =
                   StrictInt(Soft(reply), Keys::ImageVersion, "UploadImage").value_or(0);
               if (!success) return;
               // The player's id is looked up when the reply arrives, not when the upload starts.
               // If the player has signed out in between, an empty id goes into the address.
               success(ServiceSlot<VCImageAddressService>::Get().URLForUser(
                   PlayerID().value_or(""), imageType, graphicId, newVersion, 0));
             },
         .failure = std::move(failure)});
}

void VCWebRequests::ReportMisconductByUserID(const std::string& userId, int32_t reportType,
                                             JUVJSONRequestSuccessBlock success,
                                             JUVJSONRequestFailedBlock failure) {
  Json post = Json::object();
  // The reported user has a key of its own; WithUserID adds the reporting player's id beside it.
  post[Keys::ReportedUser] = userId;
  post[Keys::Type] = reportType;
  Queue({.path = Paths::Misconduct,
         .post = WithUserID(std::move(post)),
         .retryOrRestart = true,
         .success = std::move(success),
         .failure = std::move(failure)});
}

// The user id is the caller's and no callbacks are set, so the caller is not told whether the
// registration worked. RegisterADM works the same way with its own endpoint and key.
void VCWebRequests::RegisterGCM(const std::string& userId, const std::string& registrationId) {
  Json post = Json::object();
  post[Keys::UserID] = userId;
  post[Keys::GCMRegistration] = registrationId;
  Queue({.path = Paths::GCMRegistration, .post = std::move(post), .retryOrRestart = false});
}

void VCWebRequests::RegisterADM(const std::string& userId, const std::string& registrationId) {
  Json post = Json::object();
  post[Keys::UserID] = userId;
  post[Keys::ADMRegistration] = registrationId;
  Queue({.path = Paths::ADMRegistration, .post = std::move(post), .retryOrRestart = false});
}

void VCWebRequests::GetUserAndCarsWithUserID(
    const std::string& userId, bool retry,
    std::function<void(const std::shared_ptr<User>&)> success, ErrorAction failure) {
  // Stays null without a success callback. The reply is then not mapped at all, so its shape
  // cannot raise an error.
  JUVJSONRequestSuccessBlock mapped;
  if (success) {
    mapped = [success = std::move(success)](const Json& reply) {
      // The callback gets null when the mapper returns no object, so it must check before use. An
      // object of another class throws and the callback is not called.
      success(MappedAs<User>(reply, "GetUserAndCarsWithUserID"));
    };
  }
  // Two ids are sent: the address names the player being looked up, and the body names the
  // signed-in player who asks.
  Queue({.path = Paths::UserAndCars,
         .segments = {userId},
         .post = WithUserID(),
         .retryOrRestart = retry,
         .success = std::move(mapped),
         .failure = std::move(failure)});
}

void VCWebRequests::GetThumbUserCarsForUser(
    const std::string& userId, bool retry,
    std::function<void(const std::vector<std::shared_ptr<ThumbUserCar>>&)> success,
    ErrorAction failure) {
  JUVJSONRequestSuccessBlock mapped;
  if (success) {
    mapped = [success = std::move(success)](const Json& reply) {
      constexpr std::string_view kOperation = "GetThumbUserCarsForUser";
      // Stricter than the single-object look-ups, which read through Soft: a reply that is not a
      // dictionary throws here instead of passing as an empty one.
      const Json& dictionary = Strict(reply, kOperation);
      std::vector<std::shared_ptr<ThumbUserCar>> cars;
      // A dictionary without the list is accepted and gives the callback an empty vector. A list
      // key holding anything but an array throws.
      if (const auto it = dictionary.find(Keys::ThumbnailCarList); it != dictionary.end()) {
        if (!it->is_array()) throw ReplyShapeError(std::string(kOperation) + ": no car list");
        // All or nothing: if the third of three elements is no dictionary, the throw discards the
        // two cars already read and the callback is not called.
        for (const Json& element : *it) {
          if (!element.is_object()) {
            throw ReplyShapeError(std::string(kOperation) + ": a car that is no dictionary");
          }
          auto car = std::make_shared<ThumbUserCar>();
          car->DictionaryToObject(element);
          cars.push_back(std::move(car));
        }
      }
      // The vector lives only for this call, so a callback that needs it later must copy it; the
      // cars themselves are shared.
      success(cars);
    };
  }
  Queue({.path = Paths::ThumbnailCars,
         .segments = {userId},
         .post = WithUserID(),
         .retryOrRestart = retry,
         .success = std::move(mapped),
         .failure = std::move(failure)});
}

void VCWebRequests::GetUserCarForUser(const std::string& userId, int32_t userCarId, bool retry,
                                      UserCarAction success, ErrorAction failure) {
  JUVJSONRequestSuccessBlock mapped;
  if (success) {
    mapped = [success = std::move(success)](const Json& reply) {
      // As with the user look-up, null reaches the callback when nothing was mapped, and an object
      // that is not a UserCar throws.
      success(MappedAs<UserCar>(reply, "GetUserCarForUser"));
    };
  }
  // The segments are the owner and then the car, so user "42" and car 7 end the address with
  // "/42/7".
  Queue({.path = Paths::UserCar,
         .segments = {userId, std::to_string(userCarId)},
         .post = WithUserID(),
         .retryOrRestart = retry,
         .success = std::move(mapped),
         .failure = std::move(failure)});
}
