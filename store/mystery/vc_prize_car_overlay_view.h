// VCPrizeCarOverlayView: the overlay over the 3D car that presents a turf-war city's grand-prize
// car: up to three feature lines of the car and the line that tells which leaderboard rank wins
// it. The turf-war prize and leaderboard screens open it by class name with the event's manager,
// the event, the city and the prize car's listing; its back button returns to the world map with
// that city's prizes. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/game_object.h"
#include "ui/screens/juv_base_overlay_view.h"

class IInventoryItemTurfWarRewardCarListable;
class TurfWarCity;
class TurfWarEvent;
class UIEventButton;
class UILabel;
class VCTurfWarManager;

class VCPrizeCarOverlayView : public JUVBaseOverlayView {
 public:
  COMPONENT_CLONE(VCPrizeCarOverlayView)

  // Set in the prefab.
  std::array<Handle<GameObject>, 3> FeatureRows;
  std::array<Handle<UILabel>, 3> FeatureLabels;
  Handle<UILabel> RankLabel;
  Handle<UIEventButton> BackButton;
  Handle<GameObject> FeaturesGroup;

  void GetUIComponents() override;
  void RemapReferences(const ObjectMap& map) override;
  void Initialize() override {}
  // A missing entry, or one of another type, counts as none: without the listing no features,
  // without the event or the city rank 0, without the manager the solo wording.
  void LoadWithData(const NavigationData& data) override;
  void OnBackClicked(Component* sender);

  // The largest rank bound of the event city's tiers, walked in order while their bounds grow,
  // whose rewards hold a reward car; 0 without one.
  static int32_t WinningRank(const TurfWarEvent* event, const TurfWarCity* city);

 private:
  void ShowFeatures();
  void ShowRank();

  std::shared_ptr<VCTurfWarManager> manager_;
  std::shared_ptr<TurfWarEvent> event_;
  std::shared_ptr<TurfWarCity> city_;
  std::shared_ptr<IInventoryItemTurfWarRewardCarListable> listable_;
  uint64_t backToken_ = 0;
};

// The overlay's registry row and prefab (not a link target).
void RegisterPrizeCarOverlayView();
