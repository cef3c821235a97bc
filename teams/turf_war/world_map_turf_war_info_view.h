// WorldMapTurfWarInfoView: the world map's side panel in its turf-war and racer-showdown modes.
// For the event's city (or the showdown) it shows the selected leg: number, name and logo, the
// event kind, the player's (team's) rank, the first-place prize and one action fitting the leg
// and the player (race, join a team, ineligible car, claim, results being calculated, ended, the
// start date). For any other city it shows the owning team and, once they arrive, the city's
// event dates and its last result. The world map drives it and wires its buttons; the panel
// observes nothing. Main thread only.
#pragma once

#include <cstdint>

#include "campaign/worldmap/world_map_side_bar_view.h"

class AvatarImageView;
class CarImageView;
class InventoryItemImageView;
class MysteryBoxImageView;
class TurfWarCityDetail;
class TurfWarEventIconView;
class UIEventButton;
class UILabel;
class UISprite;
class VCTurfWarManager;

class WorldMapTurfWarInfoView : public WorldMapSideBarView {
 public:
  COMPONENT_CLONE(WorldMapTurfWarInfoView)

  // Set on the prefab.
  Handle<GameObject> activePanel;
  Handle<GameObject> inactivePanel;
  Handle<UILabel> eventKindLabel;
  Handle<UILabel> teamRankLabel;
  Handle<UILabel> legNumberLabel;
  Handle<UILabel> legNameLabel;
  Handle<TurfWarEventIconView> legIcon;
  // The action set: exactly one shows.
  Handle<UIEventButton> raceButton;
  Handle<UIEventButton> joinTeamButton;
  Handle<UIEventButton> ineligibleCarButton;
  Handle<GameObject> calculatingPanel;
  Handle<UIEventButton> claimButton;
  Handle<GameObject> endedPanel;
  Handle<GameObject> otherPanel;
  Handle<GameObject> startsPanel;
  Handle<UILabel> startsLabel;
  // The prize area.
  Handle<GameObject> itemPrizeGroup;
  Handle<CarImageView> carImage;
  Handle<MysteryBoxImageView> mysteryBoxImage;
  Handle<InventoryItemImageView> inventoryItemImage;
  Handle<GameObject> currencyPrizeGroup;
  Handle<UISprite> currencySprite;
  Handle<UILabel> currencyAmountLabel;
  Handle<UIEventButton> teamRankButton;
  Handle<UIEventButton> prizesButton;
  // The other-city panel.
  Handle<GameObject> loadingGroup;
  Handle<GameObject> detailsGroup;
  Handle<TurfWarEventIconView> cityIcon;
  Handle<UILabel> ownerTeamLabel;
  Handle<AvatarImageView> ownerTeamAvatar;
  Handle<UILabel> datesLabel;
  Handle<UILabel> lastRankLabel;
  Handle<UIEventButton> inactiveTeamRankButton;

  void RemapReferences(const ObjectMap& map) override;

  void ConfigureSideBar(WorldMapManager* manager, int32_t unused) override;
  void SetTurfWarManager(VCTurfWarLoginSource* manager) override;
  void ConfigureActiveTurfWarLeg(const TurfWarEvent& event, const TurfWarEventLeg& leg, int32_t legIndex) override;
  // Shows exactly the given member of the action set (null: none).
  void ShowActiveLegButtonView(Component* view);
  void ShowActiveLegButtonView(GameObject* view);
  void ShowInactiveTurfWarLoading(int32_t campaignOrder) override;
  void ConfigureInactiveTurfWar(const TurfWarCityDetail& detail);
  void HideAll() override;

  VCTurfWarManager* TurfWarManager() const { return manager_; }

 private:
  void ConfigureAction(const TurfWarEvent& event, const TurfWarEventLeg& leg);
  void ConfigurePrize(const TurfWarEvent& event);

  // The store's managers live for the process.
  VCTurfWarManager* manager_ = nullptr;
};

// Registers the panel's prefab at the path the world map's turf-war modes load.
void RegisterWorldMapTurfWarInfoView();
