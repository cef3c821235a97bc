/*
 * Fills a performance detail row in one of two layouts: a header with a description, or titled
 * value columns. GetUIComponents has to come first, since Initialize works on the handles it
 * gathers. Initialize then stores the type and picks the layout, and each layout sets the
 * visibility of the blocks the other one changes, so a row can be initialized again with another
 * type. The numbers in the value labels are not written here, only their colour.
 */
#include "garage/panel/performance_detail_cell.h"

#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/game_object_util.h"
#include "garage/garage_screen_parts.h"
#include "garage/panel/panel_texts.h"
#include "ui/carviews/performance_curve_view.h"

using namespace PanelCells;

namespace {

using GarageScreenParts::Text;

void White(const Handle<UILabel>& label) {
  if (UILabel* l = label.Get()) l->color = Color::white();
}

void Title(const PerformanceDetailCell::Column& c, std::string_view key) {
  White(c.columnTitle);
  if (UILabel* l = c.columnTitle.Get()) l->SetText(Text(key));
}

// Switches the object around the title, so whatever else sits under that parent appears or
// vanishes with it. A column without a title, or a title without a parent, is left alone.
void TitleParentActive(const PerformanceDetailCell::Column& c, bool active) {
  UILabel* title = c.columnTitle.Get();
  if (Transform* parent = title ? title->transform()->parent() : nullptr)
    parent->gameObject()->SetActive(active);
}

void MoveY(const PerformanceDetailCell::Column& c, float y) {
  if (!c.column) return;
  const Vector3 p = c.column->localPosition;
  c.column->localPosition = {p.x, y, p.z};
}

}  // namespace

void PerformanceDetailCell::GetUIComponents() {
  GatherDetailComponents();
}

// The same child names are looked up in all four columns, so each search starts at its own column
// rather than at the row. A missing column is skipped with its handles untouched, and the helpers
// above then do nothing for it.
void PerformanceDetailCell::GatherDetailComponents() {
  namespace T = PanelTexts;
  Column* columns[] = {&firstColumn, &secondColumn, &thirdColumn, &fourthColumn};
  for (int i = 0; i < 4; ++i) {
    Column& c = *columns[i];
    c.column = FindTransform(T::kColumns[i]);
    if (!c.column) continue;
    const auto under = [&c](std::string_view name) -> GameObject* {
      return GameObjectUtil::FindChildByName(c.column, std::string(name), true, false);
    };
    if (GameObject* o = under(T::kValue1))
      c.valueLabel1 = ObjectMap::HandleOf(o->GetComponent<UILabel>());
    if (GameObject* o = under(T::kValue2))
      c.valueLabel2 = ObjectMap::HandleOf(o->GetComponent<UILabel>());
    if (GameObject* o = under(T::kColumnTitle))
      c.columnTitle = ObjectMap::HandleOf(o->GetComponent<UILabel>());
    if (GameObject* o = under(T::kColumnSprite))
      c.columnSprite = ObjectMap::HandleOf(o->GetComponent<UISprite>());
  }
  headerLabel = Find<UILabel>(T::kHeader);
  descriptionLabel = Find<UILabel>(T::kDescription);
  curveView = Find<PerformanceCurveView>(T::kCurve);
  installedIcon = Find<UIView>(T::kInstalledIcon);
  installedLabel = Find<UILabel>(T::kInstalledLabel);
  // The button is taken from the row's own object, not from a named child.
  tapButton = ObjectMap::HandleOf(gameObject()->GetComponent<UIEventButton>());
}

// The type must be stored before a layout runs, because the described layout reads it. A Curve row
// uses the layout without description, with the curve view switched on; for every other type the
// curve is switched off. The frame is ignored.
void PerformanceDetailCell::Initialize(PerformanceDetail::Type type, CGRect /*frame*/) {
  PerformanceDetailType = type;
  SetObjectActive(curveView, type == PerformanceDetail::Type::Curve);
  if (type == PerformanceDetail::Type::DescribedValues ||
      type == PerformanceDetail::Type::Description) {
    LoadWithDescriptionInFrame();
  } else {
    LoadWithoutDescriptionInFrame();
  }
}

// Call this after Initialize: the layout without description writes a default title into the
// fourth column and would overwrite the name.
void PerformanceDetailCell::SetDurabilityName(const std::string& name) {
  if (UILabel* l = fourthColumn.columnTitle.Get()) l->SetText(name);
}

void PerformanceDetailCell::LoadWithDescriptionInFrame() {
  TitleParentActive(firstColumn, false);
  TitleParentActive(secondColumn, false);
  TitleParentActive(fourthColumn, false);
  UILabel* description = descriptionLabel.Get();
  if (Transform* parent = description ? description->transform()->parent() : nullptr) {
    parent->gameObject()->SetActive(true);
  }
  // Only DescribedValues places and titles the third column. For Description the column is left as
  // it stands, since neither layout switches its visibility.
  if (PerformanceDetailType == PerformanceDetail::Type::DescribedValues) {
    MoveY(thirdColumn, kDescribedThirdColumnY);
    Title(thirdColumn, PanelTexts::kThirdColumnTitleKey);
    White(thirdColumn.valueLabel1);
    White(thirdColumn.valueLabel2);
  }
  White(headerLabel);
  if (UILabel* h = headerLabel.Get()) h->SetText(Text(PanelTexts::kHeaderKey));
  White(descriptionLabel);
  Enable(descriptionLabel, true);
  // Only this layout adds the tap; rows without a description get none from here.
  AddUnityTap();
}

// Reverses the described layout: three columns come back, the description's parent goes away and
// the third column returns to its plain height. That move is needed even though the column was
// never hidden, because a DescribedValues pass may have shifted it.
void PerformanceDetailCell::LoadWithoutDescriptionInFrame() {
  TitleParentActive(firstColumn, true);
  TitleParentActive(secondColumn, true);
  TitleParentActive(fourthColumn, true);
  UILabel* description = descriptionLabel.Get();
  if (Transform* parent = description ? description->transform()->parent() : nullptr) {
    parent->gameObject()->SetActive(false);
  }
  Title(firstColumn, PanelTexts::kFirstColumnTitleKey);
  White(firstColumn.valueLabel1);
  White(firstColumn.valueLabel2);
  Title(secondColumn, PanelTexts::kSecondColumnTitleKey);
  White(secondColumn.valueLabel2);
  MoveY(thirdColumn, kPlainThirdColumnY);
  Title(thirdColumn, PanelTexts::kThirdColumnTitleKey);
  White(thirdColumn.valueLabel1);
  White(thirdColumn.valueLabel2);
  Title(fourthColumn, PanelTexts::kFourthColumnTitleKey);
  White(fourthColumn.valueLabel1);
  White(fourthColumn.valueLabel2);
}
