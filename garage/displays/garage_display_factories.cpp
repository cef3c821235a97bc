/*
 * Builds and caches the displays that show garage tree nodes as cells, status bars and main views.
 * Taking a share in a factory's constructor loads its prefabs or instantiates its shared view, so
 * construction must come before any request. A cell request gets or makes the node's display
 * through the node itself, then gives it a view cloned from a cached prefab. Status-bar and
 * main-view requests go through a display held by the factory, re-pointed at the asking node and
 * stored on it. Failures are mostly soft: a missing prefab, component or listing leaves a display
 * without that piece.
 */
#include "garage/displays/garage_display_factories.h"

#include <string>

#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "foundation/juv_log.h"
#include "garage/displays/garage_display_texts.h"
#include "garage/screen/upgrade_cell_buttons.h"
#include "garage/screen/upgrade_main_views.h"
#include "garage/screen/upgrade_status_bars.h"
#include "garage/screen/upgrade_view_texts.h"
#include "garage/tree/vc_garage_upgrade_tree_nodes.h"
#include "player/session_data_manager.h"
#include "ui/display/image_views.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace V = UpgradeViewTexts;

// ---- Class-wide caches ----------------------------------------------------------------------------

GameObject* GaragePrefabCache::Prefab(size_t index) const {
  // The list stays empty until the first share resizes it, and after the last release its handles
  // are blank, so both states give null here instead of a bad index.
  return index < prefabs.size() ? prefabs[index].Get() : nullptr;
}

// Raises the count first, then fills the slots whose handle tests empty. With one live factory the
// handles are normally set already, so a second one only raises `live` from 1 to 2 and loads
// nothing.
GaragePrefabShare::GaragePrefabShare(GaragePrefabCache& cache) : cache_(cache) {
  ++cache_.live;
  cache_.prefabs.resize(cache_.paths.size());
  for (size_t i = 0; i < cache_.paths.size(); ++i) {
    if (!cache_.prefabs[i]) cache_.prefabs[i] = ObjectMap::HandleOf(Resources::Load(std::string(cache_.paths[i])));
  }
}

// The `released_` flag makes an explicit Destroy followed by the destructor count once. With two
// live factories, the first Destroy takes `live` from 2 to 1 and returns false, its destructor
// stops at the flag, and the second factory's Destroy reaches 0 and clears the handles.
bool GaragePrefabShare::Release() {
  if (released_) return false;
  released_ = true;
  if (--cache_.live > 0) return false;
  cache_.live = 0;
  // The slots are blanked but the vector keeps its size, so the next share finds them empty and
  // loads every path again.
  for (auto& prefab : cache_.prefabs) prefab = {};
  return true;
}

// The count goes up even when the instance cannot be made, which keeps it balanced with Release.
// As the instance handle then stays empty, the next factory object to take a share tries again.
GarageInstanceShare::GarageInstanceShare(GarageSharedInstance& shared, void (*made)(GameObject&))
    : shared_(shared) {
  ++shared_.live;
  // A later share uses the existing instance as it stands: `made` does not run a second time and
  // the active state is not touched.
  if (shared_.instance) return;
  GameObject* prefab = Resources::Load(std::string(shared_.path));
  // A missing prefab is reported by the resources; the displays then go without a view.
  GameObject* instance = prefab ? GameObject::Instantiate(prefab) : nullptr;
  if (!instance) return;
  shared_.instance = instance->handle();
  // Runs before the deactivation below, so the callback sees the instance in the state in which it
  // was instantiated.
  if (made) made(*instance);
  if (!shared_.keepActive) instance->SetActive(false);
}

// Counts a share down once, like the prefab share, but the last one also destroys the scene
// object. The handle is resolved first because the object may already be gone by then.
bool GarageInstanceShare::Release() {
  if (released_) return false;
  released_ = true;
  if (--shared_.live > 0) return false;
  shared_.live = 0;
  if (GameObject* instance = shared_.instance.Get()) GameObject::Destroy(instance);
  shared_.instance = {};
  return true;
}

