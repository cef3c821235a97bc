// The goals screen.
#include "campaign/goals/goals_view.h"

#include <string>
#include <utility>

#include "campaign/campaign_screen_parts.h"
#include "campaign/goals/goal_cell_view.h"
#include "campaign/goals/goal_complete_view.h"
#include "campaign/goals/goals_texts.h"
#include "campaign/missions/mission_commander.h"
#include "campaign/missions/mission_texts.h"
#include "engine/localization.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_widget.h"
#include "foundation/juv_log.h"
#include "model/mission.h"
#include "model/user_mission.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_manager.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace {
using CampaignScreenParts::Nav;
}  // namespace

// Copies only the handles set on the prefab. Missions, close callback, resize token and observing_
// start at their defaults, so a clone registers for itself; a copied true observing_ would make
// Initialize return before adding the observer.
GoalsView::GoalsView(const GoalsView& other)
    : JUVBaseModalController(other),
      IUIAccordionScrollCyclerDataSource(other),
      NotificationObserver(other),
      GoalsList(other.GoalsList),
      ListPanel(other.ListPanel),
      BackButton(other.BackButton),
      HeaderContainer(other.HeaderContainer),
      HeaderTitle(other.HeaderTitle),
      HeaderBar(other.HeaderBar) {}

GoalsView::~GoalsView() = default;

// A copied handle still refers to the source's part until it is mapped to the clone's, so a new
// handle field has to be added both here and in the copy constructor.
void GoalsView::RemapReferences(const ObjectMap& map) {
  JUVBaseModalController::RemapReferences(map);
  GoalsList = map.Map(GoalsList);
  ListPanel = map.Map(ListPanel);
  BackButton = map.Map(BackButton);
  HeaderContainer = map.Map(HeaderContainer);
  HeaderTitle = map.Map(HeaderTitle);
  HeaderBar = map.Map(HeaderBar);
}

void GoalsView::Initialize() {
  // GetUIComponents calls this too; the flag keeps a second call from adding the observer again.
  if (observing_) return;
  observing_ = true;
  NSNotificationCenter::DefaultCenter().AddObserver<&GoalsView::UpdateMissions>(
      this, std::string(MissionTexts::MissionsChangedNotification));
}

void GoalsView::GetUIComponents() {
  JUVBaseModalController::GetUIComponents();
  Initialize();
  // The callbacks hold a handle and not this, and do nothing once the view is gone.
  const Handle<GoalsView> self = ObjectMap::HandleOf(this);
  if (UIAccordionScrollCycler* list = GoalsList.Get()) {
    list->SetAccordionDataSourceDelegate(this);
    list->Initialize();
    // The w of the clip region is its height; without a panel the list gets 0.
    const float height = ListPanel ? ListPanel->baseClipRegion.w : 0.0f;
    list->SetPanelDimensions({Nav().GetScreenDimensions().x, height});
  }
  if (UIEventButton* back = BackButton.Get()) {
    back->OnClickCallback.Add([self](UIEventButton*) {
      if (GoalsView* view = self.Get()) view->OnBack();
    });
  }
  ResizeClippingArea();
  resizeToken_ = Nav().AddOnScreenResized([self] {
    if (GoalsView* view = self.Get()) view->ResizeClippingArea();
  });
}

void GoalsView::LoadWithData(const NavigationData& data) {
  // The callback is optional; without one in the data the current value stays.
  if (auto callback = data.Object<CloseCallback>(GoalsTexts::CloseCallbackKey)) {
    closeCallback_ = *callback;
  }
}

void GoalsView::ViewDidLoad() {
  JUVBaseModalController::ViewDidLoad();
  Reload();
  if (UIPanel* list = ListPanel.Get()) {
    if (GameObject* header = HeaderContainer.Get()) {
      if (auto* panel = header->GetComponent<UIPanel>()) {
        // One above the list, so the header draws in front of it.
        panel->depth = list->depth + 1;
        panel->SetDirty();
      }
    }
  }
}

void GoalsView::ResizeClippingArea() {
  if (UIPanel* panel = ListPanel.Get()) {
    UIUtilities::ResizeClippingForPanel(panel);
    panel->SetDirty();
  }
  const float width = Nav().GetScreenDimensions().y - 170.0f;
  for (UIWidget* widget : {HeaderTitle.Get(), HeaderBar.Get()}) {
    if (widget && width > 0) widget->SetDimensions(static_cast<int>(width), widget->height());
  }
}

