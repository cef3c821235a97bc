/*
 * Sends requests to the Facebook SDK and turns its replies into game data. Answers leave in three
 * ways: log-in and profile as notifications, friends and re-authorisation as events, posts and the
 * permission check through the caller's callback. SDK callbacks that need the manager capture no
 * pointer; they test Exists and then fetch the instance, so a reply that comes after
 * ResetSharedInstance is dropped and does not create a new manager. Graph replies pass through
 * ParseObject and TextAt, which turn unusable input into null or empty text.
 */
#include "social/facebook_services_manager.h"

#include <algorithm>

#include "campaign/missions/mission_commander.h"
#include "engine/bounded_json.h"
#include "engine/settings.h"
#include "foundation/error_platform.h"
#include "foundation/juv_log.h"
#include "foundation/natural_order.h"
#include "foundation/notification_center.h"
#include "social/social_texts.h"

namespace {

using Json = nlohmann::ordered_json;

// Holds a pointer and not the manager itself, so Exists can look without creating one and
// ResetSharedInstance can destroy it.
std::unique_ptr<FacebookServicesManager>& FacebookManagerSlot() {
  static std::unique_ptr<FacebookServicesManager> instance;
  return instance;
}

std::string Setting(const char* key, const char* fallback) { return Settings::GetString(key, fallback); }

// The text under the key, or empty when missing or no text.
std::string TextAt(const Json& object, std::string_view key) {
  if (!object.is_object()) return "";
  const auto it = object.find(std::string(key));
  return it != object.end() && it->is_string() ? it->get<std::string>() : "";
}

// Gives either an object or null, so callers need only test is_object. Text that does not parse is
// logged; text that parses to another kind, such as [1], gives null without a warning.
Json ParseObject(const std::string& text) {
  std::string error;
  std::optional<Json> parsed = BoundedJson::Parse(text, "a Graph reply", &error);
  if (!parsed) JUVLog::Warning(std::string(SocialTexts::FacebookLogPrefix) + error);
  return parsed && parsed->is_object() ? std::move(*parsed) : Json();
}

}  // namespace

FacebookServicesManager& FacebookServicesManager::SharedInstance() {
  auto& instance = FacebookManagerSlot();
  if (!instance) {
    // The slot is filled before Init runs. An SDK answer given during FB::Init then finds this
    // instance, where a call to Init from the constructor would find the slot still empty. The
    // constructor is private, which rules out make_unique.
    instance.reset(new FacebookServicesManager());
    instance->Init();
  }
  return *instance;
}

bool FacebookServicesManager::Exists() { return FacebookManagerSlot() != nullptr; }

void FacebookServicesManager::ResetSharedInstance() { FacebookManagerSlot().reset(); }

// The application id is read once, here, while permissions and queries are read again at each
// request. A changed id setting therefore takes effect only with a new instance.
FacebookServicesManager::FacebookServicesManager() : appId_(Setting(SocialTexts::AppIdSetting, "")) {}

void FacebookServicesManager::Init() {
  FB::Init([] { if (Exists()) SharedInstance().InitDone(); }, appId_, true, true, true, false, true,
           [](bool shown) { if (Exists()) SharedInstance().OnHideUnity(shown); }, "");
}

void FacebookServicesManager::LoginWithPermissions() {
  FB::Login(Setting(SocialTexts::LoginPermissionsSetting, SocialTexts::DefaultLoginPermissions),
            [](const FBResult& result) { if (Exists()) SharedInstance().LoginCallback(result); });
}

void FacebookServicesManager::LoginCallback(const FBResult& result) {
  // The session decides, not result.Error: a player who has a session counts as logged in whatever
  // the result says. The error text is used only for the breadcrumb.
  if (FB::IsLoggedIn()) {
    // Posted ahead of the logged-in notification, whose observers may start the next Facebook step
    // at once.
    MissionCommander::PostMissionNotification(SocialTexts::FacebookInviteMissionEvent, 0, std::nullopt, 0.0f);
    NSNotificationCenter::DefaultCenter().PostNotification(SocialTexts::FacebookLoggedInNotification);
    return;
  }
  ErrorPlatform::SharedInstance().AddBreadCrumb(std::string(SocialTexts::FacebookLogPrefix) +
                                                "log-in failed: " + result.Error);
  NSNotificationCenter::DefaultCenter().PostNotification(SocialTexts::FacebookLogInFailedNotification);
}