namespace {

// A new instance of the cached prefab at local position zero and scale one, or null.
GameObject* NewInstance(GameObject* prefab, Transform* parent = nullptr) {
  if (!prefab) return nullptr;
  GameObject* instance = GameObject::Instantiate(prefab, parent);
  if (!instance) return nullptr;
  // Set after the parent is given, so these values are relative to the parent: a cell starts at
  // its container's origin whatever offset the prefab was saved with.
  instance->transform()->localPosition = Vector3::zero();
  instance->transform()->localScale = Vector3::one();
  return instance;
}

// The component of a new instance; without one the instance is destroyed again.
template <class C>
C* NewViewOf(GameObject* prefab, const char* what) {
  // `what` only names the view in the warnings. The instance is made without a parent; whoever
  // receives the view places it.
  GameObject* instance = NewInstance(prefab);
  if (!instance) {
    JUVLog::Warning(std::string("Garage display factory: the ") + what + " could not be made");
    return nullptr;
  }
  if (C* view = instance->GetComponent<C>()) return view;
  JUVLog::Warning(std::string("Garage display factory: the ") + what + " lacks its behaviour");
  // The caller gets null and so has no pointer left to clean up with; the object has to be
  // destroyed here.
  GameObject::Destroy(instance);
  return nullptr;
}

// A dynamic_cast of a null pointer gives null, so an empty node and a node of another class both
// end in a null listing. Callers must check for it before reading a name or an ID.
const IListable* NodeListing(const std::shared_ptr<ITreeNode>& node) {
  const auto* garage = dynamic_cast<const VCGarageUpgradeBaseTreeNode*>(node.get());
  return garage ? garage->ListableItem().Listing : nullptr;
}

// The node's current display, made when it has none.
template <class Display>
std::shared_ptr<ITreeNodeDisplay> CurrentOrNew(const std::shared_ptr<ITreeNode>& node) {
  // The node must not be null; callers check that first. A current display is returned whatever
  // its class, as `Display` only decides what is made when there is none, so callers work through
  // the ITreeNodeDisplay interface.
  if (auto current = node->CurrentTreeNodeDisplay()) return current;
  auto display = std::make_shared<Display>(node);
  // Stored before any view exists, so a display stays with its node even if making its view fails
  // afterwards.
  node->SetCurrentTreeNodeDisplay(display);
  return display;
}

// Both a missing label and a missing widget reference are tolerated, which lets a prefab leave the
// caption out.
void SetNameLabel(UILabel* label, std::string_view key) {
  if (label) label->SetText(Localization::Get(std::string(key)));
}

}  // namespace

// ---- Root and root categories ---------------------------------------------------------------------

std::shared_ptr<ITreeNodeDisplay> VCGarageUpgradeRootDisplayFactory::_createTreeNodeDisplayForTreeNode(
    const std::shared_ptr<ITreeNode>& node) {
  if (!node) return nullptr;
  return CurrentOrNew<VCGarageUpgradeRootDisplay>(node);
}

// The function-local static is set up on its first call, which the constructor below makes while
// passing it to the base class. Its prefab list starts empty and is sized from the paths by the
// first share.
GaragePrefabCache& VCGarageUpgradeRootPartCategoryDisplayFactory::Cache() {
  static GaragePrefabCache cache{{V::RootCategoryButtonPrefab}, {}, 0};
  return cache;
}

VCGarageUpgradeRootPartCategoryDisplayFactory::VCGarageUpgradeRootPartCategoryDisplayFactory()
    : GarageCachingFactory(Cache()) {}

