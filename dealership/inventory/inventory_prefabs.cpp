// The prefabs of the inventory screen, its rows and cells, the car strip's cell, the wheel-size
// cell and the three alert contents, and their registration.
#include "dealership/inventory/inventory_cells.h"
#include "dealership/inventory/inventory_texts.h"
#include "dealership/inventory/inventory_view.h"
#include "engine/resources.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "ui/alerts/prefab_parts.h"
#include "ui/navigation_commander.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/ui_screens.h"
#include "ui/view/currency_confirmation_view.h"
#include "ui/widgets/ui_drag_button.h"

namespace T = InventoryScreenTexts;
using PrefabParts::Child;

namespace {

constexpr int kDepth = 10;
constexpr float kCell = InventoryCell::kNormalSize;
constexpr float kCellGap = 10.0f;
constexpr float kRowWidth = InventoryView::kCellsPerRow * (kCell + kCellGap);
constexpr float kRowHeight = kCell + 30.0f;
constexpr float kCarCellWidth = 160.0f;
constexpr float kCarCellHeight = 90.0f;

UILabel* Label(GameObject& parent, const char* name, float w, Vector3 at = {}) {
  return PrefabParts::Label(parent, name, w, 24.0f, kDepth + 2, at);
}

UIEventButton* Button(GameObject& parent, const char* name, float w, float h, Vector3 at) {
  return PrefabParts::Button(parent, name, "button", w, h, kDepth + 1, at, true);
}

GameObject* Group(GameObject& parent, const char* name, Vector3 at = {}, bool active = true) {
  GameObject* o = Child(parent, name, at, active);
  o->AddComponent<UIWidget>()->SetDimensions(10.0f, 10.0f);
  return o;
}

// A picture view whose texture is its child, so hiding the picture leaves the view running.
template <class V>
V* Picture(GameObject& parent, const char* name, float w, float h, Vector3 at = {}) {
  GameObject* o = Child(parent, name, at);
  auto* view = o->AddComponent<V>();
  auto* texture = Child(*o, "Texture")->AddComponent<UITexture>();
  texture->SetDimensions(w, h);
  texture->depth = kDepth;
  view->texture = ObjectMap::HandleOf(texture);
  view->maxWidth = w;
  view->maxHeight = h;
  return view;
}

InventoryItemImageView* ItemPicture(GameObject& parent, const char* name, float size, Vector3 at = {}) {
  auto* view = Picture<InventoryItemImageView>(parent, name, size, size, at);
  view->Overlay = ObjectMap::HandleOf(Picture<DownloadableImageViewWithCallback>(*view->gameObject(), "Overlay", size, size));
  UISprite* background = PrefabParts::Sprite(*view->gameObject(), "Background", "", size, size, kDepth - 1);
  background->gameObject()->SetActive(false);
  view->BackgroundSprite = ObjectMap::HandleOf(background);
  view->QuantityLabel = ObjectMap::HandleOf(Label(*view->gameObject(), "Quantity", size, {0.0f, -size / 2.0f + 12.0f, 0.0f}));
  return view;
}

Handle<CarImageView> CarPicture(GameObject& parent, const char* name, float w, float h, Vector3 at = {}) {
  return ObjectMap::HandleOf(Picture<CarImageView>(parent, name, w, h, at));
}

// A scroll list under a clipping panel; its clip region is set by the screen's resize.
UIScrollCycler* List(GameObject& parent, const char* name, Vector3 at, Vector4 clip, bool vertical) {
  GameObject* o = Child(parent, name, at);
  auto* panel = o->AddComponent<UIPanel>();
  panel->clipping = UIClipping::SoftClip;
  panel->baseClipRegion = clip;
  panel->depth = 5;
  auto* scroll = o->AddComponent<UIScrollView>();
  scroll->movement = vertical ? UIScrollView::Movement::Vertical : UIScrollView::Movement::Horizontal;
  auto* cycler = o->AddComponent<UIScrollCycler>();
  cycler->itemSpacing = vertical ? Vector2{0.0f, kCellGap} : Vector2{kCellGap, 0.0f};
  return cycler;
}

InventoryCell* BuildCell(GameObject& row, int i) {
  GameObject* o = Child(row, "Cell" + std::to_string(i), {i * (kCell + kCellGap) + kCell / 2.0f, -kRowHeight / 2.0f, 0.0f});
  auto* cell = o->AddComponent<InventoryCell>();
  UIEventButton* button = PrefabParts::Button(*o, "Button", T::CellNormalSprite, kCell, kCell, kDepth);
  button->gameObject()->AddComponent<UIDragScrollView>();
  cell->Button = ObjectMap::HandleOf(button);
  cell->Frame = button->backgroundSprite;
  auto* second = Child(*o, "SecondFrame")->AddComponent<UIWidget>();
  second->SetDimensions(kCell, kCell);
  cell->SecondFrame = ObjectMap::HandleOf(second);
  cell->NameLabel = ObjectMap::HandleOf(Label(*o, "Name", kCell + kCellGap, {0.0f, -kCell / 2.0f - 12.0f, 0.0f}));
  GameObject* items = Child(*o, "ItemGroup");
  cell->ItemGroup = items->handle();
  cell->ItemImage = ObjectMap::HandleOf(ItemPicture(*items, "ItemImage", kCell - 20.0f));
  GameObject* slot = Child(*o, "BuySlotGroup", {}, false);
  PrefabParts::Sprite(*slot, "Icon", "inventory_slot_plus", 48.0f, 48.0f, kDepth + 1);
  cell->BuySlotGroup = slot->handle();
  GameObject* overflow = Child(*o, "OverflowGroup", {0.0f, kCell / 2.0f - 12.0f, 0.0f}, false);
  cell->OverflowGroup = overflow->handle();
  cell->CountdownLabel = ObjectMap::HandleOf(Label(*overflow, "Countdown", kCell));
  return cell;
}

void BuildRow(GameObject& root) {
  auto* face = root.AddComponent<UIWidget>();
  face->pivot = UIPivot::TopLeft;
  face->SetDimensions(kRowWidth, kRowHeight);
  auto* row = root.AddComponent<InventoryRowView>();
  for (int i = 0; i < InventoryView::kCellsPerRow; ++i) row->Cells.push_back(ObjectMap::HandleOf(BuildCell(root, i)));
}

void BuildCarCell(GameObject& root) {
  auto* face = root.AddComponent<UIWidget>();
  face->pivot = UIPivot::Left;
  face->SetDimensions(kCarCellWidth, kCarCellHeight);
  auto* cell = root.AddComponent<InventoryCarCell>();
  const Vector3 middle{kCarCellWidth / 2.0f, 0.0f, 0.0f};
  UIEventButton* button = PrefabParts::Button(root, "Button", "inventory_car_cell", kCarCellWidth, kCarCellHeight, kDepth, middle);
  button->gameObject()->AddComponent<UIDragScrollView>();
  cell->Button = ObjectMap::HandleOf(button);
  cell->SelectedSprite = PrefabParts::Sprite(root, "Selected", "inventory_car_selected", kCarCellWidth, kCarCellHeight, kDepth + 1, middle)
                             ->gameObject()
                             ->handle();
  cell->UnselectedSprite = PrefabParts::Sprite(root, "Unselected", "inventory_car_normal", kCarCellWidth, kCarCellHeight, kDepth + 1, middle)
                               ->gameObject()
                               ->handle();
  cell->CarImage = CarPicture(root, "CarImage", kCarCellWidth - 20.0f, kCarCellHeight - 30.0f, {kCarCellWidth / 2.0f, 8.0f, 0.0f});
  cell->NameLabel = ObjectMap::HandleOf(Label(root, "Name", kCarCellWidth, {kCarCellWidth / 2.0f, -30.0f, 0.0f}));
  cell->StatusLabel = ObjectMap::HandleOf(Label(root, "Status", kCarCellWidth, {kCarCellWidth / 2.0f, 32.0f, 0.0f}));
}

void BuildSizeCell(GameObject& root) {
  auto* cell = root.AddComponent<InventorySizeCell>();
  UIEventButton* button = PrefabParts::Button(root, "Button", T::SizeNormalSprite, 60.0f, 40.0f, kDepth + 3);
  cell->Button = ObjectMap::HandleOf(button);
  cell->SelectionSprite = button->backgroundSprite;
  cell->SizeLabel = ObjectMap::HandleOf(Label(root, "Size", 56.0f));
}

void BuildScreen(GameObject& root) {
  auto* view = root.AddComponent<InventoryView>();
  AddOverlayGroups(root);
  GameObject& group = *root.transform()->Find(JUVBaseOverlayView::kAnimatedGroupName)->gameObject();
  const Vector2 screen = NavigationCommander::SharedInstance().GetScreenDimensions();
  const float halfW = screen.x > 0 ? screen.x / 2.0f : 568.0f;
  const float halfH = screen.y > 0 ? screen.y / 2.0f : 320.0f;

  // The cover over the 3D car: transparent until a car loads.
  auto* cover = PrefabParts::Sprite(group, "CarCover", "inventory_cover", 2.0f * halfW - 400.0f, 2.0f * halfH - 260.0f, 1,
                                    {0.0f, 0.0f, 0.0f});
  cover->SetAlpha(0.0f);
  view->CarCover = ObjectMap::HandleOf(static_cast<UIWidget*>(cover));

  // The top: the title with the overflow group, or the overflow header.
  const float top = halfH - 100.0f;
  view->TitleLabel = ObjectMap::HandleOf(Label(group, "Title", 400.0f, {-halfW + 260.0f, top, 0.0f}));
  GameObject* overflowGroup = Group(group, "OverflowGroup", {20.0f, top, 0.0f}, false);
  view->OverflowGroup = overflowGroup->handle();
  view->OverflowButton = ObjectMap::HandleOf(Button(*overflowGroup, "OverflowButton", 140.0f, 40.0f, {}));
  view->OverflowCountLabel = ObjectMap::HandleOf(Label(*overflowGroup, "OverflowCount", 200.0f, {170.0f, 0.0f, 0.0f}));
  GameObject* header = Group(group, "OverflowHeader", {-halfW + 60.0f, top, 0.0f}, false);
  view->OverflowHeader = header->handle();
  view->BackButton = ObjectMap::HandleOf(Button(*header, "BackButton", 100.0f, 40.0f, {}));
  Label(*header, "OverflowTitle", 300.0f, {220.0f, 0.0f, 0.0f});

  // The item grid down the left, the car strip along the bottom.
  const float listTop = halfH - 130.0f;
  const float listHeight = 2.0f * halfH - InventoryView::kListHeightMargin;
  view->ItemList = ObjectMap::HandleOf(List(group, "ItemList", {-halfW + 20.0f, listTop, 0.0f},
                                            {kRowWidth / 2.0f, -listHeight / 2.0f, kRowWidth, listHeight}, true));
  GameObject* strip = Child(group, "CarStrip", {-halfW + 20.0f, -halfH + 70.0f, 0.0f});
  auto* cycler = strip->AddComponent<InventoryCarCycler>();
  const float stripWidth = 2.0f * halfW - InventoryView::kStripWidthMargin;
  cycler->List = ObjectMap::HandleOf(List(*strip, "List", {}, {stripWidth / 2.0f, 0.0f, stripWidth, kCarCellHeight}, false));
  view->CarStrip = ObjectMap::HandleOf(cycler);

  // The right panel.
  GameObject* right = Group(group, "RightPanel", {halfW - 180.0f, 40.0f, 0.0f}, false);
  view->RightPanel = right->handle();
  GameObject* details = Group(*right, "ItemDetails", {0.0f, 180.0f, 0.0f}, false);
  view->ItemDetails = details->handle();
  view->ItemNameLabel = ObjectMap::HandleOf(Label(*details, "Name", 320.0f));
  view->ItemDescriptionLabel = ObjectMap::HandleOf(Label(*details, "Description", 320.0f, {0.0f, -30.0f, 0.0f}));
  view->SellButton = ObjectMap::HandleOf(Button(*details, "SellButton", 120.0f, 40.0f, {100.0f, -70.0f, 0.0f}));

  GameObject* buyCar = Group(*right, "BuyCarPanel", {0.0f, 20.0f, 0.0f}, false);
  view->BuyCarPanel = buyCar->handle();
  view->BuyCarTitleLabel = ObjectMap::HandleOf(Label(*buyCar, "Title", 320.0f, {0.0f, 40.0f, 0.0f}));
  view->BuyCarNameLabel = ObjectMap::HandleOf(Label(*buyCar, "Name", 320.0f, {0.0f, 10.0f, 0.0f}));
  view->BuyCarPriceLabel = ObjectMap::HandleOf(Label(*buyCar, "Price", 160.0f, {-40.0f, -20.0f, 0.0f}));
  view->BuyCarCurrencyIcon = ObjectMap::HandleOf(PrefabParts::Sprite(*buyCar, "CurrencyIcon", T::CashIconSprite, 24.0f, 24.0f,
                                                                     kDepth + 2, {60.0f, -20.0f, 0.0f}));
  view->BuyCarButton = ObjectMap::HandleOf(Button(*buyCar, "BuyCarButton", 200.0f, 44.0f, {0.0f, -60.0f, 0.0f}));

  GameObject* deliver = Group(*right, "DeliverCarPanel", {0.0f, 20.0f, 0.0f}, false);
  view->DeliverCarPanel = deliver->handle();
  view->DeliverCarNameLabel = ObjectMap::HandleOf(Label(*deliver, "Name", 320.0f, {0.0f, 40.0f, 0.0f}));
  view->DeliverCarTimeLabel = ObjectMap::HandleOf(Label(*deliver, "Countdown", 200.0f, {0.0f, 10.0f, 0.0f}));
  view->DeliverCarRushLabel = ObjectMap::HandleOf(Label(*deliver, "RushPrice", 160.0f, {0.0f, -20.0f, 0.0f}));
  view->SpeedUpDeliveryButton = ObjectMap::HandleOf(Button(*deliver, "SpeedUpButton", 200.0f, 44.0f, {0.0f, -60.0f, 0.0f}));

  GameObject* slot = Group(*right, "BuySlotPanel", {0.0f, 100.0f, 0.0f}, false);
  view->BuySlotPanel = slot->handle();
  view->BuySlotTextLabel = ObjectMap::HandleOf(Label(*slot, "Text", 320.0f, {0.0f, 40.0f, 0.0f}));
  view->BuySlotPriceLabel = ObjectMap::HandleOf(Label(*slot, "Price", 160.0f, {0.0f, 10.0f, 0.0f}));
  view->UpgradeInventoryButton = ObjectMap::HandleOf(Button(*slot, "UpgradeButton", 200.0f, 44.0f, {0.0f, -40.0f, 0.0f}));

  GameObject* piece = Group(*right, "CarPiecePanel", {0.0f, 60.0f, 0.0f}, false);
  view->CarPiecePanel = piece->handle();
  view->NeedMoreGroup = Group(*piece, "NeedMoreGroup", {0.0f, 80.0f, 0.0f})->handle();
  view->PieceStatusLabel = ObjectMap::HandleOf(Label(*piece, "Status", 320.0f, {0.0f, 50.0f, 0.0f}));
  view->PieceProgressLabel = ObjectMap::HandleOf(Label(*piece, "Progress", 200.0f, {0.0f, 20.0f, 0.0f}));
  view->PieceCarNameLabel = ObjectMap::HandleOf(Label(*piece, "CarName", 320.0f, {0.0f, -10.0f, 0.0f}));
  view->PieceCarImage = CarPicture(*piece, "CarImage", 200.0f, 100.0f, {0.0f, -80.0f, 0.0f});

  GameObject* overflowPanel = Group(*right, "OverflowPanel", {0.0f, 20.0f, 0.0f}, false);
  view->OverflowPanel = overflowPanel->handle();
  view->OverflowTimeLabel = ObjectMap::HandleOf(Label(*overflowPanel, "TimeLeft", 200.0f));

  GameObject* sizes = Group(*right, "ChooseSizePanel", {0.0f, 20.0f, 0.0f}, false);
  view->ChooseSizePanel = sizes->handle();
  view->SizeGrid = Child(*sizes, "SizeGrid", {-140.0f, 0.0f, 0.0f})->handle();

  GameObject* note = Group(*right, "CantApplyNote", {0.0f, -110.0f, 0.0f}, false);
  Label(*note, "Text", 320.0f);
  view->CantApplyNote = note->handle();
  UIEventButton* apply = Button(*right, "ApplyButton", 200.0f, 50.0f, {0.0f, -160.0f, 0.0f});
  apply->gameObject()->SetActive(false);
  view->ApplyButton = ObjectMap::HandleOf(apply);

  GameObject* empty = Group(*right, "EmptyPanel", {0.0f, 40.0f, 0.0f}, false);
  view->EmptyPanel = empty->handle();
  view->EmptyFindMoreButton = ObjectMap::HandleOf(Button(*empty, "FindMoreButton", 200.0f, 44.0f, {0.0f, -40.0f, 0.0f}));
  GameObject* notice = Group(*right, "OverflowNotice", {0.0f, 40.0f, 0.0f}, false);
  view->OverflowNotice = notice->handle();
  view->OverflowNoticeLabel = ObjectMap::HandleOf(Label(*notice, "Count", 320.0f, {0.0f, 20.0f, 0.0f}));
  view->OverflowNoticeButton = ObjectMap::HandleOf(Button(*notice, "OverflowButton", 200.0f, 44.0f, {0.0f, -30.0f, 0.0f}));

  GameObject* emptyState = Group(group, "EmptyState", {halfW - 180.0f, 40.0f, 0.0f}, false);
  view->EmptyState = emptyState->handle();
  view->EmptyStateFindMoreButton = ObjectMap::HandleOf(Button(*emptyState, "FindMoreButton", 200.0f, 44.0f, {}));

  // Along the right edge at the bottom: car detail and find more; the badges beside them.
  view->CarDetailButton = ObjectMap::HandleOf(Button(group, "CarDetailButton", 160.0f, 44.0f, {halfW - 280.0f, -halfH + 140.0f, 0.0f}));
  view->FindMoreButton = ObjectMap::HandleOf(Button(group, "FindMoreButton", 160.0f, 44.0f, {halfW - 100.0f, -halfH + 140.0f, 0.0f}));
  GameObject* sale = Group(group, "SaleBadge", {halfW - 40.0f, -halfH + 175.0f, 0.0f}, false);
  view->SaleBadge = sale->handle();
  GameObject* tokens = Group(group, "TokenBadge", {halfW - 160.0f, -halfH + 175.0f, 0.0f}, false);
  view->TokenBadge = tokens->handle();
  view->TokenCountLabel = ObjectMap::HandleOf(Label(*tokens, "Count", 60.0f));
}

// An alert content view made by class name.
template <class V>
void AddContentRow(const char* className, const std::string& path, void (*build)(V&, GameObject&)) {
  ScreenRegistry::SharedInstance().AddRow(className, path, [build](GameObject& root) {
    auto* widget = root.AddComponent<UIWidget>();
    widget->SetDimensions(360.0f, 200.0f);
    build(*root.AddComponent<V>(), root);
  });
}

}  // namespace

