// The banner's and the push pop-up's prefabs and registry rows, and the interfaces lower folders
// declared for banners: the stack swap's dismissal, the team-message handler, the friend-online
// banner, the player store's and the garage's banners, the races' banner hold and the push prompt
// after a long installation.
#include <memory>
#include <string>

#include "api/socket/vc_socket_services.h"
#include "engine/physics.h"
#include "engine/ui/ui_localize.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "garage/install/installer_platform.h"
#include "lobby/lobby_neighbours.h"
#include "player/player_store_prompts.h"
#include "player/session_services.h"
#include "social/allow_notifications_view.h"
#include "social/notification_commander.h"
#include "social/social_achievements.h"
#include "social/notification_texts.h"
#include "ui/alerts/prefab_parts.h"
#include "ui/display/image_views.h"
#include "ui/screens/screen_queries.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/ui_event_button.h"

namespace {

using PrefabParts::Blocker;
using PrefabParts::Button;
using PrefabParts::Child;
using PrefabParts::Label;
using PrefabParts::Sprite;
using social::LocalNotification;

// Above the screens and below the popups.
constexpr int kBannerPanelDepth = 350;
// Higher than the banner's 350, so the push pop-up draws over a banner that is showing.
constexpr int kPopupPanelDepth = 400;
constexpr float kBannerWidth = 900.0f;
constexpr float kBannerHeight = 110.0f;

// Children are placed as if the strip were centred on the root, and the closing loop then lifts
// them together by 360 - 55 = 305, so the 110-high strip spans y 250 to 360. A part added after
// that loop would stay mid-screen. The loop moves direct children only; the loading icon sits
// under the downloadable image and rides along with it.
void BuildBanner(GameObject& root) {
  root.AddComponent<UIPanel>()->depth = kBannerPanelDepth;
  root.AddComponent<NotificationCommander>();
  Sprite(root, NotificationTexts::kBackgroundName, "notification_background", kBannerWidth, kBannerHeight, 1);
  // The icon, the downloadable image and the avatar share one 80 by 80 spot at depth 2. Centred at
  // x -390 it spans -430 to -350, 20 units inside the strip's left edge at -450.
  Sprite(root, NotificationTexts::kIconName, NotificationTexts::kGenericImageName.data(), 80.0f, 80.0f, 2, {-390.0f, 0.0f, 0.0f});
  GameObject* download = Child(root, NotificationTexts::kDownloadableImageName, {-390.0f, 0.0f, 0.0f});
  auto* downloadTexture = download->AddComponent<UITexture>();
  downloadTexture->SetDimensions(80.0f, 80.0f);
  downloadTexture->depth = 2;
  auto* downloadable = download->AddComponent<DownloadableImageViewWithLoadingIcon>();
  downloadable->texture = ObjectMap::HandleOf(downloadTexture);
  downloadable->maxWidth = 80.0f;
  downloadable->maxHeight = 80.0f;
  // One depth above the texture, so the spinner shows over it. The field takes the handle of the
  // spinner's game object, not of its sprite component.
  downloadable->loadingIcon =
      Sprite(*download, NotificationTexts::kLoadingIconName, "activity_spinner", 40.0f, 40.0f, 3)
          ->gameObject()
          ->handle();
  GameObject* avatarObject = Child(root, NotificationTexts::kAvatarName, {-390.0f, 0.0f, 0.0f});
  auto* avatarTexture = avatarObject->AddComponent<UITexture>();
  avatarTexture->SetDimensions(80.0f, 80.0f);
  avatarTexture->depth = 2;
  auto* avatar = avatarObject->AddComponent<AvatarImageView>();
  avatar->AvatarTexture = ObjectMap::HandleOf(avatarTexture);
  avatar->MaxImageSize = {80.0f, 80.0f};
  // Both labels are 760 wide around x 40, so they run from -340 to 420 and start 10 units right of
  // the picture spot.
  Label(root, NotificationTexts::kTitleLabelName, 760.0f, 36.0f, 3, {40.0f, 22.0f, 0.0f});
  Label(root, NotificationTexts::kMessageLabelName, 760.0f, 50.0f, 3, {40.0f, -20.0f, 0.0f});
  // Covers the whole strip at the top depth, so a tap anywhere on the banner lands on it; zero
  // alpha keeps it from hiding the parts below.
  Button(root, NotificationTexts::kTapButtonName, "notification_tap", kBannerWidth, kBannerHeight, 4)
      ->backgroundSprite->SetAlpha(0.0f);
  // The view rests where it is made (the menu root's centre); its strip sits just below the top
  // edge of a 720-unit-high screen.
  for (Transform* child : root.transform()->children())
    child->localPosition.y += 360.0f - kBannerHeight / 2.0f;
}

void BuildAllowView(GameObject& root) {
  root.AddComponent<UIPanel>()->depth = kPopupPanelDepth;
  root.AddComponent<AllowNotificationsView>();
  Blocker(root, NotificationTexts::kNoPopInName, 0.6f);
  auto* background = Child(root, NotificationTexts::kBackgroundTextureName)->AddComponent<UITexture>();
  background->SetDimensions(500.0f, 340.0f);
  background->depth = 1;
  // The text sits in a plain group, which pops in by its scale.
  LocalizeLabel(Label(*Child(root, NotificationTexts::kMessageGroupName, {0.0f, 40.0f, 0.0f}),
                      NotificationTexts::kMessageLabelInGroupName, 440.0f, 160.0f, 2),
                NotificationTexts::kPushPromptMessageKey);
  // With centres at -110 and 110 and a width of 180, the buttons span -200 to -20 and 20 to 200.
  // That leaves 40 units between them and 50 to either edge of the 500-wide background.
  UIEventButton* cancel = Button(root, NotificationTexts::kCancelButtonName, "alert_button_cancel", 180.0f, 56.0f, 3,
                                 {-110.0f, -120.0f, 0.0f}, true);
  UIEventButton* ok = Button(root, NotificationTexts::kOkButtonName, "alert_button_submit", 180.0f, 56.0f, 3,
                             {110.0f, -120.0f, 0.0f}, true);
  LocalizeTitle(cancel, NotificationTexts::kPushPromptLaterKey);
  LocalizeTitle(ok, NotificationTexts::kPushPromptAllowKey);
}

// May build the banner as a side effect, and can still return null, so callers test the result.
// Code that must not create a banner asks NotificationCommander::Exists first.
NotificationCommander* Banners() {
  return NotificationCommander::SharedInstance();
}

class BannerTeamMessages : public VCSocketNotificationService {
 public:
  // With no banner available the payload is dropped whole, not just its display.
  void ManageNotification(const nlohmann::ordered_json& notification) override {
    if (NotificationCommander* commander = Banners()) commander->ManageNotification(notification);
  }
};

class BannerSession : public SessionBannerService {
 public:
  void ShowLocalNotification(const SessionBanner& banner) override {
    NotificationCommander* commander = Banners();
    if (!commander) return;
    auto notification = LocalNotification::NotificationWithTitle(banner.title, banner.message, "",
                                                                 banner.imageName);
    // The factory call has no avatar parameter, so the id is set afterwards; a missing user id
    // becomes an empty string.
    notification->AvatarID = banner.userID.value_or("");
    // The three-argument overload respects the queue. The one-argument overload would show at
    // once, even during a race hold.
    commander->ShowLocalNotification(std::move(notification), nullptr, nullptr);
  }
};

class BannerStore : public RepairBannerService {
 public:
  // The identifier stands in the link's place, the category in the image's.
  void ShowWithTitle(const std::string& title, const std::string& text,
                     const std::string& identifier, const std::string& category) override {
    if (NotificationCommander* commander = Banners())
      commander->ShowWithTitle(title, text, identifier, category);
  }
  void ShowWithTitleAndCallbacks(const std::string& title, const std::string& text,
                                 const std::string& userID, const std::string& imageName,
                                 std::function<void()> onTap,
                                 std::function<void()> onHide) override {
    NotificationCommander* commander = Banners();
    if (!commander) {
      // Unlike ShowWithTitle above, a request that finds no banner goes to the base class instead
      // of being dropped. The callbacks are moved away here, so they can't be used after this
      // call.
      RepairBannerService::ShowWithTitleAndCallbacks(title, text, userID, imageName,
                                                     std::move(onTap), std::move(onHide));
      return;
    }
    auto notification = LocalNotification::NotificationWithTitle(title, text, "", imageName);
    notification->AvatarID = userID;
    NotificationCommander::dismissBlockDelegate dismiss;
    // Wrapped only when set: a lambda around an empty function would look like a real callback and
    // throw when called. The bool is ignored, so onTap runs whatever value the banner passes.
    if (onTap) dismiss = [onTap = std::move(onTap)](bool) { onTap(); };
    NotificationCommander::hideBlockDelegate hide;
    if (onHide) hide = [onHide = std::move(onHide)](bool) { onHide(); };
    commander->ShowLocalNotification(std::move(notification), std::move(dismiss), std::move(hide));
  }
};

class BannerHold : public LobbyBannerService {
 public:
  void SetShouldQueue(bool queue) override {
    // Runs before the banner lookup and regardless of its result, so the base class hears of every
    // change even when no banner can be made.
    LobbyBannerService::SetShouldQueue(queue);
    if (NotificationCommander* commander = Banners()) commander->SetShouldQueue(queue);
  }
};

class BannerPushPrompt : public InstallerPlatformService {
 public:
  void RequestRegisterForRemoteNotifications(double seconds) override {
    if (NotificationCommander* commander = Banners())
      commander->RequestRegisterForRemoteNotifications(seconds);
  }
  // Needs no banner; it is here because the installer's interface carries achievements along with
  // the push prompt.
  void UnlockAchievement(const std::string& achievementId) override {
    SocialAchievementsManager::SharedInstance().UnlockAchievement(achievementId);
  }
};

}  // namespace