std::shared_ptr<ITreeNodeDisplay>
VCGarageUpgradeRootPartCategoryDisplayFactory::_createTreeNodeDisplayForTreeNode(
    const std::shared_ptr<ITreeNode>& node) {
  if (!node) return nullptr;
  // An existing display is returned untouched: no new button, no second icon download and no
  // further preparing.
  if (auto current = node->CurrentTreeNodeDisplay()) return current;
  auto display = std::make_shared<VCGarageUpgradeRootPartCategoryDisplay>(node);
  node->SetCurrentTreeNodeDisplay(display);
  auto* button = NewViewOf<VCGarageUpgradeRootPartCategoryButton>(Cache().Prefab(0),
                                                                   "root category button");
  if (!button) return display;
  // Without a listing the button keeps the prefab's own title and image, but it still becomes the
  // display's view.
  if (const IListable* listing = NodeListing(node)) {
    if (UILabel* label = button->nameLabel.Get()) label->SetText(listing->ListingName());
    // The file name is the prefix, the listing's ID and the suffix, so ID 7 gives the prefix, "7"
    // and the suffix. The same name is passed to the image view and appended to the asset base
    // address.
    const std::string file = std::string(GarageDisplayTexts::RootCategoryIconPrefix) +
                             std::to_string(listing->ListingID()) +
                             std::string(GarageDisplayTexts::RootCategoryIconSuffix);
    const std::string address = SessionDataManager::SharedInstance().assetBaseURLString + file;
    if (DownloadableImageView* image = button->image.Get())
      image->DownloadImage(file, address, listing->ListingImageVersion());
  }
  // The view is set before preparing, so that preparing can work on the button.
  display->SetView(button);
  display->PrepareToBeShown();
  return display;
}

// ---- Categories and brands: the display makes its own view -----------------------------------------

GaragePrefabCache& VCGarageUpgradePartCategoryDisplayFactory::Cache() {
  static GaragePrefabCache cache{{V::CategoryCellPrefab}, {}, 0};
  return cache;
}

VCGarageUpgradePartCategoryDisplayFactory::VCGarageUpgradePartCategoryDisplayFactory()
    : GarageCachingFactory(Cache()) {}

std::shared_ptr<ITreeNodeDisplay>
VCGarageUpgradePartCategoryDisplayFactory::_createTreeNodeDisplayForTreeNode(
    const std::shared_ptr<ITreeNode>& node) {
  if (!node) return nullptr;
  // Only the display is made here. The cell comes from createViewForDisplay below, which is public
  // so that the display can ask for it.
  auto display = CurrentOrNew<VCGarageUpgradePartCategoryDisplay>(node);
  display->PrepareToBeShown();
  return display;
}

// Each call clones another cell and keeps no record of it, so the caller has to hold on to the
// result. A null node is tolerated and just leaves the title unset.
VCGarageUpgradePartCategoryCellBehavior* VCGarageUpgradePartCategoryDisplayFactory::createViewForDisplay(
    const std::shared_ptr<ITreeNode>& node) {
  auto* cell = NewViewOf<VCGarageUpgradePartCategoryCellBehavior>(Cache().Prefab(0), "category cell");
  if (!cell) return nullptr;
  const IListable* listing = NodeListing(node);
  if (auto* button = cell->gameObject()->GetComponent<UIEventButton>(); button && listing)
    button->SetTitle(listing->ListingName(), UIControlState::Normal);
  return cell;
}

GaragePrefabCache& VCGarageUpgradeBrandDisplayFactory::Cache() {
  static GaragePrefabCache cache{{V::BrandCellPrefab}, {}, 0};
  return cache;
}

VCGarageUpgradeBrandDisplayFactory::VCGarageUpgradeBrandDisplayFactory() : GarageCachingFactory(Cache()) {}

std::shared_ptr<ITreeNodeDisplay> VCGarageUpgradeBrandDisplayFactory::_createTreeNodeDisplayForTreeNode(
    const std::shared_ptr<ITreeNode>& node) {
  if (!node) return nullptr;
  auto display = CurrentOrNew<VCGarageUpgradeBrandDisplay>(node);
  display->PrepareToBeShown();
  return display;
}

// The node is not read, so the cell comes back exactly as the prefab defines it and any content
// has to be filled in by the caller.
VCGarageUpgradeBrandCellButton* VCGarageUpgradeBrandDisplayFactory::createViewForDisplay(
    const std::shared_ptr<ITreeNode>& /*node*/) {
  return NewViewOf<VCGarageUpgradeBrandCellButton>(Cache().Prefab(0), "brand cell");
}

// ---- Composite cells ------------------------------------------------------------------------------

namespace {

// The general template has no body on purpose of lookup: an inner cell type without a
// specialization below has no prefab path and fails the build.
template <class InnerCell>
constexpr std::string_view InnerPrefabPath();
template <>
constexpr std::string_view InnerPrefabPath<VCGarageUpgradeKitCellButton>() {
  return V::KitCellPrefab;
}
template <>
constexpr std::string_view InnerPrefabPath<VCGarageUpgradePartCellButton>() {
  return V::PartCellPrefab;
}

}  // namespace

