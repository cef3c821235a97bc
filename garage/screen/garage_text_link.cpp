/*
 * Turns the path from a tree node up to its root into a row of tappable labels. The table walks
 * the parents onto a stack, then pops them top-down into copies of the link prefab and marks the
 * layout as due. The next LateUpdate measures the links and places them, so changes made before it
 * share one layout pass. A tapped link hands its node to the node's own tree for selection and
 * leaves the row itself unchanged.
 */
#include "garage/screen/garage_text_link.h"

#include <stack>

#include "engine/resources.h"
#include "engine/ui/ngui_tools.h"
#include "engine/ui/ui_label.h"
#include "foundation/juv_log.h"
#include "foundation/single_selection_tree.h"
#include "garage/screen/upgrade_view_texts.h"
#include "garage/tree/garage_tree_texts.h"
#include "garage/tree/vc_garage_upgrade_base_tree_node.h"
#include "ui/view/index_names.h"
#include "ui/widgets/ui_utilities.h"

namespace {

// Moves along x alone, so the prefab's y and z stay; a receiver without a transform is skipped.
void PlaceAtX(UIReceiver receiver, float x) {
  if (Transform* t = receiver.transform()) t->localPosition.x = x;
}

}  // namespace

// ---- GarageTextLink ---------------------------------------------------------------------------

void GarageTextLink::Start() {
  UIEventButton* button = linkButton.Get();
  if (!button) {
    JUVLog::Warning("GarageTextLink: the link has no button; it cannot be tapped");
    return;
  }
  // Dropping the previous token first keeps a repeated Start from subscribing twice, which would
  // handle one tap two times.
  button->OnClickCallback.Remove(clickToken_);
  // The callback holds a handle and not this, so a click that outlives the link finds null and
  // does nothing.
  const Handle<Component> self = handle();
  clickToken_ = button->OnClickCallback.Add([self](UIEventButton* sender) {
    if (auto* link = dynamic_cast<GarageTextLink*>(self.Get())) link->OnLinkButtonClicked(sender);
  });
}

// The node and the token belong to the source link: a copy stays without a node until
// ConfigureLink and gets its own token in Start.
void GarageTextLink::RemapReferences(const ObjectMap& map) {
  linkLabel = map.Map(linkLabel);
  arrow = map.Map(arrow);
  selectedMark = map.Map(selectedMark);
  linkButton = map.Map(linkButton);
  linkNode.reset();
  clickToken_ = 0;
}

// An expired node and a node that lists nothing both read as "node=none".
std::string GarageTextLink::DumpState() const {
  const auto node = linkNode.lock();
  const GarageListable item = node ? node->ListableItem() : GarageListable{};
  return item ? "node=" + item.Identity->Type() + "/" + std::to_string(item.Identity->ID())
              : "node=none";
}

void GarageTextLink::ConfigureLink(const std::shared_ptr<VCGarageUpgradeBaseTreeNode>& node) {
  linkNode = node;
  const GarageListable item = node ? node->ListableItem() : GarageListable{};
  if (!item) JUVLog::Warning("GarageTextLink: the link's node lists nothing; the link shows no text");
  if (UILabel* label = linkLabel.Get()) label->SetText(item ? item.Listing->ListingName() : "");
}

// Label and mark move together: both to x = 20 beside a shown arrow, both back to 0 without one.
void GarageTextLink::ShowArrow(bool show) {
  UIUtilities::SetActive(arrow, show);
  const float x = show ? kArrowIndent : 0.0f;
  PlaceAtX(linkLabel, x);
  PlaceAtX(selectedMark, x);
}

void GarageTextLink::SetSelected(bool selected) { UIUtilities::SetActive(selectedMark, selected); }

void GarageTextLink::OnLinkButtonClicked(UIEventButton* /*sender*/) {
  // The locked pointer also keeps the node alive until the selection call at the end has returned.
  const auto node = linkNode.lock();
  if (!node) return;
  const GarageListable item = node->ListableItem();
  if (item && item.Identity->Type() == GarageTreeTexts::ProPartsType) return;
  ITree* tree = node->Tree();
  if (!tree) {
    JUVLog::Warning("GarageTextLink: the link's node is in no tree; nothing is selected");
    return;
  }
  tree->ChangeSelectedTreeNode(node, false);
}

// ---- GarageTextLinkTable ----------------------------------------------------------------------

GameObject* GarageTextLinkTable::TextLinkResourceObj() {
  // A failed load leaves the handle empty, so the next call tries again.
  if (!textLinkResource_) {
    textLinkResource_ =
        ObjectMap::HandleOf(Resources::Load(std::string(UpgradeViewTexts::TextLinkPrefab)));
  }
  return textLinkResource_.Get();
}

