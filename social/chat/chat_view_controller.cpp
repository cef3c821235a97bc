/*
 * Runs the chat screen: it chooses a conversation, fills the avatar column and the message table,
 * and switches the input area between writable, offline and read-only. GetUIComponents wires the
 * parts, Initialize starts the observers, and LoadWithData stores the requested id and then runs
 * ViewWillAppear, which opens the conversation. Nearly everything hangs on currentConversationID_,
 * where both nullopt and an empty string mean that nothing is open. The avatar column draws from
 * the snapshot in conversations_, which must be refreshed before a reload, while message rows look
 * their conversation up in ChatManager each time. Sent text goes out through the socket requests,
 * and notifications trigger the later redraws.
 */
#include "social/chat/chat_view_controller.h"

#include <algorithm>
#include <unordered_map>

#include "api/socket/vc_socket_requests.h"
#include "engine/localization.h"
#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_widget.h"
#include "foundation/error_platform.h"
#include "foundation/juv_debug.h"
#include "lobby/challenge/race_challenge_lobby.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "model/team.h"
#include "model/user.h"
#include "player/session_data_manager.h"
#include "player/session_texts.h"
#include "player/user_data_manager.h"
#include "social/chat/chat_display_info.h"
#include "social/chat/chat_rows.h"
#include "social/chat/chat_texts.h"
#include "social/social_screen_parts.h"
#include "ui/interface_sounds.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_scroll_tabs.h"

namespace {

namespace Ids = ChatConversationIDs;
constexpr const char* kAutoSelect = NavigationBarTexts::kChatConversationValue;

using SocialScreenParts::Nav;
ChatManager& Chat() { return ChatManager::SharedInstance(); }


// Empty when nobody is signed in.
std::string PlayerID() {
  const auto user = UserDataManager::SharedInstance().SignedInUser();
  return user ? user->UserID : std::string();
}

using SocialScreenParts::SetShown;

// The handle is set in ViewWillAppear and stays set after the screen disappears, which is why
// ShownConversationID also tests shown_.
Handle<ChatViewController>& ShownScreen() {
  static Handle<ChatViewController> screen;
  return screen;
}

}  // namespace

// Copies just the references to prefab parts. The conversation list, message source, resize tokens
// and shown state are left out because they belong to one live screen; the message source, for
// one, is built around its own controller.
ChatViewController::ChatViewController(const ChatViewController& other)
    : JUVBaseModalController(other),
      IUIScrollCyclerDataSource(other),
      NotificationObserver(other),
      textInput(other.textInput),
      conversationScroller(other.conversationScroller),
      messageTable(other.messageTable),
      offlineBar(other.offlineBar),
      inputBar(other.inputBar),
      sendButton(other.sendButton),
      cancelButton(other.cancelButton),
      closeButton(other.closeButton),
      conversationColumn(other.conversationColumn),
      raceRoomFrame(other.raceRoomFrame),
      broadcastNotice(other.broadcastNotice),
      emptyPlaceholder(other.emptyPlaceholder),
      scrollTabs(other.scrollTabs) {}

ChatViewController::~ChatViewController() = default;

// After a copy the handles still name the parts of the source object; the map turns them into the
// copy's own. A handle added to the copy constructor needs a line here too, or the copy would
// drive the other object's part.
void ChatViewController::RemapReferences(const ObjectMap& map) {
  JUVBaseModalController::RemapReferences(map);
  textInput = map.Map(textInput);
  conversationScroller = map.Map(conversationScroller);
  messageTable = map.Map(messageTable);
  offlineBar = map.Map(offlineBar);
  inputBar = map.Map(inputBar);
  sendButton = map.Map(sendButton);
  cancelButton = map.Map(cancelButton);
  closeButton = map.Map(closeButton);
  conversationColumn = map.Map(conversationColumn);
  raceRoomFrame = map.Map(raceRoomFrame);
  broadcastNotice = map.Map(broadcastNotice);
  emptyPlaceholder = map.Map(emptyPlaceholder);
  scrollTabs = map.Map(scrollTabs);
}