template <class Display, class InnerCell, bool Captioned>
GaragePrefabCache& GarageCompositeCellFactory<Display, InnerCell, Captioned>::Cache() {
  // Each instantiation of the template has its own static cache and live count, even where two use
  // the same paths. The order matters: index 0 is the base cell and index 1 the inner cell, and
  // the code below relies on those positions.
  static GaragePrefabCache cache{{V::PartBaseCellPrefab, InnerPrefabPath<InnerCell>()}, {}, 0};
  return cache;
}

template <class Display, class InnerCell, bool Captioned>
std::shared_ptr<ITreeNodeDisplay>
GarageCompositeCellFactory<Display, InnerCell, Captioned>::_createTreeNodeDisplayForTreeNode(
    const std::shared_ptr<ITreeNode>& node) {
  if (!node) return nullptr;
  auto display = CurrentOrNew<Display>(node);
  // A display that already has its view is returned without being prepared again. One whose base
  // cell failed earlier has no view, so it passes this check and the cell is tried again.
  if (display->View()) return display;
  GameObject* base = NewInstance(Cache().Prefab(0));
  if (!base) {
    JUVLog::Warning("Garage display factory: the part base cell could not be made");
    return display;
  }
  Transform* container = base->transform()->Find(std::string(GarageDisplayTexts::CellContainerName));
  // A base prefab without the named container still works: the inner cell is then attached to the
  // base cell itself.
  GameObject* inner = NewInstance(Cache().Prefab(1), container ? container : base->transform());
  auto* outer = base->GetComponent<VCGarageUpgradePartBaseCellButton>();
  if (!outer) {
    // A cell without its behaviour would be made again on every request.
    JUVLog::Warning("Garage display factory: the part base cell lacks its behaviour");
    GameObject::Destroy(base);
    return display;
  }
  display->SetView(base);
  // The inner cell needs this link back to its base cell. If the inner prefab or its component is
  // missing, the base cell alone still serves as the view.
  if (auto* cell = inner ? inner->GetComponent<InnerCell>() : nullptr)
    cell->baseCell = ObjectMap::HandleOf(outer);
  // Decided at compile time: the car-part, tire and wheel instantiations contain no caption code,
  // while the kit and part ones do.
  if constexpr (Captioned) SetNameLabel(outer->nameLabel.Get(), GarageDisplayTexts::PartCaptionKey);
  display->PrepareToBeShown();
  return display;
}

// The member bodies are in this source file, so each combination used by a class in the header
// must be instantiated here. A new combination needs its own line, placed after the path
// specializations.
template class GarageCompositeCellFactory<VCGarageUpgradeCarPartDisplay, VCGarageUpgradeKitCellButton, false>;
template class GarageCompositeCellFactory<VCGarageUpgradeKitDisplay, VCGarageUpgradeKitCellButton, true>;
template class GarageCompositeCellFactory<VCGarageUpgradeTireDisplay, VCGarageUpgradeKitCellButton, false>;
template class GarageCompositeCellFactory<VCGarageUpgradeWheelDisplay, VCGarageUpgradeKitCellButton, false>;
template class GarageCompositeCellFactory<VCGarageUpgradePartDisplay, VCGarageUpgradePartCellButton, true>;

// Takes only prefab 1, the inner cell, and gives the display a new one on each successful call.
// The pro-parts factory below calls this and then attaches the cell to its own base cell.
std::shared_ptr<ITreeNodeDisplay> VCGarageUpgradePartDisplayFactory::createTreeNodePartDisplay(
    const std::shared_ptr<ITreeNode>& node) {
  if (!node) return nullptr;
  auto display = CurrentOrNew<VCGarageUpgradePartDisplay>(node);
  if (auto* cell = NewViewOf<VCGarageUpgradePartCellButton>(Cache().Prefab(1), "part cell"))
    display->SetView(cell->gameObject());
  return display;
}

// ---- Pro-parts groups -----------------------------------------------------------------------------

