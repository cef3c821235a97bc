/*
 * Builds the object trees behind the upgrade panel: its rows, detail cells, swatch pieces and the
 * panel itself. RegisterPanelPrefabs hands each builder to a registry; a builder receives a root,
 * puts the controlling component on it and hangs named children below. Most names come from
 * PanelTexts, and PanelView finds some of its children by them, so a renamed or re-nested child
 * can need a change in the view code too. The small helpers at the top make objects, sized
 * widgets, labels and buttons, and the builders differ mainly in which of these they place and
 * where.
 */
#include "garage/panel/panel_prefabs.h"

#include <string>

#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "garage/panel/juv_color_swatch_button.h"
#include "garage/panel/kit_cell.h"
#include "garage/panel/panel_texts.h"
#include "garage/panel/panel_view.h"
#include "garage/panel/part_cell.h"
#include "garage/panel/tire_wheel_cell.h"
#include "ui/carviews/performance_curve_view.h"
#include "ui/display/image_views.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/juv_badge_buttons.h"

namespace {

using Name = std::string_view;

// Creates a named object under `parent`. The local position is written after the parenting, so
// `at` is in the parent's frame.
GameObject* Child(GameObject& parent, Name name, Vector3 at = {}) {
  GameObject* o = GameObject::Create(std::string(name));
  o->transform()->SetParent(parent.transform(), false);
  o->transform()->localPosition = at;
  return o;
}

// Makes a child holding one widget of type W, sized straight away. It returns the widget, not the
// object, so callers go through gameObject() to add components or to deactivate it.
template <class W>
W* Widget(GameObject& parent, Name name, float w, float h, Vector3 at = {}) {
  auto* widget = Child(parent, name, at)->AddComponent<W>();
  widget->SetDimensions(w, h);
  return widget;
}

// A text child with a fixed height of 20 units.
UILabel* Label(GameObject& parent, Name name, float w, Vector3 at = {}) {
  return Widget<UILabel>(parent, name, w, 20.0f, at);
}

// Makes a child that can be pressed: a background sprite, a collider of the same size so that the
// whole face takes taps, the button component, and a caption 10 units narrower than the face (110
// on a 120-wide button). B lets PriceButton ask for another button class while the set-up stays
// the same.
template <class B = UIEventButton>
B* Button(GameObject& parent, Name name, float w, float h, Vector3 at = {}) {
  auto* sprite = Widget<UISprite>(parent, name, w, h, at);
  sprite->SetSpriteName("panel_button");
  GameObject* o = sprite->gameObject();
  o->AddComponent<BoxCollider>()->size = {w, h, 0.0f};
  auto* button = o->AddComponent<B>();
  button->backgroundSprite = ObjectMap::HandleOf(sprite);
  button->titleLabel = ObjectMap::HandleOf(Label(*o, "Caption", w - 10.0f));
  return button;
}

// A rush or video button: a caption and a price label.
JUVActionPriceButton* PriceButton(GameObject& parent, Name name, Vector3 at = {}) {
  auto* button = Button<JUVActionPriceButton>(parent, name, 120.0f, 40.0f, at);
  // The explicit UIWidget gives a handle of the base type; left to deduction it would be a handle
  // to a UILabel.
  button->AccessoryA = ObjectMap::HandleOf<UIWidget>(Label(*button->gameObject(), "Price", 60.0f));
  return button;
}

// Rows are 600 wide about their origin, and a table puts its children's left edge at its own
// origin: tables of rows stand half a row to the left, so the rows come out centred.
constexpr float kRowTableX = -300.0f;

// The child container with its table, where the child rows go.
void Children(GameObject& root, float y) {
  // `y` is measured from the row's origin, and callers pass minus the row's height: -100 for the
  // 100-high rows, -160 for the category row, -80 for the paint row.
  GameObject* o = Child(root, PanelTexts::kChildContainer, {kRowTableX, y, 0.0f});
  o->AddComponent<UIView>();
  o->AddComponent<UITable>()->columns = 1;
  // Closed to begin with, so a row shows no child rows until its container is activated.
  o->SetActive(false);
}

// Builds both part rows: `engine` changes only the component on the root, so a child added or
// moved here affects both prefabs.
void BuildPartCell(GameObject& root, bool engine) {
  if (engine) {
    root.AddComponent<EnginePartCell>();
  } else {
    root.AddComponent<CarPartCell>();
  }
  Widget<UISprite>(root, PanelTexts::kBackground, 600.0f, 100.0f);
  Widget<UIWidget>(root, PanelTexts::kCollapsed, 200.0f, 40.0f, {100.0f, 0.0f, 0.0f});
  // A long name may outgrow the 200 units given here, since the label follows its text.
  Label(root, PanelTexts::kName, 200.0f, {-250.0f, 20.0f, 0.0f})->SetOverflow(UILabelOverflow::ResizeFreely);
  Widget<UITexture>(root, PanelTexts::kIcon, 120.0f, 80.0f, {-200.0f, -20.0f, 0.0f});
  Widget<UIWidget>(root, PanelTexts::kPriceA, 40.0f, 30.0f, {200.0f, 0.0f, 0.0f});
  Label(root, PanelTexts::kPriceB, 60.0f, {240.0f, 0.0f, 0.0f});
  Widget<UIWidget>(root, PanelTexts::kClampSpacer, 30.0f, 10.0f, {100.0f, 20.0f, 0.0f});
  Label(root, PanelTexts::kInstallCaption, 120.0f, {0.0f, 10.0f, 0.0f});
  Label(root, PanelTexts::kInstallTime, 120.0f, {0.0f, -10.0f, 0.0f});
  Label(root, PanelTexts::kVideoReward, 160.0f, {150.0f, -60.0f, 0.0f});
  Widget<UIWidget>(root, PanelTexts::kInstallWidget, 40.0f, 40.0f, {-60.0f, 0.0f, 0.0f});
  Widget<UIWidget>(root, PanelTexts::kOpenInstallWidget, 40.0f, 40.0f, {-60.0f, -40.0f, 0.0f});
  Label(root, PanelTexts::kOpenInstallLabel, 120.0f, {0.0f, -40.0f, 0.0f});
  Widget<UISprite>(root, PanelTexts::kLockIcon, 30.0f, 30.0f, {250.0f, 20.0f, 0.0f});
  // As large as the row itself, so while active it lies over the other controls; it therefore
  // starts inactive.
  Button(root, PanelTexts::kLockedButton, 600.0f, 100.0f)->gameObject()->SetActive(false);
  // Buy and install occupy one spot, x 160 to 280 and y -40 to 0, so showing both would draw one
  // over the other.
  Button(root, PanelTexts::kBuyButton, 120.0f, 40.0f, {220.0f, -20.0f, 0.0f});
  Button(root, PanelTexts::kInstallButton, 120.0f, 40.0f, {220.0f, -20.0f, 0.0f});
  // The rush button spans y -47 to -7 and the watch button -100 to -60, so the two can be shown
  // together. The watch button hangs below the row, whose lower edge is at -50.
  PriceButton(root, PanelTexts::kHurryUpButton, {220.0f, -27.0f, 0.0f})->gameObject()->SetActive(false);
  PriceButton(root, PanelTexts::kWatchButton, {220.0f, -80.0f, 0.0f})->gameObject()->SetActive(false);
  Widget<UIWidget>(root, PanelTexts::kOpenWidget, 600.0f, 100.0f);
  // Spans x -300 to 100, which keeps its collider clear of the buy and install buttons that begin
  // at x 160.
  Button(root, PanelTexts::kCellButton, 400.0f, 100.0f, {-100.0f, 0.0f, 0.0f});
  Children(root, -100.0f);
}

// Gives three detail prefabs one shape. `kind` 0, 1 or 2 picks the component; another value would
// leave the root without a cell component. The root itself is the button, and its collider matches
// the 600 by 200 background, so a tap anywhere on the row reaches it.
void BuildDetailCell(GameObject& root, int kind) {
  if (kind == 0) root.AddComponent<CarPartDetailCell>();
  if (kind == 1) root.AddComponent<PaintDetailCell>();
  if (kind == 2) root.AddComponent<TirePreviewCell>();
  root.AddComponent<UIEventButton>();
  Widget<UISprite>(root, PanelTexts::kBackground, 600.0f, 200.0f)->SetSpriteName("panel_detail");
  root.AddComponent<BoxCollider>()->size = {600.0f, 200.0f, 0.0f};
}

void BuildKitCell(GameObject& root) {
  root.AddComponent<KitCell>();
  Widget<UISprite>(root, PanelTexts::kBackground, 600.0f, 100.0f);
  Label(root, PanelTexts::kName, 200.0f, {-150.0f, 20.0f, 0.0f});
  Widget<UITexture>(root, PanelTexts::kIcon, 120.0f, 80.0f, {-230.0f, 0.0f, 0.0f});
  Widget<UIWidget>(root, PanelTexts::kPriceA, 40.0f, 30.0f, {200.0f, 0.0f, 0.0f});
  Label(root, PanelTexts::kPriceB, 60.0f, {240.0f, 0.0f, 0.0f});
  Label(root, PanelTexts::kDetail, 200.0f, {-150.0f, -10.0f, 0.0f});
  Label(root, PanelTexts::kInstallCaption, 120.0f, {0.0f, 10.0f, 0.0f});
  Label(root, PanelTexts::kInstallTime, 120.0f, {0.0f, -10.0f, 0.0f});
  Widget<UIWidget>(root, PanelTexts::kInstallExtra, 40.0f, 40.0f, {-60.0f, -40.0f, 0.0f});
  Widget<UIWidget>(root, PanelTexts::kInstallWidget, 40.0f, 40.0f, {-60.0f, 0.0f, 0.0f});
  Button(root, PanelTexts::kBuyButton, 120.0f, 40.0f, {220.0f, -20.0f, 0.0f});
  Button(root, PanelTexts::kInstallButton, 120.0f, 40.0f, {220.0f, -20.0f, 0.0f});
  PriceButton(root, PanelTexts::kHurryUpButton, {220.0f, -30.0f, 0.0f})->gameObject()->SetActive(false);
  // A plain button, unlike the part row's: it has a caption but no price label and no AccessoryA
  // to fill.
  Button(root, PanelTexts::kWatchButton, 120.0f, 40.0f, {220.0f, -80.0f, 0.0f})
      ->gameObject()
      ->SetActive(false);
  Label(root, PanelTexts::kVideoReward, 160.0f, {150.0f, -60.0f, 0.0f});
  Widget<UISprite>(root, PanelTexts::kOpenMarker, 20.0f, 100.0f, {-290.0f, 0.0f, 0.0f});
  Button(root, PanelTexts::kCellButton, 400.0f, 100.0f, {-100.0f, 0.0f, 0.0f});
  Children(root, -100.0f);
}

// This row is 160 high and takes taps on the root itself, through a collider of the row's size,
// where the part and kit rows use a separate CellButton child.
void BuildPartCategoryCell(GameObject& root) {
  root.AddComponent<PartCategoryCell>();
  Widget<UISprite>(root, PanelTexts::kBackground, 600.0f, 160.0f);
  root.AddComponent<BoxCollider>()->size = {600.0f, 160.0f, 0.0f};
  root.AddComponent<UIEventButton>();
  Widget<UITexture>(root, PanelTexts::kIcon, 160.0f, 120.0f, {-200.0f, 0.0f, 0.0f});
  Widget<UISprite>(root, PanelTexts::kInstallSprite, 40.0f, 40.0f, {0.0f, -60.0f, 0.0f});
  Widget<UISprite>(root, PanelTexts::kInstallBadge, 40.0f, 40.0f, {-40.0f, -60.0f, 0.0f});
  Label(root, PanelTexts::kTitle, 300.0f, {50.0f, 40.0f, 0.0f});
  Label(root, PanelTexts::kSubtitle, 300.0f, {50.0f, 10.0f, 0.0f});
  Label(root, PanelTexts::kInstallCaption, 120.0f, {0.0f, -40.0f, 0.0f});
  Label(root, PanelTexts::kInstallTime, 120.0f, {0.0f, -60.0f, 0.0f});
  Label(root, PanelTexts::kVideoReward, 160.0f, {150.0f, -130.0f, 0.0f});
  PriceButton(root, PanelTexts::kHurryUpButton, {220.0f, -84.0f, 0.0f});
  PriceButton(root, PanelTexts::kWatchButton, {220.0f, -140.0f, 0.0f});
  // OpenA and OpenB are thin strips on the row's upper and lower edges, y 80 and -80, half the
  // height of 160 each way.
  Widget<UISprite>(root, PanelTexts::kOpenA, 600.0f, 4.0f, {0.0f, 80.0f, 0.0f})
      ->gameObject()
      ->SetActive(false);
  Widget<UISprite>(root, PanelTexts::kOpenB, 600.0f, 4.0f, {0.0f, -80.0f, 0.0f})
      ->gameObject()
      ->SetActive(false);
  Children(root, -160.0f);
}

// The paint row is 80 high: the cell button has that height and the child table starts at -80. The
// two must change together.
void BuildPaintCell(GameObject& root) {
  root.AddComponent<PaintCell>();
  Widget<UIWidget>(root, PanelTexts::kCollapsed, 200.0f, 40.0f);
  Widget<UIWidget>(root, PanelTexts::kOpenA, 200.0f, 40.0f, {0.0f, 20.0f, 0.0f});
  Widget<UIWidget>(root, PanelTexts::kOpenB, 200.0f, 40.0f, {0.0f, -20.0f, 0.0f});
  Button(root, PanelTexts::kBuyButton, 120.0f, 40.0f, {220.0f, 0.0f, 0.0f});
  Widget<UIWidget>(root, PanelTexts::kFadedA, 40.0f, 40.0f, {-200.0f, 0.0f, 0.0f});
  Widget<UIWidget>(root, PanelTexts::kFadedB, 40.0f, 40.0f, {-160.0f, 0.0f, 0.0f});
  Button(root, PanelTexts::kCellButton, 400.0f, 80.0f, {-100.0f, 0.0f, 0.0f});
  Children(root, -80.0f);
}

// Adds the block shared by the performance detail and the wheel preview, so a change here shows in
// both.
void DetailColumns(GameObject& root) {
  for (int i = 0; i < 4; ++i) {
    // The columns stand 150 apart and centred on the root: x is -225, -75, 75 and 225, which
    // divides a 600-wide row into four equal parts.
    GameObject* column =
        Child(root, PanelTexts::kColumns[i], {-225.0f + 150.0f * static_cast<float>(i), -100.0f, 0.0f});
    Label(*column, PanelTexts::kValue1, 100.0f, {0.0f, 20.0f, 0.0f});
    Label(*column, PanelTexts::kValue2, 100.0f);
    // The title label sits one level deeper than the two values, under Titles, so it is not a
    // direct child of the column. The description below is nested in the same way.
    GameObject* titles = Child(*column, "Titles", {0.0f, 50.0f, 0.0f});
    Label(*titles, PanelTexts::kColumnTitle, 120.0f);
    Widget<UISprite>(*column, PanelTexts::kColumnSprite, 30.0f, 30.0f, {0.0f, -30.0f, 0.0f});
  }
  Label(root, PanelTexts::kHeader, 400.0f, {0.0f, 80.0f, 0.0f});
  Label(*Child(root, "DescriptionGroup"), PanelTexts::kDescription, 500.0f);
  Child(root, PanelTexts::kInstalledIcon, {250.0f, 80.0f, 0.0f})->AddComponent<UIView>();
  Label(root, PanelTexts::kInstalledLabel, 100.0f, {250.0f, 60.0f, 0.0f});
}

// The root takes taps over its full 600 by 300 area. DetailColumns supplies the text, and the
// curve view is a separate child at the root's origin.
void BuildPerformanceDetailCell(GameObject& root) {
  root.AddComponent<PerformanceDetailCell>();
  root.AddComponent<UIEventButton>();
  root.AddComponent<BoxCollider>()->size = {600.0f, 300.0f, 0.0f};
  DetailColumns(root);
  Child(root, PanelTexts::kCurve)->AddComponent<PerformanceCurveView>();
}

// Buy, rush and install share the spot (220, -20) and all three are active as built, so which one
// shows is settled outside this builder. The rush button is a plain one here, without a price
// label.
void BuildTireWheelCell(GameObject& root) {
  root.AddComponent<TireWheelCell>();
  Widget<UITexture>(root, PanelTexts::kIcon, 120.0f, 80.0f, {-230.0f, 0.0f, 0.0f});
  Label(root, PanelTexts::kShiftingA, 200.0f, {-100.0f, 20.0f, 0.0f});
  Label(root, PanelTexts::kShiftingB, 200.0f, {-100.0f, -10.0f, 0.0f});
  Widget<UIWidget>(root, PanelTexts::kPriceA, 40.0f, 30.0f, {200.0f, 0.0f, 0.0f});
  Label(root, PanelTexts::kPriceB, 60.0f, {240.0f, 0.0f, 0.0f});
  Button(root, PanelTexts::kBuyButton, 120.0f, 40.0f, {220.0f, -20.0f, 0.0f});
  Button(root, PanelTexts::kHurryUpButton, 120.0f, 40.0f, {220.0f, -20.0f, 0.0f});
  Button(root, PanelTexts::kInstallButton, 120.0f, 40.0f, {220.0f, -20.0f, 0.0f});
  Widget<UISprite>(root, PanelTexts::kOpenMarker, 20.0f, 100.0f, {-290.0f, 0.0f, 0.0f});
  Button(root, PanelTexts::kCellButton, 400.0f, 100.0f, {-100.0f, 0.0f, 0.0f});
  // Has the icon's position, so the loading sprite appears in the middle of the picture's place.
  Widget<UISprite>(root, PanelTexts::kLoading, 30.0f, 30.0f, {-230.0f, 0.0f, 0.0f})
      ->SetSpriteName("panel_loading");
  Children(root, -100.0f);
}

void BuildWheelBrandCell(GameObject& root) {
  root.AddComponent<WheelBrandCell>();
  Widget<UISprite>(root, PanelTexts::kBackground, 600.0f, 100.0f)->SetSpriteName("panel_row_closed");
  root.AddComponent<BoxCollider>()->size = {600.0f, 100.0f, 0.0f};
  root.AddComponent<UIEventButton>();
  auto* logo = Widget<UITexture>(root, PanelTexts::kBrandImage, 160.0f, 60.0f, {-180.0f, 0.0f, 0.0f});
  // The image view sits on the logo's own object and gets handles to the logo and to a loading
  // sprite centred on the same point, (-180, 0).
  auto* brand = logo->gameObject()->AddComponent<WheelBrandImageView>();
  brand->texture = ObjectMap::HandleOf(logo);
  auto* placeholder = Widget<UISprite>(root, PanelTexts::kLoading, 30.0f, 30.0f, {-180.0f, 0.0f, 0.0f});
  placeholder->SetSpriteName("panel_loading");
  brand->placeholder = ObjectMap::HandleOf<UIWidget>(placeholder);
  // The open markers go on the edges of the 100-high row. string_view compares by text, so OpenA
  // gets y 50 and OpenB y -50.
  for (Name name : {PanelTexts::kOpenA, PanelTexts::kOpenB}) {
    GameObject* open = Child(root, name, {0.0f, name == PanelTexts::kOpenA ? 50.0f : -50.0f, 0.0f});
    open->AddComponent<UIView>();
    open->SetActive(false);
  }
  Children(root, -100.0f);
}

void BuildWheelPreviewCell(GameObject& root) {
  root.AddComponent<WheelPreviewCell>();
  root.AddComponent<UIPanel>();
  root.AddComponent<UIEventButton>();
  root.AddComponent<BoxCollider>()->size = {600.0f, 300.0f, 0.0f};
  DetailColumns(root);
  // The body is 300 high and ends at y -150, so the size table's origin lies 50 units below it.
  auto* table = Child(root, PanelTexts::kSizeTable, {0.0f, -200.0f, 0.0f})->AddComponent<UITable>();
  table->padding = {5.0f, 5.0f};
  // Alphabetic order suits numbered buttons only because their names are zero-padded: 002 sorts
  // before 010, while a bare 10 would sort before 2.
  table->sorting = UISorting::Alphabetic;
}

// The root itself is the button here, so Button(), which makes a child, does not fit and the same
// parts are put on by hand. The label is again 10 narrower than the face, but it is named Title,
// not Caption.
void BuildWheelSizeButton(GameObject& root) {
  auto* sprite = root.AddComponent<UISprite>();
  sprite->SetDimensions(60.0f, 40.0f);
  root.AddComponent<BoxCollider>()->size = {60.0f, 40.0f, 0.0f};
  auto* button = root.AddComponent<UIEventButton>();
  button->backgroundSprite = ObjectMap::HandleOf(sprite);
  button->titleLabel = ObjectMap::HandleOf(Label(root, PanelTexts::kTitle, 50.0f));
}

// The selection sprite is 6 units larger than the swatch, which leaves a 3-unit rim on each side.
// The collider keeps to the 40 by 40 swatch.
void BuildSwatchButton(GameObject& root) {
  root.AddComponent<JUVColorSwatchButton>();
  Widget<UISprite>(root, PanelTexts::kSwatch, 40.0f, 40.0f)->SetSpriteName("panel_swatch");
  Widget<UISprite>(root, PanelTexts::kSelection, 46.0f, 46.0f)->SetSpriteName("panel_swatch_selected");
  root.AddComponent<BoxCollider>()->size = {40.0f, 40.0f, 0.0f};
}

// Nests a soft-clipped panel, a one-column table and two inner tables. The outer column stacks the
// inner tables, so the colours and the global colours stay separate groups within one clipped
// area.
void BuildSwatchBar(GameObject& root) {
  root.AddComponent<PaintSwatchBarGO>();
  auto* clip = Child(root, PanelTexts::kClipPanel)->AddComponent<UIPanel>();
  clip->clipping = UIClipping::SoftClip;
  GameObject* outer = Child(*clip->gameObject(), PanelTexts::kColorTable);
  outer->AddComponent<UITable>()->columns = 1;
  Child(*outer, PanelTexts::kColorsTable)->AddComponent<UITable>();
  Child(*outer, PanelTexts::kGlobalColorsTable)->AddComponent<UITable>();
}

// The panel: the header (with its tab below it), the collapsed-only view and the expander with
// its table and footer, inactive until the panel opens.
void BuildPanelView(GameObject& root) {
  GameObject* header = Child(root, "Header");
  auto* background = Widget<UISprite>(*header, PanelTexts::kBackground, 600.0f, 160.0f);
  background->SetSpriteName("panel_header");
  auto* image = Widget<UITexture>(*header, "HeaderImage", 200.0f, 120.0f, {-180.0f, 0.0f, 0.0f});
  auto* overlay = Widget<UITexture>(*header, "HeaderOverlay", 200.0f, 120.0f, {-180.0f, 0.0f, 0.0f});
  UILabel* name = Label(*header, "HeaderName", 300.0f, {100.0f, 40.0f, 0.0f});
  UILabel* description = Label(*header, "HeaderDescription", 300.0f, {100.0f, 10.0f, 0.0f});
  // Covers the whole 600 by 160 header, so the header works as one large button.
  UIEventButton* top = Button(*header, "TopButton", 600.0f, 160.0f);
  // The drag strip runs along the header's bottom edge: over its middle it would take the taps
  // meant for the header's button, so the panel would not open.
  GameObject* drag = Child(*header, "DragArea", {0.0f, -60.0f, 0.0f});
  auto* dragView = drag->AddComponent<UIView>();
  drag->AddComponent<UIDragScrollView>();
  // Spans y -80 to -40, the lowest quarter of the header. The drag component has no scroll view
  // yet; PanelView::OpeningSteps gives it the expander's.
  drag->AddComponent<BoxCollider>()->size = {600.0f, 40.0f, 0.0f};
  GameObject* perk = Child(*header, "PerkBadge", {240.0f, 50.0f, 0.0f});
  UILabel* perkTitle = Label(*perk, "PerkTitle", 100.0f);
  UILabel* perkValue = Label(*perk, "PerkValue", 100.0f, {0.0f, -20.0f, 0.0f});
  // Hidden until PanelView::SetHeaderDescription finds a perk that applies.
  perk->SetActive(false);
  // The 40-high tab spans y -186 to -146, so it reaches below the collapsed-only shade, which ends
  // at -160.
  GameObject* tabObject = Child(*header, "InstallingTab", {200.0f, -166.0f, 0.0f});
  tabObject->AddComponent<UIPanel>();
  Widget<UISprite>(*tabObject, "TabBackground", 160.0f, 40.0f)->SetSpriteName("panel_tab");
  Label(*tabObject, PanelTexts::kTabValue, 30.0f, {-50.0f, 0.0f, 0.0f});
  Label(*tabObject, PanelTexts::kTabWord, 100.0f, {20.0f, 0.0f, 0.0f});
  // PartsInstallingTabView::Awake looks up the UIPanel and the Count and Word labels on this
  // object, so they go in before the component.
  auto* tab = tabObject->AddComponent<PartsInstallingTabView>();

  // The shade is 80 high about y -120, so its upper edge meets the header's lower edge at -80.
  GameObject* only = Child(root, "CollapsedOnly", {0.0f, -120.0f, 0.0f});
  auto* onlyView = only->AddComponent<UIView>();
  auto* shade = only->AddComponent<UISprite>();
  shade->SetDimensions(600.0f, 80.0f);
  shade->SetSpriteName("panel_shade");

  GameObject* expanderObject = Child(root, "Expander");
  expanderObject->SetActive(false);
  auto* clip = expanderObject->AddComponent<UIPanel>();
  clip->clipping = UIClipping::SoftClip;
  // The opened row springs to world height 0.75 (y 270 under a 720-unit root): inside the window.
  clip->baseClipRegion = {0.0f, -10.0f, 600.0f, 700.0f};
  auto* scroll = expanderObject->AddComponent<UIScrollView>();
  scroll->movement = UIScrollView::Movement::Vertical;
  auto* table = Child(*expanderObject, PanelTexts::kCellTable, {kRowTableX, -80.0f, 0.0f})->AddComponent<UITable>();
  table->columns = 1;
  // PanelView::Initialize finds this object by its name and reads both its UIView and its
  // UIEventButton; the latter becomes the panel's bottom button.
  GameObject* footer = Child(*expanderObject, PanelTexts::kFooter, {0.0f, -80.0f, 0.0f});
  footer->AddComponent<UIView>();
  Widget<UISprite>(*footer, "FooterBackground", 600.0f, 60.0f)->SetSpriteName("panel_footer");
  footer->AddComponent<BoxCollider>()->size = {600.0f, 60.0f, 0.0f};
  footer->AddComponent<UIEventButton>();
  auto* expander = expanderObject->AddComponent<ExpanderView>();
  expander->panel = ObjectMap::HandleOf(clip);
  expander->scrollView = ObjectMap::HandleOf(scroll);
  expander->contentTable = ObjectMap::HandleOf(table);

  // The tree is complete, so PanelView can take its references. bottomButton is not among them,
  // because Initialize looks it up in the footer. A reference added here also needs a line in
  // PanelView::RemapReferences.
  auto* panel = root.AddComponent<PanelView>();
  panel->headerContainer = header->transform();
  panel->backgroundWidget = ObjectMap::HandleOf<UIWidget>(background);
  panel->headerTexture = ObjectMap::HandleOf(image);
  panel->headerOverlayTexture = ObjectMap::HandleOf(overlay);
  panel->headerNameLabel = ObjectMap::HandleOf(name);
  panel->headerDescriptionLabel = ObjectMap::HandleOf(description);
  panel->topButton = ObjectMap::HandleOf(top);
  panel->headerDragArea = ObjectMap::HandleOf(dragView);
  panel->expanderView = ObjectMap::HandleOf(expander);
  panel->partsInstallingTab = ObjectMap::HandleOf(tab);
  panel->collapsedOnlyView = ObjectMap::HandleOf(onlyView);
  panel->perkBadge = perk->transform();
  panel->perkTitleLabel = ObjectMap::HandleOf(perkTitle);
  panel->perkValueLabel = ObjectMap::HandleOf(perkValue);
}

void Register(std::string_view path, Resources::PrefabBuilder builder) {
  Resources::RegisterPrefab(std::string(path), std::move(builder));
}

}  // namespace