void RegisterInventoryView() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterCurrencyConfirmationView();
  Resources::RegisterPrefab(T::RowPrefabPath, BuildRow);
  Resources::RegisterPrefab(T::CarCellPrefabPath, BuildCarCell);
  Resources::RegisterPrefab(T::SizeCellPrefabPath, BuildSizeCell);
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  registry.AddRow(InventoryView::kClassName, T::ScreenPrefabPath, BuildScreen);
  AddContentRow<ApplyInventoryItemConfirmationView>(
      T::ApplyConfirmationClassName, "Inventory/ApplyInventoryItemConfirmationView",
      [](ApplyInventoryItemConfirmationView& view, GameObject& root) {
        view.TextLabel = ObjectMap::HandleOf(Label(root, "Text", 340.0f, {0.0f, 80.0f, 0.0f}));
        view.ItemImage = ObjectMap::HandleOf(ItemPicture(root, "ItemImage", 90.0f, {-90.0f, 0.0f, 0.0f}));
        view.CarImage = CarPicture(root, "CarImage", 160.0f, 90.0f, {80.0f, 0.0f, 0.0f});
        view.CarNameLabel = ObjectMap::HandleOf(Label(root, "CarName", 200.0f, {80.0f, -60.0f, 0.0f}));
      });
  AddContentRow<ClaimCarPiecesConfirmationView>(
      T::ClaimConfirmationClassName, "Inventory/ClaimCarPiecesConfirmationView",
      [](ClaimCarPiecesConfirmationView& view, GameObject& root) {
        view.ItemImage = ObjectMap::HandleOf(ItemPicture(root, "ItemImage", 120.0f));
      });
  AddContentRow<CarClaimedResultView>(T::ClaimedResultClassName, "Inventory/CarClaimedResultView",
                                      [](CarClaimedResultView& view, GameObject& root) {
                                        view.CarImage = CarPicture(root, "CarImage", 240.0f, 130.0f, {0.0f, 20.0f, 0.0f});
                                        view.CarNameLabel = ObjectMap::HandleOf(Label(root, "CarName", 300.0f, {0.0f, -70.0f, 0.0f}));
                                      });
}
