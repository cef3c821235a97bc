// The two row views of the chat screen. ChatBubbleView: one message of the shown conversation
// (sender, text, the team rank mark, the time in the broadcast conversation, the sender's avatar,
// which opens the racer profile for a sender the session knows). ChatAvatarView: one conversation
// of the screen's column (team, broadcast or another racer) with its selected, unread and online
// marks, which follow the screen's selection, new messages and presence reports while the view
// lives. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "foundation/notification_center.h"
#include "ui/view/ui_view.h"

class AvatarImageView;
class ChatDisplayInfo;
class SSUser;
class UIEventButton;
class UILabel;
class UISprite;
class UIWidget;

class ChatBubbleView : public UIView {
 public:
  COMPONENT_CLONE(ChatBubbleView)
  // The bubble is this much taller than its message label.
  static constexpr int kBubblePadding = 50;

  Handle<UIWidget> bubbleBackground;
  Handle<UISprite> rankIcon;
  Handle<UILabel> nameLabel;
  Handle<UILabel> messageLabel;
  Handle<UILabel> timeLabel;
  Handle<AvatarImageView> avatarImage;

  // A time stamp of 0 leaves the time label empty; team ranks 1 to 3 colour the text and pick the
  // rank sprite, rank 0 or less and 4 hide it.
  void SetBubbleMessage(const std::string& message, const std::string& userID,
                        const std::string& userName, const std::string& avatarUserID,
                        int32_t avatarVersion, int32_t teamRank, const ChatDisplayInfo& display,
                        double timeStamp);

  // The sender a tap on the avatar opens; null when it opens nothing.
  const std::shared_ptr<SSUser>& TappableSender() const { return sender_; }

  void RemapReferences(const ObjectMap& map) override;

 private:
  std::shared_ptr<SSUser> sender_;
};

class ChatAvatarView : public UIView, public NotificationObserver {
 public:
  COMPONENT_CLONE(ChatAvatarView)
  using TapCallback = std::function<void(ChatAvatarView*)>;
  static constexpr float kOfflineAlpha = 0.5f;

  Handle<UIWidget> avatarFrame;
  Handle<GameObject> highlight;
  Handle<GameObject> unreadIndicator;
  Handle<GameObject> teamIcon;
  Handle<GameObject> broadcastIcon;
  Handle<GameObject> avatarBorder;
  Handle<AvatarImageView> avatarImage;
  Handle<UIEventButton> button;
  // Accessor only; nothing sets it.
  std::shared_ptr<SSUser> user;
  // The conversation this avatar stands for.
  std::string userID;
  bool isTeam = false;

  void InitWithCallback(TapCallback callback);
  void SetIsTeam(bool flag, bool unread, bool selected, bool online);
  void SetIsSBM(bool flag, bool unread, bool selected);
  void SetUserID(const std::string& id, const std::string& secondID, int32_t avatarVersion,
                 bool unread, bool selected, bool online);
  void ShowUnreadIndicator(bool show);
  void Hilite(bool selected);
  void SetOnline(bool online);
  void OnButtonClick();

  void NewConversationSelected(const NSNotification& notification);
  void UnseenChatReceived(const NSNotification& notification);
  void TeamMemberFriendPresenceUpdate(const NSNotification& notification);

  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

 private:
  void SetIcons(bool team, bool broadcast, bool picture);
  TapCallback onTapped_;
};

// The conversation id a notification's extra names; none when it carries no text.
const std::string* ConversationIDOf(const NSNotification& notification);
// A presence report's user id (missing: empty) and presence (missing or not an integer: 0).
struct PresenceReport {
  std::string userID;
  int64_t presence = 0;
};
PresenceReport ReadPresenceReport(const NSNotification& notification);
