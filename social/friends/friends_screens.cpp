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
#include "social/social_screen_parts.h"
#include "ui/headerbars/generic_black_header_bar.h"
#include "social/social_invite_helper.h"
#include "ui/display/image_views.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_scroll_tabs.h"

namespace {

using namespace ResultsPrefabParts;

constexpr float kListWidth = 1280.0f;
constexpr float kListHeight = 440.0f;
constexpr float kButtonWidth = 170.0f;
constexpr float kButtonHeight = 70.0f;

// The part after the last '/' of a part's path.
using SocialScreenParts::Leaf;

UILabel* FriendsLabel(GameObject& parent, const std::string& name, float w, float h, int depth, Vector3 at) {
  return Widget<UILabel>(parent, name, w, h, depth, at);
}

// A clipped vertical list with its cycler, and its scroll tabs beside it.
UIScrollCycler* TabbedList(GameObject& root, const char* name, const char* tabsName, Vector3 at, float w, float h,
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

Handle<UIEventButton> CaptionButton(GameObject& parent, const char* name, float x, const char* titleKey) {
  UIEventButton* button = TapButton(parent, name, kButtonWidth, kButtonHeight, {x, 0.0f, 0.0f});
  LocalizeTitle(button, titleKey);
  return ObjectMap::HandleOf(button);
}

void BuildFriendsController(GameObject& root) {
  root.AddComponent<UIPanel>();
  auto* view = root.AddComponent<FriendsController>();
  view->headerBar = ObjectMap::HandleOf(BuildGenericBlackHeaderBar(root));
  view->listCycler = ObjectMap::HandleOf(
      TabbedList(root, FriendsTexts::FriendList, FriendsTexts::FriendListTabs, {0.0f, 20.0f, 0.0f}, kListWidth, kListHeight, view->scrollTabs));
  view->listFrontView = Node(*view->listCycler->gameObject(), Leaf(FriendsTexts::ListFront))->handle();
  GameObject* empty = Node(root, FriendsTexts::NoFriendsView, {0.0f, 20.0f, 0.0f});
  FriendsLabel(*empty, "Label", 600.0f, 60.0f, 5, {});
  empty->SetActive(false);
  view->noFriendsView = empty->handle();

  GameObject* bar = Node(root, FriendsTexts::ButtonBar, {0.0f, -280.0f, 0.0f});
  view->recentRacersButton = CaptionButton(*bar, FriendsTexts::RecentRacersButton, -540.0f, FriendsTexts::RecentRacersTitleKey);
  view->facebookButton = CaptionButton(*bar, FriendsTexts::FacebookButton, -340.0f, FriendsTexts::FacebookTitleKey);
  GameObject& facebook = *view->facebookButton->gameObject();
  GameObject* spinner = Node(facebook, Leaf(FriendsTexts::FacebookSpinner), {60.0f, 0.0f, 0.0f});
  Picture(*spinner, "Spinner", "spinner", 40.0f, 40.0f, 9);
  spinner->SetActive(false);
  view->facebookSpinner = spinner->handle();
  GameObject* mark = Picture(facebook, Leaf(FriendsTexts::FacebookConnectedMark), "friends_facebook_connected", 30.0f, 30.0f, 9,
                             {70.0f, 20.0f, 0.0f})
                         ->gameObject();
  mark->SetActive(false);
  view->facebookConnectedMark = mark->handle();
  view->facebookNameLabel = ObjectMap::HandleOf(FriendsLabel(*bar, FriendsTexts::FacebookNameLabel, 200.0f, 30.0f, 6, {-340.0f, 50.0f, 0.0f}));
  view->twitterButton = CaptionButton(*bar, FriendsTexts::TwitterButton, -140.0f, FriendsTexts::TwitterTitleKey);
  view->emailButton = CaptionButton(*bar, FriendsTexts::EmailButton, 60.0f, FriendsTexts::EmailTitleKey);
  view->smsButton = CaptionButton(*bar, FriendsTexts::SmsButton, 260.0f, FriendsTexts::SmsTitleKey);
  view->inviteFacebookButton = CaptionButton(*bar, FriendsTexts::InviteFacebookButton, 460.0f, FriendsTexts::InvitePickerTitleKey);
}

void BuildPicker(GameObject& root) {
  root.AddComponent<UIPanel>()->depth = 40;
  auto* view = root.AddComponent<InviteFacebookFriendsView>();
  Picture(root, "Window", "popup_window", 900.0f, 620.0f, 1);
  view->titleLabel = ObjectMap::HandleOf(FriendsLabel(root, FriendsTexts::PickerTitle, 700.0f, 50.0f, 5, {0.0f, 260.0f, 0.0f}));
  view->messageLabel = ObjectMap::HandleOf(FriendsLabel(root, FriendsTexts::PickerMessage, 700.0f, 200.0f, 5, {0.0f, 40.0f, 0.0f}));
  view->listCycler = ObjectMap::HandleOf(
      TabbedList(root, FriendsTexts::PickerList, FriendsTexts::PickerTabs, {0.0f, 20.0f, 0.0f}, 820.0f, 400.0f, view->scrollTabs));
  GameObject* buttons = Node(root, "Buttons", {0.0f, -260.0f, 0.0f});
  const auto held = [buttons](const char* path, float x, const char* titleKey) {
    GameObject* holder = Node(*buttons, path ? std::string(path).substr(0, std::string(path).find('/')) : "", {x, 0.0f, 0.0f});
    return ObjectMap::HandleOf(LocalizeTitle(TapButton(*holder, Leaf(path), kButtonWidth, kButtonHeight, {}), titleKey));
  };
  view->checkAllButton = held(FriendsTexts::CheckAllButton, -300.0f, FriendsTexts::CheckAllTitleKey);
  view->uncheckAllButton = held(FriendsTexts::UncheckAllButton, -100.0f, FriendsTexts::UncheckAllTitleKey);
  view->sendButton = held(FriendsTexts::SendButton, 100.0f, FriendsTexts::SendTitleKey);
  view->cancelButton = held(FriendsTexts::CancelButton, 300.0f, FriendsTexts::CancelTitleKey);
}

void BuildPickerRow(GameObject& root) {
  auto* face = root.AddComponent<UIWidget>();
  face->SetDimensions(800.0f, 90.0f);
  auto* row = root.AddComponent<InviteFacebookFriendsItemView>();
  row->avatarView = ObjectMap::HandleOf(Avatar(root, FriendsTexts::RowAvatar, 70.0f, {-340.0f, 0.0f, 0.0f}, false));
  row->nameLabel = ObjectMap::HandleOf(FriendsLabel(root, FriendsTexts::RowName, 450.0f, 40.0f, 4, {-50.0f, 0.0f, 0.0f}));
  row->checkBox = ObjectMap::HandleOf(Picture(root, FriendsTexts::RowCheckBox, FriendsTexts::CheckedSprite, 50.0f, 50.0f, 5, {340.0f, 0.0f, 0.0f}));
  row->rowButton = ObjectMap::HandleOf(TapButton(root, FriendsTexts::RowButton, 800.0f, 90.0f, {}));
}

}  // namespace

void RegisterFriendsScreens() {
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  if (registry.IsRegistered(FriendsTexts::FriendsControllerClass)) return;
  registry.AddRow(FriendsTexts::FriendsControllerClass, FriendsTexts::FriendsControllerPath, BuildFriendsController);
  registry.AddRow(FriendsTexts::PickerClass, FriendsTexts::PickerPath, BuildPicker);
  registry.AddRow(FriendsTexts::PickerRowClass, FriendsTexts::PickerRowPath, BuildPickerRow);
  SocialInviteHooks::Get().ShowInviteLimitReached = [] { AddFriendsController::ShowInviteLimitReached(); };
}
