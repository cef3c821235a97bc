// The prefabs of the boost screen and its two rows, and their registration.
#include "dealership/boosts/mechanic_boost_view.h"

#include "dealership/boosts/boost_cells.h"
#include "dealership/boosts/boost_texts.h"
#include "engine/ui/ui_localize.h"
#include "engine/physics.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "lobby/results/results_prefabs.h"
#include "ui/display/image_views.h"
#include "ui/alerts/prefab_parts.h"
#include "ui/screens/screen_registry.h"
#include "ui/view/currency_confirmation_view.h"
#include "ui/widgets/juv_badge_buttons.h"
#include "ui/widgets/ui_event_button.h"

namespace {

using PrefabParts::Child;

// Builds the object trees of the boost screen and its two rows in code, and stores handles to the
// parts in the fields of MechanicBoostView, BoostCellView and FreeBoostCellView. Small helpers
// create labels, buttons, tabs and lists; their depths are offsets from this constant, so
// backgrounds lie at it, buttons one above and labels two above. Amounts, names and countdowns are
// left to the cells' configure methods, while fixed captions are localized here.
// RegisterMechanicBoostView hands the three builders to the screen registry and is the only entry
// point.
constexpr int kDepth = 10;
constexpr float kPackageCellWidth = 220.0f;
// This height sizes the package row and also the clip region of the packages list, so changing it
// moves both together.
constexpr float kPackageCellHeight = 260.0f;
constexpr float kGiftCellWidth = 700.0f;
constexpr float kGiftCellHeight = 90.0f;
// The side panel's position follows from this width, but the gift list's clip region is written in
// plain numbers and has to be adjusted by hand when the width changes.
constexpr float kSidePanelWidth = 260.0f;

UILabel* Label(GameObject& parent, const char* name, float w, Vector3 at = {}) {
  return PrefabParts::Label(parent, name, w, 26.0f, kDepth + 2, at);
}

UIEventButton* Button(GameObject& parent, const char* name, float w, float h, Vector3 at) {
  return PrefabParts::Button(parent, name, "button", w, h, kDepth + 1, at, true);
}

// The active flag lets a tab's content be built hidden, as the free group is, while its handles
// are filled as usual.
GameObject* Group(GameObject& parent, const char* name, Vector3 at = {}, bool active = true) {
  GameObject* o = Child(parent, name, at, active);
  o->AddComponent<UIWidget>()->SetDimensions(10.0f, 10.0f);
  return o;
}

JUVToolbarButton* Tab(GameObject& parent, const char* name, Vector3 at, Handle<GameObject>& highlight) {
  UISprite* face = PrefabParts::Sprite(parent, name, "boost_tab", 200.0f, 50.0f, kDepth + 1, at);
  // The collider has the same size as the face, so the whole tab takes presses. Change the two
  // sizes together.
  face->gameObject()->AddComponent<BoxCollider>()->size = {200.0f, 50.0f, 0.0f};
  auto* tab = face->gameObject()->AddComponent<JUVToolbarButton>();
  tab->backgroundSprite = ObjectMap::HandleOf(face);
  tab->titleLabel = ObjectMap::HandleOf(Label(*face->gameObject(), "Title", 190.0f));
  // With its centre at (90, 20) and a size of 24, the badge reaches x 102 and y 32, slightly past
  // the tab's upper right corner at (100, 25).
  UISprite* badge = PrefabParts::Sprite(*face->gameObject(), "Badge", "badge", 24.0f, 24.0f, kDepth + 3, {90.0f, 20.0f, 0.0f});
  // The badge starts hidden, and since its label is a child, showing or hiding the badge object
  // covers both.
  badge->gameObject()->SetActive(false);
  tab->BadgeSprite = ObjectMap::HandleOf(badge);
  tab->BadgeLabel = ObjectMap::HandleOf(Label(*badge->gameObject(), "BadgeLabel", 24.0f));
  // The highlight goes out as a handle to its object rather than its sprite, so the screen can
  // switch it on and off as a whole.
  highlight = PrefabParts::Sprite(*face->gameObject(), "Highlight", "boost_tab_on", 200.0f, 50.0f, kDepth + 2)
                  ->gameObject()
                  ->handle();
  return tab;
}

// A list under a clipping panel, and its background grid in a panel of its own; the screen's
// resize sets the clip region. The grid's two widgets and its panel are returned through the
// handles.
UIScrollCycler* List(GameObject& parent, const char* name, Vector3 at, Vector4 clip, bool vertical, Handle<UIPanel>& panelOut,
                     Handle<UIWidget>& gridA, Handle<UIWidget>& gridB, Handle<UIPanel>& gridPanel) {
  GameObject* o = Child(parent, name, at);
  auto* panel = o->AddComponent<UIPanel>();
  panel->clipping = UIClipping::SoftClip;
  // The region is a centre (x, y) and a size (z, w), relative to the list object.
  panel->baseClipRegion = clip;
  panel->depth = 5;
  panelOut = ObjectMap::HandleOf(panel);
  auto* scroll = o->AddComponent<UIScrollView>();
  scroll->movement = vertical ? UIScrollView::Movement::Vertical : UIScrollView::Movement::Horizontal;
  auto* cycler = o->AddComponent<UIScrollCycler>();
  // The gap of 10 lies along the scrolling direction only.
  cycler->itemSpacing = vertical ? Vector2{0.0f, 10.0f} : Vector2{10.0f, 0.0f};
  // The grid is a sibling of the list object, not its child, so moving or clipping the list's
  // panel does not carry over to it through the hierarchy.
  GameObject* grid = Child(parent, std::string(name) + "Grid", at);
  auto* gridPanelComponent = grid->AddComponent<UIPanel>();
  gridPanelComponent->depth = panel->depth;
  gridPanel = ObjectMap::HandleOf(gridPanelComponent);
  // Inside the grid's own panel, depth 1 puts the background under the lines at depth 2. Both
  // start at the size of the clip region.
  gridA = ObjectMap::HandleOf<UIWidget>(PrefabParts::Sprite(*grid, "Background", "boost_grid", clip.z, clip.w, 1));
  gridB = ObjectMap::HandleOf<UIWidget>(PrefabParts::Sprite(*grid, "Lines", "boost_grid_lines", clip.z, clip.w, 2));
  return cycler;
}

void BuildBoostScreen(GameObject& root) {
  root.AddComponent<UIPanel>();
  // The view component is added before the parts, because each part's handle is written into its
  // fields as the tree grows.
  auto* view = root.AddComponent<MechanicBoostView>();
  view->CloseButton = ObjectMap::HandleOf(Button(root, "CloseButton", 80.0f, 50.0f, {-480.0f, 280.0f, 0.0f}));
  LocalizeTitle(view->CloseButton.Get(), BoostTexts::CloseButtonKey);
  GameObject* header = Child(root, "Header", {0.0f, 280.0f, 0.0f});
  header->AddComponent<UIPanel>();
  view->HeaderSprite = ObjectMap::HandleOf(PrefabParts::Sprite(*header, "Sprite", BoostTexts::GetBoostsSprite, 600.0f, 60.0f, kDepth));
  view->HeaderLabel = ObjectMap::HandleOf(Label(*header, "Label", 560.0f));
  // Tab returns the button and fills the highlight field through its last argument, so this one
  // call sets two fields of the view.
  view->GetTabButton = ObjectMap::HandleOf(Tab(root, "GetTab", {-110.0f, 220.0f, 0.0f}, view->GetTabHighlight));
  LocalizeTitle(view->GetTabButton.Get(), BoostTexts::GetTabKey);
  view->FreeTabButton = ObjectMap::HandleOf(Tab(root, "FreeTab", {110.0f, 220.0f, 0.0f}, view->FreeTabHighlight));
  LocalizeTitle(view->FreeTabButton.Get(), BoostTexts::FreeTabKey);

  GameObject* get = Group(root, "GetGroup");
  view->GetGroup = get->handle();
  UIEventButton* toggle = Button(*get, "ToggleButton", 200.0f, 60.0f, {380.0f, 150.0f, 0.0f});
  view->ToggleButton = ObjectMap::HandleOf(toggle);
  // The label and sprite are the toggle button's own parts, not extra objects, so a change through
  // these handles alters the button itself.
  view->ToggleLabel = toggle->titleLabel;
  view->ToggleSprite = toggle->backgroundSprite;
  // The list starts at x -512 and its region is 1024 wide around 512, so it spans -512 to 512. The
  // height is 260 + 20 = 280, which leaves 10 beyond a cell's height on either side.
  view->PackagesList = ObjectMap::HandleOf(List(*get, "PackagesList", {-512.0f, 120.0f, 0.0f},
                                                {512.0f, -kPackageCellHeight / 2.0f, 1024.0f, kPackageCellHeight + 20.0f},
                                                false, view->PackagesPanel, view->PackagesGridWidgetA,
                                                view->PackagesGridWidgetB, view->PackagesGridPanel));

  // This group starts inactive, so the screen is built with the package group showing.
  GameObject* free = Group(root, "FreeGroup", {}, false);
  view->FreeGroup = free->handle();
  // The centre is 512 - 130 = 382, so the panel covers x 252 to 512 and ends at the same right
  // edge as the packages list.
  auto* side = PrefabParts::Sprite(*free, "SidePanel", "boost_side_panel", kSidePanelWidth, 400.0f, kDepth,
                                   {512.0f - kSidePanelWidth / 2.0f, -20.0f, 0.0f});
  view->SidePanel = ObjectMap::HandleOf(static_cast<UIWidget*>(side));
  // The three buttons are children of the side panel and move with it. Their centres are 80 apart
  // at a height of 60, leaving gaps of 20.
  view->SendButton = ObjectMap::HandleOf(Button(*side->gameObject(), "SendButton", 220.0f, 60.0f, {0.0f, 120.0f, 0.0f}));
  view->AskButton = ObjectMap::HandleOf(Button(*side->gameObject(), "AskButton", 220.0f, 60.0f, {0.0f, 40.0f, 0.0f}));
  view->RequestsButton = ObjectMap::HandleOf(Button(*side->gameObject(), "RequestsButton", 220.0f, 60.0f, {0.0f, -40.0f, 0.0f}));
  LocalizeTitle(view->SendButton.Get(), BoostTexts::SendButtonKey);
  LocalizeTitle(view->AskButton.Get(), BoostTexts::AskButtonKey);
  LocalizeTitle(view->RequestsButton.Get(), BoostTexts::RequestsButtonKey);
  view->NoBoostsLabel = ObjectMap::HandleOf(Label(*free, "NoBoostsLabel", 500.0f, {-120.0f, 0.0f, 0.0f}));
  // The region is 760 wide from x -512, so it ends at 248, just short of the side panel's left
  // edge at 252.
  view->GiftsList = ObjectMap::HandleOf(List(*free, "GiftsList", {-512.0f, 180.0f, 0.0f},
                                             {380.0f, -180.0f, 760.0f, 360.0f}, true, view->GiftsPanel,
                                             view->GiftsGridWidgetA, view->GiftsGridWidgetB, view->GiftsGridPanel));
}

void BuildBoostCell(GameObject& root) {
  auto* face = root.AddComponent<UIWidget>();
  // With a left pivot the root's origin is the cell's left edge, so the parts are placed around x
  // = 220 / 2 = 110 to sit in the middle.
  face->pivot = UIPivot::Left;
  face->SetDimensions(kPackageCellWidth, kPackageCellHeight);
  auto* cell = root.AddComponent<BoostCellView>();
  const float x = kPackageCellWidth / 2.0f;
  PrefabParts::Sprite(root, "Background", "boost_package", kPackageCellWidth, kPackageCellHeight, kDepth, {x, 0.0f, 0.0f});
  cell->QuantityLabel = ObjectMap::HandleOf(Label(root, "Quantity", 180.0f, {x, 60.0f, 0.0f}));
  cell->PriceLabel = ObjectMap::HandleOf(Label(root, "Price", 120.0f, {x + 20.0f, -40.0f, 0.0f}));
  // The gem sprite is only the starting picture; ConfigureBoostCell sets the one that matches the
  // package's currency. The icon covers x 35 to 65 and the price label starts at 70, so they do
  // not overlap.
  cell->CurrencySprite = ObjectMap::HandleOf(PrefabParts::Sprite(root, "Currency", BoostTexts::GemSprite, 30.0f, 30.0f, kDepth + 2,
                                                                 {x - 60.0f, -40.0f, 0.0f}));
  UIEventButton* buy = Button(root, "BuyButton", 180.0f, 50.0f, {x, -100.0f, 0.0f});
  LocalizeTitle(buy, BoostTexts::BuyKey);
  // The button covers part of the row, so it needs this component for a drag that begins on it to
  // scroll the list.
  buy->gameObject()->AddComponent<UIDragScrollView>();
  cell->BuyButton = ObjectMap::HandleOf(buy);
}

void BuildFreeBoostCell(GameObject& root) {
  auto* face = root.AddComponent<UIWidget>();
  // With a top pivot the row extends downward from its origin, so the parts are centred at y = -90
  // / 2 = -45.
  face->pivot = UIPivot::Top;
  face->SetDimensions(kGiftCellWidth, kGiftCellHeight);
  auto* cell = root.AddComponent<FreeBoostCellView>();
  const float y = -kGiftCellHeight / 2.0f;
  auto* background = PrefabParts::Sprite(root, "Background", "boost_gift_row", kGiftCellWidth, kGiftCellHeight, kDepth, {0.0f, y, 0.0f});
  cell->Background = ObjectMap::HandleOf(static_cast<UIWidget*>(background));
  // The collider spans the full row and sits on the same object as the drag component, so a drag
  // can start anywhere on the row's background.
  auto* collider = background->gameObject()->AddComponent<BoxCollider>();
  collider->size = {kGiftCellWidth, kGiftCellHeight, 0.0f};
  background->gameObject()->AddComponent<UIDragScrollView>();
  cell->Collider = ObjectMap::HandleOf(collider);
  // Both groups are built active and overlap; the row's configure methods choose which one is
  // shown.
  GameObject* all = Group(root, "AcceptAllGroup", {0.0f, y, 0.0f});
  cell->AcceptAllGroup = all->handle();
  cell->AcceptAllLabel = ObjectMap::HandleOf(Label(*all, "BoostsLeft", 400.0f, {-100.0f, 15.0f, 0.0f}));
  cell->LimitLabel = ObjectMap::HandleOf(Label(*all, "Limit", 400.0f, {-100.0f, -15.0f, 0.0f}));
  GameObject* buddy = Group(root, "FriendGroup", {0.0f, y, 0.0f});
  cell->FriendGroup = buddy->handle();
  cell->Avatar = ObjectMap::HandleOf(ResultsPrefabParts::Avatar(*buddy, "Avatar", 70.0f, {-300.0f, 0.0f, 0.0f}, false));
  cell->NameLabel = ObjectMap::HandleOf(Label(*buddy, "Name", 220.0f, {-130.0f, 15.0f, 0.0f}));
  cell->CountdownLabel = ObjectMap::HandleOf(Label(*buddy, "Countdown", 160.0f, {-130.0f, -20.0f, 0.0f}));
  cell->AcceptButton = ObjectMap::HandleOf(Button(*buddy, "AcceptButton", 200.0f, 50.0f, {220.0f, 0.0f, 0.0f}));
  // This button shares its position and size with AcceptButton, so the row must show only one of
  // them at a time.
  cell->AcceptAndThankButton = ObjectMap::HandleOf(Button(*buddy, "AcceptAndThankButton", 200.0f, 50.0f, {220.0f, 0.0f, 0.0f}));
  // Being a child of the root, this button needs the row's y offset itself, and hiding
  // AcceptAllGroup does not hide it.
  cell->AcceptAllButton = ObjectMap::HandleOf(Button(root, "AcceptAllButton", 200.0f, 50.0f, {220.0f, y, 0.0f}));
  LocalizeTitle(cell->AcceptButton.Get(), BoostTexts::AcceptButtonKey);
  LocalizeTitle(cell->AcceptAndThankButton.Get(), BoostTexts::AcceptAndThankButtonKey);
  LocalizeTitle(cell->AcceptAllButton.Get(), BoostTexts::AcceptAllButtonKey);
}

}  // namespace

void RegisterMechanicBoostView() {
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  // The three rows are added together, so finding the screen's own row is enough to skip a
  // repeated call.
  if (registry.IsRegistered(BoostTexts::MechanicBoostViewClass)) return;
  // The buy confirmation asks for this view by class name, so its registration comes along with
  // the boost screen's.
  RegisterCurrencyConfirmationView();
  // The boost screen opens without data, so a link may open it.
  registry.AddRow(BoostTexts::MechanicBoostViewClass, BoostTexts::MechanicBoostViewPath, BuildBoostScreen, ScreenRegistry::LinkTarget::kYes);
  registry.AddRow(BoostTexts::BoostCellViewResource, "Prefabs/Boosts/BoostCellView", BuildBoostCell);
  registry.AddRow(BoostTexts::FreeBoostCellViewResource, "Prefabs/Boosts/FreeBoostCellView", BuildFreeBoostCell);
}
