/*
 * Turns the Facebook manager's notifications and events into one-time done(bool) answers and
 * offers them to two users: the function slots of AlertSocial and the ResultsShare interface. Both
 * share ReauthorizeOnce and Post, but their log-ins end at different points: the alert's at the
 * logged-in notification, the race results' once the user is loaded. Each log-in has its own
 * static AnswerWait, so starting one does not cancel the other, though a failed log-in answers
 * both if both are pending. InstallSocialServices connects all of this to the callers.
 */
#include "social/social_services.h"

#include <functional>
#include <string_view>
#include <vector>

#include "foundation/notification_center.h"
#include "model/model_services.h"
#include "social/facebook_services_helper.h"
#include "social/facebook_services_manager.h"
#include "social/friends_sync_manager.h"
#include "social/game_services_helper.h"
#include "social/social_texts.h"
#include "ui/alerts/juv_alert_view.h"

namespace {

// Waits for one of two notifications, once: a new wait replaces the earlier one.
class AnswerWait : public NotificationObserver {
 public:
  // A wait that is still pending is dropped without its done being called, so a caller whose
  // log-in is overtaken by a second one gets no answer. The names are kept as views, not copies:
  // pass constants such as those in SocialTexts, which outlive the wait.
  void Start(std::string_view success, std::vector<std::string_view> failures, std::function<void(bool)> done) {
    Stop();
    success_ = success;
    failures_ = std::move(failures);
    done_ = std::move(done);
    NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
    center.AddObserver<&AnswerWait::Succeeded>(this, success_);
    for (std::string_view name : failures_) center.AddObserver<&AnswerWait::Failed>(this, name);
  }

 private:
  void Succeeded() { Finish(true); }
  void Failed() { Finish(false); }
  void Finish(bool ok) {
    // The order matters: done is moved out because Stop clears done_, and it is called last so
    // that it may start a new wait on this same object. Were Stop to run after the call, it would
    // wipe out that new wait.
    std::function<void(bool)> done = std::move(done_);
    Stop();
    if (done) done(ok);
  }
  void Stop() {
    NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
    // An empty success_ means no wait is pending, as on the very first Start; there is then no
    // observer to remove.
    if (!success_.empty()) center.RemoveObserver(this, success_);
    for (std::string_view name : failures_) center.RemoveObserver(this, name);
    success_ = {};
    failures_.clear();
    done_ = nullptr;
  }
  std::string_view success_;
  std::vector<std::string_view> failures_;
  std::function<void(bool)> done_;
};

// A re-authorisation's two events, answered once.
void ReauthorizeOnce(std::function<void(bool)> done) {
  FacebookServicesManager& manager = FacebookServicesManager::SharedInstance();
  // Each handler must remove both, but the tokens are known only after Add returns. The handlers
  // therefore share one pair through the pointer; a pair captured by value would still hold 0 and
  // 0 in them.
  auto tokens = std::make_shared<std::pair<int, int>>(0, 0);
  auto finish = [tokens, done = std::move(done)](bool ok) {
    FacebookServicesManager& m = FacebookServicesManager::SharedInstance();
    m.ReauthorizationSuccessEvent.Remove(tokens->first);
    m.ReauthorizationFailureEvent.Remove(tokens->second);
    if (done) done(ok);
  };
  tokens->first = manager.ReauthorizationSuccessEvent.Add([finish] { finish(true); });
  tokens->second = manager.ReauthorizationFailureEvent.Add([finish](const FBResult&) { finish(false); });
  // Comes after both handlers are added, so an answer given during this call is caught. Each call
  // of ReauthorizeOnce adds its own two handlers; unlike AnswerWait, a second call does not
  // replace the first.
  manager.Reauthorize();
}

// Both callers put the description in second. All six texts are strings, so the compiler will not
// notice two that are swapped.
void Post(const std::string& message, const std::string& second, const std::string& name,
          const std::string& caption, const std::string& link, const std::string& picture,
          std::function<void(bool)> done) {
  FacebookServicesManager::SharedInstance().PostMessageWithImageAndLink(
      message, second, name, caption, link, picture, [done = std::move(done)](const FBResult& result) {
        // An empty error text is the sole test of success; nothing else in the result is looked
        // at.
        if (done) done(result.Error.empty());
      });
}

void InstallAlertSocial() {
  // Static because the lambda stored below uses it long after this function has returned; every
  // log-in from the alert shares it.
  static AnswerWait loginWait;
  AlertSocial& social = AlertSocial::Get();
  social.IsSessionValid = [] { return FacebookServicesManager::SharedInstance().IsSessionValid(); };
  // The brag alert logs in directly: nothing is linked and no profile is loaded.
  social.LoginWithPermissions = [](std::function<void()> loggedIn, std::function<void()> failed) {
    // The wait starts before the log-in is requested, so an immediate answer still finds its
    // observers. One of the two callbacks runs at most, and an empty one is skipped.
    loginWait.Start(SocialTexts::FacebookLoggedInNotification, {SocialTexts::FacebookLogInFailedNotification},
                    [loggedIn = std::move(loggedIn), failed = std::move(failed)](bool ok) {
                      if (ok && loggedIn) loggedIn();
                      if (!ok && failed) failed();
                    });
    FacebookServicesManager::SharedInstance().LoginWithPermissions();
  };
  social.IsAllowedToPost = [](std::function<void(bool)> answer) {
    FacebookServicesManager::SharedInstance().IsAllowedToPost(std::move(answer));
  };
  social.Reauthorize = [](std::function<void()> succeeded, std::function<void()> failed) {
    ReauthorizeOnce([succeeded = std::move(succeeded), failed = std::move(failed)](bool ok) {
      if (ok && succeeded) succeeded();
      if (!ok && failed) failed();
    });
  };
  social.PostMessageWithImageAndLink = [](const std::string& message, const std::string& caption,
                                          const std::string& linkName, const std::string& description,
                                          const std::string& link, const std::string& image,
                                          std::function<void(bool)> result) {
    // AlertSocial passes message, caption, link name, description; Post wants message,
    // description, name, caption. Link and image keep their places.
    Post(message, description, linkName, caption, link, image, std::move(result));
  };
}

}  // namespace

