#include "dealership/showroom/dealership_view.h"

#include "app/unity/unity_comm_manager.h"
#include "app/unity/unity_helper.h"
#include "dealership/showroom/dealership_make_car_scroller.h"
#include "dealership/showroom/showroom_cells.h"
#include "dealership/showroom/showroom_texts.h"
#include "dealership/showroom/vc_dealership_manager.h"
#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "foundation/dictionary_extension.h"
#include "foundation/juv_log.h"
#include "ui/display/image_views.h"
#include "ui/lists/ui_scroll_cycler.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/ui_screens.h"
#include "ui/widgets/ui_drag_button.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_scroll_tabs.h"

namespace T = ShowroomTexts;

DealershipView::DealershipView() = default;
DealershipView::~DealershipView() = default;

void DealershipView::Initialize() {
  manager_ = std::make_shared<VCDealershipManager>();
  manager_->dealershipView = ObjectMap::HandleOf(this);
  manager_->MakeCarScroller = makeCarScroller;
  manager_->Initialize();
}

void DealershipView::LoadWithData(const NavigationData& data) {
  if (!manager_) Initialize();
  manager_->tree = data.Object<VCDealershipTree>(T::DealershipTreeKey);
  if (!manager_->tree) JUVLog::Error("DealershipView: opened without a showroom tree");
  manager_->DeepLinkTreeNode = data.Object<ITreeNode>(T::DealershipDeepLinkNodeKey);
  manager_->CurrentMissionID = DictionaryExtension::GetInt(data, T::DealershipMissionIDKey);
  entryMode_ = DictionaryExtension::GetString(data, T::DealershipEntryModeKey).value_or(T::DealershipEntryModeDefault);
}

void DealershipView::Show() {
  JUVBaseOverlayView::Show();
  if (auto* scroller = makeCarScroller.Get()) scroller->RestoreHeader();
}

void DealershipView::ViewDidLoad() {
  if (!manager_ || manager_->state()) return;
  // The ordinary opening comes after the scene chain has placed the showroom, so the scene's
  // notification has gone by.
  const UnityCommManager& bridge = UnityCommManager::SharedInstance();
  if (bridge.environmentObject.Get() && NavigationCommander::SharedInstance().CurrentLoadedScene == UnityScenes::kShowroom) {
    manager_->SceneLoadedNotify();
  }
}

void DealershipView::OnDestroy() {
  if (manager_) {
    manager_->CleanUp();
    manager_.reset();
  }
  JUVBaseOverlayView::OnDestroy();
}

void DealershipView::RemapReferences(const ObjectMap& map) {
  JUVBaseOverlayView::RemapReferences(map);
  makeCarScroller = map.Map(makeCarScroller);
  clippingPanel = map.Map(clippingPanel);
  purchaseButton = map.Map(purchaseButton);
  cashPurchaseButton = map.Map(cashPurchaseButton);
  buyBackButton = map.Map(buyBackButton);
  claimButton = map.Map(claimButton);
}

// ---- Prefabs -----------------------------------------------------------------------------------

