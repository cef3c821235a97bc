// The team page's prefab and those of its parts: the member row, the city icon, the perk view,
// the person row and the rank picker, each with the named children its class looks up
// (docs/protocol.md lists the paths).
#include "teams/page/team_page_prefabs.h"

#include <string>

#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "lobby/results/results_prefabs.h"
#include "teams/page/team_prefab_parts.h"
#include "teams/page/team_city_view.h"
#include "teams/page/team_member_rows.h"
#include "teams/page/team_view_controller.h"
#include "ui/display/image_views.h"
#include "ui/screens/screen_registry.h"
#include "ui/team_screen_texts.h"
#include "ui/widgets/juv_badge_buttons.h"
#include "ui/widgets/juv_message_bubble_view.h"
#include "ui/widgets/ui_event_button.h"

namespace {

using namespace ResultsPrefabParts;

// These paths name the prefabs that RegisterTeamPageScreens puts in the screen registry. The
// member row and the city icon take theirs from TeamPageTexts and TeamCityView instead, because
// code outside this builder loads them by the same constant, as the page does with kRowPrefab.
constexpr const char* kScreenPrefab = "Teams/TeamViewController";
constexpr const char* kPersonRowPrefab = "Teams/TeamMemberCell";
constexpr const char* kRankPickerPrefab = "Teams/TeamMemberRankSelectView";
constexpr const char* kPerkViewPrefab = "Teams/TeamPerkView";
using TeamPrefabParts::kRowWidth;
using TeamPrefabParts::kRowHeight;
// One figure for the icon's root, picture and collider, so the area that takes taps stays equal to
// the area that is drawn.
constexpr float kIconSide = 80.0f;

using TeamPrefabParts::H;
using TeamPrefabParts::Text;

// The picture's own object carries the collider and the button, so the face is drawn and tapped as
// one 120 by 80 area. The page controller also reads the width of this object's widget to work out
// how far the rank display has to move aside.
JUVToolbarButton* Toolbar(GameObject& parent, const std::string& name, Vector3 at) {
  UISprite* face = Picture(parent, name, "team_requests_button", 120.0f, 80.0f, 6, at);
  GameObject* o = face->gameObject();
  o->AddComponent<BoxCollider>()->size = {120.0f, 80.0f, 0.0f};
  auto* button = o->AddComponent<JUVToolbarButton>();
  button->backgroundSprite = H(face);
  button->BadgeSprite = H(Picture(*o, "Badge", "team_badge", 30.0f, 30.0f, 7, {50.0f, 30.0f, 0.0f}));
  button->BadgeLabel = H(Text(*o, "BadgeLabel", 30.0f, 30.0f, {50.0f, 30.0f, 0.0f}));
  return button;
}

// Builds an editable text line: the collider and the input share one object, and the input writes
// into its child label. The view component comes last because its handles point at the input and
// the background made before it.
JUVMessageBubbleView* Bubble(GameObject& parent, const std::string& name, Vector3 at) {
  GameObject* o = Node(parent, name, at);
  o->AddComponent<BoxCollider>()->size = {600.0f, 80.0f, 0.0f};
  auto* input = o->AddComponent<UIInput>();
  input->label = Text(*o, "Label", 560.0f, 60.0f, {});
  input->characterLimit = 140;
  auto* background = Picture(*o, "Background", "team_status_bubble", 600.0f, 80.0f, 5);
  auto* bubble = o->AddComponent<JUVMessageBubbleView>();
  bubble->Input = H(input);
  // H takes its handle type from the pointer it gets, so the cast is what makes this a handle to a
  // UIWidget and not to a UISprite.
  bubble->BubbleBackground = H(static_cast<UIWidget*>(background));
  return bubble;
}

// Builds the page's whole tree and stores a handle to each part in the controller, which does not
// search for them by name here. The three button panels share one place at y -320; the
// controller's SetupLayout shows the one that fits the page's mode. A part added here and kept in
// a new handle field also needs a line in the controller's copy constructor and in
// RemapReferences.
void BuildTeamPage(GameObject& root) {
  root.AddComponent<UIPanel>();
  auto* page = root.AddComponent<TeamViewController>();
  GameObject* header = Node(root, "Header", {-200.0f, 240.0f, 0.0f});
  page->HeaderGroup = header->handle();
  page->TeamPhoto = H(Avatar(*header, "TeamPhoto", 120.0f, {-300.0f, 0.0f, 0.0f}, false));
  // Same size and place as the photo above, so a tap on the picture lands on this button. The
  // controller enables or disables it by team and rank, while the photo stays visible.
  page->PhotoButton = H(TapButton(*header, "PhotoButton", 120.0f, 120.0f, {-300.0f, 0.0f, 0.0f}));
  page->TeamNameLabel = H(Text(*header, "TeamNameLabel", 400.0f, 50.0f, {0.0f, 30.0f, 0.0f}));
  page->MemberCountLabel = H(Text(*header, "MemberCountLabel", 300.0f, 40.0f, {0.0f, -20.0f, 0.0f}));
  page->StatusBubble = H(Bubble(root, "StatusBubble", {0.0f, 130.0f, 0.0f}));
  // Left of the close button and above the status bubble: the icons run leftwards from here and
  // every other one half an icon lower, so none of the six may lie under another button.
  GameObject* cities = Node(root, "CityPanel", {440.0f, 250.0f, 0.0f});
  page->CityPanel = H(cities->AddComponent<TeamCityView>());
  // This is the place for every mode but the manager's. There the requests button stands beside
  // it, and the controller moves the display left by that button's width: x 450 becomes 330 for a
  // width of 120.
  GameObject* rank = Node(root, "RankDisplay", {450.0f, 130.0f, 0.0f});
  page->RankDisplay = rank->handle();
  page->RankLabel = H(Text(*rank, "RankLabel", 100.0f, 40.0f, {}));

  // The frame gets a panel of its own, apart from the list's, so that the controller's ViewDidLoad
  // can lift it above the scrolling rows by panel depth.
  GameObject* container = Node(root, "ListContainer", {0.0f, -90.0f, 0.0f});
  auto* containerWidget = container->AddComponent<UIWidget>();
  // The frame is 1040 by 430 around a clip region of 1000 by 400 with the same centre, which
  // leaves a border of 20 at each side and 15 above and below. The controller's OnResize later
  // changes the height and keeps this width.
  containerWidget->SetDimensions(kRowWidth + 40.0f, 430.0f);
  container->AddComponent<UIPanel>();
  page->ListContainer = H(containerWidget);
  page->ListContainerBackground =
      H(static_cast<UIWidget*>(Picture(*container, "Background", "team_list_frame", kRowWidth + 40.0f, 430.0f, 1)));
  // Panel, scroll view and cycler sit on one object. The controller relies on that: it goes from
  // the cycler to its scroll view and looks for the panel on the scroll view's object.
  GameObject* list = Node(root, "MemberList", {0.0f, -90.0f, 0.0f});
  auto* panel = list->AddComponent<UIPanel>();
  panel->clipping = UIClipping::SoftClip;
  panel->baseClipRegion = {0.0f, 0.0f, kRowWidth, 400.0f};
  // The controller gives the frame's panel this depth plus one, so a change here moves both.
  panel->depth = 2;
  list->AddComponent<UIScrollView>()->movement = UIScrollView::Movement::Vertical;
  page->MemberList = H(list->AddComponent<UIScrollCycler>());
  GameObject* busy = Node(root, "BusyView", {0.0f, -90.0f, 0.0f});
  Text(*busy, "Label", 400.0f, 50.0f, {}, "TEAM_LOADING");
  // Hidden from the start; SetupLayout shows it during a refresh and hides it when the list comes
  // back.
  busy->SetActive(false);
  page->BusyView = busy->handle();

  // The controller hides this button for the player's own team and moves the header left by the
  // width of the button's widget.
  page->BackButton = H(TapButton(root, "BackButton", 100.0f, 100.0f, {-590.0f, 250.0f, 0.0f}));
  page->CloseButton = H(TapButton(root, "CloseButton", 100.0f, 100.0f, {590.0f, 250.0f, 0.0f}));

  GameObject* nonMember = Node(root, "NonMemberPanel", {0.0f, -320.0f, 0.0f});
  page->NonMemberPanel = nonMember->handle();
  // The accept button gets no text key here, because its title depends on the mode: SetupLayout
  // writes the apply caption for a visitor and the accept caption for an invitation.
  page->AcceptButton = H(TapButton(*nonMember, "AcceptButton", 220.0f, 70.0f, {-130.0f, 0.0f, 0.0f}));
  page->DeclineButton = H(LocalizeTitle(TapButton(*nonMember, "DeclineButton", 220.0f, 70.0f, {130.0f, 0.0f, 0.0f}),
                                 TeamPageTexts::kDeclineKey));
  // The manager and the member panel each have their own leave and events buttons at the same
  // places. The controller routes each pair to the same handlers, so a change to one panel's
  // buttons usually belongs in the other as well.
  GameObject* manager = Node(root, "ManagerPanel", {0.0f, -320.0f, 0.0f});
  page->ManagerPanel = manager->handle();
  page->ManagerLeaveButton = H(LocalizeTitle(TapButton(*manager, "LeaveButton", 220.0f, 70.0f, {-130.0f, 0.0f, 0.0f}),
                                      TeamPageTexts::kLeaveKey));
  page->ManagerEventsButton = H(LocalizeTitle(TapButton(*manager, "EventsButton", 220.0f, 70.0f, {130.0f, 0.0f, 0.0f}),
                                       TeamPageTexts::kEventsKey));
  // The toolbar button belongs to the manager panel: it shows and hides with it.
  page->RequestsButton = H(Toolbar(*manager, "RequestsButton", {590.0f, 450.0f, 0.0f}));
  GameObject* member = Node(root, "MemberPanel", {0.0f, -320.0f, 0.0f});
  page->MemberPanel = member->handle();
  page->MemberLeaveButton = H(LocalizeTitle(TapButton(*member, "LeaveButton", 220.0f, 70.0f, {-130.0f, 0.0f, 0.0f}),
                                     TeamPageTexts::kLeaveKey));
  page->MemberEventsButton = H(LocalizeTitle(TapButton(*member, "EventsButton", 220.0f, 70.0f, {130.0f, 0.0f, 0.0f}),
                                      TeamPageTexts::kEventsKey));
}

// Builds one row with two alternative contents, the member's and the invitation line. The
// controller chooses between them with SetIsInviteCell each time it fills a row, since the same
// row object can serve either purpose.
void BuildMemberRow(GameObject& root) {
  root.AddComponent<UIWidget>()->SetDimensions(kRowWidth, kRowHeight);
  root.AddComponent<BoxCollider>()->size = {kRowWidth, kRowHeight, 0.0f};
  root.AddComponent<UIEventButton>();
  auto* row = root.AddComponent<TeamMemberRankCell>();
  GameObject* content = Node(root, "MemberContent");
  row->MemberContent = content->handle();
  // The strip lies flush with the row's left edge: -1000 / 2 + 6 puts its centre at -494, and its
  // width of 12 covers -500 to -488.
  row->ColorStrip = H(static_cast<UIWidget*>(
      Picture(*content, "ColorStrip", "team_rank_strip", 12.0f, kRowHeight, 3, {-kRowWidth / 2 + 6.0f, 0.0f, 0.0f})));
  row->Avatar = H(Avatar(*content, "Avatar", 80.0f, {-kRowWidth / 2 + 70.0f, 0.0f, 0.0f}, false));
  row->NameLabel = H(Text(*content, "NameLabel", 400.0f, 40.0f, {-150.0f, 15.0f, 0.0f}));
  row->LevelLabel = H(Text(*content, "LevelLabel", 300.0f, 30.0f, {-200.0f, -25.0f, 0.0f}));
  row->RankBadge = H(Picture(*content, "RankBadge", "", 50.0f, 50.0f, 5, {250.0f, 0.0f, 0.0f}));
  row->RankNameLabel = H(Text(*content, "RankNameLabel", 200.0f, 40.0f, {380.0f, 0.0f, 0.0f}));
  GameObject* invite = Node(root, "InviteContent");
  Text(*invite, "InviteLabel", 600.0f, 50.0f, {}, "TEAM_INVITE_MEMBERS");
  // A new row starts as a member row; leaving this active would draw the invitation line over the
  // member's labels.
  invite->SetActive(false);
  row->InviteContent = invite->handle();
}

// The root only gives the icon its size. Picture, collider and button are on the child named by
// TeamCityView::kIconChild, so that name has to stay the shared constant.
void BuildCityIcon(GameObject& root) {
  root.AddComponent<UIWidget>()->SetDimensions(kIconSide, kIconSide);
  UISprite* sprite = Picture(root, TeamCityView::kIconChild, "", kIconSide, kIconSide, 5);
  sprite->gameObject()->AddComponent<BoxCollider>()->size = {kIconSide, kIconSide, 0.0f};
  sprite->gameObject()->AddComponent<UIEventButton>()->backgroundSprite = H(sprite);
}

// The two labels stack without overlap inside the 160 high root: the city's covers y 15 to 65, the
// perk's -70 to 10.
void BuildPerkView(GameObject& root) {
  root.AddComponent<UIWidget>()->SetDimensions(500.0f, 160.0f);
  auto* view = root.AddComponent<TeamPerkView>();
  view->CityLabel = H(Text(root, "CityLabel", 480.0f, 50.0f, {0.0f, 40.0f, 0.0f}));
  view->PerkLabel = H(Text(root, "PerkLabel", 480.0f, 80.0f, {0.0f, -30.0f, 0.0f}));
}

// Builds a person row whose right side has alternatives: the no-team part with the invite button,
// the person's team, or the invited marker. A fresh row shows the first, as the other two start
// inactive.
void BuildPersonRow(GameObject& root) {
  root.AddComponent<UIWidget>()->SetDimensions(kRowWidth, kRowHeight);
  auto* row = root.AddComponent<TeamMemberCell>();
  // This button covers the whole row, and the smaller invite button lies within its area.
  row->RowButton = H(TapButton(root, "RowButton", kRowWidth, kRowHeight, {}));
  row->Avatar = H(Avatar(root, "Avatar", 80.0f, {-kRowWidth / 2 + 60.0f, 0.0f, 0.0f}, false));
  row->NameLabel = H(Text(root, "NameLabel", 360.0f, 40.0f, {-200.0f, 15.0f, 0.0f}));
  row->LevelLabel = H(Text(root, "LevelLabel", 100.0f, 30.0f, {-300.0f, -25.0f, 0.0f}));
  row->StreetCreditLabel = H(Text(root, "StreetCreditLabel", 160.0f, 30.0f, {-120.0f, -25.0f, 0.0f}));
  row->BestTimeCaption = H(Text(root, "BestTimeCaption", 160.0f, 30.0f, {100.0f, 15.0f, 0.0f}, "TEAM_BEST_ET"));
  row->BestTimeLabel = H(Text(root, "BestTimeLabel", 160.0f, 30.0f, {100.0f, -25.0f, 0.0f}));
  GameObject* noTeam = Node(root, "NoTeam", {250.0f, 0.0f, 0.0f});
  noTeam->AddComponent<UIWidget>()->SetDimensions(200.0f, kRowHeight);
  row->NoTeamWidget = noTeam->handle();
  // A child of the row and not of the no-team object, so showing or hiding that object leaves this
  // button as it is.
  row->InviteButton = H(TapButton(root, "InviteButton", 180.0f, 60.0f, {380.0f, 0.0f, 0.0f}));
  GameObject* team = Node(root, "TeamGroup", {330.0f, 0.0f, 0.0f});
  row->TeamGroup = team->handle();
  row->TeamAvatar = H(Avatar(*team, "TeamAvatar", 60.0f, {-80.0f, 0.0f, 0.0f}, false));
  row->TeamNameLabel = H(Text(*team, "TeamNameLabel", 200.0f, 40.0f, {60.0f, 0.0f, 0.0f}));
  team->SetActive(false);
  // The marker takes the invite button's place at x 380, so the two are meant as alternatives and
  // the marker starts hidden.
  GameObject* invited = Picture(root, "InvitedMarker", "team_invited", 60.0f, 60.0f, 6, {380.0f, 0.0f, 0.0f})->gameObject();
  invited->SetActive(false);
  row->InvitedMarker = invited->handle();
}

// Builds a scrolling column of four ranks under a fixed selection frame. The frame is in an
// overlay outside the scroll view, so it stays put while the rows move beneath it.
void BuildRankPicker(GameObject& root) {
  root.AddComponent<UIWidget>()->SetDimensions(400.0f, 240.0f);
  auto* picker = root.AddComponent<TeamMemberRankSelectView>();
  GameObject* scroll = Node(root, "ScrollView");
  auto* panel = scroll->AddComponent<UIPanel>();
  panel->clipping = UIClipping::SoftClip;
  // The visible height of 240 holds three rows at a spacing of 80.
  panel->baseClipRegion = {0.0f, 0.0f, 400.0f, 240.0f};
  panel->depth = 3;
  picker->ScrollView = H(scroll->AddComponent<UIScrollView>());
  picker->ScrollView->movement = UIScrollView::Movement::Vertical;
  GameObject* rows = Node(*scroll, "Rows");
  picker->Rows = rows->handle();
  for (int rank = 1; rank <= 4; ++rank) {
    // Each row's object is named with its rank number, so the name alone tells which rank a row
    // stands for. The rows go down in steps of 80: rank 1 is at y 40, rank 2 at -40, rank 4 at
    // -200. With a height of 70 that leaves a gap of 10 between neighbours.
    UILabel* row = Text(*rows, std::to_string(rank), 380.0f, 70.0f, {0.0f, 120.0f - 80.0f * static_cast<float>(rank), 0.0f});
    row->gameObject()->AddComponent<BoxCollider>()->size = {380.0f, 70.0f, 0.0f};
  }
  // The centring component sits on the parent of the rows, because it works on its object's direct
  // children.
  picker->Centering = H(rows->AddComponent<UICenterOnChild>());
  GameObject* overlay = Node(root, "Overlay");
  picker->Overlay = H(overlay->AddComponent<UIPanel>());
  // As high as the spacing of the rows, so the frame encloses exactly one centred row.
  Picture(*overlay, "Selection", "team_rank_selection", 400.0f, 80.0f, 1);
}

}  // namespace

// Links each class name and prefab path to its builder; no object is built by this function
// itself.
void RegisterTeamPageScreens() {
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  // The page's row stands for all of them: it is added first, so when it is present an earlier
  // call has been here and nothing is registered twice.
  if (registry.IsRegistered(TeamScreenTexts::kTeamPage)) return;
  // Banner links open the page too; their mode and flags arrive as text.
  registry.AddRow(TeamScreenTexts::kTeamPage, kScreenPrefab, BuildTeamPage, ScreenRegistry::LinkTarget::kYes);
  registry.AddRow(TeamPerkView::kClassName, kPerkViewPrefab, BuildPerkView);
  registry.AddRow(TeamMemberCell::kClassName, kPersonRowPrefab, BuildPersonRow);
  registry.AddRow(TeamMemberRankSelectView::kClassName, kRankPickerPrefab, BuildRankPicker);
  // The row and the icon are registered as plain prefabs and not as screens. The page gets its row
  // through Resources::Load with this same path.
  Resources::RegisterPrefab(TeamPageTexts::kRowPrefab, BuildMemberRow);
  Resources::RegisterPrefab(TeamCityView::kIconPrefab, BuildCityIcon);
}
