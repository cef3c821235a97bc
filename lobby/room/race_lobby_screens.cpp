/*
 * Composes the race lobby's screens from code and makes them available by name.
 * RegisterRaceLobbyScreens hands builder functions to the screen registry, and the racer cell's
 * builder to Resources under a path. The lobby builders add the view component to the root they
 * receive, create children below it and store handles to them in the view's fields, so the view
 * need not search for its parts. MakeRaceControlsViewByClassName goes the other way: it asks the
 * navigation commander for a registered view and digs the display out of it, so registration has
 * to come first.
 */
#include "lobby/room/race_lobby_screens.h"

#include <string>

#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_widget.h"
#include "engine/ui/ui_sprite.h"
#include "lobby/results/results_prefabs.h"
#include "lobby/room/race_lobby_friend_cell_view.h"
#include "lobby/room/race_lobby_multiplayer_view.h"
#include "lobby/room/race_lobby_panel_texts.h"
#include "lobby/room/race_lobby_side_panels.h"
#include "lobby/room/race_lobby_view.h"
#include "race/race_controls_view.h"
#include "ui/display/image_views.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/ui_screens.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_scroll_tabs.h"

namespace {

namespace N = RaceLobbyTexts;

// The class name and path of the heads-up display's row.
constexpr const char* kRaceControlsViewClassName = "RaceControlsView";
// MakeRaceControlsViewByClassName searches for this name below the made view, so it must stay
// equal to the name CreateWithLayout gives the display's object.
constexpr const char* kRaceControlsChildName = "RaceControlsView";

// The position is written after the parent is set, so it counts from the parent's origin.
GameObject* ScreenChild(GameObject& parent, const std::string& name, Vector3 at = {}) {
  GameObject* child = GameObject::Create(name);
  child->transform()->SetParent(parent.transform(), false);
  child->transform()->localPosition = at;
  return child;
}

// The height is fixed at 30, the same as the step between chat lines, so stacked lines touch
// without overlapping.
UILabel* ScreenLabel(GameObject& parent, const std::string& name, float width, Vector3 at = {}) {
  auto* label = ScreenChild(parent, name, at)->AddComponent<UILabel>();
  label->SetDimensions(width, 30.0f);
  return label;
}

// The overlay: the chat lines and button, the leg timer and the indicators in the first group,
// the racing bar with the racer list in the second.
void BuildRaceLobbyView(GameObject& root) {
  auto* view = root.AddComponent<RaceLobbyView>();
  // This must run before the two Find calls below, because their results are dereferenced at once.
  AddOverlayGroups(root);
  GameObject& group = *root.transform()->Find(JUVBaseOverlayView::kAnimatedGroupName)->gameObject();
  GameObject& bar =
      *root.transform()->Find(JUVBaseOverlayView::kExtremeAnimatedGroupName)->gameObject();

  GameObject* chat = ScreenChild(group, N::kChatPanelName, {-300.0f, 120.0f, 0.0f});
  view->chatPanel = chat->handle();
  // The view's array sets how many lines are built. Names count from 1 while the index counts from
  // 0: index 2 gets the suffix 3 and sits at y = -60.
  for (size_t i = 0; i < view->chatLines.size(); ++i) {
    view->chatLines[i] = ObjectMap::HandleOf(ScreenLabel(
        *chat, N::kChatLineName + std::to_string(i + 1), 400.0f, {0.0f, -30.0f * i, 0.0f}));
  }
  GameObject* button = ScreenChild(group, N::kChatButtonName, {-300.0f, 170.0f, 0.0f});
  button->AddComponent<UIWidget>()->SetDimensions(120.0f, 50.0f);
  button->AddComponent<BoxCollider>()->size = {120.0f, 50.0f, 0.0f};
  view->chatButton = ObjectMap::HandleOf(button->AddComponent<UIEventButton>());

  GameObject* timer = ScreenChild(group, N::kEventTimerName);
  // The timer starts hidden. Its label, glow and leg label are its children, so activating this
  // one object brings them back together.
  timer->SetActive(false);
  view->eventTimerView = timer->handle();
  view->eventTimerLabel = ObjectMap::HandleOf(ScreenLabel(*timer, N::kEventTimerLabelName, 160.0f));
  auto* glow = ScreenChild(*timer, N::kEventTimerGlowName)->AddComponent<UIWidget>();
  glow->SetDimensions(180.0f, 50.0f);
  // The glow is hidden by zero alpha and its object stays active, so raising the alpha is enough
  // to show it once the timer is active.
  glow->SetAlpha(0.0f);
  view->eventTimerGlow = ObjectMap::HandleOf(glow);
  view->legLabel =
      ObjectMap::HandleOf(ScreenLabel(*timer, N::kLegLabelName, 160.0f, {0.0f, 30.0f, 0.0f}));

  GameObject* slow = ScreenChild(group, N::kSlowConnectionName);
  slow->SetActive(false);
  view->slowConnectionIndicator = slow->handle();
  GameObject* banned = ScreenChild(group, N::kBannedName);
  banned->SetActive(false);
  view->bannedIndicator = banned->handle();

  GameObject* list = ScreenChild(bar, N::kUserListName, {0.0f, -250.0f, 0.0f});
  auto* panel = list->AddComponent<UIPanel>();
  panel->clipping = UIClipping::SoftClip;
  // The window is 960 wide and 160 high. A racer cell is 150 square, so it fits the height with 10
  // to spare, and 6.4 cells fit across when laid edge to edge.
  panel->baseClipRegion = {0.0f, 0.0f, 960.0f, 160.0f};
  list->AddComponent<UIScrollView>()->movement = UIScrollView::Movement::Horizontal;
  view->listPanel = ObjectMap::HandleOf(panel);
  view->userList = ObjectMap::HandleOf(list->AddComponent<UIScrollCycler>());
  view->scrollTabs =
      ObjectMap::HandleOf(ScreenChild(bar, N::kScrollTabsName)->AddComponent<UIScrollTabs>());
}

// One racer cell: a widget the list can measure and drag by, which is also the cell's button, with
// the racer's avatar and car, the four state markers, the selection highlight and the busy marker.
void BuildFriendCell(GameObject& root) {
  namespace P = RaceLobbyPanelTexts;
  using namespace ResultsPrefabParts;
  root.AddComponent<UIWidget>()->SetDimensions(150.0f, 150.0f);
  // The collider has the widget's size, so the whole cell takes taps and drags.
  root.AddComponent<BoxCollider>()->size = {150.0f, 150.0f, 0.0f};
  root.AddComponent<UIDragScrollView>();
  auto* cell = root.AddComponent<RaceLobbyFriendCellView>();
  cell->cellButton = ObjectMap::HandleOf(root.AddComponent<UIEventButton>());
  cell->avatarImage = ObjectMap::HandleOf(Avatar(root, P::kCellAvatarName, 60.0f, {-40.0f, 40.0f, 0.0f}, false));
  cell->carImage = ObjectMap::HandleOf(CarImage(root, P::kCellCarImageName, {0.0f, -20.0f, 0.0f}));
  // These names count from 0. The markers share one position, so two shown together would overlap.
  for (size_t i = 0; i < cell->cellStateMarkers.size(); ++i) {
    cell->cellStateMarkers[i] = Node(root, P::kCellStateMarkerName + std::to_string(i), {50.0f, 50.0f, 0.0f})->handle();
  }
  auto* highlight = Picture(root, P::kSelectionHighlightName, "lobby_cell_selected", 150.0f, 150.0f, 3);
  // The component is disabled, not its object, and the handle is stored as a plain Component; code
  // that shows the highlight has to enable that component. The busy marker works the same way.
  highlight->SetEnabled(false);
  cell->selectionHighlight = ObjectMap::HandleOf(static_cast<Component*>(highlight));
  auto* busy = Picture(root, P::kBusyMarkerName, "lobby_cell_busy", 40.0f, 40.0f, 6, {50.0f, -50.0f, 0.0f});
  busy->SetEnabled(false);
  cell->busyMarker = ObjectMap::HandleOf(static_cast<Component*>(busy));
}

void BuildTurfWarExpiredView(GameObject& root) {
  auto* view = root.AddComponent<TurfWarExpiredView>();
  view->titleLabel = ObjectMap::HandleOf(ScreenLabel(root, N::kTitleLabelName, 400.0f, {0, 40.0f, 0}));
  view->messageLabel = ObjectMap::HandleOf(ScreenLabel(root, N::kMessageLabelName, 400.0f));
}

// The heads-up display under a plain view, so the screen stack's factory can make it.
void BuildRaceControlsView(GameObject& root) {
  // This view is what the factory hands back for the class name. The display itself hangs below
  // it, which is why callers go through MakeRaceControlsViewByClassName.
  root.AddComponent<UIView>();
  RaceControlsView::CreateWithLayout(root.transform());
}

}  // namespace

