/*
 * Fills the garage overlay for one owned car and keeps its repair area in step with that car's
 * engine. Initialize picks the player's current car, LoadWithData can replace it and then calls
 * Show, and Show ends in SetupRepairState, which picks the running, damaged or idle layout.
 * ShownUserCar is the state all of these share, and the button handlers read it afresh on a click.
 * While a repair runs, one timer drives the countdown and another the gem price. Timer callbacks
 * capture the screen directly, so they must be dropped before it goes; alert, animation and
 * request callbacks hold a Handle and may fire later.
 */
#include "dealership/garage/car_garage_detail_view.h"

#include <string>

#include "api/vc_web_requests.h"
#include "app/unity/unity_comm_manager.h"
#include "app/unity/unity_helper.h"
#include "dealership/dealership_screen_parts.h"
#include "dealership/garage/garage_texts.h"
#include "dealership/garage/maintenance_view.h"
#include "dealership/garage/repair_display.h"
#include "dealership/showroom/showroom_mission_service.h"
#include "dealership/showroom/showroom_texts.h"
#include "engine/localization.h"
#include "engine/physics.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/juv_log.h"
#include "foundation/text_format.h"
#include "lobby/join/join_race_chat_helper.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/car_class.h"
#include "model/car_make.h"
#include "model/engine_part.h"
#include "model/owned_services.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_car_business_extension.h"
#include "model/user_car_list_rules.h"
#include "model/user_car_performance_car.h"
#include "model/user_car_performance_rules.h"
#include "model/user_engine.h"
#include "model/user_engine_business_extension.h"
#include "model/user_part.h"
#include "net/vc_web_sync_action_requests.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_manager.h"
#include "ui/alerts/alert_helpers.h"
#include "ui/alerts/alert_prefabs.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/alerts/juv_alert_view_bold.h"
#include "ui/carviews/car_bar.h"
#include "ui/interface_sounds.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/view/currency_confirmation_view.h"
#include "ui/view/ui_animation.h"
#include "ui/widgets/juv_badge_buttons.h"
#include "ui/widgets/ui_event_button.h"

namespace Engines = BusinessExtension::UserEngineBusinessExtension;
namespace UserCarRules = BusinessExtension::UserCarBusinessExtension;

namespace {

std::string Decimal(double value) { return RepairDisplay::Decimal(value); }

// Takes a plain Component so that labels can be passed straight from their handles. A null pointer
// or a component that is not a UIWidget fails the cast and is ignored.
void Enable(Component* widget, bool on) {
  if (auto* w = dynamic_cast<UIWidget*>(widget)) w->SetEnabled(on);
}

// Switches the button and its collider together, so that a button turned off leaves no enabled
// collider behind to take touches.
void EnableButton(UIEventButton* button, bool on) {
  if (!button) return;
  button->SetEnabled(on);
  if (BoxCollider* box = button->boxCollider()) box->SetEnabled(on);
}

using DealershipScreenParts::PlayerOrEmpty;

}  // namespace

CarGarageDetailView::CarGarageDetailView() = default;
// Only the bases are copied. The members start at their defaults, so a copy has no car, mode 0,
// null widget handles, no timers and no pulse until its own GetUIComponents and Initialize have
// run.
CarGarageDetailView::CarGarageDetailView(const CarGarageDetailView& other)
    : JUVBaseOverlayView(other), NotificationObserver(other) {}
// Defined here, where JoinRaceChatHelper is a complete type; the header only declares it, and the
// unique_ptr member could not delete it there.
CarGarageDetailView::~CarGarageDetailView() = default;

