// The world map's side bars.
#include "campaign/worldmap/world_map_side_bars.h"

#include <memory>
#include <utility>

#include "campaign/campaign_screen_parts.h"
#include "campaign/worldmap/world_map_manager.h"
#include "campaign/worldmap/world_map_neighbours.h"
#include "campaign/worldmap/world_map_texts.h"
#include "dealership/garage/garage_texts.h"
#include "dealership/garage/repair_display.h"
#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "foundation/device_targeting_util.h"
#include "foundation/juv_log.h"
#include "foundation/text_format.h"
#include "foundation/torvik_constants.h"
#include "model/car.h"
#include "model/car_class.h"
#include "model/owned_object_lookups.h"
#include "model/user.h"
#include "model/user_car.h"
#include "player/player_store_texts.h"
#include "player/user_data_manager.h"
#include "race/post_race_services.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "ui/display/image_views.h"
#include "ui/navigation_commander.h"
#include "ui/widgets/ui_difficulty_meter.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

using RepairDisplay::Price;

namespace {

using CampaignScreenParts::Text;

// The text key is the prefix with the index appended, so city 2 reads the key ending in "2". The
// index is not range checked.
std::string CityName(int32_t cityIndex) { return Text((std::string(WorldMapTexts::CityNameKeyPrefix) + std::to_string(cityIndex)).c_str()); }

using CampaignScreenParts::SetLabel;

// Copies the position, changes x and writes it back, so y and z survive. A null widget is skipped,
// which lets callers pass the result of a handle directly.
void SetLocalX(UIWidget* widget, float x) {
  if (!widget) return;
  Vector3 position = widget->transform()->localPosition;
  position.x = x;
  widget->transform()->localPosition = position;
}

// The button's callbacks are replaced by the one manager handler (the manager may go first).
void Wire(UIEventButton* button, WorldMapManager* manager, void (WorldMapManager::*handler)(Component*)) {
  if (!button) return;
  // Clearing first matters because a bar can be configured repeatedly: without it a second
  // configuration would add a second callback and one tap would run the handler twice. With no
  // manager the button is left without callbacks.
  button->OnClickCallback.Clear();
  if (!manager) return;
  // The button holds only a weak reference, checked at tap time. A tap after the manager has gone
  // does nothing, and the button does not keep the manager alive.
  button->OnClickCallback.Add([weak = manager->WeakSelf(), handler](UIEventButton* sender) {
    if (auto alive = weak.lock()) ((*alive)->*handler)(sender);
  });
}

// Goes through the handle on each call, so a button that is not there is passed over.
void SetButtonEnabled(const Handle<UIEventButton>& button, bool enabled) {
  if (UIEventButton* b = button.Get()) b->SetEnabled(enabled);
}

// Null without a signed-in user, and the result of the lookup otherwise; callers must be ready for
// a null car.
std::shared_ptr<UserCar> SelectedUserCar() {
  UserDataManager& store = UserDataManager::SharedInstance();
  const std::shared_ptr<User> user = store.User();
  return user ? store.GetUserCarForUserCarID(user->CurrentUserCarID) : nullptr;
}

// The bonus label shows the amount, or the placeholder with the max-bonus button beside it.
void ShowBonus(UILabel* label, UIEventButton* button, const UIWidget* buttonBackground, int64_t amount,
               bool placeholder) {
  if (label) label->SetText(placeholder ? Text(WorldMapTexts::BonusPlaceholderKey) : Price(amount));
  UIUtilities::SetActive(button ? button->gameObject() : nullptr, placeholder);
  // The placeholder and the button share the line, so the label moves left by the button's width
  // plus the gap: a 40 wide button gives x = -(40 + gap). An actual amount stands alone and
  // returns to x = 0, which also undoes an earlier shift.
  const float width = buttonBackground ? static_cast<float>(buttonBackground->width()) : 0.0f;
  SetLocalX(label, placeholder ? -(width + WorldMapCampaignProgressView::kBonusLabelGap) : 0.0f);
}

}  // namespace

// ---- Campaign progress -------------------------------------------------------------------------