ChatViewController* ChatViewController::Shown() { return ShownScreen().Get(); }

std::optional<std::string> ChatViewController::ShownConversationID() const {
  if (!shown_ || !currentConversationID_ || currentConversationID_->empty()) return std::nullopt;
  return currentConversationID_;
}

std::optional<std::string> ChatViewShownConversation::ShownConversationID() {
  const ChatViewController* screen = ChatViewController::Shown();
  return screen ? screen->ShownConversationID() : std::nullopt;
}

// ---- Framework operations -----------------------------------------------------------------------

void ChatViewController::GetUIComponents() {
  JUVBaseModalController::GetUIComponents();
  // The callbacks below hold this handle instead of a raw pointer, so a click or submit that
  // arrives after the screen is gone finds null and does nothing.
  const Handle<ChatViewController> self = ObjectMap::HandleOf(this);
  const auto route = [&self](UIEventButton* button, void (ChatViewController::*handler)()) {
    if (!button) return;
    button->OnClickCallback.Add([self, handler](UIEventButton*) {
      if (ChatViewController* screen = self.Get()) (screen->*handler)();
    });
  };
  route(sendButton.Get(), &ChatViewController::BtnSendPushed);
  route(cancelButton.Get(), &ChatViewController::BtnCancelPushed);
  route(closeButton.Get(), &ChatViewController::BtnClosePushed);
  if (UIInput* input = textInput.Get()) {
    // The prefab may have been built before the language package arrived.
    input->defaultText = Localization::Get(ChatTexts::InputHintKey);
    input->onSubmit = {[self] {
      if (ChatViewController* screen = self.Get()) screen->UserHitSend();
    }};
    input->onChange = {[self] {
      if (ChatViewController* screen = self.Get()) screen->UserTypedText();
    }};
  }
  // The controller is itself the data source of the avatar column, so the message table needs a
  // second source object. Both lists get their source before Initialize is called on them.
  messageSource_ = std::make_unique<MessageSource>(*this);
  if (UIScrollCycler* column = conversationScroller.Get()) {
    column->DataSourceDelegate = this;
    column->Initialize();
  }
  if (UITableScrollCycler* table = messageTable.Get()) {
    table->SetTableDataSource(messageSource_.get());
    table->Initialize();
  }
  OnScreenResized();
  cameraResizeToken_ = UICamera::AddScreenResizeListener([self] {
    if (ChatViewController* screen = self.Get()) screen->OnScreenResized();
  });
  // Switches off the group around each button and not the button, so this is separate from the
  // enabled state and alpha that EnableButtons sets.
  for (UIEventButton* button : {sendButton.Get(), cancelButton.Get()}) {
    if (!button) continue;
    if (Transform* parent = button->transform()->parent()) parent->gameObject()->SetActive(false);
  }
}

void ChatViewController::Initialize() {
  // Makes sure a team conversation exists before the lists are first read.
  Chat().CreateEmptyOrGetCurrent(Ids::Team, 0);
  if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) {
    bar->SetNavBarCurrentState(1, Localization::Get(NavigationBarTexts::kChatTitleKey));
  }
  auto& center = NSNotificationCenter::DefaultCenter();
  // Removes earlier registrations first, so that a second Initialize does not leave two observers
  // and handle each notification twice.
  StopObserving();
  center.AddObserver<&ChatViewController::UnseenChatReceived>(this, ChatManager::kUnseenChatReceivedNotification);
  center.AddObserver<&ChatViewController::TeamMemberFriendPresenceUpdated>(
      this, SessionTexts::TeamMemberFriendPresenceUpdatedNotification);
  OnResize();
  const Handle<ChatViewController> self = ObjectMap::HandleOf(this);
  resizeToken_ = Nav().AddOnScreenResized([self] {
    if (ChatViewController* screen = self.Get()) screen->OnResize();
  });
}

