// Stand-in for the ad network's engine plug-in (SponsorPay): the plug-in object with its request
// operations, its reply records and events, and its scene component, which receives the native
// side's messages by name (GameObject::SendMessage) and hands their text to the game's five
// handlers. Every request is recorded. The stand-in's native side answers requests on later
// frames, through those same messages, from a script a test sets or, in the client, from the
// settings ads.stand_in.offers (true: videos and interstitials are offered; default false) and
// ads.stand_in.show_seconds (how long a shown video or interstitial stays up before it closes;
// default 1). A test may also deliver any message text itself. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "platform/platform_event.h"

// ---- Reply records (read from the message texts) ---------------------------------------------

struct BrandEngageResponse {
  bool success = false;
  std::string error;
  bool offersAvailable = false;
};

struct InterstitialResponse {
  bool success = false;
  std::string error;
  bool adsAvailable = false;
};

struct InterstitialAdStatus {
  bool success = false;
  std::string error;
  std::string closeReason;
};

struct RequestError {
  std::string Type;
  std::string Code;
  std::string Message;
};

struct SuccessfulCurrencyResponse {
  std::string LatestTransactionId;
  double DeltaOfCoins = 0.0;
  std::string CurrencyId;
  std::string CurrencyName;
};

struct VCSResponse {
  bool success = false;
  RequestError error;
  SuccessfulCurrencyResponse transaction;
};

// The message texts as records: none when the text is not a JSON object or lacks "success" as a
// bool. Other fields missing or of another type keep their defaults.
namespace SponsorPayReplies {
std::optional<BrandEngageResponse> ParseBrandEngageResponse(const std::string& json);
std::optional<InterstitialResponse> ParseInterstitialResponse(const std::string& json);
std::optional<InterstitialAdStatus> ParseInterstitialAdStatus(const std::string& json);
std::optional<VCSResponse> ParseVCSResponse(const std::string& json);
}  // namespace SponsorPayReplies

class SponsorPayPlugin;

// What the game does with each native message; the plug-in object calls it with the message text.
class SponsorPayMessageHandlers {
 public:
  virtual ~SponsorPayMessageHandlers() = default;
  virtual void HandleCurrencyDeltaOfCoinsMessageFromSDK(SponsorPayPlugin& plugin, const std::string& json) = 0;
  virtual void HandleBrandEngageStatusMessageFromSDK(SponsorPayPlugin& plugin, const std::string& json) = 0;
  virtual void HandleBrandEngageResultFromSDK(SponsorPayPlugin& plugin, const std::string& status) = 0;
  virtual void HandleInterstitialStatusMessageFromSDK(SponsorPayPlugin& plugin, const std::string& json) = 0;
  virtual void HandleInterstitialResultFromSDK(SponsorPayPlugin& plugin, const std::string& json) = 0;
};

class SponsorPayPlugin {
 public:
  // The native message names (the handler operations' names).
  static constexpr const char* kCurrencyDeltaMethod = "HandleCurrencyDeltaOfCoinsMessageFromSDK";
  static constexpr const char* kBrandEngageStatusMethod = "HandleBrandEngageStatusMessageFromSDK";
  static constexpr const char* kBrandEngageResultMethod = "HandleBrandEngageResultFromSDK";
  static constexpr const char* kInterstitialStatusMethod = "HandleInterstitialStatusMessageFromSDK";
  static constexpr const char* kInterstitialResultMethod = "HandleInterstitialResultFromSDK";
  // The video result status of a video watched to the end.
  static constexpr const char* kVideoCompletedStatus = "CLOSE_FINISHED";
  static constexpr const char* kVideoAbortedStatus = "CLOSE_ABORTED";

  // One recorded request: the operation's name and its arguments as text ("null" for a null one).
  struct Call {
    std::string operation;
    std::vector<std::string> arguments;
  };

  // The plug-in object of the scene object named gameObjectName (the native side's address).
  explicit SponsorPayPlugin(std::string gameObjectName);

  const std::string& gameObjectName() const { return gameObjectName_; }

  // ---- Operations -----------------------------------------------------------------------------
  // Returns the credentials token of this start (the security token is kept nowhere).
  std::string Start(const std::string& appId, const std::string& userId, const std::string& securityToken);
  void EnableLogging(bool enabled);
  void LaunchOfferWall(const std::string& credentialsToken, const std::string& currencyName);
  void RequestBrandEngageOffers(const std::string& credentialsToken, const std::string& currencyName,
                                bool queryVCS, const std::string* placementId, const std::string* extra);
  void StartBrandEngage();
  void RequestInterstitialAds(const std::string& credentialsToken, const std::string* placementId);
  void ShowInterstitialAd();
  void ReportActionCompletion(const std::string& actionId);
  void RequestNewCoins(const std::string& credentialsToken, const std::string& currencyName);
  void ShowVCSNotifications(bool show);
  void ShowBrandEngageRewardNotification(bool show);