void WorldMapCampaignProgressView::RemapReferences(const ObjectMap& map) {
  // The handles were set on the prefab's objects; when the bar is cloned they have to point at the
  // clone's own widgets. A new handle field needs a line here, or the copy would keep referring to
  // the prefab. The base class remaps its own first.
  WorldMapSideBarView::RemapReferences(map);
  RaceButton = map.Map(RaceButton);
  OpponentAvatar = map.Map(OpponentAvatar);
  OpponentNameLabel = map.Map(OpponentNameLabel);
  RoundLabel = map.Map(RoundLabel);
  DifficultyMeter = map.Map(DifficultyMeter);
  PrizeSection = map.Map(PrizeSection);
  RoundPrizeLabel = map.Map(RoundPrizeLabel);
  BonusLabel = map.Map(BonusLabel);
  MaxBonusButton = map.Map(MaxBonusButton);
  MaxBonusButtonBackground = map.Map(MaxBonusButtonBackground);
  IneligibleSection = map.Map(IneligibleSection);
  IneligibleTitleLabel = map.Map(IneligibleTitleLabel);
  IneligibleClassLabel = map.Map(IneligibleClassLabel);
  ChangeCarButton = map.Map(ChangeCarButton);
  RegisterSection = map.Map(RegisterSection);
  RegisterButton = map.Map(RegisterButton);
}

// Compares the class of the catalogue car behind the player's car with the class the city asks
// for. A multi-class city also accepts ids above 5: there class 6 passes, while class 5 passes
// only if it equals the city's id.
bool WorldMapCampaignProgressView::IsCurrentUserCarEligible(const UserCar& car, const CityMapCampaignInfo& info) {
  const std::shared_ptr<Car> catalogueCar = BusinessExtension::UserCarBusinessExtension::Car(car);
  const std::shared_ptr<CarClass> carClass = catalogueCar ? catalogueCar->CarClass() : nullptr;
  // A car whose catalogue entry or class cannot be found counts as not eligible, so the player is
  // sent to change cars.
  if (!carClass) return false;
  const int32_t id = carClass->CarClassID();
  return id == info.CarClassID || (info.CarClassID == WorldMapTexts::MultiClassCityClassID && id > 5);
}

// Fills the common opponent and round part, then picks exactly one section: wrong car,
// registration, or prize with the race button. Without a manager the bar stays as it was.
void WorldMapCampaignProgressView::ConfigureSideBar(WorldMapManager* manager, int32_t cityIndex) {
  if (!manager) return;
  const CityMapCampaignInfo info = manager->GetCampaignInfoForCity(cityIndex);
  // Read before a section is chosen, because each section's set-up ends by holding its button if
  // this flag is set. It covers a popup that opened before the bar began to listen for the shown
  // notice.
  MaintenancePopupShowing =
      NavigationCommander::SharedInstance().IsControllerOrViewActive(GarageTexts::PostRaceMaintenanceViewClassName);
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  // Only the shown notice is observed anew: a hold a popup shown before this configuration started
  // still ends when the popup hides (or an interstitial ends).
  center.RemoveObserver(this, GarageTexts::MaintenancePopupShownNotification);
  center.AddObserver<&WorldMapCampaignProgressView::OnMaintenancePopupShown>(
      this, GarageTexts::MaintenancePopupShownNotification);
  if (AvatarImageView* avatar = OpponentAvatar.Get()) {
    avatar->SetUserID(info.OpponentName, info.OpponentName, 1, nullptr, TorvikConstants::UserImageType::UserAvatar);
  }
  SetLabel(OpponentNameLabel, info.OpponentName);
  // Rounds count from 0 in the data and from 1 on screen: CurrentRound 0 shows as "1" and gives
  // the meter difficulty 1.
  SetLabel(RoundLabel, std::to_string(info.CurrentRound + 1));
  if (UIDifficultyMeter* meter = DifficultyMeter.Get()) meter->SetDifficulty(info.CurrentRound + 1);
  const std::shared_ptr<UserCar> car = SelectedUserCar();
  // A missing car takes the same path as an ineligible one, since both are settled by choosing
  // another car.
  if (!car) {
    JUVLog::Warning("WorldMapCampaignProgressView: the player has no current car; the wrong-car notice shows");
    ConfigureForIneligibleCar(manager, info);
    return;
  }
  // Class is tested before registration, so an unregistered car of the wrong class leads to the
  // change-car notice and the player is not asked to register a car that could not race here.
  if (!IsCurrentUserCarEligible(*car, info)) {
    ConfigureForIneligibleCar(manager, info);
  } else if (car->NeedsRegistration) {
    ConfigureForRegisterCar(manager);
  } else {
    const std::shared_ptr<Car> catalogueCar = BusinessExtension::UserCarBusinessExtension::Car(*car);
    const std::shared_ptr<CarClass> carClass = catalogueCar ? catalogueCar->CarClass() : nullptr;
    // The raw pointer is valid for the call because the local shared pointer holds the class.
    ConFigureForPrizeInfoView(manager, info, carClass.get());
  }
}

