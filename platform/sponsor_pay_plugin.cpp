/*
 * Plays the native side of the ad network and carries its messages back to the game. A request is
 * recorded, its reply text is built from the script at that moment, and the text waits in the
 * scene component's queue until an update finds it due. From there SendMessage takes it to the
 * component's entry point, which passes it to the plug-in object and on to the registered
 * handlers. The plug-in keeps just the scene object's name and looks the component up for each
 * answer, so the object must exist under that name when a request is made.
 */
#include "platform/sponsor_pay_plugin.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/messages.h"
#include "engine/settings.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kOffersSetting = "ads.stand_in.offers";
constexpr const char* kShowSecondsSetting = "ads.stand_in.show_seconds";
constexpr const char* kCloseReason = "CLOSED_BY_USER";

// The object with a bool "success", or none.
std::optional<Json> Reply(const std::string& text) {
  Json json = Json::parse(text, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  const auto success = json.find("success");
  if (success == json.end() || !success->is_boolean()) return std::nullopt;
  return json;
}

bool Bool(const Json& json, const char* key) {
  const auto it = json.find(key);
  return it != json.end() && it->is_boolean() && it->get<bool>();
}

// Numbers come back as their JSON text, so a code sent as 404 or as "404" reads the same; null,
// bools, arrays and objects give an empty string.
std::string Text(const Json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end()) return {};
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number()) return it->dump();
  return {};
}

double Number(const Json& json, const char* key) {
  const auto it = json.find(key);
  return it != json.end() && it->is_number() ? it->get<double>() : 0.0;
}

std::string Arg(const std::string* text) { return text ? *text : "null"; }
std::string Arg(bool flag) { return flag ? "true" : "false"; }

}  // namespace

// ---- Reply records -----------------------------------------------------------------------------

namespace SponsorPayReplies {

std::optional<BrandEngageResponse> ParseBrandEngageResponse(const std::string& json) {
  const auto reply = Reply(json);
  if (!reply) return std::nullopt;
  return BrandEngageResponse{Bool(*reply, "success"), Text(*reply, "error"), Bool(*reply, "offersAvailable")};
}

std::optional<InterstitialResponse> ParseInterstitialResponse(const std::string& json) {
  const auto reply = Reply(json);
  if (!reply) return std::nullopt;
  return InterstitialResponse{Bool(*reply, "success"), Text(*reply, "error"), Bool(*reply, "adsAvailable")};
}

std::optional<InterstitialAdStatus> ParseInterstitialAdStatus(const std::string& json) {
  const auto reply = Reply(json);
  if (!reply) return std::nullopt;
  return InterstitialAdStatus{Bool(*reply, "success"), Text(*reply, "error"), Text(*reply, "closeReason")};
}

std::optional<VCSResponse> ParseVCSResponse(const std::string& json) {
  const auto reply = Reply(json);
  if (!reply) return std::nullopt;
  VCSResponse response;
  response.success = Bool(*reply, "success");
  // The error comes in two shapes: an object fills all three parts, while a bare string such as
  // "timeout" becomes the Message and leaves Type and Code empty.
  if (const auto error = reply->find("error"); error != reply->end() && error->is_object()) {
    response.error = {Text(*error, "type"), Text(*error, "code"), Text(*error, "message")};
  } else if (error != reply->end() && error->is_string()) {
    response.error.Message = error->get<std::string>();
  }
  // Without a transaction object the reply still parses, with a delta of 0 and empty ids, so a
  // delta of 0 does not prove that a transaction was sent.
  if (const auto t = reply->find("transaction"); t != reply->end() && t->is_object()) {
    response.transaction = {Text(*t, "latestTransactionId"), Number(*t, "deltaOfCoins"), Text(*t, "currencyId"),
                            Text(*t, "currencyName")};
  }
  return response;
}

}  // namespace SponsorPayReplies

// ---- The plug-in object ------------------------------------------------------------------------

SponsorPayPlugin::SponsorPayPlugin(std::string gameObjectName) : gameObjectName_(std::move(gameObjectName)) {}

void SponsorPayPlugin::Record(std::string operation, std::vector<std::string> arguments) {
  calls.push_back({std::move(operation), std::move(arguments)});
}

std::string SponsorPayPlugin::Start(const std::string& appId, const std::string& userId,
                                    const std::string& /*securityToken*/) {
  // The token goes to the network only; the record keeps that one was given, not its value.
  Record("Start", {appId, userId});
  // The counter keeps tokens apart when one user starts twice: user "7" gets credentials-1-7, then
  // credentials-2-7.
  return "credentials-" + std::to_string(++starts_) + "-" + userId;
}

void SponsorPayPlugin::EnableLogging(bool enabled) {
  loggingEnabled = enabled;
  Record("EnableLogging", {Arg(enabled)});
}

