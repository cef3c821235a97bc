// The displays of the showroom tree's nodes and the factories that make them. A section's
// display is the data source of the list at the bottom of the showroom while its section is
// selected: it makes the list's cell holders, fills each holder with the cell of one child (made
// by the child's own factory) and says how the list's header looks. A car's display fills its car
// cell and is what the showroom states ask for the car and colour to show. Displays keep a weak
// link to their node (the node owns its display) and a handle to their cell, which reads as none
// once the cell is destroyed. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dealership/showroom/vc_dealership_tree_nodes.h"
#include "engine/game_object.h"
#include "foundation/notification_center.h"
#include "foundation/tree_node.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/lists/ui_scroll_cycler.h"
#include "ui/widgets/ui_event_button.h"

class CarCellView;
class CarMakeCellView;
struct DealershipDefaultCar;

// How the list's header (back button and make logo) is laid out.
enum class BackAndMakeConfigMode : int32_t { BackOnly = 0, MakeOnly = 1, BackAndMake = 2, HeaderHidden = 3 };

class IDealershipScrollDataSource {
 public:
  virtual ~IDealershipScrollDataSource() = default;
  virtual BackAndMakeConfigMode GetScrollCyclerState() = 0;
  virtual std::string GetMakeImageFileNameForImageVersion(int32_t& version) = 0;
};

// The car the showroom shows for a selection, and its colour.
class IDealershipDataSource {
 public:
  virtual ~IDealershipDataSource() = default;
  virtual IMakeCarTreeNode* GetMakeCarTreeNode() = 0;
  virtual std::shared_ptr<CarColor> GetCarColor() = 0;
};

// One subscription to a cell button's click, replaced as a whole.
class CellClick {
 public:
  void Replace(UIEventButton* button, UIEventButtonCallback callback);
  void Clear();
  ~CellClick() { Clear(); }

 private:
  Handle<UIEventButton> button_;
  UIEventButtonEvent::Token token_ = 0;
};

class VCDealershipBaseDisplay : public ITreeNodeDisplay,
                                public NotificationObserver,
                                public std::enable_shared_from_this<VCDealershipBaseDisplay> {
 public:
  explicit VCDealershipBaseDisplay(const std::shared_ptr<ITreeNode>& node) { _displayTreeNode(node); }

  void Destroy() override {}
  // Keeps a showroom node; anything else is reported and kept as none.
  void _displayTreeNode(const std::shared_ptr<ITreeNode>& node) override;
  GameObject* View() const override { return view_.Get(); }
  void SetView(GameObject* view) override { view_ = ObjectMap::HandleOf(view); }
  void PrepareToBeShown() override {}
  void PrepareToBeHidden() override {}
  void ShowAsExpanded() override {}
  void ShowAsCollapsed() override {}
  void SetSelected(bool /*selected*/) override {}
  virtual bool UpdateScrollCycler() { return false; }
  virtual void Shown() {}

  std::shared_ptr<VCDealershipBaseTreeNode> Node() const { return node_.lock(); }
  // The view's first component of that type, or null.
  template <class V>
  V* ViewAs() const {
    GameObject* view = View();
    return view ? view->GetComponent<V>() : nullptr;
  }

 protected:
  // Selects the node in its tree (no reselect check), then its first child when it has one.
  static void SelectWithFirstChild(const std::shared_ptr<ITreeNode>& node);

 private:
  std::weak_ptr<VCDealershipBaseTreeNode> node_;
  Handle<GameObject> view_;
};

class VCDealershipScrollCyclerDataSourceDisplay : public VCDealershipBaseDisplay,
                                                  public IDealershipScrollDataSource,
                                                  public IUIScrollCyclerDataSource {
 public:
  explicit VCDealershipScrollCyclerDataSourceDisplay(const std::shared_ptr<ITreeNode>& node);

  bool UpdateScrollCycler() override { return true; }
  BackAndMakeConfigMode GetScrollCyclerState() override { return BackAndMakeConfigMode::HeaderHidden; }
  std::string GetMakeImageFileNameForImageVersion(int32_t& version) override;
  int NumberOfViews() override;
  Transform* CreateView() override;
  // Empties the holder, then puts the cell of the child at that index in it.
  void ConfigureViewAtIndex(int index, Transform* holder) override;
  // Destroys the cell.
  void Destroy() override;

 protected:
  // The children the list shows.
  virtual const TreeNodeList& ListedChildren() const;
  // Whether a child's display without a cell still takes the holder (the root's sale section
  // leaves an empty holder).
  virtual bool RequiresCell() const { return false; }
  static Transform* HolderContent(Transform* holder);

 private:
  Handle<GameObject> holderPrefab_;
};