// Disables the section's button while the maintenance popup is up, and listens for the two events
// that may end the hold: the popup hiding or an interstitial closing. Without a popup the button's
// state is left alone and nothing is observed.
void WorldMapCampaignProgressView::HoldWhileMaintenancePopupShows(UIEventButton* button) {
  if (!MaintenancePopupShowing || !button) return;
  button->SetEnabled(false);
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&WorldMapCampaignProgressView::OnButtonsMayReturn>(this, WorldMapTexts::InterstitialClosedNotification);
  center.AddObserver<&WorldMapCampaignProgressView::OnButtonsMayReturn>(
      this, GarageTexts::MaintenancePopupHiddenNotification);
}

void WorldMapCampaignProgressView::ConFigureForPrizeInfoView(WorldMapManager* manager, const CityMapCampaignInfo& info,
                                                             const CarClass* /*carClass*/) {
  // All three sections are set each time, not just the wanted one, since an earlier configuration
  // may have left another showing.
  UIUtilities::SetActive(PrizeSection.Get(), true);
  UIUtilities::SetActive(RegisterSection.Get(), false);
  UIUtilities::SetActive(IneligibleSection.Get(), false);
  SetLabel(RoundPrizeLabel, Price(info.RoundPrize));
  // A bonus of 0 means there is no amount to show, so the placeholder and its explanation button
  // appear instead.
  ShowBonus(BonusLabel.Get(), MaxBonusButton.Get(), MaxBonusButtonBackground.Get(), info.BonusPrize,
            info.BonusPrize == 0);
  Wire(RaceButton.Get(), manager, &WorldMapManager::OnCampaignRaceButton);
  Wire(MaxBonusButton.Get(), manager, &WorldMapManager::OnMaxBonusExplanationButton);
  // Comes last, after the wiring, so the button is ready to work as soon as the hold ends.
  HoldWhileMaintenancePopupShows(RaceButton.Get());
}

void WorldMapCampaignProgressView::ConfigureForIneligibleCar(WorldMapManager* manager, const CityMapCampaignInfo& info) {
  UIUtilities::SetActive(IneligibleSection.Get(), true);
  UIUtilities::SetActive(PrizeSection.Get(), false);
  UIUtilities::SetActive(RegisterSection.Get(), false);
  SetLabel(IneligibleTitleLabel, FormatPlaceholders(Text(WorldMapTexts::WrongCarKey), {CityName(info.CityIndex)}));
  // Yields an empty name for an unknown class and logs the id, so the text can still be formatted
  // with the right number of values.
  const auto className = [](const std::shared_ptr<CarClass>& carClass, int32_t id) {
    if (carClass) return carClass->Name();
    JUVLog::Warning("WorldMapCampaignProgressView: no car class " + std::to_string(id));
    return std::string();
  };
  std::string classes;
  if (info.CarClassID == WorldMapTexts::MultiClassCityClassID) {
    const CarClassStaticDataLibrary& library = StaticDataLibraryManager::SharedInstance().CarClassLibrary();
    std::vector<std::string> names;
    for (const int32_t id : WorldMapTexts::MultiClassIDs) names.push_back(className(library.GetCarClassByCarClassID(id), id));
    // The text takes four names, so MultiClassIDs must hold at least four entries. Unknown classes
    // keep their place as empty strings, which keeps the indexes aligned.
    classes = FormatPlaceholders(Text(WorldMapTexts::MultiClassKey), {names[0], names[1], names[2], names[3]});
  } else {
    classes = FormatPlaceholders(
        Text(WorldMapTexts::OneClassKey),
        {className(StaticDataManager::SharedInstance().GetCarClassWithClassID(info.CarClassID), info.CarClassID)});
  }
  SetLabel(IneligibleClassLabel, classes);
  Wire(ChangeCarButton.Get(), manager, &WorldMapManager::OnChangeCarButton);
  HoldWhileMaintenancePopupShows(ChangeCarButton.Get());
}

