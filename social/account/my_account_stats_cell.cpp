/*
 * Fills the account screen's statistics rows and section headers from plain data, and builds the
 * prefabs they are cloned from. A row is drawn in one pass from a MyAccountStatsCellInfoItem:
 * icon, title, then either a value or a check mark, then the optional sub-value and sub-icon.
 * Campaign rows run that same pass first and afterwards swap the icon for a colour bar, so the
 * order of the two steps matters. The builders at the end create the object layout that the setup
 * code relies on, and registration hands them to the shared ScreenRegistry.
 */
#include "social/account/my_account_stats_cell.h"

#include <algorithm>

#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "foundation/juv_log.h"
#include "foundation/torvik_constants.h"
#include "social/account/account_texts.h"
#include "ui/alerts/prefab_parts.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/ui_label_wrappers.h"
#include "ui/widgets/ui_utilities.h"

namespace {

void SetAlpha(UIWidget* widget, float alpha) {
  if (widget) widget->SetAlpha(alpha);
}

// An empty text switches the label off and leaves its old string in place; a later non-empty text
// switches it back on.
void ShowText(UILabel* label, const std::string& text) {
  if (!label) return;
  label->SetEnabled(!text.empty());
  if (!text.empty()) label->SetText(text);
}

}  // namespace

// The handles are mapped one by one, so a handle added to the class needs its own line here.
void MyAccountStatsCell::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  Icon = map.Map(Icon);
  TitleLabel = map.Map(TitleLabel);
  ValueLabel = map.Map(ValueLabel);
  SubValueLabel = map.Map(SubValueLabel);
  SubIcon = map.Map(SubIcon);
  Check = map.Map(Check);
  ColourBar = map.Map(ColourBar);
}

void MyAccountStatsCell::SetupWithStatsInfo(const MyAccountStatsCellInfoItem& item) {
  // The bar is hidden through its parent, so the whole group goes. SetupWithStatsInfoCampaign
  // turns it back on after this call.
  if (UISprite* bar = ColourBar.Get(); bar && bar->transform()->parent()) {
    bar->transform()->parent()->gameObject()->SetActive(false);
  }
  if (UISprite* icon = Icon.Get()) {
    // The icon keeps its drawn size; only a larger one is brought down to the fit size.
    icon->SetSpriteName(item.IconName);
    // Clamping to 1 keeps a zero-sized sprite from dividing by zero below.
    const float width = static_cast<float>(std::max(1, icon->width()));
    const float height = static_cast<float>(std::max(1, icon->height()));
    // The smaller ratio wins, so both sides fit and the proportions hold: 200 by 50 gives min(0.5,
    // 2) = 0.5 and a size of 100 by 25, while 50 by 40 gives 2 and 100 by 80.
    const float scale = std::min(kIconFitSize / width, kIconFitSize / height);
    icon->SetDimensions(width * scale, height * scale);
  }
  // Dimming reaches the icon and title only; the value, check mark and sub-value keep their own
  // alpha.
  const float alpha = item.Dimmed ? 0.5f : 1.0f;
  SetAlpha(Icon.Get(), alpha);
  SetAlpha(TitleLabel.Get(), alpha);
  if (UILabel* title = TitleLabel.Get()) title->SetText(item.Title);
  UILabel* value = ValueLabel.Get();
  // An empty Value is what selects the check mark, and the item's checked/dimmed constructor
  // leaves it empty. Both branches set both widgets, so the value and the check mark are not shown
  // together.
  if (!item.Value.empty()) {
    if (value) {
      value->color = item.ValueColour;
      value->SetText(item.Value);
      value->SetEnabled(true);
    }
    if (UISprite* check = Check.Get()) check->SetEnabled(false);
  } else {
    if (value) value->SetEnabled(false);
    if (UISprite* check = Check.Get()) {
      check->SetEnabled(true);
      check->SetSpriteName(item.Checked ? AccountScreenTexts::CheckedSprite : AccountScreenTexts::UncheckedSprite);
    }
  }
  ShowText(SubValueLabel.Get(), item.SubValue);
  if (UISprite* subIcon = SubIcon.Get()) {
    subIcon->SetEnabled(!item.SubIconName.empty());
    if (!item.SubIconName.empty()) subIcon->SetSpriteName(item.SubIconName);
  }
  UILabel* subValue = SubValueLabel.Get();
  // Widths are read only after both texts are set above. Values of 300 and 260 add up to 560, over
  // 550, so the pair is stacked at x -60, the sub-value raised by 18 and the value lowered by 32.
  if (item.IconName == AccountScreenTexts::FastestCarIcon && value && subValue && subValue->width() + value->width() > 550) {
    if (auto* wrapper = value->gameObject()->GetComponent<UILabelSpriteWrapper>()) wrapper->SetEnabled(false);
    const Vector3 sub = subValue->transform()->localPosition;
    subValue->transform()->localPosition = {-60.0f, sub.y + 18.0f, 0.0f};
    const Vector3 at = value->transform()->localPosition;
    value->transform()->localPosition = {-60.0f, at.y - 32.0f, 0.0f};
  }
  if (UILabel* title = TitleLabel.Get(); title && title->width() > 300) title->SetDimensions(300.0f, 60.0f);
}

