// ExpanderViewCell: one row of the expandable upgrade panel. The expander view owns the tree and
// moves the rows around a cell; the cell lays out and animates its own widgets, reports its taps
// to its delegate and asks its data source for its child rows. The widgets a cell drives are
// found by child name (panel_texts.h) when its components are gathered, which happens once, on
// the made copy, never on the prefab. Every cell kind shares the child layout, the action-button
// rule and the video reward text kept here. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ui/ui_layout.h"
#include "garage/part_state.h"
#include "ui/view/ui_animation.h"
#include "ui/view/ui_view.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

class ExpanderViewCell;
class UILabel;
class UITexture;
class UIWidget;
class VideoAdReward;

// Receives a cell's taps (the expander view).
class ExpanderViewCellDelegate {
 public:
  virtual ~ExpanderViewCellDelegate() = default;
  virtual void ExpanderViewCellTapped(ExpanderViewCell* cell) = 0;
  virtual void ButtonTappedOnExpanderViewCell(UIEventButton* button, ExpanderViewCell* cell) = 0;
  // A tap meant for the 3D preview; cells pass null.
  virtual void OnUnity(Component* sender) = 0;
};

// Answers a cell's questions about its children (the expander view).
class ExpanderViewCellDataSource {
 public:
  virtual ~ExpanderViewCellDataSource() = default;
  virtual int NumberOfChildrenForIndex(const std::vector<int>& index) = 0;
  virtual ExpanderViewCell* ChildCellForIndex(const std::vector<int>& index) = 0;
};

namespace PanelTiming {
// Widgets appearing when an installation starts.
inline constexpr float kAppearSeconds = 0.15f;
// A row's widgets opening and closing.
inline constexpr float kOpenCloseSeconds = 0.35f;
}  // namespace PanelTiming

class ExpanderViewCell : public UIView {
 public:
  COMPONENT_CLONE(ExpanderViewCell)

  // Non-owning; the owner keeps both alive while the cell is in use. Null means nobody listens.
  ExpanderViewCellDelegate* ExpandDelegate = nullptr;
  ExpanderViewCellDataSource* DataSource = nullptr;
  // The path in the tree, one entry per level.
  std::vector<int> Index;
  float CollapsedHeight = 0.0f;
  bool ChildrenAreExpanded = false;

  Handle<UIEventButton> tapButton;
  Handle<UIView> childContainer;
  Handle<UITable> childTable;
  Vector3 tableStartPosition;

  // ---- Cell hooks (after UIView's) ----
  virtual void CellFinishedClosing();
  virtual void SetIconImage(const std::string& /*name*/, int /*id*/) {}
  virtual void SetInstallTime(double /*seconds*/, const std::string& /*timeText*/,
                              int /*rushCost*/) {}
  virtual void ParentExpanded() {}
  virtual void ParentCollapsed() {}
  virtual void AdjustForCollapse(bool animated);
  virtual void AdjustForExpansion();
  // Tells the delegate the row was tapped.
  virtual void CellTapped(Component* sender);
  virtual void set_VideoAdRewardInst(std::shared_ptr<VideoAdReward> reward) {
    videoAdReward_ = std::move(reward);
  }
  virtual std::shared_ptr<VideoAdReward> get_VideoAdRewardInst() const { return videoAdReward_; }
  virtual void set_IsLocked(bool locked) { isLocked_ = locked; }
  virtual bool get_IsLocked() const { return isLocked_; }

  // The child container, its table and the table's start position; all unset without one.
  void GetUIComponents() override;

  static std::string UpgradeTexturePath(std::string_view folder, std::string_view name);
  // Registers TapForUnity on the tap button once, however often called.
  void AddUnityTap();
  void TapForUnity(Component* sender);
  void NotifyChildrenThatParentExpanded();
  void NotifyChildrenThatParentCollapsed();
  void ResetTable();
  // The action handlers of a row's buttons (the owner tells the actions apart by the button):
  // the rule of ForwardButton below.
  void BuyButtonTapped(Component* sender) { ForwardButton(sender, "BuyButtonTapped"); }
  void InstallButtonTapped(Component* sender) { ForwardButton(sender, "InstallButtonTapped"); }
  virtual void HurryUpButtonTapped(Component* sender) {
    ForwardButton(sender, "HurryUpButtonTapped");
  }
  void WatchButtonTapped(Component* sender) { ForwardButton(sender, "WatchButtonTapped"); }
  void AddDetailButton() {}
  void AddDragInterceptor() {}
  void InterceptDrag() {}

