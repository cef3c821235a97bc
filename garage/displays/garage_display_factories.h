// The display factories that the garage trees hand to their nodes, one class per kind of node and
// screen region. A cell factory makes a node's display on its first request, keeps it as the
// node's current display and gives it a view made from the class's prefabs. A status-bar or
// main-view factory keeps one display that it re-points at whichever node asks; every status-bar
// display shows one shared view instance, the kit and part main views share another, the body-part
// and wheel main views have one each, and each tyre main-view factory makes its own.
//
// Prefabs and shared instances are cached per class, for all factory objects of the class. A
// factory's first Destroy (or its destruction) gives up its share; the caches are released when
// the last live factory object of the class gives up its share, so a second tree built while the
// first one is shown keeps its views when the first is cleared. Main thread only.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/game_object.h"
#include "foundation/tree_node.h"
#include "garage/displays/garage_display_classes.h"

class VCGarageUpgradeBrandCellButton;
class VCGarageUpgradeKitCellButton;
class VCGarageUpgradePartCategoryCellBehavior;
class VCGarageUpgradePartCellButton;
class VCGarageUpgradePartStatusBarBehavior;

// The prefabs one factory class caches, and how many of its factory objects are live.
struct GaragePrefabCache {
  std::vector<std::string_view> paths;
  std::vector<Handle<GameObject>> prefabs;
  int live = 0;
  // The prefab of the path at that index, or null (the cache is empty or it failed to load).
  GameObject* Prefab(size_t index) const;
};

// One factory object's share of its class's cache: taking it loads the missing prefabs; giving it
// up (once, by Destroy or destruction) releases the cache when it was the last share.
class GaragePrefabShare {
 public:
  explicit GaragePrefabShare(GaragePrefabCache& cache);
  ~GaragePrefabShare() { Release(); }
  GaragePrefabShare(const GaragePrefabShare&) = delete;
  GaragePrefabShare& operator=(const GaragePrefabShare&) = delete;
  // True when this was the class's last live share (the prefabs are then released).
  bool Release();

 private:
  GaragePrefabCache& cache_;
  bool released_ = false;
};

// A shared view instance made from a prefab, and how many factory objects use it.
struct GarageSharedInstance {
  std::string_view path;
  bool keepActive = false;
  Handle<GameObject> instance;
  int live = 0;
  // The instance's behaviour of that class, or null.
  template <class T>
  T* Behaviour() const {
    GameObject* object = instance.Get();
    return object ? object->GetComponent<T>() : nullptr;
  }
};

// A factory object's share of a shared instance: taking it makes the instance when there is none
// (deactivated unless kept active; `made` runs on a new instance); giving up the last share
// destroys the instance.
class GarageInstanceShare {
 public:
  GarageInstanceShare(GarageSharedInstance& shared, void (*made)(GameObject&) = nullptr);
  ~GarageInstanceShare() { Release(); }
  GarageInstanceShare(const GarageInstanceShare&) = delete;
  GarageInstanceShare& operator=(const GarageInstanceShare&) = delete;
  bool Release();

 private:
  GarageSharedInstance& shared_;
  bool released_ = false;
};

// ---- Cell factories ----

// A factory that holds a share of its class's prefab cache.
class GarageCachingFactory : public ITreeNodeDisplayFactory {
 public:
  void Destroy() override { share_.Release(); }

 protected:
  explicit GarageCachingFactory(GaragePrefabCache& cache) : share_(cache) {}

 private:
  GaragePrefabShare share_;
};

class VCGarageUpgradeRootDisplayFactory final : public ITreeNodeDisplayFactory {
 public:
  // No view and no preparing: the root's display only fills the side bar.
  std::shared_ptr<ITreeNodeDisplay> _createTreeNodeDisplayForTreeNode(
      const std::shared_ptr<ITreeNode>& node) override;
  void Destroy() override {}
};

class VCGarageUpgradeRootPartCategoryDisplayFactory final : public GarageCachingFactory {
 public:
  VCGarageUpgradeRootPartCategoryDisplayFactory();
  // Made once: the root category button titled with the category's name and its icon downloading.
  std::shared_ptr<ITreeNodeDisplay> _createTreeNodeDisplayForTreeNode(
      const std::shared_ptr<ITreeNode>& node) override;
  static GaragePrefabCache& Cache();
};

// Factories whose display makes its own cell view; the display is prepared on every request.
class VCGarageUpgradePartCategoryDisplayFactory final : public GarageCachingFactory {
 public:
  VCGarageUpgradePartCategoryDisplayFactory();
  std::shared_ptr<ITreeNodeDisplay> _createTreeNodeDisplayForTreeNode(
      const std::shared_ptr<ITreeNode>& node) override;
  // A new category cell, its button titled with the node's name; null when it cannot be made.
  VCGarageUpgradePartCategoryCellBehavior* createViewForDisplay(const std::shared_ptr<ITreeNode>& node);
  static GaragePrefabCache& Cache();
};