GaragePrefabCache& VCGarageUpgradeProPartForPartCategoryDisplayFactory::Cache() {
  static GaragePrefabCache cache{{V::PartBaseCellPrefab, V::PartCellPrefab}, {}, 0};
  return cache;
}

VCGarageUpgradeProPartForPartCategoryDisplayFactory::VCGarageUpgradeProPartForPartCategoryDisplayFactory()
    : GarageCachingFactory(Cache()) {}

// Builds one outer cell, then asks each child's own factory for a part cell and hangs it in the
// outer cell's container. All this happens only while the display has no view, so a failed outer
// cell is tried again on the next request, whereas preparing runs each time.
std::shared_ptr<ITreeNodeDisplay>
VCGarageUpgradeProPartForPartCategoryDisplayFactory::_createTreeNodeDisplayForTreeNode(
    const std::shared_ptr<ITreeNode>& node) {
  if (!node) return nullptr;
  auto display = CurrentOrNew<VCGarageUpgradeProPartForPartCategoryDisplay>(node);
  if (!display->View()) {
    auto* outer = NewViewOf<VCGarageUpgradePartBaseCellButton>(Cache().Prefab(0), "part base cell");
    if (outer) {
      Transform* container = outer->transform()->Find(std::string(GarageDisplayTexts::CellContainerName));
      if (!container) container = outer->transform();
      const TreeNodeList children = node->ChildrenNodes();
      for (const auto& child : children) {
        if (!child) continue;
        // The group's parts keep the part factory of their kind; any other is a build fault.
        auto* factory = dynamic_cast<VCGarageUpgradePartDisplayFactory*>(child->TreeNodeDisplayFactory().get());
        // A child with no factory at all also lands here, since the cast of a null pointer is
        // null. The remaining children are still added.
        if (!factory) {
          JUVLog::Error("Garage pro-parts group: a part without a part display factory is left out");
          continue;
        }
        const auto childDisplay = factory->createTreeNodePartDisplay(child);
        GameObject* cellObject = childDisplay ? childDisplay->View() : nullptr;
        if (cellObject) {
          if (auto* cell = cellObject->GetComponent<VCGarageUpgradePartCellButton>())
            cell->baseCell = ObjectMap::HandleOf(outer);
          cellObject->transform()->SetParent(container, false);
        }
        child->SetCurrentTreeNodeDisplay(childDisplay);
      }
      display->SetView(outer->gameObject());
      SetNameLabel(outer->nameLabel.Get(), GarageDisplayTexts::ProPartsCaptionKey);
      if (UIWidget* background = outer->background.Get()) {
        const UIWidget* cellSize = outer->cellSize.Get();
        // Three children and a cell width of 100 give 100 * 3 + 28 = 328. Without a cell size
        // widget the width is just the padding, 28; the height is kept as it is.
        const int width = (cellSize ? cellSize->width() : 0) * static_cast<int>(children.size()) +
                          kBackgroundPadding;
        background->SetDimensions(static_cast<float>(width), static_cast<float>(background->height()));
      }
    }
  }
  display->PrepareToBeShown();
  return display;
}

// ---- Paint ---------------------------------------------------------------------------------------

GaragePrefabCache& VCGarageUpgradeCarColorDisplayFactory::Cache() {
  static GaragePrefabCache cache{{V::PaintCellPrefab}, {}, 0};
  return cache;
}

VCGarageUpgradeCarColorDisplayFactory::VCGarageUpgradeCarColorDisplayFactory() : GarageCachingFactory(Cache()) {}

std::shared_ptr<ITreeNodeDisplay> VCGarageUpgradeCarColorDisplayFactory::_createTreeNodeDisplayForTreeNode(
    const std::shared_ptr<ITreeNode>& node) {
  if (!node) return nullptr;
  auto display = CurrentOrNew<VCGarageUpgradeCarColorDisplay>(node);
  // Once the view exists, requests return here without preparing. If the cell could not be made,
  // the display is still returned and the next request tries again.
  if (display->View()) return display;
  if (auto* cell = NewViewOf<VCGarageUpgradePaintCellButton>(Cache().Prefab(0), "paint cell")) {
    display->SetView(cell->gameObject());
    display->PrepareToBeShown();
  }
  return display;
}

