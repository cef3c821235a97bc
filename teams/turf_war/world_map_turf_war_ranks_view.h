// The ranking of the teams in a turf-war city for the current or the previous event. Main thread
// only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "teams/turf_war/world_map_turf_war_screen.h"

class TurfWarCity;
class TurfWarEvent;
class UILabel;
class UIPanel;
class UIScrollView;
class UITable;
class VCTurfWarLeaderboardRankingDataSource;

// Adds a team list to the shared turf-war screen. The base supplies the manager, the back action
// and the list width, and calls ListResized when that width is worked out again.
class WorldMapTurfWarRanksView : public WorldMapTurfWarScreen {
 public:
  COMPONENT_CLONE(WorldMapTurfWarRanksView)
  WorldMapTurfWarRanksView();
  WorldMapTurfWarRanksView(const WorldMapTurfWarRanksView& other);
  // Defined in the source file, where the data source held by ranking_ is a complete type.
  ~WorldMapTurfWarRanksView() override;

  void LoadWithData(const NavigationData& data) override;
  void GetUIComponents() override;
  using JUVBaseModalController::Initialize;
  void Initialize() override;
  void ViewDidLoad() override;
  void OnDestroy() override;

  void Refresh();
  void TurfWarUpdate(const NSNotification& notification);
  static std::string TurfWarEventDateSpan(const TurfWarEvent& event);

  const std::shared_ptr<TurfWarEvent>& Event() const { return event_; }
  const std::shared_ptr<TurfWarCity>& City() const { return city_; }
  bool PreviousEvent() const { return previousEvent_; }
  // Counts calls to Refresh, including those that returned before loading the table.
  int Refreshes() const { return refreshes_; }
  VCTurfWarLeaderboardRankingDataSource* RankingDataSource() const { return ranking_.get(); }

  Handle<GameObject> CurrentHeader;
  Handle<GameObject> PreviousHeader;
  Handle<UILabel> PreviousDateLabel;
  Handle<UIPanel> ListPanel;
  Handle<UIScrollView> ScrollView;
  Handle<UITable> Table;

 protected:
  void ListResized() override;

 private:
  // Built in LoadWithData and released in OnDestroy; null outside that span, so its users test it
  // first.
  std::unique_ptr<VCTurfWarLeaderboardRankingDataSource> ranking_;
  std::shared_ptr<TurfWarEvent> event_;
  std::shared_ptr<TurfWarCity> city_;
  bool previousEvent_ = false;
  // True between Initialize and OnDestroy, so the observer is added once.
  bool observing_ = false;
  int refreshes_ = 0;
  // Local position of the scroll view as GetUIComponents found it, the place each completed
  // refresh returns to.
  Vector3 scrollOrigin_;
};
