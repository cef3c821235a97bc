/*
 * Builds the prefabs of the goals screens in code and hands the builders to the screen registry
 * and the resource loader. Each builder receives a root object and adds the widgets under it;
 * those with a view component store handles to the parts in its public fields, which is how the
 * view's own code reaches them. The award row has no view component, so its parts can be told
 * apart only by their object names.
 */
#include "campaign/goals/goals_screens.h"

#include <string>

#include "campaign/goals/goal_cell_view.h"
#include "campaign/goals/goal_complete_view.h"
#include "campaign/goals/goals_texts.h"
#include "campaign/goals/goals_view.h"
#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "lobby/results/results_prefabs.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/ui_event_button.h"

namespace {

using namespace ResultsPrefabParts;

constexpr float kRowWidth = 320.0f;
constexpr float kRowHeight = 420.0f;
constexpr float kBodyWidth = 560.0f;

// One column puts each award added later on a line of its own.
UITable* AwardsTable(GameObject& parent, Vector3 at) {
  auto* table = Node(parent, "Awards", at)->AddComponent<UITable>();
  table->columns = 1;
  return table;
}

void BuildGoalsView(GameObject& root) {
  root.AddComponent<UIPanel>();
  auto* view = root.AddComponent<GoalsView>();
  GameObject* header = Node(root, "Header", {0.0f, 300.0f, 0.0f});
  header->AddComponent<UIPanel>();
  view->HeaderContainer = header->handle();
  // Title and bar are stored as plain widgets so that GoalsView can resize both in one loop.
  view->HeaderTitle = ObjectMap::HandleOf(static_cast<UIWidget*>(
      Widget<UILabel>(*header, "Title", 600.0f, 40.0f, 5)));
  view->HeaderBar = ObjectMap::HandleOf(static_cast<UIWidget*>(
      Picture(*header, "Bar", "goals_header", 600.0f, 60.0f, 4)));
  view->BackButton = ObjectMap::HandleOf(TapButton(root, "BackButton", 120.0f, 50.0f, {-440.0f, 300.0f, 0.0f}));
  GameObject* list = Node(root, "GoalsList", {-512.0f, 0.0f, 0.0f});
  auto* panel = list->AddComponent<UIPanel>();
  panel->clipping = UIClipping::SoftClip;
  // The region is centre x, centre y, width and height in the list's own space. With the list at x
  // -512 it covers -512 to 512 in the root. GoalsView reads the fourth value, 440, as the list
  // height, which leaves 10 units above and below a row.
  panel->baseClipRegion = {512.0f, 0.0f, 1024.0f, kRowHeight + 20.0f};
  view->ListPanel = ObjectMap::HandleOf(panel);
  list->AddComponent<UIScrollView>();
  view->GoalsList = ObjectMap::HandleOf(list->AddComponent<UIAccordionScrollCycler>());
}

void BuildGoalCellView(GameObject& root) {
  auto* face = root.AddComponent<UIWidget>();
  // The left pivot puts the row's origin on its left edge, so the row's face runs from x 0 to 320
  // and kRowWidth / 2 is its middle.
  face->pivot = UIPivot::Left;
  face->SetDimensions(static_cast<int>(kRowWidth), static_cast<int>(kRowHeight));
  auto* row = root.AddComponent<GoalCellView>();
  row->Background = ObjectMap::HandleOf(static_cast<UIWidget*>(
      Picture(root, "Background", "goal_row", kRowWidth, kRowHeight, 1, {kRowWidth / 2, 0.0f, 0.0f})));
  // The drag area spans y -40 to 160, clear of the toggle strip (-135 to -85) and of the buttons
  // below it, so drags and taps do not compete for the same spot.
  GameObject* drag = Node(root, "Face", {kRowWidth / 2, 60.0f, 0.0f});
  drag->AddComponent<BoxCollider>()->size = {kRowWidth, 200.0f, 0.0f};
  drag->AddComponent<UIDragScrollView>();
  row->SubtitleLabel = ObjectMap::HandleOf(Widget<UILabel>(root, "Subtitle", 280.0f, 30.0f, 3, {kRowWidth / 2, 180.0f, 0.0f}));
  row->NameLabel = ObjectMap::HandleOf(Widget<UILabel>(root, "Name", 280.0f, 30.0f, 3, {kRowWidth / 2, 145.0f, 0.0f}));
  row->CarClassesLabel = ObjectMap::HandleOf(Widget<UILabel>(root, "CarClasses", 280.0f, 24.0f, 3, {kRowWidth / 2, 110.0f, 0.0f}));
  row->CarsLabel = ObjectMap::HandleOf(Widget<UILabel>(root, "Cars", 280.0f, 24.0f, 3, {kRowWidth / 2, 80.0f, 0.0f}));
  row->StatusSprite = ObjectMap::HandleOf(Picture(root, "Status", GoalsTexts::OpenSprite, 40.0f, 40.0f, 3, {30.0f, 180.0f, 0.0f}));
  row->NewMissionMarker = Picture(root, "NewMarker", "goal_new", 40.0f, 20.0f, 4, {290.0f, 190.0f, 0.0f})->gameObject()->handle();
  row->AwardsTable = ObjectMap::HandleOf(AwardsTable(root, {kRowWidth / 2, 0.0f, 0.0f}));
  row->GoButton = ObjectMap::HandleOf(TapButton(root, "GoButton", 120.0f, 50.0f, {90.0f, -170.0f, 0.0f}));
  row->CollectButton = ObjectMap::HandleOf(TapButton(root, "CollectButton", 120.0f, 50.0f, {230.0f, -170.0f, 0.0f}));
  LocalizeTitle(row->GoButton.Get(), GoalsTexts::GoButtonKey);
  LocalizeTitle(row->CollectButton.Get(), GoalsTexts::CollectButtonKey);
  GameObject* toggle = Node(root, "Toggle", {kRowWidth / 2, -110.0f, 0.0f});
  toggle->AddComponent<BoxCollider>()->size = {kRowWidth, 50.0f, 0.0f};
  row->toggleButton = ObjectMap::HandleOf(toggle->AddComponent<UIEventButton>());
  // The details lie to the right of the row: the clip starts at x 320 and its region is 560 wide,
  // so the body shows between 320 and 880 in row space.
  GameObject* clip = Node(root, "Clip", {kRowWidth, 0.0f, 0.0f});
  auto* panel = clip->AddComponent<UIPanel>();
  panel->clipping = UIClipping::SoftClip;
  panel->baseClipRegion = {kBodyWidth / 2, 0.0f, kBodyWidth, kRowHeight};
  row->rowPanel = ObjectMap::HandleOf(panel);
  GameObject* body = Node(*clip, "Body");
  auto* bodyWidget = body->AddComponent<UIWidget>();
  bodyWidget->pivot = UIPivot::Left;
  bodyWidget->SetDimensions(static_cast<int>(kBodyWidth), static_cast<int>(kRowHeight));
  row->body = body->handle();
  row->DetailsLabel = ObjectMap::HandleOf(Widget<UILabel>(*body, "Details", kBodyWidth - 40.0f, kRowHeight - 40.0f, 3, {kBodyWidth / 2, 0.0f, 0.0f}));
}

void BuildGoalCompleteView(GameObject& root) {
  auto* view = root.AddComponent<GoalCompleteView>();
  view->SubtitleLabel = ObjectMap::HandleOf(Widget<UILabel>(root, "Subtitle", 400.0f, 30.0f, 3, {0.0f, 80.0f, 0.0f}));
  view->NameLabel = ObjectMap::HandleOf(Widget<UILabel>(root, "Name", 400.0f, 30.0f, 3, {0.0f, 45.0f, 0.0f}));
  view->AwardsTable = ObjectMap::HandleOf(AwardsTable(root, {0.0f, -20.0f, 0.0f}));
}

void BuildAwardRow(GameObject& root) {
  root.AddComponent<UIWidget>()->SetDimensions(200, 30);
  // The value spans x -80 to 40 and the icon 57 to 83, so they stay apart inside the 200 wide row.
  Widget<UILabel>(root, GoalsTexts::AwardValueLabel, 120.0f, 28.0f, 4, {-20.0f, 0.0f, 0.0f});
  Picture(root, GoalsTexts::AwardIcon, "", 26.0f, 26.0f, 4, {70.0f, 0.0f, 0.0f});
}

}  // namespace

void RegisterGoalsScreens() {
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  // The goals screen is added first and stands for the whole set: once it is there, a repeated
  // call adds nothing.
  if (registry.IsRegistered(GoalsTexts::GoalsViewClass)) return;
  // The goals screen opens without data, so a link may open it.
  registry.AddRow(GoalsTexts::GoalsViewClass, GoalsTexts::GoalsViewPath, BuildGoalsView,
                  ScreenRegistry::LinkTarget::kYes);
  registry.AddRow(GoalsTexts::GoalCellViewClass, GoalsTexts::GoalCellViewPath, BuildGoalCellView);
  registry.AddRow(GoalsTexts::GoalCompleteViewClass, GoalsTexts::GoalCompleteViewPath,
                  BuildGoalCompleteView);
  // The award row is a plain prefab and not a screen, so it goes to Resources and not to the
  // registry.
  Resources::RegisterPrefab(GoalsTexts::AwardRowPrefab, BuildAwardRow);
}
