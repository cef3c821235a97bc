// One row of the goals list.
#include "campaign/goals/goal_cell_view.h"

#include <string>
#include <utility>

#include "campaign/campaign_screen_parts.h"
#include "campaign/goals/goal_award_rows.h"
#include "campaign/goals/goals_texts.h"
#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/juv_log.h"
#include "lobby/join/join_race_chat_helper.h"
#include "model/car.h"
#include "model/car_class.h"
#include "model/car_make.h"
#include "model/mission.h"
#include "model/mission_award.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_car_list_rules.h"
#include "model/user_engine.h"
#include "model/user_engine_business_extension.h"
#include "model/user_mission.h"
#include "player/user_data_manager.h"
#include "staticdata/game_settings.h"
#include "staticdata/static_data_manager.h"
#include "ui/alerts/alert_prefabs.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/alerts/juv_alert_view_bold.h"
#include "ui/common_texts.h"
#include "ui/interface_sounds.h"
#include "ui/navigation_commander.h"
#include "app/links/url_manager.h"
#include "ui/screens/juv_base_overlay_view.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace {

using CampaignScreenParts::Nav;

// The title is shown as given while the message is a key looked up here, so callers localise the
// title themselves and may pass an empty one. The second button text and both callbacks are empty:
// the alert only informs.
void ShowGoalAlert(const std::string& title, const std::string& messageKey) {
  auto* alert = Nav().UIViewFromClassName<JUVAlertView>("JUVAlertView");
  if (!alert) return;
  alert->InitWithTitle(title, Localization::Get(messageKey), Localization::Get(CommonTexts::kOkKey),
                       "", AlertCallback{}, AlertCallback{});
  alert->ShowWithAnimation(true);
}

// Null when there is no user, so callers must cope with having no car.
std::shared_ptr<UserCar> CurrentPlayerCar() {
  auto user = UserDataManager::SharedInstance().User();
  return user ? BusinessExtension::UserBusinessExtension::CurrentUserCar(user.get()) : nullptr;
}

}  // namespace

// The mission, callback, join helper and sizes are left out, so a copied row needs
// GetUIComponents, Initialize and SetUserMission of its own. A new prefab handle must be added
// both here and in RemapReferences.
GoalCellView::GoalCellView(const GoalCellView& other)
    : UIAccordionView(other),
      SubtitleLabel(other.SubtitleLabel),
      NameLabel(other.NameLabel),
      CarClassesLabel(other.CarClassesLabel),
      CarsLabel(other.CarsLabel),
      DetailsLabel(other.DetailsLabel),
      StatusSprite(other.StatusSprite),
      NewMissionMarker(other.NewMissionMarker),
      GoButton(other.GoButton),
      CollectButton(other.CollectButton),
      AwardsTable(other.AwardsTable),
      Background(other.Background) {}

GoalCellView::~GoalCellView() {
  // The helper exists only once JoinRaceLobby has run, hence the test.
  if (joinHelper_) joinHelper_->CleanUp();
}

// Swaps each handle copied from the source for its counterpart in the copy. A handle missed here
// would leave the row writing to the source's part.
void GoalCellView::RemapReferences(const ObjectMap& map) {
  UIAccordionView::RemapReferences(map);
  SubtitleLabel = map.Map(SubtitleLabel);
  NameLabel = map.Map(NameLabel);
  CarClassesLabel = map.Map(CarClassesLabel);
  CarsLabel = map.Map(CarsLabel);
  DetailsLabel = map.Map(DetailsLabel);
  StatusSprite = map.Map(StatusSprite);
  NewMissionMarker = map.Map(NewMissionMarker);
  GoButton = map.Map(GoButton);
  CollectButton = map.Map(CollectButton);
  AwardsTable = map.Map(AwardsTable);
  Background = map.Map(Background);
}

