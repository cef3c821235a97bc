// The showroom's selection tree: one root whose children are the sections (sale, specials,
// turf-war event, one per make) and, in each section, the cars or starter-pack items the player
// can buy or claim. A car node says what it shows (catalogue car, lost car, starter-pack car) and
// what badges it earns; sections say when the list leaves them out. Nodes are shared objects
// (std::make_shared); the tree detaches them when it is cleared. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/notification_center.h"
#include "foundation/single_selection_tree.h"
#include "foundation/tree_node.h"

class Car;
class CarColor;
class CarMake;
class CustomCar;
class IListable;
class StarterPackItem;
class UserCar;

// How the showroom states and displays see a car node.
class IMakeCarTreeNode {
 public:
  virtual ~IMakeCarTreeNode() = default;
  virtual std::shared_ptr<::Car> Car() const = 0;
  virtual std::shared_ptr<::UserCar> UserCar() const = 0;
  virtual std::shared_ptr<::CustomCar> CustomCar() const = 0;
  virtual bool IsClaimableCar() const = 0;
  virtual bool IsPinkSlipCar() const = 0;
  virtual bool IsCarOnSale() const = 0;
  virtual bool IsStarterPackCar() const = 0;
  virtual bool IsNewCar() const = 0;
  virtual bool DisplayEventBadge() const = 0;
  // The car's default colour on the first read while none is set.
  virtual std::shared_ptr<CarColor> CurrentCarColor() = 0;
  virtual void SetCurrentCarColor(std::shared_ptr<CarColor> color) = 0;
};

class VCDealershipTree : public SingleSelectionTree {};

class VCDealershipBaseTreeNode : public AbstractParentTreeNode {
 public:
  // The object the node's cell shows; null for the root and the fixed sections.
  virtual const IListable* ListableItem() const = 0;
  bool Listable() const override { return ListableItem() != nullptr; }
  // Whether the list leaves the section out.
  virtual bool Hidden() const { return false; }

 protected:
  // Destroys each child's display and then its factory (children without a display keep
  // theirs), then drops every child.
  void ClearTreeNodes();
  // Case-insensitive word, id 1.
  static bool IsSection(std::string_view word, const std::string& type, int32_t id);
};

class VCDealershipRootTreeNode : public VCDealershipBaseTreeNode {
 public:
  const IListable* ListableItem() const override { return nullptr; }
  bool IsTreeNodeByTypeAndID(const std::string& type, int32_t id) const override;
  // Stores the flag; a deselected root forgets the default car of its display.
  void UpdateSelected(bool selected) override;
};

class VCDealershipCarSaleTreeNode : public VCDealershipBaseTreeNode {
 public:
  explicit VCDealershipCarSaleTreeNode(int32_t saleCarId) : saleCarID(saleCarId) {}
  const IListable* ListableItem() const override { return nullptr; }
  bool IsTreeNodeByTypeAndID(const std::string& type, int32_t id) const override;
  // The sale ended or was removed.
  bool Hidden() const override;
  void ClearTreeNodes() { VCDealershipBaseTreeNode::ClearTreeNodes(); }

  const int32_t saleCarID = -1;
};

class VCDealershipSpecialTreeNode : public VCDealershipBaseTreeNode {
 public:
  const IListable* ListableItem() const override { return nullptr; }
  bool IsTreeNodeByTypeAndID(const std::string& type, int32_t id) const override;
  // No offered starter pack and no lost car.
  bool Hidden() const override;
  // The offered starter pack's car and items, then the cars lost in pink slips; whether any.
  bool LoadEventCars();
  void ClearTreeNodes() { VCDealershipBaseTreeNode::ClearTreeNodes(); }
};

class VCDealershipEventTreeNode : public VCDealershipBaseTreeNode, public NotificationObserver {
 public:
  // Starts listening for turf-war starts.
  VCDealershipEventTreeNode();
  const IListable* ListableItem() const override { return nullptr; }
  bool IsTreeNodeByTypeAndID(const std::string& type, int32_t id) const override;
  // Neither a team event nor a racer showdown is live.
  bool Hidden() const override;
  // Itself or any child.
  bool Selected() const override;
  // The purchasable eligible cars of the live leg (when it has restrictions); whether any.
  bool LoadEventCars();
  // Reloads the cars and reports the node as updated to its tree.
  void TurfWarStarted();
  void Destroy() override;
  void ClearTreeNodes() { VCDealershipBaseTreeNode::ClearTreeNodes(); }
};

