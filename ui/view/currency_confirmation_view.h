// CurrencyConfirmationView: the content view an alert shows when an amount of a currency is to be
// confirmed (a spend, or an amount granted): a text line, the amount and the currency's icon,
// coloured by currency. It decides nothing; the alert around it carries the buttons. Callers make
// it by class name (kClassName) through the screen stack, call an InitWithFrame form and hand it
// to a JUVAlertView. Its child names and sprites are fixed (docs/protocol.md). Main thread only.
#pragma once

#include <string>

#include "engine/color.h"
#include "engine/game_object.h"
#include "model/currency_type.h"
#include "ui/view/ui_view.h"

class UILabel;
class UISprite;

class CurrencyConfirmationView : public UIView {
 public:
  COMPONENT_CLONE(CurrencyConfirmationView)

  static constexpr const char* kClassName = "CurrencyConfirmationView";
  static constexpr const char* kPrefabPath = "Alerts/CurrencyConfirmationView";
  // The fixed children: one holds the confirmation label, the other the amount and the icon.
  static constexpr const char* kConfirmationGroupName = "ConfirmationGroup";
  static constexpr const char* kConfirmationLabelName = "ConfirmationLabel";
  static constexpr const char* kAmountGroupName = "AmountGroup";
  static constexpr const char* kAmountLabelName = "AmountLabel";
  static constexpr const char* kCurrencyIconName = "CurrencyIcon";
  static constexpr const char* kGemSpriteName = "icon_gem";
  static constexpr const char* kCashSpriteName = "icon_cash";

  static Color GemColor() { return Color{0.0f, 0.6f, 0.8f, 1.0f}; }
  static Color CashColor() { return Color{0.0f, 0.6f, 0.0f, 1.0f}; }

  // Not used by the view itself.
  UIView* View = nullptr;
  Handle<UILabel> ConfirmationLabel;
  Handle<UILabel> AmountLabel;
  Handle<UISprite> CurrencyIconView;

  // Finds the two labels and the icon below the view's fixed children; a missing one stays none.
  void GetUIComponents() override;
  // Gems: the amount in the gem colour, the gem icon in white; cash: the amount and the cash icon
  // in the cash colour.
  void InitWithFrame(const std::string& confirmation, const std::string& amount, bool gems);
  // 1 gems; 3 (tokens or free) the amount in the gem colour without an icon, centred
  // horizontally; any other value cash.
  void InitWithFrame(const std::string& confirmation, const std::string& amount, CurrencyType type);

  void RemapReferences(const ObjectMap& map) override;
};

// Adds the view's registry row with its prefab builder (once; later calls do nothing).
void RegisterCurrencyConfirmationView();