// Looks the widgets up by name under AnimatedGroup, or under the screen itself when there is no
// such group. The names must match those given by BuildCarGarageDetailView. Users of the handles
// test them for null, so a missing widget costs only its own part of the screen.
void CarGarageDetailView::GetUIComponents() {
  JUVBaseOverlayView::GetUIComponents();
  Transform* g = AnimatedGroup ? AnimatedGroup->transform() : transform();
  PowerValueLabel = ComponentAtPath<UILabel>(g, "PowerValueLabel");
  TorqueValueLabel = ComponentAtPath<UILabel>(g, "TorqueValueLabel");
  WeightValueLabel = ComponentAtPath<UILabel>(g, "WeightValueLabel");
  GripValueLabel = ComponentAtPath<UILabel>(g, "GripValueLabel");
  GearboxValueLabel = ComponentAtPath<UILabel>(g, "GearboxValueLabel");
  RepairingTextLabel = ComponentAtPath<UILabel>(g, "RepairingTextLabel");
  RepairTimeRemainingLabel = ComponentAtPath<UILabel>(g, "RepairTimeRemainingLabel");
  SellButton = ComponentAtPath<UIEventButton>(g, "SellButton");
  RepairButton = ComponentAtPath<UIEventButton>(g, "RepairButton");
  RaceButton = ComponentAtPath<UIEventButton>(g, "RaceButton");
  RepairGemsButton = ComponentAtPath<UIEventButton>(g, "RepairGemsButton");
  UpgradesButton = ComponentAtPath<JUVToolbarButton>(g, "UpgradesButton");
  // The slash leads into a child: this image sits inside the repair button, as the gem title, cost
  // and icon sit inside RepairGemsButton.
  RepairDamageImageView = ComponentAtPath<UISprite>(g, "RepairButton/DamageImage");
  RepairingImageView = ComponentAtPath<UISprite>(g, "RepairingImage");
  GemRepairTitleLabel = ComponentAtPath<UILabel>(g, "RepairGemsButton/TitleLabel");
  GemRepairCostLabel = ComponentAtPath<UILabel>(g, "RepairGemsButton/CostLabel");
  GemIconImageView = ComponentAtPath<UISprite>(g, "RepairGemsButton/GemIcon");
  const auto bind = [this](UIEventButton* button, void (CarGarageDetailView::*handler)(UIEventButton*)) {
    if (!button) return;
    // Cleared before adding, so that running GetUIComponents again does not make one click call
    // its handler twice.
    button->OnClickCallback.Clear();
    button->OnClickCallback.Add([this, handler](UIEventButton* sender) { (this->*handler)(sender); });
  };
  bind(RaceButton.Get(), &CarGarageDetailView::OnRace);
  bind(SellButton.Get(), &CarGarageDetailView::OnSell);
  bind(RepairButton.Get(), &CarGarageDetailView::OnRepair);
  bind(UpgradesButton.Get(), &CarGarageDetailView::OnUpgrade);
  bind(RepairGemsButton.Get(), &CarGarageDetailView::OnFinishNow);
}

// Must run before LoadWithData, because it resets the mode to 0 and the car to the player's
// current one and would overwrite a car already chosen. The observers added here are removed on
// pop and again on destruction.
void CarGarageDetailView::Initialize() {
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&CarGarageDetailView::CarLoaded>(this, GarageTexts::CarLoadedNotification);
  center.AddObserver<&CarGarageDetailView::RepairsCompleted>(this, GarageTexts::CarRepairsCompletedNotification);
  Title = Localization::Get(GarageTexts::GarageTitleKey);
  DetailMode = 0;
  const std::shared_ptr<User> user = PlayerOrEmpty();
  ShownUserCar = user ? BusinessExtension::UserBusinessExtension::CurrentUserCar(user.get()) : nullptr;
  DependencyClassName = kParentClassName;
  AddCarBar();
}

// Adopts a bar that is already a child of the screen before the base method runs, so the base
// finds carBar() set. With no such child, the matter is left to the base.
void CarGarageDetailView::AddCarBar() {
  if (!carBar()) {
    if (Transform* own = transform()->Find(MaintenanceView::kCarBarName)) SetCarBar(own->gameObject()->GetComponent<CarBar>());
  }
  JUVBaseOverlayView::AddCarBar();
}

// A missing mode counts as 0. Without a car id the current car is taken and the method returns
// without calling Show; with an id it goes on to Show even if the player does not own that car.
void CarGarageDetailView::LoadWithData(const std::map<std::string, int>& data) {
  const auto mode = data.find(GarageTexts::DetailModeKey);
  DetailMode = mode == data.end() ? 0 : mode->second;
  const auto id = data.find(std::string(GarageTexts::UserCarIDKey));
  if (id == data.end()) {
    const std::shared_ptr<User> user = PlayerOrEmpty();
    ShownUserCar = user ? BusinessExtension::UserBusinessExtension::CurrentUserCar(user.get()) : nullptr;
    return;
  }
  ShownUserCar = UserDataManager::SharedInstance().GetUserCarForUserCarID(id->second);
  if (!ShownUserCar) JUVLog::Warning("CarGarageDetailView: the player has no car " + std::to_string(id->second));
  // Show sets this again, but only when there is a car. For an unknown id this line is what
  // replaces the data of an earlier car with an empty value.
  DependencyData = DependencyDataForCar();
  Show();
}

