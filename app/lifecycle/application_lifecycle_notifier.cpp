/*
 * Handles the app's pause, return and quit, and keeps analytics, sockets, presence and player data
 * in step with them. Two switches let a screen announce a short absence, so that the return keeps
 * the analytics run or the race lobby. Two clocks, one for the static-version check and one for
 * the restore, decide on return which request is due. The check's reply comes back as a
 * notification to StaticVersionRecieved(), which may change the interval, ask for a reload or
 * start a restore that is due.
 */
#include "app/lifecycle/application_lifecycle_notifier.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "api/socket/vc_socket_requests.h"
#include "api/socket/vc_socket_services.h"
#include "api/vc_web_constants.h"
#include "api/vc_web_requests.h"
#include "app/app_notifications.h"
#include "app/lifecycle/lifecycle_neighbours.h"
#include "app/lifecycle/lifecycle_texts.h"
#include "app/loading/loading_step_alert.h"
#include "engine/localization.h"
#include "foundation/dictionary_extension.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "model/ss_user.h"
#include "model/user.h"
#include "net/juv_network_process_manager.h"
#include "net/juv_network_socket_constants.h"
#include "net/juv_network_socket_manager.h"
#include "platform/adx_tracking.h"
#include "app/analytics/kontagent_helper.h"
#include "player/notification_scheduler.h"
#include "player/session_data_manager.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "ui/navigation_commander.h"
#include "ui/screens/screen_queries.h"

namespace {

using Json = nlohmann::ordered_json;
using SSUserPresence = SocketMessages::SSUserPresence;
constexpr double kSecondsPerHour = 3600.0;

const std::string kRaceSocket(JUVNetworkSocketConstants::RaceSocketName);

double Now() {
  return GameTimer::DeviceUtcNow();
}

// The signed-in player's id; none while nobody is signed in.
std::optional<std::string> SignedInUserID() {
  const std::shared_ptr<User> user = UserDataManager::SharedInstance().SignedInUser();
  if (!user || user->UserID.empty()) return std::nullopt;
  return user->UserID;
}

// The race challenge's own record, when it is the signed-in player's.
std::shared_ptr<SSUser> PlayersChallengeRecord() {
  // The challenge's record may belong to someone else, so it counts only when its id equals the
  // signed-in player's. With nobody signed in the result is null.
  const std::shared_ptr<SSUser> record =
      ServiceSlot<VCSocketChallengeService>::Get().ChallengeCurrentUser();
  const std::optional<std::string> player = SignedInUserID();
  if (!record || !player || record->UserID != player) return nullptr;
  return record;
}

// The race room's side of a presence report: the race socket when it is valid, and the
// challenge's own record when it is the player's.
void ReportRacePresence(SSUserPresence presence) {
  if (JUVNetworkSocketManager::Instance().SocketIsValid(kRaceSocket)) {
    VCSocketRequests::UpdateUserRaceStateRequest(presence);
  }
  if (const std::shared_ptr<SSUser> record = PlayersChallengeRecord())
    record->SetPresence(presence);
}

void PopToHome() {
  NavigationCommander::SharedInstance().PopToHome();
}

// The screens reach the switches through the user interface's slot.
class InstalledSwitches : public ApplicationLifecycleSwitchesService {
 public:
  void DontPopHomeOnPause() override { ApplicationLifecycleNotifier::DontPopHomeOnPause(); }
  void DontStartNewSession() override { ApplicationLifecycleNotifier::DontStartNewSession(); }
};

}  // namespace

// Can be called again: a notifier already on the named object is returned and no second one is
// made. The switches object is static because the slot keeps being used after this call returns.
ApplicationLifecycleNotifier* ApplicationLifecycleNotifier::Install() {
  static InstalledSwitches switches;
  ApplicationLifecycleSwitches::Install(&switches);
  const std::string name(LifecycleTexts::ObjectName);
  if (GameObject* existing = GameObject::Find(name)) {
    if (auto* notifier = existing->GetComponent<ApplicationLifecycleNotifier>()) return notifier;
  }
  return GameObject::Create(name)->AddComponent<ApplicationLifecycleNotifier>();
}