// ---- Status bars -----------------------------------------------------------------------------------

GarageSharedInstance& VCGarageUpgradeBaseStatusBarDisplayFactory::Shared() {
  static GarageSharedInstance shared{V::PartStatusBarPrefab, false, {}, 0};
  return shared;
}

// The callback initializes the bar once per instance, not once per factory: factories that find
// the instance already made skip it.
VCGarageUpgradeBaseStatusBarDisplayFactory::VCGarageUpgradeBaseStatusBarDisplayFactory()
    : share_(Shared(), [](GameObject& instance) {
        if (auto* bar = instance.GetComponent<VCGarageUpgradePartStatusBarBehavior>()) bar->Initialize();
      }) {}

std::shared_ptr<ITreeNodeDisplay>
VCGarageUpgradeBaseStatusBarDisplayFactory::_createTreeNodeDisplayForTreeNode(
    const std::shared_ptr<ITreeNode>& node) {
  if (!node) return nullptr;
  // The display is made on the first request rather than in the constructor, because MakeDisplay
  // is pure virtual and a derived override cannot be reached while the base is being constructed.
  if (!display_) {
    display_ = MakeDisplay(node);
    display_->SetView(Shared().instance.Get());
  }
  // Also runs right after the display is made. Several nodes can hold this same display, and it
  // shows whichever node asked last.
  display_->_displayTreeNode(node);
  if (auto* garage = dynamic_cast<VCGarageUpgradeBaseTreeNode*>(node.get()))
    garage->StatusBarDisplay = display_;
  display_->PrepareToBeShown();
  return display_;
}

// ---- Main views ------------------------------------------------------------------------------------

namespace {

// The cast is only a test of the node's class; the display gets the original pointer, or null when
// the class does not match.
template <class Node, class Display>
std::shared_ptr<Display> DisplayFor(const std::shared_ptr<ITreeNode>& node) {
  return std::make_shared<Display>(std::dynamic_pointer_cast<Node>(node) ? node : nullptr);
}

void SetMainViewOf(const std::shared_ptr<ITreeNode>& node, const std::shared_ptr<ITreeNodeDisplay>& display) {
  if (auto* garage = dynamic_cast<VCGarageUpgradeBaseTreeNode*>(node.get())) garage->MainViewDisplay = display;
}

}  // namespace

// Shared by the kit and part factories through their common base, so both must give up their
// shares before the instance is destroyed.
GarageSharedInstance& VCGarageUpgradeBaseMainViewDisplayFactory::Shared() {
  static GarageSharedInstance shared{V::PartMainViewPrefab, false, {}, 0};
  return shared;
}

VCGarageUpgradeBaseMainViewDisplayFactory::VCGarageUpgradeBaseMainViewDisplayFactory() : share_(Shared()) {}

std::shared_ptr<ITreeNodeDisplay>
VCGarageUpgradeBaseMainViewDisplayFactory::_createTreeNodeDisplayForTreeNode(
    const std::shared_ptr<ITreeNode>& node) {
  if (!node) return nullptr;
  if (!display_) display_ = MakeDisplay(node);
  // The behaviour is looked up from the shared handle on every request, unlike in the status-bar
  // factory, so the display does not keep an old pointer. It becomes null if the instance or its
  // component is missing.
  display_->SetView(Shared().Behaviour<VCGarageUpgradePartMainViewBehavior>());
  display_->_displayTreeNode(node);
  SetMainViewOf(node, display_);
  display_->PrepareToBeShown();
  return display_;
}

std::shared_ptr<VCGarageUpgradePartMainViewBaseDisplay> VCGarageUpgradeKitMainViewDisplayFactory::MakeDisplay(
    const std::shared_ptr<ITreeNode>& node) {
  return DisplayFor<VCGarageUpgradeKitTreeNode, VCGarageUpgradeKitMainViewDisplay>(node);
}

std::shared_ptr<VCGarageUpgradePartMainViewBaseDisplay> VCGarageUpgradePartMainViewDisplayFactory::MakeDisplay(
    const std::shared_ptr<ITreeNode>& node) {
  return DisplayFor<VCGarageUpgradePartTreeNode, VCGarageUpgradePartMainViewDisplay>(node);
}