void ChatViewController::LoadWithData(const NavigationData& data) {
  // The id ends as an empty string when the data has no conversation key, as the given text when
  // the value is a string, and as nullopt when it is of another type. It must be settled before
  // ViewWillAppear, which acts on it at once.
  currentConversationID_ = std::string();
  if (data.is_object()) {
    if (const auto it = data.find(NavigationBarTexts::kChatConversationKey); it != data.end()) {
      currentConversationID_ = it->is_string() ? std::optional(it->get<std::string>()) : std::nullopt;
    }
  }
  ViewWillAppear(true);
}

void ChatViewController::ViewDidLoad() {
  JUVBaseModalController::ViewDidLoad();
  UIScrollTabs* tabs = scrollTabs.Get();
  UITableScrollCycler* table = messageTable.Get();
  UIScrollView* list = table ? table->GetScrollView() : nullptr;
  UIPanel* listPanel = list ? list->gameObject()->GetComponent<UIPanel>() : nullptr;
  if (tabs && listPanel) {
    if (UIPanel* panel = tabs->tabsPanel.Get()) {
      // Takes the depth from the list instead of a constant, so the tabs stay above the messages
      // if the list's depth changes: 2 gives 3.
      panel->depth = listPanel->depth + 1;
      panel->SetDirty();
    }
  }
  EnableButtons(false);
}

// The race room takes a short path without the avatar column or any selection. Every other id goes
// through the full sequence below.
void ChatViewController::ViewWillAppear(bool animated) {
  JUVBaseModalController::ViewWillAppear(animated);
  shown_ = true;
  ShownScreen() = ObjectMap::HandleOf(this);
  SetShown(emptyPlaceholder.Get(), true);
  if (IsCurrent(Ids::RaceRoom)) {
    SetShown(conversationColumn.Get(), false);
    SetShown(raceRoomFrame.Get(), true);
    const auto room = Chat().CreateEmptyOrGetCurrent(Ids::RaceRoom, 0);
    // The welcome line is added only to an empty room, so reopening the room does not repeat it,
    // and before the load, so the table already counts it.
    if (room && room->ChatMessages.empty()) {
      Chat().AddChatMessage(Ids::RaceRoom, ChatManager::kSystemSenderID,
                            Localization::Get(ChatManager::kSystemSenderNameKey),
                            Chat().GetMainServerTimeStamp(),
                            Localization::Get(ChatManager::kRaceRoomWelcomeKey), 0,
                            ChatMessageType::System, 0, 0);
    }
    LoadNewConversation(std::string(Ids::RaceRoom));
    return;
  }
  SetShown(conversationColumn.Get(), true);
  SetShown(raceRoomFrame.Get(), false);
  // The order matters. The first call fills conversations_, SelectConversation picks from it and
  // replaces the automatic value, the list reload then marks the chosen avatar as selected, and
  // the last call needs the final id.
  CreateConversationIfNecessary();
  SelectConversation();
  LoadConversationList();
  ShowNewConversation(currentConversationID_);
}

// Once shown_ is false, ShownConversationID reports no conversation, even though the screen object
// and its current id still exist.
void ChatViewController::ViewWillDisappear(bool animated) {
  JUVBaseModalController::ViewWillDisappear(animated);
  Chat().MarkAllSBMessagesRead();
  StopObserving();
  shown_ = false;
}

void ChatViewController::OnDestroy() {
  // The check keeps teardown from calling on the manager when it does not exist. The base class's
  // OnDestroy runs last, after this screen has saved and let go of its own state.
  if (ChatManager::Exists()) {
    Chat().SaveConversation(Ids::Team);
    Chat().SaveConversation(Ids::Broadcast);
  }
  StopObserving();
  shown_ = false;
  resizeToken_.Reset();
  cameraResizeToken_ = UIResizeToken();
  UIInput::CloseKeyboard();
  JUVBaseModalController::OnDestroy();
}

void ChatViewController::StopObserving() { NSNotificationCenter::DefaultCenter().RemoveObserver(this); }

// ---- Conversations ------------------------------------------------------------------------------

