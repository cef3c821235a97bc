// The store itself: lifetime, device identity, settings, the play-session counter, installing
// and clearing the player, change reports, street credits and the profile operations.
#include "player/user_data_manager.h"

#include <algorithm>
#include <utility>

#include "engine/bounded_json.h"
#include "api/vc_web_constants.h"
#include "api/vc_web_friends_requests.h"
#include "api/vc_web_requests.h"
#include "api/vc_web_services.h"
#include "engine/player_prefs.h"
#include "engine/system_info.h"
#include "foundation/dictionary_extension.h"
#include "foundation/error_platform.h"
#include "foundation/game_timer.h"
#include "foundation/json_helper.h"
#include "foundation/juv_log.h"
#include "foundation/security.h"
#include "model/device_info.h"
#include "model/extra_login_info.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/player_services.h"
#include "player/player_store_neighbours.h"
#include "player/player_store_texts.h"
#include "player/player_store_errors.h"
#include "staticdata/game_settings.h"
#include "staticdata/static_data_manager.h"

namespace T = PlayerStoreTexts;

namespace {

// The one place that holds the instance, shared by SharedInstance() and OnApplicationQuit(). As a
// function-local static it exists from the first call on, whatever order the program's other
// statics are set up in.
std::unique_ptr<UserDataManager>& UserDataManagerSlot() {
  static std::unique_ptr<UserDataManager> instance;
  return instance;
}

const std::string kSettingsKey(T::SettingsKey);
const std::string kPlaySessionsKey(T::PlaySessionsKey);

// These names must match the ones SettingsFromText() looks for. A name changed on one side only
// would raise no error: the reader would take the member as absent and keep its default.
nlohmann::ordered_json SettingsToJson(const UserSettings& settings) {
  return {{"NotiCarDelivery", settings.NotiCarDelivery},
          {"NotiFriends", settings.NotiFriends},
          {"NotiPartsCompleted", settings.NotiPartsCompleted},
          {"NotiRepairCompleted", settings.NotiRepairCompleted},
          {"NotiTeam", settings.NotiTeam},
          {"SoundVolume", settings.SoundVolume},
          {"MusicVolume", settings.MusicVolume}};
}

// The settings of a stored text; none when it is not a JSON object of those members.
std::optional<UserSettings> SettingsFromText(const std::string& text) {
  // Checked before parsing, so a text nested too deeply never reaches the parser.
  if (const auto deep = BoundedJson::DepthError(text, "the stored player settings")) {
    JUVLog::Error(*deep);
    return std::nullopt;
  }
  // With exceptions switched off, a malformed text gives a discarded value, which is not an object
  // and so fails the test below.
  const auto json = nlohmann::ordered_json::parse(text, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  UserSettings settings;
  // An absent member is accepted and keeps its default, so texts stored before a setting existed
  // still load; a member of the wrong type refuses the whole text. For example {"NotiTeam": false}
  // changes that one setting, while {"NotiTeam": 0} yields no settings at all.
  auto flag = [&](const char* name, bool& out) {
    const auto it = json.find(name);
    if (it == json.end()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
  };
  auto volume = [&](const char* name, double& out) {
    const auto it = json.find(name);
    if (it == json.end()) return true;
    // Whole numbers pass too: a stored 1 is read as 1.0.
    if (!it->is_number()) return false;
    out = it->get<double>();
    return true;
  };
  if (!flag("NotiCarDelivery", settings.NotiCarDelivery) ||
      !flag("NotiFriends", settings.NotiFriends) ||
      !flag("NotiPartsCompleted", settings.NotiPartsCompleted) ||
      !flag("NotiRepairCompleted", settings.NotiRepairCompleted) ||
      !flag("NotiTeam", settings.NotiTeam) || !volume("SoundVolume", settings.SoundVolume) ||
      !volume("MusicVolume", settings.MusicVolume)) {
    return std::nullopt;
  }
  return settings;
}

// The platform's per-vendor identifier, as the engine reports it.
std::string VendorIdentifier() { return SystemInfo::vendorIdentifier(); }

}  // namespace

UserDataManager& UserDataManager::SharedInstance() {
  std::unique_ptr<UserDataManager>& instance = UserDataManagerSlot();
  // The slot is filled only once the constructor has returned. Code run by the constructor must
  // therefore not call SharedInstance(): it would find the slot still empty and start building
  // another manager.
  if (!instance) instance = std::make_unique<UserDataManager>();
  return *instance;
}

// References obtained earlier dangle after this. A later SharedInstance() call builds a manager
// without a player, and its constructor advances the play-session counter again.
void UserDataManager::OnApplicationQuit() { UserDataManagerSlot().reset(); }

UserDataManager::UserDataManager() {
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&UserDataManager::UpdateUserInfo>(this, T::UpdateUserInfoNotification);
  center.AddObserver<&UserDataManager::OnUserContentLoadingFinished>(
      this, VCWebNotifications::UserContentLoadingFinished);
  center.AddObserver<&UserDataManager::OnUserImageUpdated>(this, T::UserImageUpdatedNotification);
  RegisterFriendObservers();

  AdditionalDeviceInfo.IdentifierForVendor = SystemInfo::deviceUniqueIdentifier();

  PlayerPrefsStore& prefs = PlayerPrefs::Store();
  // The stored number is that of the next session. With nothing stored, this session is 1 and 2 is
  // written; the next construction reads 2 and writes 3.
  playSessionsCount_ = prefs.HasKey(kPlaySessionsKey) ? prefs.GetInt(kPlaySessionsKey, 1) : 1;
  prefs.SetInt(kPlaySessionsKey, playSessionsCount_ + 1);
}

// The street-credit timers call back into this object, so they must not outlive it.
UserDataManager::~UserDataManager() { ClearTimers(); }

std::shared_ptr<User> UserDataManager::User() {
  // Never returns null: with no player installed it makes a blank one, bypassing SetUser() and
  // thus its reports, device identity update and team loading. A non-null user_ is therefore no
  // proof of a log-in, and UpdateIgnoredList() tests the id as well. The :: is needed because User
  // alone names this method inside the class.
  if (!user_) user_ = std::make_shared<::User>();
  return user_;
}

// --- Settings --------------------------------------------------------------------------------

UserSettings& UserDataManager::userSettings() {
  // Read from the preferences on first use and then kept. The caller gets a reference to the kept
  // copy, so a change takes effect at once but lasts beyond this run only after
  // SaveUserSettings().
  if (!settings_) {
    const std::string text = PlayerPrefs::Store().GetString(kSettingsKey);
    if (!text.empty()) settings_ = SettingsFromText(text);
    // Reached with an empty text, which simply means nothing was stored, or with an unreadable
    // one, which is logged. The defaults are set in memory only; the stored text stays until the
    // next save.
    if (!settings_) {
      if (!text.empty()) {
        JUVLog::Error("UserDataManager: the stored settings cannot be read; the defaults apply");
      }
      settings_ = UserSettings{};
    }
  }
  return *settings_;
}

void UserDataManager::SaveUserSettings() {
  // Settings that were never loaded cannot have been changed, so there is nothing to write.
  if (!settings_) return;
  const std::string text = JSONHelper::ToJson(SettingsToJson(*settings_));
  // Writing an empty text would wipe the earlier settings, and the next start would take it as
  // nothing stored.
  if (text.empty()) return;
  PlayerPrefs::Store().SetString(kSettingsKey, text);
}

// --- Device identity -------------------------------------------------------------------------

std::shared_ptr<DeviceInfo> UserDataManager::GetStoredDeviceInfo(std::optional<Error>* error) {
  // Has three outcomes, which callers must tell apart: an identity, null with the error set when
  // stored text exists but cannot be read, and null without an error when there is no identity at
  // all. The legacy service is asked only when no text is stored, so unreadable text never falls
  // back to it.
  const std::string text = PlayerPrefs::Store().GetString(DeviceInfo::kPreferenceKey);
  if (!text.empty()) {
    auto stored = std::make_shared<::DeviceInfo>();
    try {
      // Thrown so that excessive depth ends in the same handler as a parse failure or a bad
      // member.
      if (const auto deep = BoundedJson::DepthError(text, "the stored device identity")) {
        throw std::runtime_error(*deep);
      }
      const auto json = nlohmann::ordered_json::parse(text);
      from_json(json, *stored);
      return stored;
    } catch (const std::exception& failure) {
      JUVLog::Error(std::string("UserDataManager: the stored device identity cannot be read: ") +
                    failure.what());
      if (error) *error = PlayerStoreError("the stored device identity cannot be read");
      return nullptr;
    }
  }
  std::shared_ptr<::DeviceInfo> legacy =
      ServiceSlot<VCLegacyIdentityService>::Get().GetLegacyDeviceInfo();
  if (!legacy) return nullptr;
  // The legacy record's two device ids are replaced with those of the device now running; its
  // other members are kept.
  legacy->UnityDeviceID = Security::UnityDeviceIdentifier();
  legacy->IOSDeviceID = VendorIdentifier();
  return legacy;
}

std::optional<Error> UserDataManager::initializeDeviceInfo() {
  std::optional<Error> error;
  DeviceInfo = GetStoredDeviceInfo(&error);
  // Leaves before anything is created or stored. Going on would treat the player as new and write
  // a fresh identity over the one that could not be read.
  if (error) return error;
  if (DeviceInfo) {
    newUser_ = false;
  } else {
    newUser_ = true;
    DeviceInfo = std::make_shared<::DeviceInfo>();
    DeviceInfo->UnityDeviceID = Security::UnityDeviceIdentifier();
    DeviceInfo->IOSDeviceID = VendorIdentifier();
    DeviceInfo->AndroidAdvertisingID.reset();
    // Stands in until SetUser() or SetUserID() brings the real id through
    // UpdateDeviceInfoWithUserId().
    DeviceInfo->UserID = std::string(T::PlaceholderUserID);
    DeviceInfo->LastUsed = std::chrono::system_clock::now();
    DeviceInfo->InsertOrUpdate();
  }
  DeviceInfo->LastUsed = std::chrono::system_clock::now();
  return std::nullopt;
}

bool UserDataManager::IsNewUser() {
  // The stored identity is looked up at most once; after that newUser_ alone answers. A legacy
  // identity counts as found too.
  if (!newUser_ && !deviceInfoChecked_) {
    std::optional<Error> error;
    const bool found = GetStoredDeviceInfo(&error) != nullptr;
    deviceInfoChecked_ = true;
    // Unreadable stored text is still a stored identity: the player is not new.
    if (!found && !error) newUser_ = true;
  }
  return newUser_;
}

void UserDataManager::UpdateDeviceInfoWithUserId() {
  if (!DeviceInfo) {
    JUVLog::Error("UserDataManager: no device identity to take the user id");
    return;
  }
  DeviceInfo->UserID = User()->UserID;
  DeviceInfo->InsertOrUpdate();
}

std::optional<std::string> UserDataManager::GetUserID() {
  // The device identity has precedence over the installed player, so for a new player this returns
  // the placeholder id until a real one is set.
  if (DeviceInfo) return DeviceInfo->UserID;
  if (user_) return user_->UserID;
  return std::nullopt;
}

void UserDataManager::SetUserID(const std::string& userId) {
  // The id must be on the user first, because the next call copies it from there into the device
  // identity.
  User()->UserID = userId;
  UpdateDeviceInfoWithUserId();
}

// --- Installing and clearing ----------------------------------------------------------------

void UserDataManager::SetUser(std::shared_ptr<::User> user) {
  // Installing the same object again does nothing, so the team is not loaded a second time.
  if (user == user_) return;
  user_ = std::move(user);
  // Removing the player ends here: previousUserId_ and the device identity keep the old id. Thus
  // "1", then null, then "1" again keeps the ignore list, while "1", then null, then "2" empties
  // it.
  if (!user_) return;
  if (previousUserId_ && *previousUserId_ != user_->UserID) {
    // Another account: what was kept for the previous player is not this one's.
    ignoreList_.clear();
    PendingMissionUpdates.clear();
  }
  previousUserId_ = user_->UserID;
  ErrorPlatform& reports = ErrorPlatform::SharedInstance();
  reports.SetUserID(user_->UserID);
  reports.AddCustomData(std::string(T::UsernameReportKey), user_->Username());
  // Reads the id through User(), so user_ must already be the new player.
  UpdateDeviceInfoWithUserId();
  LoadUserTeam();
}

void UserDataManager::ClearData() {
  DropUserTeam();
  // With null this returns before the steps for a new player, so the team dropped above is not
  // loaded again.
  SetUser(nullptr);
  ClearTimers();
}

void UserDataManager::ClearTimers() {
  for (auto& [key, timer] : repairTimers_) timer.Delete();
  repairTimers_.clear();
  // A pending street-credit post would otherwise report for a player who is gone.
  for (UnityTimerToken& token : streetCreditTimers_) token.Delete();
  streetCreditTimers_.clear();
  // This raw pointer refers to a timer of one of the tokens just cleared.
  streetCreditTimer_ = nullptr;
}

void UserDataManager::DataUpdate() {
  PlayerStoreService& store = ServiceSlot<PlayerStoreService>::Get();
  // A copy of the list, so the loop stays valid if an update adds or removes cars; the shared
  // pointers keep each car alive meanwhile.
  const std::vector<std::shared_ptr<UserCar>> cars = User()->Cars;
  for (const std::shared_ptr<UserCar>& car : cars) store.UpdateUserCarData(car);
}

void UserDataManager::OnUserContentLoadingFinished() {
  if (!user_) return;
  // Copied for the same reason as in DataUpdate(): restarting a delivery may reach code that
  // changes the player's cars.
  const std::vector<std::shared_ptr<UserCar>> cars = user_->Cars;
  for (const std::shared_ptr<UserCar>& car : cars) {
    if (car && car->IsBeingDelivered()) {
      PlayerDelivery::Get().RestartDelivery(car->CreateDeliveryService());
    }
  }
}

void UserDataManager::NotifyObservers(std::string_view key, const Json& oldValue,
                                      const Json& newValue) {
  // One notification serves every kind of change; observers tell them apart by the key entry.
  Json info = Json::object();
  info[T::ChangedKeyEntry] = std::string(key);
  info[T::OldValueEntry] = oldValue;
  info[T::NewValueEntry] = newValue;
  NSNotificationCenter::DefaultCenter().PostNotification(T::UserDataChangedNotification,
                                                         std::move(info));
}

// --- Street credits, profile and licence ------------------------------------------------------

void UserDataManager::PostStreetCreditsUpdate() {
  // Fired timers leave the list; the earlier timers still fire, only the handle moves on.
  std::erase_if(streetCreditTimers_, [](const UnityTimerToken& token) {
    return !token || !token->IsValid() || token->IsDeleted();
  });
  UnityTimerToken token =
      UnityTimer::StartTimer([this] { FinishStreetCreditsPost(); }, T::StreetCreditsPostDelayMs);
  // Taken before the move below, which leaves the token empty.
  streetCreditTimer_ = token.Get();
  if (token) streetCreditTimers_.push_back(std::move(token));
}

void UserDataManager::FinishStreetCreditsPost() {
  // The total is read when the timer fires, not when it was started, so credits earned during the
  // delay are included.
  PlayerMissionEngine::Get().VerifyAndPostMissionNotification(
      std::string(T::StreetCreditsEventName), 0, std::string(T::StreetCreditsValueName),
      static_cast<float>(User()->StreetCredits));
  if (streetCreditTimer_) {
    streetCreditTimer_->Delete();
    streetCreditTimer_ = nullptr;
  }
}

void UserDataManager::UpdateUserInfo() {
  const std::shared_ptr<::User> user = User();
  // The outcome is not looked at: the success handler is empty and there is no failure handler.
  VCWebRequests::UpdateUserInfo(user->UserID, user->StatusMessage, user->ImgVersion,
                                [](const Json&) {}, nullptr);
}

void UserDataManager::OnUserImageUpdated() {
  // The team block keeps the member rows; without a loaded team there is nothing to update.
}

void UserDataManager::UpdateUserDriverLicense(std::function<void(const Json&)> success,
                                              std::function<void(const Error&)> failure) {
  VCWebRequests::UpdateUserLicenseInfo(
      [success = std::move(success)](const Json& reply) {
        // Fetched anew and not captured as this, because the manager may have been replaced by the
        // time the reply arrives.
        UserDataManager& store = UserDataManager::SharedInstance();
        const std::shared_ptr<::User> user = store.User();
        // A reply without the date leaves the earlier one in place; the points below change either
        // way.
        if (reply.is_object() && reply.contains(T::LastEditDateKey)) {
          user->DateLastEditedUsername = DictionaryExtension::GetDate(reply, T::LastEditDateKey);
        }
        GameSettings& settings = StaticDataManager::SharedInstance().GameSettings();
        if (!store.ExtraLoginInfo) store.ExtraLoginInfo = std::make_shared<::ExtraLoginInfo>();
        // The first completion earns points and each later edit costs some. With a reward of 10
        // and a cost of 3, a player with 5 points goes to 15 the first time and to 12 on the next
        // edit.
        if (store.ExtraLoginInfo->LicenseInfoComplete) {
          user->SetPoints(user->Points() - settings.EditUsernameCostPoints);
        } else {
          user->SetPoints(user->Points() + settings.LicenseCompletePoints);
          store.ExtraLoginInfo->LicenseInfoComplete = true;
        }
        // Called last, so the caller's handler already sees the new points and completion mark.
        if (success) success(reply);
      },
      std::move(failure));
}

// --- Daily counters -------------------------------------------------------------------------

void UserDataManager::SetDailyCounterResetDate() {
  using namespace std::chrono;
  const GameTimer::DateTime now = GameTimer::SharedInstance().GetDateTime();
  // The reset is at 08:00 on the game timer's clock. At 07:30, and at 08:00 exactly, it is today's
  // 08:00; at 08:01 it is tomorrow's.
  const GameTimer::DateTime candidate = floor<days>(now) + hours(8);
  dailyResetDate_ =
      GameTimer::SharedInstance().GetDateTime() <= candidate ? candidate : candidate + days(1);
}

// --- Ignore list ------------------------------------------------------------------------------

void UserDataManager::UpdateIgnoredList() {
  // A blank player made by User() passes the null test, so the id is tested as well.
  if (!user_ || user_->UserID.empty()) return;
  VCWebFriendsRequests::GetIgnoreListForUserID(
      user_->UserID,
      [requester = user_->UserID](const Json& reply) {
        UserDataManager& store = UserDataManager::SharedInstance();
        // A reply for an account that is no longer signed in belongs to nobody now.
        if (!store.user_ || store.user_->UserID != requester) {
          JUVLog::Warning("UserDataManager: an ignore list reply for another account is dropped");
          return;
        }
        if (!reply.is_array()) {
          JUVLog::Warning("UserDataManager: the ignore list reply is no list; nothing is added");
          return;
        }
        // The list survives a reload, so a later log-in sends ids the list already holds.
        for (const Json& entry : reply) {
          // Entries that are not texts are skipped; the others are still added.
          if (entry.is_string()) store.IgnoreUserID(entry.get<std::string>());
        }
      },
      nullptr);
}

void UserDataManager::IgnoreUserID(const std::string& userId) {
  // Keeps each id in the list once, which lets UnIgnoreUserID() stop at the first match. Without
  // this test, a repeated id would stay ignored after one removal.
  if (!IsUserIdIgnored(userId)) ignoreList_.push_back(userId);
}

void UserDataManager::UnIgnoreUserID(const std::string& userId) {
  const auto it = std::find(ignoreList_.begin(), ignoreList_.end(), userId);
  if (it != ignoreList_.end()) ignoreList_.erase(it);
}

bool UserDataManager::IsUserIdIgnored(const std::string& userId) const {
  return std::find(ignoreList_.begin(), ignoreList_.end(), userId) != ignoreList_.end();
}