  // The video text for a remaining time and a reward (empty without reward or with 0 seconds).
  static std::string VideoRewardText(const VideoAdReward* reward, double seconds);

 protected:
  // A handler of the cell bound to a button event; it does nothing once the cell is gone.
  template <class Cell>
  UIEventButtonCallback Bind(void (Cell::*method)(Component*)) {
    Handle<Cell> self = ObjectMap::HandleOf(static_cast<Cell*>(this));
    return [self, method](UIEventButton* button) {
      if (Cell* cell = self.Get()) (cell->*method)(button);
    };
  }
  // An action button: its click goes to the handler and it takes the shared colour of the
  // disabled state. Nothing for none.
  template <class Cell>
  void AddActionButton(UIEventButton* button, void (Cell::*handler)(Component*)) {
    if (button) WireActionButton(*button, Bind(handler));
  }
  // The callback that goes through the virtual CellTapped.
  UIEventButtonCallback TapCallback();
  // The T on the first descendant of that name (inactive ones included), or none.
  template <class T>
  Handle<T> Find(std::string_view name) const {
    GameObject* o = FindChild(name);
    return ObjectMap::HandleOf(o ? o->GetComponent<T>() : nullptr);
  }
  Transform* FindTransform(std::string_view name) const {
    GameObject* o = FindChild(name);
    return o ? o->transform() : nullptr;
  }
  GameObject* FindChild(std::string_view name) const;
  // The shared child layout: children parented to the child table, then repositioned.
  // False (and nothing done) while the children are not expanded.
  bool LayoutChildren();
  // The action-button rule: a sender that is a button is forwarded with the cell; any other
  // sender forwards nothing and logs an error naming the handler and the row.
  void ForwardButton(Component* sender, std::string_view handler);
  // Writes the video text for the reward (through the virtual getter) and the stored time.
  void ShowVideoReward(UILabel* label) const;
  // What the cell tells about the remaining time of its running installation.
  double installSeconds = 0.0;

 private:
  GameObject* FindChildIn(Transform* t, std::string_view name) const;
  static void WireActionButton(UIEventButton& button, UIEventButtonCallback callback);
  std::shared_ptr<VideoAdReward> videoAdReward_;
  bool isLocked_ = false;
  UIEventButtonEvent::Token unityTapToken_ = 0;
};

// ---- Helpers the cell kinds share ----
namespace PanelCells {

using AlphaList = std::vector<AnimateAlphaArg>;
using PositionList = std::vector<AnimateTransformArg>;

// Activation of the receiver's own object; nothing for none.
void SetObjectActive(UIReceiver receiver, bool active);
bool ObjectActive(UIReceiver receiver);
// The component's enabled flag; nothing for none.
void Enable(Component* component, bool enabled);
template <class T>
void Enable(const Handle<T>& handle, bool enabled) {
  Enable(static_cast<Component*>(handle.Get()), enabled);
}
// Adds the alpha target of a widget (none is skipped).
void AddAlpha(AlphaList& alphas, UIReceiver receiver, float alpha);
// Adds a button's own fade arguments and enables or disables the button at once.
void AddButton(AlphaList& alphas, UIEventButton* button, float alpha, std::optional<bool> enabled);
// Runs the lists over the open-close time, or applies every alpha and then every position at once.
void Run(const AlphaList& alphas, const PositionList& positions, bool animated);
// The shared disabled-state colour of the action buttons.
void DisabledLook(UIEventButton* button);
// The price label of a rush button (the label on its first accessory).
UILabel* PriceLabel(UIEventButton* button);
// Decimal, or the free caption for 0.
std::string RushText(int rushCost);
// The sprite name of a row's background for idle rows.
std::string IdleBackground(bool open);
// Loads an upgrade icon into the texture when it has none yet.
void LoadIcon(UITexture* texture, const std::string& name);

}  // namespace PanelCells
