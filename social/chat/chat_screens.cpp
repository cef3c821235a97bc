/*
 * Builds the prefabs of the chat screen and its two row views in code and enters them in the
 * screen registry under their class names. Each builder puts the view component on the root,
 * creates the child parts and stores handles to them in the view, so the controller reaches its
 * parts by handle and not by name. The controller later asks for the rows by the class names
 * registered here. It also reads back some of what is set here, such as the clip height, the panel
 * depth and the parents of the buttons, so a change of layout can change its behaviour.
 */
#include "social/chat/chat_screens.h"

#include <string>

#include "engine/physics.h"
#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_localize.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "lobby/results/results_prefabs.h"
#include "model/text_limits.h"
#include "social/chat/chat_rows.h"
#include "social/chat/chat_texts.h"
#include "social/chat/chat_view_controller.h"
#include "social/social_screen_parts.h"
#include "ui/display/image_views.h"
#include "ui/lists/ui_table_scroll_cycler.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_scroll_tabs.h"

namespace {

using namespace ResultsPrefabParts;

constexpr float kBubbleWidth = 700.0f;
constexpr float kChatAvatarSize = 90.0f;
// Leaves room for the avatar row, whose frame is kChatAvatarSize + 10 = 100 high. On a resize the
// controller reads this height back from the list's clip region and changes the width alone.
constexpr float kColumnHeight = 110.0f;

// The part after the last '/' of a part's path.
using SocialScreenParts::Leaf;

// A null key leaves the label without a localised text, as for the input's own label and the
// labels of a bubble, whose text depends on the message.
UILabel* ChatLabel(GameObject& parent, const std::string& name, float w, float h, int depth, Vector3 at,
              const char* key = nullptr) {
  auto* label = Widget<UILabel>(parent, name, w, h, depth, at);
  if (key) LocalizeLabel(label, key);
  return label;
}

// A scrolling list: a clipped panel with its scroll view and the cycler.
template <class Cycler>
Cycler* List(GameObject& parent, const std::string& name, Vector3 at, Vector4 clip, UIScrollView::Movement movement) {
  // Panel, scroll view and cycler must share one object: the controller finds the clip panel with
  // GetComponent on the scroll view's object.
  GameObject* list = Node(parent, name, at);
  auto* panel = list->AddComponent<UIPanel>();
  panel->clipping = UIClipping::SoftClip;
  panel->baseClipRegion = clip;
  panel->depth = 2;
  list->AddComponent<UIScrollView>()->movement = movement;
  return list->AddComponent<Cycler>();
}

void BuildChatViewController(GameObject& root) {
  root.AddComponent<UIPanel>();
  auto* view = root.AddComponent<ChatViewController>();
  GameObject* column = Node(root, ChatTexts::ConversationColumn, {0.0f, 250.0f, 0.0f});
  view->conversationColumn = column->handle();
  // The list node sits at x -540 and its clip region is centred at 540 with a width of 1080, so
  // the visible strip runs from -540 to 540 in the column.
  view->conversationScroller = ObjectMap::HandleOf(static_cast<UIScrollCycler*>(
      List<UIScrollCycler>(*column, Leaf(ChatTexts::ConversationList), {-540.0f, 0.0f, 0.0f},
                           {540.0f, 0.0f, 1080.0f, kColumnHeight}, UIScrollView::Movement::Horizontal)));
  view->raceRoomFrame = Picture(root, ChatTexts::RaceRoomFrame, "chat_race_room_frame", 1200.0f, 560.0f, 1)
                            ->gameObject()
                            ->handle();
  view->messageTable = ObjectMap::HandleOf(List<UITableScrollCycler>(
      root, ChatTexts::MessageList, {0.0f, -20.0f, 0.0f}, {0.0f, 0.0f, 1280.0f, 470.0f}, UIScrollView::Movement::Vertical));
  GameObject* tabs = Node(root, ChatTexts::ScrollTabs, {600.0f, -20.0f, 0.0f});
  auto* tabsComponent = tabs->AddComponent<UIScrollTabs>();
  // The tabs have a panel of their own so that they can be drawn above the message list:
  // ViewDidLoad sets its depth to the list's 2 plus 1.
  tabsComponent->tabsPanel = ObjectMap::HandleOf(tabs->AddComponent<UIPanel>());
  view->scrollTabs = ObjectMap::HandleOf(tabsComponent);
  // The notice, the offline bar and the input bar share the strip at y -300. ShowNewConversation
  // ends with one of the three showing.
  auto* notice = ChatLabel(root, ChatTexts::BroadcastNotice, 800.0f, 40.0f, 5, {0.0f, -300.0f, 0.0f}, ChatTexts::BroadcastNoticeKey);
  notice->SetEnabled(false);
  view->broadcastNotice = ObjectMap::HandleOf(static_cast<UIWidget*>(notice));
  view->emptyPlaceholder = ChatLabel(root, ChatTexts::EmptyPlaceholder, 600.0f, 40.0f, 5, {0.0f, 0.0f, 0.0f}, ChatTexts::EmptyKey)
                               ->gameObject()
                               ->handle();
  view->offlineBar = ChatLabel(root, ChatTexts::OfflineBar, 800.0f, 60.0f, 5, {0.0f, -300.0f, 0.0f}, ChatTexts::OfflineKey)
                         ->gameObject()
                         ->handle();

  GameObject* bar = Node(root, ChatTexts::InputBar, {0.0f, -300.0f, 0.0f});
  auto* barWidget = bar->AddComponent<UIWidget>();
  barWidget->SetDimensions(1280.0f, 80.0f);
  bar->AddComponent<UIStretch>()->style = UIStretch::Style::Horizontal;
  view->inputBar = ObjectMap::HandleOf(barWidget);
  GameObject* field = Node(*bar, Leaf(ChatTexts::TextInput), {-80.0f, 0.0f, 0.0f});
  field->AddComponent<BoxCollider>()->size = {900.0f, 60.0f, 0.0f};
  auto* input = field->AddComponent<UIInput>();
  input->label = ChatLabel(*field, "Label", 880.0f, 50.0f, 6, {});
  // This is the key itself, not the text; GetUIComponents replaces it with the localised hint.
  input->defaultText = ChatTexts::InputHintKey;
  input->characterLimit = TextLimits::kLongestChatLine;
  view->textInput = ObjectMap::HandleOf(input);
  // Each button has a group of its own because GetUIComponents switches off the button's parent.
  // Directly under the bar, that would switch off the whole input bar.
  GameObject* send = Node(*bar, "SendGroup", {500.0f, 0.0f, 0.0f});
  view->sendButton = ObjectMap::HandleOf(TapButton(*send, Leaf(ChatTexts::SendButton), 120.0f, 60.0f, {}));
  GameObject* cancel = Node(*bar, "CancelGroup", {580.0f, 0.0f, 0.0f});
  view->cancelButton = ObjectMap::HandleOf(TapButton(*cancel, Leaf(ChatTexts::CancelButton), 60.0f, 60.0f, {}));

  view->closeButton = ObjectMap::HandleOf(TapButton(root, ChatTexts::CloseButton, 100.0f, 100.0f, {590.0f, 250.0f, 0.0f}));
}

void BuildChatBubbleView(GameObject& root) {
  auto* face = root.AddComponent<UIWidget>();
  face->SetDimensions(kBubbleWidth, 100.0f);
  auto* bubble = root.AddComponent<ChatBubbleView>();
  // The avatar takes the left 90 of the 700 units. The background is therefore 610 wide and
  // centred at 45, running from -260 to 350, and the avatar is centred at -350 + 45 = -305.
  bubble->bubbleBackground = ObjectMap::HandleOf(static_cast<UIWidget*>(
      Picture(root, "Background", "chat_bubble", kBubbleWidth - kChatAvatarSize, 100.0f, 3, {kChatAvatarSize / 2, 0.0f, 0.0f})));
  bubble->rankIcon = ObjectMap::HandleOf(Picture(root, "RankIcon", "", 30.0f, 30.0f, 5, {-250.0f, 30.0f, 0.0f}));
  bubble->nameLabel = ObjectMap::HandleOf(ChatLabel(root, "NameLabel", 400.0f, 30.0f, 5, {-20.0f, 30.0f, 0.0f}));
  auto* message = ChatLabel(root, "MessageLabel", kBubbleWidth - kChatAvatarSize - 40.0f, 30.0f, 5, {kChatAvatarSize / 2, -10.0f, 0.0f});
  // The height of 30 is just a start: the label keeps its width and grows downwards or upwards
  // with the wrapped text.
  message->SetOverflow(UILabelOverflow::ResizeHeight);
  bubble->messageLabel = ObjectMap::HandleOf(message);
  bubble->timeLabel = ObjectMap::HandleOf(ChatLabel(root, "TimeLabel", 200.0f, 24.0f, 5, {240.0f, 30.0f, 0.0f}));
  bubble->avatarImage = ObjectMap::HandleOf(Avatar(root, "Avatar", kChatAvatarSize - 10.0f,
                                                   {-kBubbleWidth / 2 + kChatAvatarSize / 2, 0.0f, 0.0f}, true));
}

void BuildChatAvatarView(GameObject& root) {
  auto* frame = root.AddComponent<UIWidget>();
  frame->SetDimensions(kChatAvatarSize + 10.0f, kChatAvatarSize + 10.0f);
  auto* avatar = root.AddComponent<ChatAvatarView>();
  avatar->avatarFrame = ObjectMap::HandleOf(frame);
  avatar->highlight = Picture(root, "Highlight", "chat_avatar_selected", kChatAvatarSize + 10.0f, kChatAvatarSize + 10.0f, 3)
                          ->gameObject()
                          ->handle();
  // The team and broadcast icons share one place and depth, since a row stands for one kind of
  // conversation at a time.
  avatar->teamIcon = Picture(root, "TeamIcon", "chat_team_icon", kChatAvatarSize, kChatAvatarSize, 4)->gameObject()->handle();
  avatar->broadcastIcon =
      Picture(root, "BroadcastIcon", "chat_broadcast_icon", kChatAvatarSize, kChatAvatarSize, 4)->gameObject()->handle();
  avatar->avatarBorder =
      Picture(root, "AvatarBorder", "chat_avatar_border", kChatAvatarSize, kChatAvatarSize, 6)->gameObject()->handle();
  avatar->avatarImage = ObjectMap::HandleOf(Avatar(root, "Avatar", kChatAvatarSize - 8.0f, {}, false));
  // Centred at 45 - 8 = 37 on both axes and 24 wide, the mark reaches 49 and so overlaps the
  // avatar's corner by 4 units.
  avatar->unreadIndicator =
      Picture(root, "Unread", "chat_unread", 24.0f, 24.0f, 7, {kChatAvatarSize / 2 - 8.0f, kChatAvatarSize / 2 - 8.0f, 0.0f})
          ->gameObject()
          ->handle();
  avatar->button = ObjectMap::HandleOf(TapButton(root, "Button", kChatAvatarSize, kChatAvatarSize, {}));
}

}  // namespace

void RegisterChatScreens() {
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  // One check covers all three rows because they are added together; a second call changes
  // nothing.
  if (registry.IsRegistered(ChatTexts::ChatViewControllerClass)) return;
  registry.AddRow(ChatTexts::ChatViewControllerClass, ChatTexts::ChatViewControllerPath, BuildChatViewController);
  registry.AddRow(ChatTexts::ChatBubbleViewClass, ChatTexts::ChatBubbleViewPath, BuildChatBubbleView);
  registry.AddRow(ChatTexts::ChatAvatarViewClass, ChatTexts::ChatAvatarViewPath, BuildChatAvatarView);
}
