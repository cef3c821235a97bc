/*
 * Runs the one in-game banner: it slides in from above, rests, slides out again, and can be tapped
 * to open a link. Callers come in through the ShowWithTitle and ShowLocalNotification overloads,
 * pushes through ManageNotification, which picks a template by message type, brings the local team
 * data up to date and then shows or queues the result. Banners that must wait sit in three
 * parallel lists, banner, dismiss block and hide block, which share one index and have to change
 * together. The end of the slide-out and a tap are the two places that set IsProcessingQueue and
 * start the queue. Timer, animation and push callbacks hold a handle to the commander and do
 * nothing once it is gone.
 */
#include "social/notification_commander.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "api/socket/vc_socket_requests.h"
#include "api/vc_web_requests.h"
#include "api/vc_web_team_requests.h"
#include "app/app_delegate.h"
#include "app/links/url_manager.h"
#include "app/loading/juv_loading_manager.h"
#include "car/sound/juv_sound_manager.h"
#include "engine/localization.h"
#include "engine/player_prefs.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/dictionary_extension.h"
#include "foundation/error_platform.h"
#include "foundation/juv_log.h"
#include "foundation/text_format.h"
#include "model/team.h"
#include "model/user.h"
#include "platform/etcetera_binding.h"
#include "player/session_data_manager.h"
#include "player/user_data_manager.h"
#include "social/allow_notifications_view.h"
#include "social/notification_texts.h"
#include "social/social_screen_parts.h"
#include "staticdata/static_data_manager.h"
#include "ui/alerts/alert_helpers.h"
#include "ui/display/image_views.h"
#include "ui/navigation_commander.h"
#include "ui/screens/screen_queries.h"
#include "ui/view/ui_animation.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace {

using Json = nlohmann::ordered_json;
using LocalNotification = social::LocalNotification;
using UserImageType = LocalNotification::UserImageType;

// The one shared handle. SharedInstance makes a new commander whenever it tests false.
Handle<NotificationCommander>& Shared() {
  static Handle<NotificationCommander> shared;
  return shared;
}

using SocialScreenParts::Text;

// FillTemplates and TranslateTemplate both rely on this exact key: a text still equal to it is
// taken as not yet translated.
std::string TemplateTextKey(int type, std::string_view end) {
  return std::string(NotificationTexts::kTemplateKeyStart) + std::to_string(type) + std::string(end);
}

std::string TemplateText(int type, std::string_view end) {
  return Text(TemplateTextKey(type, end));
}

// A template made before the language package was loaded holds its keys: they become the texts
// now. Texts a notification put there stay.
void TranslateTemplate(int type, LocalNotification& banner) {
  const int titleType = type == 13 ? 12 : type;  // types 12 and 13 share one title
  if (banner.Title == TemplateTextKey(titleType, NotificationTexts::kTemplateTitleEnd)) {
    banner.Title = TemplateText(titleType, NotificationTexts::kTemplateTitleEnd);
  }
  // A message that FillTemplates left empty, as for type 4, does not equal its key and so stays
  // empty.
  if (banner.Message == TemplateTextKey(type, NotificationTexts::kTemplateMessageEnd)) {
    banner.Message = TemplateText(type, NotificationTexts::kTemplateMessageEnd);
  }
}

std::shared_ptr<User> Player() {
  return UserDataManager::SharedInstance().SignedInUser();
}

bool InATeam() {
  const auto user = Player();
  if (!user) return false;
  // No team id and an empty team id both count as having no team.
  const auto team = user->TeamID();
  return team && !team->empty();
}

bool TeamNotificationsOn() {
  return UserDataManager::SharedInstance().userSettings().NotiTeam;
}

// A non-empty text entry; none otherwise (a wrong kind is logged by the tolerant read).
std::optional<std::string> NonEmpty(const Json& payload, std::string_view key) {
  auto text = DictionaryExtension::GetAsType<std::string>(payload, key);
  if (text && text->empty()) return std::nullopt;
  return text;
}

}  // namespace

namespace social {

// AvatarID stays empty and ID stays 0 here; Show picks the picture from ImageName alone unless
// that is empty.
std::shared_ptr<LocalNotification> LocalNotification::NotificationWithTitle(
    const std::string& title, const std::string& message, const std::string& url,
    const std::string& imageName) {
  auto n = std::make_shared<LocalNotification>();
  n->Title = title;
  n->Message = message;
  n->URL = url;
  n->ImageName = imageName;
  return n;
}

// ImageName is left empty on purpose of the record's rule: that is what makes Show use the avatar.
std::shared_ptr<LocalNotification> LocalNotification::NotificationWithTitle(
    const std::string& title, const std::string& message, const std::string& url,
    const std::string& avatarId, int32_t imageVersion, UserImageType imageType) {
  auto n = std::make_shared<LocalNotification>();
  n->Title = title;
  n->Message = message;
  n->URL = url;
  n->AvatarID = avatarId;
  n->ImageVersion = imageVersion;
  n->ImageType = imageType;
  return n;
}

std::shared_ptr<LocalNotification> LocalNotification::NotificationWithID(
    int32_t id, const std::string& title, const std::string& message, const std::string& url,
    const std::string& imageName) {
  auto n = NotificationWithTitle(title, message, url, imageName);
  n->ID = id;
  return n;
}

std::shared_ptr<LocalNotification> LocalNotification::NotificationWithID(
    int32_t id, const std::string& title, const std::string& message, const std::string& url,
    const std::string& avatarId, int32_t imageVersion, UserImageType imageType) {
  auto n = NotificationWithTitle(title, message, url, avatarId, imageVersion, imageType);
  n->ID = id;
  return n;
}

}  // namespace social

