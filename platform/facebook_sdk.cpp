/*
 * Simulates a Facebook session and its dialogs from one shared state. Requests with a callback are
 * recorded, take their answer when called, and deliver it later through PostStandInAnswer.
 * Scripted answers come first, one for each call; after them come the graph file for API and fixed
 * or setting-based defaults for the rest. A session is a non-empty user id with a token, set by a
 * successful Login answer or by SetSession and cleared by Logout.
 */
#include "platform/facebook_sdk.h"

#include <openssl/rand.h>

#include <cstdio>
#include <deque>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/settings.h"
#include "platform/platform_event.h"

namespace {

constexpr const char* kLoginSetting = "facebook.stand_in.login";
constexpr const char* kUserIdSetting = "facebook.stand_in.user_id";
constexpr const char* kGraphSetting = "facebook.stand_in.graph";
constexpr const char* kDefaultUserId = "100000000000001";
constexpr const char* kNoGraphAnswer = "The stand-in has no answer for this Graph request";
constexpr const char* kNoSession = "An active access token must be used to query the graph";

struct FacebookState {
  bool initDone = false;
  // Empty means signed out; IsLoggedIn and the graph file's session check both rest on this.
  std::string userId;
  std::string token;
  std::deque<FBResult> logins;  // Error empty: success
  // Keyed by the exact query text, with any '?' part and leading '/', whereas the graph file is
  // looked up by the trimmed path.
  std::map<std::string, std::deque<FBResult>> graph;
  std::deque<FBResult> feeds;
  std::deque<FBResult> appRequests;
  std::vector<std::string> calls;
  // The social graph of the file the graph setting names, read on first use.
  std::optional<nlohmann::ordered_json> graphFile;
};

FacebookState& TheFacebookState() {
  static FacebookState state;
  return state;
}

void RecordFacebookCall(std::string call) { TheFacebookState().calls.push_back(std::move(call)); }

void AnswerFacebookLater(std::function<void()> answer) { PostStandInAnswer("Facebook", std::move(answer)); }

// Gives "fbt-" and 32 hex digits, two for each of 16 random bytes, so each sign-in gets a new
// token. If no random bytes can be had, a fixed text is returned.
std::string NewToken() {
  unsigned char bytes[16];
  std::string hex = "fbt-";
  if (RAND_bytes(bytes, sizeof bytes) != 1) return hex + "fallback";
  for (unsigned char b : bytes) {
    // Room for two digits and the terminator; %02x keeps the leading zero, so 10 gives "0a".
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", b);
    hex += pair;
  }
  return hex;
}

// Removes what it returns, so a scripted result serves one call. None tells the caller to use its
// default.
std::optional<FBResult> Next(std::deque<FBResult>& queue) {
  if (queue.empty()) return std::nullopt;
  FBResult result = queue.front();
  queue.pop_front();
  return result;
}

void Answer(FBResultCallback callback, FBResult result) {
  // The closure owns the callback and the result, since the caller's copies may be gone when it
  // runs. An empty callback is allowed and skipped.
  AnswerFacebookLater([callback = std::move(callback), result = std::move(result)] {
    if (callback) callback(result);
  });
}

// The graph file: an object of Graph paths ("me/friends", "me/apprequests") to the replies they
// answer; a file that is missing or unreadable is an empty graph.
nlohmann::ordered_json& GraphFile() {
  FacebookState& s = TheFacebookState();
  if (s.graphFile) return *s.graphFile;
  // The empty object is stored before anything is read, so a missing setting or a bad file is also
  // remembered and not tried again. A changed setting takes effect after Reset.
  s.graphFile = nlohmann::ordered_json::object();
  const std::string file = Settings::GetString(kGraphSetting, "");
  if (file.empty()) return *s.graphFile;
  std::ifstream in(file, std::ios::binary);
  // With exceptions turned off, a parse failure gives a discarded value, which is not an object
  // and so ends in the warning below.
  nlohmann::ordered_json read = nlohmann::ordered_json::parse(in, nullptr, false);
  if (read.is_object()) {
    s.graphFile = std::move(read);
  } else {
    Debug::LogWarning("Facebook stand-in: the graph file " + file + " is not a JSON object; the graph is empty");
  }
  return *s.graphFile;
}

// A query's path: its text before any '?', without a leading '/'.
std::string GraphPath(const std::string& query) {
  // "/me/friends?limit=5" becomes "me/friends". Without a '?', find gives npos and substr keeps
  // the whole text.
  std::string path = query.substr(0, query.find('?'));
  if (!path.empty() && path.front() == '/') path.erase(0, 1);
  return path;
}

// What the graph file answers: a GET of a path it holds gets that reply; a DELETE of an object
// id takes the object out of every list that holds it, as the Graph deletes an app request.
std::optional<FBResult> FromGraphFile(const std::string& query, FBHttpMethod method) {
  // Held by reference because a DELETE edits this copy in memory: later GETs see the change, while
  // the file on disk stays as it was.
  nlohmann::ordered_json& graph = GraphFile();
  // Tested before the session, so with no graph loaded a signed-out query gets the "no answer"
  // error and not the token error.
  if (graph.empty()) return std::nullopt;
  if (TheFacebookState().userId.empty()) return FBResult{"", kNoSession};
  const std::string path = GraphPath(query);
  if (method == FBHttpMethod::GET) {
    const auto reply = graph.find(path);
    if (reply == graph.end()) return std::nullopt;
    return FBResult{reply->dump(), ""};
  }
  if (method != FBHttpMethod::DELETE) return std::nullopt;
  bool deleted = false;
  for (auto& [name, reply] : graph.items()) {
    // Replies that are not lists, such as a single profile object, are passed over.
    if (!reply.is_object() || !reply.contains("data") || !reply["data"].is_array()) continue;
    auto& list = reply["data"];
    for (auto it = list.begin(); it != list.end();) {
      const nlohmann::ordered_json& entry = *it;
      // The type is checked before the comparison, so an id stored as a number does not match:
      // DELETE of "/42" removes {"id":"42"} but not {"id":42}.
      if (entry.is_object() && entry.contains("id") && entry["id"].is_string() && entry["id"] == path) {
        // erase returns the next element, so the iterator moves forward by itself only when
        // nothing was removed. The loop goes on after a match to catch duplicates and other lists.
        it = list.erase(it);
        deleted = true;
      } else {
        ++it;
      }
    }
  }
  if (!deleted) return FBResult{"", "Unsupported delete request: no object " + path};
  return FBResult{"{\"success\":true}", ""};
}

// Empty parts keep their place, so {"a", "", "b"} gives "a||b" and a field's position can be
// relied on.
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
    // Set before the callback runs, so code inside it already sees InitDone as true.
    TheFacebookState().initDone = true;
    if (onInitComplete) onInitComplete();
  });
}

