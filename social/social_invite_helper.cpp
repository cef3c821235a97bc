/*
 * Starts invitations and turns each into a mission event and, where the limit allows, a reward
 * notification. The channels meet in GetViralInviteReward at different moments: mail right after
 * its composer is shown, SMS when its composer reports back, Twitter after the status update is
 * handed over, which may first wait for a log-in. Two function statics hold what is pending
 * between calls: the listener object and the SMS handler's token. The reward itself leaves as a
 * notification carrying the static-data row; the code here credits nothing to the player.
 */
#include "social/social_invite_helper.h"

#include <memory>

#include "campaign/missions/mission_commander.h"
#include "engine/localization.h"
#include "foundation/juv_log.h"
#include "foundation/text_format.h"
#include "model/store_catalogue_records.h"
#include "platform/etcetera_binding.h"
#include "player/friend_texts.h"
#include "player/user_data_manager.h"
#include "social/juv_misc_ios_plugins.h"
#include "social/social_texts.h"
#include "social/twitter_services_manager.h"
#include "staticdata/game_settings.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"

namespace {

// Observes the Twitter log-in for a pending invitation; lives for the rest of the run.
class InviteListener : public NotificationObserver {
 public:
  // The notification centre is given member functions of an observer object, so these two pass the
  // call on to the static functions of the helper.
  void PostTwitterInvite(const NSNotification& n) { SocialInviteHelper::PostTwitterInvite(n); }
  void ClearTwitterListeners(const NSNotification& n) { SocialInviteHelper::ClearTwitterListeners(n); }
};

// Null until the first CallEtceteraInvite and then kept. HasInviteListener and
// ClearTwitterListeners both rely on that null.
std::unique_ptr<InviteListener>& Listener() {
  static std::unique_ptr<InviteListener> listener;
  return listener;
}

// The token of the pending composer-finished handler, 0 when none is waiting.
int& SmsToken() {
  static int token = 0;
  return token;
}

// With no game constants loaded, or no RedirectUrl in them, the result is the bare suffix, such as
// "?src=sms".
std::string RedirectWith(std::string_view suffix) {
  std::string redirect;
  if (const auto& constants = StaticDataLibraryManager::SharedInstance().GameConstantsLibrary().GameConstants()) {
    redirect = constants->RedirectUrl.value_or("");
  }
  return redirect + std::string(suffix);
}

std::string InviteText(const char* key, std::string_view suffix) {
  return FormatPlaceholders(Localization::Get(key), {RedirectWith(suffix)});
}

// Null for a number outside the enum: GetViralInviteReward then posts no mission event but still
// goes on to the limit check and the reward lookup.
const char* InviteMissionEvent(int type) {
  switch (type) {
    case SocialInviteHelper::Twitter: return SocialTexts::TwitterInviteMissionEvent;
    case SocialInviteHelper::SMS: return SocialTexts::SMSInviteMissionEvent;
    case SocialInviteHelper::Mail: return SocialTexts::MailInviteMissionEvent;
    case SocialInviteHelper::Facebook: return SocialTexts::FacebookInviteMissionEvent;
    default: return nullptr;
  }
}

}  // namespace

SocialInviteHooks& SocialInviteHooks::Get() {
  static SocialInviteHooks hooks;
  return hooks;
}

bool SocialInviteHelper::HasInviteListener() { return Listener() != nullptr; }