// ---- Creation --------------------------------------------------------------------------------

NotificationCommander::~NotificationCommander() = default;

// Gives null when the view cannot be made. Nothing is stored then, so the next call tries again.
NotificationCommander* NotificationCommander::SharedInstance() {
  if (!Shared()) {
    auto* made = NavigationCommander::SharedInstance().UIViewFromClassName<NotificationCommander>(
        NotificationTexts::kCommanderClassName);
    if (!made) return nullptr;
    // Stored before Initialize, so a request for the shared instance made during set-up would find
    // this one and not create a second.
    Shared() = ObjectMap::HandleOf(made);
    made->Initialize();
  }
  return Shared().Get();
}

// Asks without creating, unlike SharedInstance.
bool NotificationCommander::Exists() {
  return static_cast<bool>(Shared());
}

// Later code tests each of these handles before using it, so a new part needs the same test, and
// its own line in RemapReferences.
void NotificationCommander::GetUIComponents() {
  Transform* root = transform();
  Background = ComponentAtPath<UISprite>(root, NotificationTexts::kBackgroundName);
  IconSprite = ComponentAtPath<UISprite>(root, NotificationTexts::kIconName);
  DownloadableImage =
      ComponentAtPath<DownloadableImageViewWithLoadingIcon>(root, NotificationTexts::kDownloadableImageName);
  Avatar = ComponentAtPath<AvatarImageView>(root, NotificationTexts::kAvatarName);
  TitleLabel = ComponentAtPath<UILabel>(root, NotificationTexts::kTitleLabelName);
  MessageLabel = ComponentAtPath<UILabel>(root, NotificationTexts::kMessageLabelName);
  TapButton = ComponentAtPath<UIEventButton>(root, NotificationTexts::kTapButtonName);
  // Must be read before the first Show moves the transform: the slide-in ends at this position,
  // and the end of the slide-out puts the banner back there.
  RestingPosition = root->localPosition;
  gameObject()->SetActive(false);
}

// Each call adds one more click handler, so a second call on the same commander would make one tap
// run OpenUrl twice. SharedInstance runs it once, through Initialize, right after making the view.
void NotificationCommander::InitializeWithFrame() {
  QueuedNotifications.clear();
  QueuedDismissBlocks.clear();
  QueuedHideBlocks.clear();
  if (UIEventButton* button = TapButton.Get()) {
    Handle<NotificationCommander> self = ObjectMap::HandleOf(this);
    button->OnClickCallback.Add([self](UIEventButton*) {
      if (NotificationCommander* commander = self.Get()) commander->OpenUrl({});
    });
  }
  // Starts transparent, because Show fades the background up to 1.
  if (UISprite* background = Background.Get()) background->SetAlpha(0.0f);
}

void NotificationCommander::Initialize() {
  InitializeWithFrame();
  FillTemplates();
  QueuedNotifications = {};
  QueuedDismissBlocks = {};
  QueuedHideBlocks = {};
}

std::string NotificationCommander::TemplateKey(int32_t type) {
  return std::string(NotificationTexts::kTemplateKeyPrefix) + std::to_string(type);
}

// Hands out the stored record, not a copy: whatever the caller changes is changed in the template
// too. Null for a type without a template.
std::shared_ptr<social::LocalNotification> NotificationCommander::TemplateOfType(
    int32_t type) const {
  const auto found = NotificationTemplates.find(TemplateKey(type));
  return found == NotificationTemplates.end() ? nullptr : found->second;
}

