// The upgrade screen's test world: the screen stack's UI root with the alert prefabs, the
// screen made by class name from its registered prefab, and a small tree of test nodes whose
// displays record every region call they receive ("name:Call"). Each recording display says
// which regions it wants through its flags; its factory hands out the node's display, making
// it on the first request. Frames run on the virtual clock.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_widget.h"
#include "foundation/single_selection_tree.h"
#include "garage/displays/vc_garage_upgrade_base_displays.h"
#include "garage/screen/vc_garage_upgrade_behavior.h"
#include "garage/tree/vc_garage_upgrade_tree_nodes.h"
#include "tests/ui/alerts_fixture.h"

namespace upgradescreen {

using Log = std::vector<std::string>;

// A garage node of its own type, optionally locked and a top-level category (parent a root).
class TestNode : public VCGarageSelfListingTreeNode {
 public:
  explicit TestNode(int32_t id, std::string_view name = "Node")
      : VCGarageSelfListingTreeNode(id, "TestNode", name, "") {}
  bool IsLocked() const override { return locked; }
  // A node without a parent is a root. With `rootCategory` set, a direct child of such a node
  // counts as one too: under root R, a flagged child A is a root, but a flagged child of A is not,
  // because A has a parent.
  bool IsRoot() const override {
    const auto parent = ParentNode();
    return !parent || (rootCategory && !parent->ParentNode());
  }
  bool locked = false;
  bool rootCategory = false;
};

// The regions a display claims. By default it claims none, so a test names just the ones it is
// about.
struct Wants {
  bool side = false, bottom = false, status = false, main = false;
};

// A node display that records the screen's calls. Its bottom bar is the node's children, each
// cell an empty object; its status bar and main view are objects of its own.
class RecordingDisplay : public VCGarageUpgradeBaseDisplay, public IUIScrollCyclerDataSource {
 public:
  // The log is borrowed, not owned, and has to outlive the display.
  RecordingDisplay(const std::shared_ptr<ITreeNode>& node, std::string name, Log* log, Wants wants)
      : VCGarageUpgradeBaseDisplay(node), name(std::move(name)), log(log), wants(wants) {}
  ~RecordingDisplay() override {
    // The display owns these objects, so dropping it also removes its bars and views from the
    // scene. Empty handles are skipped.
    for (const Handle<GameObject>& o : {statusBar, mainView, frontView})
      if (o) GameObject::Destroy(o.Get());
  }

  // A display without a log stays silent, so it can be used where the calls do not matter.
  void Add(const std::string& call) const {
    if (log) log->push_back(name + ":" + call);
  }
  static std::string Size(int w, int h) { return "(" + std::to_string(w) + "," + std::to_string(h) + ")"; }

  void LoadDataIntoSideBarTable(UITable*) override { Add("LoadDataIntoSideBarTable"); }
  // Questions such as this one and the "needs update" ones are not logged. The screen may ask them
  // as often as it likes without changing the sequence a test expects.
  bool WantsControlOfSideBar() override { return wants.side; }
  // A test can switch this off, and the bottom bar's counterpart too, to see what the screen
  // leaves out. The status bar and main view have no such switch and report true each time.
  bool SideBarNeedsUpdate() override { return sideNeedsUpdate; }
  void WillLoseControlOfSideBar() override { Add("WillLoseControlOfSideBar"); }
  void DidLoseControlOfSideBar() override { Add("DidLoseControlOfSideBar"); }
  void WillGainControlOfSideBar() override { Add("WillGainControlOfSideBar"); }
  void DidGainControlOfSideBar() override { Add("DidGainControlOfSideBar"); }
  void SideBarWillChangeDimensions(int w, int h) override { Add("SideBarWillChangeDimensions" + Size(w, h)); }
  void SideBarDidChangeDimensions(int w, int h) override { Add("SideBarDidChangeDimensions" + Size(w, h)); }