class VCGarageUpgradeBrandDisplayFactory final : public GarageCachingFactory {
 public:
  VCGarageUpgradeBrandDisplayFactory();
  std::shared_ptr<ITreeNodeDisplay> _createTreeNodeDisplayForTreeNode(
      const std::shared_ptr<ITreeNode>& node) override;
  // A new brand cell; null when it cannot be made.
  VCGarageUpgradeBrandCellButton* createViewForDisplay(const std::shared_ptr<ITreeNode>& node);
  static GaragePrefabCache& Cache();
};

// A part base cell holding one inner cell (InnerCell: a part cell or a kit cell); the view is
// made and prepared once. With `Captioned` the base cell is named with the part caption.
template <class Display, class InnerCell, bool Captioned>
class GarageCompositeCellFactory : public GarageCachingFactory {
 public:
  GarageCompositeCellFactory() : GarageCachingFactory(Cache()) {}
  std::shared_ptr<ITreeNodeDisplay> _createTreeNodeDisplayForTreeNode(
      const std::shared_ptr<ITreeNode>& node) override;
  // Its part base cell prefab and its inner prefab.
  static GaragePrefabCache& Cache();
};

class VCGarageUpgradeCarPartDisplayFactory final
    : public GarageCompositeCellFactory<VCGarageUpgradeCarPartDisplay, VCGarageUpgradeKitCellButton,
                                        false> {};
class VCGarageUpgradeKitDisplayFactory final
    : public GarageCompositeCellFactory<VCGarageUpgradeKitDisplay, VCGarageUpgradeKitCellButton, true> {
};
class VCGarageUpgradeTireDisplayFactory final
    : public GarageCompositeCellFactory<VCGarageUpgradeTireDisplay, VCGarageUpgradeKitCellButton, false> {
};
class VCGarageUpgradeWheelDisplayFactory final
    : public GarageCompositeCellFactory<VCGarageUpgradeWheelDisplay, VCGarageUpgradeKitCellButton,
                                        false> {};

class VCGarageUpgradePartDisplayFactory final
    : public GarageCompositeCellFactory<VCGarageUpgradePartDisplay, VCGarageUpgradePartCellButton, true> {
 public:
  // The node's part display with a new part cell as its view, not prepared: a pro-parts group
  // puts these cells into its own base cell.
  std::shared_ptr<ITreeNodeDisplay> createTreeNodePartDisplay(const std::shared_ptr<ITreeNode>& node);
};

class VCGarageUpgradeProPartForPartCategoryDisplayFactory final : public GarageCachingFactory {
 public:
  VCGarageUpgradeProPartForPartCategoryDisplayFactory();
  // One base cell holding the cells of the group's parts, made once; prepared on every request.
  std::shared_ptr<ITreeNodeDisplay> _createTreeNodeDisplayForTreeNode(
      const std::shared_ptr<ITreeNode>& node) override;
  static GaragePrefabCache& Cache();
  // The base cell's background: this many units wider than its cells.
  static constexpr int kBackgroundPadding = 28;
};

class VCGarageUpgradeCarColorDisplayFactory final : public GarageCachingFactory {
 public:
  VCGarageUpgradeCarColorDisplayFactory();
  std::shared_ptr<ITreeNodeDisplay> _createTreeNodeDisplayForTreeNode(
      const std::shared_ptr<ITreeNode>& node) override;
  static GaragePrefabCache& Cache();
};

// ---- Status-bar factories: one display per factory, one view for all ----

class VCGarageUpgradeBaseStatusBarDisplayFactory : public ITreeNodeDisplayFactory {
 public:
  VCGarageUpgradeBaseStatusBarDisplayFactory();
  // Makes the display on the first request, then re-points it at the node, keeps it as the
  // node's StatusBarDisplay and prepares it.
  std::shared_ptr<ITreeNodeDisplay> _createTreeNodeDisplayForTreeNode(
      const std::shared_ptr<ITreeNode>& node) override;
  void Destroy() override { share_.Release(); }
  static GarageSharedInstance& Shared();
  const std::shared_ptr<ITreeNodeDisplay>& display() const { return display_; }

 protected:
  virtual std::shared_ptr<ITreeNodeDisplay> MakeDisplay(const std::shared_ptr<ITreeNode>& node) = 0;

 private:
  GarageInstanceShare share_;
  std::shared_ptr<ITreeNodeDisplay> display_;
};

template <class Display>
class GarageStatusBarDisplayFactory : public VCGarageUpgradeBaseStatusBarDisplayFactory {
 protected:
  std::shared_ptr<ITreeNodeDisplay> MakeDisplay(const std::shared_ptr<ITreeNode>& node) override {
    return std::make_shared<Display>(node);
  }
};