NavigationData CarGarageDetailView::DependencyDataForCar() const {
  if (!ShownUserCar) return NavigationData();
  NavigationData data = NavigationData::object();
  data[std::string(GarageTexts::UserCarIDKey)] = ShownUserCar->UserCarID;
  return data;
}

// Can be called repeatedly, since each call reads the figures from ShownUserCar again. The
// navigation bar gets its title before the car is checked, so the title is right even when there
// is nothing to show.
void CarGarageDetailView::Show() {
  JUVBaseOverlayView::Show();
  if (auto* bar = NavigationBarUpgraded::Current()) {
    bar->SetNavBarBaseState(1, Localization::Get(GarageTexts::GarageTitleKey));
  }
  if (!ShownUserCar) return;
  DependencyData = DependencyDataForCar();
  const std::shared_ptr<Car> catalogue = ShownUserCar->Deliverable();
  // The bar is left as it was when the catalogue record is missing, while the figures below are
  // still filled, because they come from the owned car. A missing make or class becomes an empty
  // text and does not hold back the model and ratings.
  if (auto* bar = dynamic_cast<CarBar*>(carBar()); bar && catalogue) {
    bar->SetMode(CarBar::CarBarMode::Detail);
    const std::shared_ptr<CarMake> make = catalogue->Make();
    const std::shared_ptr<CarClass> carClass = catalogue->CarClass();
    bar->SetMake(make ? make->Name() : std::string(), catalogue->Model(), carClass ? carClass->Name() : std::string(),
                 ShownUserCar->SpeedRating);
    bar->SetBestET(ShownUserCar->BestET);
  }
  const std::shared_ptr<UserEngine>& engine = ShownUserCar->UserEngine;
  if (engine) {
    if (UILabel* l = PowerValueLabel.Get()) l->SetText(Decimal(engine->Hp));
    if (UILabel* l = TorqueValueLabel.Get()) l->SetText(Decimal(engine->Torque));
    // The gearbox figure is the shift delay of the installed transmission, read from its catalogue
    // record. Without a transmission or a record the label is emptied, so no value from a previous
    // car stays behind.
    const std::shared_ptr<UserEnginePart> gearbox = Engines::InstalledTransmission(*engine);
    const std::shared_ptr<EnginePart> record = gearbox ? gearbox->EnginePart() : nullptr;
    if (UILabel* l = GearboxValueLabel.Get()) l->SetText(record ? Decimal(record->ShiftDelay()) : std::string());
  }
  const UserCarPerformanceCar performance(*ShownUserCar);
  if (UILabel* l = WeightValueLabel.Get()) l->SetText(Decimal(UserCarRules::TotalWeight(performance)));
  if (UILabel* l = GripValueLabel.Get()) l->SetText(std::to_string(UserCarRules::TotalGrip(performance)));
  if (JUVToolbarButton* upgrades = UpgradesButton.Get()) {
    // The badge counts the parts still being delivered to this car; three parts give 3, and a null
    // list gives 0.
    const auto installing = UserCarRules::DeliveringAllParts(*ShownUserCar);
    upgrades->SetBadgeCount(installing ? static_cast<int>(installing->size()) : 0);
  }
  SetupRepairState();
}

// Does nothing outside the tutorial mode, 2. There it makes the shown car the current one,
// announces the claim, collects the mission tied to it and reports the checkpoint, in that order.
void CarGarageDetailView::ViewDidLoad() {
  if (DetailMode != kTutorialMode || !ShownUserCar) return;
  UserDataManager& store = UserDataManager::SharedInstance();
  store.SetCurrentUserCar(ShownUserCar, true);
  const std::string claimed = ShowroomTexts::TutorialCarClaimedMissionNotification;
  ShowroomMissions::Get().PostMissionNotification(claimed, 0.0f);
  StaticDataManager& catalogue = StaticDataManager::SharedInstance();
  // Searches by the same name that was just posted. Only the first mission found is collected, and
  // its id is then used to fetch both the catalogue mission and the player's own record of it.
  const auto listening = catalogue.GetAllMissionsWithTaskNotificationName(claimed, 0);
  if (!listening.empty() && listening.front()) {
    const int32_t missionId = listening.front()->MissionID();
    // Nothing waits on the collect: the tutorial goes on whatever the server answers.
    ShowroomMissions::Get().CollectCoreMission(catalogue.GetMissionWithMissionID(missionId),
                                               store.GetUserMissionWithMissionID(missionId), ShownUserCar,
                                               nullptr, nullptr);
  }
  // Outside the mission check on purpose of flow: the checkpoint is sent even when no mission
  // listens for the notification.
  VCWebSyncActionRequests::TutorialCheckpoint(1);
}

