// RewardEarnedView: the body of a currency reward popup (a watched video, offer-wall earnings,
// an invitation reward): a message line, the amount in the currency's colour and the currency's
// icon. It decides nothing; the JUVAlertView around it carries the button. Made by class name
// (kClassName) through the screen stack; its child names and sprites are fixed
// (docs/protocol.md). Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/game_object.h"
#include "ui/view/ui_view.h"

class UILabel;
class UISprite;

class RewardEarnedView : public UIView {
 public:
  COMPONENT_CLONE(RewardEarnedView)

  static constexpr const char* kClassName = "RewardEarnedView";
  static constexpr const char* kPrefabPath = "Alerts/RewardEarnedView";
  static constexpr const char* kMessageLabelName = "MessageLabel";
  static constexpr const char* kAmountLabelName = "AmountLabel";
  static constexpr const char* kCurrencyIconName = "CurrencyIcon";
  static constexpr const char* kGemSpriteName = "icon_gem";
  static constexpr const char* kCashSpriteName = "icon_cash";

  Handle<UILabel> MessageLabel;
  Handle<UILabel> AmountLabel;
  Handle<UISprite> CurrencyIcon;

  void GetUIComponents() override;
  // Gems for currency type 1, cash for any other value; the amount as decimal text.
  void InitWithRewardCurrencyType(int32_t currencyType, int32_t amount, const std::string& text);

  void RemapReferences(const ObjectMap& map) override;
};

// Adds the view's registry row with its prefab builder (once; later calls do nothing).
void RegisterRewardEarnedView();
