// Buttons with a count badge, and the button whose accessory widgets fade with it. The action
// and nav-bar buttons show a count, or on a mechanic-boost button an empty-state badge with an
// attention mark; the toolbar button shows a count above zero. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "ui/widgets/ui_event_button.h"

class UILabel;
class UISprite;
class UIWidget;

// The four badge sprites the badge buttons use.
struct BadgeSprites {
  static constexpr const char* kBoostCount = "badge_boost_count";
  static constexpr const char* kCount = "badge_count";
  static constexpr const char* kBoostBought = "badge_boost_bought";
  static constexpr const char* kBoostNotBought = "badge_boost_empty";
};

class JUVActionButton : public UIEventButton {
 public:
  COMPONENT_CLONE(JUVActionButton)
  Handle<UISprite> BadgeSprite;
  Handle<GameObject> ExclamationPoint;
  Handle<UILabel> BadgeLabel;

  // The button's own awake, then badge and mark hidden.
  void Awake() override;
  int get_BadgeCount() const { return badgeCount_; }
  void set_BadgeCount(int count);
  bool get_MechanicBoostButton() const { return mechanicBoostButton_; }
  void set_MechanicBoostButton(bool value) { mechanicBoostButton_ = value; }
  bool get_HasBoughtMechanicBoost() const { return hasBoughtMechanicBoost_; }
  void set_HasBoughtMechanicBoost(bool value) { hasBoughtMechanicBoost_ = value; }
  void RemapReferences(const ObjectMap& map) override;

 private:
  int badgeCount_ = 0;
  bool mechanicBoostButton_ = false;
  bool hasBoughtMechanicBoost_ = false;
};

class JUVActionBarButton : public JUVActionButton {
 public:
  COMPONENT_CLONE(JUVActionBarButton)
  void AlignTitleAndIcon() {}
};

class JUVNavBarButton : public UIEventButton {
 public:
  COMPONENT_CLONE(JUVNavBarButton)
  // Children found by Awake: the badge group holds the badge sprite, the mark and the label.
  static constexpr const char* kBadgeGroupName = "Badge";
  static constexpr const char* kBadgeSpriteName = "BadgeSprite";
  static constexpr const char* kExclamationName = "ExclamationPoint";
  static constexpr const char* kBadgeLabelName = "BadgeLabel";

  Handle<UISprite> BadgeSprite;
  Handle<UILabel> BadgeLabel;
  Handle<UISprite> ExclamationPointImage;

  // Finds the parts and disables badge and mark; the button's own set-up waits for first use.
  void Awake() override;
  int get_BadgeCount() const { return badgeCount_; }
  void set_BadgeCount(int count);
  bool MechanicBoostButton = false;
  // Kept for the prefab; nothing reads it.
  bool SmallBadge = false;
  bool HasBoughtMechanicBoosts = false;
  void RemapReferences(const ObjectMap& map) override;

 private:
  int badgeCount_ = 0;
};

class JUVToolbarButton : public UIEventButton {
 public:
  COMPONENT_CLONE(JUVToolbarButton)
  Handle<UISprite> BadgeSprite;
  Handle<UILabel> BadgeLabel;
  int BadgeCount = 0;
  // Badge and label are shown for a count above zero; the label always gets the count.
  void SetBadgeCount(int count);
  void RemapReferences(const ObjectMap& map) override;
};

class JUVActionPriceButton : public UIEventButton {
 public:
  COMPONENT_CLONE(JUVActionPriceButton)
  Handle<UIWidget> AccessoryA;
  Handle<UIWidget> AccessoryB;
  Handle<UIWidget> AccessoryC;
  void ConfigureSubviews() {}
  void SetAlpha(float alpha) override;
  std::vector<AnimateAlphaArg> GetAnimateButtonArgs(float alpha) override;
  void RemapReferences(const ObjectMap& map) override;
};