// Both timers call back through a raw pointer to this screen, so they must be gone before it is.
// Pop and OnDestroy can both come here for the same screen, so the tokens may already be empty.
void CarGarageDetailView::DropTimers() {
  gemCostTimer_.Delete();
  repairTimer_.Delete();
}

// After a pop the screen may still exist for a while, so notifications and timers are stopped here
// and not left to OnDestroy, which repeats the work for a screen destroyed without a pop.
void CarGarageDetailView::ViewWillPerformPop() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  DropTimers();
}

void CarGarageDetailView::OnDestroy() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  DropTimers();
  // A rush request may still be running. Once the screen is gone its callback finds a null handle
  // and can no longer hide the spinner, so it is hidden here.
  RepairDisplay::HideSpinner(spinner_);
  JUVBaseOverlayView::OnDestroy();
}

// ---- The repair area ---------------------------------------------------------------------------

void CarGarageDetailView::SetupRepairState() {
  // The completed-repair registration of Initialize is kept: it returns the screen to the
  // no-repair state as soon as the repair ends.
  const std::shared_ptr<UserEngine> engine = ShownUserCar ? ShownUserCar->UserEngine : nullptr;
  if (!engine) return;
  // The starting point for each layout: damage image invisible, repair button dimmed to 0.3. The
  // damaged case changes both when it starts the pulse.
  if (UISprite* damage = RepairDamageImageView.Get()) damage->SetAlpha(0.0f);
  if (UIEventButton* repair = RepairButton.Get()) repair->SetAlpha(0.3f);
  // A running repair takes precedence, and the damage is not looked at. Racing is off, finishing
  // for gems is on, and the two setup calls start the price and countdown timers.
  if (RepairDisplay::RepairRunning(*engine)) {
    if (UISprite* sprite = RepairingImageView.Get()) sprite->SetSpriteName(GarageTexts::RepairingSprite);
    if (UIEventButton* repair = RepairButton.Get()) repair->SetBackgroundImage(GarageTexts::RepairingSprite, UIControlState::Normal);
    EnableButton(RaceButton.Get(), false);
    EnableButton(RepairGemsButton.Get(), true);
    SetupGemRepairButton();
    SetupRemainingRepairTime();
    return;
  }
  // Reaching the threshold is enough: with a threshold of 50, damage of 50 starts the pulse and
  // 49.9 does not. OnRace makes the same comparison, so the pulse and the warning agree; change
  // them together.
  const double threshold = static_cast<double>(EngineWear::Get().Settings().EngineStressActivateDamage);
  if (engine->Damage >= threshold) {
    RepairButtonDamageFade();
  } else if (UIEventButton* repair = RepairButton.Get()) {
    repair->SetBackgroundImage("", UIControlState::Normal);
  }
  // Racing stays possible with a damaged engine; OnRace asks for confirmation in that case.
  EnableButton(RaceButton.Get(), true);
  EnableButton(RepairGemsButton.Get(), false);
  Enable(RepairTimeRemainingLabel.Get(), false);
  Enable(RepairingTextLabel.Get(), false);
}

// Sets the no-repair widgets directly, without reading the engine. The timers go first, because a
// later countdown tick would switch the two repair labels on again.
void CarGarageDetailView::RepairsCompleted(const NSNotification& /*notification*/) {
  DropTimers();
  if (UIEventButton* repair = RepairButton.Get()) repair->SetBackgroundImage("", UIControlState::Normal);
  EnableButton(RaceButton.Get(), true);
  EnableButton(RepairGemsButton.Get(), false);
  Enable(RepairTimeRemainingLabel.Get(), false);
  Enable(RepairingTextLabel.Get(), false);
}

