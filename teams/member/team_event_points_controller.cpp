/*
 * Fills a modal screen from the player store's score board and keeps a countdown label beside it.
 * Initialize registers for notifications, starts the timer and calls ViewDidLoad, which lays
 * everything out; a later scoreboard notification lays it out again. A rebuild takes two steps:
 * PopulateTable drops the old rows and hooks the table's reposition callback, and PostClearTable
 * makes the new rows when that callback runs, with rebuildPending_ joining the two. The timer and
 * table callbacks hold a Handle to the screen and do nothing once it no longer resolves. Observers
 * and timer are given up on pop and again on destroy.
 */
#include "teams/member/team_event_points_controller.h"

#include <cstdio>
#include <string>

#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "foundation/game_timer.h"
#include "foundation/utilities.h"
#include "model/turf_war.h"
#include "model/user.h"
#include "player/user_data_manager.h"
#include "teams/page/team_city_view.h"
#include "teams/page/team_screen_parts.h"
#include "teams/turf_war/vc_turf_war_event_store.h"
#include "teams/turf_war/vc_turf_war_manager.h"
#include "teams/turf_war/vc_turf_war_notifications.h"
#include "ui/display/image_views.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/widgets/ui_event_button.h"

namespace {

using Screen = TeamEventPointsController;

using TeamScreenParts::Store;

using TeamScreenParts::SetLabel;

// The row's name: its position, zero-padded so that the table's name order is the board's.
std::string RowName(size_t index) {
  char text[24];  // room for any size_t (20 digits)
  // The width of 4 is a minimum: index 7 gives "0007" and 12345 gives "12345", so name order
  // matches board order for the first 10000 rows.
  std::snprintf(text, sizeof text, "%04zu", index);
  return text;
}

}  // namespace

// Copies the widget handles and nothing else. The rows, timer, wired_ and rebuildPending_ start at
// their defaults, so a clone routes its own buttons and runs its own timer.
TeamEventPointsController::TeamEventPointsController(const TeamEventPointsController& other)
    : JUVBaseModalController(other),
      NotificationObserver(other),
      BackButton(other.BackButton),
      CloseButton(other.CloseButton),
      Table(other.Table),
      TablePanel(other.TablePanel),
      TableContainer(other.TableContainer),
      TimeLeftLabel(other.TimeLeftLabel),
      CityPanel(other.CityPanel) {}

TeamEventPointsController::~TeamEventPointsController() { StopObserving(); }

// Covers the same handles the copy constructor carries over; a widget field added to one has to be
// added to the other.
void TeamEventPointsController::RemapReferences(const ObjectMap& map) {
  JUVBaseModalController::RemapReferences(map);
  BackButton = map.Map(BackButton);
  CloseButton = map.Map(CloseButton);
  Table = map.Map(Table);
  TablePanel = map.Map(TablePanel);
  TableContainer = map.Map(TableContainer);
  TimeLeftLabel = map.Map(TimeLeftLabel);
  CityPanel = map.Map(CityPanel);
}

void TeamEventPointsController::GetUIComponents() {
  JUVBaseModalController::GetUIComponents();
  // GetUIComponents may run more than once; the flag keeps the buttons from being routed a second
  // time.
  if (!wired_) {
    wired_ = true;
    TeamScreenParts::Route<Screen>(this, BackButton.Get(), &Screen::OnBack);
    TeamScreenParts::Route<Screen>(this, CloseButton.Get(), &Screen::OnClose);
  }
  if (UIPanel* panel = TablePanel.Get()) {
    const Vector2 screen = NavigationCommander::SharedInstance().GetScreenDimensions();
    // No offset, the full screen width and a fixed share of its height. A screen width of 0 leaves
    // the clip region as the prefab has it.
    if (screen.x > 0) panel->baseClipRegion = {0.0f, 0.0f, screen.x, TeamEventPointsTexts::kTableHeightShare * screen.y};
  }
  if (!rowPrefab_) rowPrefab_ = Resources::Load(TeamEventPointsTexts::kRowPrefab);
}

void TeamEventPointsController::Initialize() {
  if (auto* bar = NavigationBarUpgraded::Current()) {
    bar->SetNavBarCurrentState(1, Localization::Get(TeamEventPointsTexts::kTitleKey));
  }
  auto& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&Screen::TeamScoreboardUpdated>(this, UserDataManager::TeamScoreboardUpdatedNotification);
  center.AddObserver<&Screen::TurfWarChanged>(this, TurfWarNotifications::Started);
  center.AddObserver<&Screen::TurfWarChanged>(this, TurfWarNotifications::CalculatingResults);
  const Handle<Screen> self = ObjectMap::HandleOf(this);
  timer_ = UnityTimer::StartTimer(
      [self] {
        if (Screen* screen = self.Get()) screen->UpdateRemainingTime();
      },
      0, TeamEventPointsTexts::kTickMs);
  // Comes after timer_ is assigned: the layout calls UpdateRemainingTime, which may find the event
  // already over and has to be able to delete the timer.
  ViewDidLoad();
}