class VCDealershipRootDisplay : public VCDealershipScrollCyclerDataSourceDisplay, public IDealershipDataSource {
 public:
  using VCDealershipScrollCyclerDataSourceDisplay::VCDealershipScrollCyclerDataSourceDisplay;

  // The sections that are not hidden, in child order.
  void PrepareToBeShown() override;
  void PrepareToBeHidden() override { visibleSections_.clear(); }
  int NumberOfViews() override { return static_cast<int>(visibleSections_.size()); }
  // Picks one entry at random (the engine's random source); an empty list gives no default car.
  void SetDefaultCars(const std::vector<DealershipDefaultCar>& entries);
  void ClearDefaultCar();
  IMakeCarTreeNode* GetMakeCarTreeNode() override;
  std::shared_ptr<CarColor> GetCarColor() override { return defaultColor_; }
  const TreeNodeList& VisibleSections() const { return visibleSections_; }

 protected:
  const TreeNodeList& ListedChildren() const override { return visibleSections_; }
  bool RequiresCell() const override { return true; }

 private:
  TreeNodeList visibleSections_;
  std::weak_ptr<VCDealershipCarTreeNode> defaultCar_;
  std::shared_ptr<CarColor> defaultColor_;
};

class VCDealershipRootClaimCarDisplay : public VCDealershipScrollCyclerDataSourceDisplay {
 public:
  using VCDealershipScrollCyclerDataSourceDisplay::VCDealershipScrollCyclerDataSourceDisplay;
  // Selects the first prize car; a claim without cars selects nothing.
  void Shown() override;
};

class VCDealershipCarSaleDisplay : public VCDealershipScrollCyclerDataSourceDisplay {
 public:
  using VCDealershipScrollCyclerDataSourceDisplay::VCDealershipScrollCyclerDataSourceDisplay;
  BackAndMakeConfigMode GetScrollCyclerState() override { return BackAndMakeConfigMode::BackOnly; }
  // Leaving the sale ends the temporary sales.
  void PrepareToBeHidden() override;
};

class VCDealershipSpecialDisplay : public VCDealershipScrollCyclerDataSourceDisplay {
 public:
  using VCDealershipScrollCyclerDataSourceDisplay::VCDealershipScrollCyclerDataSourceDisplay;
  BackAndMakeConfigMode GetScrollCyclerState() override { return BackAndMakeConfigMode::BackOnly; }
  void PrepareToBeShown() override;
  void onClicked();

 private:
  CellClick click_;
};

class VCDealershipEventDisplay : public VCDealershipScrollCyclerDataSourceDisplay {
 public:
  // Watches the leg changes and result calculations.
  explicit VCDealershipEventDisplay(const std::shared_ptr<ITreeNode>& node);
  BackAndMakeConfigMode GetScrollCyclerState() override { return BackAndMakeConfigMode::BackOnly; }
  void PrepareToBeShown() override;
  void Destroy() override;
  void onClicked();
  void TurfWarUpdate(const NSNotification& notification);
  // The alert's confirm button.
  void OnConfirm();
  JUVAlertView* Alert() const { return alert_.Get(); }

 private:
  std::shared_ptr<VCDealershipEventTreeNode> EventNode() const;
  void HideAlert();
  CellClick click_;
  Handle<JUVAlertView> alert_;
};

class VCDealershipCarMakeDisplay : public VCDealershipScrollCyclerDataSourceDisplay {
 public:
  using VCDealershipScrollCyclerDataSourceDisplay::VCDealershipScrollCyclerDataSourceDisplay;
  BackAndMakeConfigMode GetScrollCyclerState() override { return BackAndMakeConfigMode::BackAndMake; }
  std::string GetMakeImageFileNameForImageVersion(int32_t& version) override;
  void PrepareToBeShown() override;
  void onClicked();

 private:
  CellClick click_;
};

// A car's cell.
class VCDealershipCarTreeNodeDisplay : public VCDealershipBaseDisplay, public IDealershipDataSource {
 public:
  using VCDealershipBaseDisplay::VCDealershipBaseDisplay;
  void PrepareToBeShown() override;
  void PrepareToBeHidden() override {}
  void SetSelected(bool selected) override;
  void onClicked();
  IMakeCarTreeNode* GetMakeCarTreeNode() override;
  std::shared_ptr<CarColor> GetCarColor() override;
  void Destroy() override;

 private:
  std::shared_ptr<VCDealershipCarTreeNode> CarNode() const;
  CellClick click_;
};

// ---- Factories -----------------------------------------------------------------------------

class VCDealershipBaseDisplayFactory : public ITreeNodeDisplayFactory {
 public:
  void Destroy() override {}

