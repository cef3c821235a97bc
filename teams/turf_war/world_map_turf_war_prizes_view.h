// The prizes of a turf-war event's city: the perk, the owner, the grand prize, the prize tiers and
// one action fitting the event's state and the player. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/math.h"
#include "foundation/unity_timer.h"
#include "engine/game_object.h"
#include "teams/turf_war/world_map_turf_war_screen.h"

// The header uses these types only through handles, pointers and references, so their names are
// enough here; a source file that calls their members has to include the full definitions.
class AvatarImageView;
class CarImageView;
class IInventoryItemMysteryBoxListable;
class InventoryItemImageView;
class MysteryBoxImageView;
class TurfWarCity;
class TurfWarEvent;
class UIEventButton;
class UILabel;
class UIPanel;
class UITable;
class VCTurfWarClaimHandler;
class VCTurfWarLeaderboardPrizesDataSource;

class WorldMapTurfWarPrizesView : public WorldMapTurfWarScreen {
 public:
  COMPONENT_CLONE(WorldMapTurfWarPrizesView)
  WorldMapTurfWarPrizesView();
  // Holding a unique_ptr deletes the implicit copy constructor, so the copy is declared by hand.
  WorldMapTurfWarPrizesView(const WorldMapTurfWarPrizesView& other);
  // The destructor is declared here and defined elsewhere because destroying prizes_ needs the
  // complete type of the data source, which this header only names.
  ~WorldMapTurfWarPrizesView() override;

  void LoadWithData(const NavigationData& data) override;
  void GetUIComponents() override;
  using JUVBaseModalController::Initialize;
  // The using line above keeps the base's other Initialize overloads visible, which this
  // declaration would otherwise hide by name.
  void Initialize() override;
  void ViewDidLoad() override;
  void OnDestroy() override;

  void ConfigureView();
  void DisableButtons();
  void ConfigureLiveActionButton();
  void ConfigureClaimButton();
  void CheckCarEligibility(const NSNotification& notification);
  void TurfWarUpdate(const NSNotification& notification);
  void OnRace();
  void OnJoinTeam();
  void OnInelgibleCar(UIEventButton* sender);
  void OnClaim();
  void SeePrizeCarClicked();
  void TimedDismiss();

  const std::shared_ptr<TurfWarEvent>& Event() const { return event_; }
  const std::shared_ptr<TurfWarCity>& City() const { return city_; }
  // Reads the timer token itself, so no separate flag can disagree with it.
  bool DismissPending() const { return static_cast<bool>(dismissTimer_); }
  // Borrowed pointer: prizes_ keeps the ownership, and the result is null while it holds nothing.
  VCTurfWarLeaderboardPrizesDataSource* PrizesDataSource() const { return prizes_.get(); }

  Handle<UIPanel> ListPanel;
  Handle<UITable> Table;
  Handle<UILabel> OwnerLabel;
  Handle<UILabel> PerkLabel;
  Handle<AvatarImageView> OwnerAvatar;
  Handle<InventoryItemImageView> ItemPrize;
  Handle<MysteryBoxImageView> MysteryBoxPrize;
  Handle<UILabel> GrandPrizeName;
  Handle<GameObject> CarGroup;
  Handle<UIEventButton> SeePrizeCarButton;
  Handle<CarImageView> CarImage;
  Handle<UIEventButton> RaceButton;
  Handle<UIEventButton> JoinTeamButton;
  Handle<UIEventButton> IneligibleButton;
  Handle<GameObject> CheckingIndicator;
  Handle<GameObject> NoActionPanel;
  Handle<GameObject> CalculatingPanel;
  Handle<UIEventButton> ClaimButton;

 protected:
  // ResizeList in the base calls this after listWidth_ has its new value. The first call comes
  // from inside FollowScreenSize, so an override can't count on steps that follow that call.
  void ListResized() override;

 private:
  // The prefab puts the action buttons under group objects that start inactive, so activating a
  // button alone would leave it hidden.
  void ShowGroupOf(const Handle<UIEventButton>& button);
  void StartDismissTimer();
  // The grand prize of the prize board of the event and this city; none without either.
  std::shared_ptr<IInventoryItemMysteryBoxListable> GrandPrize(const TurfWarEvent* event) const;

  std::unique_ptr<VCTurfWarLeaderboardPrizesDataSource> prizes_;
  std::shared_ptr<TurfWarEvent> event_;
  std::shared_ptr<TurfWarCity> city_;
  std::shared_ptr<VCTurfWarClaimHandler> claimHandler_;
  UnityTimerToken dismissTimer_;
  bool observing_ = false;
};