void FB::Login(const std::string& scope, FBResultCallback callback) {
  RecordFacebookCall("Login " + scope);
  FacebookState& s = TheFacebookState();
  // The result is chosen at the call, but the session starts when the answer runs; until then
  // IsLoggedIn keeps its former value.
  std::optional<FBResult> scripted = Next(s.logins);
  if (!scripted) {
    const std::string setting = Settings::GetString(kLoginSetting, "succeed");
    scripted = setting == "fail" ? FBResult{"", "The log-in was cancelled"} : FBResult{};
  }
  AnswerFacebookLater([callback = std::move(callback), result = *scripted] {
    FacebookState& state = TheFacebookState();
    // A failed log-in changes nothing here, so a session that was already open stays open.
    if (result.Error.empty()) {
      state.userId = Settings::GetString(kUserIdSetting, kDefaultUserId);
      state.token = NewToken();
    }
    FBResult answer = result;
    if (answer.Error.empty()) answer.Text = "{\"is_logged_in\":true}";
    if (callback) callback(answer);
  });
}

// Takes effect at once and has no callback. Id and token are cleared together so that no token
// outlives its user.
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
  // A scripted answer is returned without a session check, so it works signed out too; the graph
  // file requires a user.
  std::optional<FBResult> scripted = Next(s.graph[query]);
  if (!scripted) scripted = FromGraphFile(query, method);
  Answer(std::move(callback), scripted ? *scripted : FBResult{"", kNoGraphAnswer});
}

void FB::Feed(const std::string& toId, const std::string& link, const std::string& linkName,
              const std::string& linkCaption, const std::string& linkDescription,
              const std::string& picture, const std::string& mediaSource,
              const std::string& actionName, const std::string& actionLink,
              const std::string& reference, const std::map<std::string, std::string>& properties,
              FBResultCallback callback) {
  // Properties are recorded by number, not content: two of them add "|properties 2", and none adds
  // nothing.
  RecordFacebookCall("Feed " + Join({toId, link, linkName, linkCaption, linkDescription, picture, mediaSource,
                         actionName, actionLink, reference}) +
         (properties.empty() ? "" : "|properties " + std::to_string(properties.size())));
  std::optional<FBResult> scripted = Next(TheFacebookState().feeds);
  Answer(std::move(callback), scripted ? *scripted : FBResult{"{\"id\":\"stand-in-post\"}", ""});
}

void FB::AppRequest(const std::string& message, const std::string& actionType,
                    const std::string& objectId, const std::vector<std::string>& to,
                    const std::string& data, const std::string& title, FBResultCallback callback) {
  // Recipients are joined with the same '|' as the fields: message "hi" to "1" and "2" with the
  // rest empty is recorded as "AppRequest hi|||1|2||".
  RecordFacebookCall("AppRequest " + Join({message, actionType, objectId, Join(to), data, title}));
  std::optional<FBResult> scripted = Next(TheFacebookState().appRequests);
  // With nothing scripted the player is taken to cancel, which arrives in the text with an empty
  // error, so callers must look at the text as well.
  Answer(std::move(callback), scripted ? *scripted : FBResult{"{\"cancelled\":true}", ""});
}

void FBStandIn::ScriptLogin(bool succeeds, const std::string& error) {
  // An empty error means success to Login, so a failure given without a text gets "error" to
  // remain a failure.
  TheFacebookState().logins.push_back(succeeds ? FBResult{} : FBResult{"", error.empty() ? "error" : error});
}

void FBStandIn::ScriptAPI(const std::string& query, FBResult result) {
  TheFacebookState().graph[query].push_back(std::move(result));
}

void FBStandIn::ScriptFeed(FBResult result) { TheFacebookState().feeds.push_back(std::move(result)); }

void FBStandIn::ScriptAppRequest(FBResult result) {
  TheFacebookState().appRequests.push_back(std::move(result));
}

// Changes the session at once, with no recorded call and no callback; an empty id signs out and
// drops the token.
void FBStandIn::SetSession(const std::string& userId) {
  TheFacebookState().userId = userId;
  TheFacebookState().token = userId.empty() ? "" : NewToken();
}

std::vector<std::string> FBStandIn::RecordedCalls() { return TheFacebookState().calls; }

bool FBStandIn::InitDone() { return TheFacebookState().initDone; }

// Also drops the loaded graph, so the next query that needs it reads the setting and the file
// again and earlier deletions are undone.
void FBStandIn::Reset() { TheFacebookState() = FacebookState{}; }
