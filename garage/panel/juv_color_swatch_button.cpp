#include "garage/panel/juv_color_swatch_button.h"

#include "engine/ui/ngui_tools.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_widget.h"
#include "foundation/game_object_util.h"
#include "foundation/juv_log.h"
#include "garage/panel/panel_texts.h"
#include "ui/widgets/ui_utilities.h"

namespace {

template <class T>
Handle<T> ChildComponent(Transform* root, std::string_view name) {
  GameObject* o =
      root ? GameObjectUtil::FindChildByName(root, std::string(name), true, false) : nullptr;
  return ObjectMap::HandleOf(o ? o->GetComponent<T>() : nullptr);
}

}  // namespace

// ---- JUVColorSwatchButton ------------------------------------------------------------------

void JUVColorSwatchButton::GetUIComponents() {
  swatchWidget = ChildComponent<UIWidget>(transform(), PanelTexts::kSwatch);
  selectionIndicator = ChildComponent<UIWidget>(transform(), PanelTexts::kSelection);
}

void JUVColorSwatchButton::SetSwatchColor(const CarColor& color) {
  CurrentColor = color;
  if (UIWidget* w = swatchWidget.Get()) w->color = NGUITools::ParseColor(color.HexValue(), 0);
}

void JUVColorSwatchButton::SetSelected(bool selected) {
  if (UIWidget* indicator = selectionIndicator.Get()) indicator->SetEnabled(selected);
  isSelected_ = selected;
}

void JUVColorSwatchButton::OnPress(bool pressed) {
  UIWidget* indicator = selectionIndicator.Get();
  if (!indicator) return;
  indicator->SetEnabled(pressed ? false : isSelected_);
}

void JUVColorSwatchButton::OnClick() {
  if (ColorDelegate) ColorDelegate->ColorSwatchButtonTapped(this);
}

// ---- PaintSwatchBarGO ----------------------------------------------------------------------

PaintSwatchBarGO::PaintSwatchBarGO(const PaintSwatchBarGO& other) : UIView(other) {
  // A copy holds no swatches and follows no resizes until its components are gathered.
  swatchButtons_.clear();
}

void PaintSwatchBarGO::GetUIComponents() {
  clipPanel = ChildComponent<UIPanel>(transform(), PanelTexts::kClipPanel);
  colorTable = ChildComponent<UITable>(transform(), PanelTexts::kColorTable);
  Transform* outer = colorTable ? colorTable->transform() : nullptr;
  colorsTable = ChildComponent<UITable>(outer, PanelTexts::kColorsTable);
  globalColorsTable = ChildComponent<UITable>(outer, PanelTexts::kGlobalColorsTable);
  ResizeClippingArea();
  Handle<PaintSwatchBarGO> self = ObjectMap::HandleOf(this);
  resized_ = NavigationCommander::SharedInstance().AddOnScreenResized([self] {
    if (PaintSwatchBarGO* bar = self.Get()) bar->ResizeClippingArea();
  });
}

void PaintSwatchBarGO::ResizeClippingArea() {
  UIUtilities::ResizeClippingForPanel(clipPanel.Get());
}

std::vector<JUVColorSwatchButton*> PaintSwatchBarGO::GetSwatchButtons() const {
  std::vector<JUVColorSwatchButton*> buttons;
  for (const Handle<JUVColorSwatchButton>& b : swatchButtons_) {
    if (JUVColorSwatchButton* button = b.Get()) buttons.push_back(button);
  }
  return buttons;
}

JUVColorSwatchButton* PaintSwatchBarGO::AddSwatchButton(const CarColor& color,
                                                        JUVColorSwatchButtonDelegate* colorDelegate,
                                                        bool inColorsTable, bool selected) {
  UITable* parent = (inColorsTable ? colorsTable : globalColorsTable).Get();
  auto* button = NavigationCommander::SharedInstance().UIViewFromClassName<JUVColorSwatchButton>(
      std::string(PanelTexts::kSwatchButtonClassName));
  if (!button) {
    JUVLog::Error("PaintSwatchBarGO.AddSwatchButton: the swatch button cannot be made");
    return nullptr;
  }
  if (parent) button->transform()->SetParent(parent->transform());
  button->SetSwatchColor(color);
  button->ColorDelegate = colorDelegate;
  button->SetSelected(selected);
  swatchButtons_.push_back(ObjectMap::HandleOf(button));
  return button;
}

void PaintSwatchBarGO::RepositionColors() {
  UITable* colors = colorsTable.Get();
  if (!colors) return;
  Handle<PaintSwatchBarGO> self = ObjectMap::HandleOf(this);
  colors->onReposition = {[self] {
    if (PaintSwatchBarGO* bar = self.Get()) bar->RepositionGlobalColors();
  }};
  colors->Reposition();
}

void PaintSwatchBarGO::RepositionGlobalColors() {
  if (UITable* colors = colorsTable.Get()) colors->onReposition.clear();
  UITable* global = globalColorsTable.Get();
  if (!global) return;
  Handle<PaintSwatchBarGO> self = ObjectMap::HandleOf(this);
  global->onReposition = {[self] {
    if (PaintSwatchBarGO* bar = self.Get()) bar->RepositionColorTable();
  }};
  global->Reposition();
}

void PaintSwatchBarGO::RepositionColorTable() {
  if (UITable* global = globalColorsTable.Get()) global->onReposition.clear();
  if (UITable* outer = colorTable.Get()) outer->Reposition();
}