void RegisterRaceLobbyScreens() {
  static bool done = false;
  if (done) return;
  // Set before the rows are added, so even a call made during registration returns early.
  done = true;
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  registry.AddRow(std::string(N::ClassName), "Lobby/RaceLobbyView", BuildRaceLobbyView);
  registry.AddRow(std::string(N::TurfWarExpiredViewClassName), "Lobby/TurfWarExpiredView",
                  BuildTurfWarExpiredView);
  registry.AddRow(kRaceControlsViewClassName, "Race/RaceControlsView", BuildRaceControlsView);
  // The cell is a template loaded by path, not a screen, so it gets no registry row.
  Resources::RegisterPrefab(std::string(N::kFriendCellPrefabPath), BuildFriendCell);
  RegisterRaceLobbyMultiplayerView();
  RegisterRaceLobbySidePanels();
}

// The result sits on a child of the made view, so its own game object is not the screen's root.
// Null comes back when the factory makes nothing or the child is not found.
RaceControlsView* MakeRaceControlsViewByClassName() {
  UIView* made = NavigationCommander::SharedInstance().UIViewFromClassName(kRaceControlsViewClassName);
  if (!made) return nullptr;
  Transform* child = made->transform()->Find(kRaceControlsChildName);
  return child ? child->gameObject()->GetComponent<RaceControlsView>() : nullptr;
}
