// Invitations by mail, SMS and Twitter over the scripted Etcetera and Twitter stand-ins: when
// each grants its reward, availability, the Twitter log-in on the way, the invite limit and the
// mission events first; the Twitter manager's notifications; the push-registration managers;
// and the device class.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/settings.h"
#include "model/extra_login_info.h"
#include "platform/etcetera_binding.h"
#include "platform/native_plugins.h"
#include "platform/twitter_binding.h"
#include "player/friend_texts.h"
#include "player/user_data_manager.h"
#include "social/check_device_type.h"
#include "social/push_registration_manager.h"
#include "social/social_invite_helper.h"
#include "social/social_texts.h"
#include "social/twitter_services_manager.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/store_reward_libraries.h"
#include "tests/support/log_capture.h"

namespace {

namespace T = SocialTexts;
using H = SocialInviteHelper;

// Every notification of the listed names, in order.
class Journal : public NotificationObserver {
 public:
  // Registers Seen as a compile-time member pointer, with this Journal as the observer, so one
  // Journal can follow several names.
  void Watch(std::string_view name) {
    NSNotificationCenter::DefaultCenter().AddObserver<&Journal::Seen>(this, name);
  }
  // Names pile up in order of arrival, but only the newest notification is kept whole, so a test
  // must check its payload before the next watched one is posted.
  void Seen(const NSNotification& n) {
    names.push_back(n.Name);
    last = n;
  }
  std::vector<std::string> names;
  NSNotification last;
};

// The amount is the same in every row because the tests tell rewards apart by id and type alone.
MiniDataTypes::MiniViralReward Row(int32_t id, int32_t type) {
  MiniDataTypes::MiniViralReward row;
  row.set_viral_reward_id(id);
  row.set_viral_type(type);
  row.set_amount(5);
  return row;
}

class InviteTest : public ::testing::Test {
 protected:
  InviteTest() {
    EtceteraStandIn::Reset();
    TwitterStandIn::Reset();
    NativePluginsStandIn::Reset();
    TwitterServicesManager::ResetSharedInstance();
    // One reward for mail, SMS and Twitter each, two for Facebook (a catalogue fault).
    StaticDataLibraryManager::SharedInstance().ViralRewardLibrary().TakeMinis(
        {Row(1, H::Twitter), Row(2, H::SMS), Row(3, H::Mail), Row(4, H::Facebook), Row(5, H::Facebook)});
    StaticDataLibraryManager::SharedInstance().ViralRewardLibrary().UpdateMaps();
    // Ten is more than any test here grants, so the limit plays a part only where a test sets a
    // lower count itself.
    SetRewardsLeft(10);
    for (auto name : {std::string_view(FriendTexts::ViralInviteRewardNotification),
                      std::string_view(T::TwitterInviteMissionEvent), std::string_view(T::SMSInviteMissionEvent),
                      std::string_view(T::MailInviteMissionEvent), std::string_view(T::FacebookInviteMissionEvent),
                      T::TwitterLoggedInNotification, T::TwitterLogInFailedNotification}) {
      journal.Watch(name);
    }
    // The hook captures this fixture, so the destructor has to clear it; a later call would
    // otherwise write to a destroyed counter.
    SocialInviteHooks::Get().ShowInviteLimitReached = [this] { ++limitShown; };
  }
  ~InviteTest() override {
    SocialInviteHooks::Get().ShowInviteLimitReached = nullptr;
    UserDataManager::SharedInstance().ExtraLoginInfo.reset();
    StaticDataLibraryManager::SharedInstance().ViralRewardLibrary().TakeMinis({});
    TwitterServicesManager::ResetSharedInstance();
    TwitterStandIn::Reset();
    EtceteraStandIn::Reset();
  }
  // Puts a fresh ExtraLoginInfo in place of the old one, so nothing but the remaining count
  // carries any meaning for the test.
  static void SetRewardsLeft(int n) {
    auto extra = std::make_shared<ExtraLoginInfo>();
    extra->ViralRewardsRemaining = n;
    UserDataManager::SharedInstance().ExtraLoginInfo = extra;
  }
  // Counts over the whole journal, so the result is a running total until a test clears the names.
  int Rewards() const {
    return static_cast<int>(std::count(journal.names.begin(), journal.names.end(),
                                       std::string(FriendTexts::ViralInviteRewardNotification)));
  }
  // Scripted results arrive in later frames, not inside the call that asked for them. Three steps
  // of 16 ms are enough for the answers these tests wait for.
  void Frames(int n = 3) {
    for (int i = 0; i < n; ++i) engine.RunFrame(0.016);
  }

