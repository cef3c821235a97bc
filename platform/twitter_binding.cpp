#include "platform/twitter_binding.h"

#include <deque>

#include "engine/settings.h"

PlatformEvent<const std::string&> TwitterManager::loginSucceededEvent;
PlatformEvent<const std::string&> TwitterManager::loginFailedEvent;
PlatformEvent<const nlohmann::ordered_json&> TwitterManager::requestDidFinishEvent;
PlatformEvent<const std::string&> TwitterManager::requestDidFailEvent;
PlatformEvent<bool> TwitterManager::tweetSheetCompletedEvent;

namespace {

struct TwitterLogin {
  bool succeeds;
  std::string nameOrError;
};

struct TwitterState {
  bool credentials = false;
  bool loggedIn = false;
  std::deque<TwitterLogin> logins;
  std::vector<std::string> calls;
};

TwitterState& TheTwitterState() {
  static TwitterState state;
  return state;
}

void AnswerTwitterLater(std::function<void()> answer) { PostStandInAnswer("Twitter", std::move(answer)); }

void RecordTwitterCall(std::string call) { TheTwitterState().calls.push_back(std::move(call)); }

}  // namespace

void TwitterBinding::init(const std::string& consumerKey, const std::string& consumerSecret) {
  RecordTwitterCall("init");
  TheTwitterState().credentials = !consumerKey.empty() && !consumerSecret.empty();
}

bool TwitterBinding::isLoggedIn() { return TheTwitterState().loggedIn; }

void TwitterBinding::showLoginDialog() {
  RecordTwitterCall("showLoginDialog");
  TwitterState& s = TheTwitterState();
  TwitterLogin login{true, Settings::GetString("twitter.stand_in.user_name", "velocare_player")};
  if (!s.logins.empty()) {
    login = s.logins.front();
    s.logins.pop_front();
  } else if (Settings::GetString("twitter.stand_in.login", "succeed") == "fail") {
    login = {false, "The log-in was cancelled"};
  }
  AnswerTwitterLater([login] {
    if (login.succeeds) {
      TheTwitterState().loggedIn = true;
      TwitterManager::loginSucceededEvent.Raise(login.nameOrError);
    } else {
      TwitterManager::loginFailedEvent.Raise(login.nameOrError);
    }
  });
}

void TwitterBinding::logout() {
  RecordTwitterCall("logout");
  TheTwitterState().loggedIn = false;
}

void TwitterBinding::postStatusUpdate(const std::string& status) {
  RecordTwitterCall("postStatusUpdate " + status);
  const bool signedIn = TheTwitterState().loggedIn;
  AnswerTwitterLater([status, signedIn] {
    if (signedIn) {
      TwitterManager::requestDidFinishEvent.Raise(nlohmann::ordered_json{{"text", status}});
    } else {
      TwitterManager::requestDidFailEvent.Raise("not signed in");
    }
  });
}

void TwitterBinding::showTweetComposer(const std::string& status, const std::string& link,
                                       const std::string& imagePath) {
  RecordTwitterCall("showTweetComposer " + status + "|" + link + "|" + imagePath);
  AnswerTwitterLater([] { TwitterManager::tweetSheetCompletedEvent.Raise(true); });
}

void TwitterBinding::getHomeTimeline() {
  RecordTwitterCall("getHomeTimeline");
  AnswerTwitterLater([] { TwitterManager::requestDidFinishEvent.Raise(nlohmann::ordered_json::array()); });
}

void TwitterBinding::performRequest(const std::string& method, const std::string& path,
                                    const std::map<std::string, std::string>& parameters) {
  RecordTwitterCall("performRequest " + method + "|" + path + "|" + std::to_string(parameters.size()));
  AnswerTwitterLater([] { TwitterManager::requestDidFinishEvent.Raise(nlohmann::ordered_json::object()); });
}

void TwitterStandIn::ScriptLogin(bool succeeds, const std::string& nameOrError) {
  TheTwitterState().logins.push_back({succeeds, nameOrError});
}

bool TwitterStandIn::HasCredentials() { return TheTwitterState().credentials; }

std::vector<std::string> TwitterStandIn::RecordedCalls() { return TheTwitterState().calls; }

void TwitterStandIn::Reset() {
  TheTwitterState() = TwitterState{};
  TwitterManager::loginSucceededEvent.Clear();
  TwitterManager::loginFailedEvent.Clear();
  TwitterManager::requestDidFinishEvent.Clear();
  TwitterManager::requestDidFailEvent.Clear();
  TwitterManager::tweetSheetCompletedEvent.Clear();
}
