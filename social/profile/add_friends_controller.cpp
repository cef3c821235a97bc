/*
 * Connects the add-friends screen's taps, search text and notifications to web requests, pushed
 * screens and alerts. A search reply is turned into models, narrowed to recent racers and passed
 * to the racer list through navigation data. The Facebook log-in observers are added together by a
 * tap and removed together by whichever outcome comes first, and OnDestroy drops every observer
 * still held. The navigation bar hidden for a mail invitation is shown again by ViralRewardClosed.
 */
#include "social/profile/add_friends_controller.h"

#include <memory>
#include <vector>

#include "api/vc_web_friends_requests.h"
#include "engine/localization.h"
#include "foundation/juv_log.h"
#include "model/extra_login_info.h"
#include "model/friend.h"
#include "model/recent_racer.h"
#include "model/user.h"
#include "player/friend_texts.h"
#include "player/session_data_manager.h"
#include "player/user_data_manager.h"
#include "social/profile/profile_texts.h"
#include "social/profile/racer_scroll_view_controller.h"
#include "social/social_invite_helper.h"
#include "social/social_screen_parts.h"
#include "social/social_texts.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/common_texts.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"

namespace {

using SocialScreenParts::Nav;


// The empty second title and the two empty callbacks leave a plain notice that nobody waits on.
// When the commander yields no alert view, the notice is dropped without a trace.
void ShowNotice(const std::string& title, const std::string& message) {
  auto* alert = Nav().UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
  if (!alert) return;
  alert->InitWithTitle(title, message, Localization::Get(CommonTexts::kOkKey), "", AlertCallback{}, AlertCallback{});
  alert->ShowWithAnimation(true);
}

}  // namespace

std::string AddFriendsController::DependencyClassNameOfScreen() { return ProfileTexts::FriendsControllerClass; }

void AddFriendsController::OnDestroy() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  JUVBaseModalController::OnDestroy();
}

void AddFriendsController::SearchWithString(const std::string& text) {
  // The request is made in the name of the signed-in player, so without one the search ends here.
  const auto player = UserDataManager::SharedInstance().SignedInUser();
  if (!player) return;
  // The reply handler captures nothing of this screen, so a late reply can still push the list or
  // show the notice after the screen is gone.
  VCWebFriendsRequests::SearchFriendForUserID(
      player->UserID, text,
      [](const nlohmann::ordered_json& reply) {
        // A reply that is not an array is treated like an empty one: the player reads "no results"
        // and no list opens.
        if (!reply.is_array() || reply.empty()) {
          ShowNotice(Localization::Get(ProfileTexts::NoResultsTitleKey), Localization::Get(ProfileTexts::NoResultsMessageKey));
          return;
        }
        // The racer list shows recent racers only; other records found are left out.
        RacerScrollViewController::Racers racers;
        for (const auto& model : SessionDataManager::ConvertToDataModelFromArray(reply)) {
          if (auto racer = std::dynamic_pointer_cast<RecentRacer>(model)) racers.push_back(std::move(racer));
        }
        NavigationData data = NavigationData::object();
        data[ProfileTexts::RacerListTitleKey] = ProfileTexts::SearchResultsTitle;
        // The title travels as plain JSON, but the racers go as a shared C++ object. A reader has
        // to ask for exactly the Racers type under this key.
        data.SetObject(ProfileTexts::RacerListKey, std::make_shared<RacerScrollViewController::Racers>(std::move(racers)));
        Nav().PushControllerWithClassName(ProfileTexts::RacerScrollViewControllerClass, data);
      },
      nullptr);
}

void AddFriendsController::FacebookButtonTapped() {
  auto& center = NSNotificationCenter::DefaultCenter();
  // One handler serves both outcomes, so either of them can remove the pair.
  center.AddObserver<&AddFriendsController::FacebookLogInDone>(this, SocialTexts::FacebookLoggedInNotification);
  center.AddObserver<&AddFriendsController::FacebookLogInDone>(this, SocialTexts::FacebookLogInFailedNotification);
}

void AddFriendsController::FacebookLogInDone(const NSNotification& /*notification*/) {
  auto& center = NSNotificationCenter::DefaultCenter();
  center.RemoveObserver(this, SocialTexts::FacebookLoggedInNotification);
  center.RemoveObserver(this, SocialTexts::FacebookLogInFailedNotification);
}

void AddFriendsController::EmailButtonTapped() {
  if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->HideBarWithAnimation(true);
  // A false return means the mail invitation could not be started, and the player is told so.
  if (!SocialInviteHelper::CallEtceteraInvite(SocialInviteHelper::Mail)) {
    ShowNotice(Localization::Get(ProfileTexts::CannotInviteTitleKey), Localization::Get(ProfileTexts::EmailUnavailableKey));
  }
}

void AddFriendsController::SmsButtonTapped() {
  ShowNotice(Localization::Get(ProfileTexts::CannotInviteTitleKey), Localization::Get(ProfileTexts::SmsUnavailableKey));
}

void AddFriendsController::TwitterButtonTapped() {
  ShowNotice(Localization::Get(ProfileTexts::CannotInviteTitleKey), Localization::Get(ProfileTexts::TwitterUnavailableKey));
}

void AddFriendsController::FBFriendAdded(const NSNotification& notification) {
  // One notification is enough: the observer goes before the payload is checked, so an empty or
  // foreign payload ends the wait too.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this, FriendTexts::FBFriendAddedNotification);
  // The pointer form of any_cast gives null for a payload of another type instead of throwing.
  const auto* added = std::any_cast<std::vector<std::shared_ptr<Friend>>>(&notification.ExtraInfo);
  if (!added || added->empty()) return;
  std::string message = Localization::Get(ProfileTexts::FacebookFriendsAddedKey);
  // Only the first "{0}" is filled in, and its three characters make way for the count: with two
  // friends, "{0} added" becomes "2 added". A text without the placeholder is shown unchanged.
  if (const size_t at = message.find("{0}"); at != std::string::npos) {
    message.replace(at, 3, std::to_string(added->size()));
  }
  ShowNotice("", message);
}

void AddFriendsController::ViralRewardCompleted(const NSNotification& /*notification*/) { ViralRewardClosed(); }

void AddFriendsController::ViralRewardClosed() {
  if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->ShowBarWithAnimation(false);
}

bool AddFriendsController::CheckLicenseCompleted() {
  // Login info that has not arrived counts as an incomplete licence, so the alert appears in that
  // case as well.
  const auto& info = UserDataManager::SharedInstance().ExtraLoginInfo;
  if (info && info->LicenseInfoComplete) return true;
  ShowNotice(Localization::Get(ProfileTexts::LicenceRequiredTitleKey), Localization::Get(ProfileTexts::LicenceRequiredMessageKey));
  return false;
}

void AddFriendsController::ShowInviteLimitReached() { ShowNotice("", Localization::Get(ProfileTexts::InviteLimitKey)); }
