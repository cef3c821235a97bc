// Stand-in for the Facebook SDK of the engine (FB): initialisation, log-in with permissions,
// log-out, the session's state, access token and user id, Graph requests, the feed dialog and
// app requests. Every call is recorded with its arguments (the access token never: it is a
// secret of the session); answers come on a later frame, from what a test scripted
// (FBStandIn) or else from the settings facebook.stand_in.login ("succeed" or "fail", default
// succeed), facebook.stand_in.user_id and facebook.stand_in.graph (a JSON file of Graph paths,
// such as "me/friends", to their replies: a logged-in GET of such a path answers its reply, a
// DELETE of an object id takes it out of the lists that hold it). A Graph request nobody
// scripted and the file does not answer fails; a feed post nobody scripted succeeds; an app
// request nobody scripted is cancelled. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

// What the SDK hands a callback: the reply text, or an error text (empty on success).
struct FBResult {
  std::string Text;
  std::string Error;
};

using FBResultCallback = std::function<void(const FBResult&)>;

enum class FBHttpMethod { GET, POST, DELETE };

class FB {
 public:
  static void Init(std::function<void()> onInitComplete, const std::string& appId, bool cookie,
                   bool logging, bool status, bool xfbml, bool frictionlessRequests,
                   std::function<void(bool)> onHideUnity, const std::string& authResponse);
  static void Login(const std::string& scope, FBResultCallback callback);
  static void Logout();
  static bool IsLoggedIn();
  static std::string AccessToken();
  static std::string UserId();
  static void API(const std::string& query, FBHttpMethod method, FBResultCallback callback);
  static void Feed(const std::string& toId, const std::string& link, const std::string& linkName,
                   const std::string& linkCaption, const std::string& linkDescription,
                   const std::string& picture, const std::string& mediaSource,
                   const std::string& actionName, const std::string& actionLink,
                   const std::string& reference, const std::map<std::string, std::string>& properties,
                   FBResultCallback callback);
  static void AppRequest(const std::string& message, const std::string& actionType,
                         const std::string& objectId, const std::vector<std::string>& to,
                         const std::string& data, const std::string& title,
                         FBResultCallback callback);
};

// The SDK's side of the stand-in, for tests and the composition root.
class FBStandIn {
 public:
  // The next log-in succeeds (the session then holds the user id) or fails with the error.
  static void ScriptLogin(bool succeeds, const std::string& error = "The log-in was cancelled");
  // The next Graph request with this query text answers this result.
  static void ScriptAPI(const std::string& query, FBResult result);
  static void ScriptFeed(FBResult result);
  static void ScriptAppRequest(FBResult result);
  // A session as if logged in before (empty user id: logged out).
  static void SetSession(const std::string& userId);

  // Every call the game made, in order, as "Method arg|arg|..." texts.
  static std::vector<std::string> RecordedCalls();
  static bool InitDone();
  // Forgets the session, scripts and recorded calls (tests).
  static void Reset();
};
