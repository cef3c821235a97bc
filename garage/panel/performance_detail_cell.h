// PerformanceDetailCell: the detail row under an opened part or kit row: four value columns, a
// header and description, and a performance curve, in one of two layouts chosen by its detail
// type. The panel's owner writes the values; the cell only lays the columns out and titles them.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/geometry.h"
#include "garage/panel/expander_view_cell.h"

class PerformanceCurveView;
class UILabel;
class UISprite;

namespace PerformanceDetail {
// 0 and 3 lay out without description (3 with the curve), 1 and 2 with description (1 also moves
// and titles the third column). Values above 3 act as 0.
enum class Type : int32_t { Values = 0, DescribedValues = 1, Description = 2, Curve = 3 };
}  // namespace PerformanceDetail

class PerformanceDetailCell : public ExpanderViewCell {
 public:
  COMPONENT_CLONE(PerformanceDetailCell)
  // Where the third column goes in each layout.
  static constexpr float kDescribedThirdColumnY = -80.0f;
  static constexpr float kPlainThirdColumnY = -240.0f;

  struct Column {
    Transform* column = nullptr;  // a child of the cell, gone only with it
    Handle<UILabel> valueLabel1;
    Handle<UILabel> valueLabel2;
    Handle<UILabel> columnTitle;
    Handle<UISprite> columnSprite;
  };
  Column firstColumn, secondColumn, thirdColumn, fourthColumn;
  Handle<UILabel> headerLabel;
  Handle<UILabel> descriptionLabel;
  Handle<PerformanceCurveView> curveView;
  Handle<UIView> installedIcon;
  Handle<UILabel> installedLabel;
  PerformanceDetail::Type PerformanceDetailType = PerformanceDetail::Type::Values;

  // The columns, labels, curve and the own tap button; not the child container.
  void GetUIComponents() override;
  using UIView::Initialize;
  void Initialize(PerformanceDetail::Type type, CGRect frame);
  void SetDurabilityName(const std::string& name);
  void LoadWithDescriptionInFrame();
  void LoadWithoutDescriptionInFrame();

 protected:
  // The detail rows gather these by name; the wheel preview also.
  void GatherDetailComponents();
};