void CarGarageDetailView::RepairButtonDamageFade() {
  // One pulse for the life of the screen, however often the state is set up again.
  if (pulsing_) return;
  pulsing_ = true;
  // The damage image takes the place of the button's face, which goes to alpha 0. The image starts
  // at full strength, so the first step of the pulse fades it down to 0.5.
  if (UIEventButton* repair = RepairButton.Get()) repair->SetAlpha(0.0f);
  if (UISprite* damage = RepairDamageImageView.Get()) damage->SetAlpha(1.0f);
  PulseTo(0.5f);
}

// Each finished fade starts the opposite one: a call with 0.5 is followed by 1.0, then 0.5 again,
// one second each, so a full cycle lasts two seconds. Nothing else stops it; the chain ends when
// the screen or the image no longer exists.
void CarGarageDetailView::PulseTo(float alpha) {
  UISprite* damage = RepairDamageImageView.Get();
  if (!damage) return;
  Handle<CarGarageDetailView> self = ObjectMap::HandleOf(this);
  UIView::AnimateWithDurationAlpha(kPulseSeconds, 0.0f, UITweenMethod::Linear,
                                   AnimateAlphaArg(damage->transform(), alpha), [self, alpha](bool) {
                                     if (CarGarageDetailView* view = self.Get()) view->PulseTo(alpha < 1.0f ? 1.0f : 0.5f);
                                   });
}

void CarGarageDetailView::SetupGemRepairButton() {
  if (UILabel* title = GemRepairTitleLabel.Get()) {
    title->SetText(Localization::Get(GarageTexts::FinishNowKey));
    title->color = Color::white();
  }
  // Besides writing the price, this starts the timer that keeps it current, so it belongs to the
  // running-repair layout only.
  UpdateGemRepairCost();
  if (UILabel* cost = GemRepairCostLabel.Get()) cost->color = Color::white();
  if (UISprite* icon = GemIconImageView.Get()) icon->SetSpriteName(GarageTexts::GemIconSprite);
}

// Writes the label and starts no timer, which lets it serve both as a step of UpdateGemRepairCost
// and as the last refresh that timer makes. A cost of 0 shows the word for free, other costs their
// number.
void CarGarageDetailView::UpdateGemRepairCostFree() {
  const std::shared_ptr<UserEngine> engine = ShownUserCar ? ShownUserCar->UserEngine : nullptr;
  UILabel* label = GemRepairCostLabel.Get();
  if (!engine || !label) return;
  const int32_t cost = Engines::RepairGemCost(*engine);
  label->SetText(cost == 0 ? Localization::Get(GarageTexts::FreeKey) : std::to_string(cost));
}

void CarGarageDetailView::UpdateGemRepairCost() {
  const std::shared_ptr<UserEngine> engine = ShownUserCar ? ShownUserCar->UserEngine : nullptr;
  if (!engine) return;
  UpdateGemRepairCostFree();
  const int32_t cost = Engines::RepairGemCost(*engine);
  const double remaining = Engines::RemainingRepairTime(*engine);
  // Dropped before a new wait is chosen, because the low-price branch may start no timer at all
  // and the old one would then still fire.
  gemCostTimer_.Delete();
  // At a cost of 2 or less one last refresh is planned for the free window, or none if there is no
  // wait to make. At 3 or more the timer waits for the next hour of remaining time and runs this
  // whole method again, which then chooses afresh.
  if (cost <= 2) {
    if (const std::optional<int32_t> wait = RepairDisplay::MsToFreeWindow(remaining)) {
      gemCostTimer_ = UnityTimer::StartTimer([this] { UpdateGemRepairCostFree(); }, *wait);
    }
  } else {
    gemCostTimer_ = UnityTimer::StartTimer([this] { UpdateGemRepairCost(); }, RepairDisplay::MsToNextHour(remaining));
  }
}

// One step of the countdown, which arms the next step itself. The remaining time is read from the
// engine on each step and not counted down here, so late ticks do not add up to an error.
void CarGarageDetailView::SetupRemainingRepairTime() {
  Enable(RepairingTextLabel.Get(), true);
  Enable(RepairTimeRemainingLabel.Get(), true);
  const std::shared_ptr<UserEngine> engine = ShownUserCar ? ShownUserCar->UserEngine : nullptr;
  const double remaining = engine ? Engines::RemainingRepairTime(*engine) : 0.0;
  // A missing engine counts as 0 seconds left, so it ends the countdown like a finished repair.
  // The race button is not touched here; RepairsCompleted turns it back on.
  if (!(remaining > 0)) {
    Enable(RepairingTextLabel.Get(), false);
    Enable(RepairTimeRemainingLabel.Get(), false);
    repairTimer_.Delete();
    return;
  }
  if (UILabel* label = RepairTimeRemainingLabel.Get()) label->SetText(Decimal(remaining));
  repairTimer_ = UnityTimer::StartTimer([this] { SetupRemainingRepairTime(); }, kRepairTickMs);
}

