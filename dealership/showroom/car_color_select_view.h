// CarColorSelectView: the showroom's row of paint swatches, one per colour a catalogue car can be
// bought in. The screen fills it, marks the colour shown and hears, through its callback, which
// swatch the player tapped; the picker decides nothing about prices. Each swatch is an event
// button named after its index in the colour list (the template is "0"); its image sprite shows
// the colour and its background sprite is the frame that marks the chosen one. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "ui/view/ui_view.h"

class CarColor;
class UITable;
class UIEventButton;

class CarColorSelectView : public UIView {
 public:
  COMPONENT_CLONE(CarColorSelectView)
  static constexpr const char* kTableName = "ColorTable";
  static constexpr const char* kTemplateName = "0";
  static constexpr const char* kSwatchColorName = "Color";
  static constexpr const char* kSelectedFrameSprite = "paint_swatch_selected";
  static constexpr const char* kUnselectedFrameSprite = "paint_swatch_unselected";

  std::function<void(const std::shared_ptr<CarColor>&)> callback;

  void Awake() override;
  void Initialize() override;
  // Replaces the swatches by one per colour, in list order; an empty list keeps the swatches.
  void SetColors(std::vector<std::shared_ptr<CarColor>> colors);
  // Frames every swatch whose colour value is the colour's; the chosen index follows the id.
  void SetCurrentColor(const std::shared_ptr<CarColor>& color);
  void SetCallBack(std::function<void(const std::shared_ptr<CarColor>&)> action) { callback = std::move(action); }
  int NumberOfViews() const { return static_cast<int>(colors_.size()); }
  // A swatch's tap: the sender's object name is its index.
  void OnColor(UIEventButton* sender);

  int SelectedIndex() const { return selectedIndex_; }
  const std::shared_ptr<CarColor>& CurrentColor() const { return currentColor_; }
  void RemapReferences(const ObjectMap& map) override;

 private:
  void Paint(UIEventButton& swatch, const CarColor& color);
  void Subscribe(UIEventButton& swatch);

  std::shared_ptr<CarColor> currentColor_;
  std::vector<std::shared_ptr<CarColor>> colors_;
  Handle<UITable> table_;
  Handle<GameObject> template_;
  int selectedIndex_ = 0;
};