// Reached only for a car that already passed the class test. The section has no texts to fill,
// just its button.
void WorldMapCampaignProgressView::ConfigureForRegisterCar(WorldMapManager* manager) {
  UIUtilities::SetActive(RegisterSection.Get(), true);
  UIUtilities::SetActive(PrizeSection.Get(), false);
  UIUtilities::SetActive(IneligibleSection.Get(), false);
  Wire(RegisterButton.Get(), manager, &WorldMapManager::OnRegisterCarButton);
  HoldWhileMaintenancePopupShows(RegisterButton.Get());
}

// Disables the three main buttons, including those in hidden sections, so it need not know which
// section shows. The max-bonus button stays usable.
void WorldMapCampaignProgressView::DisableButtons() {
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  // The shown notice is no longer needed once the buttons are off; ConfigureSideBar observes it
  // anew. The hidden notice is observed instead, as the signal that can bring the buttons back.
  center.RemoveObserver(this, GarageTexts::MaintenancePopupShownNotification);
  for (const auto* button : {&RaceButton, &ChangeCarButton, &RegisterButton}) SetButtonEnabled(*button, false);
  center.AddObserver<&WorldMapCampaignProgressView::OnButtonsMayReturn>(
      this, GarageTexts::MaintenancePopupHiddenNotification);
}

void WorldMapCampaignProgressView::EnableButtons() {
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  // Both release signals are dropped before the buttons return, so a later popup or interstitial
  // closing does not call back into a bar that is no longer held.
  center.RemoveObserver(this, WorldMapTexts::InterstitialClosedNotification);
  center.RemoveObserver(this, GarageTexts::MaintenancePopupHiddenNotification);
  for (const auto* button : {&RaceButton, &ChangeCarButton, &RegisterButton}) SetButtonEnabled(*button, true);
}

// ---- Campaign complete and future city ---------------------------------------------------------

void WorldMapCampaignCompleteView::RemapReferences(const ObjectMap& map) {
  WorldMapSideBarView::RemapReferences(map);
  Trophy = map.Map(Trophy);
}

void WorldMapCampaignCompleteView::ConfigureSideBar(WorldMapManager* /*manager*/, int32_t cityIndex) {
  const auto& palette = TorvikConstants::Palette();
  // The palette is indexed by city. An index outside it is logged and the trophy keeps the colour
  // it has; the sign is tested before the conversion to an unsigned index.
  if (cityIndex < 0 || static_cast<size_t>(cityIndex) >= palette.size()) {
    JUVLog::Warning("WorldMapCampaignCompleteView: no colour for city " + std::to_string(cityIndex));
    return;
  }
  SetTrophyColor(palette[static_cast<size_t>(cityIndex)]);
}

void WorldMapCampaignCompleteView::SetTrophyColor(Color color) {
  if (UIWidget* trophy = Trophy.Get()) trophy->color = color;
}

void WorldMapFutureCampaignView::RemapReferences(const ObjectMap& map) {
  WorldMapSideBarView::RemapReferences(map);
  UnlockMessageLabel = map.Map(UnlockMessageLabel);
}

void WorldMapFutureCampaignView::ConfigureSideBar(WorldMapManager* /*manager*/, int32_t cityIndex) {
  // Names the city before this one and then this one: index 3 gives the names of cities 2 and 3.
  // The index should be at least 1, as city 0 has no predecessor.
  SetLabel(UnlockMessageLabel,
           FormatPlaceholders(Text(WorldMapTexts::UnlockMessageKey), {CityName(cityIndex - 1), CityName(cityIndex)}));
}