void MyAccountStatsCell::SetupWithStatsInfoCampaign(const MyAccountStatsCellInfoItem& item, int index) {
  SetupWithStatsInfo(item);
  if (UISprite* icon = Icon.Get()) icon->gameObject()->SetActive(false);
  const auto& colours = TorvikConstants::Palette();
  // The negative test comes first because the cast would turn -1 into a huge index. On this early
  // return the icon is already off and the bar group still hidden, so the row shows neither.
  if (index < 0 || static_cast<size_t>(index) >= colours.size()) {
    JUVLog::Warning("MyAccountStatsCell: no class colour for row " + std::to_string(index));
    return;
  }
  if (UISprite* bar = ColourBar.Get()) {
    if (bar->transform()->parent()) bar->transform()->parent()->gameObject()->SetActive(true);
    bar->color = colours[static_cast<size_t>(index)];
  }
}

void MyAccountStatsHeaderView::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  TitleLabel = map.Map(TitleLabel);
}

void MyAccountStatsHeaderView::SetTitle(const std::string& title) {
  if (UILabel* label = TitleLabel.Get()) label->SetText(title);
}

namespace {

using namespace PrefabParts;

void BuildStatsCell(GameObject& root) {
  root.AddComponent<UIWidget>()->SetDimensions(900, 110);
  auto* cell = root.AddComponent<MyAccountStatsCell>();
  cell->Icon = ObjectMap::HandleOf(Sprite(root, "Icon", "", 100.0f, 100.0f, 3, {-390.0f, 0.0f, 0.0f}));
  cell->TitleLabel = ObjectMap::HandleOf(Label(root, "TitleLabel", 300.0f, 50.0f, 3, {-180.0f, 0.0f, 0.0f}));
  UILabel* value = Label(root, "ValueLabel", 260.0f, 50.0f, 3, {200.0f, 0.0f, 0.0f});
  cell->ValueLabel = ObjectMap::HandleOf(value);
  UISprite* subIcon = Sprite(root, "SubIcon", "", 40.0f, 40.0f, 3, {360.0f, 0.0f, 0.0f});
  cell->SubIcon = ObjectMap::HandleOf(subIcon);
  // The wrapper must sit on the value label's own object, since SetupWithStatsInfo looks it up
  // there.
  auto* wrapper = value->gameObject()->AddComponent<UILabelSpriteWrapper>();
  wrapper->label = ObjectMap::HandleOf(value);
  wrapper->sprite = ObjectMap::HandleOf(static_cast<UIWidget*>(subIcon));
  cell->SubValueLabel = ObjectMap::HandleOf(Label(root, "SubValueLabel", 200.0f, 40.0f, 3, {200.0f, -30.0f, 0.0f}));
  cell->Check = ObjectMap::HandleOf(Sprite(root, "Check", AccountScreenTexts::UncheckedSprite, 50.0f, 50.0f, 3, {300.0f, 0.0f, 0.0f}));
  // The bar needs this group of its own: the setup code toggles the bar's parent, and with the bar
  // directly under the root that would hide the entire row.
  GameObject* barGroup = Child(root, "ColourBarGroup", {-420.0f, 0.0f, 0.0f}, false);
  cell->ColourBar = ObjectMap::HandleOf(Sprite(*barGroup, "ColourBar", "white", 16.0f, 100.0f, 2));
}

void BuildHeader(GameObject& root) {
  root.AddComponent<UIWidget>()->SetDimensions(900, 70);
  root.AddComponent<MyAccountStatsHeaderView>()->TitleLabel =
      ObjectMap::HandleOf(Label(root, "TitleLabel", 880.0f, 60.0f, 3));
}

}  // namespace

// Each class is checked separately, so a repeated call adds nothing and a row that is already
// registered does not block the other.
void RegisterMyAccountStatsViews() {
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  if (!registry.IsRegistered(AccountTexts::StatsCellClass)) {
    registry.AddRow(AccountTexts::StatsCellClass, AccountTexts::StatsCellPath, BuildStatsCell);
  }
  if (!registry.IsRegistered(AccountTexts::HeaderClass)) {
    registry.AddRow(AccountTexts::HeaderClass, AccountTexts::HeaderPath, BuildHeader);
  }
}
