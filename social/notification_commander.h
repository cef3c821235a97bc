// NotificationCommander: the game's one in-game banner, a strip that slides down from the top
// edge over whatever screen shows, rests 5 seconds and slides back up. Banners posted while one
// shows, or while the game holds them back (ShouldQueue, during races), wait in a queue. It keeps
// one banner template per player-to-player message type, fills them from incoming payloads
// (ManageNotification), sends notifications to other players (PostNotification, PostToUser), and
// asks for push permission through its own pop-up (AllowNotificationsView) before registering
// with the device; each acceptance replaces the push handlers of the last one, so a push is
// handled once. Made from its prefab by class name on first use; lives for the whole run.
// Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math.h"
#include "foundation/notification_center.h"
#include "foundation/unity_timer.h"
#include "social/local_notification.h"
#include "social/remote_notification.h"
#include "ui/view/ui_view.h"

class AvatarImageView;
class DownloadableImageViewWithLoadingIcon;
class UIEventButton;
class UILabel;
class UISprite;

class NotificationCommander : public UIView, public NotificationObserver {
 public:
  COMPONENT_CLONE(NotificationCommander)
  NotificationCommander() = default;
  NotificationCommander(const NotificationCommander& other)
      : UIView(other), NotificationObserver(other) {}
  ~NotificationCommander() override;

  using Json = nlohmann::ordered_json;
  using LocalNotification = social::LocalNotification;
  using UserImageType = LocalNotification::UserImageType;
  // Called with true when the player taps the banner / when the banner has slid away.
  using dismissBlockDelegate = std::function<void(bool)>;
  using hideBlockDelegate = std::function<void(bool)>;

  static constexpr float kSlideSeconds = 0.65f;
  static constexpr int kRestMilliseconds = 5000;

  // The banner view, made on first use; null when no screen stack can make it.
  static NotificationCommander* SharedInstance();
  // Whether the banner view has been made and still exists.
  static bool Exists();

  bool ShouldQueue() const { return shouldQueue_; }
  void SetShouldQueue(bool value);

  void ShowWithTitle(const std::string& title, const std::string& message, const std::string& url,
                     const std::string& imageName);
  void ShowWithTitle(const std::string& title, const std::string& message, const std::string& url,
                     const std::string& imageName, dismissBlockDelegate dismiss,
                     hideBlockDelegate hide);
  void ShowWithTitle(const std::string& title, const std::string& message, const std::string& url,
                     const std::string& avatarId, int32_t imageVersion, UserImageType imageType,
                     dismissBlockDelegate dismiss, hideBlockDelegate hide);
  // Show-or-queue.
  void ShowLocalNotification(std::shared_ptr<LocalNotification> notification,
                             dismissBlockDelegate dismiss, hideBlockDelegate hide);
  // Shows now; a null banner does nothing.
  void ShowLocalNotification(const std::shared_ptr<LocalNotification>& notification);
  void HideNotification();
  void HideNotification(const std::any& object);
  // The banner's tap.
  void OpenUrl(const std::any& object);
  void QueueNotification();
  void DequeueNotification();
  void DequeueAndDismissAll();
  // The callback, run only while the race challenge allows Back; null stays null.
  static dismissBlockDelegate SafeNotificationDismiss(dismissBlockDelegate dismiss);
  static hideBlockDelegate SafeNotificationHideBlock(hideBlockDelegate hide);
  Transform* TransformForOrientation();

  // ---- Player-to-player notifications.
  // Builds the payload of the notification and sends it (PostToUser).
  static void PostNotification(const RemoteNotification& notification, bool sendOverSocket);
  static void PostToUser(const std::string& userId, NotificationMessageTypes type, int32_t value,
                         std::optional<Json> payload, bool sendOverSocket,
                         SocketServerAction action);
  // The payload PostNotification sends.
  static Json PayloadOf(const RemoteNotification& notification);
  // Handles an incoming payload (socket or push); anything but an object is ignored.
  void ManageNotification(const Json& payload);
  std::shared_ptr<LocalNotification> UpdateLocalDataWithMessageType(
      int32_t type, std::shared_ptr<LocalNotification> banner);

  // ---- Push permission.
  void RequestRegisterForRemoteNotifications();
  void RequestRegisterForRemoteNotifications(double time);
  void DoRegisterPrompt();
  void RegisterForRemoteNotifications();
  void RemoteRegistrationSucceeded(const std::string& deviceToken);
  void RemoteRegistrationFailed(const std::string& error);
  void RemoteNotificationReceived(const Json& payload);
  void RemoteNotificationReceivedAtLaunch(const Json& payload);

  // ---- State (read by tests and the stack swap).
  bool IsShowing = false;
  bool IsProcessingQueue = false;
  bool HasLink = false;
  std::optional<std::string> LinkURL;
  dismissBlockDelegate CurrentDismissBlock;
  hideBlockDelegate CurrentHideBlock;
  Vector3 RestingPosition;
  std::vector<std::shared_ptr<LocalNotification>> QueuedNotifications;
  std::vector<dismissBlockDelegate> QueuedDismissBlocks;
  std::vector<hideBlockDelegate> QueuedHideBlocks;
  std::map<std::string, std::shared_ptr<LocalNotification>> NotificationTemplates;

  // Parts.
  Handle<UISprite> Background;
  Handle<UISprite> IconSprite;
  Handle<DownloadableImageViewWithLoadingIcon> DownloadableImage;
  Handle<AvatarImageView> Avatar;
  Handle<UILabel> TitleLabel;
  Handle<UILabel> MessageLabel;
  Handle<UIEventButton> TapButton;

  // The template of a message type; null when it has none.
  std::shared_ptr<LocalNotification> TemplateOfType(int32_t type) const;
  static std::string TemplateKey(int32_t type);

  void GetUIComponents() override;
  void InitializeWithFrame();
  void Initialize() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

 private:
  void FillTemplates();
  void Show(const LocalNotification& notification);
  void ShowOrQueue(std::shared_ptr<LocalNotification> banner);
  Vector3 StartPosition() const;
  void UnhookPushEvents();

  bool shouldQueue_ = false;
  // The four push handlers' tokens of the last acceptance; a new acceptance replaces them.
  std::vector<int> pushTokens_;
};

// The banner's and the pop-up's registry rows with their prefab builders (once), and the
// interfaces the lower folders declared for banners, the push prompt and team messages.
void RegisterNotificationViews();
void InstallNotificationCommanderServices();
