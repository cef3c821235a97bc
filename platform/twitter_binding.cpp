#include "platform/twitter_binding.h"

#include <deque>

#include "engine/settings.h"

PlatformEvent<const std::string&> TwitterManager::loginSucceededEvent;
PlatformEvent<const std::string&> TwitterManager::loginFailedEvent;
PlatformEvent<const nlohmann::ordered_json&> TwitterManager::requestDidFinishEvent;
PlatformEvent<const std::string&> TwitterManager::requestDidFailEvent;
PlatformEvent<bool> TwitterManager::tweetSheetCompletedEvent;

namespace {

struct Login {
  bool succeeds;
  std::string nameOrError;
};

struct State {
  bool credentials = false;
  bool loggedIn = false;
  std::deque<Login> logins;
  std::vector<std::string> calls;
};

State& TheState() {
  static State state;
  return state;
}

void Later(std::function<void()> answer) { PostStandInAnswer("Twitter", std::move(answer)); }

void Record(std::string call) { TheState().calls.push_back(std::move(call)); }

}  // namespace

void TwitterBinding::init(const std::string& consumerKey, const std::string& consumerSecret) {
  Record("init");
  TheState().credentials = !consumerKey.empty() && !consumerSecret.empty();
}

bool TwitterBinding::isLoggedIn() { return TheState().loggedIn; }

void TwitterBinding::showLoginDialog() {
  Record("showLoginDialog");
  State& s = TheState();
  Login login{true, Settings::GetString("twitter.stand_in.user_name", "velocare_player")};
  if (!s.logins.empty()) {
    login = s.logins.front();
    s.logins.pop_front();
  } else if (Settings::GetString("twitter.stand_in.login", "succeed") == "fail") {
    login = {false, "The log-in was cancelled"};
  }
  Later([login] {
    if (login.succeeds) {
      TheState().loggedIn = true;
      TwitterManager::loginSucceededEvent.Raise(login.nameOrError);
    } else {
      TwitterManager::loginFailedEvent.Raise(login.nameOrError);
    }
  });
}

void TwitterBinding::logout() {
  Record("logout");
  TheState().loggedIn = false;
}

void TwitterBinding::postStatusUpdate(const std::string& status) {
  Record("postStatusUpdate " + status);
  const bool signedIn = TheState().loggedIn;
  Later([status, signedIn] {
    if (signedIn) {
      TwitterManager::requestDidFinishEvent.Raise(nlohmann::ordered_json{{"text", status}});
    } else {
      TwitterManager::requestDidFailEvent.Raise("not signed in");
    }
  });
}

void TwitterBinding::showTweetComposer(const std::string& status, const std::string& link,
                                       const std::string& imagePath) {
  Record("showTweetComposer " + status + "|" + link + "|" + imagePath);
  Later([] { TwitterManager::tweetSheetCompletedEvent.Raise(true); });
}

void TwitterBinding::getHomeTimeline() {
  Record("getHomeTimeline");
  Later([] { TwitterManager::requestDidFinishEvent.Raise(nlohmann::ordered_json::array()); });
}

void TwitterBinding::performRequest(const std::string& method, const std::string& path,
                                    const std::map<std::string, std::string>& parameters) {
  Record("performRequest " + method + "|" + path + "|" + std::to_string(parameters.size()));
  Later([] { TwitterManager::requestDidFinishEvent.Raise(nlohmann::ordered_json::object()); });
}

void TwitterStandIn::ScriptLogin(bool succeeds, const std::string& nameOrError) {
  TheState().logins.push_back({succeeds, nameOrError});
}

bool TwitterStandIn::HasCredentials() { return TheState().credentials; }

std::vector<std::string> TwitterStandIn::RecordedCalls() { return TheState().calls; }

void TwitterStandIn::Reset() {
  TheState() = State{};
  TwitterManager::loginSucceededEvent.Clear();
  TwitterManager::loginFailedEvent.Clear();
  TwitterManager::requestDidFinishEvent.Clear();
  TwitterManager::requestDidFailEvent.Clear();
  TwitterManager::tweetSheetCompletedEvent.Clear();
}