// ---- Buttons -----------------------------------------------------------------------------------

void CarGarageDetailView::JoinRace() {
  // Held in a member so that the helper outlives this call. Joining again replaces the previous
  // helper and destroys it.
  RaceChatHelper = std::make_unique<JoinRaceChatHelper>();
  RaceChatHelper->JoinRaceChatAndGotoRaceLobby();
}

void CarGarageDetailView::OnRace(UIEventButton* /*sender*/) {
  InterfaceSounds::Get().PlayInterfaceSound();
  const std::shared_ptr<UserEngine> engine = ShownUserCar ? ShownUserCar->UserEngine : nullptr;
  const double threshold = static_cast<double>(EngineWear::Get().Settings().EngineStressActivateDamage);
  // A car without an engine record goes straight to the race, as does one below the threshold.
  // Only an engine at or above it brings up the warning.
  if (!engine || !(engine->Damage >= threshold)) {
    JoinRace();
    return;
  }
  auto* warning = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertWarningView>(kAlertWarningViewClassName);
  if (!warning) return;
  Handle<CarGarageDetailView> self = ObjectMap::HandleOf(this);
  // The first callback belongs to racing anyway, the second to going to the repair. The sound
  // plays even when the screen has gone in the meantime; the action needs the screen.
  warning->InitWithTitle(Localization::Get(GarageTexts::DamagedWarningTitleKey), Localization::Get(GarageTexts::DamagedWarningMessageKey),
                         Localization::Get(GarageTexts::RaceAnywayKey), Localization::Get(GarageTexts::GoRepairKey),
                         [self](bool) {
                           InterfaceSounds::Get().PlayInterfaceSound();
                           if (CarGarageDetailView* view = self.Get()) view->JoinRace();
                         },
                         [self](bool) {
                           InterfaceSounds::Get().PlayInterfaceSound();
                           if (CarGarageDetailView* view = self.Get()) view->OnRepair(nullptr);
                         });
  warning->ShowWithAnimation(true);
}

void CarGarageDetailView::OnSell(UIEventButton* /*sender*/) {
  InterfaceSounds::Get().PlayInterfaceSound();
  if (!ShownUserCar) return;
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  auto* alert = navigation.UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
  if (!alert) return;
  // The last available car cannot be sold: with a count of 2 the sale is offered, with 1 the alert
  // only explains that this is the only car.
  if (UserDataManager::SharedInstance().UserCarCountAvailbleForPinkSlip() > 1) {
    auto* content = navigation.UIViewFromClassName<CurrencyConfirmationView>(CurrencyConfirmationView::kClassName);
    const std::shared_ptr<Car> catalogue = ShownUserCar->Deliverable();
    const std::string name = catalogue ? BusinessExtension::CarBusinessExtension::MakeAndModel(*catalogue) : std::string();
    if (content) {
      content->InitWithFrame(FormatPlaceholders(Localization::Get(GarageTexts::SellTemplateKey), {name}),
                             std::to_string(UserCarRules::SalePrice(*ShownUserCar)), false);
    }
    Handle<CarGarageDetailView> self = ObjectMap::HandleOf(this);
    // Only the sell button has a callback; cancelling runs nothing of this screen. The car is sold
    // in SellConfirmed and not before.
    alert->InitWithTitle("", content, Localization::Get(GarageTexts::SellKey), Localization::Get(JUVAlertView::kCancelCaptionKey),
                         [self](bool) {
                           if (CarGarageDetailView* view = self.Get()) view->SellConfirmed();
                         },
                         nullptr);
  } else {
    // The cast gives the null a type, so that the delegate form of InitWithTitle is the one
    // chosen.
    alert->InitWithTitle("", Localization::Get(GarageTexts::OnlyCarKey), Localization::Get(JUVAlertView::kConfirmCaptionKey), "",
                         static_cast<JUVAlertViewDelegate*>(nullptr));
  }
  alert->ShowWithAnimation(true);
}

