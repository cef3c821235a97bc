/*
 * Collects breadcrumbs, custom data and a user id, and turns each reported error into one JSON
 * report posted to a configured address. ReportException and ReportError lead to ProcessException,
 * where BuildReport assembles the report and PostException hands it to the sender, which is
 * PostWithWebRequest unless another is given. A mutex guards the collected state and the settings,
 * and is released before hooks or the sender run. Initialize must run before the first report,
 * since it reads the address.
 */
#include "foundation/ios_error_reporter.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/reachability.h"
#include "engine/settings.h"
#include "engine/system_info.h"
#include "engine/web_request.h"
#include "foundation/game_timer.h"
#include "foundation/json_helper.h"

namespace {

// Key texts of the crash-report service's format.
constexpr const char* kClientKey = "client";
constexpr const char* kClientNameKey = "name";
constexpr const char* kClientName = "velocare-client";
constexpr const char* kClientVersionKey = "version";
constexpr const char* kClientVersion = "1.0";
constexpr const char* kRequestKey = "request";
constexpr const char* kCustomDataKey = "custom_data";
constexpr const char* kExceptionKey = "exception";
constexpr const char* kMessageKey = "message";
constexpr const char* kFullTextKey = "full_text";
constexpr const char* kSourceKey = "source";
constexpr const char* kMethodKey = "method";
constexpr const char* kEnvironmentKey = "environment";

// The full text: message, separator, then the trace with its line ends normalised.
constexpr std::string_view kFullTextSeparator = "\n";
constexpr std::string_view kTraceLineEnd = "\r\n";
constexpr std::string_view kStrayReturn = "\r";

}  // namespace

DeviceFacts DeviceFacts::FromEngine() {
  DeviceFacts facts;
  facts.memoryMB = static_cast<float>(SystemInfo::systemMemorySize());
  facts.deviceType = SystemInfo::deviceModel();
  facts.appVersion = Settings::GetString("app.version", VELOCARE_VERSION);
  facts.appName = Settings::GetString("app.name", "Velocare");
  facts.osVersion = SystemInfo::operatingSystem();
  const NetworkReachability reach = Application::internetReachability();
  // At most one of the two flags is true; both are false when the device is on neither kind of
  // network.
  facts.wifiReachable = reach == NetworkReachability::ReachableViaLocalAreaNetwork;
  facts.mobileNetworkReachable = reach == NetworkReachability::ReachableViaCarrierDataNetwork;
  facts.screenWidth = Screen::width();
  facts.screenHeight = Screen::height();
  facts.locationServicesEnabled = Settings::GetBool("device.location_services", false);
  facts.languages = SystemInfo::systemLanguage();
  facts.locale = Settings::GetString("device.locale", "en_US");
  return facts;
}

IosErrorReporter::IosErrorReporter()
    : IosErrorReporter(&PostWithWebRequest, &DeviceFacts::FromEngine) {}

IosErrorReporter::IosErrorReporter(Sender sender, std::function<DeviceFacts()> facts)
    : sender_(std::move(sender)), facts_(std::move(facts)) {}

void IosErrorReporter::Initialize() {
  std::lock_guard lock(mutex_);
  serviceKey_ = Settings::GetString("crash.service_key", "");
  // A missing setting reads as an empty address, which turns sending off: Sends returns false and
  // PostException drops the report.
  url_ = Settings::GetString("crash.url", "");
}

void IosErrorReporter::SetSdkHooks(SdkHooks hooks) {
  std::lock_guard lock(mutex_);
  hooks_ = std::move(hooks);
}

void IosErrorReporter::SetUserID(const std::string& id) {
  std::lock_guard lock(mutex_);
  userId_ = id;
}

void IosErrorReporter::AddBreadCrumb(const std::string& text) {
  std::function<void(const std::string&)> hook;
  {
    std::lock_guard lock(mutex_);
    if (!breadcrumbs_) {
      breadcrumbs_.emplace();
      nextBreadcrumb_ = 0;
    }
    (*breadcrumbs_)[nextBreadcrumb_] = text;
    // Wraps to 0 after the last slot, so this index names the slot written longest ago once the
    // ring is full.
    nextBreadcrumb_ = (nextBreadcrumb_ + 1) % kBreadcrumbSlots;
    // The hook is copied under the lock and called after its release, so a slow hook does not
    // block other threads and a hook may itself call the reporter.
    hook = hooks_.leaveBreadcrumb;
  }
  if (hook) hook(text);
}

void IosErrorReporter::AddCustomData(const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex_);
  if (!customData_) customData_ = nlohmann::ordered_json::object();
  (*customData_)[key] = value;
}

void IosErrorReporter::ReportEvent(const std::string& tag) {
  std::function<void(const std::string&)> hook;
  {
    std::lock_guard lock(mutex_);
    hook = hooks_.sendCustomEvent;
  }
  if (hook) hook(tag);
}

void IosErrorReporter::FlushLogs() {
  std::function<void()> hook;
  {
    std::lock_guard lock(mutex_);
    if (customData_) *customData_ = nlohmann::ordered_json::object();
    // The write position stays where it is; with every slot blank, the order of later breadcrumbs
    // is not affected.
    if (breadcrumbs_) breadcrumbs_->fill(std::string());
    hook = hooks_.flushLogs;
  }
  if (hook) hook();
}

void IosErrorReporter::ReportException(const CaughtException& error) {
  ProcessException(error.message, error.stackTrace, error.source, error.method);
}

void IosErrorReporter::ReportException(const std::string& message, const std::string& stackTrace,
                                       const std::string& source, const std::string& method) {
  ProcessException(message, stackTrace, source, method);
}