namespace {

constexpr float kCellWidth = 160.0f;
constexpr float kCellHeight = 120.0f;

GameObject* Child(GameObject& parent, const char* name, Vector3 at = {}) {
  GameObject* o = GameObject::Create(name);
  o->transform()->SetParent(parent.transform(), false);
  o->transform()->localPosition = at;
  return o;
}

template <class W = UIWidget>
W* Widget(GameObject& parent, const char* name, float w, float h, Vector3 at = {}) {
  auto* widget = Child(parent, name, at)->AddComponent<W>();
  widget->SetDimensions(w, h);
  return widget;
}

UIEventButton* Button(GameObject& object, float w, float h, float centerX = 0.0f) {
  auto* box = object.AddComponent<BoxCollider>();
  box->size = {w, h, 0.0f};
  box->center = {centerX, 0.0f, 0.0f};
  auto* button = object.AddComponent<UIEventButton>();
  button->titleLabel = ObjectMap::HandleOf(Widget<UILabel>(object, "Title", w - 10.0f, 20.0f));
  return button;
}

UIEventButton* ScreenButton(GameObject& parent, const char* name, Vector3 at) {
  GameObject* o = Widget<UISprite>(parent, name, 180.0f, 50.0f, at)->gameObject();
  return Button(*o, 180.0f, 50.0f);
}

GameObject* Flag(GameObject& parent, const char* name, Vector3 at) {
  GameObject* o = Widget<UISprite>(parent, name, 40.0f, 20.0f, at)->gameObject();
  o->SetActive(false);
  return o;
}

// The cell of a make or section: a logo, a sale flag and the cell's button. The header's cell
// is laid out from its left edge, as the header places it.
void BuildMakeCell(GameObject& root, bool leftEdge) {
  auto* widget = root.AddComponent<UIWidget>();
  widget->SetDimensions(kCellWidth, kCellHeight);
  const float middle = leftEdge ? kCellWidth / 2.0f : 0.0f;
  if (leftEdge) widget->pivot = UIPivot::Left;
  auto* cell = root.AddComponent<CarMakeCellView>();
  cell->button = ObjectMap::HandleOf(Button(root, kCellWidth, kCellHeight, middle));
  auto* texture = Widget<UITexture>(root, "Logo", 120.0f, 60.0f, {middle, 0.0f, 0.0f});
  auto* logo = texture->gameObject()->AddComponent<ManufacturerImageView>();
  logo->texture = ObjectMap::HandleOf(texture);
  cell->logo = ObjectMap::HandleOf(logo);
  cell->saleFlag = Flag(root, "SaleFlag", {middle + 50.0f, 45.0f, 0.0f})->handle();
}

void BuildListMakeCell(GameObject& root) { BuildMakeCell(root, false); }

void BuildCarCell(GameObject& root) {
  root.AddComponent<UIWidget>()->SetDimensions(kCellWidth, kCellHeight);
  auto* cell = root.AddComponent<CarCellView>();
  cell->button = ObjectMap::HandleOf(Button(root, kCellWidth, kCellHeight));
  cell->normalFrame = Widget<UISprite>(root, "NormalFrame", kCellWidth, kCellHeight)->gameObject()->handle();
  GameObject* selected = Widget<UISprite>(root, "SelectedFrame", kCellWidth, kCellHeight)->gameObject();
  selected->SetActive(false);
  cell->selectedFrame = selected->handle();
  auto* texture = Widget<UITexture>(root, "Picture", 140.0f, 70.0f, {0.0f, 10.0f, 0.0f});
  auto* picture = texture->gameObject()->AddComponent<CarImageView>();
  picture->texture = ObjectMap::HandleOf(texture);
  picture->maxWidth = 140.0f;
  picture->maxHeight = 70.0f;
  cell->picture = ObjectMap::HandleOf(picture);
  cell->nameLabel = ObjectMap::HandleOf(Widget<UILabel>(root, "NameLabel", kCellWidth - 10.0f, 20.0f, {0.0f, -45.0f, 0.0f}));
  cell->captionLabel = ObjectMap::HandleOf(Widget<UILabel>(root, "CaptionLabel", kCellWidth - 10.0f, 20.0f, {0.0f, 45.0f, 0.0f}));
  cell->eventBadge = Flag(root, "EventBadge", {55.0f, 45.0f, 0.0f})->handle();
  GameObject* sale = Flag(root, "SaleBadge", {55.0f, 45.0f, 0.0f});
  cell->saleBadge = sale->handle();
  cell->saleLabel = ObjectMap::HandleOf(Widget<UILabel>(*sale, "SaleLabel", 40.0f, 20.0f));
  cell->newBadge = Flag(root, "NewBadge", {55.0f, 45.0f, 0.0f})->handle();
}

void BuildItemCell(GameObject& root) {
  root.AddComponent<UIWidget>()->SetDimensions(kCellWidth, kCellHeight);
  auto* cell = root.AddComponent<CarStarterPackItemCellView>();
  cell->nameLabel = ObjectMap::HandleOf(Widget<UILabel>(root, "NameLabel", kCellWidth - 10.0f, 20.0f, {0.0f, -45.0f, 0.0f}));
  cell->picture = ObjectMap::HandleOf(Widget<UITexture>(root, "Picture", CarStarterPackItemCellView::kPictureWidth,
                                                        CarStarterPackItemCellView::kPictureHeight));
  GameObject* boost = Widget<UISprite>(root, "BoostIcon", 60.0f, 60.0f)->gameObject();
  boost->SetActive(false);
  cell->boostIcon = boost->handle();
}

void BuildHolder(GameObject& root) {
  auto* widget = root.AddComponent<UIWidget>();
  widget->SetDimensions(kCellWidth, kCellHeight);
  widget->pivot = UIPivot::Left;
  Child(root, T::HolderContentName.data(), {kCellWidth / 2.0f, 0.0f, 0.0f});
}

UIScrollButton* Tab(GameObject& parent, const char* name, Vector3 at) {
  GameObject* holder = Child(parent, name, at);
  GameObject* o = Widget<UISprite>(*holder, "Button", 30.0f, 60.0f)->gameObject();
  o->AddComponent<BoxCollider>()->size = {30.0f, 60.0f, 0.0f};
  return o->AddComponent<UIScrollButton>();
}

// Laid out for a 1024 by 768 screen: the four buttons at the right, the list along the bottom.
void BuildDealershipView(GameObject& root) {
  constexpr float kWidth = 1024.0f, kHeight = 768.0f, kListHeight = kCellHeight;
  auto* screen = root.AddComponent<DealershipView>();
  AddOverlayGroups(root);
  GameObject& group = *root.transform()->Find(JUVBaseOverlayView::kAnimatedGroupName)->gameObject();
  GameObject* clip = Child(group, "ClippingPanel");
  auto* clipPanel = clip->AddComponent<UIPanel>();
  clipPanel->clipping = UIClipping::SoftClip;
  clipPanel->baseClipRegion = {0.0f, 0.0f, kWidth, kHeight};
  screen->clippingPanel = ObjectMap::HandleOf(clipPanel);
  const float right = kWidth / 2.0f - 100.0f;
  screen->purchaseButton = ObjectMap::HandleOf(ScreenButton(group, "PurchaseButton", {right, -100.0f, 0.0f}));
  screen->cashPurchaseButton = ObjectMap::HandleOf(ScreenButton(group, "CashPurchaseButton", {right, -160.0f, 0.0f}));
  screen->buyBackButton = ObjectMap::HandleOf(ScreenButton(group, "BuyBackButton", {right, -100.0f, 0.0f}));
  screen->claimButton = ObjectMap::HandleOf(ScreenButton(group, "ClaimButton", {right, -100.0f, 0.0f}));

  const float bottom = -kHeight / 2.0f + kListHeight / 2.0f;
  GameObject* header = Child(group, "Header", {-kWidth / 2.0f, bottom, 0.0f});
  auto* headerWidget = header->AddComponent<UIWidget>();
  headerWidget->SetDimensions(60.0f + kCellWidth, kListHeight);
  headerWidget->pivot = UIPivot::Left;
  auto* backSprite = Widget<UISprite>(*header, "BackButton", 60.0f, kListHeight);
  backSprite->pivot = UIPivot::Left;
  auto* backButton = Button(*backSprite->gameObject(), 60.0f, kListHeight, 30.0f);
  GameObject* makeCell = Child(*header, "MakeCell", {60.0f, 0.0f, 0.0f});
  BuildMakeCell(*makeCell, true);
  GameObject* tabs = Child(group, "ScrollTabs", {0.0f, bottom, 0.0f});
  auto* scrollTabs = tabs->AddComponent<UIScrollTabs>();
  scrollTabs->backButton = ObjectMap::HandleOf(Tab(*tabs, "BeginningTab", {-kWidth / 2.0f, 0.0f, 0.0f}));
  scrollTabs->forwardButton = ObjectMap::HandleOf(Tab(*tabs, "EndTab", {kWidth / 2.0f, 0.0f, 0.0f}));

  GameObject* list = Child(group, "MakeCarScroller", {-kWidth / 2.0f, bottom, 0.0f});
  auto* panel = list->AddComponent<UIPanel>();
  panel->clipping = UIClipping::SoftClip;
  panel->baseClipRegion = {kWidth / 2.0f, 0.0f, kWidth, kListHeight};
  list->AddComponent<UIScrollView>()->movement = UIScrollView::Movement::Horizontal;
  auto* cycler = list->AddComponent<UIScrollCycler>();
  auto* scroller = list->AddComponent<DealershipMakeCarScroller>();
  scroller->header = header->handle();
  scroller->backButton = ObjectMap::HandleOf(backButton);
  scroller->makeCell = ObjectMap::HandleOf(makeCell->GetComponent<CarMakeCellView>());
  scroller->scrollTabs = ObjectMap::HandleOf(scrollTabs);
  scroller->cycler = ObjectMap::HandleOf(cycler);
  screen->makeCarScroller = ObjectMap::HandleOf(scroller);
}

void Register(std::string_view path, Resources::PrefabBuilder builder) {
  Resources::RegisterPrefab(std::string(path), std::move(builder));
}

}  // namespace

void RegisterDealershipView() {
  static bool done = false;
  if (done) return;
  done = true;
  Register(T::HolderPrefabPath, BuildHolder);
  Register(T::SpecialsCellPrefabPath, BuildListMakeCell);
  Register(T::EventCellPrefabPath, BuildListMakeCell);
  Register(T::MakeCellPrefabPath, BuildListMakeCell);
  Register(T::CarCellPrefabPath, BuildCarCell);
  Register(T::ItemCellPrefabPath, BuildItemCell);
  ScreenRegistry::SharedInstance().AddRow(DealershipView::kClassName, std::string(T::ScreenPrefabPath),
                                          BuildDealershipView);
}