// For root R with A, B and C below each other, a call with C pushes C, B, A and pops A, B, C. A
// gets no arrow and C the selected mark. A null node or the root itself gives an empty path, which
// just clears the row.
void GarageTextLinkTable::ConfigureBreadCrumbsForTreeNode(
    const std::shared_ptr<VCGarageUpgradeBaseTreeNode>& node) {
  ClearBreadCrumbs();
  // The row runs from below the root category (the tree's own root question) down to the node.
  std::stack<std::shared_ptr<VCGarageUpgradeBaseTreeNode>> path;
  std::shared_ptr<ITreeNode> current = node;
  while (current && !current->IsRoot()) {
    // The cap also ends a parent chain that loops. The 64 nodes nearest the given one are kept.
    if (static_cast<int>(path.size()) >= kMaxDepth) {
      JUVLog::Error("GarageTextLinkTable: the node lies deeper than " + std::to_string(kMaxDepth) +
                    " levels; the breadcrumbs stop there");
      break;
    }
    auto garageNode = std::dynamic_pointer_cast<VCGarageUpgradeBaseTreeNode>(current);
    if (!garageNode) {
      JUVLog::Warning("GarageTextLinkTable: a node on the path is not a garage node; the "
                      "breadcrumbs start below it");
      break;
    }
    path.push(std::move(garageNode));
    current = current->ParentNode();
  }
  GameObject* prefab = path.empty() ? nullptr : TextLinkResourceObj();
  GameObject* parent = linkParent.Get();
  if (!path.empty() && (!prefab || !parent)) {
    JUVLog::Warning(prefab ? "GarageTextLinkTable: no link parent; no breadcrumbs are shown"
                           : "GarageTextLinkTable: no link prefab; no breadcrumbs are shown");
    // The old links are already gone here, so the layout still runs to reset the parent's height.
    needsLayout = true;
    return;
  }
  while (!path.empty()) {
    GameObject* object = NGUITools::AddChild(parent, prefab);
    object->SetName(IndexObjectName(static_cast<int>(links.size())));
    GarageTextLink* link = object->GetComponent<GarageTextLink>();
    if (!link) {
      JUVLog::Warning("GarageTextLinkTable: the link prefab has no link; no breadcrumbs are shown");
      // This object is not in links yet, so ClearBreadCrumbs would not destroy it; together the
      // two calls leave no partial row.
      GameObject::Destroy(object);
      ClearBreadCrumbs();
      break;
    }
    link->ConfigureLink(path.top());
    path.pop();
    // Order matters: links is still empty for the first link (no arrow), and path is empty after
    // the last pop (selected).
    link->ShowArrow(!links.empty());
    link->SetSelected(path.empty());
    links.push_back(ObjectMap::HandleOf(link));
  }
  needsLayout = true;
}

void GarageTextLinkTable::SetAvailableWidth(float width) {
  availableLinkWidth = width;
  needsLayout = true;
}

void GarageTextLinkTable::ClearBreadCrumbs() {
  // Detaches every child of the parent, not just the links, so new links start under an empty
  // parent.
  if (GameObject* parent = linkParent.Get()) parent->transform()->DetachChildren();
  for (const Handle<GarageTextLink>& link : links) {
    if (GarageTextLink* l = link.Get()) GameObject::Destroy(l->gameObject());
  }
  links.clear();
}

// With 300 available and links 100, 120 and 90 wide and 30 high, the advances are 110, 130 and
// 100. The first two sit at x = 0 and 110; the third would reach 340 and wraps to (0, -30). The
// gap after a link counts towards the width.
void GarageTextLinkTable::SpaceGarageLinks() {
  needsLayout = false;
  float x = 0.0f;
  float y = 0.0f;
  for (const Handle<GarageTextLink>& handle : links) {
    GarageTextLink* link = handle.Get();
    if (!link) continue;
    const Vector2 size = UIUtilities::GetRelativeSize(link);
    const float advance = size.x + kLinkSpacing;
    if (availableLinkWidth < x + advance) {
      x = 0.0f;
      y -= size.y;
    }
    link->transform()->localPosition = {x, y, 0.0f};
    x += advance;
  }
  // Raising the parent by half the total drop keeps the rows centred: a y of -30 gives 15, a
  // single row 0.
  if (GameObject* parent = linkParent.Get()) parent->transform()->localPosition.y = -y / 2.0f;
}

void GarageTextLinkTable::LateUpdate() {
  if (needsLayout) SpaceGarageLinks();
}

void GarageTextLinkTable::RemapReferences(const ObjectMap& map) {
  linkParent = map.Map(linkParent);
  // Links are dropped, not mapped; a copy shows none of its own until it is configured.
  links.clear();
  textLinkResource_ = {};
}
