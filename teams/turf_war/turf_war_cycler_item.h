// TurfWarCyclerItem: one cell of the world map's turf-war selector. It shows a city of the
// campaign map, the racer showdown, or one leg of the shown event: the leg's logo with its start
// date (or its number in a showdown), dimmed under the past-leg overlay once over, and counting
// down to its end on the one-second tick while it runs. A tap plays the interface click and calls
// back with the cell's index. The scroll list reuses cells: a configuration for a city, the
// showdown or a leg that is not running clears the leg and countdown end, so a cell never counts
// for a leg it no longer shows. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "campaign/worldmap/world_map_turf_war_cell.h"
#include "foundation/notification_center.h"

class GameObject;
class TurfWarEventIconView;
class TurfWarEventLeg;
class UIEventButton;
class UILabel;
class UIWidget;

class TurfWarCyclerItem : public WorldMapTurfWarCell, public NotificationObserver {
 public:
  COMPONENT_CLONE(TurfWarCyclerItem)
  static constexpr float kCityIconWidth = 125.0f;
  static constexpr float kCityIconHeight = 90.0f;
  static constexpr float kLegIconWidth = 125.0f;
  static constexpr float kLegIconHeight = 55.0f;
  static constexpr float kSelectedAlpha = 1.0f;
  static constexpr float kUnselectedAlpha = 0.004f;
  static constexpr float kPastLegIconAlpha = 0.5f;

  TurfWarCyclerItem() = default;
  TurfWarCyclerItem(const TurfWarCyclerItem& other);

  // Set on the prefab.
  Handle<UIEventButton> button;
  Handle<UIWidget> selectedHighlight;
  Handle<TurfWarEventIconView> icon;
  Handle<UILabel> titleLabel;
  // Its parent is the countdown group.
  Handle<UILabel> countdownLabel;
  Handle<GameObject> pastLegOverlay;

  void Start() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  void ConfigureForCity(int32_t campaignOrder, OnTurfWarCyclerItemSelected onSelected) override;
  void ConfigureForRacerShowdown(OnTurfWarCyclerItemSelected onSelected) override;
  void ConfigureForLeg(int32_t legIndex, const std::shared_ptr<TurfWarEventLeg>& leg,
                       OnTurfWarCyclerItemSelected onSelected, bool isRacerShowdown) override;
  void ToggleSelected(bool selected) override;
  void UpdateTimer(const NSNotification& notification);
  void OnTurfWarItemClicked(UIEventButton* sender);
  // The countdown stops by itself with the leg: nothing to clean up.
  void CleanUpTimer() {}

  int32_t ItemIndex() const { return itemIndex_; }
  const std::shared_ptr<TurfWarEventLeg>& Leg() const { return leg_; }
  double CountdownEnd() const { return countdownEnd_; }

  // The start text with the month name and UTC day of the date, as the side panel writes it too.
  static std::string StartText(double epochSeconds);
  // The localised short month name and the UTC day of the month of a date.
  static std::pair<std::string, std::string> MonthAndDay(double epochSeconds);

 private:
  GameObject* CountdownGroup() const;
  // A city or showdown cell without its picture.
  void ConfigureEntry(int32_t index, OnTurfWarCyclerItemSelected onSelected);
  void ShowPicture(bool past, float width, float height);

  OnTurfWarCyclerItemSelected onSelected_;
  std::shared_ptr<TurfWarEventLeg> leg_;
  int32_t itemIndex_ = 0;
  double countdownEnd_ = 0;
};

// Registers the cell's prefab at the path the world map makes its cells from.
void RegisterTurfWarCyclerItem();
