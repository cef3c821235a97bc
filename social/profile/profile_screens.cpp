/*
 * Builds the object trees of the racer profile, the racer list and the two row views in code, and
 * enters each builder in the screen registry under its class name and prefab path. A builder adds
 * the main component to the root, creates the child parts, and stores handles to them in the
 * component's fields, which the controllers use later. Part names come from ProfileTexts because
 * some parts are also looked up by name. Both rows share one template, so a layout change there
 * reaches both.
 */
#include "social/profile/profile_screens.h"

#include <string>

#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "lobby/results/results_prefabs.h"
#include "social/profile/profile_texts.h"
#include "social/profile/racer_details_view_controller.h"
#include "social/profile/racer_rows.h"
#include "social/profile/racer_scroll_view_controller.h"
#include "social/social_screen_parts.h"
#include "ui/display/image_views.h"
#include "ui/headerbars/header_bar_with_avatar.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_scroll_tabs.h"

namespace {

using namespace ResultsPrefabParts;
using Bar = GenericBlackHeaderBar;

// The row's face, its background and its button all use this size, so they cover the same area.
constexpr float kRowWidth = 900.0f;
constexpr float kRowHeight = 110.0f;
constexpr float kAvatarSize = 90.0f;
// The height of the top bar over the profile's header.
constexpr float kTopBarGap = 60.0f;

// The part after the last '/' of a part's path.
using SocialScreenParts::Leaf;

UILabel* ProfileLabel(GameObject& parent, const std::string& name, float w, float h, int depth, Vector3 at) {
  return Widget<UILabel>(parent, name, w, h, depth, at);
}

void BuildRacerDetailsViewController(GameObject& root) {
  root.AddComponent<UIPanel>();
  auto* view = root.AddComponent<RacerDetailsViewController>();
  using Avatar = GenericBlackHeaderBarWithUserAvatar;
  auto* header = BuildGenericBlackHeaderBar<Avatar>(root);
  GameObject& bar = *header->gameObject();
  // The racer's parts sit below the top bar; without it they move up into its place.
  if (Transform* title = bar.transform()->Find(Bar::kTitleGroupName)) title->localPosition.y = -kTopBarGap;
  // MoveUpForHiddenTopBar reads this y to learn how far to move things: -60 gives a shift of 60.
  // The title group then goes from -60 to 0 and the XP group from -100 to -40. Changing this
  // offset alone would put the moved parts out of step.
  GameObject* avatarHolder = Node(bar, ProfileTexts::HeaderPartAvatar, {-460.0f, -kTopBarGap, 0.0f});
  ResultsPrefabParts::Avatar(*avatarHolder, Avatar::kRacerAvatarName, kAvatarSize, {}, false);
  GameObject* xp = Node(bar, ProfileTexts::HeaderPartXP, {-200.0f, -40.0f - kTopBarGap, 0.0f});
  ProfileLabel(*xp, Avatar::kLevelLabelName, 120.0f, 30.0f, 10, {});
  ProfileLabel(*xp, Avatar::kStreetCreditLabelName, 120.0f, 30.0f, 10, {140.0f, 0.0f, 0.0f});
  GameObject* team = Node(bar, Avatar::kTeamButtonName, {200.0f, -40.0f, 0.0f});
  ProfileLabel(*team, Avatar::kTeamNameLabelName, 200.0f, 30.0f, 10, {});
  ResultsPrefabParts::Avatar(*team, Avatar::kTeamLogoName, 40.0f, {-130.0f, 0.0f, 0.0f}, false);
  // Each handle stored in the view from here on must also appear in the view's copy constructor
  // and RemapReferences, or a clone loses the part or keeps pointing at the source's.
  view->headerBar = ObjectMap::HandleOf(header);

  view->garageHolder = Node(root, ProfileTexts::GarageHolder, {-150.0f, -40.0f, 0.0f})->handle();
  auto* backdrop = Picture(root, ProfileTexts::CarBackdrop, "profile_car_backdrop", 800.0f, 400.0f, 1, {-150.0f, -40.0f, 0.0f});
  view->carBackdrop = ObjectMap::HandleOf(static_cast<UIWidget*>(backdrop));
  // The cover has depth 2 against the backdrop's 1, so it is drawn over it. It is kept as an
  // object handle because it is shown and hidden whole, while the backdrop is only enabled and
  // disabled as a widget.
  view->carLoadingCover =
      Picture(root, ProfileTexts::CarLoadingCover, "profile_car_loading", 800.0f, 400.0f, 2, {-150.0f, -40.0f, 0.0f})
          ->gameObject()
          ->handle();

  GameObject* table = Node(root, ProfileTexts::InfoTable, {340.0f, 160.0f, 0.0f});
  auto* layout = table->AddComponent<UITable>();
  // A single column stacks the buttons. SetupControl lays the table out again whenever it changes
  // which of them are shown.
  layout->columns = 1;
  layout->padding = {0.0f, 10.0f};
  view->infoTable = ObjectMap::HandleOf(layout);
  const auto button = [table](const char* path) {
    // The constants are paths from the screen's root, such as "InfoTable/JoinButton". The table is
    // already the parent here, so only "JoinButton" may become the object's name.
    return ObjectMap::HandleOf(TapButton(*table, Leaf(path), 240.0f, 64.0f, {}));
  };
  view->joinButton = button(ProfileTexts::JoinButton);
  view->chatButton = button(ProfileTexts::ChatButton);
  view->pingButton = button(ProfileTexts::PingButton);
  view->friendButton = button(ProfileTexts::FriendButton);
  view->ignoreButton = button(ProfileTexts::IgnoreButton);
  // Join and chat keep one title for good. The friend, ignore and ping buttons get theirs from the
  // controller, since they change with the racer's state.
  view->joinButton->SetTitleForAllStates(ProfileTexts::JoinTitleKey);
  view->chatButton->SetTitleForAllStates(ProfileTexts::ChatTitleKey);
  // As a child of the ping button, the decoration disappears along with it when the button is
  // hidden.
  view->pingDecoration =
      Picture(*view->pingButton->gameObject(), Leaf(ProfileTexts::PingDecoration), "profile_ping_decoration", 40.0f, 40.0f, 8,
              {110.0f, 20.0f, 0.0f})
          ->gameObject()
          ->handle();
}

// The row parts both racer rows share; the team line's container is "Team".
template <class Row>
Row* BuildRow(GameObject& root) {
  // Row can be any component with the handle fields filled in below; both row views provide them
  // under the same names.
  auto* face = root.AddComponent<UIWidget>();
  face->SetDimensions(kRowWidth, kRowHeight);
  auto* row = root.AddComponent<Row>();
  Picture(root, "Background", "friends_row", kRowWidth, kRowHeight, 2);
  // The avatar's x is worked out from the row's left edge: -900 / 2 + 60 = -390, so it follows
  // when the row width changes.
  row->avatarView = ObjectMap::HandleOf(
      ResultsPrefabParts::Avatar(root, ProfileTexts::RowAvatar, kAvatarSize, {-kRowWidth / 2 + 60.0f, 0.0f, 0.0f}, false));
  row->nameLabel = ObjectMap::HandleOf(ProfileLabel(root, ProfileTexts::RowName, 400.0f, 40.0f, 4, {-150.0f, 20.0f, 0.0f}));
  row->levelLabel = ObjectMap::HandleOf(ProfileLabel(root, ProfileTexts::RowLevel, 200.0f, 30.0f, 4, {-250.0f, -25.0f, 0.0f}));
  GameObject* team = Node(root, ProfileTexts::RowTeam, {200.0f, 0.0f, 0.0f});
  row->teamNameLabel = ObjectMap::HandleOf(ProfileLabel(*team, Leaf(ProfileTexts::RowTeamName), 250.0f, 30.0f, 4, {40.0f, 0.0f, 0.0f}));
  row->teamAvatarView =
      ObjectMap::HandleOf(ResultsPrefabParts::Avatar(*team, Leaf(ProfileTexts::RowTeamEmblem), 50.0f, {-120.0f, 0.0f, 0.0f}, false));
  // The button is as large as the row, so a tap anywhere on the row reaches it.
  row->rowButton = ObjectMap::HandleOf(TapButton(root, ProfileTexts::RowButton, kRowWidth, kRowHeight, {}));
  return row;
}

void BuildFriendScrollItemView(GameObject& root) { BuildRow<FriendScrollItemView>(root); }
void BuildRacerScrollItemView(GameObject& root) { BuildRow<RacerScrollItemView>(root); }

void BuildRacerScrollViewController(GameObject& root) {
  root.AddComponent<UIPanel>();
  auto* view = root.AddComponent<RacerScrollViewController>();
  view->headerBar = ObjectMap::HandleOf(BuildGenericBlackHeaderBar(root));
  GameObject* list = Node(root, ProfileTexts::RacerList, {0.0f, -40.0f, 0.0f});
  auto* panel = list->AddComponent<UIPanel>();
  panel->clipping = UIClipping::SoftClip;
  // The region is a centre and a size: 520 high around the list's own y of -40, which shows rows
  // from -300 to 220 in the root's coordinates. Rows outside it are clipped.
  panel->baseClipRegion = {0.0f, 0.0f, 1280.0f, 520.0f};
  panel->depth = 2;
  list->AddComponent<UIScrollView>()->movement = UIScrollView::Movement::Vertical;
  view->listCycler = ObjectMap::HandleOf(list->AddComponent<UIScrollCycler>());
  GameObject* tabs = Node(root, ProfileTexts::RacerListTabs, {600.0f, -40.0f, 0.0f});
  auto* tabsComponent = tabs->AddComponent<UIScrollTabs>();
  tabsComponent->tabsPanel = ObjectMap::HandleOf(tabs->AddComponent<UIPanel>());
  view->scrollTabs = ObjectMap::HandleOf(tabsComponent);
}

}  // namespace

void RegisterProfileScreens() {
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  // The four rows are added together, so the first one stands for all of them and a repeated call
  // adds nothing.
  if (registry.IsRegistered(ProfileTexts::RacerDetailsClass)) return;
  registry.AddRow(ProfileTexts::RacerDetailsClass, ProfileTexts::RacerDetailsPath, BuildRacerDetailsViewController);
  registry.AddRow(ProfileTexts::RacerScrollViewControllerClass, ProfileTexts::RacerScrollViewControllerPath, BuildRacerScrollViewController);
  registry.AddRow(ProfileTexts::FriendScrollItemViewClass, ProfileTexts::FriendScrollItemViewPath, BuildFriendScrollItemView);
  registry.AddRow(ProfileTexts::RacerScrollItemViewClass, ProfileTexts::RacerScrollItemViewPath, BuildRacerScrollItemView);
}
