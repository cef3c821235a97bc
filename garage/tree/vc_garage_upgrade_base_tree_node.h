// VCGarageUpgradeBaseTreeNode: the base of every node of the garage's upgrade and customise
// trees. Besides the selection-tree state a node has two more display slots, one for the screen's
// status bar and one for its main view, each with the factory that fills it; it lists one object
// (a catalogue object, or itself for the fixed groupings) and may be locked for the player's
// current car, which it looks up on every question. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/tree_node.h"
#include "model/catalogue_interfaces.h"

class UserCar;

// The object a node lists, seen as both the identity (type and id, as tree paths name it) and the
// listing (name, description, picture). Not owned: the node or the catalogue keeps it alive.
struct GarageListable {
  const IIdentifiableObject* Identity = nullptr;
  const IListable* Listing = nullptr;
  explicit operator bool() const { return Identity != nullptr && Listing != nullptr; }
};

class VCGarageUpgradeBaseTreeNode : public AbstractParentTreeNode {
 public:
  // Filled and read by the screen's region displays and their factories.
  std::shared_ptr<ITreeNodeDisplay> StatusBarDisplay;
  std::shared_ptr<ITreeNodeDisplayFactory> StatusBarDisplayFactory;
  std::shared_ptr<ITreeNodeDisplay> MainViewDisplay;
  std::shared_ptr<ITreeNodeDisplayFactory> MainViewDisplayFactory;

  // The signed-in player's current car, or null (no player, or no car of the current id).
  static std::shared_ptr<::UserCar> UserCar();

  // Stores the flag, marks the node's display, then highlights the parent: the whole way up.
  void SetHighlighted(bool highlighted) override;
  // A change of the flag highlights the node only when it has a display.
  void UpdateSelected(bool selected) override;
  // Lets go of the display factory and destroys the display, hides the region displays and lets
  // go of their factories (the region displays stay set: their factories own them). A factory
  // the node shares with other nodes lives on for them; the last holder destroys it.
  void Destroy() override;

  // Whether the node lists an object.
  bool Listable() const override { return static_cast<bool>(ListableItem()); }
  virtual GarageListable ListableItem() const = 0;
  // The path element matches when `type` begins with the listed type in any letter case and the
  // id is the listed id.
  bool IsTreeNodeByTypeAndID(const std::string& type, int32_t id) const override;

  // Locked for the current car: a tap shows the locked message instead of opening the node.
  virtual bool IsLocked() const { return false; }
  virtual void ShowLockedMessage() {}

 private:
  static void ReleaseFactory(std::shared_ptr<ITreeNodeDisplayFactory>& factory);
};
