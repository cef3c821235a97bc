// One page of the world map per campaign city (CityMapView): the city's map picture, the eight
// mode buttons (CityMapButton), the campaign round and drivers'-challenge stage captions, the
// round opponent's avatar, the turf-war and racer-showdown countdowns, the shipyard sale marker
// and the mystery-box token badge. CityMapDragDetector turns a horizontal drag on the page into a
// page change and hands a vertical one to the page's scroll view. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "engine/coroutine.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ui/ui_camera.h"
#include "foundation/notification_center.h"
#include "ui/navigation_commander.h"
#include "ui/view/ui_view.h"
#include "ui/widgets/ui_event_button.h"

class AvatarImageView;
class TurfWarEvent;
class UILabel;
class UIPanel;
class UIScrollView;
class UITexture;
class VCTurfWarLoginSource;
class WorldMapManager;

// The mode a page button stands for; the selected marker of a button shows its own type.
enum class CityMapButtonType : int32_t {
  Campaign = 0,
  Multiplayer = 1,
  DriversChallenge = 2,
  TurfWar = 3,
  RacerShowdown = 4,
  Goals = 5,
  Shipyard = 6,
};

// The page's button class.
class CityMapButton : public UIEventButton {
 public:
  COMPONENT_CLONE(CityMapButton)
};

class CityMapDragDetector : public Component, public UIEventHandler {
 public:
  COMPONENT_CLONE(CityMapDragDetector)
  // 50 units across decide a page change, 10 up or down a scroll.
  static Vector2 threshold;

  Handle<UIScrollView> scrollView;
  std::function<void()> leftSwipeAction;
  std::function<void()> rightSwipeAction;

  void OnDragStart() override;
  void OnDrag(Vector2 delta) override;
  void OnDragEnd() override;
  void RemapReferences(const ObjectMap& map) override;

  Vector2 accumulated() const { return accumulated_; }
  bool decided() const { return decided_; }

 private:
  Vector2 accumulated_;
  bool decided_ = false;
};

class CityMapView : public UIView, public NotificationObserver {
 public:
  COMPONENT_CLONE(CityMapView)
  // Button slots, in the page's order.
  enum ButtonSlot : int {
    kGoals = 0,
    kCampaign = 1,
    kTurfWar = 2,
    kShipyard = 3,
    kMultiplayer = 4,
    kRacerShowdown = 5,
    kDriversChallenge = 6,
    kCampaignComplete = 7,
  };
  static constexpr int kButtonCount = 8;
  static constexpr Vector3 kTokenBadgePosition{26.2f, 39.05f, 0.0f};

  CityMapView() = default;
  CityMapView(const CityMapView& other);

  // Set on the prefab.
  Handle<UIPanel> PagePanel;
  Handle<UITexture> MapPicture;
  Handle<AvatarImageView> OpponentAvatar;
  Handle<GameObject> ButtonContainer;
  std::array<Handle<CityMapButton>, kButtonCount> Buttons;
  Handle<CityMapDragDetector> DragDetector;
  Handle<UILabel> TurfWarCountdown;
  Handle<UILabel> RacerShowdownCountdown;
  Handle<GameObject> ShipyardSaleMarker;

  void ConfigureMap(WorldMapManager* manager, VCTurfWarLoginSource* turfWar, VCTurfWarLoginSource* showdown,
                    int32_t cityIndex);
  void HookupButtonCallBacks(WorldMapManager* manager);
  void PositionMap();
  void ToggleButtonVisibility(bool visible);
  void ToggleParentButtonVisibility(bool visible);
  void ToggleButtonsEnabled(bool enabled);
  void ToggleMapGrayScale(bool grey);
  void ToggleSelectedButton(CityMapButtonType type);
  void ToggleShipyardSale();
  void ToggleShipyardSale(bool onSale);
  void UpdateTurfWarTimer(const NSNotification& notification);
  void UpdateTurfWarTimer(UILabel* label, const TurfWarEvent* event);
  void OnPropertyChanged(const NSNotification& notification);
  void LoadMapBackground(int32_t cityIndex);
  void CleanupMagBG();
  Coroutine RefreshPanel();
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  // The badge's object under the shipyard button, once made.
  GameObject* TokenBadge() const { return tokenBadge_.Get(); }
  CityMapButton* Button(ButtonSlot slot) const { return Buttons[static_cast<size_t>(slot)].Get(); }

 private:
  VCTurfWarLoginSource* turfWarManager_ = nullptr;
  VCTurfWarLoginSource* showdownManager_ = nullptr;
  Handle<GameObject> tokenBadge_;
  NavigationCommander::ResizeToken resizeToken_;
};
