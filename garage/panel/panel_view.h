// PanelView: one page of the expandable upgrade panel, standing for one top-level part category.
// Collapsed it shows a header (category image on a tinted background, name, description, a
// turf-war perk badge and a tab counting the parts being installed); opened, the header slides up
// and the expander below it shows the category's rows. Everything shown comes from the owner
// (PanelViewDelegate), which also makes the expander's rows. PartsInstallingTabView is the
// counting tab. Nothing in the client hosts a panel yet. Main thread only.
#pragma once

#include <map>
#include <string>

#include "engine/color.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "garage/panel/expander_view.h"
#include "ui/lists/ui_upgrades_cycler.h"
#include "ui/view/ui_view.h"

class PanelView;
class UILabel;
class UIPanel;
class UITexture;
class UIWidget;

// The owner of a panel: the expander's data source and delegate, told when the panel opens and
// closes and when its rows stop needing install-time updates.
class PanelViewDelegate : public ExpanderViewDataSource, public ExpanderViewDelegate {
 public:
  virtual void PanelViewWillExpand(PanelView* panel) = 0;
  virtual void PanelViewWillCollapse(PanelView* panel) = 0;
  virtual void PanelViewRemoveInstallingUpdates(PanelView* panel, ExpanderView* expander) = 0;
};

class PartsInstallingTabView : public UIView {
 public:
  COMPONENT_CLONE(PartsInstallingTabView)
  Transform* PartsInstallingView = nullptr;
  Handle<UILabel> PartsInstallingValueLabel;
  Handle<UILabel> PartsInstallingLabel;
  Handle<UIPanel> InstallingPanel;

  void Awake() override;
  void RemapReferences(const ObjectMap& map) override;
  int TotalParts() const { return totalParts_; }
  // 0 makes the whole tab transparent; otherwise the count and its word, singular for 1.
  void SetTotalParts(int count);

 private:
  int totalParts_ = 0;
};

class PanelView : public UIView, public IUpgradePanelView {
 public:
  COMPONENT_CLONE(PanelView)
  static constexpr float kOpenCloseSeconds = 0.3f;
  static constexpr float kTabFadeSeconds = 0.15f;
  static constexpr float kTabOpenY = -25.0f;
  static constexpr float kTabClosedY = -166.0f;
  // The category whose header carries a second image.
  static constexpr int kOverlayCategory = 23;

  // From the prefab.
  Transform* headerContainer = nullptr;
  Handle<UIWidget> backgroundWidget;
  Handle<UITexture> headerTexture;
  Handle<UITexture> headerOverlayTexture;
  Handle<UILabel> headerNameLabel;
  Handle<UILabel> headerDescriptionLabel;
  Handle<UIEventButton> topButton;
  Handle<UIView> headerDragArea;
  Handle<ExpanderView> expanderView;
  Handle<PartsInstallingTabView> partsInstallingTab;
  Handle<UIView> collapsedOnlyView;
  Transform* perkBadge = nullptr;
  Handle<UILabel> perkTitleLabel;
  Handle<UILabel> perkValueLabel;
  // Found by Initialize on the footer.
  Handle<UIEventButton> bottomButton;

  // Non-owning; the owner outlives the panel.
  PanelViewDelegate* PanelDelegate = nullptr;
  Vector3 collapsedHeaderPosition{0.0f, 0.0f, 0.0f};
  Vector3 expandedHeaderPosition{0.0f, 330.0f, 0.0f};
  int Index = 0;
  int PartCategoryID = 0;

  // The header tint of a category; white for one the table lacks.
  static Color CategoryColor(int category);

  void GetUIComponents() override;
  using UIView::Initialize;
  void Initialize(PanelViewDelegate* owner);
  void RemapReferences(const ObjectMap& map) override;
  void OnDestroy() override;

  void SetHeaderImage(const std::string& imageName, int category);
  void SetBackgroundImageColor(int category);
  virtual void SetHeaderName(const std::string& name);
  virtual void SetHeaderDescription(const std::string& text);
  void CreateRoundedMaskForView(UIView* /*view*/) {}
  virtual void Dealloc() {}

  void TopButtonDown(Component* sender);
  virtual void BottomButtonDown(Component* sender);
  virtual void ExpandAnimated(bool animated);
  void CollapseAnimated(bool animated) override;
  bool IsExpanded() const override;
  void SetTopPanelButtonEnabled(bool enabled) override;
  void PanelViewDidAppear() override;
  void RefreshPartCells() override;
  ExpanderView* PanelViewExpanderView() const { return expanderView.Get(); }
  void RemoveInstallingUpdateForExpanderView(ExpanderView* view);

  int TotalInstallingParts() const { return totalInstallingParts_; }
  void SetTotalInstallingParts(int count);

 private:
  // The tab's and the collapsed-only view's alphas and the header's place: over the open-close
  // time with the completion, or at once without one.
  void Slide(float tabAlpha, float collapsedOnlyAlpha, Vector3 header,
             AnimationCompleteDelegate completion);
  void OpeningSteps(bool enableScrolling);
  void ClosingSteps();
  // Re-parents the tab, at the given local y with its x and z kept.
  void MoveTab(Transform* parent, float y);
  int totalInstallingParts_ = 0;
};
