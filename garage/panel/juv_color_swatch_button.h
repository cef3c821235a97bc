// One colour swatch of the paint swatch bar, and the bar that holds the swatches in two tables.
// A swatch shows its colour and a selection mark that hides while it is pressed; a tap goes to
// its delegate. The bar follows screen resizes with its clipping area from the moment its
// components are gathered until it is destroyed. Main thread only.
#pragma once

#include <vector>

#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_layout.h"
#include "model/car_color.h"
#include "ui/navigation_commander.h"
#include "ui/view/ui_view.h"

class JUVColorSwatchButton;
class UIPanel;
class UIWidget;

class JUVColorSwatchButtonDelegate {
 public:
  virtual ~JUVColorSwatchButtonDelegate() = default;
  virtual void ColorSwatchButtonTapped(JUVColorSwatchButton* button) = 0;
};

class JUVColorSwatchButton : public UIView, public UIEventHandler {
 public:
  COMPONENT_CLONE(JUVColorSwatchButton)
  Handle<UIWidget> swatchWidget;
  Handle<UIWidget> selectionIndicator;
  // Non-owning; null means nobody listens.
  JUVColorSwatchButtonDelegate* ColorDelegate = nullptr;
  CarColor CurrentColor;

  void GetUIComponents() override;
  void SetSwatchColor(const CarColor& color);
  const CarColor& SwatchColor() const { return CurrentColor; }
  void SetSelected(bool selected);
  bool IsSelected() const { return isSelected_; }
  void OnPress(bool pressed) override;
  void OnClick() override;

 private:
  bool isSelected_ = false;
};

class PaintSwatchBarGO : public UIView {
 public:
  COMPONENT_CLONE(PaintSwatchBarGO)
  Handle<UIPanel> clipPanel;
  Handle<UITable> colorTable;
  Handle<UITable> colorsTable;
  Handle<UITable> globalColorsTable;

  PaintSwatchBarGO() = default;
  PaintSwatchBarGO(const PaintSwatchBarGO& other);

  void GetUIComponents() override;
  void OnDestroy() override { resized_.Reset(); }
  void ResizeClippingArea();
  std::vector<JUVColorSwatchButton*> GetSwatchButtons() const;
  // Null (with an error) when the swatch cannot be made.
  JUVColorSwatchButton* AddSwatchButton(const CarColor& color,
                                        JUVColorSwatchButtonDelegate* colorDelegate,
                                        bool inColorsTable, bool selected);
  // Both inner tables are laid out before the outer one.
  void RepositionColors();
  void RepositionGlobalColors();
  void RepositionColorTable();

 private:
  std::vector<Handle<JUVColorSwatchButton>> swatchButtons_;
  NavigationCommander::ResizeToken resized_;
};