bool ChatViewController::HasTeam() const {
  const auto user = UserDataManager::SharedInstance().SignedInUser();
  const auto team = user ? user->TeamID() : std::nullopt;
  // A missing user, a missing team id and an empty team id all count as having no team.
  return team && !team->empty();
}

// Searches the manager's full list and not conversations_, so the message table does not depend on
// when the column was last refreshed. Returns null when no id is set or nothing matches.
ChatManager::ConversationPtr ChatViewController::ShownConversation() const {
  if (!currentConversationID_ || currentConversationID_->empty()) return nullptr;
  for (const auto& conversation : Chat().AllConversations()) {
    if (conversation->ChatConversationID == *currentConversationID_) return conversation;
  }
  return nullptr;
}

void ChatViewController::CreateConversationIfNecessary() {
  JUVDebug::Assert(currentConversationID_.has_value() && !currentConversationID_->empty(),
                   "ChatViewController: no conversation to open");
  conversations_ = Chat().GetConversationListOrdered(HasTeam());
  // With the automatic value there is no particular conversation to create; SelectConversation
  // works from the list just read.
  if (!currentConversationID_ || IsCurrent(kAutoSelect)) return;
  const std::string& id = *currentConversationID_;
  const bool listed = std::any_of(conversations_.begin(), conversations_.end(),
                                  [&id](const auto& c) { return c->ChatConversationID == id; });
  if (listed) return;
  if (id != Ids::RaceRoom) {
    // An id that is not yet listed must belong to a known friend or team member, whose image
    // version the new conversation takes. For anyone else a breadcrumb is left and the
    // conversation removed.
    if (const auto racer = SessionDataManager::SharedInstance().GetFriendOrTeamMemberByUserID(id)) {
      Chat().CreateEmptyOrGetCurrent(id, racer->ImgVersion);
    } else {
      ErrorPlatform::SharedInstance().AddBreadCrumb(ChatTexts::UnknownPartnerBreadcrumb + id);
      Chat().RemoveConversation(id);
    }
  }
  // Read again because the branch above may have added or removed a conversation.
  conversations_ = Chat().GetConversationListOrdered(HasTeam());
}

// Resolves the automatic value in a fixed order: the unread conversation that has waited longest,
// the last one opened, the team, the first in the list, and finally none. Any other id is left
// alone.
void ChatViewController::SelectConversation() {
  if (!IsCurrent(kAutoSelect)) return;
  std::vector<ChatManager::ConversationPtr> unread;
  std::copy_if(conversations_.begin(), conversations_.end(), std::back_inserter(unread),
               [](const auto& c) { return c->HasUnreadMessages; });
  // Ascending by time, so the front is the oldest. Unread conversations last written to at 30, 10
  // and 20 sort to 10, 20, 30, and the one at 10 opens. Equal times keep their list order.
  std::stable_sort(unread.begin(), unread.end(), [](const auto& a, const auto& b) {
    return a->TimeLastMessageReceived < b->TimeLastMessageReceived;
  });
  if (!unread.empty()) {
    currentConversationID_ = unread.front()->ChatConversationID;
  } else if (!Chat().LastConversationID.empty()) {
    currentConversationID_ = Chat().LastConversationID;
  } else if (HasTeam()) {
    currentConversationID_ = std::string(Ids::Team);
  } else if (!conversations_.empty()) {
    currentConversationID_ = conversations_.front()->ChatConversationID;
  } else {
    SetShown(emptyPlaceholder.Get(), true);
    if (UIScrollTabs* tabs = scrollTabs.Get()) tabs->gameObject()->SetActive(false);
    currentConversationID_ = std::nullopt;
  }
}

void ChatViewController::LoadConversationList() {
  // The snapshot must be replaced before ReloadData, since NumberOfViews and ConfigureViewAtIndex
  // answer from it.
  conversations_ = Chat().GetConversationListOrdered(HasTeam());
  if (UIScrollCycler* column = conversationScroller.Get()) column->ReloadData();
}