void GoalCellView::GetUIComponents() {
  UIAccordionView::GetUIComponents();
  // The click callbacks hold a handle instead of this, so a click that comes after the row is gone
  // does nothing.
  const Handle<GoalCellView> self = ObjectMap::HandleOf(this);
  if (UIEventButton* go = GoButton.Get()) {
    go->OnClickCallback.Add([self](UIEventButton*) {
      if (GoalCellView* row = self.Get()) row->OnGo();
    });
  }
  if (UIEventButton* collect = CollectButton.Get()) {
    collect->OnClickCallback.Add([self](UIEventButton*) {
      if (GoalCellView* row = self.Get()) row->OnCollect();
    });
  }
  // The details area fills the screen but for its margins; Go sits at the screen's right edge.
  const Vector2 screen = Nav().GetScreenDimensions();
  if (UILabel* details = DetailsLabel.Get()) {
    // A screen of 1136 by 640 gives a details area of 898 by 450.
    details->SetDimensions(static_cast<int>(screen.x - 238.0f), static_cast<int>(screen.y - 190.0f));
    // The collapsed background is as wide as the details label's x offset and as high as the
    // collapsed row. SetExpanded uses this size later.
    backgroundCollapsed_ = {details->transform()->localPosition.x, GetCollapsedSize().y};
  }
  if (UIWidget* background = Background.Get()) {
    // Takes the background's present height as the expanded one, so this must run before
    // SetExpanded(false) shrinks the background, or the shrunk height would be kept.
    backgroundExpanded_ = {screen.x, static_cast<float>(background->height())};
  }
  if (UIEventButton* go = GoButton.Get()) {
    Vector3 at = go->transform()->localPosition;
    // Half the width is the right edge when x is measured from the screen's centre: 568 on a
    // screen 1136 wide.
    at.x = screen.x / 2.0f;
    go->transform()->localPosition = at;
    // Go stays hidden until SetUserMission finds the mission still open.
    UIUtilities::SetActive(go->gameObject(), false);
  }
  UIUtilities::SetActive(NewMissionMarker.Get(), false);
}

void GoalCellView::Initialize(MissionCallbackBlock callback) { callback_ = std::move(callback); }

// Binds the row to a player mission and refills it. A null mission drops the stored one and leaves
// the widgets untouched.
void GoalCellView::SetUserMission(const std::shared_ptr<UserMission>& row) {
  userMission_ = row;
  mission_ = row ? StaticDataManager::SharedInstance().GetMissionWithMissionID(row->MissionID)
                 : nullptr;
  if (!row) return;
  // This one flag picks the button and the sprite together: Collect when set, Go when not, so the
  // two buttons are not shown at the same time.
  const bool complete = row->WasAwarded;
  if (UIEventButton* go = GoButton.Get()) UIUtilities::SetActive(go->gameObject(), !complete);
  if (UIEventButton* collect = CollectButton.Get()) {
    UIUtilities::SetActive(collect->gameObject(), complete);
  }
  if (UISprite* status = StatusSprite.Get()) {
    status->SetSpriteName(complete ? GoalsTexts::CompleteSprite : GoalsTexts::OpenSprite);
  }
  UIUtilities::SetActive(NewMissionMarker.Get(), !row->WasViewed);
  // The status, buttons and marker need only the player's mission and are done by now; the texts
  // and awards come from the catalogue entry.
  if (!mission_) return;
  if (UILabel* label = SubtitleLabel.Get()) label->SetText(mission_->Subtitle());
  if (UILabel* label = NameLabel.Get()) label->SetText(mission_->Name());
  StaticDataManager& catalogue = StaticDataManager::SharedInstance();
  if (UILabel* label = CarClassesLabel.Get()) {
    std::string classes;
    for (int32_t id : mission_->CarClassIDs()) {
      const auto carClass = catalogue.GetCarClassWithClassID(id);
      if (!carClass) continue;
      // Added only once a name is present, so a class missing from the catalogue leaves no stray
      // separator: of three ids with the second unknown, the text is first, separator, third.
      if (!classes.empty()) classes += GoalsTexts::ClassSeparator;
      classes += carClass->Name();
    }
    label->SetText(classes);
  }
  if (UILabel* label = CarsLabel.Get()) {
    std::string cars;
    const auto& ids = mission_->CarIDs();
    for (size_t i = 0; i < ids.size(); ++i) {
      const auto car = catalogue.CarByCarID(ids[i]);
      if (!car) continue;
      const auto make = car->Make();
      // A car without a make shows its model alone, with no leading space.
      cars += (make ? make->ListingName() + " " : std::string()) + car->Model();
      if (i + 1 < ids.size()) cars += GoalsTexts::CarSeparator;
    }
    label->SetText(cars);
  }
  if (UILabel* label = DetailsLabel.Get()) label->SetText(mission_->Details());
  FillAwards();
}