  // Members are built in this order and destroyed in reverse, so the log capture exists for the
  // engine's whole life.
  testsupport::LogCapture log;
  Engine engine;
  Journal journal;
  int limitShown = 0;
};

// Mail grants its reward inside the call itself, while SMS grants it only once the composer's
// result has come in a later frame.
TEST_F(InviteTest, MailAndSmsInvitationsRewardAtTheirMomentsOrStartNothingWhenUnavailable) {
  struct Case {
    const char* name;
    int type;
    bool available;
    bool started;
    int rewardsAtOnce;
    // A total, not an addition: mail has 1 at once and still 1 after the frames, which shows that
    // its result grants nothing more.
    int rewardsLater;
  };
  const Case cases[] = {
      {"mail", H::Mail, true, true, 1, 1},
      {"mail unavailable", H::Mail, false, false, 0, 0},
      {"SMS", H::SMS, true, true, 0, 1},
      {"SMS unavailable", H::SMS, false, false, 0, 0},
      {"unknown type", 9, true, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.names.clear();
    // Clears the status bar record; a hide left by the previous case would make an unavailable one
    // look as if it had started.
    NativePluginsStandIn::Reset();
    EtceteraStandIn::SetMailAvailable(c.available);
    EtceteraStandIn::SetSMSAvailable(c.available);
    // Type 9 returns false although both services are available, so an unknown type is turned down
    // by its number and not for want of a service.
    EXPECT_EQ(H::CallEtceteraInvite(c.type), c.started);
    EXPECT_EQ(Rewards(), c.rewardsAtOnce);
    EXPECT_EQ(NativePluginsStandIn::StatusBarHidden(), c.started);
    Frames();
    EXPECT_EQ(Rewards(), c.rewardsLater);
  }
  EXPECT_TRUE(H::HasInviteListener());
  // The mail composer got the localised title and the text with the mail suffix.
  bool mail = false;
  // The Etcetera record is not reset between cases, so the call made by the first case is still in
  // it. The title appears as its key, which is what a look-up gives for a text without an entry.
  for (const std::string& call : EtceteraStandIn::RecordedCalls()) {
    mail |= call.starts_with("showMailComposer |INVITE_MAIL_TITLE|") && call.ends_with("|true");
  }
  EXPECT_TRUE(mail);
}

TEST_F(InviteTest, TwoSmsInvitationsInARowGrantOneRewardEachWhateverTheResult) {
  // Both results are queued before the first invitation. Running frames after each call lets one
  // invitation finish before the next begins.
  EtceteraStandIn::ScriptSMSResult("cancelled");
  EtceteraStandIn::ScriptSMSResult("failed");
  EXPECT_TRUE(H::CallEtceteraInvite(H::SMS));
  Frames();
  EXPECT_TRUE(H::CallEtceteraInvite(H::SMS));
  Frames();
  EXPECT_EQ(Rewards(), 2);
  // Each invitation must take its handler off the event when it finishes. A handler left by the
  // first would run again for the second and grant a third reward.
  EXPECT_EQ(EtceteraManager::smsComposerFinishedEvent.Count(), 0u);
  // Two hides for each invitation, so 2 x 2 = 4, counted from the reset in the fixture's
  // constructor.
  EXPECT_EQ(NativePluginsStandIn::HideCount(), 4);
}

TEST_F(InviteTest, TwitterInvitationsWaitForTheLogInAndAFailedOneLeavesNoObserver) {
  // Signed out, the log-in succeeds: the status update and the reward follow it.
  TwitterStandIn::ScriptLogin(true, "mara");
  // True means that the invitation has started, here with the log-in; the reward still has to wait
  // for its outcome.
  EXPECT_TRUE(H::CallEtceteraInvite(H::Twitter));
  EXPECT_EQ(Rewards(), 0);
  EXPECT_TRUE(NativePluginsStandIn::StatusBarHidden());
  Frames();
  EXPECT_EQ(Rewards(), 1);
  EXPECT_EQ(TwitterServicesManager::SharedInstance().userName, "mara");
  // Signed in now: at once.
  EXPECT_TRUE(H::CallEtceteraInvite(H::Twitter));
  // No frame has run since the call, so the second reward was granted directly, without another
  // log-in.
  EXPECT_EQ(Rewards(), 2);
  // Signed out, the log-in fails: nothing posted, and a later log-in posts nothing either.
  TwitterBinding::logout();
  TwitterStandIn::ScriptLogin(false, "cancelled");
  // Also true, because the failure is known only in a later frame.
  EXPECT_TRUE(H::CallEtceteraInvite(H::Twitter));
  Frames();
  EXPECT_EQ(Rewards(), 2);
  // Stands for a log-in made later for some other reason. If the failed invitation were still
  // observing, it would post now and the total would become 3.
  NSNotificationCenter::DefaultCenter().PostNotification(T::TwitterLoggedInNotification, nullptr, std::string("x"));
  EXPECT_EQ(Rewards(), 2);
  size_t posts = 0;
  // Each match adds 1. Two of the three invitations ended signed in, hence two posts.
  for (const std::string& call : TwitterStandIn::RecordedCalls()) posts += call.starts_with("postStatusUpdate ");
  EXPECT_EQ(posts, 2u);
  bool logged = false;
  for (const std::string& line : log.Errors()) logged |= line.find("log-in failed: cancelled") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(InviteTest, TheMissionEventComesFirstAndTheLimitPostsNothing) {
  // With nothing left the mission event is still posted, and the limit hook runs in place of the
  // reward.
  SetRewardsLeft(0);
  H::GetViralInviteReward(H::Mail);
  EXPECT_EQ(journal.names, (std::vector<std::string>{T::MailInviteMissionEvent}));
  EXPECT_EQ(limitShown, 1);

  SetRewardsLeft(3);
  journal.names.clear();
  H::GetViralInviteReward(H::SMS);
  EXPECT_EQ(journal.names, (std::vector<std::string>{T::SMSInviteMissionEvent,
                                                     std::string(FriendTexts::ViralInviteRewardNotification)}));
  // The reward is posted after the mission event, so it is the notification that last holds. Its
  // id 2 is the library row for SMS.
  EXPECT_EQ(journal.last.UserInfo["inviteType"], H::SMS);
  EXPECT_EQ(journal.last.UserInfo[std::string(T::ViralRewardKey)]["viralRewardID"], 2);

  // Two Facebook rows: an error, nothing posted.
  journal.names.clear();
  // Three rewards were set and one has been granted, so the limit is not what stops this one: type
  // 4 matches rows 4 and 5, and neither is picked.
  H::GetViralInviteReward(H::Facebook);
  EXPECT_EQ(journal.names, (std::vector<std::string>{T::FacebookInviteMissionEvent}));
  EXPECT_FALSE(log.Errors().empty());

  // Without the hook: one warning.
  SetRewardsLeft(0);
  // With no hook installed, reaching the limit has to end in a log line and not in a call through
  // the empty hook.
  SocialInviteHooks::Get().ShowInviteLimitReached = nullptr;
  H::GetViralInviteReward(H::Twitter);
  bool warned = false;
  for (const std::string& line : log.Warnings()) warned |= line.find("alert is not installed") != std::string::npos;
  EXPECT_TRUE(warned);
}

TEST_F(InviteTest, TheTwitterManagerInitsWithItsCredentialsAndTurnsLogInsIntoNotifications) {
  // Nothing is called on the manager before the credentials check, so fetching the instance is
  // enough to set them.
  TwitterServicesManager& twitter = TwitterServicesManager::SharedInstance();
  EXPECT_TRUE(TwitterStandIn::HasCredentials());
  EXPECT_EQ(twitter.userName, "");
  TwitterStandIn::ScriptLogin(false, "denied");
  twitter.SignIn();
  Frames();
  EXPECT_EQ(journal.names, (std::vector<std::string>{std::string(T::TwitterLogInFailedNotification)}));
  twitter.SignIn();
  Frames();
  EXPECT_EQ(journal.names.back(), T::TwitterLoggedInNotification);
  // The name travels as a std::string inside a std::any; a cast to any other type would throw.
  EXPECT_EQ(std::any_cast<std::string>(journal.last.ExtraInfo), "velocare_player");
  NativePluginsStandIn::Reset();
  twitter.ShowComposer("hi", "https://l");
  EXPECT_TRUE(NativePluginsStandIn::StatusBarHidden());
  // Forgets the composer's hide, so that the next check speaks for the status update alone.
  NativePluginsStandIn::Reset();
  twitter.PostStatusUpdate("text", std::vector<unsigned char>{1, 2});
  EXPECT_FALSE(NativePluginsStandIn::StatusBarHidden());
  // The composer's call is still the last one recorded, so the update with bytes after it added
  // none. Nothing follows the final bar because no third value was given.
  EXPECT_EQ(TwitterStandIn::RecordedCalls().back(), "showTweetComposer hi|https://l|");
}

TEST_F(InviteTest, PushManagersDoNothingToRegisterAndPostEachEventsNotification) {
  for (PushRegistrationManager* manager :
       {static_cast<PushRegistrationManager*>(&GCMManager::SharedInstance()),
        static_cast<PushRegistrationManager*>(&ADMManager::SharedInstance())}) {
    // A new Journal for each manager starts the count at zero, so the five expected below belong
    // to this manager alone.
    Journal seen;
    for (auto suffix : {T::RegistrationSucceededSuffix, T::RegistrationFailedSuffix, T::NotificationReceivedSuffix,
                        T::UnregistrationSucceededSuffix, T::UnregistrationFailedSuffix}) {
      seen.Watch(manager->NotificationName(suffix));
    }
    // These five calls must stay silent; notifications come only from the event methods called
    // after them.
    manager->Init();
    manager->Register();
    manager->UnRegister();
    manager->CancelAll();
    manager->CheckForNotification();
    EXPECT_TRUE(seen.names.empty());
    manager->RegistrationSucceededEvent("reg-1");
    EXPECT_EQ(manager->registrationID, "reg-1");
    manager->RegistrationFailedEvent();
    manager->NotificationReceivedEvent(nlohmann::ordered_json{{"k", 1}});
    // The event's JSON is passed on as the notification's UserInfo, so it is read before the next
    // event replaces last.
    EXPECT_EQ(seen.last.UserInfo["k"], 1);
    manager->UnregistrationSucceededEvent();
    manager->UnregistrationFailedEvent();
    EXPECT_EQ(seen.names.size(), 5u);
  }
  EXPECT_EQ(GCMManager::SharedInstance().NotificationName(T::RegistrationFailedSuffix),
            "GCMRegistrationFailedNotification");
}

// A device with 299 MB and level 19 falls in both classes, while 300 MB and level 20 falls in
// neither.
TEST(DeviceClassTest, MemoryShaderAndDeviceFactsDecideTheClass) {
  testsupport::LogCapture log;
  struct Case {
    const char* memory;
    const char* shader;
    bool underpowered;
    bool useless3D;
  };
  const Case cases[] = {
      {"299", "19", true, true}, {"300", "20", false, false}, {"1024", "30", false, false},
      {"lots", "high", false, false},  // no numbers: the defaults (1024 MB, level 30)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.memory);
    Settings::Set("device.memory_mb", c.memory);
    Settings::Set("device.shader_level", c.shader);
    EXPECT_EQ(CheckDeviceType::IsDeviceUnderpowered(), c.underpowered);
    EXPECT_EQ(CheckDeviceType::IsDeviceUselessWith3D(), c.useless3D);
  }
  // Settings outlive the test, so the last row's unreadable texts are replaced by plain numbers
  // equal to the defaults.
  Settings::Set("device.memory_mb", "1024");
  Settings::Set("device.shader_level", "30");
  EXPECT_FALSE(CheckDeviceType::IsDeviceTypeiPod4());
  EXPECT_FALSE(CheckDeviceType::IsDeviceSimulator());
  EXPECT_EQ(CheckDeviceType::DetectDeviceType(), "Handheld");
  EXPECT_EQ(CheckDeviceType::PlatformType(), T::PlatformType);
}

}  // namespace