void ChatViewController::ShowNewConversation(const std::optional<std::string>& id) {
  // ViewWillAppear passes the member itself, so id can be a reference to currentConversationID_.
  // Assigning it to itself is harmless, but clearing the member first would lose the id.
  currentConversationID_ = id;
  // Undoes HideTextInput, which switches the field off for the broadcast conversation.
  SetTextFieldActive(true);
  if (id && !id->empty()) {
    Chat().MarkConversationRead(*id);
    NSNotificationCenter::DefaultCenter().PostNotification(ChatTexts::NewConversationSelectedNotification,
                                                           nullptr, *id);
    LoadNewConversation(id);
  } else {
    ReloadMessages();
  }
  ClearTextField();
  // This has to come after LoadNewConversation, which ends by showing the input bar as if the
  // partner were online. Here the broadcast conversation gets its notice in place of the input,
  // and the others get their real online state.
  if (IsCurrent(Ids::Broadcast)) {
    if (UIWidget* notice = broadcastNotice.Get()) notice->SetEnabled(true);
    HideTextInput();
  } else {
    if (UIWidget* notice = broadcastNotice.Get()) notice->SetEnabled(false);
    SetConversationOnlineOfflineStatus();
  }
}

void ChatViewController::LoadNewConversation(const std::optional<std::string>& id) {
  UIScrollTabs* tabs = scrollTabs.Get();
  SetShown(emptyPlaceholder.Get(), false);
  if (tabs) tabs->gameObject()->SetActive(true);
  currentConversationID_ = id;
  const bool raceRoom = IsCurrent(Ids::RaceRoom);
  // The race room is not remembered, so a later automatic selection cannot land in it through
  // LastConversationID.
  if (id && !raceRoom) Chat().LastConversationID = *id;
  if (UITableScrollCycler* table = messageTable.Get()) table->ReloadData();
  // Counts through the same method the table uses, so the placeholder and the rows agree. A
  // conversation that cannot be found counts as empty.
  const bool empty = TableNumberOfViews() == 0;
  SetShown(emptyPlaceholder.Get(), empty);
  if (tabs) {
    if (empty) {
      tabs->gameObject()->SetActive(false);
    } else {
      tabs->CheckToShowScrollTabs();
    }
  }
  // The race room never shows the placeholder and keeps its tabs, whatever the count above said.
  if (raceRoom) {
    SetShown(emptyPlaceholder.Get(), false);
    if (tabs) tabs->gameObject()->SetActive(true);
  }
  // Assumes online as a starting state. ShowNewConversation corrects it afterwards; the race room
  // relies on it, because IsConversationOnline would answer false there.
  SetConversationOnline(true);
}

void ChatViewController::ReloadMessages() {
  if (UITableScrollCycler* table = messageTable.Get()) table->ReloadData();
  if (UIScrollTabs* tabs = scrollTabs.Get()) tabs->CheckToShowScrollTabs();
}

// ---- Online state and the text field ------------------------------------------------------------

bool ChatViewController::IsConversationOnline(const std::string& id) {
  // The team conversation is writable whoever is online. For the remaining ids the id is the
  // partner's user id, and the session's presence decides.
  if (id == Ids::Team) return true;
  if (id == Ids::RaceRoom) return false;
  return SessionDataManager::SharedInstance().IsFriendOrTeamMemberOnline(id);
}

void ChatViewController::SetConversationOnlineOfflineStatus() {
  const bool hasID = currentConversationID_ && !currentConversationID_->empty();
  // hasID is tested first, so the optional is not read when it is empty; without an id the screen
  // shows as offline.
  SetConversationOnline(hasID && IsConversationOnline(*currentConversationID_));
  if (!hasID) ClearTextField();
}

void ChatViewController::SetConversationOnline(bool online) {
  EnableButtons(online);
  UIInput* input = textInput.Get();
  if (online) {
    if (input) input->SetEnabled(true);
  } else if (input) {
    // Going offline takes the focus away, locks the field and discards any draft, also when the
    // partner leaves while the player is typing.
    input->SetSelected(false);
    input->SetEnabled(false);
    input->SetValue("");
  }
  SetShown(offlineBar.Get(), !online);
  if (UIWidget* bar = inputBar.Get()) bar->gameObject()->SetActive(online);
}

