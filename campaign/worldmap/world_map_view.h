// WorldMapView: the world map screen, the overlay over engine scene 5 that the home screen's
// race button pushes. It creates and owns the WorldMapManager, shows one city page at a time
// (fading the old page out and sliding the new one in on the frame clock) with page dots and
// previous/next arrows, holds the current side bar in its side-bar container and hosts the
// turf-war selector along the bottom. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "campaign/worldmap/world_map_manager.h"
#include "engine/coroutine.h"
#include "foundation/notification_center.h"
#include "ui/navigation_commander.h"
#include "ui/screens/juv_base_overlay_view.h"

class CityMapView;
class PageControl;
class UIEventButton;
class UIScrollCycler;
class UITable;
class UIWidget;
class WorldMapSideBarView;

class WorldMapView : public JUVBaseOverlayView, public NotificationObserver {
 public:
  COMPONENT_CLONE(WorldMapView)
  static constexpr float kFadeSeconds = 0.25f;
  static constexpr float kSlideSpeed = 4.0f;
  static constexpr float kArrowMargin = 130.0f;
  static constexpr float kSelectorHeight = 100.0f;
  static constexpr float kSelectorSideMargin = 250.0f;

  WorldMapView() = default;
  WorldMapView(const WorldMapView& other);
  ~WorldMapView() override;

  // Set on the prefab.
  Handle<GameObject> SideBarContainer;
  Handle<GameObject> CityPageContainer;
  Handle<PageControl> Pager;
  Handle<UIScrollCycler> Selector;
  Handle<GameObject> SelectorParent;
  Handle<UITable> SelectorLayout;
  Handle<UIEventButton> InfoButton;
  Handle<UIEventButton> NextArrow;
  Handle<UIEventButton> PreviousArrow;
  Handle<UIWidget> NextArrowBackground;
  Handle<UIWidget> PreviousArrowBackground;

  void Initialize() override;
  using JUVBaseOverlayView::Initialize;
  void Show() override;
  void OnDestroy() override;
  void ViewWillDisappear(bool animated) override;
  void RemapReferences(const ObjectMap& map) override;

  void ResizeScrollingPanel();
  void SetNumberOfPages(int32_t pages);
  void SetCurrentPage(int32_t page);
  // Builds the city's page at once when there is none, else slides it in from the right (or
  // the left) once the old page has faded; nothing while a transition runs.
  void LoadCityView(int32_t cityIndex, bool fromRight);
  bool IsMapAnimating() const { return animating_; }
  CityMapView* GetCurrentCityMapView() const;
  WorldMapSideBarView* GetSideBar() const;
  // The prefab path the current side bar came from (empty without one).
  const std::string& GetSideBarPrefabPath() const { return sideBarPath_; }
  WorldMapManager* GetWorldMapManager() const { return manager_.get(); }
  // Replaces the side bar with one made from the prefab; null (logged) when it cannot be made.
  WorldMapSideBarView* AddSideBarToWorldMap(const std::string& prefabPath);
  void ToggleMapAccessoryVisibility(bool cityButtons, bool sideBar, bool selector);
  void ToggleMapAccessoryVisibility(bool cityButtons, bool sideBar, bool selector, bool pager);
  void ShowTurfWarCycler();
  void HideTurfWarCycler();

 private:
  CityMapView* CreateCityMapView(int32_t cityIndex);
  Coroutine TransitionToCity(int32_t cityIndex, bool fromRight);
  void SetArrowParents(int32_t cityIndex);
  void SetArrowLengths(float length, float nextArrowY);

  std::unique_ptr<WorldMapManager> manager_;
  Handle<CityMapView> page_;
  Handle<WorldMapSideBarView> sideBar_;
  std::string sideBarPath_;
  bool animating_ = false;
  NavigationCommander::ResizeToken resizeToken_;
};