// A separate static with its own prefab and count, so this view's lifetime does not depend on the
// kit and part factories.
GarageSharedInstance& VCGarageUpgradeCarPartMainViewDisplayFactory::Shared() {
  static GarageSharedInstance shared{V::CarPartMainViewPrefab, false, {}, 0};
  return shared;
}

VCGarageUpgradeCarPartMainViewDisplayFactory::VCGarageUpgradeCarPartMainViewDisplayFactory()
    : share_(Shared()) {}

std::shared_ptr<ITreeNodeDisplay>
VCGarageUpgradeCarPartMainViewDisplayFactory::_createTreeNodeDisplayForTreeNode(
    const std::shared_ptr<ITreeNode>& node) {
  if (!node) return nullptr;
  if (!display_) display_ = DisplayFor<VCGarageUpgradePartTreeNode, VCGarageUpgradeCarPartMainViewDisplay>(node);
  display_->SetView(Shared().Behaviour<VCGarageUpgradeCarPartMainViewBehavior>());
  display_->_displayTreeNode(node);
  SetMainViewOf(node, display_);
  display_->PrepareToBeShown();
  return display_;
}

// Only the prefab is shared between the factory objects; each one clones its own instance on its
// first request.
GaragePrefabCache& VCGarageUpgradeTireMainViewDisplayFactory::Cache() {
  static GaragePrefabCache cache{{V::PartMainViewPrefab}, {}, 0};
  return cache;
}

VCGarageUpgradeTireMainViewDisplayFactory::VCGarageUpgradeTireMainViewDisplayFactory() : share_(Cache()) {}

std::shared_ptr<ITreeNodeDisplay>
VCGarageUpgradeTireMainViewDisplayFactory::_createTreeNodeDisplayForTreeNode(
    const std::shared_ptr<ITreeNode>& node) {
  if (!node) return nullptr;
  // The first request hands the node over through the display's constructor, and later ones
  // re-point the display. The view is set only in this branch, so it stays the same for the
  // factory's lifetime.
  if (!display_) {
    display_ = DisplayFor<VCGarageUpgradeTireTreeNode, VCGarageUpgradeTireMainViewDisplay>(node);
    if (GameObject* instance = NewInstance(Cache().Prefab(0))) {
      // Kept so that Destroy can find the instance again, as no shared record refers to it.
      instance_ = instance->handle();
      display_->SetView(instance->GetComponent<VCGarageUpgradePartMainViewBehavior>());
    }
  } else {
    display_->_displayTreeNode(node);
  }
  SetMainViewOf(node, display_);
  display_->PrepareToBeShown();
  return display_;
}

// May run twice, once by an explicit call and once from the destructor: the second time the share
// is already released and the handle is empty, so nothing is counted or destroyed again.
void VCGarageUpgradeTireMainViewDisplayFactory::Destroy() {
  share_.Release();
  if (GameObject* instance = instance_.Get()) GameObject::Destroy(instance);
  instance_ = {};
}

GarageSharedInstance& VCGarageUpgradeWheelMainViewDisplayFactory::Shared() {
  // The `true` is `keepActive`: the instance is not deactivated after it is made, unlike the other
  // shared views here.
  static GarageSharedInstance shared{V::WheelMainViewPrefab, true, {}, 0};
  return shared;
}

VCGarageUpgradeWheelMainViewDisplayFactory::VCGarageUpgradeWheelMainViewDisplayFactory()
    : share_(Shared()) {}

std::shared_ptr<ITreeNodeDisplay>
VCGarageUpgradeWheelMainViewDisplayFactory::_createTreeNodeDisplayForTreeNode(
    const std::shared_ptr<ITreeNode>& node) {
  if (!node) return nullptr;
  // The shared view is attached once, with the new display; later requests only change the node it
  // shows.
  if (!display_) {
    display_ = DisplayFor<VCGarageUpgradeWheelTreeNode, VCGarageUpgradeWheelMainViewDisplay>(node);
    display_->SetView(Shared().Behaviour<VCGarageWheelMainViewBehavior>());
  } else {
    display_->_displayTreeNode(node);
  }
  SetMainViewOf(node, display_);
  display_->PrepareToBeShown();
  return display_;
}