// Takes the player's ids and image versions as they are at this moment. With nobody signed in the
// ids are empty and the versions 0, until a payload brings its own.
void NotificationCommander::FillTemplates() {
  const auto user = Player();
  const std::string userId = user ? user->UserID : std::string();
  const std::string teamId = user ? user->TeamID().value_or("") : std::string();
  const int32_t imgVersion = user ? user->ImgVersion : 0;
  const int32_t teamImgVersion = user ? user->TeamImgVersion : 0;
  const std::string L1(NotificationTexts::kLinkL1), L2(NotificationTexts::kLinkL2), L3(NotificationTexts::kLinkL3), L4(NotificationTexts::kLinkL4), L5(NotificationTexts::kLinkL5);
  const std::string none;
  const auto player = UserImageType::UserAvatar;
  const auto team = UserImageType::TeamLogo;
  struct Row {
    int type;
    bool title;
    bool message;
    // The link and avatar refer to the locals above, which outlive the table; the strings are
    // copied only when the record is made.
    const std::string& link;
    const std::string& avatar;
    int32_t version;
    UserImageType imageType;
  };
  // The two flags tell which texts are looked up; type 16 has neither, so its title and message
  // start empty. Types 11 and 15 have no row, nor has 0, which ManageNotification uses for a
  // payload without a type.
  const Row rows[] = {
      {1, true, true, L1, userId, imgVersion, player},
      {2, true, true, L1, teamId, 0, team},
      {3, true, true, L1, teamId, 0, team},
      {4, true, false, L2, none, 0, team},
      {5, true, false, L3, userId, imgVersion, player},
      {6, true, false, L4, teamId, 0, team},
      {7, true, true, L2, none, 0, team},
      {8, true, false, L2, teamId, 0, team},
      {9, true, true, L3, teamId, 0, team},
      {10, true, true, L5, teamId, 0, team},
      {12, true, false, L3, none, 0, player},
      {13, true, false, L3, none, 0, player},
      {14, true, false, L5, userId, imgVersion, player},
      {16, false, false, L5, teamId, teamImgVersion, team},
      {17, true, false, L5, teamId, teamImgVersion, team},
  };
  for (const Row& row : rows) {
    // Types 12 and 13 share one title.
    const int titleType = row.type == 13 ? 12 : row.type;
    const std::string title =
        row.title ? TemplateText(titleType, NotificationTexts::kTemplateTitleEnd) : std::string();
    const std::string message =
        row.message ? TemplateText(row.type, NotificationTexts::kTemplateMessageEnd) : std::string();
    // Filling again replaces the records, while a banner still waiting in the queue keeps the old
    // one alive through its own pointer.
    NotificationTemplates[TemplateKey(row.type)] = LocalNotification::NotificationWithID(
        row.type, title, message, row.link, row.avatar, row.version, row.imageType);
  }
}

void NotificationCommander::OnDestroy() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  // The push events are static and outlive the commander, so its handlers have to be taken off
  // here.
  UnhookPushEvents();
  UIView::OnDestroy();
}

void NotificationCommander::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  Background = map.Map(Background);
  IconSprite = map.Map(IconSprite);
  DownloadableImage = map.Map(DownloadableImage);
  Avatar = map.Map(Avatar);
  TitleLabel = map.Map(TitleLabel);
  MessageLabel = map.Map(MessageLabel);
  TapButton = map.Map(TapButton);
}

// Creates a new object on each call; it does not return the commander's own transform.
Transform* NotificationCommander::TransformForOrientation() {
  return GameObject::Create(NotificationTexts::kOrientationObjectName)->transform();
}

// ---- Show, hide, tap -------------------------------------------------------------------------

Vector3 NotificationCommander::StartPosition() const {
  // With the origin at the screen's centre, half the height is the top edge. For a screen 640 high
  // and a banner 100 high, y is 320 + 100 = 420, a whole banner height above the edge. Show starts
  // here and HideNotification ends here.
  const Vector2 screen = NavigationCommander::SharedInstance().GetScreenDimensions();
  const Vector2 own = UIUtilities::GetRelativeSize(this);
  return {0.0f, screen.y / 2.0f + own.y, transform()->localPosition.z};
}

// Shows at once without looking at IsShowing or shouldQueue_, so the caller has to check them
// first, as ShowOrQueue does.
void NotificationCommander::ShowLocalNotification(
    const std::shared_ptr<LocalNotification>& notification) {
  if (!notification) return;
  Show(*notification);
}

void NotificationCommander::Show(const LocalNotification& notification) {
  IsShowing = true;
  gameObject()->SetActive(true);
  // Anchors and stretch go off before the position is set, since either could place the banner
  // again and fight the slide.
  UIUtilities::DisableAnchors(this);
  UIUtilities::DisableStretch(this);
  transform()->localPosition = StartPosition();
  // An empty URL becomes no link at all, so a tap on such a banner only closes it and runs the
  // dismiss block.
  LinkURL = notification.URL.empty() ? std::nullopt : std::optional<std::string>(notification.URL);
  HasLink = LinkURL.has_value();
  if (UILabel* title = TitleLabel.Get()) title->SetText(notification.Title);
  if (UILabel* message = MessageLabel.Get()) message->SetText(notification.Message);
  auto setActive = [](auto& handle, bool active) {
    if (auto* part = handle.Get()) part->gameObject()->SetActive(active);
  };
  // The same banner object is used again and again, so each of the three branches sets the avatar,
  // the icon and the downloaded image. A branch that left one out could show the last banner's
  // picture beside the new one.
  if (notification.ImageName.empty()) {
    if (UISprite* icon = IconSprite.Get()) icon->SetEnabled(false);
    setActive(Avatar, true);
    setActive(DownloadableImage, false);
    if (AvatarImageView* avatar = Avatar.Get(); avatar && !notification.AvatarID.empty()) {
      avatar->SetUserID(notification.AvatarID, notification.AvatarID, notification.ImageVersion,
                        nullptr, notification.ImageType);
    }
  } else if (notification.ImageName.find(NotificationTexts::kPathMarker) != std::string::npos) {
    setActive(Avatar, false);
    if (UISprite* icon = IconSprite.Get()) icon->SetEnabled(false);
    setActive(DownloadableImage, true);
    if (auto* image = DownloadableImage.Get()) {
      // The notification carries only the path; the full address is the session's asset base with
      // that path appended.
      image->DownloadImage(
          notification.ImageName,
          SessionDataManager::SharedInstance().assetBaseURLString + notification.ImageName, 1);
    }
  } else {
    setActive(Avatar, false);
    setActive(DownloadableImage, false);
    if (UISprite* icon = IconSprite.Get()) {
      icon->SetEnabled(true);
      icon->SetSpriteName(notification.ImageName);
    }
  }
  if (JUVSoundManager* sound = JUVSoundManager::SharedInstance()) sound->PlayNotificationSound();

  Handle<NotificationCommander> self = ObjectMap::HandleOf(this);
  // Both arguments are locals passed by pointer with a count of one, so they are valid only until
  // this method returns. The completion callback must not refer to them and captures just the
  // handle.
  const AnimateAlphaArg alpha(Background ? Background->transform() : nullptr, 1.0f);
  const AnimateTransformArg position(transform(), RestingPosition);
  UIView::AnimateWithDurations(kSlideSeconds, 0.0f, UITweenMethod::Linear, {&alpha, 1},
                               {&position, 1}, {}, {}, [self](bool) {
                                 // The rest is never cancelled: it hides whatever shows when it
                                 // fires, or nothing.
                                 UnityTimerToken rest = UnityTimer::StartTimer(
                                     [self] {
                                       if (NotificationCommander* commander = self.Get())
                                         commander->HideNotification(std::any());
                                     },
                                     kRestMilliseconds);
                                 // The token is about to go out of scope; detaching lets the timer
                                 // run on without it.
                                 rest.Detach();
                               });
  if (IsProcessingQueue) DequeueNotification();
}

