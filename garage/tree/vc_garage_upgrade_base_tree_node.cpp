#include "garage/tree/vc_garage_upgrade_base_tree_node.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "model/user.h"
#include "model/user_car.h"
#include "model/user_car_list_rules.h"
#include "player/user_data_manager.h"

namespace {

icu::UnicodeString Folded(const std::string& text) {
  icu::UnicodeString folded = icu::UnicodeString::fromUTF8(text);
  folded.foldCase(U_FOLD_CASE_DEFAULT);
  return folded;
}

}  // namespace

std::shared_ptr<UserCar> VCGarageUpgradeBaseTreeNode::UserCar() {
  // Only a signed-in player: asking for User() would make a blank one.
  const auto user = UserDataManager::SharedInstance().SignedInUser();
  if (!user) return nullptr;
  return BusinessExtension::UserBusinessExtension::CurrentUserCar(user.get());
}

void VCGarageUpgradeBaseTreeNode::SetHighlighted(bool highlighted) {
  AbstractParentTreeNode::SetHighlighted(highlighted);
  if (const auto display = CurrentTreeNodeDisplay()) display->SetSelected(highlighted);
  if (const auto parent = ParentNode()) parent->SetHighlighted(highlighted);
}

void VCGarageUpgradeBaseTreeNode::UpdateSelected(bool selected) {
  if (selected == Selected()) return;
  AbstractParentTreeNode::UpdateSelected(selected);
  if (CurrentTreeNodeDisplay()) SetHighlighted(Selected());
}

void VCGarageUpgradeBaseTreeNode::Destroy() {
  // A builder hands one factory object to every node of its kind in its tree, and the tree lives
  // on while some of its nodes are destroyed: a node lets go of its factories, and only the last
  // holder of one destroys it (a factory gives up its caches and views when it goes in any case).
  std::shared_ptr<ITreeNodeDisplayFactory> cellFactory = TreeNodeDisplayFactory();
  SetTreeNodeDisplayFactory(nullptr);
  ReleaseFactory(cellFactory);
  AbstractParentTreeNode::Destroy();
  if (StatusBarDisplay) StatusBarDisplay->PrepareToBeHidden();
  if (MainViewDisplay) MainViewDisplay->PrepareToBeHidden();
  ReleaseFactory(StatusBarDisplayFactory);
  ReleaseFactory(MainViewDisplayFactory);
}

void VCGarageUpgradeBaseTreeNode::ReleaseFactory(
    std::shared_ptr<ITreeNodeDisplayFactory>& factory) {
  if (factory && factory.use_count() == 1) factory->Destroy();
  factory.reset();
}

bool VCGarageUpgradeBaseTreeNode::IsTreeNodeByTypeAndID(const std::string& type, int32_t id) const {
  const GarageListable listed = ListableItem();
  if (!listed) return false;
  if (listed.Identity->ID() != id) return false;
  // A case-folded prefix test; an empty listed type is a prefix of every text.
  return Folded(type).startsWith(Folded(listed.Identity->Type()));
}