void SponsorPayPlugin::LaunchOfferWall(const std::string& credentialsToken, const std::string& currencyName) {
  Record("LaunchOfferWall", {credentialsToken, currencyName});
}

void SponsorPayPlugin::RequestBrandEngageOffers(const std::string& credentialsToken, const std::string& currencyName,
                                                bool queryVCS, const std::string* placementId,
                                                const std::string* extra) {
  Record("RequestBrandEngageOffers", {credentialsToken, currencyName, Arg(queryVCS), Arg(placementId), Arg(extra)});
  // The flag is read now, so changing the script later does not alter an answer already queued.
  const bool offers = SponsorPayStandIn::Script().offers;
  Answer(kBrandEngageStatusMethod, Json{{"success", true}, {"offersAvailable", offers}}.dump());
}

void SponsorPayPlugin::StartBrandEngage() {
  Record("StartBrandEngage", {});
  const SponsorPayStandIn& script = SponsorPayStandIn::Script();
  // This message carries a bare status word instead of JSON, so it must not go through the reply
  // parsers, which would return none.
  Answer(kBrandEngageResultMethod, script.videoCompleted ? kVideoCompletedStatus : kVideoAbortedStatus,
         script.showSeconds);
}

void SponsorPayPlugin::RequestInterstitialAds(const std::string& credentialsToken, const std::string* placementId) {
  Record("RequestInterstitialAds", {credentialsToken, Arg(placementId)});
  const bool offers = SponsorPayStandIn::Script().offers;
  Answer(kInterstitialStatusMethod, Json{{"success", true}, {"adsAvailable", offers}}.dump());
}

void SponsorPayPlugin::ShowInterstitialAd() {
  Record("ShowInterstitialAd", {});
  Answer(kInterstitialResultMethod, Json{{"success", true}, {"closeReason", kCloseReason}}.dump(),
         SponsorPayStandIn::Script().showSeconds);
}

void SponsorPayPlugin::ReportActionCompletion(const std::string& actionId) {
  Record("ReportActionCompletion", {actionId});
}

void SponsorPayPlugin::RequestNewCoins(const std::string& credentialsToken, const std::string& currencyName) {
  Record("RequestNewCoins", {credentialsToken, currencyName});
  // A zero delta is a valid reply meaning no new coins; the requested currency name doubles as its
  // id.
  const Json transaction = {{"latestTransactionId", "none"}, {"deltaOfCoins", 0}, {"currencyId", currencyName},
                            {"currencyName", currencyName}};
  Answer(kCurrencyDeltaMethod, Json{{"success", true}, {"transaction", transaction}}.dump());
}

void SponsorPayPlugin::ShowVCSNotifications(bool show) { Record("ShowVCSNotifications", {Arg(show)}); }

void SponsorPayPlugin::ShowBrandEngageRewardNotification(bool show) {
  Record("ShowBrandEngageRewardNotification", {Arg(show)});
}

// A script with answers off returns silently, since a test then delivers the message; a missing
// object or component is logged and the answer lost. Queue only stores the text, so even with a
// delay of 0 no handler runs inside the request.
void SponsorPayPlugin::Answer(const std::string& method, std::string text, double delaySeconds) {
  if (!SponsorPayStandIn::Script().answer) return;
  GameObject* object = GameObject::Find(gameObjectName_);
  auto* component = object ? object->GetComponent<SponsorPayPluginMonoBehaviour>() : nullptr;
  if (!component) {
    Debug::LogWarning("SponsorPay stand-in: no plug-in object to answer " + method);
    return;
  }
  component->Queue(method, std::move(text), delaySeconds);
}

// Skips the queue and the script's answer flag. True means the scene object was found, not that a
// handler took the message.
bool SponsorPayPlugin::DeliverMessage(const std::string& method, const std::string& text) {
  GameObject* object = GameObject::Find(gameObjectName_);
  if (!object) return false;
  object->SendMessage(method, text);
  return true;
}