 protected:
  // Stores the display as the node's, gives it an instance of the cell (when there is one) and
  // prepares it to be shown.
  static std::shared_ptr<ITreeNodeDisplay> Finish(const std::shared_ptr<ITreeNode>& node,
                                                  const std::shared_ptr<VCDealershipBaseDisplay>& display,
                                                  GameObject* cellPrefab);
};

// A factory that instantiates one cell prefab, loaded when the factory is made.
class VCDealershipCellDisplayFactory : public VCDealershipBaseDisplayFactory {
 public:
  explicit VCDealershipCellDisplayFactory(std::string_view prefabPath);
  void Destroy() override { prefab_ = {}; }
  // The cell's template; none after Destroy.
  GameObject* Prefab() const { return prefab_.Get(); }

 private:
  Handle<GameObject> prefab_;
};

class VCDealershipRootDisplayFactory : public VCDealershipBaseDisplayFactory {
 public:
  explicit VCDealershipRootDisplayFactory(bool claim) : claim_(claim) {}
  std::shared_ptr<ITreeNodeDisplay> _createTreeNodeDisplayForTreeNode(const std::shared_ptr<ITreeNode>& node) override;

 private:
  bool claim_;
};

class VCDealershipCarSaleDisplayFactory : public VCDealershipBaseDisplayFactory {
 public:
  std::shared_ptr<ITreeNodeDisplay> _createTreeNodeDisplayForTreeNode(const std::shared_ptr<ITreeNode>& node) override;
};

class VCDealershipSpecialsDisplayFactory : public VCDealershipCellDisplayFactory {
 public:
  VCDealershipSpecialsDisplayFactory();
  // Keeps the node's display when it has one and gives it a new cell.
  std::shared_ptr<ITreeNodeDisplay> _createTreeNodeDisplayForTreeNode(const std::shared_ptr<ITreeNode>& node) override;
};

class VCDealershipEventDisplayFactory : public VCDealershipCellDisplayFactory {
 public:
  VCDealershipEventDisplayFactory();
  // Keeps the node's display when it has one and gives it a new cell.
  std::shared_ptr<ITreeNodeDisplay> _createTreeNodeDisplayForTreeNode(const std::shared_ptr<ITreeNode>& node) override;
};

class VCDealershipCarMakeDisplayFactory : public VCDealershipCellDisplayFactory {
 public:
  VCDealershipCarMakeDisplayFactory();
  // A new display each time; the one it replaces is destroyed.
  std::shared_ptr<ITreeNodeDisplay> _createTreeNodeDisplayForTreeNode(const std::shared_ptr<ITreeNode>& node) override;
};

class VCDealershipCarDisplayFactory : public VCDealershipCellDisplayFactory {
 public:
  VCDealershipCarDisplayFactory();
  // A new display each time; the one it replaces is destroyed.
  std::shared_ptr<ITreeNodeDisplay> _createTreeNodeDisplayForTreeNode(const std::shared_ptr<ITreeNode>& node) override;
};

class StarterPackItemNodeDisplayFactory : public VCDealershipCellDisplayFactory {
 public:
  StarterPackItemNodeDisplayFactory();
  // A display without a node (an item is no car) whose cell shows the item.
  std::shared_ptr<ITreeNodeDisplay> _createTreeNodeDisplayForTreeNode(const std::shared_ptr<ITreeNode>& node) override;
};

// Factories kept for the cells the showroom's tree does not use. Each loads its cells' templates
// at construction and releases them in Destroy: a template is shared by every factory of its path
// (the tree's own factories among them), so it is let go rather than destroyed.
class CarTreeNodeDisplayFactory : public VCDealershipCellDisplayFactory {
 public:
  CarTreeNodeDisplayFactory();
  // Makes no display.
  std::shared_ptr<ITreeNodeDisplay> _createTreeNodeDisplayForTreeNode(const std::shared_ptr<ITreeNode>& node) override;
};

class CarMakeTreeNodeDisplayFactory : public VCDealershipCarMakeDisplayFactory {};

class CarEventTreeNodeDisplayFactory : public VCDealershipBaseDisplayFactory {
 public:
  explicit CarEventTreeNodeDisplayFactory(std::string name);
  // Makes no display.
  std::shared_ptr<ITreeNodeDisplay> _createTreeNodeDisplayForTreeNode(const std::shared_ptr<ITreeNode>& node) override;
  void Destroy() override;
  const std::string& Name() const { return name_; }
  GameObject* SpecialsPrefab() const { return specialsPrefab_.Get(); }
  GameObject* EventPrefab() const { return eventPrefab_.Get(); }

 private:
  std::string name_;
  Handle<GameObject> specialsPrefab_;
  Handle<GameObject> eventPrefab_;
};
