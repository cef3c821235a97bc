// The breadcrumbs of the upgrade screen's status bar: one text link per node from below the root
// category down to the selected node, separated by arrows, in a row that wraps at the available
// width. GarageTextLink is one link (tapping it selects its node); GarageTextLinkTable builds the
// links from their prefab and lays them out in the late update after a change. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "ui/widgets/ui_event_button.h"

class ITreeNode;
class UILabel;
class VCGarageUpgradeBaseTreeNode;

class GarageTextLink : public Component {
 public:
  COMPONENT_CLONE(GarageTextLink)
  // Label and selected mark sit this far right when the arrow shows.
  static constexpr float kArrowIndent = 20.0f;

  Handle<UILabel> linkLabel;
  Handle<GameObject> arrow;
  Handle<GameObject> selectedMark;
  Handle<UIEventButton> linkButton;
  // The tree owns its nodes; a link to a node that has gone does nothing.
  std::weak_ptr<VCGarageUpgradeBaseTreeNode> linkNode;

  void Start() override;
  void RemapReferences(const ObjectMap& map) override;
  std::string DumpState() const override;

  // The label shows the listed name of the node; a node that lists nothing shows no text.
  void ConfigureLink(const std::shared_ptr<VCGarageUpgradeBaseTreeNode>& node);
  void ShowArrow(bool show);
  void SetSelected(bool selected);
  // Selects the link's node in its tree; the pro-parts grouping is not selectable from here.
  void OnLinkButtonClicked(UIEventButton* sender);

 private:
  UIEventButtonEvent::Token clickToken_ = 0;
};

class GarageTextLinkTable : public Component {
 public:
  COMPONENT_CLONE(GarageTextLinkTable)
  // Horizontal gap after every link.
  static constexpr float kLinkSpacing = 10.0f;
  // Bounds the walk up the tree.
  static constexpr int kMaxDepth = 64;

  Handle<GameObject> linkParent;
  std::vector<Handle<GarageTextLink>> links;
  float availableLinkWidth = 300.0f;
  bool needsLayout = false;

  // The link prefab, loaded on first use and kept; null (with a warning) when there is none.
  GameObject* TextLinkResourceObj();

  void ConfigureBreadCrumbsForTreeNode(const std::shared_ptr<VCGarageUpgradeBaseTreeNode>& node);
  void SetAvailableWidth(float width);
  void ClearBreadCrumbs();
  void SpaceGarageLinks();
  void LateUpdate() override;
  void RemapReferences(const ObjectMap& map) override;

 private:
  Handle<GameObject> textLinkResource_;
};