// Rebuilds the award rows from nothing, so setting another mission on the row does not pile them
// up.
void GoalCellView::FillAwards() {
  UITable* table = AwardsTable.Get();
  if (!table || !mission_) return;
  GoalAwardRows::Clear(*table);
  for (const auto& award : mission_->MissionAwards()) {
    if (!award) continue;
    const bool cash = dynamic_cast<const CoinMissionAward*>(award.get()) != nullptr;
    const bool gems = dynamic_cast<const PointMissionAward*>(award.get()) != nullptr;
    const bool xp = dynamic_cast<const XPMissionAward*>(award.get()) != nullptr;
    // Tested before Add, so an award of another kind leaves no blank row in the table.
    if (!cash && !gems && !xp) continue;
    const GoalAwardRows::Row row = GoalAwardRows::Add(*table, mission_->Name());
    if (xp) {
      if (row.value) row.value->SetText(GoalAwardRows::Experience(award->Value()));
      // Experience has no sprite here, so the prefab's icon is hidden.
      if (row.icon) row.icon->gameObject()->SetActive(false);
      continue;
    }
    if (row.value) row.value->SetText(std::to_string(award->Value()));
    if (row.icon) row.icon->SetSpriteName(cash ? GoalsTexts::CashIconSprite : GoalsTexts::GemIconSprite);
  }
  // Once, after the last row, so the layout takes in the whole set.
  table->Reposition();
}

// The marker goes and the mission counts as viewed whichever value is passed.
void GoalCellView::SetShouldShowDetails(bool show) {
  shouldShowDetails_ = show;
  UIUtilities::SetActive(NewMissionMarker.Get(), false);
  if (userMission_ && !userMission_->WasViewed) {
    // Set before the upload, so the mission handed over already carries the flag and later calls
    // skip this block.
    userMission_->WasViewed = true;
    UserDataManager::SharedInstance().UpdateMission(userMission_, true);
  }
}

void GoalCellView::SetExpanded(bool expanded) {
  UIAccordionView::SetExpanded(expanded);
  if (UIWidget* background = Background.Get()) {
    const Vector2 size = expanded ? backgroundExpanded_ : backgroundCollapsed_;
    // A size that was not worked out, because its widget was missing in GetUIComponents, leaves
    // the background as it is.
    if (size.x > 0 && size.y > 0) {
      background->SetDimensions(static_cast<int>(size.x), static_cast<int>(size.y));
    }
  }
}

// Only hands the mission to the owner's callback; the row does not change its own state.
void GoalCellView::OnCollect() {
  InterfaceSounds::Get().PlayInterfaceSound();
  if (callback_ && userMission_) callback_(userMission_);
}

// The checks run in order and the first that applies ends them, so at most one alert shows. A true
// result tells OnGo to stop. Without a car nothing blocks and the result is false.
bool GoalCellView::ShowCarAlerts(bool repairs) {
  const std::shared_ptr<UserCar> car = CurrentPlayerCar();
  if (!car) return false;
  const std::string title = Localization::Get(GoalsTexts::GoalTitleKey);
  if (!car->IsOwned()) {
    ShowGoalAlert(title, GoalsTexts::CarLostKey);
    return true;
  }
  if (car->IsBeingDelivered()) {
    ShowGoalAlert(title, GoalsTexts::CarInDeliveryKey);
    return true;
  }
  // A start date alone is not enough: a repair whose remaining time has run down to 0 no longer
  // blocks, even with the date still set.
  if (repairs && car->UserEngine && car->UserEngine->RepairStartDate > 0 &&
      BusinessExtension::UserEngineBusinessExtension::RemainingRepairTime(*car->UserEngine) > 0) {
    ShowGoalAlert("", GoalsTexts::CarInRepairKey);
    return true;
  }
  return false;
}