void NotificationCommander::HideNotification(const std::any& /*object*/) {
  HideNotification();
}

// IsShowing stays true until the slide-out has ended, so a banner arriving meanwhile goes to the
// queue, where the end handler finds it. When nothing shows, for example because a tap closed the
// banner before its rest was over, the call does nothing.
void NotificationCommander::HideNotification() {
  if (!IsShowing) return;
  Handle<NotificationCommander> self = ObjectMap::HandleOf(this);
  const AnimateAlphaArg alpha(Background ? Background->transform() : nullptr, 0.0f);
  const AnimateTransformArg position(transform(), StartPosition());
  UIView::AnimateWithDurations(kSlideSeconds, 0.0f, UITweenMethod::Linear, {&alpha, 1},
                               {&position, 1}, {}, {}, [self](bool) {
                                 NotificationCommander* commander = self.Get();
                                 if (!commander) return;
                                 // Cleared before the hide block runs, so a banner that the block
                                 // itself asks for is not queued merely because of the one that
                                 // just left.
                                 commander->IsShowing = false;
                                 commander->gameObject()->SetActive(false);
                                 commander->transform()->localPosition = commander->RestingPosition;
                                 // Called through a copy, because the block may show another
                                 // banner and so replace CurrentHideBlock while it is still
                                 // running.
                                 if (auto hide = commander->CurrentHideBlock) hide(true);
                                 if (!commander->QueuedNotifications.empty()) {
                                   commander->IsProcessingQueue = true;
                                   commander->QueueNotification();
                                 }
                               });
}

// A tap closes the banner at once, without the slide-out. That animation's end handler is
// therefore not started from here, and the method has to start the queue itself. It runs the
// dismiss block, while the hide block belongs to the slide-out.
void NotificationCommander::OpenUrl(const std::any& /*object*/) {
  IsShowing = false;
  gameObject()->SetActive(false);
  if (HasLink && LinkURL) {
    // The link opens as written: the split only checks that it is a URI, and its absolute form is
    // the link itself, so the host keeps its letters.
    if (URLManager::SplitURI(*LinkURL)) {
      AppDelegate::APP_DELEGATE().OpenURL(*LinkURL);
    } else {
      JUVLog::Warning("NotificationCommander: the banner's link is not a URI; nothing opened");
    }
  }
  // A copy for the same reason as with the hide block: the running function must survive being
  // replaced. IsShowing is already false by now, so a banner shown from the block does not count
  // as a second one.
  if (auto dismiss = CurrentDismissBlock) dismiss(true);
  if (!QueuedNotifications.empty()) {
    IsProcessingQueue = true;
    QueueNotification();
  }
}

// ---- Show-or-queue and the queue -------------------------------------------------------------

void NotificationCommander::ShowWithTitle(const std::string& title, const std::string& message,
                                          const std::string& url, const std::string& imageName) {
  ShowWithTitle(title, message, url, imageName, nullptr, nullptr);
}

void NotificationCommander::ShowWithTitle(const std::string& title, const std::string& message,
                                          const std::string& url, const std::string& imageName,
                                          dismissBlockDelegate dismiss, hideBlockDelegate hide) {
  ShowLocalNotification(LocalNotification::NotificationWithTitle(title, message, url, imageName),
                        std::move(dismiss), std::move(hide));
}