  bool WantsControlOfBottomBar() override { return wants.bottom; }
  bool BottomBarNeedsUpdate() override { return bottomNeedsUpdate; }
  void WillLoseControlOfBottomBar() override { Add("WillLoseControlOfBottomBar"); }
  void DidLoseControlOfBottomBar() override { Add("DidLoseControlOfBottomBar"); }
  void WillGainControlOfBottomBar() override { Add("WillGainControlOfBottomBar"); }
  void DidGainControlOfBottomBar() override { Add("DidGainControlOfBottomBar"); }
  Transform* GetBottomBarFrontView() override {
    Add("GetBottomBarFrontView");
    // The factory does not create a front view, so this is null unless a test sets `frontView`
    // itself.
    return frontView ? frontView->transform() : nullptr;
  }
  IUIScrollCyclerDataSource* GetBottomBarCyclerDataSource() override {
    Add("GetBottomBarCyclerDataSource");
    // The display is its own data source, which is why it has the second base class. The raw
    // pointer is good for no longer than the display lives.
    return this;
  }
  int NumberOfViews() override {
    Add("NumberOfViews");
    // The children are counted at the time of the call, so nodes added later appear at the next
    // reload. If the display's node is gone, the bar is simply empty.
    const auto node = Node();
    return node ? static_cast<int>(node->ChildrenNodes().size()) : 0;
  }
  Transform* CreateView() override {
    GameObject* cell = GameObject::Create("Cell");
    // The width is read when the cell is made; changing `cellWidth` later affects new cells, not
    // the ones already there. The display keeps no handle to its cells and does not destroy them.
    cell->AddComponent<UIWidget>()->SetDimensions(cellWidth, 100.0f);
    return cell->transform();
  }
  void ConfigureViewAtIndex(int index, Transform*) override {
    Add("ConfigureViewAtIndex" + std::to_string(index));
    // The hook runs after the call has been logged, so whatever it triggers appears behind its own
    // "ConfigureViewAtIndex" entry. Tests can use it to act while the bar is still being filled.
    if (onConfigure) onConfigure(index);
  }

  bool WantsControlOfStatusBar() override { return wants.status; }
  bool StatusBarNeedsUpdate() override { return true; }
  void WillLoseControlOfStatusBar() override { Add("WillLoseControlOfStatusBar"); }
  void DidLoseControlOfStatusBar() override { Add("DidLoseControlOfStatusBar"); }
  void WillGainControlOfStatusBar() override { Add("WillGainControlOfStatusBar"); }
  void DidGainControlOfStatusBar() override { Add("DidGainControlOfStatusBar"); }
  Transform* GetStatusBar() override {
    Add("GetStatusBar");
    return statusBar ? statusBar->transform() : nullptr;
  }
  void StatusBarWillChangeDimensions(int w, int h) override { Add("StatusBarWillChangeDimensions" + Size(w, h)); }
  void StatusBarDidChangeDimensions(int w, int h) override { Add("StatusBarDidChangeDimensions" + Size(w, h)); }
  void BeforeStatusBarAnimation() override { Add("BeforeStatusBarAnimation"); }
  void PerformStatusBarAnimation(std::function<void()> completion) override {
    Add("PerformStatusBarAnimation");
    // By default the completion runs at once, inside this call, so its effects are logged directly
    // after "PerformStatusBarAnimation". With the flag off the completion is dropped and not kept,
    // which leaves the screen with an animation that does not end.
    if (runAnimationCompletion && completion) completion();
  }
  void AfterStatusBarAnimation() override { Add("AfterStatusBarAnimation"); }

  bool WantsControlOfMainView() override { return wants.main; }
  bool MainViewNeedsUpdate() override { return true; }
  void WillLoseControlOfMainView() override { Add("WillLoseControlOfMainView"); }
  void DidLoseControlOfMainView() override { Add("DidLoseControlOfMainView"); }
  void WillGainControlOfMainView() override { Add("WillGainControlOfMainView"); }
  void DidGainControlOfMainView() override { Add("DidGainControlOfMainView"); }
  Transform* GetMainView() override {
    Add("GetMainView");
    return mainView ? mainView->transform() : nullptr;
  }
  void MainViewSizeWillChange(int w, int h) override { Add("MainViewSizeWillChange" + Size(w, h)); }
  void MainViewSizeDidChange(int w, int h, bool animated) override {
    // The suffix follows without a space: an animated change to 800 by 600 is logged as
    // "MainViewSizeDidChange(800,600)animated".
    Add("MainViewSizeDidChange" + Size(w, h) + (animated ? "animated" : ""));
  }

  void PrepareToBeShown() override {}
  // Of the node cell's own show, hide and selection calls, this is the one that is logged; its
  // neighbours do nothing.
  void PrepareToBeHidden() override { Add("PrepareToBeHidden"); }
  void ShowAsExpanded() override {}
  void ShowAsCollapsed() override {}
  void SetSelected(bool) override {}