// Hides the offline bar as well as the input, because a read-only conversation is neither online
// nor offline. The field's own object goes off too, so showing the bar again is not enough:
// SetTextFieldActive(true) must follow.
void ChatViewController::HideTextInput() {
  if (UIInput* input = textInput.Get()) input->SetEnabled(false);
  SetShown(offlineBar.Get(), false);
  if (UIWidget* bar = inputBar.Get()) bar->gameObject()->SetActive(false);
  SetTextFieldActive(false);
}

void ChatViewController::SetTextFieldActive(bool active) {
  if (UIInput* input = textInput.Get()) input->gameObject()->SetActive(active);
}

void ChatViewController::ClearTextField() {
  if (UIInput* input = textInput.Get()) input->SetValue("");
}

void ChatViewController::EnableButtons(bool enabled) {
  for (UIEventButton* button : {cancelButton.Get(), sendButton.Get()}) {
    if (!button) continue;
    button->SetEnabled(enabled);
    button->SetAlpha(enabled ? 1.0f : 0.5f);
  }
}

void ChatViewController::UserTypedText() {
  UIInput* input = textInput.Get();
  UIEventButton* send = sendButton.Get();
  if (!input || !send) return;
  // Acts only when the text changes between empty and not empty, with the send button's state
  // standing for both buttons. Typing "h" enables them, "hi" changes nothing, and deleting it all
  // disables them.
  if (!input->value().empty() && !send->enabled()) {
    EnableButtons(true);
  } else if (input->value().empty() && send->enabled()) {
    EnableButtons(false);
  }
}

void ChatViewController::UserHitSend() {
  UIInput* input = textInput.Get();
  // The text is taken and cleaned before the field is cleared. The field is cleared even if
  // nothing is sent, for instance when no character is left after cleaning.
  const std::string text = input ? RemoveUnsupportedCharacters(input->value()) : std::string();
  ClearTextField();
  if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->ShowBarWithAnimation(true);
  // Tests the cleaned text, then filters it, so blank input never reaches the filter or the
  // socket. The current id picks one of three requests: race room, team, or a private message to
  // that user id.
  if (!text.empty() && IsChatStringOK(text) && currentConversationID_ && !currentConversationID_->empty()) {
    const std::string filtered = Chat().FilteredString(text);
    SetShown(emptyPlaceholder.Get(), false);
    if (UIScrollTabs* tabs = scrollTabs.Get()) tabs->gameObject()->SetActive(true);
    if (IsCurrent(Ids::RaceRoom)) {
      VCSocketRequests::SendRaceChatRoomMessage(filtered);
    } else if (IsCurrent(Ids::Team)) {
      VCSocketRequests::SendTeamChatMessage(filtered);
    } else {
      VCSocketRequests::SendChatMessageToUserID(filtered, *currentConversationID_);
    }
  }
  // Redraws from what ChatManager holds now. This method adds no message to the conversation
  // itself.
  LoadNewConversation(currentConversationID_);
}

bool ChatViewController::IsChatStringOK(const std::string& text) {
  // Only the space counts as blank: "   " and an empty text fail, " a" passes. Testing single
  // bytes works for UTF-8, since no byte of a multi-byte character equals a space.
  return std::any_of(text.begin(), text.end(), [](char c) { return c != ' '; });
}

std::string ChatViewController::RemoveUnsupportedCharacters(const std::string& text) const {
  const UIInput* input = textInput.Get();
  return RemoveUnsupportedCharacters(text, input && input->label ? input->label->font() : std::string());
}

// Works on code points, so a multi-byte character is kept or dropped whole. Each distinct
// character is looked up in the font once: for "abca" with no glyph for b there are three lookups
// and the result is "aca". If nothing was dropped, the original text is returned without encoding
// it again.
std::string ChatViewController::RemoveUnsupportedCharacters(const std::string& text, const std::string& font) {
  const std::u32string codePoints = DecodeUtf8(text);
  std::unordered_map<char32_t, bool> drawable;
  std::u32string kept;
  kept.reserve(codePoints.size());
  for (const char32_t c : codePoints) {
    auto [it, fresh] = drawable.try_emplace(c, false);
    if (fresh) it->second = UIFont::HasCharacter(font, c);
    if (it->second) kept.push_back(c);
  }
  return kept.size() == codePoints.size() ? text : EncodeUtf8(kept);
}