void NotificationCommander::ShowWithTitle(const std::string& title, const std::string& message,
                                          const std::string& url, const std::string& avatarId,
                                          int32_t imageVersion, UserImageType imageType,
                                          dismissBlockDelegate dismiss, hideBlockDelegate hide) {
  auto banner = LocalNotification::NotificationWithTitle(title, message, url, avatarId,
                                                         imageVersion, imageType);
  // A waiting banner adds one entry to each of the three lists, even when a block is null;
  // otherwise the blocks of later banners would move to the wrong one.
  if (shouldQueue_ || IsShowing) {
    QueuedNotifications.push_back(std::move(banner));
    // The wrapper puts off the back-press check until the block really runs, which for a waiting
    // banner can be much later than now.
    QueuedDismissBlocks.push_back(SafeNotificationDismiss(std::move(dismiss)));
    QueuedHideBlocks.push_back(SafeNotificationHideBlock(std::move(hide)));
    return;
  }
  // The blocks are set before Show, replacing those of the banner before, so that a tap or
  // slide-out finds the ones that belong to this banner.
  CurrentDismissBlock = std::move(dismiss);
  CurrentHideBlock = std::move(hide);
  Show(*banner);
}

void NotificationCommander::ShowLocalNotification(std::shared_ptr<LocalNotification> notification,
                                                  dismissBlockDelegate dismiss,
                                                  hideBlockDelegate hide) {
  // A null notification is dropped together with its blocks, and neither of them is called.
  if (!notification) return;
  if (shouldQueue_ || IsShowing) {
    QueuedNotifications.push_back(std::move(notification));
    QueuedDismissBlocks.push_back(std::move(dismiss));
    QueuedHideBlocks.push_back(std::move(hide));
    return;
  }
  CurrentDismissBlock = std::move(dismiss);
  CurrentHideBlock = std::move(hide);
  Show(*notification);
}

void NotificationCommander::QueueNotification() {
  if (QueuedNotifications.empty()) {
    IsProcessingQueue = false;
    return;
  }
  // Copied, not moved or referenced, because Show may remove the front entries before it returns.
  CurrentDismissBlock = QueuedDismissBlocks.front();
  CurrentHideBlock = QueuedHideBlocks.front();
  // The extra pointer keeps the record alive while Show works with a reference to it, even after
  // the queue has let go of its own.
  const std::shared_ptr<LocalNotification> head = QueuedNotifications.front();
  Show(*head);
}

void NotificationCommander::DequeueNotification() {
  // Testing one list is enough for the three erasures below, as long as the lists have equal
  // length.
  if (QueuedNotifications.empty()) {
    IsProcessingQueue = false;
    return;
  }
  QueuedNotifications.erase(QueuedNotifications.begin());
  QueuedDismissBlocks.erase(QueuedDismissBlocks.begin());
  QueuedHideBlocks.erase(QueuedHideBlocks.begin());
  if (IsProcessingQueue) QueueNotification();
}

// The lists are emptied while the slide-out is still running, so its end handler finds nothing
// more to show. The hide block of the banner now leaving is kept and still runs.
void NotificationCommander::DequeueAndDismissAll() {
  HideNotification();
  IsProcessingQueue = false;
  QueuedNotifications.clear();
  QueuedDismissBlocks.clear();
  QueuedHideBlocks.clear();
}

void NotificationCommander::SetShouldQueue(bool value) {
  // The queue is started only on the change from true to false; setting false again has no effect.
  // Setting true sends away a banner that is showing, even if the value was true already.
  if (!value && shouldQueue_) {
    shouldQueue_ = false;
    QueueNotification();
  }
  shouldQueue_ = value;
  if (value) HideNotification();
}

NotificationCommander::dismissBlockDelegate NotificationCommander::SafeNotificationDismiss(
    dismissBlockDelegate dismiss) {
  // Null stays null. A wrapped null would pass the callers' test for a block and then fail when
  // the empty function inside is called.
  if (!dismiss) return nullptr;
  return [dismiss = std::move(dismiss)](bool value) {
    // Looked up each time the block runs. Without an installed query the block runs; when the
    // query says no, the block is skipped for good, not put off.
    const auto& canPressBack = ScreenQueries::Get().RaceChallengeCanPressBack;
    if (!canPressBack || canPressBack()) dismiss(value);
  };
}

NotificationCommander::hideBlockDelegate NotificationCommander::SafeNotificationHideBlock(
    hideBlockDelegate hide) {
  return SafeNotificationDismiss(std::move(hide));
}

// ---- Player-to-player notifications ----------------------------------------------------------

Json NotificationCommander::PayloadOf(const RemoteNotification& n) {
  // Extra is the base, and the named fields below overwrite entries with the same key. Anything
  // but an object is replaced by an empty one.
  Json payload = n.Extra && n.Extra->is_object() ? *n.Extra : Json::object();
  if (n.Title) payload[NotificationTexts::kTitleKey] = *n.Title;
  if (n.Message) payload[NotificationTexts::kMessageKey] = *n.Message;
  // -1 means no version was given, so 0 is a real version and is sent.
  if (n.ImageVersion != -1) payload[NotificationTexts::kImageVersionKey] = n.ImageVersion;
  payload[NotificationTexts::kAvatarIDKey] = n.ImageID ? *n.ImageID : n.UserID;
  return payload;
}

void NotificationCommander::PostNotification(const RemoteNotification& notification,
                                             bool sendOverSocket) {
  PostToUser(notification.UserID, notification.MessageType, notification.Value,
             PayloadOf(notification), sendOverSocket, notification.SocketAction);
}