bool ResultsShare::FacebookSessionValid() {
  return FacebookServicesManager::SharedInstance().IsSessionValid();
}

void ResultsShare::FacebookIsAllowedToPost(Done done) {
  FacebookServicesManager::SharedInstance().IsAllowedToPost(std::move(done));
}

void ResultsShare::FacebookLogin(Done done) {
  static AnswerWait profileWait;
  // Being logged in is not enough here: done(true) waits for the user to be loaded, and a failure
  // at either stage gives done(false). As with the alert, the wait is set up before Login is
  // called.
  profileWait.Start(SocialTexts::FacebookUserLoadedNotification,
                    {SocialTexts::FacebookLogInFailedNotification, SocialTexts::FacebookUserLoadingFailedNotification},
                    std::move(done));
  FacebookServicesHelper::SharedInstance().Login(true, false);
}

void ResultsShare::FacebookReauthorize(Done done) { ReauthorizeOnce(std::move(done)); }

void ResultsShare::FacebookPostMessageWithImageAndLink(const std::string& message, const std::string& link,
                                                               const std::string& name, const std::string& caption,
                                                               const std::string& description,
                                                               const std::string& picture, Done done) {
  // The link arrives second but goes to Post fifth, and the description moves up to second place.
  Post(message, description, name, caption, link, picture, std::move(done));
}

bool ResultsShare::GoogleSignedIn() {
  return GameServicesHelperManager::SharedInstance().GameServicesHelperGooglePlay().DoesZorvexConsiderThemLoggedIn();
}

void ResultsShare::GooglePostMessage(const std::string& message) {
  GameServicesHelperManager::SharedInstance().GameServicesHelperGooglePlay().PostMessage(message);
}

// The share object is static since its slot is given its address for later use. FriendsSyncManager
// needs no adapter: its singleton implements the friend-sync interface itself.
void InstallSocialServices() {
  static ResultsShare share;
  ServiceSlot<VCFriendSyncService>::Install(&FriendsSyncManager::SharedInstance());
  ServiceSlot<LobbySocialShareService>::Install(&share);
  InstallAlertSocial();
  InstallGameServices();
}