class VCGarageUpgradeCarColorStatusBarDisplayFactory final
    : public GarageStatusBarDisplayFactory<VCGarageUpgradeCarColorStatusBarDisplay> {};
class VCGarageUpgradeKitStatusBarDisplayFactory final
    : public GarageStatusBarDisplayFactory<VCGarageUpgradeKitStatusBarDisplay> {};
class VCGarageUpgradePartCategoryStatusBarDisplayFactory final
    : public GarageStatusBarDisplayFactory<VCGarageUpgradePartCategoryStatusBarDisplay> {};
class VCGarageUpgradePartStatusBarDisplayFactory final
    : public GarageStatusBarDisplayFactory<VCGarageUpgradePartStatusBarDisplay> {};
class VCGarageUpgradeTireStatusBarDisplayFactory final
    : public GarageStatusBarDisplayFactory<VCGarageUpgradeTireStatusBarDisplay> {};
class VCGarageUpgradeWheelStatusBarDisplayFactory final
    : public GarageStatusBarDisplayFactory<VCGarageUpgradeWheelStatusBarDisplay> {};

// ---- Main-view factories ----

// The kit and part main views: one shared instance of the part main view.
class VCGarageUpgradeBaseMainViewDisplayFactory : public ITreeNodeDisplayFactory {
 public:
  VCGarageUpgradeBaseMainViewDisplayFactory();
  std::shared_ptr<ITreeNodeDisplay> _createTreeNodeDisplayForTreeNode(
      const std::shared_ptr<ITreeNode>& node) override;
  void Destroy() override { share_.Release(); }
  static GarageSharedInstance& Shared();

 protected:
  // The display for the node, without node when the node is not of the factory's kind.
  virtual std::shared_ptr<VCGarageUpgradePartMainViewBaseDisplay> MakeDisplay(
      const std::shared_ptr<ITreeNode>& node) = 0;

 private:
  GarageInstanceShare share_;
  std::shared_ptr<VCGarageUpgradePartMainViewBaseDisplay> display_;
};

class VCGarageUpgradeKitMainViewDisplayFactory final : public VCGarageUpgradeBaseMainViewDisplayFactory {
 protected:
  std::shared_ptr<VCGarageUpgradePartMainViewBaseDisplay> MakeDisplay(
      const std::shared_ptr<ITreeNode>& node) override;
};

class VCGarageUpgradePartMainViewDisplayFactory final : public VCGarageUpgradeBaseMainViewDisplayFactory {
 protected:
  std::shared_ptr<VCGarageUpgradePartMainViewBaseDisplay> MakeDisplay(
      const std::shared_ptr<ITreeNode>& node) override;
};

class VCGarageUpgradeCarPartMainViewDisplayFactory final : public ITreeNodeDisplayFactory {
 public:
  VCGarageUpgradeCarPartMainViewDisplayFactory();
  std::shared_ptr<ITreeNodeDisplay> _createTreeNodeDisplayForTreeNode(
      const std::shared_ptr<ITreeNode>& node) override;
  void Destroy() override { share_.Release(); }
  static GarageSharedInstance& Shared();

 private:
  GarageInstanceShare share_;
  std::shared_ptr<VCGarageUpgradeCarPartMainViewDisplay> display_;
};

// Each tyre main-view factory makes its own instance of the part main view (left active); the
// instance goes with the factory.
class VCGarageUpgradeTireMainViewDisplayFactory final : public ITreeNodeDisplayFactory {
 public:
  VCGarageUpgradeTireMainViewDisplayFactory();
  ~VCGarageUpgradeTireMainViewDisplayFactory() override { Destroy(); }
  std::shared_ptr<ITreeNodeDisplay> _createTreeNodeDisplayForTreeNode(
      const std::shared_ptr<ITreeNode>& node) override;
  void Destroy() override;
  static GaragePrefabCache& Cache();

 private:
  GaragePrefabShare share_;
  Handle<GameObject> instance_;
  std::shared_ptr<VCGarageUpgradeTireMainViewDisplay> display_;
};

class VCGarageUpgradeWheelMainViewDisplayFactory final : public ITreeNodeDisplayFactory {
 public:
  VCGarageUpgradeWheelMainViewDisplayFactory();
  std::shared_ptr<ITreeNodeDisplay> _createTreeNodeDisplayForTreeNode(
      const std::shared_ptr<ITreeNode>& node) override;
  void Destroy() override { share_.Release(); }
  static GarageSharedInstance& Shared();

 private:
  GarageInstanceShare share_;
  std::shared_ptr<VCGarageUpgradeWheelMainViewDisplay> display_;
};