  std::string name;
  Log* log;
  Wants wants;
  bool sideNeedsUpdate = true;
  bool bottomNeedsUpdate = true;
  bool runAnimationCompletion = true;
  float cellWidth = 100.0f;
  Handle<GameObject> statusBar, mainView, frontView;
  std::function<void(int)> onConfigure;
};

// Hands out the node's recording display, made and set on the node on the first request.
class RecordingFactory : public ITreeNodeDisplayFactory {
 public:
  RecordingFactory(std::string name, Log* log, Wants wants) : name(std::move(name)), log(log), wants(wants) {}
  std::shared_ptr<ITreeNodeDisplay> _createTreeNodeDisplayForTreeNode(const std::shared_ptr<ITreeNode>& node) override {
    // A node keeps one display however often it is asked for, so the state a test sets on it
    // survives later requests. This also means that changes to the factory's flags have no effect
    // once the display exists.
    if (auto current = node->CurrentTreeNodeDisplay()) return current;
    auto display = std::make_shared<RecordingDisplay>(node, name, log, wants);
    // The object is made only for a region the node claims; otherwise the handle stays empty and
    // `GetStatusBar` answers null.
    if (wants.status) display->statusBar = GameObject::Create(name + "StatusBar")->handle();
    if (wants.main) display->mainView = GameObject::Create(name + "MainView")->handle();
    // With `withView` off, the display gets no cell of its own, for tests of a node that has
    // nothing to show in its parent's bar.
    if (withView) {
      GameObject* cell = GameObject::Create(name);
      cell->AddComponent<UIWidget>();
      display->SetView(cell->AddComponent<UIView>());
    }
    // Counts the displays built, not the requests, so a test can tell whether the screen made one
    // at all.
    ++made;
    node->SetCurrentTreeNodeDisplay(display);
    return display;
  }
  void Destroy() override {}
  std::string name;
  Log* log;
  Wants wants;
  bool withView = true;
  int made = 0;
};

class UpgradeScreenFixture : public AlertsFixture {
 protected:
  // The base sets up first, and the screen's prefab is registered on top of it. `Open` depends on
  // that registration, because it asks for the screen by class name.
  void SetUp() override {
    AlertsFixture::SetUp();
    RegisterVCGarageUpgradeBehavior();
    tree = std::make_shared<SingleSelectionTree>();
  }
  void TearDown() override {
    // The screen goes before the base takes down its own world, and immediately instead of at a
    // later frame. A test that never opened it has nothing to destroy here.
    if (GameObject* o = screen ? screen->gameObject() : nullptr) GameObject::DestroyImmediate(o);
    AlertsFixture::TearDown();
  }

  // A node with a recording factory of that name; added under the parent, or as a root.
  std::shared_ptr<TestNode> AddNode(const std::shared_ptr<ITreeNode>& parent, int32_t id, const std::string& name,
                                    Wants wants) {
    auto node = std::make_shared<TestNode>(id);
    // This just attaches the factory. The node has no display until something asks for it, so
    // `DisplayOf` gives null right after `AddNode`.
    node->SetTreeNodeDisplayFactory(std::make_shared<RecordingFactory>(name, &log, wants));
    if (parent) parent->AddChildNode(node);
    else tree->AddRootTreeNode(node);
    return node;
  }
  static std::shared_ptr<RecordingDisplay> DisplayOf(const std::shared_ptr<ITreeNode>& node) {
    return std::dynamic_pointer_cast<RecordingDisplay>(node->CurrentTreeNodeDisplay());
  }
  // Makes the node's display as its parent's cell would.
  static std::shared_ptr<RecordingDisplay> Made(const std::shared_ptr<ITreeNode>& node) {
    // The recording factory has already set the display on the node, so here the same pointer is
    // set again; the step matters for a factory that merely returns what it made.
    node->SetCurrentTreeNodeDisplay(node->TreeNodeDisplayFactory()->_createTreeNodeDisplayForTreeNode(node));
    return DisplayOf(node);
  }

  VCGarageUpgradeBehavior* Open(const std::shared_ptr<ITreeNode>& first = nullptr, const std::string& title = "") {
    // Each call overwrites `screen`, and `TearDown` destroys just the one held last, so a test
    // should open a single screen. The result is null if the class name yields no view, which
    // callers need to check before using it.
    screen = nav().UIViewFromClassName<VCGarageUpgradeBehavior>(VCGarageUpgradeBehavior::kClassName);
    if (!screen) return nullptr;
    screen->Load(tree, first, title);
    return screen;
  }
  void Select(const std::shared_ptr<ITreeNode>& node) { tree->ChangeSelectedTreeNode(node, true); }
  void Settle(int frames = 90) { engine->RunFrames(frames); }
  // Reads through `screen` without a check, as `ScreenPath` does, so both need a successful `Open`
  // first.
  int SideBarWidth() const { return screen->sideBarWidget->width(); }
  std::string ScreenPath(const std::string& child) const {
    return UIDriver::PathOf(screen->gameObject()) + "/" + child;
  }
  // The calls of the displays named, in order, from the log.
  Log Calls(std::string_view prefix = "") const {
    Log out;
    for (const auto& line : log)
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
  }

  // Factories and displays hold a pointer to this vector. It is declared before `tree` and is
  // therefore destroyed after it, so nodes released with the tree still have a log to write to.
  Log log;
  std::shared_ptr<SingleSelectionTree> tree;
  VCGarageUpgradeBehavior* screen = nullptr;
};

}  // namespace upgradescreen
