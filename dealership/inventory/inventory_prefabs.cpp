// The prefabs of the inventory screen, its rows and cells, the car strip's cell, the wheel-size
// cell and the three alert contents, and their registration.
#include "dealership/inventory/inventory_view.h"

#include "dealership/inventory/inventory_cells.h"
#include "dealership/inventory/inventory_texts.h"
#include "engine/ui/ui_localize.h"
#include "engine/resources.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "ui/alerts/prefab_parts.h"
#include "ui/navigation_commander.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/ui_screens.h"
#include "ui/view/currency_confirmation_view.h"
#include "ui/widgets/ui_drag_button.h"
#include "ui/widgets/ui_event_button.h"

using PrefabParts::Child;

namespace {

// Widget depths on this screen are set relative to this base: a picture's texture sits at 10, an
// item's background one below at 9, ordinary buttons at 11 and labels at 12. Text therefore draws
// over the button it belongs to, and shifting the base moves them all together.
constexpr int kInventoryDepth = 10;
constexpr float kCell = InventoryCell::kNormalSize;
// Serves twice: between the columns inside a row, and as the item spacing between entries of both
// scroll lists.
constexpr float kCellGap = 10.0f;
// Each column takes a cell plus one gap, 110 + 10 = 120, so the width ends with a gap after the
// last cell. The item list's clip region uses the same width, so a change in the column count
// widens row and clip together.
constexpr float kInventoryRowWidth = InventoryView::kCellsPerRow * (kCell + kCellGap);
// 110 for the frame plus 30 of extra height for the name label that hangs under it, so 140.
constexpr float kInventoryRowHeight = kCell + 30.0f;
constexpr float kCarCellWidth = 160.0f;
constexpr float kCarCellHeight = 90.0f;

// The height is fixed at 24 and the depth lies two above the base, over both pictures and buttons.
// Callers choose just the width and the place.
UILabel* InventoryLabel(GameObject& parent, const char* name, float w, Vector3 at = {}) {
  return PrefabParts::Label(parent, name, w, 24.0f, kInventoryDepth + 2, at);
}

UIEventButton* InventoryButton(GameObject& parent, const char* name, float w, float h, Vector3 at) {
  return PrefabParts::Button(parent, name, "button", w, h, kInventoryDepth + 1, at, true);
}

// Panels are switched as whole objects, so most callers pass active = false and keep the object's
// handle; the children stay active and appear with their group.
GameObject* InventoryGroup(GameObject& parent, const char* name, Vector3 at = {}, bool active = true) {
  GameObject* o = Child(parent, name, at, active);
  o->AddComponent<UIWidget>()->SetDimensions(10.0f, 10.0f);
  return o;
}

// A picture view whose texture is its child, so hiding the picture leaves the view running.
template <class V>
V* Picture(GameObject& parent, const char* name, float w, float h, Vector3 at = {}) {
  // The view component goes on the outer object and the texture on a child of it. Other parts of a
  // picture should be parented to the outer object as well, as ItemPicture does, or they would
  // vanish with the texture.
  GameObject* o = Child(parent, name, at);
  auto* view = o->AddComponent<V>();
  auto* texture = Child(*o, "Texture")->AddComponent<UITexture>();
  texture->SetDimensions(w, h);
  texture->depth = kInventoryDepth;
  // References between components are stored as handles, not raw pointers; the views'
  // RemapReferences takes them through an ObjectMap. A new reference field needs to be covered
  // there too, or a cloned view may keep pointing into the prefab.
  view->texture = ObjectMap::HandleOf(texture);
  // The limits equal the texture's initial size, so the box given by the caller is also the
  // largest picture the view is told to allow.
  view->maxWidth = w;
  view->maxHeight = h;
  return view;
}

// Builds the main picture first, then hangs overlay, background and quantity label on the same
// outer object. The overlay is a full picture view with a texture child of its own, so it can load
// and hide separately from the main one.
InventoryItemImageView* ItemPicture(GameObject& parent, const char* name, float size, Vector3 at = {}) {
  auto* view = Picture<InventoryItemImageView>(parent, name, size, size, at);
  view->Overlay = ObjectMap::HandleOf(Picture<DownloadableImageViewWithCallback>(*view->gameObject(), "Overlay", size, size));
  UISprite* background = PrefabParts::Sprite(*view->gameObject(), "Background", "", size, size, kInventoryDepth - 1);
  // The background starts switched off, so an item picture shows none until something activates
  // it.
  background->gameObject()->SetActive(false);
  view->BackgroundSprite = ObjectMap::HandleOf(background);
  // Places the label 12 above the bottom edge, whatever the size: a 90 picture gives -45 + 12 =
  // -33, a 120 one gives -48.
  view->QuantityLabel = ObjectMap::HandleOf(InventoryLabel(*view->gameObject(), "Quantity", size, {0.0f, -size / 2.0f + 12.0f, 0.0f}));
  return view;
}

// Returns the handle directly, since callers just store it in a field; ItemPicture returns the
// pointer because its callers wrap it themselves.
Handle<CarImageView> CarPicture(GameObject& parent, const char* name, float w, float h, Vector3 at = {}) {
  return ObjectMap::HandleOf(Picture<CarImageView>(parent, name, w, h, at));
}

// A scroll list under a clipping panel; its clip region is set by the screen's resize.
UIScrollCycler* InventoryList(GameObject& parent, const char* name, Vector3 at, Vector4 clip, bool vertical) {
  // Panel, scroll view and cycler share one object, so the object's position is the origin that
  // both the clip region and the list's entries are measured from.
  GameObject* o = Child(parent, name, at);
  auto* panel = o->AddComponent<UIPanel>();
  panel->clipping = UIClipping::SoftClip;
  // The vector holds the centre x and y, then width and height. A region that should start at the
  // list's origin therefore needs its centre moved by half its size, as both callers do.
  panel->baseClipRegion = clip;
  panel->depth = 5;
  auto* scroll = o->AddComponent<UIScrollView>();
  scroll->movement = vertical ? UIScrollView::Movement::Vertical : UIScrollView::Movement::Horizontal;
  auto* cycler = o->AddComponent<UIScrollCycler>();
  // Spacing is set along the scrolling axis alone; the other axis stays zero so that entries line
  // up.
  cycler->itemSpacing = vertical ? Vector2{0.0f, kCellGap} : Vector2{kCellGap, 0.0f};
  return cycler;
}

InventoryCell* BuildCell(GameObject& row, int i) {
  // The cell's origin is its centre, while the row's is its top left corner, hence the added half
  // cell and the negative y. Cell 0 lies at x = 55, cell 1 at 175, cell 2 at 295, all at y = -70.
  GameObject* o = Child(row, "Cell" + std::to_string(i), {i * (kCell + kCellGap) + kCell / 2.0f, -kInventoryRowHeight / 2.0f, 0.0f});
  auto* cell = o->AddComponent<InventoryCell>();
  UIEventButton* button = PrefabParts::Button(*o, "Button", InventoryScreenTexts::CellNormalSprite, kCell, kCell, kInventoryDepth);
  // The button covers the whole cell and takes the touches, so it has to pass drags on to the
  // scroll view; without this a drag begun on a cell would not move the list.
  button->gameObject()->AddComponent<UIDragScrollView>();
  cell->Button = ObjectMap::HandleOf(button);
  // The frame is the button's own face, not a separate sprite, so a colour, size or sprite set on
  // Frame changes what the button shows.
  cell->Frame = button->backgroundSprite;
  auto* second = Child(*o, "SecondFrame")->AddComponent<UIWidget>();
  second->SetDimensions(kCell, kCell);
  cell->SecondFrame = ObjectMap::HandleOf(second);
  cell->NameLabel = ObjectMap::HandleOf(InventoryLabel(*o, "Name", kCell + kCellGap, {0.0f, -kCell / 2.0f - 12.0f, 0.0f}));
  // Item, buy-slot and overflow parts are sibling groups, so each can be switched without touching
  // the others. As built, the item group is on and the other two are off.
  GameObject* items = Child(*o, "ItemGroup");
  cell->ItemGroup = items->handle();
  cell->ItemImage = ObjectMap::HandleOf(ItemPicture(*items, "ItemImage", kCell - 20.0f));
  GameObject* slot = Child(*o, "BuySlotGroup", {}, false);
  PrefabParts::Sprite(*slot, "Icon", "inventory_slot_plus", 48.0f, 48.0f, kInventoryDepth + 1);
  cell->BuySlotGroup = slot->handle();
  // Sits 12 below the top edge of the frame, at y = 55 - 12 = 43, and carries the countdown label,
  // which is thus hidden along with the group.
  GameObject* overflow = Child(*o, "OverflowGroup", {0.0f, kCell / 2.0f - 12.0f, 0.0f}, false);
  cell->OverflowGroup = overflow->handle();
  cell->CountdownLabel = ObjectMap::HandleOf(InventoryLabel(*overflow, "Countdown", kCell));
  return cell;
}

void BuildRow(GameObject& root) {
  auto* face = root.AddComponent<UIWidget>();
  // The top left pivot makes the row extend right and down from its origin, which is what the cell
  // positions in BuildCell assume; another pivot would shift the cells away from the row's bounds.
  face->pivot = UIPivot::TopLeft;
  face->SetDimensions(kInventoryRowWidth, kInventoryRowHeight);
  auto* row = root.AddComponent<InventoryRowView>();
  // The order of insertion matters: ConfigureRowWithIndex gives items[i] to cell i, so the cells
  // have to be stored from left to right.
  for (int i = 0; i < InventoryView::kCellsPerRow; ++i) row->Cells.push_back(ObjectMap::HandleOf(BuildCell(root, i)));
}

void BuildInventoryCarCell(GameObject& root) {
  auto* face = root.AddComponent<UIWidget>();
  // The origin is the middle of the left edge, so the cell extends rightwards from its place in
  // the horizontal strip and is centred on the strip's line.
  face->pivot = UIPivot::Left;
  face->SetDimensions(kCarCellWidth, kCarCellHeight);
  auto* cell = root.AddComponent<InventoryCarCell>();
  // Centred children have to move half the width, 80, to the right to cover the face.
  const Vector3 middle{kCarCellWidth / 2.0f, 0.0f, 0.0f};
  UIEventButton* button = PrefabParts::Button(root, "Button", "inventory_car_cell", kCarCellWidth, kCarCellHeight, kInventoryDepth, middle);
  // As in the item grid, the button hands drags to the scroll view so the strip can be moved from
  // any point on a cell.
  button->gameObject()->AddComponent<UIDragScrollView>();
  cell->Button = ObjectMap::HandleOf(button);
  // This sprite and the unselected one fill the same rectangle at the same depth, and both are
  // built active. The prefab does not choose between them; that is left to the cell's selection
  // state.
  cell->SelectedSprite = PrefabParts::Sprite(root, "Selected", "inventory_car_selected", kCarCellWidth, kCarCellHeight, kInventoryDepth + 1, middle)
                             ->gameObject()
                             ->handle();
  cell->UnselectedSprite = PrefabParts::Sprite(root, "Unselected", "inventory_car_normal", kCarCellWidth, kCarCellHeight, kInventoryDepth + 1, middle)
                               ->gameObject()
                               ->handle();
  // The picture is 140 by 60, raised by 8 to leave room for the name at -30; the status label sits
  // above at 32, still within the cell's half height of 45.
  cell->CarImage = CarPicture(root, "CarImage", kCarCellWidth - 20.0f, kCarCellHeight - 30.0f, {kCarCellWidth / 2.0f, 8.0f, 0.0f});
  cell->NameLabel = ObjectMap::HandleOf(InventoryLabel(root, "Name", kCarCellWidth, {kCarCellWidth / 2.0f, -30.0f, 0.0f}));
  cell->StatusLabel = ObjectMap::HandleOf(InventoryLabel(root, "Status", kCarCellWidth, {kCarCellWidth / 2.0f, 32.0f, 0.0f}));
}

void BuildSizeCell(GameObject& root) {
  auto* cell = root.AddComponent<InventorySizeCell>();
  UIEventButton* button = PrefabParts::Button(root, "Button", InventoryScreenTexts::SizeNormalSprite, 60.0f, 40.0f, kInventoryDepth + 3);
  cell->Button = ObjectMap::HandleOf(button);
  // Selection is shown on the button's own face, so the sprite behind SelectionSprite is also the
  // touch target's background.
  cell->SelectionSprite = button->backgroundSprite;
  cell->SizeLabel = ObjectMap::HandleOf(InventoryLabel(root, "Size", 56.0f));
}

void BuildInventoryScreen(GameObject& root) {
  auto* view = root.AddComponent<InventoryView>();
  // Has to come before the lookup below, which dereferences the animated group without a check.
  // Everything visible is then parented to that group and not to the root.
  AddOverlayGroups(root);
  GameObject& group = *root.transform()->Find(JUVBaseOverlayView::kAnimatedGroupName)->gameObject();
  const Vector2 screen = NavigationCommander::SharedInstance().GetScreenDimensions();
  // Each axis falls back separately when its reported size is not positive, to half of a 1136 by
  // 640 screen. Positions below are measured from the centre, so -halfW is the left edge and halfH
  // the top. The size is read once per build; a later change does not move what was placed here.
  const float halfW = screen.x > 0 ? screen.x / 2.0f : 568.0f;
  const float halfH = screen.y > 0 ? screen.y / 2.0f : 320.0f;

  // The cover over the 3D car: transparent until a car loads.
  auto* cover = PrefabParts::Sprite(group, "CarCover", "inventory_cover", 2.0f * halfW - 400.0f, 2.0f * halfH - 260.0f, 1,
                                    {0.0f, 0.0f, 0.0f});
  cover->SetAlpha(0.0f);
  // The sprite is cast to its base type so that the handle made from it is a widget handle.
  view->CarCover = ObjectMap::HandleOf(static_cast<UIWidget*>(cover));

  // The top: the title with the overflow group, or the overflow header.
  const float top = halfH - 100.0f;
  view->TitleLabel = ObjectMap::HandleOf(InventoryLabel(group, "Title", 400.0f, {-halfW + 260.0f, top, 0.0f}));
  // This group and the header below start hidden on the same line as the title, at y = halfH -
  // 100, which is 220 on the fallback screen.
  GameObject* overflowGroup = InventoryGroup(group, "OverflowGroup", {20.0f, top, 0.0f}, false);
  view->OverflowGroup = overflowGroup->handle();
  view->OverflowButton = ObjectMap::HandleOf(InventoryButton(*overflowGroup, "OverflowButton", 140.0f, 40.0f, {}));
  LocalizeTitle(view->OverflowButton.Get(), InventoryScreenTexts::OverflowButtonKey);
  view->OverflowCountLabel = ObjectMap::HandleOf(InventoryLabel(*overflowGroup, "OverflowCount", 200.0f, {170.0f, 0.0f, 0.0f}));
  GameObject* header = InventoryGroup(group, "OverflowHeader", {-halfW + 60.0f, top, 0.0f}, false);
  view->OverflowHeader = header->handle();
  view->BackButton = ObjectMap::HandleOf(InventoryButton(*header, "BackButton", 100.0f, 40.0f, {}));
  InventoryLabel(*header, "OverflowTitle", 300.0f, {220.0f, 0.0f, 0.0f});

  // The item grid down the left, the car strip along the bottom.
  const float listTop = halfH - 130.0f;
  // The margin is a constant of InventoryView, not a local number, so this starting height and the
  // view's own use of it share one value.
  const float listHeight = 2.0f * halfH - InventoryView::kListHeightMargin;
  // The list's origin is its top left corner: the clip centre lies half the width to the right and
  // half the height down, so the region begins exactly at the origin, where the first row's top
  // left pivot lands.
  view->ItemList = ObjectMap::HandleOf(InventoryList(group, "ItemList", {-halfW + 20.0f, listTop, 0.0f},
                                            {kInventoryRowWidth / 2.0f, -listHeight / 2.0f, kInventoryRowWidth, listHeight}, true));
  // The data source sits on the outer object and the scroll list on a child, joined through List.
  // The clip centre has y = 0 because the car cells are centred on their origin vertically, unlike
  // the grid rows.
  GameObject* strip = Child(group, "CarStrip", {-halfW + 20.0f, -halfH + 70.0f, 0.0f});
  auto* cycler = strip->AddComponent<InventoryCarCycler>();
  const float stripWidth = 2.0f * halfW - InventoryView::kStripWidthMargin;
  cycler->List = ObjectMap::HandleOf(InventoryList(*strip, "List", {}, {stripWidth / 2.0f, 0.0f, stripWidth, kCarCellHeight}, false));
  view->CarStrip = ObjectMap::HandleOf(cycler);

  // The right panel.
  GameObject* right = InventoryGroup(group, "RightPanel", {halfW - 180.0f, 40.0f, 0.0f}, false);
  view->RightPanel = right->handle();
  GameObject* details = InventoryGroup(*right, "ItemDetails", {0.0f, 180.0f, 0.0f}, false);
  view->ItemDetails = details->handle();
  view->ItemNameLabel = ObjectMap::HandleOf(InventoryLabel(*details, "Name", 320.0f));
  view->ItemDescriptionLabel = ObjectMap::HandleOf(InventoryLabel(*details, "Description", 320.0f, {0.0f, -30.0f, 0.0f}));
  view->SellButton = ObjectMap::HandleOf(InventoryButton(*details, "SellButton", 120.0f, 40.0f, {100.0f, -70.0f, 0.0f}));

  GameObject* buyCar = InventoryGroup(*right, "BuyCarPanel", {0.0f, 20.0f, 0.0f}, false);
  view->BuyCarPanel = buyCar->handle();
  view->BuyCarTitleLabel = ObjectMap::HandleOf(InventoryLabel(*buyCar, "Title", 320.0f, {0.0f, 40.0f, 0.0f}));
  view->BuyCarNameLabel = ObjectMap::HandleOf(InventoryLabel(*buyCar, "Name", 320.0f, {0.0f, 10.0f, 0.0f}));
  view->BuyCarPriceLabel = ObjectMap::HandleOf(InventoryLabel(*buyCar, "Price", 160.0f, {-40.0f, -20.0f, 0.0f}));
  // The cash icon is the starting sprite; the handle is kept so the view can reach the icon for a
  // price in another currency.
  view->BuyCarCurrencyIcon = ObjectMap::HandleOf(PrefabParts::Sprite(*buyCar, "CurrencyIcon", InventoryScreenTexts::CashIconSprite, 24.0f, 24.0f,
                                                                     kInventoryDepth + 2, {60.0f, -20.0f, 0.0f}));
  view->BuyCarButton = ObjectMap::HandleOf(InventoryButton(*buyCar, "BuyCarButton", 200.0f, 44.0f, {0.0f, -60.0f, 0.0f}));

  GameObject* deliver = InventoryGroup(*right, "DeliverCarPanel", {0.0f, 20.0f, 0.0f}, false);
  view->DeliverCarPanel = deliver->handle();
  view->DeliverCarNameLabel = ObjectMap::HandleOf(InventoryLabel(*deliver, "Name", 320.0f, {0.0f, 40.0f, 0.0f}));
  view->DeliverCarTimeLabel = ObjectMap::HandleOf(InventoryLabel(*deliver, "Countdown", 200.0f, {0.0f, 10.0f, 0.0f}));
  view->DeliverCarRushLabel = ObjectMap::HandleOf(InventoryLabel(*deliver, "RushPrice", 160.0f, {0.0f, -20.0f, 0.0f}));
  view->SpeedUpDeliveryButton = ObjectMap::HandleOf(InventoryButton(*deliver, "SpeedUpButton", 200.0f, 44.0f, {0.0f, -60.0f, 0.0f}));

  GameObject* slot = InventoryGroup(*right, "BuySlotPanel", {0.0f, 100.0f, 0.0f}, false);
  view->BuySlotPanel = slot->handle();
  view->BuySlotTextLabel = ObjectMap::HandleOf(InventoryLabel(*slot, "Text", 320.0f, {0.0f, 40.0f, 0.0f}));
  view->BuySlotPriceLabel = ObjectMap::HandleOf(InventoryLabel(*slot, "Price", 160.0f, {0.0f, 10.0f, 0.0f}));
  view->UpgradeInventoryButton = ObjectMap::HandleOf(InventoryButton(*slot, "UpgradeButton", 200.0f, 44.0f, {0.0f, -40.0f, 0.0f}));
  LocalizeTitle(view->UpgradeInventoryButton.Get(), InventoryScreenTexts::UpgradeButtonKey);

  GameObject* piece = InventoryGroup(*right, "CarPiecePanel", {0.0f, 60.0f, 0.0f}, false);
  view->CarPiecePanel = piece->handle();
  // Built active inside a hidden panel, unlike the other groups here, so it appears together with
  // the car-piece panel unless it is switched off by itself.
  view->NeedMoreGroup = InventoryGroup(*piece, "NeedMoreGroup", {0.0f, 80.0f, 0.0f})->handle();
  view->PieceStatusLabel = ObjectMap::HandleOf(InventoryLabel(*piece, "Status", 320.0f, {0.0f, 50.0f, 0.0f}));
  view->PieceProgressLabel = ObjectMap::HandleOf(InventoryLabel(*piece, "Progress", 200.0f, {0.0f, 20.0f, 0.0f}));
  view->PieceCarNameLabel = ObjectMap::HandleOf(InventoryLabel(*piece, "CarName", 320.0f, {0.0f, -10.0f, 0.0f}));
  view->PieceCarImage = CarPicture(*piece, "CarImage", 200.0f, 100.0f, {0.0f, -80.0f, 0.0f});

  GameObject* overflowPanel = InventoryGroup(*right, "OverflowPanel", {0.0f, 20.0f, 0.0f}, false);
  view->OverflowPanel = overflowPanel->handle();
  view->OverflowTimeLabel = ObjectMap::HandleOf(InventoryLabel(*overflowPanel, "TimeLeft", 200.0f));

  GameObject* sizes = InventoryGroup(*right, "ChooseSizePanel", {0.0f, 20.0f, 0.0f}, false);
  view->ChooseSizePanel = sizes->handle();
  // The grid is an empty holder; the size cells have a prefab of their own. It starts 140 left of
  // the panel's centre to leave room for cells to the right.
  view->SizeGrid = Child(*sizes, "SizeGrid", {-140.0f, 0.0f, 0.0f})->handle();

  // The note and the apply button are children of the right panel itself, not of one of its
  // content panels, so either can be shown beneath whichever panel is up.
  GameObject* note = InventoryGroup(*right, "CantApplyNote", {0.0f, -110.0f, 0.0f}, false);
  InventoryLabel(*note, "Text", 320.0f);
  view->CantApplyNote = note->handle();
  UIEventButton* apply = InventoryButton(*right, "ApplyButton", 200.0f, 50.0f, {0.0f, -160.0f, 0.0f});
  // InventoryButton has no parameter for the active state, so the button is hidden after it is
  // made.
  apply->gameObject()->SetActive(false);
  view->ApplyButton = ObjectMap::HandleOf(apply);

  // Inside the right panel, so it can be seen only while that panel is active. EmptyState below is
  // the counterpart outside it.
  GameObject* empty = InventoryGroup(*right, "EmptyPanel", {0.0f, 40.0f, 0.0f}, false);
  view->EmptyPanel = empty->handle();
  view->EmptyFindMoreButton = ObjectMap::HandleOf(InventoryButton(*empty, "FindMoreButton", 200.0f, 44.0f, {0.0f, -40.0f, 0.0f}));
  LocalizeTitle(view->EmptyFindMoreButton.Get(), InventoryScreenTexts::FindMoreButtonKey);
  GameObject* notice = InventoryGroup(*right, "OverflowNotice", {0.0f, 40.0f, 0.0f}, false);
  view->OverflowNotice = notice->handle();
  view->OverflowNoticeLabel = ObjectMap::HandleOf(InventoryLabel(*notice, "Count", 320.0f, {0.0f, 20.0f, 0.0f}));
  view->OverflowNoticeButton = ObjectMap::HandleOf(InventoryButton(*notice, "OverflowButton", 200.0f, 44.0f, {0.0f, -30.0f, 0.0f}));
  LocalizeTitle(view->OverflowNoticeButton.Get(), InventoryScreenTexts::OverflowButtonKey);

  // Takes the same place as the right panel, (halfW - 180, 40), but hangs on the animated group,
  // so it can show while the right panel is hidden.
  GameObject* emptyState = InventoryGroup(group, "EmptyState", {halfW - 180.0f, 40.0f, 0.0f}, false);
  view->EmptyState = emptyState->handle();
  view->EmptyStateFindMoreButton = ObjectMap::HandleOf(InventoryButton(*emptyState, "FindMoreButton", 200.0f, 44.0f, {}));
  LocalizeTitle(view->EmptyStateFindMoreButton.Get(), InventoryScreenTexts::FindMoreButtonKey);

  // Along the right edge at the bottom: car detail and find more; the badges beside them.
  view->CarDetailButton = ObjectMap::HandleOf(InventoryButton(group, "CarDetailButton", 160.0f, 44.0f, {halfW - 280.0f, -halfH + 140.0f, 0.0f}));
  view->FindMoreButton = ObjectMap::HandleOf(InventoryButton(group, "FindMoreButton", 160.0f, 44.0f, {halfW - 100.0f, -halfH + 140.0f, 0.0f}));
  LocalizeTitle(view->CarDetailButton.Get(), InventoryScreenTexts::CarDetailButtonKey);
  LocalizeTitle(view->FindMoreButton.Get(), InventoryScreenTexts::FindMoreButtonKey);
  // Both badges belong to the find-more button, whose centre is at halfW - 100: this one lies 60
  // to its right and the token badge 60 to its left, each 35 above the centre. Moving the button
  // means moving both.
  GameObject* sale = InventoryGroup(group, "SaleBadge", {halfW - 40.0f, -halfH + 175.0f, 0.0f}, false);
  view->SaleBadge = sale->handle();
  GameObject* tokens = InventoryGroup(group, "TokenBadge", {halfW - 160.0f, -halfH + 175.0f, 0.0f}, false);
  view->TokenBadge = tokens->handle();
  view->TokenCountLabel = ObjectMap::HandleOf(InventoryLabel(*tokens, "Count", 60.0f));
}

// An alert content view made by class name.
template <class V>
void AddContentRow(const char* className, const std::string& path, void (*build)(V&, GameObject&)) {
  // The builder is captured by value, as a plain function pointer, so the stored callback stays
  // valid after this call returns. Lambdas passed as build must therefore capture nothing, and V
  // has to be named at the call since it cannot be deduced from a lambda.
  ScreenRegistry::SharedInstance().AddRow(className, path, [build](GameObject& root) {
    auto* widget = root.AddComponent<UIWidget>();
    // The frame for all the alert contents: with the origin at its centre, children have 180 to
    // each side and 100 up and down.
    widget->SetDimensions(360.0f, 200.0f);
    build(*root.AddComponent<V>(), root);
  });
}

}  // namespace

