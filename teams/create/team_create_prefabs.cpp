// The prefabs of the creation screen, its two pickers and the invitation screen, each with the
// named children its class looks up (docs/protocol.md lists the paths).
#include "teams/create/team_create_prefabs.h"

#include <string>

#include "engine/physics.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "lobby/results/results_prefabs.h"
#include "teams/page/team_prefab_parts.h"
#include "teams/create/team_create_controller.h"
#include "teams/create/team_create_texts.h"
#include "teams/create/team_invite_members_controller.h"
#include "teams/create/team_pickers.h"
#include "ui/display/image_views.h"
#include "ui/headerbars/generic_black_header_bar.h"
#include "ui/lists/ui_scroll_cycler.h"
#include "ui/screens/screen_registry.h"
#include "ui/team_screen_texts.h"
#include "ui/widgets/ui_event_button.h"

namespace {

using namespace ResultsPrefabParts;
namespace S = TeamScreenTexts;

using TeamPrefabParts::kRowWidth;
constexpr float kPickerWidth = 400.0f;
// Three rows of 80, so the centred row shows with one neighbour above and one below. Changing
// either height alone breaks that fit.
constexpr float kPickerHeight = 240.0f;
constexpr float kPickerRowHeight = 80.0f;

using TeamPrefabParts::H;
using TeamPrefabParts::Text;

// Puts the collider, background and input on one node, with the label as its child, and returns
// the input so the caller can store its handle. The collider takes the background's size, so the
// touch area matches what is drawn. The label is 20 narrower and 10 lower than the field: a 500 by
// 70 field gets a 480 by 60 label.
UIInput* Field(GameObject& parent, const std::string& name, float w, float h, Vector3 at) {
  GameObject* o = Node(parent, name, at);
  o->AddComponent<BoxCollider>()->size = {w, h, 0.0f};
  auto* background = o->AddComponent<UISprite>();
  background->SetDimensions(w, h);
  background->depth = 5;
  auto* input = o->AddComponent<UIInput>();
  input->label = Text(*o, "Label", w - 20.0f, h - 10.0f, {});
  return input;
}

// Creates the children and stores each handle on the controller as it goes; a child added without
// its assignment leaves that handle empty. The name field, description panel, overlay, back and
// close buttons hang from the root, while the photo, type, level and create controls share
// FormGroup and move or fade with it.
void BuildCreateScreen(GameObject& root) {
  root.AddComponent<UIPanel>();
  auto* screen = root.AddComponent<TeamCreateController>();
  screen->NameField = H(Field(root, "NameField", 500.0f, 70.0f, {0.0f, 200.0f, 0.0f}));
  GameObject* form = Node(root, "FormGroup");
  auto* formWidget = form->AddComponent<UIWidget>();
  formWidget->SetDimensions(1100.0f, 400.0f);
  screen->FormGroup = H(formWidget);
  screen->TeamPhoto = H(Avatar(*form, "TeamPhoto", 140.0f, {-420.0f, 40.0f, 0.0f}, false));
  screen->PhotoButton = H(LocalizeTitle(TapButton(*form, "PhotoButton", 140.0f, 60.0f, {-420.0f, -70.0f, 0.0f}), TeamCreateTexts::kPhotoButtonKey));
  screen->TeamTypeLabel = H(Text(*form, "TeamTypeLabel", 300.0f, 50.0f, {-40.0f, 80.0f, 0.0f}));
  screen->TeamTypeButton = H(LocalizeTitle(TapButton(*form, "TeamTypeButton", 160.0f, 60.0f, {260.0f, 80.0f, 0.0f}), TeamCreateTexts::kChangeButtonKey));
  screen->LevelLabel = H(Text(*form, "LevelLabel", 300.0f, 50.0f, {-40.0f, 0.0f, 0.0f}));
  screen->LevelButton = H(LocalizeTitle(TapButton(*form, "LevelButton", 160.0f, 60.0f, {260.0f, 0.0f, 0.0f}), TeamCreateTexts::kChangeButtonKey));
  // The button and its label both sit at this node's origin, so moving the group keeps the 280 by
  // 60 text over the 300 by 80 button.
  GameObject* create = Node(*form, "CreateGroup", {0.0f, -320.0f, 0.0f});
  screen->CreateButton = H(TapButton(*create, "CreateButton", 300.0f, 80.0f, {}));
  screen->CreateLabel = H(Text(*create, "CreateLabel", 280.0f, 60.0f, {}));
  GameObject* description = Node(root, "DescriptionPanel", {0.0f, -160.0f, 0.0f});
  screen->DescriptionPanel = description->handle();
  UIInput* text = Field(*description, "DescriptionField", 900.0f, 120.0f, {});
  // Set for the description alone; the name field leaves this builder with the input's own default
  // limit.
  text->characterLimit = 0;
  screen->DescriptionField = H(text);
  GameObject* overlay = Picture(root, "Overlay", "team_create_dim", 1400.0f, 800.0f, 4)->gameObject();
  // Starts hidden, so the overlay has to be activated before it can appear over the screen.
  overlay->SetActive(false);
  screen->Overlay = H(overlay->GetComponent<UIWidget>());
  screen->BackButton = H(TapButton(root, "BackButton", 100.0f, 100.0f, {-590.0f, 250.0f, 0.0f}));
  screen->CloseButton = H(TapButton(root, "CloseButton", 100.0f, 100.0f, {590.0f, 250.0f, 0.0f}));
}

// A clipped vertical list whose rows a centring component snaps to the middle.
GameObject* PickerList(GameObject& root, Handle<UIPanel>& panelHandle, Handle<UICenterOnChild>& centering) {
  // Both pickers share this skeleton. The panel and centring handles go back through the reference
  // parameters, and the returned node is the parent under which the rows must be placed.
  root.AddComponent<UIWidget>()->SetDimensions(kPickerWidth, kPickerHeight);
  root.AddComponent<UIPanel>();
  GameObject* scroll = Node(root, "ScrollView");
  auto* panel = scroll->AddComponent<UIPanel>();
  panel->clipping = UIClipping::SoftClip;
  // Same size as the root widget, so rows scrolled beyond the picker's 400 by 240 face are cut
  // off.
  panel->baseClipRegion = {0.0f, 0.0f, kPickerWidth, kPickerHeight};
  panelHandle = H(panel);
  auto* scrollView = scroll->AddComponent<UIScrollView>();
  scrollView->movement = UIScrollView::Movement::Vertical;
  // The rows take no touches: the picker's face takes the drags that turn the list, down to the
  // centred row; the alert that holds the picker lays its buttons over the row below.
  const float areaHeight = kPickerHeight / 2.0f + kPickerRowHeight / 2.0f;
  // The height is 240 / 2 + 80 / 2 = 160 and the centre is raised by (240 - 160) / 2 = 40. The
  // area therefore runs from 120, the top of the picker, down to -40, the lower edge of the
  // centred row.
  GameObject* area = Node(root, "DragArea", {0.0f, (kPickerHeight - areaHeight) / 2.0f, 0.0f});
  area->AddComponent<UIWidget>()->SetDimensions(kPickerWidth, areaHeight);
  area->AddComponent<BoxCollider>()->size = {kPickerWidth, areaHeight, 0.0f};
  // The drag area is a sibling of the scroll view rather than its child, so the list it turns is
  // named explicitly.
  area->AddComponent<UIDragScrollView>()->scrollView = scrollView;
  GameObject* rows = Node(*scroll, "Rows");
  auto* grid = rows->AddComponent<UIGrid>();
  grid->arrangement = UIGrid::Arrangement::Vertical;
  grid->cellWidth = kPickerWidth;
  // Must equal the height of a row and of the selection picture, or a centred row would no longer
  // line up with the highlight.
  grid->cellHeight = kPickerRowHeight;
  centering = H(rows->AddComponent<UICenterOnChild>());
  // Attached to the root instead of the scrolling node, so the highlight stays in the middle while
  // the rows pass it.
  Picture(root, "Selection", "team_rank_selection", kPickerWidth, kPickerRowHeight, 1);
  return rows;
}

// Leaves the rows node empty: the view receives it as Rows and adds one row per team type itself.
void BuildTypePicker(GameObject& root) {
  Handle<UIPanel> panel;
  Handle<UICenterOnChild> centering;
  GameObject* rows = PickerList(root, panel, centering);
  auto* picker = root.AddComponent<TeamTypeSelectView>();
  picker->Rows = rows->handle();
  picker->ListPanel = panel;
  picker->Centering = centering;
}

// Unlike the type picker, this one supplies a first row for the view to copy, and hands over the
// grid that spaces the copies.
void BuildLevelPicker(GameObject& root) {
  Handle<UIPanel> panel;
  Handle<UICenterOnChild> centering;
  GameObject* rows = PickerList(root, panel, centering);
  // Rows are named from 0 while levels start at 1, so this row is level 1 and level 5 is the row
  // named 4. Renaming it would break that numbering.
  UILabel* first = Text(*rows, "0", kPickerWidth - 20.0f, kPickerRowHeight - 10.0f, {});
  auto* picker = root.AddComponent<TeamLevelSelectView>();
  picker->RowTemplate = H(first);
  picker->RowGrid = H(rows->GetComponent<UIGrid>());
  picker->ListPanel = panel;
  picker->Centering = centering;
}

void BuildInviteScreen(GameObject& root) {
  root.AddComponent<UIPanel>();
  auto* screen = root.AddComponent<TeamInviteMembersController>();
  screen->HeaderBar = H(BuildGenericBlackHeaderBar(root));
  GameObject* frame = Node(root, "ListContainer", {0.0f, -60.0f, 0.0f});
  auto* frameWidget = frame->AddComponent<UIWidget>();
  // The frame is 40 wider and 30 taller than the list's clip region and shares its centre, leaving
  // a margin of 20 at each side and 15 above and below.
  frameWidget->SetDimensions(kRowWidth + 40.0f, 430.0f);
  frame->AddComponent<UIPanel>();
  screen->ListContainer = H(frameWidget);
  GameObject* list = Node(root, "PlayerList", {0.0f, -60.0f, 0.0f});
  auto* panel = list->AddComponent<UIPanel>();
  panel->clipping = UIClipping::SoftClip;
  panel->baseClipRegion = {0.0f, 0.0f, kRowWidth, 400.0f};
  panel->depth = 2;
  list->AddComponent<UIScrollView>()->movement = UIScrollView::Movement::Vertical;
  screen->PlayerList = H(list->AddComponent<UIScrollCycler>());
  GameObject* none = Node(root, "NoPlayersView", {0.0f, -60.0f, 0.0f});
  Text(*none, "Label", 600.0f, 50.0f, {}, "TEAM_INVITE_NO_PLAYERS");
  // Occupies the same spot as the list, so it starts hidden and is shown when there are no players
  // to display.
  none->SetActive(false);
  screen->NoPlayersView = none->handle();
}

}  // namespace

// Stores the builder functions without running them, so no screen is built here. The creation
// screen's row answers for all four: once it is present, a repeated call returns before adding
// duplicates. Any further row belongs below that check, with the others.
void RegisterTeamCreateScreens() {
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  if (registry.IsRegistered(S::kTeamCreate)) return;
  registry.AddRow(S::kTeamCreate, "Teams/TeamCreateController", BuildCreateScreen);
  registry.AddRow(S::kTeamInviteMembers, "Teams/TeamInviteMembersController", BuildInviteScreen);
  // The pickers are registered under their own kClassName constants, so code that creates one
  // should use the same constant instead of a literal.
  registry.AddRow(TeamTypeSelectView::kClassName, "Teams/TeamTypeSelectView", BuildTypePicker);
  registry.AddRow(TeamLevelSelectView::kClassName, "Teams/TeamLevelSelectView", BuildLevelPicker);
}
