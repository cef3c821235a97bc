// TeamCityView: the row of city icons of the turf-war cities the player's team owns, as the
// player store holds them; a tap on an icon shows that city's perk (TeamPerkView) in an alert.
// Icons are made as needed and kept: a shorter list hides the surplus, a longer one reuses them
// first. The owning screens redraw it by calling SetupLayout as they lay themselves out. Main
// thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "foundation/notification_center.h"
#include "ui/view/ui_view.h"

class TurfWarCity;
using TurfWarCityPtr = std::shared_ptr<TurfWarCity>;
class UIEventButton;
class UILabel;

class TeamCityView : public UIView, public NotificationObserver {
 public:
  COMPONENT_CLONE(TeamCityView)
  TeamCityView() = default;
  TeamCityView(const TeamCityView& other) : UIView(other), NotificationObserver(other) {}
  ~TeamCityView() override;

  static constexpr const char* kIconPrefab = "Teams/TeamCityIcon";
  // The icon's child that holds the sprite and the button.
  static constexpr const char* kIconChild = "City";
  static constexpr const char* kCitySpritePrefix = "team_city_";

  void CleanUp() override {}
  // Redraws on the store's city notification.
  void Initialize() override;
  void OnDestroy() override;

  void SetupLayout();
  void OnTurfWarCitiesUpdated(const NSNotification& notification);
  void OnCityTapped(UIEventButton* sender);

  const std::vector<Handle<GameObject>>& Icons() const { return icons_; }
  float IconWidth() const { return iconWidth_; }
  float IconHeight() const { return iconHeight_; }

 private:
  GameObject* MakeIcon(int index);

  std::vector<Handle<GameObject>> icons_;
  GameObject* iconPrefab_ = nullptr;
  float iconWidth_ = -1.0f;
  float iconHeight_ = -1.0f;
};

// The content of a city's perk alert: the city's name and what it grants.
class TeamPerkView : public UIView {
 public:
  COMPONENT_CLONE(TeamPerkView)
  static constexpr const char* kClassName = "TeamPerkView";

  Handle<UILabel> CityLabel;
  Handle<UILabel> PerkLabel;

  void GetUIComponents() override;
  void RemapReferences(const ObjectMap& map) override;

  const TurfWarCityPtr& TurfWarCity() const { return city_; }
  void SetTurfWarCity(TurfWarCityPtr city);

 private:
  TurfWarCityPtr city_;
};
