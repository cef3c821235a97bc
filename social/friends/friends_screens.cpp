#include "social/friends/friends_screens.h"

#include <string>

#include "engine/physics.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "lobby/results/results_prefabs.h"
#include "social/friends/friends_controller.h"
#include "social/friends/friends_texts.h"
#include "social/friends/invite_facebook_friends_view.h"
#include "social/profile/add_friends_controller.h"
#include "ui/headerbars/generic_black_header_bar.h"
#include "social/social_invite_helper.h"
#include "ui/display/image_views.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_scroll_tabs.h"

namespace {

namespace T = FriendsTexts;
using namespace ResultsPrefabParts;

constexpr float kListWidth = 1280.0f;
constexpr float kListHeight = 440.0f;
constexpr float kButtonWidth = 170.0f;
constexpr float kButtonHeight = 70.0f;

// The part after the last '/' of a part's path.
std::string Leaf(const char* path) {
  const std::string text = path;
  return text.substr(text.rfind('/') + 1);
}

UILabel* Text(GameObject& parent, const std::string& name, float w, float h, int depth, Vector3 at) {
  return Widget<UILabel>(parent, name, w, h, depth, at);
}

// A clipped vertical list with its cycler, and its scroll tabs beside it.
UIScrollCycler* List(GameObject& root, const char* name, const char* tabsName, Vector3 at, float w, float h,
                     Handle<UIScrollTabs>& tabsOut) {
  GameObject* list = Node(root, name, at);
  auto* panel = list->AddComponent<UIPanel>();
  panel->clipping = UIClipping::SoftClip;
  panel->baseClipRegion = {0.0f, 0.0f, w, h};
  panel->depth = 2;
  list->AddComponent<UIScrollView>()->movement = UIScrollView::Movement::Vertical;
  auto* cycler = list->AddComponent<UIScrollCycler>();
  GameObject* tabs = Node(root, tabsName, {at.x + w / 2 - 40.0f, at.y, 0.0f});
  auto* tabsComponent = tabs->AddComponent<UIScrollTabs>();
  tabsComponent->tabsPanel = ObjectMap::HandleOf(tabs->AddComponent<UIPanel>());
  tabsOut = ObjectMap::HandleOf(tabsComponent);
  return cycler;
}

Handle<UIEventButton> Button(GameObject& parent, const char* name, float x, const char* titleKey) {
  UIEventButton* button = TapButton(parent, name, kButtonWidth, kButtonHeight, {x, 0.0f, 0.0f});
  if (titleKey) button->SetTitleForAllStates(titleKey);
  return ObjectMap::HandleOf(button);
}

void BuildFriendsController(GameObject& root) {
  root.AddComponent<UIPanel>();
  auto* view = root.AddComponent<FriendsController>();
  view->headerBar = ObjectMap::HandleOf(BuildGenericBlackHeaderBar(root));
  view->listCycler = ObjectMap::HandleOf(
      List(root, T::FriendList, T::FriendListTabs, {0.0f, 20.0f, 0.0f}, kListWidth, kListHeight, view->scrollTabs));
  view->listFrontView = Node(*view->listCycler->gameObject(), Leaf(T::ListFront))->handle();
  GameObject* empty = Node(root, T::NoFriendsView, {0.0f, 20.0f, 0.0f});
  Text(*empty, "Label", 600.0f, 60.0f, 5, {});
  empty->SetActive(false);
  view->noFriendsView = empty->handle();

  GameObject* bar = Node(root, T::ButtonBar, {0.0f, -280.0f, 0.0f});
  view->recentRacersButton = Button(*bar, T::RecentRacersButton, -540.0f, T::RecentRacersTitleKey);
  view->facebookButton = Button(*bar, T::FacebookButton, -340.0f, nullptr);
  GameObject& facebook = *view->facebookButton->gameObject();
  GameObject* spinner = Node(facebook, Leaf(T::FacebookSpinner), {60.0f, 0.0f, 0.0f});
  Picture(*spinner, "Spinner", "spinner", 40.0f, 40.0f, 9);
  spinner->SetActive(false);
  view->facebookSpinner = spinner->handle();
  GameObject* mark = Picture(facebook, Leaf(T::FacebookConnectedMark), "friends_facebook_connected", 30.0f, 30.0f, 9,
                             {70.0f, 20.0f, 0.0f})
                         ->gameObject();
  mark->SetActive(false);
  view->facebookConnectedMark = mark->handle();
  view->facebookNameLabel = ObjectMap::HandleOf(Text(*bar, T::FacebookNameLabel, 200.0f, 30.0f, 6, {-340.0f, 50.0f, 0.0f}));
  view->twitterButton = Button(*bar, T::TwitterButton, -140.0f, nullptr);
  view->emailButton = Button(*bar, T::EmailButton, 60.0f, nullptr);
  view->smsButton = Button(*bar, T::SmsButton, 260.0f, nullptr);
  view->inviteFacebookButton = Button(*bar, T::InviteFacebookButton, 460.0f, T::InvitePickerTitleKey);
}

void BuildPicker(GameObject& root) {
  root.AddComponent<UIPanel>()->depth = 40;
  auto* view = root.AddComponent<InviteFacebookFriendsView>();
  Picture(root, "Window", "popup_window", 900.0f, 620.0f, 1);
  view->titleLabel = ObjectMap::HandleOf(Text(root, T::PickerTitle, 700.0f, 50.0f, 5, {0.0f, 260.0f, 0.0f}));
  view->messageLabel = ObjectMap::HandleOf(Text(root, T::PickerMessage, 700.0f, 200.0f, 5, {0.0f, 40.0f, 0.0f}));
  view->listCycler = ObjectMap::HandleOf(
      List(root, T::PickerList, T::PickerTabs, {0.0f, 20.0f, 0.0f}, 820.0f, 400.0f, view->scrollTabs));
  GameObject* buttons = Node(root, "Buttons", {0.0f, -260.0f, 0.0f});
  const auto held = [buttons](const char* path, float x) {
    GameObject* holder = Node(*buttons, path ? std::string(path).substr(0, std::string(path).find('/')) : "", {x, 0.0f, 0.0f});
    return ObjectMap::HandleOf(TapButton(*holder, Leaf(path), kButtonWidth, kButtonHeight, {}));
  };
  view->checkAllButton = held(T::CheckAllButton, -300.0f);
  view->uncheckAllButton = held(T::UncheckAllButton, -100.0f);
  view->sendButton = held(T::SendButton, 100.0f);
  view->cancelButton = held(T::CancelButton, 300.0f);
}

void BuildPickerRow(GameObject& root) {
  auto* face = root.AddComponent<UIWidget>();
  face->SetDimensions(800.0f, 90.0f);
  auto* row = root.AddComponent<InviteFacebookFriendsItemView>();
  row->avatarView = ObjectMap::HandleOf(Avatar(root, T::RowAvatar, 70.0f, {-340.0f, 0.0f, 0.0f}, false));
  row->nameLabel = ObjectMap::HandleOf(Text(root, T::RowName, 450.0f, 40.0f, 4, {-50.0f, 0.0f, 0.0f}));
  row->checkBox = ObjectMap::HandleOf(Picture(root, T::RowCheckBox, T::CheckedSprite, 50.0f, 50.0f, 5, {340.0f, 0.0f, 0.0f}));
  row->rowButton = ObjectMap::HandleOf(TapButton(root, T::RowButton, 800.0f, 90.0f, {}));
}

}  // namespace

void RegisterFriendsScreens() {
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  if (registry.IsRegistered(T::FriendsControllerClass)) return;
  registry.AddRow(T::FriendsControllerClass, T::FriendsControllerPath, BuildFriendsController);
  registry.AddRow(T::PickerClass, T::PickerPath, BuildPicker);
  registry.AddRow(T::PickerRowClass, T::PickerRowPath, BuildPickerRow);
  SocialInviteHooks::Get().ShowInviteLimitReached = [] { AddFriendsController::ShowInviteLimitReached(); };
}