// The car is checked again because time has passed since the alert opened. It must be sold before
// ShownUserCar is replaced, since that member is what names the car to sell; afterwards the screen
// holds the player's current car, reloads the garage scene and goes back.
void CarGarageDetailView::SellConfirmed() {
  if (!ShownUserCar) return;
  UserDataManager& store = UserDataManager::SharedInstance();
  store.SellCar(ShownUserCar);
  const std::shared_ptr<User> user = PlayerOrEmpty();
  ShownUserCar = user ? BusinessExtension::UserBusinessExtension::CurrentUserCar(user.get()) : nullptr;
  UnityCommManager::SharedInstance().LoadUnityScene(UnityScenes::kGarage);
  OnBack();
}

// Also called by the race warning, with a null sender, so the sender must stay unused. The
// maintenance screen is initialised and given its car before it is pushed.
void CarGarageDetailView::OnRepair(UIEventButton* /*sender*/) {
  if (!ShownUserCar) return;
  auto* view = NavigationCommander::SharedInstance().UIViewFromClassName<MaintenanceView>(GarageTexts::MaintenanceViewClassName);
  if (!view) return;
  view->Initialize();
  NavigationData data = NavigationData::object();
  data[std::string(GarageTexts::UserCarIDKey)] = ShownUserCar->UserCarID;
  view->LoadWithData(data);
  NavigationCommander::SharedInstance().PushUnityControllerWithScene(UnityScenes::kGarage, true, view, nullptr);
}

void CarGarageDetailView::OnUpgrade(UIEventButton* /*sender*/) { InterfaceSounds::Get().PlayInterfaceSound(); }

void CarGarageDetailView::RushRepair() {
  // The spinner doubles as the mark of a request in progress: while it is up, a second call sends
  // nothing.
  if (!ShownUserCar || spinner_.Get()) return;
  spinner_ = RepairDisplay::ShowSpinner(GarageTexts::RushInProgressKey);
  Handle<CarGarageDetailView> self = ObjectMap::HandleOf(this);
  // One callback serves success and failure, and its generic parameter accepts whatever either of
  // them passes. It only hides the spinner; the repair area changes when RepairsCompleted is
  // notified.
  const auto hide = [self](const auto&) {
    if (CarGarageDetailView* view = self.Get()) RepairDisplay::HideSpinner(view->spinner_);
  };
  VCWebRequests::BuyRushEngine(ShownUserCar, hide, hide);
}

// The cost is worked out at the click, not taken from the label. With 10 gems, a cost of 0 rushes
// at once without asking, a cost of 12 shows the notice about missing gems, and a cost of 10 asks
// for confirmation, since having exactly enough is accepted.
void CarGarageDetailView::OnFinishNow(UIEventButton* /*sender*/) {
  InterfaceSounds::Get().PlayInterfaceSound();
  const std::shared_ptr<UserEngine> engine = ShownUserCar ? ShownUserCar->UserEngine : nullptr;
  const std::shared_ptr<User> user = PlayerOrEmpty();
  if (!engine || !user || spinner_.Get()) return;
  const int32_t cost = Engines::RepairGemCost(*engine);
  if (cost == 0) {
    RushRepair();
    return;
  }
  if (user->Points() < cost) {
    RepairDisplay::ShowNotEnoughCurrency(GarageTexts::NotEnoughGemsKey, JUVAlertView::kCancelCaptionKey);
    return;
  }
  NavigationCommander& navigation = NavigationCommander::SharedInstance();
  auto* content = navigation.UIViewFromClassName<CurrencyConfirmationView>(CurrencyConfirmationView::kClassName);
  auto* alert = navigation.UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
  if (!alert) return;
  if (content) content->InitWithFrame(Localization::Get(GarageTexts::FinishNowKey), std::to_string(cost), true);
  Handle<CarGarageDetailView> self = ObjectMap::HandleOf(this);
  alert->InitWithTitle("", content, Localization::Get(JUVAlertView::kConfirmCaptionKey),
                       Localization::Get(JUVAlertView::kCancelCaptionKey),
                       [self](bool) {
                         if (CarGarageDetailView* view = self.Get()) view->RushRepair();
                       },
                       nullptr);
  alert->ShowWithAnimation(true);
}