// Hands over the builders without running any of them. The flag is set before the first
// registration and is never cleared, so a later call returns at once.
void RegisterPanelPrefabs() {
  static bool done = false;
  if (done) return;
  done = true;
  // A registered builder receives only the root, so builders with a second parameter are wrapped
  // in lambdas that fix it.
  Register(PanelTexts::kCarPartCellPrefab, [](GameObject& root) { BuildPartCell(root, false); });
  Register(PanelTexts::kEnginePartCellPrefab, [](GameObject& root) { BuildPartCell(root, true); });
  Register(PanelTexts::kCarPartDetailCellPrefab, [](GameObject& root) { BuildDetailCell(root, 0); });
  Register(PanelTexts::kPaintDetailCellPrefab, [](GameObject& root) { BuildDetailCell(root, 1); });
  Register(PanelTexts::kTirePreviewCellPrefab, [](GameObject& root) { BuildDetailCell(root, 2); });
  Register(PanelTexts::kKitCellPrefab, BuildKitCell);
  Register(PanelTexts::kPartCategoryCellPrefab, BuildPartCategoryCell);
  Register(PanelTexts::kPaintCellPrefab, BuildPaintCell);
  Register(PanelTexts::kPaintSwatchBarPrefab, BuildSwatchBar);
  Register(PanelTexts::kPerformanceDetailCellPrefab, BuildPerformanceDetailCell);
  Register(PanelTexts::kTireWheelCellPrefab, BuildTireWheelCell);
  Register(PanelTexts::kWheelBrandCellPrefab, BuildWheelBrandCell);
  Register(PanelTexts::kWheelPreviewCellPrefab, BuildWheelPreviewCell);
  Register(PanelTexts::kWheelSizeButtonPrefab, BuildWheelSizeButton);
  Register(PanelTexts::kPanelViewPrefab, BuildPanelView);
  // The swatch button is registered under a class name as well as a path, so it goes to the screen
  // registry and not through Register.
  ScreenRegistry::SharedInstance().AddRow(std::string(PanelTexts::kSwatchButtonClassName),
                                          std::string(PanelTexts::kSwatchButtonRowPath), BuildSwatchButton);
}