void GoalsView::Reload() {
  // The list asks NumberOfViews and ConfigureViewAtIndex for its content, and both read missions_,
  // so the new missions have to be in place before ReloadData.
  missions_ = UserDataManager::SharedInstance().GetAllVisibleOpenMissions();
  if (UIAccordionScrollCycler* list = GoalsList.Get()) list->ReloadData();
  if (GameObject* header = HeaderContainer.Get()) {
    if (auto* panel = header->GetComponent<UIPanel>()) panel->SetDirty();
  }
}

void GoalsView::UpdateMissions(const NSNotification& /*notification*/) { Reload(); }

int GoalsView::NumberOfViews() { return static_cast<int>(missions_.size()); }

// Makes a row without a mission; ConfigureViewAtIndex gives it one afterwards. The collect
// callback is a static method, so the row gets no pointer to this view with it.
Transform* GoalsView::CreateView() {
  auto* row = Nav().UIViewFromClassName<GoalCellView>(GoalsTexts::GoalCellViewClass);
  if (!row) {
    JUVLog::Error("GoalsView: no goal row");
    return nullptr;
  }
  row->Initialize(GoalCellView::MissionCallbackBlock(&GoalsView::ShowCollectPopup));
  if (UIPanel* list = ListPanel.Get()) {
    if (UIPanel* panel = row->rowPanel.Get()) panel->depth = list->depth + 1;
  }
  return row->transform();
}

void GoalsView::ConfigureViewAtIndex(int index, Transform* view) {
  auto* row = view ? view->gameObject()->GetComponent<GoalCellView>() : nullptr;
  if (!row || index < 0 || index >= static_cast<int>(missions_.size())) return;
  row->SetUserMission(missions_[static_cast<size_t>(index)]);
}

// The list's toggle has played the interface click already.
void GoalsView::ToggleOpen(bool open, UIAccordionView* row) {
  if (auto* goal = dynamic_cast<GoalCellView*>(row)) goal->SetShouldShowDetails(open);
  UIUtilities::SetActive(HeaderContainer.Get(), !open);
}

void GoalsView::ShowCollectPopup(const std::shared_ptr<UserMission>& row) {
  if (!row) return;
  // Collecting needs the static mission as well as the player's own row; a MissionID without
  // static data ends here with no popup.
  auto mission = StaticDataManager::SharedInstance().GetMissionWithMissionID(row->MissionID);
  if (!mission) return;
  auto* content = Nav().UIViewFromClassName<GoalCompleteView>(GoalsTexts::GoalCompleteViewClass);
  auto* alert = Nav().UIViewFromClassName<JUVAlertView>(std::string(MissionTexts::AlertViewClass));
  if (!alert) return;
  if (content) content->Initialize(mission);
  // The accept callback holds both shared pointers by value, so they outlive a Reload that
  // replaces missions_ while the popup is open.
  alert->InitWithTitle(Localization::Get(std::string(MissionTexts::CollectTitleKey)), content,
                       Localization::Get(std::string(MissionTexts::CollectButtonKey)), "",
                       [mission, row](bool) {
                         MissionCommander::SharedInstance().CollectCoreMission(mission, row);
                       },
                       AlertCallback{});
  alert->ShowWithAnimation(true);
}

void GoalsView::RunCloseCallback(Component* sender) {
  // The member is emptied before the call, so a callback that makes the screen close cannot run a
  // second time through ViewWillDisappear. The explicit null is needed because a moved-from
  // std::function has an unspecified value.
  CloseCallback callback = std::move(closeCallback_);
  closeCallback_ = nullptr;
  if (callback) callback(sender);
}

// The back button and the back key: the callback gets the back button as its sender.
void GoalsView::OnBack() {
  // Must come before the base call: if that makes the view disappear, ViewWillDisappear would
  // otherwise run the callback first, with a null sender.
  RunCloseCallback(BackButton.Get());
  JUVBaseModalController::OnBack();
}

void GoalsView::ViewWillDisappear(bool animated) {
  JUVBaseModalController::ViewWillDisappear(animated);
  // Covers a screen that goes without Back; after Back the callback is already spent and this does
  // nothing.
  RunCloseCallback(nullptr);
}

void GoalsView::OnDestroy() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  observing_ = false;
  resizeToken_.Reset();
  JUVBaseModalController::OnDestroy();
}