void ApplicationLifecycleNotifier::Awake() {
  // Both clocks start at the present time, so the first check and the first restore fall due one
  // full interval after launch, not at once.
  lastRestoreTime = Now();
  lastStaticVersionCheckTime = lastRestoreTime;
  NSNotificationCenter::DefaultCenter()
      .AddObserver<&ApplicationLifecycleNotifier::StaticVersionRecieved>(
          this, VCWebNotifications::StaticVersionReceived);
  GameObject::DontDestroyOnLoad(gameObject());
  NotificationScheduler::SharedInstance().CheckNotifications();
}

// True only with the race lobby as the current overlay, going back allowed and no tutorial active.
// A query that is not installed does not block: an unset back query counts as allowed, an unset
// tutorial query as no tutorial.
bool ApplicationLifecycleNotifier::ShouldPopHome() {
  const JUVBaseOverlayView* overlay = NavigationCommander::SharedInstance().CurrentOverlayView();
  if (!NavigationCommander::IsScreen(overlay, NavigationCommander::kRaceLobbyViewClassName))
    return false;
  const ScreenQueries& queries = ScreenQueries::Get();
  if (queries.RaceChallengeCanPressBack && !queries.RaceChallengeCanPressBack()) return false;
  return !(queries.IsTutorialActive && queries.IsTutorialActive());
}

// Has an effect only where a pause would otherwise lead home. It sets both switches and reports
// the player as busy. The next pause then returns at once, which leaves the race socket open and
// the analytics run going.
void ApplicationLifecycleNotifier::DontPopHomeOnPause() {
  if (!ShouldPopHome()) return;
  dontPopHomeOnPause_ = true;
  dontStartNewSession_ = true;
  VCSocketRequests::UpdateUserStateRequest(SSUserPresence::Busy);
  ReportRacePresence(SSUserPresence::Busy);
}

// Keeps only the analytics run going: the pause still schedules its messages and posts its
// notification, and the next return clears the switch.
void ApplicationLifecycleNotifier::DontStartNewSession() {
  dontStartNewSession_ = true;
}

void ApplicationLifecycleNotifier::OnApplicationPause(bool paused) {
  if (paused) {
    if (dontPopHomeOnPause_) return;
    // The switch is read here but not cleared, because the return needs it too: a run that was not
    // stopped must not be started again.
    if (!dontStartNewSession_) KontagentHelper::stopSession();
    UserDataManager& store = UserDataManager::SharedInstance();
    store.ScheduleOfflineRetentionMessages();
    store.ScheduleOfflineInstallationMessages();
    NSNotificationCenter::DefaultCenter().PostNotification(
        AppNotifications::ApplicationEnteredBackgroundNotification);
    // The race connection is dropped only when the return is expected to leave the lobby.
    if (ShouldPopHome()) JUVNetworkSocketManager::Instance().CloseSocketConnection(kRaceSocket);
    return;
  }

  AdXTracking::SendAdXEvent(std::string(LifecycleTexts::AppOpenEventName),
                            std::string(LifecycleTexts::AppOpenEventData), "", "");
  if (dontStartNewSession_) {
    dontStartNewSession_ = false;
  } else {
    KontagentHelper::startSession();
    KontagentHelper::customEventStartSession();
  }
  NotificationScheduler::SharedInstance().CheckNotifications();

  // Kept in a local because RestoreCall() moves lastRestoreTime, after which RestoreIsDue() would
  // answer differently.
  bool restoreDue = false;
  if (SignedInUserID()) {
    const double staticInterval =
        StaticDataManager::SharedInstance().GameSettings().StaticVersionCheckInSeconds;
    // At most one of the two requests starts here, and the version check goes first. If a restore
    // is due as well, it waits for the check's reply, since outdated data calls for a reload
    // instead.
    if (Now() - lastStaticVersionCheckTime >= staticInterval) {
      StartCoroutine(CheckStaticVersion());
    } else if (RestoreIsDue()) {
      restoreDue = true;
      StartCoroutine(RestoreCall());
    }
  }
  // With no lobby to leave and no restore under way, the player stays on the current screen and no
  // presence is sent.
  if (!ShouldPopHome() && !restoreDue) return;
  VCSocketRequests::UpdateUserStateRequest(SSUserPresence::Online);
  if (!dontPopHomeOnPause_) {
    PopToHome();
    return;
  }
  // The announced absence is over: the switch is used up, the player stays in the lobby and the
  // race room hears that they are online again. A restore that has just started still leads home.
  dontPopHomeOnPause_ = false;
  ReportRacePresence(SSUserPresence::Online);
  if (restoreDue) PopToHome();
}