void TeamEventPointsController::ViewDidLoad() {
  JUVBaseModalController::ViewDidLoad();
  if (UIPanel* container = TableContainer.Get()) {
    if (const UIPanel* panel = TablePanel.Get()) container->depth = panel->depth + 1;
  }
  SetupLayout();
}

void TeamEventPointsController::ViewWillAppear(bool animated) {
  JUVBaseModalController::ViewWillAppear(animated);
  Store().UpdateTeamEvents();
}

void TeamEventPointsController::StopObserving() { NSNotificationCenter::DefaultCenter().RemoveObserver(this); }

// OnDestroy repeats both steps and the destructor removes the observers once more, so they have to
// stay harmless when repeated.
void TeamEventPointsController::ViewWillPerformPop() {
  StopObserving();
  timer_.Delete();
}

void TeamEventPointsController::OnDestroy() {
  timer_.Delete();
  StopObserving();
  JUVBaseModalController::OnDestroy();
}

void TeamEventPointsController::SetupLayout() {
  PopulateTable();
  if (TeamCityView* cities = CityPanel.Get()) cities->SetupLayout();
  UpdateRemainingTime();
}

void TeamEventPointsController::TeamScoreboardUpdated(const NSNotification& /*notification*/) { SetupLayout(); }

void TeamEventPointsController::TurfWarChanged(const NSNotification& /*notification*/) { UpdateRemainingTime(); }

void TeamEventPointsController::UpdateRemainingTime() {
  VCTurfWarManager* manager = VCTurfWarEventStore::SharedInstance().GetTurfWarManager(TurfWarEventType::TurfWar);
  const auto event = manager ? manager->CurrentTurfWarEvent : nullptr;
  // Without a manager or a current event the timer keeps ticking, so an event that turns up later
  // is noticed on the next tick.
  if (!event) {
    SetLabel(TimeLeftLabel, Localization::Get(TeamEventPointsTexts::kNoEventKey));
    return;
  }
  const double remaining = event->EndDate - GameTimer::SharedInstance().GetTime();
  SetLabel(TimeLeftLabel, GameTimer::ConvertTimeToString(remaining));
  // Kept as the screen always worked: once the end has passed the countdown stops, and an event
  // started later only updates the label on its notification.
  if (remaining <= 0) timer_.Delete();
}

void TeamEventPointsController::ClearEventTable() {
  for (const Handle<TeamEventPointsCell>& row : rows_) {
    if (TeamEventPointsCell* cell = row.Get()) {
      // Detached first, so that the table no longer has the old row among its children when it
      // next lays them out, whenever Destroy takes effect.
      cell->transform()->SetParent(nullptr, false);
      GameObject::Destroy(cell->gameObject());
    }
  }
  rows_.clear();
}

void TeamEventPointsController::PopulateTable() {
  ClearEventTable();
  UITable* table = Table.Get();
  if (!table) return;
  // The rows are made after the table's next layout pass; two rebuilds before it make one set.
  if (rebuildPending_) return;
  rebuildPending_ = true;
  const Handle<Screen> self = ObjectMap::HandleOf(this);
  table->onReposition.push_back([self] {
    if (Screen* screen = self.Get()) screen->PostClearTable();
  });
  table->repositionNow = true;
}

void TeamEventPointsController::PostClearTable() {
  UITable* table = Table.Get();
  if (!table || !rebuildPending_) return;
  // Cleared before the Reposition call at the end, so a callback raised by that call would find
  // nothing pending and return.
  rebuildPending_ = false;
  table->onReposition.clear();
  ClearEventTable();
  if (!rowPrefab_) rowPrefab_ = Resources::Load(TeamEventPointsTexts::kRowPrefab);
  const auto& board = Store().TeamScoreBoard();
  // The prefab is part of the condition: if it could not be loaded, the table simply stays empty.
  for (size_t i = 0; i < board.size() && rowPrefab_; ++i) {
    GameObject* row = GameObject::Instantiate(rowPrefab_, table->transform());
    row->SetName(RowName(i));
    row->transform()->localPosition = {};
    row->transform()->localScale = Vector3::one();
    auto* cell = row->GetComponent<TeamEventPointsCell>();
    if (!cell) continue;
    rows_.push_back(ObjectMap::HandleOf(cell));
    cell->GetUIComponents();
    cell->SetTurfWarMemberPoints(board[i]);
    // Index 0 becomes rank 1, while the same row is named "0000".
    cell->SetRank(static_cast<int32_t>(i) + 1);
  }
  table->Reposition();
}
