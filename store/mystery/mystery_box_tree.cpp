/*
 * Turns a mystery box into a flat list of preview nodes and gives each node its row. The builder
 * picks the items and wraps each in a node with its own factory; the factory, when asked,
 * instantiates the row and attaches a display holding it to the node. DestroyAllViews reaches the
 * rows through the root list and those displays, so it must run before Clear, which empties the
 * list.
 */
#include "store/mystery/mystery_box_tree.h"

#include "engine/resources.h"
#include "foundation/juv_log.h"
#include "player/user_data_manager.h"
#include "store/mystery/mystery_box_records.h"
#include "store/mystery/mystery_box_texts.h"

// ---- Tree ---------------------------------------------------------------------------------------

std::shared_ptr<ITreeNode> MysteryBoxContentsPreviewTree::GetTreeNodeAtIndexPath(
    const NSIndexPath& indexPath) const {
  if (indexPath.Length() < 1) return nullptr;
  std::shared_ptr<ITreeNode> node;
  const TreeNodeList* level = &RootTreeNodes;
  // Goes down one level per position: path {0, 2} takes the first root, then its third child. An
  // index outside its level ends the walk with null.
  for (int32_t position = 0; position < indexPath.Length(); ++position) {
    const int32_t index = indexPath.IndexAtPosition(position);
    if (index < 0 || index >= static_cast<int32_t>(level->size())) return nullptr;
    node = (*level)[static_cast<size_t>(index)];
    if (!node) return nullptr;
    level = &node->ChildrenNodes();
  }
  return node;
}

void MysteryBoxContentsPreviewTree::Clear() {
  for (const auto& root : RootTreeNodes) _recursivelyRemoveRootTreeNode(root);
  RootTreeNodes.clear();
  // The selection is a shared pointer, so it would otherwise keep a removed node alive.
  selected_ = nullptr;
}

void MysteryBoxContentsPreviewTree::ChangeSelectedTreeNode(const std::shared_ptr<ITreeNode>& node,
                                                           bool /*reselectCheck*/) {
  selected_ = node;
}

void MysteryBoxContentsPreviewTree::AddRootTreeNode(const std::shared_ptr<ITreeNode>& node) {
  if (!node) return;
  RootTreeNodes.push_back(node);
  _addRootTreeNode(node);
}

void MysteryBoxContentsPreviewTree::DestroyAllViews() {
  for (const auto& root : RootTreeNodes) {
    // The list is public and may hold a null root, and a display may have no row; both are passed
    // over.
    const auto display = root ? root->CurrentTreeNodeDisplay() : nullptr;
    GameObject* view = display ? display->View() : nullptr;
    if (!view) continue;
    view->SetActive(false);
    GameObject::Destroy(view);
  }
}

std::unique_ptr<MysteryBoxContentsPreviewTree> MysteryBoxTreeBuilder::BuildTree() const {
  auto tree = std::make_unique<MysteryBoxContentsPreviewTree>();
  if (!box_) {
    JUVLog::Warning("MysteryBoxTreeBuilder: no box; the preview is empty");
    return tree;
  }
  const int32_t opened =
      UserDataManager::SharedInstance().User()->GetMysteryBoxOpenedCount(box_->MysteryBoxID);
  std::vector<std::shared_ptr<IMysteryBoxPreviewListable>> items;
  // The bonus depends on the opened count: with thresholds 5 and 10 and 5 boxes opened, the one
  // for 10 is listed, since a threshold must lie above the count.
  if (auto guaranteed = box_->GetNextGuaranteedItems(opened); !guaranteed.empty()) {
    items.push_back(guaranteed.front());
  }
  // The loop owns the returned vector, so its pointers can be moved out.
  for (auto& hero : box_->GetActiveHeroItemsSorted()) items.push_back(std::move(hero));
  for (auto& item : items) {
    auto node = std::make_shared<MysteryBoxItemTreeNode>(std::move(item));
    node->SetTreeNodeDisplayFactory(std::make_shared<MysteryBoxItemTreeNodeDisplayFactory>());
    tree->AddRootTreeNode(node);
  }
  return tree;
}

// ---- Nodes --------------------------------------------------------------------------------------

bool MysteryBoxItemTreeNode::IsTreeNodeByTypeAndID(const std::string& type, int32_t id) const {
  // Both parts must match, because an id alone could also belong to an item of another type. A
  // node without an item matches nothing.
  return listable_ && listable_->Type() == type && listable_->ID() == id;
}

bool MysteryBoxGuaranteedItemParentTreeNode::IsTreeNodeByTypeAndID(const std::string& type,
                                                                   int32_t id) const {
  return MysteryBoxBonusItem && MysteryBoxBonusItem->Type() == type && MysteryBoxBonusItem->ID() == id;
}

bool MysteryBoxItemParentTreeNode::IsTreeNodeByTypeAndID(const std::string& type, int32_t id) const {
  return MysteryBox && MysteryBox->Type() == type && MysteryBox->ID() == id;
}

// ---- Display factory ----------------------------------------------------------------------------

MysteryBoxItemTreeNodeDisplayFactory::MysteryBoxItemTreeNodeDisplayFactory()
    : MysteryBoxItemTreeNodeDisplayFactory(MysteryBoxTexts::ItemViewPrefab) {}

MysteryBoxItemTreeNodeDisplayFactory::MysteryBoxItemTreeNodeDisplayFactory(std::string_view prefabPath) {
  // Without a builder for the path the resources warn; rows are then made without a view.
  if (Resources::HasPrefab(std::string(prefabPath))) {
    // Kept as a handle, which is resolved again for each row.
    if (GameObject* prefab = Resources::Load(std::string(prefabPath))) prefab_ = prefab->handle();
  }
}

std::shared_ptr<ITreeNodeDisplay> MysteryBoxItemTreeNodeDisplayFactory::_createTreeNodeDisplayForTreeNode(
    const std::shared_ptr<ITreeNode>& node) {
  if (!node) return nullptr;
  auto display = std::make_shared<MysteryBoxTreeNodeDisplay>();
  // Attached before the row is made, so that a failure below still leaves the node with a display,
  // whose View() is null.
  node->SetCurrentTreeNodeDisplay(display);
  GameObject* prefab = prefab_.Get();
  GameObject* instance = prefab ? GameObject::Instantiate(prefab) : nullptr;
  if (!instance) {
    JUVLog::Warning("MysteryBoxItemTreeNodeDisplayFactory: the preview row cannot be made; the row has no view");
    return display;
  }
  instance->SetActive(true);
  display->SetView(instance);
  return display;
}