  // ---- The five handlers, called by the scene component with the message text -----------------
  void HandleCurrencyDeltaOfCoinsMessageFromSDK(const std::string& json);
  void HandleBrandEngageStatusMessageFromSDK(const std::string& json);
  void HandleBrandEngageResultFromSDK(const std::string& status);
  void HandleInterstitialStatusMessageFromSDK(const std::string& json);
  void HandleInterstitialResultFromSDK(const std::string& json);
  // The game's handlers (not owned); without them a message is dropped with a warning.
  void SetMessageHandlers(SponsorPayMessageHandlers* handlers) { handlers_ = handlers; }

  // ---- The plug-in's own events ---------------------------------------------------------------
  PlatformEvent<bool> OnBrandEngageRequestResponseReceived;
  PlatformEvent<const std::string&> OnBrandEngageRequestErrorReceived;
  PlatformEvent<const std::string&> OnBrandEngageResultReceived;
  PlatformEvent<bool> OnInterstitialRequestResponseReceived;
  PlatformEvent<const std::string&> OnInterstitialRequestErrorReceived;
  PlatformEvent<const std::string&> OnInterstitialStatusCloseReceived;
  PlatformEvent<const std::string&> OnInterstitialStatusErrorReceived;
  PlatformEvent<const std::pair<double, std::string>&> OnDeltaOfCoinsReceived;
  PlatformEvent<const SuccessfulCurrencyResponse&> OnSuccessfulCurrencyRequestReceived;
  PlatformEvent<const RequestError&> OnDeltaOfCoinsRequestFailed;

  // ---- For tests ------------------------------------------------------------------------------
  std::vector<Call> calls;
  bool loggingEnabled = true;
  // Sends a native message to the plug-in's scene object by name, now; false when the object is
  // gone.
  bool DeliverMessage(const std::string& method, const std::string& text);

 private:
  void Record(std::string operation, std::vector<std::string> arguments);
  // Queues the stand-in's answer to a request (none when the script does not answer).
  void Answer(const std::string& method, std::string text, double delaySeconds = 0.0);

  std::string gameObjectName_;
  SponsorPayMessageHandlers* handlers_ = nullptr;
  int starts_ = 0;
};

// What the stand-in's native side answers. Set by a test; the client reads its settings into it.
struct SponsorPayStandIn {
  // false: requests get no answer (a test delivers them).
  bool answer = true;
  // Video offers and interstitial ads are available.
  bool offers = false;
  // Game seconds a shown video or interstitial stays up before its close message.
  double showSeconds = 1.0;
  // The video's close status (watched to the end, or not).
  bool videoCompleted = true;

  static SponsorPayStandIn& Script();
  // Reads ads.stand_in.offers and ads.stand_in.show_seconds.
  static void ReadSettings();
};

// The plug-in's scene component: on start-up it creates the plug-in object named after its scene
// object, and it delivers the native messages (queued answers when due, on its update) to the
// five handlers.
class SponsorPayPluginMonoBehaviour : public Component {
 public:
  // The plug-in object of the live component; null before one started.
  static SponsorPayPlugin* PluginInstance;

  ~SponsorPayPluginMonoBehaviour() override;
  void Awake() override;
  void Update() override;

  SponsorPayPlugin* plugin() const { return plugin_.get(); }
  // Queues a native message to this object, delivered in the first update at least delaySeconds
  // of game time from now.
  void Queue(const std::string& method, std::string text, double delaySeconds);
  size_t pendingMessages() const { return pending_.size(); }

  // The message entry points (the engine's native messages reach them by name).
  void HandleCurrencyDeltaOfCoinsMessageFromSDK(std::string json);
  void HandleBrandEngageStatusMessageFromSDK(std::string json);
  void HandleBrandEngageResultFromSDK(std::string status);
  void HandleInterstitialStatusMessageFromSDK(std::string json);
  void HandleInterstitialResultFromSDK(std::string json);

 private:
  static void RegisterMessages();
  struct Pending {
    double due;
    std::string method;
    std::string text;
  };
  std::unique_ptr<SponsorPayPlugin> plugin_;
  std::vector<Pending> pending_;
};
