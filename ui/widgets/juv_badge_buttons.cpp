/*
 * Turns a count and two flags into what a button's badge shows. The action and nav-bar buttons
 * choose between three looks in set_BadgeCount: a number, the empty mechanic-boost badge with its
 * mark, or nothing. The toolbar button has just the number, and the price button has no badge but
 * passes its alpha on to three accessories. Parts are reached through handles and skipped when
 * absent, so a prefab may leave some out.
 */
#include "ui/widgets/juv_badge_buttons.h"

#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"

namespace {

// Switches the whole object, children included, and accepts a null part.
void SetObjectActive(Component* part, bool active) {
  if (part) part->gameObject()->SetActive(active);
}

}  // namespace

void JUVActionButton::Awake() {
  UIEventButton::Awake();
  SetObjectActive(BadgeSprite.Get(), false);
  if (GameObject* mark = ExclamationPoint.Get()) mark->SetActive(false);
}

// The flags are read here and their setters redraw nothing, so set them before the count, or set
// the count again after changing one.
void JUVActionButton::set_BadgeCount(int count) {
  badgeCount_ = count;
  UISprite* badge = BadgeSprite.Get();
  GameObject* mark = ExclamationPoint.Get();
  UILabel* label = BadgeLabel.Get();
  // Any count but 0 is shown, a negative one too: -1 gives "-1".
  if (count != 0) {
    SetObjectActive(badge, true);
    if (badge) badge->SetSpriteName(mechanicBoostButton_ ? BadgeSprites::kBoostCount : BadgeSprites::kCount);
    if (mark) mark->SetActive(false);
    if (label) label->SetText(std::to_string(count));
  } else if (mechanicBoostButton_) {
    // Count 0 on a boost button keeps the badge up: the sprite tells bought from not bought, and
    // the mark takes the number's place.
    SetObjectActive(badge, true);
    if (badge) {
      badge->SetSpriteName(hasBoughtMechanicBoost_ ? BadgeSprites::kBoostBought : BadgeSprites::kBoostNotBought);
    }
    if (mark) mark->SetActive(true);
    if (label) label->SetText("");
  } else {
    SetObjectActive(badge, false);
    if (mark) mark->SetActive(false);
    if (label) label->SetText("");
  }
}

// The base button maps its own handles first, then the three added here. A handle left out would
// keep naming the source's part in a clone.
void JUVActionButton::RemapReferences(const ObjectMap& map) {
  UIEventButton::RemapReferences(map);
  BadgeSprite = map.Map(BadgeSprite);
  ExclamationPoint = map.Map(ExclamationPoint);
  BadgeLabel = map.Map(BadgeLabel);
}

void JUVNavBarButton::Awake() {
  Transform* group = transform()->Find(kBadgeGroupName);
  // Without the group the handles stay as they were; set_BadgeCount still records the count and
  // updates whatever parts they reach.
  if (!group) return;
  BadgeSprite = ComponentAtPath<UISprite>(group, kBadgeSpriteName);
  ExclamationPointImage = ComponentAtPath<UISprite>(group, kExclamationName);
  BadgeLabel = ComponentAtPath<UILabel>(group, kBadgeLabelName);
  if (UISprite* badge = BadgeSprite.Get()) badge->SetEnabled(false);
  if (UISprite* mark = ExclamationPointImage.Get()) mark->SetEnabled(false);
}

// Same three cases as the action button, but this one enables and disables the sprites themselves
// and leaves their objects active. The two flags are plain fields, so changing them shows at the
// next call.
void JUVNavBarButton::set_BadgeCount(int count) {
  badgeCount_ = count;
  UISprite* badge = BadgeSprite.Get();
  UISprite* mark = ExclamationPointImage.Get();
  UILabel* label = BadgeLabel.Get();
  if (count != 0) {
    if (badge) {
      badge->SetEnabled(true);
      badge->SetSpriteName(MechanicBoostButton ? BadgeSprites::kBoostCount : BadgeSprites::kCount);
    }
    if (mark) mark->SetEnabled(false);
    if (label) label->SetText(std::to_string(count));
  } else if (MechanicBoostButton) {
    if (badge) {
      badge->SetEnabled(true);
      badge->SetSpriteName(HasBoughtMechanicBoosts ? BadgeSprites::kBoostBought : BadgeSprites::kBoostNotBought);
    }
    if (mark) mark->SetEnabled(true);
    if (label) label->SetText("");
  } else {
    if (badge) badge->SetEnabled(false);
    if (mark) mark->SetEnabled(false);
    if (label) label->SetText("");
  }
}

void JUVNavBarButton::RemapReferences(const ObjectMap& map) {
  UIEventButton::RemapReferences(map);
  BadgeSprite = map.Map(BadgeSprite);
  BadgeLabel = map.Map(BadgeLabel);
  ExclamationPointImage = map.Map(ExclamationPointImage);
}

// Differs from the other two for negative counts: -2 hides badge and label here, though the
// label's text still becomes "-2".
void JUVToolbarButton::SetBadgeCount(int count) {
  BadgeCount = count;
  if (UISprite* badge = BadgeSprite.Get()) badge->SetEnabled(count > 0);
  if (UILabel* label = BadgeLabel.Get()) {
    label->SetEnabled(count > 0);
    label->SetText(std::to_string(count));
  }
}

void JUVToolbarButton::RemapReferences(const ObjectMap& map) {
  UIEventButton::RemapReferences(map);
  BadgeSprite = map.Map(BadgeSprite);
  BadgeLabel = map.Map(BadgeLabel);
}

// Applies the alpha at once; GetAnimateButtonArgs covers the same accessories when the button
// fades over time. An accessory added to one list belongs in the other too.
void JUVActionPriceButton::SetAlpha(float alpha) {
  UIEventButton::SetAlpha(alpha);
  for (UIWidget* accessory : {AccessoryA.Get(), AccessoryC.Get(), AccessoryB.Get()}) {
    if (accessory) accessory->SetAlpha(alpha);
  }
}

std::vector<AnimateAlphaArg> JUVActionPriceButton::GetAnimateButtonArgs(float alpha) {
  std::vector<AnimateAlphaArg> args = UIEventButton::GetAnimateButtonArgs(alpha);
  for (UIWidget* accessory : {AccessoryA.Get(), AccessoryB.Get(), AccessoryC.Get()}) {
    // Joins the base button's own entries with the same target alpha, so button and accessories
    // can fade in one animation.
    if (accessory) args.emplace_back(accessory->transform(), alpha);
  }
  return args;
}

void JUVActionPriceButton::RemapReferences(const ObjectMap& map) {
  UIEventButton::RemapReferences(map);
  AccessoryA = map.Map(AccessoryA);
  AccessoryB = map.Map(AccessoryB);
  AccessoryC = map.Map(AccessoryC);
}
