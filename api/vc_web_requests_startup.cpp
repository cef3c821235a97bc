// Start-up and log-in operations: server time and address moves, the log-in with its car pages,
// restore, the static data and localisation archives, socket addresses, the static version check.
#include <cmath>
#include <limits>
#include <memory>

#include "api/vc_web_constants.h"
#include "api/vc_web_request_support.h"
#include "api/vc_web_requests.h"
#include "api/vc_web_services.h"
#include "engine/localization.h"
#include "foundation/archive_unpacker.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "foundation/local_storage_util.h"
#include "foundation/notification_center.h"
#include "model/device_info.h"
#include "model/device_info_business.h"
#include "model/extra_login_info.h"
#include "model/user.h"
#include "net/juv_file_download_request.h"
#include "net/juv_json_request.h"
#include "net/vc_network_domain_request_helper.h"
#include "net/vc_system_settings.h"
#include "records/store_file.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_package.h"

using Json = nlohmann::ordered_json;
namespace Keys = VCWebKeys;
namespace Paths = VCWebPaths;
namespace Texts = VCWebTexts;
namespace Notes = VCWebNotifications;
using namespace VCWebRequestSupport;

namespace {

// Address moves since the last server-time reply that was posted.
int addressMovesInARow = 0;

void PostName(std::string_view name) { NSNotificationCenter::DefaultCenter().PostNotification(name); }

// Queues a file download whose bytes go to `unpack`; a refused archive or a failed transfer posts
// `failure`.
void QueueArchive(const std::string& url, QueueKind queue, std::string_view success,
                  std::string_view failure,
                  std::function<std::optional<Error>(std::span<const uint8_t>)> unpack) {
  auto request = std::make_shared<JUVFileDownloadRequest>();
  VCNetworkDomainRequestHelper::ApplyHTTPSettings(*request);
  const std::string successName(success);
  const std::string failureName(failure);
  request->QueueRequest(
      url,
      [unpack, successName, failureName](MemoryStream& bytes) {
        if (const std::optional<Error> error = unpack(bytes.ToArray())) {
          JUVLog::Error("VCWebRequests: archive refused: " + error->LocalizedDescription());
          PostName(failureName);
          return;
        }
        PostName(successName);
      },
      [failureName](const Error&) { PostName(failureName); }, true, QueueName(queue));
}

}  // namespace

void VCWebRequests::InstallServerTimeRequester() {
  GameTimer::SharedInstance().SetServerTimeRequester([] { GetServerTime(); });
}

void VCWebRequests::GetServerTime() {
  Json post = Json::object();
  post[Keys::ClientVersion] = JUVRequestSigning::ClientVersion();
  post[Keys::StaticDataVersion] =
      StaticDataLibraryManager::SharedInstance().CurrentStaticDataVersion().value_or("");
  post[Keys::ServerLanguage] = ServiceSlot<VCLanguageService>::Get().GetLanguageForServer();
  post[Keys::DeviceModel] = DeviceInfoBusiness::DeviceModel();
  post[Keys::Platform] = Texts::Platform;
  Queue({.path = Paths::ServerTime,
         .post = std::move(post),
         .retryOrRestart = true,
         .success =
             [](const Json& reply) {
               if (reply.is_object() && reply.contains(Keys::NewServerAddress)) {
                 const Json& address = reply[Keys::NewServerAddress];
                 if (addressMovesInARow >= Texts::MaxServerAddressMoves) {
                   JUVLog::Error("VCWebRequests: the server moved its address " +
                                 std::to_string(addressMovesInARow) +
                                 " times in a row; the next move is refused");
                 } else if (!address.is_string() ||
                            !VCSystemSettings::SharedInstance().SetServerURL(
                                address.get<std::string>())) {
                   JUVLog::Error("VCWebRequests: the server named an unusable address; it is "
                                 "refused");
                 } else {
                   ++addressMovesInARow;
                   GetServerTime();
                   return;
                 }
               }
               addressMovesInARow = 0;
               PostReply(Notes::NetworkConnectedSuccess, reply);
             },
         .failure = [](const Error&) {}});
}

