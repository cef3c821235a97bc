// The account screen's statistics and campaign rows and its section headers:
// MyAccountStatsCellInfoItem describes a row (a value with its colour and an optional sub-value
// and sub-icon, or a check mark, possibly dimmed); MyAccountStatsCell draws it, a campaign row
// with its car-class colour bar in place of the icon; MyAccountStatsHeaderView shows a section
// title. Main thread only.
#pragma once

#include <string>

#include "engine/color.h"
#include "engine/game_object.h"
#include "ui/view/ui_view.h"

class UILabel;
class UISprite;

struct MyAccountStatsCellInfoItem {
  MyAccountStatsCellInfoItem(std::string icon, std::string title, std::string value, Color valueColour,
                             std::string subValue, std::string subIcon)
      : IconName(std::move(icon)),
        Title(std::move(title)),
        Value(std::move(value)),
        SubValue(std::move(subValue)),
        SubIconName(std::move(subIcon)),
        ValueColour(valueColour) {}
  MyAccountStatsCellInfoItem(std::string icon, std::string title, bool checked, bool dimmed)
      : IconName(std::move(icon)), Title(std::move(title)), ValueColour(Color::clear()), Checked(checked), Dimmed(dimmed) {}

  std::string IconName;
  std::string Title;
  std::string Value;
  std::string SubValue;
  std::string SubIconName;
  Color ValueColour;
  bool Checked = false;
  bool Dimmed = false;
};

class MyAccountStatsCell : public UIView {
 public:
  COMPONENT_CLONE(MyAccountStatsCell)
  static constexpr float kIconFitSize = 100.0f;

  Handle<UISprite> Icon;
  Handle<UILabel> TitleLabel;
  Handle<UILabel> ValueLabel;
  Handle<UILabel> SubValueLabel;
  Handle<UISprite> SubIcon;
  Handle<UISprite> Check;
  Handle<UISprite> ColourBar;

  void RemapReferences(const ObjectMap& map) override;
  void SetupWithStatsInfo(const MyAccountStatsCellInfoItem& item);
  // A campaign row: the class colour at the row's place (none past the six colours).
  void SetupWithStatsInfoCampaign(const MyAccountStatsCellInfoItem& item, int index);
};

class MyAccountStatsHeaderView : public UIView {
 public:
  COMPONENT_CLONE(MyAccountStatsHeaderView)
  Handle<UILabel> TitleLabel;
  void RemapReferences(const ObjectMap& map) override;
  void SetTitle(const std::string& title);
};

// The rows' and the header's registry rows (once).
void RegisterMyAccountStatsViews();