// ---- Buttons ------------------------------------------------------------------------------------

void ChatViewController::BtnSendPushed() {
  InterfaceSounds::Get().PlayInterfaceSound();
  UserHitSend();
}

void ChatViewController::BtnCancelPushed() {
  InterfaceSounds::Get().PlayInterfaceSound();
  if (UIInput* input = textInput.Get()) {
    input->SetSelected(false);
    input->SetValue("");
  }
  if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->ShowBarWithAnimation(true);
}

void ChatViewController::BtnClosePushed() {
  InterfaceSounds::Get().PlayInterfaceSound();
  // Clears the lobby's flag before the dismissal. With no lobby view there is nothing to tell and
  // the screen just closes.
  if (RaceChallengeLobby* lobby = RaceChallengeManager::SharedInstance().raceLobbyView()) {
    lobby->ModalControllerActive = false;
  }
  Nav().PerformDismiss();
}

// ---- Notifications ------------------------------------------------------------------------------

void ChatViewController::UnseenChatReceived(const NSNotification& notification) {
  if (!currentConversationID_ || currentConversationID_->empty()) return;
  const std::string* id = ConversationIDOf(notification);
  if (!id) return;
  // News for another conversation changes only the column, where its unread state shows. News for
  // the open one, or for the race room, redraws the messages instead.
  if (*id != *currentConversationID_ && *id != Ids::RaceRoom) {
    LoadConversationList();
  } else {
    ReloadMessages();
  }
}

void ChatViewController::TeamMemberFriendPresenceUpdated(const NSNotification& notification) {
  const PresenceReport report = ReadPresenceReport(notification);
  if (!currentConversationID_ || report.userID != *currentConversationID_) return;
  // Reports about other users were dropped above. A presence other than 1 or 0 leaves the screen
  // as it is.
  if (report.presence == 1) {
    SetConversationOnline(true);
  } else if (report.presence == 0) {
    SetConversationOnline(false);
  }
}

// ---- Lists --------------------------------------------------------------------------------------

int ChatViewController::NumberOfViews() { return static_cast<int>(conversations_.size()); }

Transform* ChatViewController::CreateView() {
  auto* avatar = Nav().UIViewFromClassName<ChatAvatarView>(ChatTexts::ChatAvatarViewClass);
  if (!avatar) return nullptr;
  const Handle<ChatViewController> self = ObjectMap::HandleOf(this);
  avatar->InitWithCallback([self](ChatAvatarView* tapped) {
    ChatViewController* screen = self.Get();
    if (!screen || !tapped) return;
    // A tap on the conversation already open is ignored; showing it again would clear the text
    // being typed.
    if (!screen->currentConversationID_ || tapped->userID != *screen->currentConversationID_) {
      screen->ShowNewConversation(tapped->userID);
    }
  });
  return avatar->transform();
}

void ChatViewController::ConfigureViewAtIndex(int index, Transform* view) {
  auto* avatar = view ? view->gameObject()->GetComponent<ChatAvatarView>() : nullptr;
  // Rejects an index outside the current snapshot, which may have shrunk since the row was laid
  // out.
  if (!avatar || index < 0 || index >= static_cast<int>(conversations_.size())) return;
  const ChatConversation& conversation = *conversations_[static_cast<size_t>(index)];
  const std::string& id = conversation.ChatConversationID;
  const bool selected = currentConversationID_ && id == *currentConversationID_;
  if (id == Ids::Team) {
    avatar->SetIsTeam(true, conversation.HasUnreadMessages, selected, IsConversationOnline(id));
  } else if (id == Ids::Broadcast) {
    avatar->SetIsSBM(true, conversation.HasUnreadMessages, selected);
  } else {
    // A private conversation's id is the partner's user id, so it is passed for both.
    avatar->SetUserID(id, id, conversation.AvatarVersion, conversation.HasUnreadMessages, selected,
                      IsConversationOnline(id));
  }
}