void ApplicationLifecycleNotifier::OnApplicationQuit() {
  JUVNetworkSocketManager::Instance().CloseAllSocketsAndCancelRequests();
  // The HTTP requests too: a reply that came in after the release would fill the fresh stores.
  JUVNetworkProcessManager::Instance().CancellAllQueues();
  StaticDataLibraryManager::OnApplicationQuit();
  SessionDataManager::OnApplicationQuit();
  UserDataManager::OnApplicationQuit();
  LifecycleNeighbours::Get().ReleaseChatManager();
}

// With an interval of 0.5 hours, 1800 seconds give 1800 / 3600 = 0.5, which is due; 1799 seconds
// are not. An interval of 0 makes a restore due as soon as no time or more has passed.
bool ApplicationLifecycleNotifier::RestoreIsDue() const {
  const float interval = StaticDataManager::SharedInstance().GameSettings().RestoreIntervalInHours;
  return (Now() - lastRestoreTime) / kSecondsPerHour >= static_cast<double>(interval);
}

Coroutine ApplicationLifecycleNotifier::CheckStaticVersion() {
  // Stamped when the request goes out, not when a reply arrives, so a check that fails is not
  // repeated before the next interval has passed.
  lastStaticVersionCheckTime = Now();
  VCWebRequests::RequestGameStaticVersionCheck();
  co_await NextFrame();
}

Coroutine ApplicationLifecycleNotifier::RestoreCall() {
  LifecycleNeighbours::Get().ClearFriendSyncTimes();
  lastRestoreTime = Now();
  // Both callers make sure that a player is signed in before they start this coroutine.
  VCWebRequests::RequestRestore(SignedInUserID());
  co_await NextFrame();
}

// Accepts the value only if its whole text is a finite number of zero or more. "600" is taken;
// "600s" fails because parsing stops before the end, and an empty text or "-1" fails too. Zero
// makes a check due on each return.
void ApplicationLifecycleNotifier::ApplyCheckInterval(const Json& value) {
  const std::string text = DictionaryExtension::ValueText(value);
  double seconds = 0.0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, seconds);
  // from_chars() also reads "inf" and "nan" as numbers, so the finite test is needed besides the
  // error code.
  if (error != std::errc() || stop != end || !std::isfinite(seconds) || seconds < 0.0) {
    JUVLog::Warning("ApplicationLifecycleNotifier: the static-version check interval \"" + text +
                    "\" is no number of seconds; the interval stays as it was");
    return;
  }
  StaticDataManager::SharedInstance().GameSettings().StaticVersionCheckInSeconds = seconds;
}

// The interval is applied first and on its own, so a reply without the outdated key can still
// change it, but then goes no further.
void ApplicationLifecycleNotifier::StaticVersionRecieved(const NSNotification& notification) {
  const Json& reply = notification.UserInfo;
  if (!reply.is_object()) return;
  if (const auto it = reply.find(std::string(VCWebKeys::StaticVersionCheckInterval));
      it != reply.end()) {
    ApplyCheckInterval(*it);
  }
  if (!reply.contains(std::string(VCWebKeys::StaticDataOutdated))) return;
  // Outdated data ends the handling with the reload alert, so no restore is started on top of it.
  if (DictionaryExtension::GetBool(reply, VCWebKeys::StaticDataOutdated)) {
    LoadingStepAlert::ShowReloadAlert(
        "", Localization::Get(std::string(LifecycleTexts::OutdatedMessageKey)),
        Localization::Get(std::string(LifecycleTexts::OutdatedButtonKey)), true);
    return;
  }
  // The player may have signed out while the check was on its way: a restore names the player.
  if (RestoreIsDue() && SignedInUserID()) {
    // Makes up for the restore that the return put off. With a restore interval of 1 hour and a
    // check interval of 600 seconds, a player back after 7200 seconds first gets only the check;
    // its reply finds 7200 / 3600 = 2 >= 1 and starts the restore.
    StartCoroutine(RestoreCall());
    PopToHome();
  }
}