// May be called repeatedly; the registrations happen on the first call alone. The flag is set
// before the work, so a nested call returns at once, and it is a plain bool, which relies on the
// main-thread rule.
void RegisterInventoryView() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterCurrencyConfirmationView();
  // The row and the two cells are registered by path alone, as parts instantiated by the lists and
  // the size grid; the screen and the alert contents go to the screen registry, which also knows
  // them by class name.
  Resources::RegisterPrefab(InventoryScreenTexts::RowPrefabPath, BuildRow);
  Resources::RegisterPrefab(InventoryScreenTexts::CarCellPrefabPath, BuildInventoryCarCell);
  Resources::RegisterPrefab(InventoryScreenTexts::SizeCellPrefabPath, BuildSizeCell);
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  registry.AddRow(InventoryView::kClassName, InventoryScreenTexts::ScreenPrefabPath, BuildInventoryScreen);
  AddContentRow<ApplyInventoryItemConfirmationView>(
      InventoryScreenTexts::ApplyConfirmationClassName, "Inventory/ApplyInventoryItemConfirmationView",
      [](ApplyInventoryItemConfirmationView& view, GameObject& root) {
        view.TextLabel = ObjectMap::HandleOf(InventoryLabel(root, "Text", 340.0f, {0.0f, 80.0f, 0.0f}));
        // Item on the left, car on the right: the item spans -135 to -45 and the car 0 to 160, so
        // the two stay 45 apart, with the text above and the car's name below its picture.
        view.ItemImage = ObjectMap::HandleOf(ItemPicture(root, "ItemImage", 90.0f, {-90.0f, 0.0f, 0.0f}));
        view.CarImage = CarPicture(root, "CarImage", 160.0f, 90.0f, {80.0f, 0.0f, 0.0f});
        view.CarNameLabel = ObjectMap::HandleOf(InventoryLabel(root, "CarName", 200.0f, {80.0f, -60.0f, 0.0f}));
      });
  AddContentRow<ClaimCarPiecesConfirmationView>(
      InventoryScreenTexts::ClaimConfirmationClassName, "Inventory/ClaimCarPiecesConfirmationView",
      [](ClaimCarPiecesConfirmationView& view, GameObject& root) {
        view.ItemImage = ObjectMap::HandleOf(ItemPicture(root, "ItemImage", 120.0f));
      });
  AddContentRow<CarClaimedResultView>(InventoryScreenTexts::ClaimedResultClassName, "Inventory/CarClaimedResultView",
                                      [](CarClaimedResultView& view, GameObject& root) {
                                        // The picture is raised by 20, so its lower edge is at 20
                                        // - 65 = -45 and the name at -70 stays clear of it.
                                        view.CarImage = CarPicture(root, "CarImage", 240.0f, 130.0f, {0.0f, 20.0f, 0.0f});
                                        view.CarNameLabel = ObjectMap::HandleOf(InventoryLabel(root, "CarName", 300.0f, {0.0f, -70.0f, 0.0f}));
                                      });
}
