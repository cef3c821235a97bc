// DealershipBuyCarButton: one of the showroom's two price buttons (gems or the starter pack's
// price; cash). Its title label is the price; it also holds a discount label, a currency icon and
// background, and two lock elements shown while the price is locked. Main thread only.
#pragma once

#include "engine/game_object.h"
#include "engine/math.h"
#include "ui/widgets/ui_event_button.h"

class UILabel;
class UISprite;

// The cash price button's three looks; 3 and above change nothing.
enum class VCDealershipCashPurchaseButtonState : int { Hidden = 0, Available = 1, Locked = 2 };

class DealershipBuyCarButton : public UIEventButton {
 public:
  COMPONENT_CLONE(DealershipBuyCarButton)
  // Sprite pairs (icon, background) per currency display: 0 cash, 1 gems, 2 the third look.
  static constexpr const char* kCashIconSprite = "icon_cash";
  static constexpr const char* kCashBackgroundSprite = "showroom_button_cash";
  static constexpr const char* kGemIconSprite = "icon_gem";
  static constexpr const char* kGemBackgroundSprite = "showroom_button_gems";
  static constexpr const char* kOtherIconSprite = "icon_token";
  static constexpr const char* kOtherBackgroundSprite = "showroom_button_token";

  Handle<UILabel> discountLabel;
  Handle<UISprite> currencyIcon;
  Handle<UISprite> background;
  Handle<GameObject> lockIcon;
  Handle<GameObject> lockOverlay;

  int priceHeightWithDiscount = 28;
  int priceHeightWithoutDiscount = 32;
  Vector3 pricePositionWithoutDiscount{-99.0f, -125.0f, 0.0f};
  Vector3 pricePositionWithDiscount{-99.0f, -130.0f, 0.0f};

  void Awake() override;
  void SetLocked(bool locked);
  bool Locked() const { return locked_; }
  void SetCurrencyDisplayType(int type);
  void SetDiscountLabelEnabled(bool enabled);
  // The price as a whole number (every caller passes 0 decimals).
  void SetPrice(float price, int decimals);
  // The localised discount text with the fraction in percent.
  void SetDiscountAmount(float fraction);
  void RemapReferences(const ObjectMap& map) override;

 private:
  bool locked_ = false;
};