std::pair<std::string, std::string> VCWebRequests::SetCurrentLocale(const std::string& cultureName) {
  std::vector<std::string> parts;
  std::string part;
  for (const char c : cultureName) {
    if (c == '_' || c == '-' || c == ' ') {
      if (!part.empty()) parts.push_back(std::move(part));
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(std::move(part));
  if (parts.size() == 2) return {parts[0], parts[1]};
  return {std::string(Texts::DefaultLanguage), std::string(Texts::DefaultCountry)};
}

void VCWebRequests::GetFullUserDataForUserID(const std::optional<std::string>& userId,
                                             const std::optional<std::string>& serviceId,
                                             int32_t loginType,
                                             const std::optional<std::string>& referral,
                                             const std::optional<std::string>& facebookId,
                                             const std::optional<std::string>& facebookSecond,
                                             const GameServicesPlayerInfo* playerInfo) {
  Json post = Json::object();
  std::optional<Error> deviceError;
  const std::shared_ptr<DeviceInfo> device = ReadyDeviceInfo(deviceError);
  if (deviceError) {
    JUVLog::Error("VCWebRequests: the log-in is not sent: " + deviceError->LocalizedDescription());
    PostName(Notes::UserDataReceivedFailure);
    return;
  }
  auto text = [](const std::optional<std::string>& value) {
    return value ? Json(*value) : Json(nullptr);
  };
  if (device) {
    post[Keys::EngineDeviceID] = text(device->UnityDeviceID);
    post[Keys::DeviceID] = text(device->IOSDeviceID);
    post[Keys::AdvertisingID] = DeviceInfoBusiness::AdvertiserID(*device);
    post[Keys::UserID] = text(device->UserID);
    if (device->HashedID && !device->HashedID->empty() &&
        ServiceSlot<VCLegacyIdentityService>::Get().LegacyDeviceInfoFound()) {
      post[Keys::HashedID] = *device->HashedID;
    }
    post[Keys::DeviceName] = DeviceInfoBusiness::Name(*device);
    post[Keys::Platform] = Texts::Platform;
    post[Keys::DeviceModel] = DeviceInfoBusiness::Model(*device);
    post[Keys::DeviceVersion] = DeviceInfoBusiness::Version(*device);
    post[Keys::DeviceUDID] = DeviceInfoBusiness::OpenUDID(*device);
    post[Keys::FixedZero] = "0";
    post[Keys::EncodedDeviceID] = DeviceInfoBusiness::EncODIN(*device).value_or("");
  }
  VCDeviceFactsService& facts = ServiceSlot<VCDeviceFactsService>::Get();
  const int32_t reachability = facts.InternetReachability();
  post[Keys::Reachability] = Texts::ReachabilityTexts[reachability >= 0 && reachability <= 2
                                                          ? reachability
                                                          : 0];
  post[Keys::Referral] = referral.value_or("");

  const std::string service = serviceId.value_or("");
  auto identity = [&](std::string_view idKey, std::string_view aliasKey) {
    post[idKey] = service;
    if (playerInfo) post[aliasKey] = playerInfo->PlayerAlias;
    post.erase(std::string(Keys::UserID));
  };
  switch (loginType) {
    case static_cast<int32_t>(ThirdPartyLoginType::GameCenter):
      identity(Keys::GameCenterID, Keys::GameCenterAlias);
      break;
    case static_cast<int32_t>(ThirdPartyLoginType::AmazonGameCircle):
      identity(Keys::GameCircleID, Keys::GameCircleAlias);
      break;
    case static_cast<int32_t>(ThirdPartyLoginType::GooglePlayGames):
      identity(Keys::GooglePlayID, Keys::GooglePlayAlias);
      break;
    default:
      if (facebookId) {
        post[Keys::FacebookID] = *facebookId;
        if (facebookSecond) post[Keys::FacebookSecond] = *facebookSecond;
        post.erase(std::string(Keys::UserID));
      } else if (userId) {
        post[Keys::UserID] = *userId;
      }
      break;
  }

  // The minutes part of the offset (an offset of +05:30 sends 30), as the server expects.
  post[Keys::TimeZone] = std::to_string(facts.UtcOffsetMinutes() % 60);
  const auto [language, country] = SetCurrentLocale(facts.CultureName());
  post[Keys::Locale] = language + std::string(Texts::LocaleSeparator) + country;
  post[Keys::Country] = country;
  post[Keys::LanguageCode] = ServiceSlot<VCLanguageService>::Get().LanguageAbbreviation();

  Queue({.path = Paths::FullUserData,
         .post = std::move(post),
         .retryOrRestart = true,
         .success =
             [](const Json& reply) {
               if (const std::optional<Error> error = PlayerStore().ParseServerResponseObject(reply)) {
                 JUVLog::Error("VCWebRequests: the log-in reply cannot be installed: " +
                               error->LocalizedDescription());
                 PostName(Notes::UserDataReceivedFailure);
                 return;
               }
               ContinueCarPaging();
             },
         .failure = [](const Error&) { PostName(Notes::UserDataReceivedFailure); }});
}

namespace {
struct CarTally {
  std::shared_ptr<User> user;
  std::shared_ptr<ExtraLoginInfo> info;
  int32_t count = 0;
  int32_t total = 0;
  bool complete() const { return !user || count >= total; }
};
CarTally Tally() {
  CarTally tally;
  tally.user = PlayerStore().SignedInUser();
  tally.info = PlayerStore().LoginInfo();
  if (tally.user) {
    tally.count = static_cast<int32_t>(
        std::min<size_t>(tally.user->Cars.size(), std::numeric_limits<int32_t>::max()));
  }
  if (tally.info) tally.total = tally.info->TotalCarsAtLogin;
  return tally;
}
}  // namespace

void VCWebRequests::ContinueCarPaging() { LoadUserCarAdditionalPage(); }

void VCWebRequests::FinishCarPaging() {
  if (PlayerStore().SignedInUser()) PostName(Notes::UserContentLoadingFinished);
  PostName(Notes::UserDataReceivedSuccess);
  PlayerStore().UpdateIgnoredList();
}

std::string VCWebRequests::CarPageProgressText(int32_t carCount, int32_t totalCars,
                                               int32_t pageSize) {
  int64_t pages = 1;
  int64_t page = 0;
  if (pageSize > 0) {
    pages = static_cast<int64_t>(std::ceil(static_cast<double>(totalCars) / pageSize));
    page = static_cast<int64_t>(std::floor(static_cast<double>(carCount) / pageSize));
  } else {
    JUVLog::Warning("VCWebRequests: the car page size is " + std::to_string(pageSize) +
                    "; all cars count as one page");
  }
  const std::string loading = Localization::Exists(Texts::LoadingTextKey)
                                  ? Localization::Get(Texts::LoadingTextKey)
                                  : std::string(Texts::LoadingTextFallback);
  return loading + std::string(Texts::PageProgressOpening) + std::to_string(page) +
         std::string(Texts::PageProgressSeparator) + std::to_string(pages) +
         std::string(Texts::PageProgressClosing);
}

void VCWebRequests::LoadUserCarAdditionalPage() {
  const CarTally tally = Tally();
  if (tally.complete()) {
    FinishCarPaging();
    return;
  }
  const int32_t pageSize = tally.info->LoginUserCarPageSize;
  ServiceSlot<VCLoadingLabelService>::Get().SetLoadingStatusText(
      CarPageProgressText(tally.count, tally.total, pageSize));
  Json post = Json::object();
  post[Keys::UserID] = tally.user->UserID;
  post[Keys::CarCount] = tally.count;
  post[Keys::PageSize] = pageSize;
  const int32_t before = tally.count;
  Queue({.path = Paths::CarPage,
         .post = std::move(post),
         .retryOrRestart = false,
         .success =
             [before](const Json& reply) {
               PlayerStore().ParseLoadUserCarAdditionalPage(reply);
               const CarTally after = Tally();
               if (!after.complete() && after.count <= before) {
                 JUVLog::Error("VCWebRequests: a car page added no car (" +
                               std::to_string(after.count) + " of " +
                               std::to_string(after.total) + "); the log-in fails");
                 PostName(Notes::UserDataReceivedFailure);
                 return;
               }
               ContinueCarPaging();
             },
         .failure = [](const Error&) { PostName(Notes::UserDataReceivedFailure); }});
}

void VCWebRequests::RequestRestore(const std::optional<std::string>& userId) {
  Json post = Json::object();
  if (userId) post[Keys::UserID] = *userId;
  Queue({.path = Paths::Restore,
         .post = std::move(post),
         .retryOrRestart = true,
         .success =
             [](const Json& reply) {
               if (const std::optional<Error> error = PlayerStore().ParseRestoreResponseObject(reply)) {
                 JUVLog::Error("VCWebRequests: the restore reply cannot be read: " +
                               error->LocalizedDescription());
               }
             },
         .failure = [](const Error&) {}});
}

void VCWebRequests::DownloadStaticData(const std::string& url) {
  QueueArchive(url, QueueKind::DefaultNamed, Notes::StaticDataReceivedSuccess,
               Notes::StaticDataReceivedFailure, [](std::span<const uint8_t> bytes) {
                 ArchiveUnpackRequest request;
                 request.archiveBytes = bytes;
                 request.folder = LocalStorageUtil::SharedInstance().GetRawPersistentDataPath();
                 request.allowedNames.assign(records::kStoreFileNames.begin(),
                                             records::kStoreFileNames.end());
                 request.requiredNames = StaticDataPackage::RequiredStoreFileNames();
                 request.limits = ArchiveLimits::FromSettings("static_data");
                 request.nameWithoutFolder = true;
                 return ArchiveUnpacker::Unpack(request);
               });
}

void VCWebRequests::DownloadLatestLocFile(const std::string& url) {
  QueueArchive(url, QueueKind::Parallel, Notes::LocalizationReceivedSuccess,
               Notes::LocalizationReceivedFailure, [](std::span<const uint8_t> bytes) {
                 ArchiveUnpackRequest request;
                 request.archiveBytes = bytes;
                 request.folder = LocalStorageUtil::SharedInstance().GetRawPersistentDataPath();
                 request.everyEntryAs =
                     ServiceSlot<VCLanguageService>::Get().GetCurrentPlayerPrefLanguage() +
                     std::string(Texts::LanguageFileSuffix);
                 return ArchiveUnpacker::Unpack(request);
               });
}

void VCWebRequests::GetSocketServerAddresses() {
  Queue({.path = Paths::SocketAddresses,
         .post = WithUserID(),
         .retryOrRestart = false,
         .success = [](const Json& reply) { PostReply(Notes::SocketServerAddressesReceived, reply); },
         .failure = [](const Error&) { PostName(Notes::SocketServerAddressesFailed); }});
}

void VCWebRequests::RequestGameStaticVersionCheck() {
  Json post = Json::object();
  const std::optional<std::string> version =
      StaticDataLibraryManager::SharedInstance().CurrentStaticDataVersion();
  post[Keys::StaticDataVersion] = version ? Json(*version) : Json(nullptr);
  Queue({.path = Paths::StaticVersion,
         .post = std::move(post),
         .retryOrRestart = false,
         .success =
             [](const Json& reply) {
               if (!reply.is_null()) Strict(reply, "RequestGameStaticVersionCheck");
               NSNotificationCenter::DefaultCenter().PostNotificationWithDictionary(
                   Notes::StaticVersionReceived, reply);
             }});
}