void IosErrorReporter::ReportError(const std::string& message, const ErrorTrace& trace) {
  // Checked first so that the trace is not turned into text when nothing would be sent.
  // ReportException has its texts already and leaves the check to PostException.
  if (!Sends()) return;
  ProcessException(message, trace.Text(), trace.Source(), trace.Method());
}

bool IosErrorReporter::Sends() const {
  std::lock_guard lock(mutex_);
  return !url_.empty() && sender_;
}

std::string IosErrorReporter::BreadcrumbTextLocked() const {
  std::string text;
  // Walks from the oldest slot to the newest and puts each in front of the text, so the newest
  // comes first. A full ring of three written a, b, c gives "c", "b", "a" on separate lines.
  // Unused slots add empty lines: a alone gives "a" and two line ends.
  for (size_t i = 0; i < kBreadcrumbSlots; ++i) {
    const std::string& slot =
        breadcrumbs_ ? (*breadcrumbs_)[(nextBreadcrumb_ + i) % kBreadcrumbSlots] : std::string();
    text = i == 0 ? slot : slot + "\n" + text;
  }
  return text;
}

std::string IosErrorReporter::BreadcrumbText() {
  std::lock_guard lock(mutex_);
  return BreadcrumbTextLocked();
}

nlohmann::ordered_json IosErrorReporter::BuildReport(const std::string& message,
                                                     const std::string& stackTrace,
                                                     const std::string& source,
                                                     const std::string& method) {
  // The device facts and the clock are read before the lock is taken, so these outside calls do
  // not run while the mutex is held.
  const DeviceFacts facts = facts_ ? facts_() : DeviceFacts{};
  const std::string now = GameTimer::UtcText(GameTimer::SharedInstance().GetDateTime());
  std::lock_guard lock(mutex_);
  using json = nlohmann::ordered_json;
  const json custom = customData_ ? *customData_ : json::object();

  json report = json::object();
  report[kClientKey] = {{kClientNameKey, kClientName}, {kClientVersionKey, kClientVersion}};
  report[kRequestKey] = {{kCustomDataKey, custom}};

  std::string full = std::string(message) + std::string(kFullTextSeparator) +
                     ReportText::ReplaceAll(stackTrace, kTraceLineEnd, kFullTextSeparator);
  // Stray returns go second: the trace "a\r\nb\rc" becomes "a\nb\rc" above and "a\nb\nc" here. In
  // the other order each "\r\n" would turn into two line ends.
  full = ReportText::ReplaceAll(std::move(full), kStrayReturn, kFullTextSeparator);
  report[kExceptionKey] = {
      {kMessageKey, message}, {kFullTextKey, full}, {kSourceKey, source}, {kMethodKey, method}};

  json environment = json::object();
  environment["memory_mb"] = facts.memoryMB;
  environment["device_type"] = facts.deviceType;
  environment["app_version"] = facts.appVersion;
  environment["app_name"] = facts.appName;
  environment["os_version"] = facts.osVersion;
  environment["wifi_reachable"] = facts.wifiReachable;
  environment["mobile_network_reachable"] = facts.mobileNetworkReachable;
  environment["screen_width"] = facts.screenWidth;
  environment["screen_height"] = facts.screenHeight;
  // Written as JSON null until SetUserID has been called, so the field is present in each report.
  environment["user_id"] = userId_ ? json(*userId_) : json(nullptr);
  environment["location_services"] = facts.locationServicesEnabled;
  environment["languages"] = facts.languages;
  environment["locale"] = facts.locale;
  environment["date"] = now;
  // The mutex is already held here, so the variant that does not lock is needed.
  environment["breadcrumbs"] = BreadcrumbTextLocked();
  environment["handled"] = true;
  // A custom entry never replaces a device fact of the same name.
  for (const auto& [key, value] : custom.items()) {
    // A custom "locale" is left out here because the device's value is already set, yet it still
    // appears in the request's custom data. This loop must therefore stay after the last device
    // field.
    if (!environment.contains(key)) environment[key] = value;
  }
  report[kEnvironmentKey] = std::move(environment);
  return report;
}

void IosErrorReporter::ProcessException(const std::string& message, const std::string& stackTrace,
                                        const std::string& source, const std::string& method) {
  PostException(BuildReport(message, stackTrace, source, method));
}

void IosErrorReporter::PostException(const nlohmann::ordered_json& report) {
  // Copied under the lock so that the address and the key belong together, and the lock is not
  // held during the send.
  std::string url, key;
  {
    std::lock_guard lock(mutex_);
    url = url_;
    key = serviceKey_;
  }
  if (url.empty() || !sender_) return;
  const std::optional<std::string> body = JSONHelper::DictionaryToJsonString(report);
  // A report that cannot be turned into text is dropped without a send.
  if (!body || body->empty()) return;
  // The length is the size of the string in bytes, not characters, which is what the header
  // counts.
  const Headers headers = {{"Content-Length", std::to_string(body->size())},
                           {"Content-Type", std::string(kMediaType)},
                           {std::string(kServiceKeyHeader), key}};
  sender_(url, *body, headers);
}

void IosErrorReporter::PostWithWebRequest(const std::string& url, const std::string& body,
                                          const Headers& headers) {
  // The report carries the service key: it travels in the clear only to this machine.
  if (!WebUrl::IsAllowedAddress(url)) {
    std::fprintf(stderr, "error reporter: refusing to post a report to %s (https required)\n",
                 url.c_str());
    return;
  }
  // Fire and forget: the transfer keeps itself alive until it ends; nobody reads the result.
  WebRequest::Post(url, body, headers);
}