void NotificationCommander::PostToUser(const std::string& userId, NotificationMessageTypes type,
                                       int32_t value, std::optional<Json> payload,
                                       bool sendOverSocket, SocketServerAction action) {
  Json body = payload && payload->is_object() ? std::move(*payload) : Json::object();
  // The type goes last and wins over an entry of the same key.
  body.erase(NotificationTexts::kMessageTypeKey);
  // This JSON type keeps insertion order, and assigning to an existing key would leave it in its
  // old place. Erasing it first is what moves the type to the end.
  body[NotificationTexts::kMessageTypeKey] = static_cast<int32_t>(type);
  // A failed send is not acted on; the push request is made in any case.
  if (sendOverSocket) (void)VCSocketRequests::SendNotificationToUserID(userId, body, action);
  VCWebRequests::SendAPNToUserID(userId, value, body);
}

void NotificationCommander::ShowOrQueue(std::shared_ptr<LocalNotification> banner) {
  if (IsShowing || shouldQueue_) {
    QueuedNotifications.push_back(std::move(banner));
    // No blocks, but the entries are still needed to keep the three lists in step.
    QueuedDismissBlocks.push_back(nullptr);
    QueuedHideBlocks.push_back(nullptr);
  } else {
    ShowLocalNotification(banner);
  }
}

void NotificationCommander::ManageNotification(const Json& payload) {
  if (!payload.is_object()) {
    JUVLog::Warning("NotificationCommander: a notification that is not a dictionary was ignored");
    return;
  }
  // A missing type, or one of the wrong kind, counts as 0. No template is made for that number, so
  // the payload goes on to the link, team status and plain message below.
  const int32_t type =
      DictionaryExtension::GetAsType<int32_t>(payload, NotificationTexts::kMessageTypeKey).value_or(0);
  const std::shared_ptr<LocalNotification> banner = TemplateOfType(type);
  if (banner) {
    TranslateTemplate(type, *banner);
    // Only non-empty texts replace the template's, so a payload with an empty title still shows
    // the template title.
    if (auto avatar = NonEmpty(payload, NotificationTexts::kAvatarIDKey)) banner->AvatarID = *avatar;
    if (auto message = NonEmpty(payload, NotificationTexts::kMessageKey)) banner->Message = *message;
    if (auto title = NonEmpty(payload, NotificationTexts::kTitleKey)) banner->Title = *title;
    // Unlike the texts, any number is taken here, including 0.
    if (auto version = DictionaryExtension::GetAsType<int32_t>(payload, NotificationTexts::kImageVersionKey))
      banner->ImageVersion = *version;
    // The key is tested first because reading a missing key from a constant JSON object is
    // undefined. A missing key leaves ApplicationID as it was, while a value that is not a text
    // clears it.
    if (payload.contains(NotificationTexts::kApplicationIDKey)) {
      const Json& id = payload[NotificationTexts::kApplicationIDKey];
      banner->ApplicationID =
          id.is_string() ? std::optional<std::string>(id.get<std::string>()) : std::nullopt;
    }
    if (type == static_cast<int32_t>(NotificationMessageTypes::TurfWarCityNotClaimed)) {
      // Without a team or a city in the payload there is nothing to report, and no banner is
      // shown.
      if (!InATeam() || !payload.contains(NotificationTexts::kTurfWarCityKey)) return;
      const int32_t cityId =
          DictionaryExtension::GetAsType<int32_t>(payload, NotificationTexts::kTurfWarCityKey).value_or(0);
      Handle<NotificationCommander> self = ObjectMap::HandleOf(this);
      // The banner is composed only when the reply arrives, because whether the team holds the
      // city is known for sure only after the update. The callback owns a share of the banner, so
      // the record lives until then, and the handle covers a commander destroyed while waiting.
      UserDataManager::SharedInstance().UpdateTeamTurfWarCitiesWithSuccessBlock(
          [self, banner, cityId](bool) {
            const bool held = UserDataManager::SharedInstance().TeamHasTurfWarCityID(cityId);
            const auto city =
                StaticDataManager::SharedInstance().GetTurfWarCityByTurfWarCityID(cityId);
            // A city missing from the static data, or one without a name, gives an empty name in
            // the message.
            const std::string name = city && city->Name ? *city->Name : std::string();
            banner->Title = Text(held ? NotificationTexts::kCityClaimedTitleKey : NotificationTexts::kCityNotClaimedTitleKey);
            banner->Message = FormatPlaceholders(
                Text(held ? NotificationTexts::kCityClaimedMessageKey : NotificationTexts::kCityNotClaimedMessageKey), {name});
            // The composed banner shows (or waits) as every other one, when team notices are on.
            NotificationCommander* commander = self.Get();
            if (commander && TeamNotificationsOn()) commander->ShowOrQueue(banner);
          },
          nullptr);
      return;
    }
    const auto shown = UpdateLocalDataWithMessageType(type, banner);
    // Null is the normal answer for a notification that only changes local data, or one the player
    // has switched off.
    if (!shown) return;
    ShowOrQueue(shown);
    return;
  }
  // Without a template the first match wins: a link opens at once with no banner, then a team
  // status is stored quietly, and what remains is shown as a plain message.
  if (const auto link = DictionaryExtension::GetAsType<std::string>(payload, NotificationTexts::kLinkKey)) {
    AppDelegate::APP_DELEGATE().OpenURL(*link);
    return;
  }
  if (payload.contains(NotificationTexts::kTeamStatusKey)) {
    if (const auto team = UserDataManager::SharedInstance().team()) {
      const Json& status = payload[NotificationTexts::kTeamStatusKey];
      // A status that is not a text is kept as its JSON form, so the number 5 becomes "5".
      team->StatusMessage = status.is_string() ? status.get<std::string>() : status.dump();
    }
    return;
  }
  const std::string message =
      DictionaryExtension::GetAsType<std::string>(payload, NotificationTexts::kMessageKey).value_or("");
  // The empty URL gives the banner no link. A payload without a message still shows, with the
  // generic title and an empty message.
  ShowWithTitle(Text(NotificationTexts::kGenericTitleKey), message, "", std::string(NotificationTexts::kGenericImageName));
}

