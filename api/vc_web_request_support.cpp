/*
 * Turns an operation's Call into a queued JSON request and gives the reply handlers common ways to
 * read what comes back. Queue makes the request, sets its bypass codes and hands it the finished
 * address, after which the outcome reaches the Call's own callbacks. Soft, Strict and StrictInt
 * are meant for those callbacks, and the last two throw ReplyShapeError. Player and device data
 * come from the store service on each call, so no copy is kept here. The end of the file supplies
 * device facts and decides when a friend sync is due.
 */
#include "api/vc_web_request_support.h"

#include <cmath>
#include <ctime>
#include <limits>
#include <memory>

#include "api/vc_web_services.h"
#include "engine/reachability.h"
#include "engine/settings.h"
#include "foundation/game_timer.h"
#include "foundation/string_x.h"
#include "foundation/notification_center.h"
#include "model/user.h"
#include "net/juv_network_constants.h"
#include "net/vc_network_domain_request_helper.h"
#include "net/vc_system_settings.h"

namespace VCWebRequestSupport {

std::string URLFor(std::string_view path, const std::vector<std::string>& segments) {
  std::string url = VCSystemSettings::SharedInstance().ServerURL();
  // Drops one trailing slash so that the next line can add its own: "base/" with path "race/last"
  // and segment "42" gives "base/race/last/42".
  if (!url.empty() && url.back() == '/') url.pop_back();
  url += '/';
  url += path;
  for (const std::string& segment : segments) {
    url += '/';
    url += StringX::EncodePathSegment(segment);
  }
  return url;
}

std::optional<std::string> QueueName(QueueKind kind) {
  switch (kind) {
    case QueueKind::Parallel:
      return std::string(JUVNetworkConstants::ParallelRequestQueueName);
    case QueueKind::DefaultNamed:
      return std::string(JUVNetworkConstants::DefaultRequestQueueName);
    case QueueKind::Default:
      break;
  }
  // Default ends here: no name is passed, which differs from DefaultNamed, where the default
  // queue's name is passed.
  return std::nullopt;
}

std::shared_ptr<JUVJSONRequest> Queue(Call call) {
  const std::shared_ptr<JUVJSONRequest> request =
      VCNetworkDomainRequestHelper::CreateJSONRequest(false);
  // The codes must be in place before the request is queued. An empty list skips the setter and
  // leaves the request's own setting alone.
  if (!call.bypassCodes.empty()) {
    request->SetRetryOrRestartBypassErrorCodes(std::move(call.bypassCodes));
  }
  request->QueueRequest(URLFor(call.path, call.segments), std::move(call.method),
                        std::move(call.post), std::move(call.success), std::move(call.failure),
                        call.retryOrRestart, QueueName(call.queue));
  return request;
}

VCPlayerStoreService& PlayerStore() { return ServiceSlot<VCPlayerStoreService>::Get(); }

std::shared_ptr<DeviceInfo> ReadyDeviceInfo(std::optional<Error>& error) {
  std::shared_ptr<DeviceInfo> device = PlayerStore().GetDeviceInfo();
  if (!device) {
    // The record is looked up again after initialising and may still be null with no error set, so
    // callers must check both results.
    error = PlayerStore().InitializeDeviceInfo();
    if (error) return nullptr;
    device = PlayerStore().GetDeviceInfo();
  }
  return device;
}

void QueuePlain(std::string_view path, Json post, bool retryOrRestart,
                JUVJSONRequestSuccessBlock success, JUVJSONRequestFailedBlock failure,
                std::vector<int32_t> bypassCodes) {
  Queue({.path = path,
         .post = std::move(post),
         .retryOrRestart = retryOrRestart,
         .bypassCodes = std::move(bypassCodes),
         .success = std::move(success),
         .failure = std::move(failure)});
}

Json WithUserID(Json post) {
  return VCNetworkDomainRequestHelper::UserDictionaryWithPostData(std::move(post));
}

std::optional<std::string> PlayerID() {
  const std::shared_ptr<User> user = PlayerStore().SignedInUser();
  if (!user) return std::nullopt;
  return user->UserID;
}

const Json& Soft(const Json& reply) {
  // Static, because the caller gets a reference that has to outlive this call.
  static const Json empty = Json::object();
  return reply.is_object() ? reply : empty;
}

const Json& Strict(const Json& reply, std::string_view operation) {
  if (!reply.is_object()) {
    throw ReplyShapeError(std::string(operation) + ": the reply is " + reply.type_name() +
                          ", not a dictionary");
  }
  return reply;
}

std::optional<int32_t> StrictInt(const Json& dictionary, std::string_view key,
                                 std::string_view operation) {
  const auto it = dictionary.find(key);
  if (it == dictionary.end()) return std::nullopt;
  // The unsigned case is tested first because is_number_integer is also true for unsigned values.
  // 3000000000 enters here, exceeds 2147483647 and falls through to the throw, while -5 takes the
  // second branch. A fraction, a text or a null member throws too; only an absent key gives none.
  if (it->is_number_unsigned()) {
    if (it->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
      return static_cast<int32_t>(it->get<uint64_t>());
    }
  } else if (it->is_number_integer()) {
    const auto value = it->get<int64_t>();
    if (value >= std::numeric_limits<int32_t>::min() &&
        value <= std::numeric_limits<int32_t>::max()) {
      return static_cast<int32_t>(value);
    }
  }
  throw ReplyShapeError(std::string(operation) + ": '" + std::string(key) +
                        "' is not a 32-bit whole number");
}

void PostReply(std::string_view notification, const Json& reply) {
  if (reply.is_object()) {
    NSNotificationCenter::DefaultCenter().PostNotificationWithDictionary(notification, reply);
  } else {
    NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(notification, reply);
  }
}

}  // namespace VCWebRequestSupport

int32_t VCDeviceFactsService::InternetReachability() {
  // The engine reads the setting (none, carrier, wifi); the number is its state's.
  return static_cast<int32_t>(Application::internetReachability());
}

std::string VCDeviceFactsService::CultureName() {
  return Settings::GetString("device.culture", "en-US");
}

int32_t VCDeviceFactsService::UtcOffsetMinutes() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_gmtoff is in seconds east of UTC and includes daylight saving: 19800 gives 330, and -12600
  // gives -210.
  return static_cast<int32_t>(local.tm_gmtoff / 60);
}

bool VCFriendSyncService::Due(std::optional<double> lastSync, double now) {
  // No earlier sync means one is due at once.
  if (!lastSync) return true;
  const double hours = (now - *lastSync) / 3600.0;
  // Whole hours, as the clock counts them; a clock that went back counts as none.
  return std::isfinite(hours) && hours >= 0 && static_cast<int64_t>(hours) > kHoursBetweenSyncs;
}

double VCFriendSyncService::Now() { return GameTimer::SharedInstance().GetTime(); }