// The same operation name is used at each hop: message, component entry, plug-in method and
// handler. #Method puts it into the warning. A new message needs a line here, in the entry list
// below and in RegisterMessages, besides its declarations.
#define SPONSORPAY_FORWARD(Method)                                                  \
  void SponsorPayPlugin::Method(const std::string& text) {                          \
    if (!handlers_) {                                                               \
      Debug::LogWarning(std::string("SponsorPay: no handler for ") + #Method);      \
      return;                                                                       \
    }                                                                               \
    handlers_->Method(*this, text);                                                 \
  }
SPONSORPAY_FORWARD(HandleCurrencyDeltaOfCoinsMessageFromSDK)
SPONSORPAY_FORWARD(HandleBrandEngageStatusMessageFromSDK)
SPONSORPAY_FORWARD(HandleBrandEngageResultFromSDK)
SPONSORPAY_FORWARD(HandleInterstitialStatusMessageFromSDK)
SPONSORPAY_FORWARD(HandleInterstitialResultFromSDK)
#undef SPONSORPAY_FORWARD

// ---- The stand-in's script ---------------------------------------------------------------------

SponsorPayStandIn& SponsorPayStandIn::Script() {
  static SponsorPayStandIn script;
  return script;
}

void SponsorPayStandIn::ReadSettings() {
  SponsorPayStandIn& script = Script();
  script.offers = Settings::GetBool(kOffersSetting, false);
  const double seconds = Settings::GetDouble(kShowSecondsSetting, 1.0);
  // Out-of-range values fall back to 1 instead of being clamped: 5000 gives 1, not 3600. NaN fails
  // both comparisons and also gives 1; 0 is accepted and adds no wait before the close message is
  // due.
  script.showSeconds = seconds >= 0.0 && seconds <= 3600.0 ? seconds : 1.0;
}

// ---- The scene component -----------------------------------------------------------------------

SponsorPayPlugin* SponsorPayPluginMonoBehaviour::PluginInstance = nullptr;

SponsorPayPluginMonoBehaviour::~SponsorPayPluginMonoBehaviour() {
  // A component that woke later may own PluginInstance by now, and its pointer must survive this
  // destructor.
  if (PluginInstance == plugin_.get()) PluginInstance = nullptr;
}

void SponsorPayPluginMonoBehaviour::RegisterMessages() {
  // The static initialiser runs the registrations once per process, however many components wake.
  static const bool registered = [] {
    using C = SponsorPayPluginMonoBehaviour;
    MessageTable::Register<C, std::string>(SponsorPayPlugin::kCurrencyDeltaMethod,
                                           &C::HandleCurrencyDeltaOfCoinsMessageFromSDK);
    MessageTable::Register<C, std::string>(SponsorPayPlugin::kBrandEngageStatusMethod,
                                           &C::HandleBrandEngageStatusMessageFromSDK);
    MessageTable::Register<C, std::string>(SponsorPayPlugin::kBrandEngageResultMethod,
                                           &C::HandleBrandEngageResultFromSDK);
    MessageTable::Register<C, std::string>(SponsorPayPlugin::kInterstitialStatusMethod,
                                           &C::HandleInterstitialStatusMessageFromSDK);
    MessageTable::Register<C, std::string>(SponsorPayPlugin::kInterstitialResultMethod,
                                           &C::HandleInterstitialResultFromSDK);
    return true;
  }();
  (void)registered;
}

void SponsorPayPluginMonoBehaviour::Awake() {
  RegisterMessages();
  plugin_ = std::make_unique<SponsorPayPlugin>(gameObject()->name());
  PluginInstance = plugin_.get();
}

void SponsorPayPluginMonoBehaviour::Queue(const std::string& method, std::string text, double delaySeconds) {
  // A negative delay counts as 0. The due time is on the unscaled clock that Update compares with:
  // queued at 12.0 with a delay of 1.0, the message is due at 13.0.
  pending_.push_back({Time::unscaledTime() + std::max(0.0, delaySeconds), method, std::move(text)});
}

void SponsorPayPluginMonoBehaviour::Update() {
  if (pending_.empty()) return;
  const double now = Time::unscaledTime();
  // Answers due now leave the queue before any is delivered: a handler may queue new ones.
  std::vector<Pending> due;
  // Order follows the queue, not the due times: at 5.0, a message due at 4.9 that was queued first
  // goes before one due at 4.5.
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->due <= now) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  // A handler may destroy this component. The handle is asked before each message so that
  // gameObject() is not called on a dead object; the remaining due messages are then dropped with
  // it.
  const Handle<SponsorPayPluginMonoBehaviour> self = ObjectMap::HandleOf(this);
  for (const Pending& message : due) {
    if (!self.Get()) return;
    gameObject()->SendMessage(message.method, message.text);
  }
}

// A message that arrives before Awake finds no plug-in object and is dropped without a warning.
// The string is taken by value to match the argument type given to MessageTable::Register.
#define SPONSORPAY_ENTRY(Method) \
  void SponsorPayPluginMonoBehaviour::Method(std::string text) { \
    if (plugin_) plugin_->Method(text);                          \
  }
SPONSORPAY_ENTRY(HandleCurrencyDeltaOfCoinsMessageFromSDK)
SPONSORPAY_ENTRY(HandleBrandEngageStatusMessageFromSDK)
SPONSORPAY_ENTRY(HandleBrandEngageResultFromSDK)
SPONSORPAY_ENTRY(HandleInterstitialStatusMessageFromSDK)
SPONSORPAY_ENTRY(HandleInterstitialResultFromSDK)
#undef SPONSORPAY_ENTRY