class VCDealershipCarMakeTreeNode : public VCDealershipBaseTreeNode {
 public:
  explicit VCDealershipCarMakeTreeNode(std::shared_ptr<::CarMake> make) : CarMake(std::move(make)) {}
  const IListable* ListableItem() const override;
  bool IsTreeNodeByTypeAndID(const std::string& type, int32_t id) const override;

  const std::shared_ptr<::CarMake> CarMake;
};

class VCDealershipCarTreeNode : public VCDealershipBaseTreeNode, public IMakeCarTreeNode {
 public:
  struct Token {};
  // Use the Make functions: a node selects itself off on creation, which needs its shared self.
  VCDealershipCarTreeNode(Token, std::shared_ptr<::Car> car, std::shared_ptr<::UserCar> userCar,
                          std::shared_ptr<::CustomCar> customCar, bool badge, bool claimable);
  static std::shared_ptr<VCDealershipCarTreeNode> Make(std::shared_ptr<::Car> car, bool badge,
                                                       bool claimable);
  static std::shared_ptr<VCDealershipCarTreeNode> Make(std::shared_ptr<::UserCar> userCar, bool badge);
  static std::shared_ptr<VCDealershipCarTreeNode> Make(std::shared_ptr<::CustomCar> customCar, bool badge);

  const IListable* ListableItem() const override;
  bool IsTreeNodeByTypeAndID(const std::string& type, int32_t id) const override;
  // A change of the flag to true selects the node in its tree; the display follows the flag.
  void UpdateSelected(bool selected) override;
  // A car node has no children.
  void AddChildNode(const std::shared_ptr<ITreeNode>& /*child*/) override {}
  void AddChildNodes(const TreeNodeList& /*children*/) override {}
  void RemoveChildNode(const std::shared_ptr<ITreeNode>& /*child*/) override {}

  // IMakeCarTreeNode.
  std::shared_ptr<::Car> Car() const override { return car_; }
  std::shared_ptr<::UserCar> UserCar() const override { return userCar_; }
  std::shared_ptr<::CustomCar> CustomCar() const override { return customCar_; }
  bool IsClaimableCar() const override { return claimable_; }
  bool IsPinkSlipCar() const override;
  bool IsCarOnSale() const override;
  bool IsStarterPackCar() const override { return customCar_ != nullptr; }
  bool IsNewCar() const override;
  bool DisplayEventBadge() const override { return badge_; }
  std::shared_ptr<CarColor> CurrentCarColor() override;
  void SetCurrentCarColor(std::shared_ptr<CarColor> color) override { color_ = std::move(color); }

 private:
  std::shared_ptr<::Car> car_;
  std::shared_ptr<::UserCar> userCar_;
  std::shared_ptr<::CustomCar> customCar_;
  std::shared_ptr<CarColor> color_;
  bool badge_ = false;
  bool claimable_ = false;
};

class StarterPackItemTreeNode : public AbstractTreeNode {
 public:
  explicit StarterPackItemTreeNode(std::shared_ptr<::StarterPackItem> item) : Item(std::move(item)) {}
  bool Listable() const override { return false; }
  bool IsTreeNodeByTypeAndID(const std::string& type, int32_t id) const override;
  const TreeNodeList& ChildrenNodes() const override { return children_; }
  void AddChildNode(const std::shared_ptr<ITreeNode>& /*child*/) override {}
  void AddChildNodes(const TreeNodeList& /*children*/) override {}
  void RemoveChildNode(const std::shared_ptr<ITreeNode>& /*child*/) override {}

  const std::shared_ptr<::StarterPackItem> Item;
  // Settable and never filled by the showroom.
  std::shared_ptr<::Car> Car;
  std::shared_ptr<::UserCar> UserCar;
  std::shared_ptr<::CustomCar> CustomCar;
  bool DisplayEventBadge = false;
};
