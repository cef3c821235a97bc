// ChatViewController: the modal chat screen. It shows one conversation of the chat store as a
// list of message bubbles, a column of conversation avatars to switch between them (not for the
// race room, which is shown alone) and a text field that sends into the shown conversation
// through the socket senders, which also store the player's own message. The broadcast
// conversation is read-only; a private conversation's field follows its partner's presence; the
// team conversation is always online. Opened by class name with the conversation to show under
// the top bar's conversation key (its auto-select marker lets the screen choose). While shown it
// tells the chat store which conversation it shows. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/ui_camera.h"
#include "foundation/notification_center.h"
#include "model/chat_conversation.h"
#include "social/chat_manager.h"
#include "ui/lists/ui_table_scroll_cycler.h"
#include "ui/navigation_commander.h"
#include "ui/screens/juv_base_controller.h"

class UIEventButton;
class UIInput;
class UIScrollTabs;
class UIWidget;

class ChatViewController : public JUVBaseModalController,
                           public IUIScrollCyclerDataSource,
                           public NotificationObserver {
 public:
  COMPONENT_CLONE(ChatViewController)
  // The message list is this much shorter than the screen.
  static constexpr float kMessageListInset = 250.0f;

  Handle<UIInput> textInput;
  Handle<UIScrollCycler> conversationScroller;
  Handle<UITableScrollCycler> messageTable;
  Handle<GameObject> offlineBar;
  Handle<UIWidget> inputBar;
  Handle<UIEventButton> sendButton;
  Handle<UIEventButton> cancelButton;
  Handle<UIEventButton> closeButton;
  Handle<GameObject> conversationColumn;
  Handle<GameObject> raceRoomFrame;
  Handle<UIWidget> broadcastNotice;
  Handle<GameObject> emptyPlaceholder;
  Handle<UIScrollTabs> scrollTabs;

  ChatViewController() = default;
  ChatViewController(const ChatViewController& other);
  ~ChatViewController() override;

  // The screen shown now, if any; what the chat store asks.
  static ChatViewController* Shown();
  // The shown conversation's id; none while no conversation is shown.
  std::optional<std::string> ShownConversationID() const;

  // Framework operations.
  void GetUIComponents() override;
  void Initialize() override;
  using JUVBaseModalController::Initialize;
  void LoadWithData(const NavigationData& data) override;
  void ViewDidLoad() override;
  void ViewWillAppear(bool animated) override;
  void ViewWillDisappear(bool animated) override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  // The avatar column's data source.
  int NumberOfViews() override;
  Transform* CreateView() override;
  void ConfigureViewAtIndex(int index, Transform* view) override;
  // The message list's (its own interface shares the base's, so the list calls these through
  // the table adapter below).
  int TableNumberOfViews();
  Transform* TableCreateView();
  void TableConfigureViewAtIndex(int index, Transform* view);

  // Screen operations.
  void ShowNewConversation(const std::optional<std::string>& id);
  void LoadNewConversation(const std::optional<std::string>& id);
  void CreateConversationIfNecessary();
  void SelectConversation();
  void LoadConversationList();
  bool IsConversationOnline(const std::string& id);
  void SetConversationOnline(bool online);
  void SetConversationOnlineOfflineStatus();
  void HideTextInput();
  void EnableButtons(bool enabled);
  void UserTypedText();
  void UserHitSend();
  static bool IsChatStringOK(const std::string& text);
  // Drops every character the text field's label font cannot draw.
  std::string RemoveUnsupportedCharacters(const std::string& text) const;
  static std::string RemoveUnsupportedCharacters(const std::string& text, const std::string& font);
  void OnScreenResized();
  void OnResize();
  void BtnSendPushed();
  void BtnCancelPushed();
  void BtnClosePushed();
  void UnseenChatReceived(const NSNotification& notification);
  void TeamMemberFriendPresenceUpdated(const NSNotification& notification);

  const std::optional<std::string>& CurrentConversationID() const { return currentConversationID_; }
  const std::vector<ChatManager::ConversationPtr>& Conversations() const { return conversations_; }

 private:
  // The message list's data source: the screen's table operations.
  class MessageSource : public IUITableScrollCyclerDataSource {
   public:
    explicit MessageSource(ChatViewController& owner) : owner_(&owner) {}
    int NumberOfViews() override { return owner_->TableNumberOfViews(); }
    Transform* CreateView() override { return owner_->TableCreateView(); }
    void ConfigureViewAtIndex(int index, Transform* view) override {
      owner_->TableConfigureViewAtIndex(index, view);
    }

   private:
    ChatViewController* owner_;
  };

  bool IsCurrent(const char* id) const { return currentConversationID_ && *currentConversationID_ == id; }
  bool HasTeam() const;
  ChatManager::ConversationPtr ShownConversation() const;
  void ReloadMessages();
  void SetTextFieldActive(bool active);
  void ClearTextField();
  void StopObserving();

  std::optional<std::string> currentConversationID_;
  std::vector<ChatManager::ConversationPtr> conversations_;
  std::unique_ptr<MessageSource> messageSource_;
  NavigationCommander::ResizeToken resizeToken_;
  UIResizeToken cameraResizeToken_;
  bool shown_ = false;
};

// The chat store's view of the screen: the conversation the shown chat screen shows.
class ChatViewShownConversation : public ChatScreenConversation {
 public:
  std::optional<std::string> ShownConversationID() override;
};
