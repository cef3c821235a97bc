// The member page's and the event points screen's prefabs, with the named children their classes
// look up (docs/protocol.md lists the paths).
#include "teams/member/team_member_prefabs.h"

#include <string>

#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_value_widgets.h"
#include "lobby/results/results_prefabs.h"
#include "teams/member/team_event_points_cell.h"
#include "teams/member/team_event_points_controller.h"
#include "teams/member/team_member_details_controller.h"
#include "teams/page/team_city_view.h"
#include "teams/page/team_prefab_parts.h"
#include "ui/display/image_views.h"
#include "ui/screens/screen_registry.h"
#include "ui/team_screen_texts.h"
#include "ui/widgets/juv_message_bubble_view.h"
#include "ui/widgets/ui_event_button.h"

namespace {

using namespace ResultsPrefabParts;

// Builds the object trees of the member page, the event points screen and one event points row,
// and registers a builder for each under its name. A builder gets an empty root, adds the
// controller or cell component to it, then creates named children and stores handles to them in
// that component's fields. The small helpers above the builders make captioned buttons and the
// tables that hold them. Child names and field wiring must stay in step with the classes, since
// children are also looked up by path. Registration has to run before a screen or row is requested
// by name.
constexpr const char* kMemberPagePrefab = "Teams/TeamMemberDetailsController";
constexpr const char* kEventPointsPrefab = "Teams/TeamEventPointsController";
using TeamPrefabParts::kRowWidth;
constexpr float kMemberRowHeight = 90.0f;

using TeamPrefabParts::H;
using TeamPrefabParts::Text;

// A button with a caption, as the tables lay them out.
Handle<UIEventButton> Action(GameObject& table, const std::string& name, const char* captionKey) {
  // The empty position leaves the button at its parent's origin. Inside an action table the layout
  // then places it; under a plain node the caller must move it, or buttons land on top of each
  // other.
  UIEventButton* button = TapButton(table, name, 200.0f, 64.0f, {});
  LocalizeTitle(button, captionKey);
  return H(button);
}

UITable* ActionTable(GameObject& parent, const std::string& name, Vector3 at) {
  GameObject* o = Node(parent, name, at);
  auto* table = o->AddComponent<UITable>();
  // Zero columns means no wrapping, so the buttons of one table stay in a single row, unlike the
  // event list, which uses one column.
  table->columns = 0;
  table->padding = {10.0f, 0.0f};
  return table;
}

// Wires both variants of the page, member and applicant, into one controller. GarageView is left
// unset because the controller makes it in GetUIComponents.
void BuildMemberPage(GameObject& root) {
  root.AddComponent<UIPanel>();
  auto* page = root.AddComponent<TeamMemberDetailsController>();

  GameObject* member = Node(root, "MemberPanel", {-300.0f, 200.0f, 0.0f});
  page->MemberPanel = member->handle();
  page->MemberAvatar = H(Avatar(*member, "Avatar", 120.0f, {-200.0f, 0.0f, 0.0f}, false));
  page->NameLabel = H(Text(*member, "NameLabel", 400.0f, 50.0f, {60.0f, 30.0f, 0.0f}));
  page->LevelLabel = H(Text(*member, "LevelLabel", 300.0f, 30.0f, {60.0f, -15.0f, 0.0f}));
  GameObject* progress = Node(*member, "LevelProgress", {60.0f, -50.0f, 0.0f});
  Picture(*progress, "Foreground", "team_level_progress", 300.0f, 16.0f, 6);
  page->LevelProgress = H(progress->AddComponent<UISlider>());
  page->RankBadge = H(Picture(*member, "RankBadge", "", 60.0f, 60.0f, 7, {-120.0f, 50.0f, 0.0f}));
  UITable* memberActions = ActionTable(*member, "MemberActions", {0.0f, -120.0f, 0.0f});
  page->MemberActions = H(memberActions);
  page->ChangeRankButton = Action(*memberActions->gameObject(), "ChangeRankButton", "TEAM_MEMBER_CHANGE_RANK");
  page->KickButton = Action(*memberActions->gameObject(), "KickButton", "TEAM_MEMBER_KICK");
  page->ChatButton = Action(*memberActions->gameObject(), "ChatButton", "TEAM_MEMBER_CHAT");

  // Sits at the same position as MemberPanel, so only one of the two may be active at a time. Both
  // have children called Avatar, NameLabel and LevelLabel, so a lookup needs the panel name in its
  // path.
  GameObject* applicant = Node(root, "ApplicantPanel", {-300.0f, 200.0f, 0.0f});
  page->ApplicantPanel = applicant->handle();
  page->ApplicantAvatar = H(Avatar(*applicant, "Avatar", 120.0f, {-200.0f, 0.0f, 0.0f}, false));
  page->ApplicantNameLabel = H(Text(*applicant, "NameLabel", 400.0f, 50.0f, {60.0f, 30.0f, 0.0f}));
  page->ApplicantLevelLabel = H(Text(*applicant, "LevelLabel", 100.0f, 30.0f, {60.0f, -15.0f, 0.0f}));
  Text(*applicant, "BestTimeCaption", 160.0f, 30.0f, {200.0f, 30.0f, 0.0f}, "TEAM_BEST_ET");
  page->BestTimeLabel = H(Text(*applicant, "BestTimeLabel", 160.0f, 30.0f, {200.0f, -15.0f, 0.0f}));
  GameObject* bubble = Node(*applicant, "MessageBubble", {60.0f, -90.0f, 0.0f});
  // Matches the 500 by 70 background, so the whole bubble takes touches, not just the 480 by 60
  // label. Resize the collider and the background together.
  bubble->AddComponent<BoxCollider>()->size = {500.0f, 70.0f, 0.0f};
  auto* input = bubble->AddComponent<UIInput>();
  input->label = Text(*bubble, "Label", 480.0f, 60.0f, {});
  auto* bubbleView = bubble->AddComponent<JUVMessageBubbleView>();
  page->MessageBubble = H(bubbleView);
  bubbleView->Input = H(input);
  bubbleView->BubbleBackground =
      H(static_cast<UIWidget*>(Picture(*bubble, "Background", "team_status_bubble", 500.0f, 70.0f, 5)));
  // Parented to the root, not to the applicant panel, so switching that panel on or off does not
  // affect these buttons; they need their own switch.
  UITable* applicantActions = ActionTable(root, "ApplicantActions", {560.0f, -300.0f, 0.0f});
  page->ApplicantActions = H(applicantActions);
  page->ApproveButton = Action(*applicantActions->gameObject(), "ApproveButton", "TEAM_MEMBER_APPROVE");
  page->DenyButton = Action(*applicantActions->gameObject(), "DenyButton", "TEAM_MEMBER_DENY");
  // The page starts in its member form.
  applicant->SetActive(false);

  page->BackButton = H(TapButton(root, "BackButton", 100.0f, 100.0f, {-590.0f, 250.0f, 0.0f}));
  page->CloseButton = H(TapButton(root, "CloseButton", 100.0f, 100.0f, {590.0f, 250.0f, 0.0f}));
  // A plain node without a table, so the three buttons are spaced by hand: offsets 0, -80 and -160
  // with 64-high buttons leave gaps of 16. Hiding one does not close up the others.
  GameObject* person = Node(root, "PersonActions", {350.0f, 200.0f, 0.0f});
  page->AddFriendButton = Action(*person, "AddFriendButton", "TEAM_MEMBER_FRIEND");
  page->JoinButton = Action(*person, "JoinButton", "TEAM_MEMBER_JOIN");
  page->JoinButton->transform()->localPosition = {0.0f, -80.0f, 0.0f};
  page->RaceButton = Action(*person, "RaceButton", "TEAM_MEMBER_RACE");
  page->RaceButton->transform()->localPosition = {0.0f, -160.0f, 0.0f};
  page->GarageHolder = Node(root, "GarageHolder", {0.0f, -120.0f, 0.0f})->handle();
  // Shares the garage holder's position, so the indicator shows where the car will appear. It
  // starts hidden.
  GameObject* loading = Picture(root, "CarLoadingIndicator", "team_car_loading", 200.0f, 200.0f, 8, {0.0f, -120.0f, 0.0f})
                            ->gameObject();
  loading->SetActive(false);
  page->CarLoadingIndicator = loading->handle();
}

void BuildEventPointsScreen(GameObject& root) {
  root.AddComponent<UIPanel>();
  auto* screen = root.AddComponent<TeamEventPointsController>();
  screen->BackButton = H(TapButton(root, "BackButton", 100.0f, 100.0f, {-590.0f, 250.0f, 0.0f}));
  screen->CloseButton = H(TapButton(root, "CloseButton", 100.0f, 100.0f, {590.0f, 250.0f, 0.0f}));
  screen->TimeLeftLabel = H(Text(root, "TimeLeftLabel", 400.0f, 50.0f, {0.0f, 250.0f, 0.0f}));
  GameObject* cities = Node(root, "CityPanel", {560.0f, 160.0f, 0.0f});
  screen->CityPanel = H(cities->AddComponent<TeamCityView>());
  // The frame lives in its own panel beside the list, not inside it, so it neither scrolls nor
  // gets clipped with the rows. Both nodes must keep the same position.
  GameObject* container = Node(root, "TableContainer", {0.0f, -60.0f, 0.0f});
  screen->TableContainer = H(container->AddComponent<UIPanel>());
  Picture(*container, "Background", "team_list_frame", kRowWidth + 40.0f, 480.0f, 1);
  GameObject* list = Node(root, "EventTable", {0.0f, -60.0f, 0.0f});
  auto* panel = list->AddComponent<UIPanel>();
  panel->clipping = UIClipping::SoftClip;
  // Matches the frame's height, while the frame is 40 wider, which leaves a 20 border on each
  // side.
  panel->baseClipRegion = {0.0f, 0.0f, kRowWidth, 480.0f};
  panel->depth = 2;
  list->AddComponent<UIScrollView>()->movement = UIScrollView::Movement::Vertical;
  screen->TablePanel = H(panel);
  // The region is 480 high and centred, so its top is at 240; starting at 200 puts the rows'
  // origin 40 below that edge.
  GameObject* rows = Node(*list, "Rows", {0.0f, 200.0f, 0.0f});
  auto* table = rows->AddComponent<UITable>();
  table->columns = 1;
  // Rows are ordered by object name, not by creation order, so whoever adds them must give names
  // that sort in the wanted order.
  table->sorting = UISorting::Alphabetic;
  screen->Table = H(table);
}

void BuildEventPointsRow(GameObject& root) {
  root.AddComponent<UIWidget>()->SetDimensions(kRowWidth, kMemberRowHeight);
  auto* row = root.AddComponent<TeamEventPointsCell>();
  // The cast makes H produce a handle to the base widget type instead of the sprite type.
  row->Highlight = H(static_cast<UIWidget*>(Picture(root, "Highlight", "team_row_highlight", kRowWidth, kMemberRowHeight, 2)));
  // Rank and photo are offset from the row's left edge and follow kRowWidth; name and points are
  // offset from the centre. Changing the width shifts the first pair relative to the second.
  row->RankLabel = H(Text(root, "RankLabel", 100.0f, 40.0f, {-kRowWidth / 2 + 60.0f, 0.0f, 0.0f}));
  row->Photo = H(Avatar(root, "Photo", 70.0f, {-kRowWidth / 2 + 160.0f, 0.0f, 0.0f}, false));
  row->NameLabel = H(Text(root, "NameLabel", 400.0f, 40.0f, {-50.0f, 0.0f, 0.0f}));
  row->PointsLabel = H(Text(root, "PointsLabel", 200.0f, 40.0f, {380.0f, 0.0f, 0.0f}));
}

}  // namespace

void RegisterTeamMemberScreens() {
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  // Makes repeated calls harmless. One name stands for the whole group, so the registrations below
  // must stay together.
  if (registry.IsRegistered(TeamScreenTexts::kTeamMemberDetails)) return;
  registry.AddRow(TeamScreenTexts::kTeamMemberDetails, kMemberPagePrefab, BuildMemberPage);
  registry.AddRow(TeamScreenTexts::kTeamEventPoints, kEventPointsPrefab, BuildEventPointsScreen);
  // The row is a plain prefab, not a screen, so it goes to Resources and not to the screen
  // registry.
  Resources::RegisterPrefab(TeamEventPointsTexts::kRowPrefab, BuildEventPointsRow);
}
