// VCDealershipManager: the showroom screen's state machine. It holds the showroom tree, the
// screen and its list, and the current state: while the player browses, a transition state loads
// the chosen car into the showroom scene and, once the car is there, a showroom state shows it
// with the buttons that lead on (buy, buy back, claim). States create their successors and hand
// them to set_state, which leaves the old state first. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>

#include "dealership/showroom/dealership_make_car_scroller.h"
#include "dealership/showroom/dealership_buy_car_button.h"
#include "dealership/showroom/dealership_view.h"
#include "dealership/showroom/showroom_displays.h"
#include "dealership/showroom/vc_dealership_tree_nodes.h"
#include "foundation/notification_center.h"
#include "foundation/unity_timer.h"
#include "ui/widgets/ui_event_button.h"

class VCDealershipManager;

class VCDealershipAbstractState : public NotificationObserver,
                                  public std::enable_shared_from_this<VCDealershipAbstractState> {
 public:
  VCDealershipAbstractState(DealershipView* view, std::shared_ptr<ITreeNodeDisplay> dataSource,
                            std::string_view stateName);
  ~VCDealershipAbstractState() override = default;

  virtual void OnBack(VCDealershipManager* /*manager*/) {}
  // Stops every notification the state observes.
  virtual void Exit();
  virtual void Enter(VCDealershipManager* /*manager*/) {}

  const std::string stateName;
  IDealershipDataSource* DataSource() const { return dataSource_; }
  const std::shared_ptr<ITreeNodeDisplay>& DataSourceDisplay() const { return dataSourceDisplay_; }

 protected:
  DealershipView* View() const { return view_.Get(); }

 private:
  Handle<DealershipView> view_;
  // The display of the selected car node (kept alive while the state uses it).
  std::shared_ptr<ITreeNodeDisplay> dataSourceDisplay_;
  IDealershipDataSource* dataSource_ = nullptr;
};

// The states that take tree selections: a selection collapses or opens sections and starts the
// transition to a chosen car.
class VCDealershipStateActiveCarBar : public VCDealershipAbstractState, public ITreeNodeSelectionDelegate {
 public:
  using VCDealershipAbstractState::VCDealershipAbstractState;
  void Enter(VCDealershipManager* manager) override;
  void Exit() override;

  void TreeNodeWillChangeSelection(const std::shared_ptr<ITreeNode>& previous,
                                   const std::shared_ptr<ITreeNode>& next) override;
  void TreeNodeDidChangeSelection(const std::shared_ptr<ITreeNode>& previous,
                                  const std::shared_ptr<ITreeNode>& next) override;
  void TreeNodeDidReselectSelection(const std::shared_ptr<ITreeNode>& /*node*/) override {}
  void TreeNodeHasBeenUpdated(const std::shared_ptr<ITreeNode>& node) override;

 protected:
  VCDealershipManager* manager_ = nullptr;
};

// The base of the modal purchase, buy-back and claim states: selection is off while they run.
class VCDealershipStateUnactiveCarBar : public VCDealershipAbstractState {
 public:
  using VCDealershipAbstractState::VCDealershipAbstractState;
  void Enter(VCDealershipManager* manager) override;
  void AlertViewSubmit() {}
  void AlertViewCancel() {}
  void AlertViewDestroy() {}

 protected:
  VCDealershipManager* manager_ = nullptr;
};

class VCDealershipStateInit : public VCDealershipStateActiveCarBar {
 public:
  explicit VCDealershipStateInit(DealershipView* view);
};

class VCDealershipStateTransition : public VCDealershipStateActiveCarBar {
 public:
  static constexpr int kDismissDelayMs = 500;
  VCDealershipStateTransition(DealershipView* view, std::shared_ptr<ITreeNodeDisplay> dataSource);
  void Enter(VCDealershipManager* manager) override;
  void Exit() override;
  void LoadCar();
  void CarLoaded(const NSNotification& notification);
  void DismissView();
  int32_t LoadingCarID() const { return carID_; }
  bool DismissPending() const { return static_cast<bool>(dismissTimer_); }

 private:
  VCDealershipManager* transitionManager_ = nullptr;
  UnityTimerToken dismissTimer_;
  int32_t carID_ = 0;
};

class VCDealershipStateShowroom : public VCDealershipStateActiveCarBar {
 public:
  VCDealershipStateShowroom(DealershipView* view, std::shared_ptr<ITreeNodeDisplay> dataSource, bool showHUD);
  void Enter(VCDealershipManager* manager) override;
  void Exit() override;
  // The purchase states; nothing while a modal screen is open or animating.
  void OnCashBuy();
  void OnGemOrIAPBuy();
  void OnStarterPackBuy();

 private:
  bool showHUD_;
};

class VCDealershipStateShowroomBuyBack : public VCDealershipStateActiveCarBar {
 public:
  static constexpr int kLabelRepeatMs = 500;
  VCDealershipStateShowroomBuyBack(DealershipView* view, std::shared_ptr<ITreeNodeDisplay> dataSource);
  void Enter(VCDealershipManager* manager) override;
  void Exit() override;
  // The buy-back state; nothing while a modal screen is open or animating.
  void PressBuyBackPinkSlippedCar();

 private:
  UnityTimerToken labelTimer_;
  UIEventButtonEvent::Token buyBackToken_ = 0;
};

class VCDealershipStateShowroomClaim : public VCDealershipStateActiveCarBar, public IDealershipScrollDataSource {
 public:
  VCDealershipStateShowroomClaim(DealershipView* view, std::shared_ptr<ITreeNodeDisplay> dataSource, bool showHUD);
  void Enter(VCDealershipManager* manager) override;
  void Exit() override;
  // The tutorial's claim while the tutorial runs, else the prize claim; nothing while a modal
  // screen is open or animating.
  void OnClaim();

  BackAndMakeConfigMode GetScrollCyclerState() override { return BackAndMakeConfigMode::MakeOnly; }
  std::string GetMakeImageFileNameForImageVersion(int32_t& version) override;

 private:
  bool showHUD_;
  UIEventButtonEvent::Token claimToken_ = 0;
};

class VCDealershipManager : public NotificationObserver {
 public:
  VCDealershipManager();
  ~VCDealershipManager() override;

  // Waits for the showroom scene's asset.
  void Initialize();
  void SceneLoadedNotify();
  // Empties the tree, leaves the state and stops observing.
  void CleanUp();
  void set_state(std::shared_ptr<VCDealershipAbstractState> state);
  VCDealershipAbstractState* state() const { return state_.get(); }
  // Home over the garage scene, on the car the showroom scene loaded last.
  void LoadIntoGarage();
  // Home over the garage scene behind the loading overlay: home loaded with the data when given,
  // and binding its components first when asked.
  static void LeaveForGarage(const std::optional<NavigationData>& homeData, bool bindHome);
  // The first root of the tree, or null.
  std::shared_ptr<ITreeNode> RootNode() const;
  VCDealershipTree* Tree() const { return tree.get(); }

  std::shared_ptr<VCDealershipTree> tree;
  std::map<std::string, int32_t, std::less<>> CarClassToCampaign;
  IMakeCarTreeNode* DisplayTreeNode = nullptr;
  std::shared_ptr<ITreeNode> DeepLinkTreeNode;
  Handle<DealershipView> dealershipView;
  Handle<DealershipMakeCarScroller> MakeCarScroller;
  int32_t CurrentMissionID = 0;

 private:
  std::shared_ptr<VCDealershipAbstractState> state_;
};
