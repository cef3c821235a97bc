// The prefabs of the start, search, join-request and join-message screens and of the team row,
// each with the named children its class looks up (docs/protocol.md lists the paths).
#include "teams/start/team_start_prefabs.h"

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
#include "teams/start/team_cell.h"
#include "teams/start/team_find_controller.h"
#include "teams/start/team_join_message_entry_controller.h"
#include "teams/start/team_request_controller.h"
#include "teams/start/team_start_controller.h"
#include "teams/start/team_start_texts.h"
#include "ui/display/image_views.h"
#include "ui/screens/screen_registry.h"
#include "ui/team_screen_texts.h"
#include "ui/widgets/ui_event_button.h"

namespace {

using namespace ResultsPrefabParts;
namespace S = TeamScreenTexts;
using Bar = GenericBlackHeaderBar;

using TeamPrefabParts::kRowWidth;
using TeamPrefabParts::kRowHeight;

using TeamPrefabParts::H;
using TeamPrefabParts::Text;

// A group that fades: it carries a widget of its own.
GameObject* FadingGroup(GameObject& parent, const std::string& name, Vector3 at, float w, float h) {
  GameObject* o = Node(parent, name, at);
  // The widget gives the group one thing to fade, so its children need not be faded one by one.
  o->AddComponent<UIWidget>()->SetDimensions(w, h);
  return o;
}

// A clipped vertical list with its container one panel above it.
UIScrollCycler* List(GameObject& root, const std::string& name, Handle<UIWidget>& container, float y) {
  // The frame and the list are both children of root at the same height y, so neither moves with
  // the other. The frame's name is fixed, whatever the list is called, which allows one such list
  // per screen if children are looked up by name.
  GameObject* frame = Node(root, "ListContainer", {0.0f, y, 0.0f});
  auto* frameWidget = frame->AddComponent<UIWidget>();
  // Larger than the clip region below by 40 in width and 30 in height, so the frame reaches past
  // the visible rows on every side.
  frameWidget->SetDimensions(kRowWidth + 40.0f, 430.0f);
  frame->AddComponent<UIPanel>();
  // Written straight into the calling screen's own handle, which is why the screen component must
  // exist before List is called.
  container = H(frameWidget);
  GameObject* list = Node(root, name, {0.0f, y, 0.0f});
  auto* panel = list->AddComponent<UIPanel>();
  panel->clipping = UIClipping::SoftClip;
  panel->baseClipRegion = {0.0f, 0.0f, kRowWidth, 400.0f};
  // The screens that use this list give their root panel no depth, so the list is the one panel
  // with an explicit place in the order.
  panel->depth = 2;
  list->AddComponent<UIScrollView>()->movement = UIScrollView::Movement::Vertical;
  // The cycler sits on the same object as the panel and the scroll view. It has no data source
  // yet; the screen connects itself when it collects its components.
  return list->AddComponent<UIScrollCycler>();
}

void BuildTeamCell(GameObject& root) {
  root.AddComponent<UIWidget>()->SetDimensions(kRowWidth, kRowHeight);
  auto* row = root.AddComponent<TeamCell>();
  row->RowButton = H(TapButton(root, "RowButton", kRowWidth, kRowHeight, {}));
  // The photo's centre lies 60 in from the row's left edge; being 80 wide, it leaves a margin of
  // 20.
  row->TeamPhoto = H(Avatar(root, "TeamPhoto", 80.0f, {-kRowWidth / 2 + 60.0f, 0.0f, 0.0f}, false));
  row->TeamNameLabel = H(Text(root, "TeamNameLabel", 400.0f, 40.0f, {-150.0f, 15.0f, 0.0f}));
  row->MemberCountLabel = H(Text(root, "MemberCountLabel", 60.0f, 30.0f, {-300.0f, -25.0f, 0.0f}));
  row->MemberLimitLabel = H(Text(root, "MemberLimitLabel", 80.0f, 30.0f, {-230.0f, -25.0f, 0.0f}));
  GameObject* invitation = Node(root, "InvitationGroup", {200.0f, 0.0f, 0.0f});
  row->InvitationGroup = invitation->handle();
  row->InviterPhoto = H(Avatar(*invitation, "InviterPhoto", 60.0f, {-80.0f, 0.0f, 0.0f}, false));
  row->InviterNameLabel = H(Text(*invitation, "InviterNameLabel", 200.0f, 40.0f, {60.0f, 0.0f, 0.0f}));
  // The invitation group, the applied marker and the join group all start hidden. A new row thus
  // shows only the photo, the name and the member numbers until its cell switches on what applies.
  invitation->SetActive(false);
  GameObject* applied = Picture(root, "AppliedMarker", "team_applied", 60.0f, 60.0f, 6, {300.0f, 0.0f, 0.0f})->gameObject();
  applied->SetActive(false);
  row->AppliedMarker = applied->handle();
  GameObject* join = Node(root, "JoinGroup", {380.0f, 0.0f, 0.0f});
  row->JoinGroup = join->handle();
  row->JoinButton = H(TapButton(*join, "JoinButton", 180.0f, 60.0f, {}));
  LocalizeTitle(row->JoinButton.Get(), TeamStartTexts::kJoinButtonKey);
  join->SetActive(false);
}

void BuildStartScreen(GameObject& root) {
  root.AddComponent<UIPanel>();
  // The component is added before the children, because each child built below is stored in one of
  // its handles at once.
  auto* screen = root.AddComponent<TeamStartController>();
  GameObject* header = Node(root, "HeaderGroup", {0.0f, 240.0f, 0.0f});
  screen->HeaderGroup = header->handle();
  screen->HeaderLabel = H(Text(*header, "HeaderLabel", 600.0f, 50.0f, {}));
  screen->ExplanationLabel = H(Text(root, "ExplanationLabel", 800.0f, 60.0f, {0.0f, 180.0f, 0.0f}));
  screen->InvitationList = H(List(root, "InvitationList", screen->ListContainer, -60.0f));
  // Placed at the list's height of -60, since SetupLayout shows it when there are no rows to see
  // there.
  GameObject* none = Node(root, "NoInvitationsView", {0.0f, -60.0f, 0.0f});
  Text(*none, "Label", 600.0f, 50.0f, {}, "TEAM_START_NO_INVITATIONS");
  screen->NoInvitationsView = none->handle();
  // Create and Find stand mirrored around the centre: buttons 300 wide at -200 and 200 leave a gap
  // of 100, from -50 to 50. Each button sits at the origin of its group, so hiding or moving the
  // group takes the button along; SetupLayout relies on this.
  GameObject* create = Node(root, "CreateGroup", {-200.0f, -320.0f, 0.0f});
  screen->CreateGroup = create->handle();
  screen->CreateButton = H(LocalizeTitle(TapButton(*create, "CreateButton", 300.0f, 80.0f, {}), TeamStartTexts::kCreateButtonKey));
  GameObject* find = Node(root, "FindGroup", {200.0f, -320.0f, 0.0f});
  screen->FindGroup = find->handle();
  screen->FindButton = H(LocalizeTitle(TapButton(*find, "FindButton", 300.0f, 80.0f, {}), TeamStartTexts::kFindButtonKey));
  screen->CloseButton = H(TapButton(root, "CloseButton", 100.0f, 100.0f, {590.0f, 250.0f, 0.0f}));
}

void BuildFindScreen(GameObject& root) {
  root.AddComponent<UIPanel>();
  auto* screen = root.AddComponent<TeamFindController>();
  screen->HeaderBar = H(BuildGenericBlackHeaderBar(root));
  // The same list helper as on the start screen, at the same height, so changes to List reach the
  // start, search and request screens together.
  screen->ResultList = H(List(root, "ResultList", screen->ListContainer, -60.0f));
}

void BuildRequestScreen(GameObject& root) {
  root.AddComponent<UIPanel>();
  auto* screen = root.AddComponent<TeamRequestController>();
  GameObject* header = Node(root, "Header", {-200.0f, 240.0f, 0.0f});
  // Positions add up through the parent: the header at -200 and the photo at -300 put the photo
  // 500 left of the centre.
  screen->TeamPhoto = H(Avatar(*header, "TeamPhoto", 120.0f, {-300.0f, 0.0f, 0.0f}, false));
  screen->HeaderLabel = H(Text(*header, "HeaderLabel", 400.0f, 50.0f, {0.0f, 30.0f, 0.0f}));
  screen->MemberCountLabel = H(Text(*header, "MemberCountLabel", 80.0f, 40.0f, {-60.0f, -20.0f, 0.0f}));
  screen->MemberLimitLabel = H(Text(*header, "MemberLimitLabel", 100.0f, 40.0f, {30.0f, -20.0f, 0.0f}));
  screen->ApplicantList = H(List(root, "ApplicantList", screen->ListContainer, -90.0f));
  GameObject* none = FadingGroup(root, "NoApplicationsView", {0.0f, -90.0f, 0.0f}, 600.0f, 60.0f);
  Text(*none, "Label", 600.0f, 50.0f, {}, "TEAM_REQUESTS_NONE");
  // Hidden from the start, so that the text does not lie over the list before the applicants are
  // known.
  none->SetActive(false);
  screen->NoApplicationsView = none->handle();
  // The group is slightly larger than its button, 260 by 80 against 240 by 70, and stands opposite
  // the invite button at -200.
  GameObject* deny = FadingGroup(root, "DenyAllGroup", {200.0f, -320.0f, 0.0f}, 260.0f, 80.0f);
  screen->DenyAllGroup = deny->handle();
  screen->DenyAllButton = H(TapButton(*deny, "DenyAllButton", 240.0f, 70.0f, {}));
  screen->InviteButton = H(TapButton(root, "InviteButton", 240.0f, 70.0f, {-200.0f, -320.0f, 0.0f}));
  screen->BackButton = H(TapButton(root, "BackButton", 100.0f, 100.0f, {-590.0f, 250.0f, 0.0f}));
  screen->CloseButton = H(TapButton(root, "CloseButton", 100.0f, 100.0f, {590.0f, 250.0f, 0.0f}));
}

void BuildJoinMessageEntry(GameObject& root) {
  // The high depth puts this entry above the other screens here, whose lists use depth 2.
  root.AddComponent<UIPanel>()->depth = 20;
  auto* entry = root.AddComponent<TeamJoinMessageEntryController>();
  Picture(root, "Backdrop", "team_join_backdrop", 900.0f, 400.0f, 1);
  GameObject* field = Node(root, "MessageField", {0.0f, 60.0f, 0.0f});
  // The input needs a collider to receive taps. It covers 800 by 160, a little more than the 780
  // by 150 label, so a tap on the edge of the text still starts typing.
  field->AddComponent<BoxCollider>()->size = {800.0f, 160.0f, 0.0f};
  auto* input = field->AddComponent<UIInput>();
  input->label = Text(*field, "Label", 780.0f, 150.0f, {});
  // The input itself stops at 140 characters, so the entry controller gets no longer text from
  // typing.
  input->characterLimit = 140;
  entry->MessageField = H(input);
  entry->SubmitButton = H(TapButton(root, "SubmitButton", 240.0f, 70.0f, {150.0f, -120.0f, 0.0f}));
  LocalizeTitle(entry->SubmitButton.Get(), TeamStartTexts::kSendRequestKey);
  entry->CancelButton = H(TapButton(root, "CancelButton", 240.0f, 70.0f, {-150.0f, -120.0f, 0.0f}));
  LocalizeTitle(entry->CancelButton.Get(), TeamStartTexts::kCancelRequestKey);
}

}  // namespace