// Facebook (4) has no case here and returns false like an unknown number; its invitations use only
// the reward half, GetViralInviteReward.
bool SocialInviteHelper::CallEtceteraInvite(int inviteType) {
  if (!Listener()) Listener() = std::make_unique<InviteListener>();
  switch (inviteType) {
    case Mail: {
      const std::string text = InviteText(SocialTexts::MailTextKey, SocialTexts::MailSuffix);
      // Checked before the status bar is hidden, so a false return leaves the screen as it was.
      if (!EtceteraBinding::isEmailAvailable()) return false;
      JUVMiscIOSPlugins::HideStatusBar();
      EtceteraBinding::showMailComposer("", Localization::Get(SocialTexts::MailTitleKey), text, true);
      // Granted when the composer opens, whether or not the mail is sent.
      GetViralInviteReward(Mail);
      return true;
    }
    case SMS: {
      if (!EtceteraBinding::isSMSAvailable()) return false;
      const std::string text = InviteText(SocialTexts::SMSTextKey, SocialTexts::SMSSuffix);
      JUVMiscIOSPlugins::HideStatusBar();
      // Drops the handler of an earlier composer that has not reported back. Without this, two SMS
      // invitations followed by one finish event would run two handlers and ask for the reward
      // twice.
      EtceteraManager::smsComposerFinishedEvent.Remove(SmsToken());
      SmsToken() = EtceteraManager::smsComposerFinishedEvent.Add([](const std::string& result) {
        // The handler takes itself off first, so one composer gives one reward request and later
        // finish events find no handler from this invitation.
        EtceteraManager::smsComposerFinishedEvent.Remove(SmsToken());
        SmsToken() = 0;
        smsComposerFinished(result);
      });
      EtceteraBinding::showSMSComposer(text);
      JUVMiscIOSPlugins::HideStatusBar();
      return true;
    }
    case Twitter: {
      TwitterServicesManager& twitter = TwitterServicesManager::SharedInstance();
      if (twitter.IsSignedIn()) {
        // The empty notification will do: PostTwitterInvite merely hands it to
        // ClearTwitterListeners, which ignores it.
        PostTwitterInvite(NSNotification{});
        return true;
      }
      NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
      // Both observers are in place before SignIn, so an answer that comes during that call is not
      // missed. The true returned below means that the log-in was started, not that anything was
      // posted.
      center.AddObserver<&InviteListener::PostTwitterInvite>(Listener().get(), SocialTexts::TwitterLoggedInNotification);
      center.AddObserver<&InviteListener::ClearTwitterListeners>(Listener().get(),
                                                                  SocialTexts::TwitterLogInFailedNotification);
      twitter.SignIn();
      return true;
    }
    default:
      return false;
  }
}

void SocialInviteHelper::PostTwitterInvite(const NSNotification& notification) {
  // Ends the wait before posting; otherwise a later Twitter log-in made for another purpose would
  // send the invitation again.
  ClearTwitterListeners(notification);
  TwitterServicesManager::SharedInstance().PostStatusUpdate(InviteText(SocialTexts::TwitterTextKey, SocialTexts::TwitterSuffix));
  // Granted once the update is handed to the plug-in, before it is known to be posted.
  GetViralInviteReward(Twitter);
}

// Either answer ends both waits. As the observer of a failed log-in it runs alone, so that path
// posts no update and asks for no reward.
void SocialInviteHelper::ClearTwitterListeners(const NSNotification&) {
  if (!Listener()) return;
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  center.RemoveObserver(Listener().get(), SocialTexts::TwitterLoggedInNotification);
  center.RemoveObserver(Listener().get(), SocialTexts::TwitterLogInFailedNotification);
}

// Granted whatever the composer's result.
void SocialInviteHelper::smsComposerFinished(const std::string&) { GetViralInviteReward(SMS); }

void SocialInviteHelper::GetViralInviteReward(int inviteType) {
  if (const char* event = InviteMissionEvent(inviteType)) {
    MissionCommander::PostMissionNotification(event, 0, std::nullopt, 0.0f);
  }
  // Comes after the mission event, so a player at the limit still gets mission progress posted,
  // but neither the row lookup nor the reward notification happens.
  if (!UserDataManager::SharedInstance().CanSendViralReward()) {
    SocialInviteHooks& hooks = SocialInviteHooks::Get();
    if (hooks.ShowInviteLimitReached) {
      hooks.ShowInviteLimitReached();
    } else {
      JUVLog::Warning(std::string(SocialTexts::InviteLogPrefix) + "no viral rewards left; the invite-limit alert is not installed");
    }
    return;
  }
  // Exactly one row must match the type. None ends quietly, as a type without a reward; with
  // several there is no rule for choosing, so it counts as a data error.
  const auto rewards = StaticDataManager::SharedInstance().GetViralRewardsByViralType(inviteType);
  if (rewards.empty()) return;
  if (rewards.size() > 1) {
    JUVLog::Error(std::string(SocialTexts::InviteLogPrefix) + "more than one viral reward of type " +
                  std::to_string(inviteType) + "; nothing is granted");
    return;
  }
  const ViralReward& row = *rewards.front();
  nlohmann::ordered_json info = nlohmann::ordered_json::object();
  // Each inner pair starts with a string, so nlohmann builds an object rather than an array. For a
  // mail invitation and a row with amount 5, this entry holds amount 5 beside the row's id and
  // reward type, and the invite type added below is 3.
  info[std::string(SocialTexts::ViralRewardKey)] = {{"viralRewardID", row.ViralRewardID()},
                                          {"amount", row.Amount()},
                                          {"rewardType", row.RewardType()}};
  info[std::string(FriendTexts::InviteTypeKey)] = inviteType;
  NSNotificationCenter::DefaultCenter().PostNotification(FriendTexts::ViralInviteRewardNotification,
                                                         std::move(info), rewards.front());
}