// Brings the stored team data in line with the message and returns the banner to show, or null for
// none. The banner has to be non-null, since several cases read or change it.
std::shared_ptr<social::LocalNotification> NotificationCommander::UpdateLocalDataWithMessageType(
    int32_t type, std::shared_ptr<LocalNotification> banner) {
  UserDataManager& store = UserDataManager::SharedInstance();
  // Fire and forget: made once, reused.
  static const auto invitations = [](const std::vector<std::shared_ptr<TeamRecruitRequest>>& list) {
    UserDataManager::SharedInstance().SetteamRecruitRequests(list);
  };
  static const auto applications = [](const std::vector<std::shared_ptr<TeamApplication>>& list) {
    UserDataManager::SharedInstance().SetteamApplications(
        std::make_shared<std::vector<std::shared_ptr<TeamApplication>>>(list));
  };
  // Read once, before any case changes the player's team; the cases depend on the state from
  // before the message.
  const bool inTeam = InATeam();
  switch (type) {
    case 4:
    case 14:
      VCWebTeamRequests::GetTeamInvitations(invitations, nullptr);
      break;
    case 5:
      // inTeam already proves that there is a player with a team id, which makes the two
      // dereferences in the next line valid. The team object is tested separately, as it may not
      // be loaded yet.
      if (inTeam && store.team()) {
        VCWebTeamRequests::GetApplications(*Player()->TeamID(), applications, nullptr);
      } else {
        // This path returns early, so it has to make the settings check that other types get at
        // the end.
        if (!TeamNotificationsOn()) return nullptr;
        banner->URL = std::string(NotificationTexts::kLinkL2);
        return banner;
      }
      break;
    case 6:
      if (!inTeam) {
        // The banner's AvatarID is taken as the new team's id, so for this type it must name a
        // team. It is set before LoadUserTeam is called, and the lists of applications and
        // invitations are emptied first.
        if (const auto user = Player()) user->SetTeamID(banner->AvatarID);
        store.SetteamApplications(nullptr);
        store.SetteamRecruitRequests({});
        store.LoadUserTeam();
      } else {
        // The player already has a team, so only the named application is removed and no banner
        // appears. A missing application id is passed on as the empty text.
        store.RemoveTeamApplication(banner->ApplicationID.value_or(""));
        return nullptr;
      }
      break;
    case 7:
      if (!inTeam) {
        // A player without a team gets their own applications here. They land in the same store as
        // the team's applications from type 5, because both requests share one callback.
        VCWebTeamRequests::GetUserApplications(applications, nullptr);
      } else {
        store.RemoveTeamApplication(banner->ApplicationID.value_or(""));
        return nullptr;
      }
      break;
    case 8:
      // Runs whether or not the player is in a team. The old team and its lists are dropped before
      // the reload, so nothing reads them while the answer is on its way.
      store.Setteam(nullptr);
      store.SetteamApplications(nullptr);
      store.SetteamRecruitRequests({});
      store.LoadUserTeam();
      break;
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
      // News about a team means nothing to a player without one, so it is dropped with no update.
      if (!inTeam) return nullptr;
      store.UpdateUserTeam();
      break;
    default:
      break;
  }
  // Checked after the updates, so the local data stays current even with team notices off. It also
  // holds for types without a case of their own: type 1 shows no banner either while the setting
  // is off.
  return TeamNotificationsOn() ? banner : nullptr;
}

// ---- Push permission -------------------------------------------------------------------------

void NotificationCommander::RequestRegisterForRemoteNotifications() {
  const auto user = Player();
  if (!user) return;
  // Any purchase is enough, otherwise 100 experience points: a player with no purchases is not
  // asked at 99 but is at 100.
  if (user->PurchaseScore > 0 || user->Xp() >= 100) DoRegisterPrompt();
}

void NotificationCommander::RequestRegisterForRemoteNotifications(double time) {
  // Exactly 30 does not prompt. Comparisons with NaN are false, so it needs its own test to count
  // as long enough.
  if (time > 30.0 || std::isnan(time)) DoRegisterPrompt();
}

