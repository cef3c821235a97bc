// The drivers'-challenge panel of the race lobby.
#include "campaign/worldmap/world_map_drivers_challenge_lobby.h"

#include <memory>
#include <optional>

#include "app/loading/loading_unity_overlay_view.h"
#include "campaign/campaign_screen_parts.h"
#include "campaign/worldmap/world_map_texts.h"
#include "dealership/garage/repair_display.h"
#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/juv_log.h"
#include "lobby/results/results_prefabs.h"
#include "model/car.h"
#include "model/car_class.h"
#include "model/owned_object_lookups.h"
#include "model/user.h"
#include "model/user_business_extension.h"
#include "model/user_car.h"
#include "player/user_data_manager.h"
#include "race/post_race_services.h"
#include "staticdata/static_data_manager.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/interface_sounds.h"
#include "ui/navigation_commander.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace {

using CampaignScreenParts::SetLabel;

}  // namespace

// Shows the current drivers' challenge in the race lobby and passes the player's taps on.
// RegisterWorldMapDriversChallengeLobby registers a builder that creates the widgets and stores
// their handles on the panel; RemapReferences passes those handles through an object map, after
// the base class has done its own. GetUIComponents then connects the buttons, and
// ShowChallengeInfo fills the labels from the challenge manager, the static data and the player's
// car. The race itself is started by a callback that the panel's owner must set, since the panel
// holds only that function.
void WorldMapDriversChallengeLobby::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  CompletedSection = map.Map(CompletedSection);
  ActiveSection = map.Map(ActiveSection);
  StageLabel = map.Map(StageLabel);
  ChallengeCarLabel = map.Map(ChallengeCarLabel);
  PrizeLabel = map.Map(PrizeLabel);
  WinPrizeLabel = map.Map(WinPrizeLabel);
  BackButton = map.Map(BackButton);
  RaceButton = map.Map(RaceButton);
  MaxBonusButton = map.Map(MaxBonusButton);
  MaxBonusButtonBackground = map.Map(MaxBonusButtonBackground);
}

void WorldMapDriversChallengeLobby::GetUIComponents() {
  UIView::GetUIComponents();
  screenName_ = Localization::Get(WorldMapTexts::DriversChallengeLoadingKey);
  const Handle<WorldMapDriversChallengeLobby> self = ObjectMap::HandleOf(this);
  const auto wire = [&self](UIEventButton* button, void (WorldMapDriversChallengeLobby::*handler)(Component*)) {
    if (!button) return;
    // Earlier handlers are cleared first, so running GetUIComponents again does not make one tap
    // fire twice.
    button->OnClickCallback.Clear();
    // The click handler keeps a handle, not a pointer, so a tap that arrives after the panel has
    // gone is ignored.
    button->OnClickCallback.Add([self, handler](UIEventButton* sender) {
      if (WorldMapDriversChallengeLobby* panel = self.Get()) (panel->*handler)(sender);
    });
  };
  wire(BackButton.Get(), &WorldMapDriversChallengeLobby::OnBackButtonPressed);
  wire(RaceButton.Get(), &WorldMapDriversChallengeLobby::OnRaceButtonPressed);
  wire(MaxBonusButton.Get(), &WorldMapDriversChallengeLobby::OnMaxBonusExplanationButton);
}

void WorldMapDriversChallengeLobby::ShowChallengeInfo() {
  // The shared loading overlay is taken down first, ahead of the early return below, so it also
  // goes away when there is no challenge to show.
  if (GameObject* shared = SharedLoadingOverlay().Get()) {
    if (auto* overlay = shared->GetComponent<LoadingUnityOverlayView>()) {
      overlay->CleanUp();
      overlay->Hide();
    }
  }
  const std::optional<DriversChallengeInfo> info =
      ServiceSlot<IDriversChallengeManager>::Get().GetDriversChallengeCurrentChallengeInfo();
  // A missing challenge is treated like a finished one. The early return on complete is also what
  // allows info to be read without a check further down.
  const bool complete = !info || info->Complete;
  if (!info) JUVLog::Warning("WorldMapDriversChallengeLobby: no current drivers' challenge");
  UIUtilities::SetActive(CompletedSection.Get(), complete);
  UIUtilities::SetActive(ActiveSection.Get(), !complete);
  if (complete) return;
  SetLabel(StageLabel, std::to_string(info->StageNumber));
  const std::shared_ptr<Car> challengeCar = StaticDataManager::SharedInstance().CarByCarID(info->CarID);
  // A car ID that the static data does not know leaves the label empty.
  SetLabel(ChallengeCarLabel, challengeCar ? challengeCar->Model() : std::string());
  SetLabel(PrizeLabel, RepairDisplay::Price(info->Prize()));
  const int32_t wins = BusinessExtension::ExtraLoginInfoBusinessExtension::DpWins();
  // The comparison is strict: with a limit of 5, the fifth win still shows a prize, and the sixth
  // brings up the notice.
  const bool maxed = wins > StaticDataManager::SharedInstance().GameSettings().DailyWinLimit;
  UILabel* label = WinPrizeLabel.Get();
  if (maxed) {
    if (label) label->SetText(Localization::Get(WorldMapTexts::BonusPlaceholderKey));
  } else {
    UserDataManager& store = UserDataManager::SharedInstance();
    const std::shared_ptr<User> user = store.User();
    // Each lookup in this chain may come back empty, from the user to the car class, and each
    // passes null on to the next. A gap anywhere ends as a prize of 0.
    const std::shared_ptr<UserCar> car = user ? store.GetUserCarForUserCarID(user->CurrentUserCarID) : nullptr;
    const std::shared_ptr<Car> catalogueCar = car ? BusinessExtension::UserCarBusinessExtension::Car(*car) : nullptr;
    const std::shared_ptr<CarClass> carClass = catalogueCar ? catalogueCar->CarClass() : nullptr;
    if (label) label->SetText(RepairDisplay::Price(carClass ? carClass->WinPrize() : 0));
  }
  UIEventButton* button = MaxBonusButton.Get();
  // The explanation button appears only together with the notice it explains.
  UIUtilities::SetActive(button ? button->gameObject() : nullptr, maxed);
  if (label) {
    const UIWidget* background = MaxBonusButtonBackground.Get();
    Vector3 position = label->transform()->localPosition;
    // Moves the notice left to make room for the button: a background 40 wide plus the gap of 10
    // gives x = -50. The prize text goes back to 0. Since x is set outright and not shifted,
    // repeated calls do not make the label drift.
    position.x = maxed ? -((background ? static_cast<float>(background->width()) : 0.0f) + kWinPrizeGap) : 0.0f;
    label->transform()->localPosition = position;
  }
}

