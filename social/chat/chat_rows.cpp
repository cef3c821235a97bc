/*
 * Fills and updates the two kinds of chat row. A bubble is written in one pass by
 * SetBubbleMessage, which can be repeated on the same view for another message. An avatar row is
 * first wired by InitWithCallback, then given its conversation by SetIsTeam, SetIsSBM or
 * SetUserID; after that, notifications change its marks by comparing their id with the row's
 * userID. Widget handles are tested before use, so a row lacking some of its widgets still works.
 */
#include "social/chat/chat_rows.h"

#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "foundation/game_timer.h"
#include "model/chat_conversation.h"
#include "model/ss_user.h"
#include "player/session_data_manager.h"
#include "player/session_texts.h"
#include "social/chat/chat_display_info.h"
#include "social/chat/chat_texts.h"
#include "social/chat_manager.h"
#include "ui/display/image_views.h"
#include "ui/screens/racer_details_link.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace {

struct RankLook {
  Color text;
  const char* sprite;
};

// Ranks 1 to 3; any other shown rank keeps the text colour and has no sprite.
const RankLook* RankLookOf(int32_t rank) {
  // Static storage keeps the returned pointer valid after the call.
  static const RankLook looks[] = {
      {{0.8f, 0.4f, 0.0f, 1.0f}, ChatTexts::RankSprite1},
      {{0.0f, 103.0f / 255.0f, 154.0f / 255.0f, 1.0f}, ChatTexts::RankSprite2},
      {{0.2f, 0.4f, 0.2f, 1.0f}, ChatTexts::RankSprite3},
  };
  // Ranks start at 1 and the array at 0, so rank 2 reads looks[1].
  return rank >= 1 && rank <= 3 ? &looks[rank - 1] : nullptr;
}

void ShowObject(const Handle<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

// The result points into the notification's own extra, so it must not be kept beyond the
// notification.
const std::string* ConversationIDOf(const NSNotification& notification) {
  return std::any_cast<std::string>(&notification.ExtraInfo);
}

PresenceReport ReadPresenceReport(const NSNotification& notification) {
  PresenceReport report;
  const auto& info = notification.UserInfo;
  // Each field is checked for presence and type by itself, so a bad presence still leaves a usable
  // user id.
  if (!info.is_object()) return report;
  if (const auto id = info.find(SessionTexts::UserIDKey); id != info.end() && id->is_string()) {
    report.userID = id->get<std::string>();
  }
  if (const auto p = info.find(SessionTexts::PresenceKey); p != info.end() && p->is_number_integer()) {
    report.presence = p->get<int64_t>();
  }
  return report;
}

// ---- ChatBubbleView -----------------------------------------------------------------------------

void ChatBubbleView::SetBubbleMessage(const std::string& message, const std::string& userID,
                                      const std::string& userName, const std::string& avatarUserID,
                                      int32_t avatarVersion, int32_t teamRank,
                                      const ChatDisplayInfo& display, double timeStamp) {
  UILabel* text = messageLabel.Get();
  UILabel* name = nameLabel.Get();
  // Set before the rank is looked at, because a rank colour may then replace the message text's
  // colour; the name keeps the display colour.
  if (text) text->color = display.BubbleViewTextColor();
  if (name) name->color = display.BubbleViewTextColor();
  if (UISprite* icon = rankIcon.Get()) {
    // Rank 5, for example, shows the icon object but finds no look, so the sprite name is empty
    // and the text colour stays.
    const bool shown = teamRank > 0 && teamRank != 4;
    icon->gameObject()->SetActive(shown);
    if (shown) {
      const RankLook* look = RankLookOf(teamRank);
      if (look && text) text->color = look->text;
      UIUtilities::ChangeSpriteName(icon, look ? look->sprite : "", true);
    }
  }
  SessionDataManager& session = SessionDataManager::SharedInstance();
  // Friends and team members are searched first and race chat users second; if neither knows the
  // id, sender_ is null and the avatar gets no tap action.
  sender_ = session.GetFriendOrTeamMemberByUserID(userID);
  if (!sender_) sender_ = session.RaceChatUserForUserID(userID);
  if (AvatarImageView* avatar = avatarImage.Get()) {
    avatar->SetImageForUserID(avatarUserID, avatarUserID, avatarVersion, avatar->AvatarTexture.Get());
    // A reused bubble would otherwise keep the listener that opens its previous sender.
    avatar->ClearClickListenerCallbacks();
    if (sender_) avatar->AddClickListenerCallbackBlock(RacerDetailsTapCallback(sender_, false));
  }
  if (text) {
    text->SetText(message);
    // Runs before the height is read so that the bubble is sized for the new text: a label 40 high
    // gives a background of 90, its width unchanged.
    text->UpdateNGUIText();
    if (UIWidget* background = bubbleBackground.Get()) {
      background->SetDimensions(background->width(), text->height() + kBubblePadding);
    }
  }
  if (name) name->SetText(userName);
  if (UIWidget* background = bubbleBackground.Get()) background->color = display.BubbleImageColor();
  if (UILabel* time = timeLabel.Get()) {
    time->SetText(timeStamp != 0 ? GameTimer::ConvertTimeToFormattedString(timeStamp, false, true)
                                 : std::string());
  }
}

// Passes each widget handle through the map; a handle added to the class needs its own line here.
void ChatBubbleView::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  bubbleBackground = map.Map(bubbleBackground);
  rankIcon = map.Map(rankIcon);
  nameLabel = map.Map(nameLabel);
  messageLabel = map.Map(messageLabel);
  timeLabel = map.Map(timeLabel);
  avatarImage = map.Map(avatarImage);
}