// Makes the four screens available by class name and the team row by prefab name. It has to run
// before one of them is opened or a row is loaded.
void RegisterTeamStartScreens() {
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  // The start screen stands for the whole set, so a second call changes nothing. A screen
  // registered here must therefore stay below this check and not be added by a separate path.
  if (registry.IsRegistered(S::kTeamStart)) return;
  // The start and search screens are link targets: banner links open them without parameters.
  registry.AddRow(S::kTeamStart, "Teams/TeamStartController", BuildStartScreen, ScreenRegistry::LinkTarget::kYes);
  registry.AddRow(S::kTeamFind, "Teams/TeamFindController", BuildFindScreen, ScreenRegistry::LinkTarget::kYes);
  // This row and the next leave out the link-target argument, so they are not marked as link
  // targets here.
  registry.AddRow(S::kTeamRequests, "Teams/TeamRequestController", BuildRequestScreen);
  registry.AddRow(S::kTeamJoinMessageEntry, "Teams/TeamJoinMessageEntryController", BuildJoinMessageEntry);
  // The row is not a screen, so it goes to Resources instead of the registry. TeamStartController
  // loads it with the same constant; a different name here would leave its list without rows.
  Resources::RegisterPrefab(TeamStartTexts::kTeamCellPrefab, BuildTeamCell);
}