void WorldMapDriversChallengeLobby::OnBackButtonPressed(Component* /*sender*/) {
  InterfaceSounds::Get().PlayInterfaceSoundBackwards();
  NavigationCommander::SharedInstance().PerformPop();
}

void WorldMapDriversChallengeLobby::OnRaceButtonPressed(Component* /*sender*/) {
  InterfaceSounds::Get().PlayInterfaceSound();
  // A tap during a modal animation still plays its sound but starts no race.
  if (NavigationCommander::SharedInstance().IsModalAnimating) return;
  // Until SetStartRaceCallback has been given a function, the button has no further effect.
  if (startRace_) startRace_();
}

void WorldMapDriversChallengeLobby::OnMaxBonusExplanationButton(Component* /*sender*/) {
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
      NavigationCommander::kAlertViewClassName);
  if (!alert) return;
  // Both callbacks are empty because the alert only informs; no answer comes back to the panel.
  alert->InitWithTitle("", Localization::Get(WorldMapTexts::MaxBonusExplanationKey), Localization::Get(WorldMapTexts::ConfirmKey), "",
                       AlertCallback{}, AlertCallback{});
  alert->ShowWithAnimation(true);
}

namespace {

using namespace ResultsPrefabParts;

// Only the stage, car and prize widgets and the max-bonus button hang under ActiveSection. Back
// and race sit on the root, so switching between the two sections leaves them in view.
void BuildDriversChallengeLobby(GameObject& root) {
  auto* panel = root.AddComponent<WorldMapDriversChallengeLobby>();
  Picture(root, "Background", "world_map_side_bar", 320.0f, 520.0f, 20);
  GameObject* completed = Node(root, "CompletedSection");
  panel->CompletedSection = completed->handle();
  Widget<UILabel>(*completed, "Label", 290.0f, 60.0f, 22);
  GameObject* active = Node(root, "ActiveSection");
  panel->ActiveSection = active->handle();
  panel->StageLabel = ObjectMap::HandleOf(Widget<UILabel>(*active, "Stage", 290.0f, 30.0f, 22, {0.0f, 160.0f, 0.0f}));
  panel->ChallengeCarLabel = ObjectMap::HandleOf(Widget<UILabel>(*active, "ChallengeCar", 290.0f, 30.0f, 22, {0.0f, 120.0f, 0.0f}));
  panel->PrizeLabel = ObjectMap::HandleOf(Widget<UILabel>(*active, "Prize", 290.0f, 30.0f, 22, {0.0f, 80.0f, 0.0f}));
  panel->WinPrizeLabel = ObjectMap::HandleOf(Widget<UILabel>(*active, "WinPrize", 150.0f, 30.0f, 22, {0.0f, 40.0f, 0.0f}));
  UIEventButton* maxBonus = TapButton(*active, "MaxBonusButton", 40.0f, 40.0f, {110.0f, 40.0f, 0.0f});
  panel->MaxBonusButton = ObjectMap::HandleOf(maxBonus);
  // Stored as a plain widget because ShowChallengeInfo needs nothing but its width, to place the
  // win prize label.
  panel->MaxBonusButtonBackground = ObjectMap::HandleOf(static_cast<UIWidget*>(maxBonus->backgroundSprite.Get()));
  panel->BackButton = ObjectMap::HandleOf(TapButton(root, "BackButton", 120.0f, 50.0f, {-80.0f, -210.0f, 0.0f}));
  panel->RaceButton = ObjectMap::HandleOf(TapButton(root, "RaceButton", 140.0f, 56.0f, {80.0f, -210.0f, 0.0f}));
}

}  // namespace

void RegisterWorldMapDriversChallengeLobby() {
  // A second call finds the prefab registered and leaves it alone.
  if (Resources::HasPrefab(WorldMapDriversChallengeLobby::kPrefabPath)) return;
  Resources::RegisterPrefab(WorldMapDriversChallengeLobby::kPrefabPath, BuildDriversChallengeLobby);
}
