// The reporter that builds JSON error reports and posts them to the crash-report service: it
// keeps the 16 latest breadcrumbs and the custom data until the next flush, and sends one HTTP
// POST per report, fire and forget, from the network thread. The service's address and key are
// settings (crash.url, crash.service_key); plain http is used only towards a loopback address.
// Thread-safe.
#pragma once

#include <array>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/error_reporter.h"

// Facts about the device that every report carries.
struct DeviceFacts {
  float memoryMB = 0;
  std::string deviceType;
  std::string appVersion;
  std::string appName;
  std::string osVersion;
  bool wifiReachable = false;
  bool mobileNetworkReachable = false;
  int screenWidth = 0;
  int screenHeight = 0;
  bool locationServicesEnabled = false;
  std::string languages;
  std::string locale;

  // From the engine's device facts and the device.* settings.
  static DeviceFacts FromEngine();
};

class IosErrorReporter : public ErrorReporter {
 public:
  static constexpr size_t kBreadcrumbSlots = 16;
  static constexpr std::string_view kServiceKeyHeader = "X-Crash-Report-Key";
  static constexpr std::string_view kMediaType = "application/json";

  using Headers = std::vector<std::pair<std::string, std::string>>;
  // Sends one report body; the default starts a web request.
  using Sender =
      std::function<void(const std::string& url, const std::string& body, const Headers& headers)>;
  // Hooks of the crash SDK the reporter also feeds (breadcrumb, custom event, flush).
  struct SdkHooks {
    std::function<void(const std::string&)> leaveBreadcrumb;
    std::function<void(const std::string&)> sendCustomEvent;
    std::function<void()> flushLogs;
  };

  IosErrorReporter();
  IosErrorReporter(Sender sender, std::function<DeviceFacts()> facts);

  void FlushLogs() override;
  void ReportEvent(const std::string& tag) override;
  void AddCustomData(const std::string& key, const std::string& value) override;
  void AddBreadCrumb(const std::string& text) override;
  void ReportException(const std::string& message, const std::string& stackTrace,
                       const std::string& source, const std::string& method) override;
  void ReportException(const CaughtException& error) override;
  // Reads the trace only when the report is sent (a service address and a sender are set).
  void ReportError(const std::string& message, const ErrorTrace& trace) override;
  void SetUserID(const std::string& id) override;
  void Initialize() override;

  void SetSdkHooks(SdkHooks hooks);

  // The report for these texts, as it would be sent now.
  nlohmann::ordered_json BuildReport(const std::string& message, const std::string& stackTrace,
                                     const std::string& source, const std::string& method);
  // Newest breadcrumb first, oldest last, always 15 line feeds.
  std::string BreadcrumbText();

  // The default sender: refuses a plain-http address that is not loopback (written to stderr).
  static void PostWithWebRequest(const std::string& url, const std::string& body,
                                 const Headers& headers);

 private:
  void ProcessException(const std::string& message, const std::string& stackTrace,
                        const std::string& source, const std::string& method);
  void PostException(const nlohmann::ordered_json& report);
  bool Sends() const;
  std::string BreadcrumbTextLocked() const;

  Sender sender_;
  std::function<DeviceFacts()> facts_;

  mutable std::mutex mutex_;
  std::optional<nlohmann::ordered_json> customData_;
  std::optional<std::string> userId_;
  std::string serviceKey_;
  std::string url_;
  std::optional<std::array<std::string, kBreadcrumbSlots>> breadcrumbs_;
  size_t nextBreadcrumb_ = 0;
  SdkHooks hooks_;
};