// Only hands the builders to the registry; neither prefab is built here. Later calls return early,
// so each row is added once.
void RegisterNotificationViews() {
  static bool done = false;
  if (done) return;
  done = true;
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  registry.AddRow(NotificationTexts::kCommanderClassName, NotificationTexts::kCommanderPrefabPath, BuildBanner);
  registry.AddRow(NotificationTexts::kAllowViewClassName, NotificationTexts::kAllowViewPrefabPath, BuildAllowView);
}

void InstallNotificationCommanderServices() {
  // Rows go in before the services, because a service's first call may already need to make the
  // banner by its class name.
  RegisterNotificationViews();
  // The service objects are function statics because their addresses are handed out and must
  // outlive this call. A repeated call installs the same objects again.
  static BannerTeamMessages teamMessages;
  ServiceSlot<VCSocketNotificationService>::Install(&teamMessages);
  static BannerSession session;
  ServiceSlot<SessionBannerService>::Install(&session);
  static BannerStore store;
  RepairBanner::Install(&store);
  static BannerHold hold;
  ServiceSlot<LobbyBannerService>::Install(&hold);
  static BannerPushPrompt push;
  InstallerPlatform::Install(&push);
  // SharedInstance would create a missing banner, so testing its result for null would build one
  // just to dismiss it; hence the Exists check.
  ScreenQueries::Get().DequeueAndDismissAllBanners = [] {
    // Nothing to dismiss before the banner was ever made.
    if (NotificationCommander::Exists())
      NotificationCommander::SharedInstance()->DequeueAndDismissAll();
  };
}