// A mission without a link is played by racing, so it goes through the car and engine checks to
// the lobby. One with a link opens it, after the car checks if it leads to an upgrade.
void GoalCellView::OnGo() {
  InterfaceSounds::Get().PlayInterfaceSound();
  if (!mission_) return;
  const std::string& url = mission_->Url();
  if (url.empty()) {
    if (ShowCarAlerts(true)) return;
    const std::shared_ptr<UserCar> car = CurrentPlayerCar();
    const double limit = StaticDataManager::SharedInstance().GameSettings().EngineStressActivateDamage;
    // The limit itself already warns: with a limit of 0.5, damage of 0.49 goes straight to the
    // lobby and 0.5 brings up the warning. A missing car or engine also goes straight on.
    if (!car || !car->UserEngine || car->UserEngine->Damage < limit) {
      JoinRaceLobby();
      return;
    }
    auto* warning = Nav().UIViewFromClassName<JUVAlertWarningView>(kAlertWarningViewClassName);
    if (!warning) return;
    // The warning is answered after this method has returned, when the row may be gone, so its
    // handlers go through a handle too. They follow the order of the button texts: race, then
    // repair.
    const Handle<GoalCellView> self = ObjectMap::HandleOf(this);
    warning->InitWithTitle(
        Localization::Get(GoalsTexts::MaintenanceTitleKey),
        Localization::Get(GoalsTexts::MaintenanceMessageKey),
        Localization::Get(GoalsTexts::MaintenanceRaceKey),
        Localization::Get(GoalsTexts::MaintenanceRepairKey),
        [self](bool) {
          if (GoalCellView* row = self.Get()) row->JoinRaceLobby();
        },
        [self](bool) {
          if (GoalCellView* row = self.Get()) row->OpenMaintenance();
        });
    warning->ShowWithAnimation(true);
    return;
  }
  // Matches the link text anywhere in the address. False then leaves out the repair check, so a
  // running engine repair does not stop an upgrade link.
  const bool upgrade = url.find(GoalsTexts::EngineUpgradeLinkText) != std::string::npos ||
                       url.find(GoalsTexts::CarUpgradeLinkText) != std::string::npos;
  if (upgrade && ShowCarAlerts(false)) return;
  URLManager::OpenURL(url);
}

void GoalCellView::JoinRaceLobby() {
  // Made on first use and kept for later taps, so the destructor has a single helper to clean up.
  if (!joinHelper_) joinHelper_ = std::make_shared<JoinRaceChatHelper>();
  joinHelper_->JoinRaceChatAndGotoRaceLobby();
}

void GoalCellView::OpenMaintenance() {
  auto* overlay = Nav().UIViewFromClassName<JUVBaseOverlayView>(GoalsTexts::MaintenanceViewClass);
  if (!overlay) {
    JUVLog::Warning(std::string("GoalCellView: no ") + GoalsTexts::MaintenanceViewClass +
                    " screen; nothing opens");
    return;
  }
  const std::shared_ptr<UserCar> car = CurrentPlayerCar();
  NavigationData data = NavigationData::object();
  // With no current car the screen is given id 0.
  data[GoalsTexts::UserCarIDKey] = car ? car->UserCarID : 0;
  // The car id is loaded before the push, so the overlay has its data by the time it is put on the
  // garage scene.
  overlay->LoadWithData(data);
  Nav().PushUnityControllerWithScene(UnityScenes::kGarage, true, overlay);
}