int ChatViewController::TableNumberOfViews() {
  const auto conversation = ShownConversation();
  // LoadNewConversation also uses this count to decide on the placeholder.
  return conversation ? static_cast<int>(conversation->ChatMessages.size()) : 0;
}

Transform* ChatViewController::TableCreateView() {
  auto* bubble = Nav().UIViewFromClassName<ChatBubbleView>(ChatTexts::ChatBubbleViewClass);
  return bubble ? bubble->transform() : nullptr;
}

void ChatViewController::TableConfigureViewAtIndex(int index, Transform* view) {
  auto* bubble = view ? view->gameObject()->GetComponent<ChatBubbleView>() : nullptr;
  const auto conversation = ShownConversation();
  if (!bubble || !conversation || index < 0 || index >= static_cast<int>(conversation->ChatMessages.size())) {
    return;
  }
  const auto& message = conversation->ChatMessages[static_cast<size_t>(index)];
  if (!message) return;
  const ChatDisplayInfo display(*message, PlayerID());
  // Stays -1 outside the team conversation and for a sender who is not among the current team
  // members.
  int32_t rank = -1;
  if (IsCurrent(Ids::Team)) {
    if (const auto team = UserDataManager::SharedInstance().team()) {
      for (const auto& member : team->TeamMembers()) {
        if (member && member->UserID && *member->UserID == message->UserID) rank = member->MemberRankID;
      }
    }
  }
  // Only broadcast messages pass on their time; the other conversations pass 0.
  const double timeStamp = IsCurrent(Ids::Broadcast) ? message->Ts : 0.0;
  bubble->SetBubbleMessage(message->Message, message->UserID, message->Username, message->UserID,
                           message->AvatarVersion, rank, display, timeStamp);
}

// ---- Layout -------------------------------------------------------------------------------------

void ChatViewController::OnScreenResized() {
  const Vector2 screen = Nav().GetScreenDimensions();
  if (UITableScrollCycler* table = messageTable.Get()) {
    table->SetPanelDimensions({screen.x, screen.y - kMessageListInset});
  }
  if (UIScrollCycler* column = conversationScroller.Get()) {
    UIScrollView* view = column->GetScrollView();
    UIPanel* panel = view ? view->gameObject()->GetComponent<UIPanel>() : nullptr;
    // Keeps the height from the clip region and fits the width to the screen beside the close
    // button: a 1280 wide screen and a 100 wide button leave 1180.
    const float height = panel ? panel->baseClipRegion.w : 0.0f;
    UIEventButton* close = closeButton.Get();
    const UIWidget* closeWidget = close ? close->gameObject()->GetComponent<UIWidget>() : nullptr;
    const float closeWidth = closeWidget ? static_cast<float>(closeWidget->width()) : 0.0f;
    column->SetPanelDimensions({screen.x - closeWidth, height});
  }
}

void ChatViewController::OnResize() {
  UIWidget* bar = inputBar.Get();
  if (!bar) return;
  // The stretch is updated before the bar is placed, so its size belongs to the new screen.
  if (auto* stretch = bar->gameObject()->GetComponent<UIStretch>()) stretch->Update();
  const int width = static_cast<int>(Nav().GetScreenDimensions().x);
  Vector3 position = bar->transform()->localPosition;
  // The pivot is the point that localPosition places, so the bar's matching edge goes to the
  // screen's edge. At a width of 1280, a right pivot gives x 640, a left one -640 and any other 0;
  // y and z stay as they were.
  switch (bar->pivot) {
    case UIPivot::Right:
      position.x = static_cast<float>(width / 2);
      break;
    case UIPivot::Left:
      position.x = static_cast<float>(-width / 2);
      break;
    default:
      position.x = 0.0f;
      break;
  }
  bar->transform()->localPosition = position;
}