void NotificationCommander::DoRegisterPrompt() {
  // 0 means still open, -1 refused and 1 registered; the last two stop the prompt. Accepting alone
  // writes nothing: 1 comes only with a new device token, so a registration that fails leaves the
  // question open.
  if (PlayerPrefs::GetInt(NotificationTexts::kPushPromptPreferenceKey, 0) != 0) return;
  ErrorPlatform::SharedInstance().AddBreadCrumb(std::string(NotificationTexts::kPromptBreadcrumb));
  auto* view = NavigationCommander::SharedInstance().UIViewFromClassName<AllowNotificationsView>(
      NotificationTexts::kAllowViewClassName);
  if (!view) return;
  Handle<NotificationCommander> self = ObjectMap::HandleOf(this);
  view->Initialize(
      [self](bool) {
        if (NotificationCommander* commander = self.Get())
          commander->RegisterForRemoteNotifications();
      },
      [](bool) { PlayerPrefs::SetInt(NotificationTexts::kPushPromptPreferenceKey, -1); });
  view->ShowWithAnimation(true);
}

void NotificationCommander::UnhookPushEvents() {
  // The positions match the order in which RegisterForRemoteNotifications adds the handlers; a
  // token removed from another event would leave its handler attached. Clearing the list makes a
  // second call harmless, as when OnDestroy follows an earlier unhook.
  if (pushTokens_.size() == 4) {
    EtceteraManager::remoteRegistrationSucceededEvent.Remove(pushTokens_[0]);
    EtceteraManager::remoteRegistrationFailedEvent.Remove(pushTokens_[1]);
    EtceteraManager::remoteNotificationReceivedEvent.Remove(pushTokens_[2]);
    EtceteraManager::remoteNotificationReceivedAtLaunchEvent.Remove(pushTokens_[3]);
  }
  pushTokens_.clear();
}

void NotificationCommander::RegisterForRemoteNotifications() {
  // A new acceptance replaces the handlers of the last one, so a push is handled once.
  UnhookPushEvents();
  Handle<NotificationCommander> self = ObjectMap::HandleOf(this);
  // Builds a handler for any of the four methods, whatever its argument type, and checks the
  // handle on each call, since the events may fire after the commander is gone.
  auto with = [self](auto method) {
    return [self, method](const auto& argument) {
      if (NotificationCommander* commander = self.Get()) (commander->*method)(argument);
    };
  };
  // A braced list is evaluated from left to right, so the tokens are sure to be in the order that
  // UnhookPushEvents expects.
  pushTokens_ = {
      EtceteraManager::remoteRegistrationSucceededEvent.Add(
          with(&NotificationCommander::RemoteRegistrationSucceeded)),
      EtceteraManager::remoteRegistrationFailedEvent.Add(
          with(&NotificationCommander::RemoteRegistrationFailed)),
      EtceteraManager::remoteNotificationReceivedEvent.Add(
          with(&NotificationCommander::RemoteNotificationReceived)),
      EtceteraManager::remoteNotificationReceivedAtLaunchEvent.Add(
          with(&NotificationCommander::RemoteNotificationReceivedAtLaunch)),
  };
  // Asked for only after the handlers are in place, so that an early answer is not lost.
  EtceteraBinding::registerForRemoteNotifcations(NotificationTexts::kPushKinds);
}

void NotificationCommander::RemoteRegistrationSucceeded(const std::string& deviceToken) {
  ErrorPlatform::SharedInstance().AddBreadCrumb(std::string(NotificationTexts::kRegisteredBreadcrumb));
  const auto user = Player();
  if (deviceToken.empty()) {
    JUVLog::Warning("NotificationCommander: the device gave an empty push token; nothing stored");
    return;
  }
  // An unchanged token is not sent to the server again.
  if (!user || user->ApnToken == deviceToken) return;
  // The request takes no token as an argument, so the new one has to be on the user before it is
  // made.
  user->ApnToken = deviceToken;
  VCWebRequests::UpdateUserAPNToken();
  PlayerPrefs::SetInt(NotificationTexts::kPushPromptPreferenceKey, 1);
}

// Leaves a trace only. The preference is not touched, so the prompt may come up again later.
void NotificationCommander::RemoteRegistrationFailed(const std::string& error) {
  ErrorPlatform::SharedInstance().AddBreadCrumb(std::string(NotificationTexts::kRegistrationFailedBreadcrumb) +
                                                error);
}

void NotificationCommander::RemoteNotificationReceived(const Json& payload) {
  ErrorPlatform::SharedInstance().AddBreadCrumb(std::string(NotificationTexts::kPushReceivedBreadcrumb));
  // The object test comes first, so no key is looked up in a list or a plain value. A missing type
  // compares as unequal, and ManageNotification handles the payload in either case, warning about
  // one that is not an object.
  if (payload.is_object() && DictionaryExtension::GetAsType<int32_t>(payload, NotificationTexts::kMessageTypeKey) ==
                                 static_cast<int32_t>(NotificationMessageTypes::PushOnly)) {
    JUVLoadingManager::SharedInstance().Lref = std::string(NotificationTexts::kPushLref);
  }
  ManageNotification(payload);
}

// Takes the same path as a push received during the run, except that it leaves Lref alone even for
// a push-only message.
void NotificationCommander::RemoteNotificationReceivedAtLaunch(const Json& payload) {
  ErrorPlatform::SharedInstance().AddBreadCrumb(std::string(NotificationTexts::kLaunchPushBreadcrumb));
  ManageNotification(payload);
}