// Runs a second log-in that asks for the posting permission, read from the same setting that
// IsAllowedToPost looks for in the reply.
void FacebookServicesManager::Reauthorize() {
  FB::Login(Setting(SocialTexts::PostingPermissionSetting, SocialTexts::DefaultPostingPermission),
            [](const FBResult& result) { if (Exists()) SharedInstance().ReauthorizeCallback(result); });
}

void FacebookServicesManager::ReauthorizeCallback(const FBResult& result) {
  // Either event reports only whether a session exists. Whether posting is granted is asked
  // separately, with IsAllowedToPost.
  if (FB::IsLoggedIn()) {
    if (ReauthorizationSuccessEvent.HasHandlers()) ReauthorizationSuccessEvent.Raise();
  } else if (ReauthorizationFailureEvent.HasHandlers()) {
    ReauthorizationFailureEvent.Raise(result);
  }
}

void FacebookServicesManager::Logout() { FB::Logout(); }

bool FacebookServicesManager::IsSessionValid() const { return FB::IsLoggedIn(); }

std::string FacebookServicesManager::GetAccessToken() const { return FB::AccessToken(); }

std::string FacebookServicesManager::UserID() const { return FB::IsLoggedIn() ? FB::UserId() : ""; }

// Calls the callback once per reply, with false for an error, unreadable text or a list without
// the permission. It uses no member of the manager, so the answer is delivered even if the
// instance has gone.
void FacebookServicesManager::IsAllowedToPost(std::function<void(bool)> isPostingChecked) {
  FB::API(Setting(SocialTexts::PermissionsQuerySetting, SocialTexts::DefaultPermissionsQuery), FBHttpMethod::GET,
          [isPostingChecked = std::move(isPostingChecked)](const FBResult& result) {
            if (!isPostingChecked) return;
            if (!result.Error.empty()) {
              isPostingChecked(false);
              return;
            }
            const std::string permission = Setting(SocialTexts::PostingPermissionSetting, SocialTexts::DefaultPostingPermission);
            const Json reply = ParseObject(result.Text);
            // ParseObject may have returned null, so the key is looked up only in an object, and
            // the next line tests the kind again before it uses the iterator.
            const auto data = reply.is_object() ? reply.find(std::string(SocialTexts::GraphData)) : reply.end();
            if (reply.is_object() && data != reply.end() && data->is_array()) {
              for (const Json& entry : *data) {
                if (!entry.is_object()) continue;
                const auto granted = entry.find(permission);
                // The grant must be the integer 1. For a permission "p", {"p": 1} answers true,
                // while {"p": true}, {"p": "1"} and {"p": 0} do not. Testing the kind first also
                // keeps get from throwing.
                if (granted != entry.end() && granted->is_number_integer() && granted->get<int64_t>() == 1) {
                  isPostingChecked(true);
                  return;
                }
              }
            }
            isPostingChecked(false);
          });
}

void FacebookServicesManager::GetUserInfo() {
  FB::API(Setting(SocialTexts::ProfileQuerySetting, SocialTexts::DefaultProfileQuery), FBHttpMethod::GET,
          [](const FBResult& result) { if (Exists()) SharedInstance().GetUserInfoDone(result); });
}

// Ends in exactly one notification, loaded or failed, which FacebookServicesHelper waits for after
// GetUserInfo.
void FacebookServicesManager::GetUserInfoDone(const FBResult& result) {
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  // A reply with an error is not parsed, so its text does not cause a second warning about bad
  // JSON.
  const Json reply = result.Error.empty() ? ParseObject(result.Text) : Json();
  if (!result.Error.empty() || !reply.is_object()) {
    const std::string error = result.Error.empty() ? "the profile is not a JSON object" : result.Error;
    ErrorPlatform::SharedInstance().AddBreadCrumb(std::string(SocialTexts::FacebookLogPrefix) +
                                                  "profile failed: " + error + " " + result.Text);
    center.PostNotification(SocialTexts::FacebookUserLoadingFailedNotification);
    return;
  }
  // The two ids are treated differently: fbid is replaced by each profile and becomes empty when
  // the reply has no text id, while thirdPartyID keeps its earlier value when the reply has none.
  fbid = TextAt(reply, SocialTexts::GraphId);
  if (const std::string third = TextAt(reply, SocialTexts::GraphThirdPartyId); !third.empty()) thirdPartyID = third;
  Json dictionary = Json::object();
  // FacebookServicesHelper::FacebookUserLoaded reads the id under this same key, so both sides
  // must change together.
  dictionary[std::string(SocialTexts::FacebookIDKey)] = fbid;
  center.PostNotification(SocialTexts::FacebookUserLoadedNotification, std::move(dictionary),
                          TextAt(reply, SocialTexts::GraphFirstName));
}