// ---- Multiplayer and drivers' challenge ---------------------------------------------------------

void WorldMapMultiplayerSideBar::RemapReferences(const ObjectMap& map) {
  WorldMapSideBarView::RemapReferences(map);
  RaceButton = map.Map(RaceButton);
}

void WorldMapMultiplayerSideBar::ConfigureSideBar(WorldMapManager* manager, int32_t /*cityIndex*/) {
  // The race button is all this bar has to set up; it is the same for every city, so the index is
  // unused.
  Wire(RaceButton.Get(), manager, &WorldMapManager::OnMultiplayerButtonRace);
}

void WorldMapDriversChallengeSideBar::RemapReferences(const ObjectMap& map) {
  WorldMapSideBarView::RemapReferences(map);
  CompletedSection = map.Map(CompletedSection);
  ActiveSection = map.Map(ActiveSection);
  StageLabel = map.Map(StageLabel);
  ChallengeCarLabel = map.Map(ChallengeCarLabel);
  PrizeLabel = map.Map(PrizeLabel);
  RaceButton = map.Map(RaceButton);
}

void WorldMapDriversChallengeSideBar::ConfigureSideBar(WorldMapManager* manager, int32_t /*cityIndex*/) {
  // Wired before the early return below, so the race button also answers when the challenge is
  // complete or no information is available.
  Wire(RaceButton.Get(), manager, &WorldMapManager::OnDriversChallengeRaceButton);
  const std::optional<DriversChallengeInfo> info =
      ServiceSlot<IDriversChallengeManager>::Get().GetDriversChallengeCurrentChallengeInfo();
  if (!info) JUVLog::Warning("WorldMapDriversChallengeSideBar: no current drivers' challenge");
  // Missing information counts as not complete: the active section shows, and its labels keep
  // their previous contents because the method returns before filling them.
  const bool complete = info && info->Complete;
  UIUtilities::SetActive(CompletedSection.Get(), complete);
  UIUtilities::SetActive(ActiveSection.Get(), !complete);
  if (complete || !info) return;
  SetLabel(StageLabel, std::to_string(info->StageNumber));
  const std::shared_ptr<Car> car = StaticDataManager::SharedInstance().CarByCarID(info->CarID);
  // An unknown car id clears the label, so the name of an earlier challenge's car does not remain.
  SetLabel(ChallengeCarLabel, car ? car->Model() : std::string());
  SetLabel(PrizeLabel, Price(info->Prize()));
}

// ---- Shipyard ---------------------------------------------------------------------------------

void WorldMapShipyardSidebar::RemapReferences(const ObjectMap& map) {
  WorldMapSideBarView::RemapReferences(map);
  Background = map.Map(Background);
  GoButton = map.Map(GoButton);
  SaleRibbon = map.Map(SaleRibbon);
  SaleLabel = map.Map(SaleLabel);
  TokenRibbon = map.Map(TokenRibbon);
  TokenLabel = map.Map(TokenLabel);
  RibbonTable = map.Map(RibbonTable);
}

void WorldMapShipyardSidebar::ConfigureSideBar(WorldMapManager* manager, int32_t cityIndex,
                                               std::vector<WorldMapMysteryBoxSale> sales) {
  // The sales must be stored before forwarding, because the other overload refreshes the ribbons
  // from them. Calling that overload directly reuses the sales of the last call.
  Sales = std::move(sales);
  ConfigureSideBar(manager, cityIndex);
}

