/*
 * Hands log-in, posting and request calls to the static TwitterBinding and hears the outcomes
 * through five TwitterManager events. Log-in outcomes go on as notifications, request outcomes
 * only to the log. The one instance lives in a slot that SharedInstance fills on first use; Init
 * starts the plug-in and subscribes, and the destructor unsubscribes because the handlers hold a
 * raw pointer to the object.
 */
#include "social/twitter_services_manager.h"

#include <memory>

#include "engine/log.h"
#include "engine/settings.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "platform/twitter_binding.h"
#include "social/juv_misc_ios_plugins.h"
#include "social/social_texts.h"

namespace {
// Returned by reference so that creation, the existence test and the reset all work on the same
// slot.
std::unique_ptr<TwitterServicesManager>& TwitterManagerSlot() {
  static std::unique_ptr<TwitterServicesManager> instance;
  return instance;
}
}  // namespace

TwitterServicesManager& TwitterServicesManager::SharedInstance() {
  auto& instance = TwitterManagerSlot();
  if (!instance) {
    // The slot is filled before Init runs, so a call to SharedInstance from inside Init would find
    // this object instead of building a second one.
    instance.reset(new TwitterServicesManager());
    instance->Init();
  }
  return *instance;
}

bool TwitterServicesManager::Exists() { return TwitterManagerSlot() != nullptr; }

void TwitterServicesManager::ResetSharedInstance() { TwitterManagerSlot().reset(); }

TwitterServicesManager::~TwitterServicesManager() {
  // Without Init the vector is empty and there is nothing to index or remove.
  if (tokens_.size() != 5) return;
  TwitterManager::loginSucceededEvent.Remove(tokens_[0]);
  TwitterManager::loginFailedEvent.Remove(tokens_[1]);
  TwitterManager::requestDidFinishEvent.Remove(tokens_[2]);
  TwitterManager::requestDidFailEvent.Remove(tokens_[3]);
  TwitterManager::tweetSheetCompletedEvent.Remove(tokens_[4]);
}

// Must run once per instance, as SharedInstance does: a second run would overwrite the tokens, and
// the first five handlers could no longer be removed.
void TwitterServicesManager::Init() {
  userName.clear();
  TwitterBinding::init(Settings::GetString(SocialTexts::TwitterKeySetting, ""),
                       Settings::GetString(SocialTexts::TwitterSecretSetting, ""));
  // The position in this list is the link to the destructor: token 0 is removed from
  // loginSucceededEvent, token 4 from tweetSheetCompletedEvent, so both orders must change
  // together.
  tokens_ = {
      TwitterManager::loginSucceededEvent.Add([this](const std::string& name) { LoginSucceeded(name); }),
      TwitterManager::loginFailedEvent.Add([this](const std::string& error) { LoginFailed(error); }),
      TwitterManager::requestDidFinishEvent.Add([this](const nlohmann::ordered_json& r) { RequestDidFinishEvent(r); }),
      TwitterManager::requestDidFailEvent.Add([this](const std::string& error) { RequestDidFailEvent(error); }),
      TwitterManager::tweetSheetCompletedEvent.Add([this](bool done) { TweetSheetCompletedEvent(done); }),
  };
}

bool TwitterServicesManager::IsSignedIn() const { return TwitterBinding::isLoggedIn(); }

void TwitterServicesManager::SignIn() {
  JUVMiscIOSPlugins::HideStatusBar();
  TwitterBinding::showLoginDialog();
}

void TwitterServicesManager::SignOut() { TwitterBinding::logout(); }

void TwitterServicesManager::PostStatusUpdate(const std::string& text) {
  JUVMiscIOSPlugins::HideStatusBar();
  TwitterBinding::postStatusUpdate(text);
}

void TwitterServicesManager::PostStatusUpdate(const std::string&, const std::vector<unsigned char>&) {}

void TwitterServicesManager::GetHomeTimeline() { TwitterBinding::getHomeTimeline(); }

void TwitterServicesManager::ShowComposer(const std::string& text) {
  JUVMiscIOSPlugins::HideStatusBar();
  TwitterBinding::showTweetComposer(text);
}

void TwitterServicesManager::ShowComposer(const std::string& text, const std::string& link) {
  JUVMiscIOSPlugins::HideStatusBar();
  TwitterBinding::showTweetComposer(text, link);
}

void TwitterServicesManager::ShowComposer(const std::string& text, const std::string& link,
                                          const std::string& imagePath) {
  JUVMiscIOSPlugins::HideStatusBar();
  TwitterBinding::showTweetComposer(text, link, imagePath);
}

void TwitterServicesManager::PerformRequest(const std::string& method, const std::string& path,
                                            const std::map<std::string, std::string>& parameters) {
  TwitterBinding::performRequest(method, path, parameters);
}

void TwitterServicesManager::LoginSucceeded(const std::string& name) {
  // Stored before posting, so an observer that reads userName already sees the new name.
  userName = name;
  NSNotificationCenter::DefaultCenter().PostNotification(SocialTexts::TwitterLoggedInNotification, nullptr, name);
}

void TwitterServicesManager::LoginFailed(const std::string& error) {
  JUVLog::Error(std::string(SocialTexts::TwitterLogPrefix) + "log-in failed: " + error);
  NSNotificationCenter::DefaultCenter().PostNotification(SocialTexts::TwitterLogInFailedNotification);
}

void TwitterServicesManager::RequestDidFailEvent(const std::string& error) {
  JUVLog::Error(std::string(SocialTexts::TwitterLogPrefix) + "request failed: " + error);
}

void TwitterServicesManager::RequestDidFinishEvent(const nlohmann::ordered_json& result) {
  // dump would print a null result as the word null, so a request that brought nothing back is
  // left out of the log.
  if (!result.is_null()) Debug::Log(std::string(SocialTexts::TwitterLogPrefix) + "request finished: " + result.dump());
}