void FacebookServicesManager::GetFriends() {
  // Friends stays empty from here until a usable reply arrives, so readers do not see the previous
  // list in the meantime.
  Friends.clear();
  FB::API(Setting(SocialTexts::FriendsQuerySetting, SocialTexts::DefaultFriendsQuery), FBHttpMethod::GET,
          [](const FBResult& result) { if (Exists()) SharedInstance().GetFriendsDone(result); });
}

void FacebookServicesManager::GetFriendsDone(const FBResult& result) {
  if (!result.Error.empty()) {
    FriendsFailedEvent.Raise();
    return;
  }
  const Json reply = ParseObject(result.Text);
  const auto data = reply.is_object() ? reply.find(std::string(SocialTexts::GraphData)) : reply.end();
  if (!reply.is_object() || data == reply.end() || !data->is_array()) {
    JUVLog::Warning(std::string(SocialTexts::FacebookLogPrefix) + "the friend reply holds no friend list");
    return;
  }
  // Cleared again because two requests can overlap. After two GetFriends calls with three friends
  // each, the second reply would otherwise leave six entries.
  Friends.clear();
  for (const Json& element : *data) {
    if (!element.is_object()) continue;
    std::string picture;
    // The address lies two levels down, in the data object of the picture object. If a level is
    // missing or of another kind, the friend is still listed, with an empty picture address.
    if (const auto pic = element.find(std::string(SocialTexts::GraphPicture)); pic != element.end() && pic->is_object()) {
      if (const auto d = pic->find(std::string(SocialTexts::GraphData)); d != pic->end()) picture = TextAt(*d, SocialTexts::GraphUrl);
    }
    Friends.push_back(std::make_shared<FacebookFriend>(TextAt(element, SocialTexts::GraphName),
                                                       TextAt(element, SocialTexts::GraphId), picture));
  }
  // Friends whose names compare equal keep the order of the reply.
  std::stable_sort(Friends.begin(), Friends.end(), [](const auto& a, const auto& b) {
    return NaturalOrder::CompareText(a->Name(), b->Name()) < 0;
  });
  // Handlers get a copy, because one that calls GetFriends clears the member while later handlers
  // are still to be given the list.
  const auto friends = Friends;
  FriendsReceivedEvent.Raise(friends);
}

void FacebookServicesManager::PostMessage(const std::string& message, FBResultCallback callback) {
  // Leaves empty the link, name, caption and picture places that PostMessageWithImageAndLink
  // fills.
  FB::Feed("", "", "", "", message, "", "", "", "", "", {}, std::move(callback));
}

void FacebookServicesManager::PostMessageWithImageAndLink(const std::string& message, const std::string&,
                                                          const std::string& name, const std::string& caption,
                                                          const std::string& link, const std::string& pictureURL,
                                                          FBResultCallback callback) {
  FB::Feed("", link, name, caption, message, pictureURL, "", "", "", "", {}, std::move(callback));
}

// Reads the type from the data text, the request's id from the top level and the sender's id from
// the nested sender object. A dictionary that is not an object gives a default request.
FacebookRequest FacebookRequest::DictionaryToObject(const nlohmann::ordered_json& dictionary) {
  FacebookRequest request;
  if (!dictionary.is_object()) return request;
  if (const auto data = dictionary.find(std::string(SocialTexts::GraphData)); data != dictionary.end() && data->is_string()) {
    const std::string text = data->get<std::string>();
    // The request marker is tested first, so a text holding both markers counts as a BoostRequest.
    // A text with neither keeps the default, BoostGift.
    if (text.find(SocialTexts::BoostRequestMarker) != std::string::npos) {
      request.RequestType = FacebookRequestType::BoostRequest;
    } else if (text.find(SocialTexts::BoostGiftMarker) != std::string::npos) {
      request.RequestType = FacebookRequestType::BoostGift;
    }
  }
  request.FBRequestID = TextAt(dictionary, SocialTexts::GraphId);
  if (const auto from = dictionary.find(std::string(SocialTexts::GraphFrom)); from != dictionary.end()) {
    // The sender's id has the same key as the request's own, one level deeper. TextAt gives empty
    // text if the sender entry is not an object.
    request.FromFBID = TextAt(*from, SocialTexts::GraphId);
  }
  return request;
}