void WorldMapShipyardSidebar::ConfigureSideBar(WorldMapManager* manager, int32_t /*cityIndex*/) {
  if (UIEventButton* go = GoButton.Get()) {
    // Removes just the callback this bar added, by its token, and leaves other listeners on the
    // button in place; Wire, by contrast, clears them all. The token is then reset, so a
    // configuration without a manager cannot leave a used one behind.
    if (goToken_) go->OnClickCallback.Remove(*goToken_);
    goToken_.reset();
    if (manager) {
      goToken_ = go->OnClickCallback.Add([weak = manager->WeakSelf()](UIEventButton* sender) {
        if (auto alive = weak.lock()) (*alive)->OnShipyardGoButton(sender);
      });
    }
  }
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  // Removing all of this bar's observers before adding the one keeps repeated configurations from
  // stacking refreshes.
  center.RemoveObserver(this);
  center.AddObserver<&WorldMapShipyardSidebar::OnPropertyChanged>(this, PlayerStoreTexts::UserDataChangedNotification);
  // Only x is used later. Reading it again on a later configuration does no harm, since the
  // repositioning changes y and z but leaves x as it was.
  if (UITable* table = RibbonTable.Get()) RibbonTableStart = table->transform()->localPosition;
  UpdateRibbonTable();
  if (UITexture* background = Background.Get()) {
    const std::string path = std::string(WorldMapTexts::ShipyardPictureFolder) +
                             (DeviceTargetingUtil::DeviceHasLowMemory() ? WorldMapTexts::MapPictureLowMemorySuffix
                                                                        : WorldMapTexts::MapPictureNormalSuffix) +
                             WorldMapTexts::ShipyardPictureName;
    // The path joins the folder, a suffix chosen by device memory and the picture name. It is
    // checked before loading, so a missing picture leaves the current texture in place.
    if (Resources::HasAsset(path)) {
      background->mainTexture = Resources::Load<Texture2D>(path);
    } else {
      JUVLog::Warning("WorldMapShipyardSidebar: no picture at " + path);
    }
  }
}

// Token counts can change while the bar is open, so any change of user data recomputes both
// ribbons.
void WorldMapShipyardSidebar::OnPropertyChanged(const NSNotification& /*notification*/) { UpdateRibbonTable(); }

void WorldMapShipyardSidebar::UpdateRibbonTable() {
  // No tokens hide the ribbon, one token uses the singular text, and 3 tokens put "3" into the
  // plural text. The label is left alone while its ribbon is hidden.
  const int32_t tokens = WorldMapMysteryBoxes::Get().TotalMysteryBoxTokens();
  UIUtilities::SetActive(TokenRibbon.Get(), tokens >= 1);
  if (tokens >= 1) {
    SetLabel(TokenLabel, tokens == 1 ? Text(WorldMapTexts::OneTokenKey)
                                     : FormatPlaceholders(Text(WorldMapTexts::TokensKey), {std::to_string(tokens)}));
  }
  UIUtilities::SetActive(SaleRibbon.Get(), !Sales.empty());
  // A single sale is described by its value and name; two or more share one general text, as the
  // ribbon has room for one line.
  if (Sales.size() == 1) {
    SetLabel(SaleLabel, FormatPlaceholders(Text(WorldMapTexts::OneSaleKey), {std::to_string(Sales.front().Value), Sales.front().Name}));
  } else if (Sales.size() > 1) {
    SetLabel(SaleLabel, Text(WorldMapTexts::SeveralSalesKey));
  }
  UITable* table = RibbonTable.Get();
  if (!table) return;
  // Cleared first so that one callback remains however often the ribbons are refreshed. It
  // captures a handle rather than this, because the table may report after the bar has been
  // destroyed.
  table->onReposition.clear();
  const Handle<WorldMapShipyardSidebar> self = ObjectMap::HandleOf(this);
  table->onReposition.push_back([self] {
    if (WorldMapShipyardSidebar* bar = self.Get()) bar->TableRepositioned();
  });
  // In NGUI this flag asks for a layout on a later update instead of doing it at once. The ribbons
  // are switched on or off before it, and the bounds are measured only in the callback, when the
  // new layout is in place.
  table->repositionNow = true;
}

void WorldMapShipyardSidebar::TableRepositioned() {
  UITable* table = RibbonTable.Get();
  if (!table) return;
  // Measures the ribbons after layout and sets the table's y to half their height: contents 80
  // high give y = 40, and 40 high give 20. The block so stays centred whether one ribbon shows or
  // two.
  const Bounds bounds = NGUIMath::CalculateRelativeWidgetBounds(table->transform());
  table->transform()->localPosition = {RibbonTableStart.x, bounds.size().y / 2.0f, 0.0f};
}
