#include "platform/facebook_sdk.h"

#include <openssl/rand.h>

#include <cstdio>
#include <deque>
#include <optional>

#include "engine/settings.h"
#include "platform/platform_event.h"

namespace {

constexpr const char* kLoginSetting = "facebook.stand_in.login";
constexpr const char* kUserIdSetting = "facebook.stand_in.user_id";
constexpr const char* kDefaultUserId = "100000000000001";
constexpr const char* kNoGraphAnswer = "The stand-in has no answer for this Graph request";

struct FacebookState {
  bool initDone = false;
  std::string userId;
  std::string token;
  std::deque<FBResult> logins;  // Error empty: success
  std::map<std::string, std::deque<FBResult>> graph;
  std::deque<FBResult> feeds;
  std::deque<FBResult> appRequests;
  std::vector<std::string> calls;
};

FacebookState& TheFacebookState() {
  static FacebookState state;
  return state;
}

void RecordFacebookCall(std::string call) { TheFacebookState().calls.push_back(std::move(call)); }

void AnswerFacebookLater(std::function<void()> answer) { PostStandInAnswer("Facebook", std::move(answer)); }

std::string NewToken() {
  unsigned char bytes[16];
  std::string hex = "fbt-";
  if (RAND_bytes(bytes, sizeof bytes) != 1) return hex + "fallback";
  for (unsigned char b : bytes) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", b);
    hex += pair;
  }
  return hex;
}

std::optional<FBResult> Next(std::deque<FBResult>& queue) {
  if (queue.empty()) return std::nullopt;
  FBResult result = queue.front();
  queue.pop_front();
  return result;
}

void Answer(FBResultCallback callback, FBResult result) {
  AnswerFacebookLater([callback = std::move(callback), result = std::move(result)] {
    if (callback) callback(result);
  });
}

std::string Join(const std::vector<std::string>& parts) {
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i) text += (i ? "|" : "") + parts[i];
  return text;
}

}  // namespace

void FB::Init(std::function<void()> onInitComplete, const std::string& appId, bool cookie,
              bool logging, bool status, bool xfbml, bool frictionlessRequests,
              std::function<void(bool)> onHideUnity, const std::string& authResponse) {
  (void)onHideUnity;
  const auto flag = [](bool on) { return std::string(on ? "true" : "false"); };
  RecordFacebookCall("Init " + Join({appId, flag(cookie), flag(logging), flag(status), flag(xfbml),
                         flag(frictionlessRequests), authResponse}));
  AnswerFacebookLater([onInitComplete = std::move(onInitComplete)] {
    TheFacebookState().initDone = true;
    if (onInitComplete) onInitComplete();
  });
}

void FB::Login(const std::string& scope, FBResultCallback callback) {
  RecordFacebookCall("Login " + scope);
  FacebookState& s = TheFacebookState();
  std::optional<FBResult> scripted = Next(s.logins);
  if (!scripted) {
    const std::string setting = Settings::GetString(kLoginSetting, "succeed");
    scripted = setting == "fail" ? FBResult{"", "The log-in was cancelled"} : FBResult{};
  }
  AnswerFacebookLater([callback = std::move(callback), result = *scripted] {
    FacebookState& state = TheFacebookState();
    if (result.Error.empty()) {
      state.userId = Settings::GetString(kUserIdSetting, kDefaultUserId);
      state.token = NewToken();
    }
    FBResult answer = result;
    if (answer.Error.empty()) answer.Text = "{\"is_logged_in\":true}";
    if (callback) callback(answer);
  });
}

void FB::Logout() {
  RecordFacebookCall("Logout");
  TheFacebookState().userId.clear();
  TheFacebookState().token.clear();
}

bool FB::IsLoggedIn() { return !TheFacebookState().userId.empty(); }

std::string FB::AccessToken() { return TheFacebookState().token; }

std::string FB::UserId() { return TheFacebookState().userId; }

void FB::API(const std::string& query, FBHttpMethod method, FBResultCallback callback) {
  const char* name = method == FBHttpMethod::GET ? "GET" : method == FBHttpMethod::POST ? "POST" : "DELETE";
  RecordFacebookCall("API " + query + "|" + name);
  FacebookState& s = TheFacebookState();
  std::optional<FBResult> scripted = Next(s.graph[query]);
  Answer(std::move(callback), scripted ? *scripted : FBResult{"", kNoGraphAnswer});
}

void FB::Feed(const std::string& toId, const std::string& link, const std::string& linkName,
              const std::string& linkCaption, const std::string& linkDescription,
              const std::string& picture, const std::string& mediaSource,
              const std::string& actionName, const std::string& actionLink,
              const std::string& reference, const std::map<std::string, std::string>& properties,
              FBResultCallback callback) {
  RecordFacebookCall("Feed " + Join({toId, link, linkName, linkCaption, linkDescription, picture, mediaSource,
                         actionName, actionLink, reference}) +
         (properties.empty() ? "" : "|properties " + std::to_string(properties.size())));
  std::optional<FBResult> scripted = Next(TheFacebookState().feeds);
  Answer(std::move(callback), scripted ? *scripted : FBResult{"{\"id\":\"stand-in-post\"}", ""});
}

void FB::AppRequest(const std::string& message, const std::string& actionType,
                    const std::string& objectId, const std::vector<std::string>& to,
                    const std::string& data, const std::string& title, FBResultCallback callback) {
  RecordFacebookCall("AppRequest " + Join({message, actionType, objectId, Join(to), data, title}));
  std::optional<FBResult> scripted = Next(TheFacebookState().appRequests);
  Answer(std::move(callback), scripted ? *scripted : FBResult{"{\"cancelled\":true}", ""});
}

void FBStandIn::ScriptLogin(bool succeeds, const std::string& error) {
  TheFacebookState().logins.push_back(succeeds ? FBResult{} : FBResult{"", error.empty() ? "error" : error});
}

void FBStandIn::ScriptAPI(const std::string& query, FBResult result) {
  TheFacebookState().graph[query].push_back(std::move(result));
}

void FBStandIn::ScriptFeed(FBResult result) { TheFacebookState().feeds.push_back(std::move(result)); }

void FBStandIn::ScriptAppRequest(FBResult result) {
  TheFacebookState().appRequests.push_back(std::move(result));
}

void FBStandIn::SetSession(const std::string& userId) {
  TheFacebookState().userId = userId;
  TheFacebookState().token = userId.empty() ? "" : NewToken();
}

std::vector<std::string> FBStandIn::RecordedCalls() { return TheFacebookState().calls; }

bool FBStandIn::InitDone() { return TheFacebookState().initDone; }

void FBStandIn::Reset() { TheFacebookState() = FacebookState{}; }