// ---- ChatAvatarView -----------------------------------------------------------------------------

void ChatAvatarView::InitWithCallback(TapCallback callback) {
  onTapped_ = std::move(callback);
  if (UIEventButton* b = button.Get()) {
    // Clearing first means that a second InitWithCallback leaves one click handler, not two.
    b->ClearAllButtonEvents();
    // The lambda holds a handle rather than this, so a click arriving after the view is gone finds
    // null and does nothing.
    const Handle<ChatAvatarView> self = ObjectMap::HandleOf(this);
    b->OnClickCallback.Add([self](UIEventButton*) {
      if (ChatAvatarView* view = self.Get()) view->OnButtonClick();
    });
  }
  auto& center = NSNotificationCenter::DefaultCenter();
  // Prevents double registration when the row is initialised again.
  center.RemoveObserver(this);
  center.AddObserver<&ChatAvatarView::NewConversationSelected>(
      this, ChatTexts::NewConversationSelectedNotification);
  center.AddObserver<&ChatAvatarView::UnseenChatReceived>(this, ChatManager::kUnseenChatReceivedNotification);
  center.AddObserver<&ChatAvatarView::TeamMemberFriendPresenceUpdate>(
      this, SessionTexts::TeamMemberFriendPresenceUpdatedNotification);
}

// The picture flag drives both the border and the avatar image, so the two appear and vanish
// together.
void ChatAvatarView::SetIcons(bool team, bool broadcast, bool picture) {
  ShowObject(teamIcon, team);
  ShowObject(broadcastIcon, broadcast);
  ShowObject(avatarBorder, picture);
  if (AvatarImageView* avatar = avatarImage.Get()) avatar->gameObject()->SetActive(picture);
}

void ChatAvatarView::SetIsTeam(bool flag, bool unread, bool selected, bool online) {
  // The fixed conversation id lets the notification handlers match this row exactly as they match
  // a racer's.
  userID = ChatConversationIDs::Team;
  isTeam = flag;
  SetIcons(true, false, false);
  SetOnline(online);
  Hilite(selected);
  ShowUnreadIndicator(unread);
}

void ChatAvatarView::SetIsSBM(bool flag, bool unread, bool selected) {
  userID = ChatConversationIDs::Broadcast;
  isTeam = flag;
  SetIcons(false, true, false);
  // The broadcast row takes no online argument and is drawn at full alpha.
  SetOnline(true);
  Hilite(selected);
  ShowUnreadIndicator(unread);
}

// The id names both the conversation and the avatar picture; the second id is ignored.
void ChatAvatarView::SetUserID(const std::string& id, const std::string& /*secondID*/,
                               int32_t avatarVersion, bool unread, bool selected, bool online) {
  userID = id;
  SetIcons(false, false, true);
  if (AvatarImageView* avatar = avatarImage.Get()) {
    avatar->SetImageName(id, avatarVersion, avatar->AvatarTexture.Get(),
                         AvatarImageView::UserImageType::UserAvatar);
  }
  SetOnline(online);
  Hilite(selected);
  ShowUnreadIndicator(unread);
}

void ChatAvatarView::ShowUnreadIndicator(bool show) { ShowObject(unreadIndicator, show); }

void ChatAvatarView::Hilite(bool selected) { ShowObject(highlight, selected); }

void ChatAvatarView::SetOnline(bool online) {
  if (UIWidget* frame = avatarFrame.Get()) frame->SetAlpha(online ? 1.0f : kOfflineAlpha);
}

void ChatAvatarView::OnButtonClick() {
  if (onTapped_) onTapped_(this);
}

void ChatAvatarView::NewConversationSelected(const NSNotification& notification) {
  // Without a highlight object the selection is ignored altogether, and the unread mark stays as
  // it was.
  if (!highlight.Get()) return;
  const std::string* id = ConversationIDOf(notification);
  // Each row hears every selection, so the row selected before turns itself off here; a missing or
  // empty id clears the highlight too.
  if (!id || id->empty() || *id != userID) return Hilite(false);
  Hilite(true);
  ShowUnreadIndicator(false);
}

void ChatAvatarView::UnseenChatReceived(const NSNotification& notification) {
  const std::string* id = ConversationIDOf(notification);
  if (!unreadIndicator.Get() || !id) return;
  // The highlight's active state doubles as the selected flag: a message for the conversation on
  // show raises no unread mark, while a row without a highlight counts as not selected.
  const GameObject* selected = highlight.Get();
  if (*id == userID && !(selected && selected->activeSelf())) ShowUnreadIndicator(true);
}

void ChatAvatarView::TeamMemberFriendPresenceUpdate(const NSNotification& notification) {
  const PresenceReport report = ReadPresenceReport(notification);
  // Only presence 1 counts as online; a report for this user without a valid presence reads as 0
  // and dims the frame.
  if (report.userID == userID) SetOnline(report.presence == 1);
}

void ChatAvatarView::OnDestroy() {
  // Unsubscribes so that the center does not call a destroyed view.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  UIView::OnDestroy();
}

void ChatAvatarView::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  avatarFrame = map.Map(avatarFrame);
  highlight = map.Map(highlight);
  unreadIndicator = map.Map(unreadIndicator);
  teamIcon = map.Map(teamIcon);
  broadcastIcon = map.Map(broadcastIcon);
  avatarBorder = map.Map(avatarBorder);
  avatarImage = map.Map(avatarImage);
  button = map.Map(button);
}
