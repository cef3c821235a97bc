// Stand-in for the Twitter plug-in: init with the application's two credentials, the log-in
// dialog, log-out, status updates, the tweet composer, the home timeline and raw requests, with
// the plug-in's events (log-in succeeded or failed, request finished or failed, tweet sheet
// completed) raised on a later frame. Every call is recorded (the credentials never: they are
// secrets). The log-in dialog answers what a test scripted (TwitterStandIn), else the setting
// twitter.stand_in.login ("succeed" or "fail", default succeed) with the user name
// twitter.stand_in.user_name. Main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/platform_event.h"

class TwitterBinding {
 public:
  static void init(const std::string& consumerKey, const std::string& consumerSecret);
  static bool isLoggedIn();
  static void showLoginDialog();
  static void logout();
  static void postStatusUpdate(const std::string& status);
  static void showTweetComposer(const std::string& status, const std::string& link = "",
                                const std::string& imagePath = "");
  static void getHomeTimeline();
  static void performRequest(const std::string& method, const std::string& path,
                             const std::map<std::string, std::string>& parameters);
};

class TwitterManager {
 public:
  static PlatformEvent<const std::string&> loginSucceededEvent;  // the user name
  static PlatformEvent<const std::string&> loginFailedEvent;     // the error
  static PlatformEvent<const nlohmann::ordered_json&> requestDidFinishEvent;
  static PlatformEvent<const std::string&> requestDidFailEvent;
  static PlatformEvent<bool> tweetSheetCompletedEvent;
};

class TwitterStandIn {
 public:
  // The next log-in dialog succeeds with this user name or fails with this error.
  static void ScriptLogin(bool succeeds, const std::string& nameOrError);
  // Whether init got two non-empty credentials.
  static bool HasCredentials();
  // Every call, in order, as "method arg|arg" texts.
  static std::vector<std::string> RecordedCalls();
  // Forgets the session, scripts, calls and every event's handlers (tests).
  static void Reset();
};
