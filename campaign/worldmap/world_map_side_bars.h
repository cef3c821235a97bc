// The world map's side bars, one per mode, each filled by ConfigureSideBar for the shown city and
// wiring its buttons back into the WorldMapManager: the campaign progress bar (opponent, round,
// prizes, or registration, or the wrong-class notice), the complete and future-city bars, the
// multiplayer and drivers'-challenge bars and the shipyard bar with its token and sale ribbons.
// While the post-race maintenance popup shows, the progress bar's action buttons stay off until
// the popup hides or an interstitial ends. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "campaign/worldmap/world_map_neighbours.h"
#include "campaign/worldmap/world_map_side_bar_view.h"
#include "engine/color.h"
#include "engine/math.h"

class AvatarImageView;
class CarClass;
class GameObject;
class UIDifficultyMeter;
class UIEventButton;
class UILabel;
class UITable;
class UITexture;
class UIWidget;
class UserCar;
struct CityMapCampaignInfo;

class WorldMapCampaignProgressView : public WorldMapSideBarView {
 public:
  COMPONENT_CLONE(WorldMapCampaignProgressView)
  static constexpr float kBonusLabelGap = 10.0f;

  Handle<UIEventButton> RaceButton;
  Handle<AvatarImageView> OpponentAvatar;
  Handle<UILabel> OpponentNameLabel;
  Handle<UILabel> RoundLabel;
  Handle<UIDifficultyMeter> DifficultyMeter;
  Handle<GameObject> PrizeSection;
  Handle<UILabel> RoundPrizeLabel;
  Handle<UILabel> BonusLabel;
  Handle<UIEventButton> MaxBonusButton;
  Handle<UIWidget> MaxBonusButtonBackground;
  Handle<GameObject> IneligibleSection;
  Handle<UILabel> IneligibleTitleLabel;
  Handle<UILabel> IneligibleClassLabel;
  Handle<UIEventButton> ChangeCarButton;
  Handle<GameObject> RegisterSection;
  Handle<UIEventButton> RegisterButton;
  // Set while the post-race maintenance popup shows.
  bool MaintenancePopupShowing = false;

  void RemapReferences(const ObjectMap& map) override;
  void ConfigureSideBar(WorldMapManager* manager, int32_t cityIndex) override;
  // Class 6 admits every class from 6 up; other cities their own class only.
  static bool IsCurrentUserCarEligible(const UserCar& car, const CityMapCampaignInfo& info);
  void ConFigureForPrizeInfoView(WorldMapManager* manager, const CityMapCampaignInfo& info, const CarClass* carClass);
  void ConfigureForIneligibleCar(WorldMapManager* manager, const CityMapCampaignInfo& info);
  void ConfigureForRegisterCar(WorldMapManager* manager);
  void EnableButtons();
  void DisableButtons();

 private:
  void OnMaintenancePopupShown(const NSNotification&) { DisableButtons(); }
  void OnButtonsMayReturn(const NSNotification&) { EnableButtons(); }
  // Off until the maintenance popup hides (or an interstitial ends) when the popup shows now.
  void HoldWhileMaintenancePopupShows(UIEventButton* button);
};

class WorldMapCampaignCompleteView : public WorldMapSideBarView {
 public:
  COMPONENT_CLONE(WorldMapCampaignCompleteView)
  Handle<UIWidget> Trophy;

  void RemapReferences(const ObjectMap& map) override;
  void ConfigureSideBar(WorldMapManager* manager, int32_t cityIndex) override;
  void SetTrophyColor(Color color);
};

class WorldMapFutureCampaignView : public WorldMapSideBarView {
 public:
  COMPONENT_CLONE(WorldMapFutureCampaignView)
  Handle<UILabel> UnlockMessageLabel;

  void RemapReferences(const ObjectMap& map) override;
  void ConfigureSideBar(WorldMapManager* manager, int32_t cityIndex) override;
};

class WorldMapCampaignChangeCarView : public WorldMapSideBarView {
 public:
  COMPONENT_CLONE(WorldMapCampaignChangeCarView)
};

class WorldMapMultiplayerSideBar : public WorldMapSideBarView {
 public:
  COMPONENT_CLONE(WorldMapMultiplayerSideBar)
  Handle<UIEventButton> RaceButton;

  void RemapReferences(const ObjectMap& map) override;
  void ConfigureSideBar(WorldMapManager* manager, int32_t cityIndex) override;
};

class WorldMapDriversChallengeSideBar : public WorldMapSideBarView {
 public:
  COMPONENT_CLONE(WorldMapDriversChallengeSideBar)
  Handle<GameObject> CompletedSection;
  Handle<GameObject> ActiveSection;
  Handle<UILabel> StageLabel;
  Handle<UILabel> ChallengeCarLabel;
  Handle<UILabel> PrizeLabel;
  Handle<UIEventButton> RaceButton;

  void RemapReferences(const ObjectMap& map) override;
  void ConfigureSideBar(WorldMapManager* manager, int32_t cityIndex) override;
};

class WorldMapShipyardSidebar : public WorldMapSideBarView {
 public:
  COMPONENT_CLONE(WorldMapShipyardSidebar)
  Handle<UITexture> Background;
  Handle<UIEventButton> GoButton;
  Handle<GameObject> SaleRibbon;
  Handle<UILabel> SaleLabel;
  Handle<GameObject> TokenRibbon;
  Handle<UILabel> TokenLabel;
  Handle<UITable> RibbonTable;
  std::vector<WorldMapMysteryBoxSale> Sales;
  Vector3 RibbonTableStart{};

  void RemapReferences(const ObjectMap& map) override;
  void ConfigureSideBar(WorldMapManager* manager, int32_t cityIndex) override;
  void ConfigureSideBar(WorldMapManager* manager, int32_t cityIndex, std::vector<WorldMapMysteryBoxSale> sales);
  void UpdateRibbonTable();
  void OnPropertyChanged(const NSNotification& notification);
  void TableRepositioned();

 private:
  std::optional<uint64_t> goToken_;
};
