/*
 * Builds the upgrade screen's cells, status bars, main views and alert bodies in code, and
 * registers the builders so that they can be made on request. RegisterUpgradeViewPrefabs is the
 * way in; it hands the builders to Resources and to the ScreenRegistry. A builder adds the view's
 * component to the root it is given, hangs named children below it with the shared helpers, and
 * stores handles to some of them in the component's fields. Other children get no field, so their
 * names are what identifies them and should not be changed lightly. Positions are offsets from the
 * parent.
 */
#include "garage/screen/upgrade_view_prefabs.h"

#include <string>
#include <string_view>
#include <initializer_list>

#include "engine/line_renderer.h"
#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_sprite.h"
#include "garage/screen/dyno_graph.h"
#include "garage/screen/garage_screen_texts.h"
#include "garage/screen/garage_text_link.h"
#include "garage/screen/upgrade_cell_buttons.h"
#include "garage/screen/upgrade_dialog_bodies.h"
#include "garage/screen/upgrade_main_views.h"
#include "garage/screen/upgrade_status_bars.h"
#include "garage/screen/upgrade_view_texts.h"
#include "ui/display/image_views.h"
#include "ui/alerts/juv_alert_view_bold.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_splitter_view.h"

namespace {

using Name = std::string_view;

// The type is normally deduced. Naming it, as in UpgradeHandle<UIWidget>(sprite), gives a handle
// to the base class for a field that wants one.
template <class C>
Handle<C> UpgradeHandle(C* component) {
  return ObjectMap::HandleOf(component);
}

GameObject* UpgradeChild(GameObject& parent, Name name, Vector3 at = {}, bool active = true) {
  GameObject* o = GameObject::Create(std::string(name));
  // Parented first, so that the position set next counts from the parent's origin.
  o->transform()->SetParent(parent.transform(), false);
  o->transform()->localPosition = at;
  o->SetActive(active);
  return o;
}

template <class W>
W* UpgradeWidget(GameObject& parent, Name name, float w, float h, Vector3 at = {}, bool active = true) {
  // A widget asked for as inactive is already switched off when its component is added.
  auto* widget = UpgradeChild(parent, name, at, active)->template AddComponent<W>();
  widget->SetDimensions(w, h);
  return widget;
}

UISprite* Sprite(GameObject& parent, Name name, Name sprite, float w, float h, Vector3 at = {},
                 bool active = true) {
  auto* s = UpgradeWidget<UISprite>(parent, name, w, h, at, active);
  s->SetSpriteName(std::string(sprite));
  return s;
}

// The height is fixed at 20, and the spacing of the rows further down counts on it. The text is
// left unset.
UILabel* UpgradeLabel(GameObject& parent, Name name, float w, Vector3 at = {}) {
  return UpgradeWidget<UILabel>(parent, name, w, 20.0f, at);
}

// The object takes taps over a box of the size about its origin.
UIEventButton* MakeTappable(GameObject& o, float w, float h) {
  // The tap box takes its size from the arguments, not from a sprite, so a change to a picture's
  // size has to be made here as well.
  o.AddComponent<BoxCollider>()->size = {w, h, 0.0f};
  return o.AddComponent<UIEventButton>();
}

// A sprite button with a caption.
UIEventButton* UpgradeButton(GameObject& parent, Name name, float w, float h, Vector3 at = {},
                      bool active = true) {
  UISprite* sprite = Sprite(parent, name, "garage_button", w, h, at, active);
  UIEventButton* button = MakeTappable(*sprite->gameObject(), w, h);
  button->backgroundSprite = UpgradeHandle(sprite);
  // The caption is 10 narrower than the button, so a button 150 wide gets a caption of 140. It
  // hangs from the sprite and is hidden along with it.
  button->titleLabel = UpgradeHandle(UpgradeLabel(*sprite->gameObject(), "Caption", w - 10.0f));
  return button;
}

// ---- Breadcrumbs ------------------------------------------------------------------------------

void BuildTextLink(GameObject& root) {
  auto* link = root.AddComponent<GarageTextLink>();
  UISprite* arrow = Sprite(root, "Arrow", "garage_breadcrumb_arrow", 14.0f, 14.0f);
  // Arrow, label and mark all have their pivot on the left, so they keep their left edge when
  // their width changes.
  arrow->pivot = UIPivot::Left;
  UILabel* label = UpgradeWidget<UILabel>(root, "Label", 10.0f, 20.0f);
  label->pivot = UIPivot::Left;
  // The width of 10 is only a start: with this setting the label grows to fit its text, so a crumb
  // is never cut or wrapped.
  label->SetOverflow(UILabelOverflow::ResizeFreely);
  // Centred at y -11 and 2 high, the mark covers -12 to -10, directly under a label that is 20
  // high and centred on 0. It starts hidden.
  UISprite* mark = Sprite(root, "SelectedMark", "garage_breadcrumb_selected", 10.0f, 2.0f,
                          {0.0f, -11.0f, 0.0f}, false);
  mark->pivot = UIPivot::Left;
  // The tap area sits on the start of the text.
  link->linkButton = UpgradeHandle(MakeTappable(*label->gameObject(), 16.0f, 20.0f));
  link->linkLabel = UpgradeHandle(label);
  link->arrow = ObjectMap::HandleOf(arrow->gameObject());
  link->selectedMark = ObjectMap::HandleOf(mark->gameObject());
}

// The breadcrumb row: the table and, below it, the parent of its links.
void BuildTextLinkTable(GameObject& o) {
  o.AddComponent<GarageTextLinkTable>()->linkParent = ObjectMap::HandleOf(UpgradeChild(o, "Links"));
}

// Gives the row an object of its own inside a bar, so that it can be offset. The same builder also
// serves as a prefab, where the root takes that place.
void TextLinkTable(GameObject& parent, Vector3 at) {
  BuildTextLinkTable(*UpgradeChild(parent, "Breadcrumbs", at));
}

// ---- Cells ------------------------------------------------------------------------------------

void BuildBrandCell(GameObject& root) {
  auto* cell = root.AddComponent<VCGarageUpgradeBrandCellButton>();
  UISprite* background = Sprite(root, "Background", UpgradeViewTexts::UnselectedCellSprite, 160.0f, 100.0f);
  // The tap box sits on the root while the picture is a child, so the button has to be told which
  // sprite is its background.
  MakeTappable(root, 160.0f, 100.0f)->backgroundSprite = UpgradeHandle(background);
  // The cell component gets no handle to the logo; it can be reached only through the object tree.
  UpgradeWidget<UITexture>(root, "Logo", 120.0f, 60.0f);
  cell->background = UpgradeHandle(background);
  cell->newMarker = ObjectMap::HandleOf(
      Sprite(root, "NewMarker", "garage_new_marker", 24.0f, 24.0f, {65.0f, 35.0f, 0.0f}, false)
          ->gameObject());
}

// What kit and part cells share: background, tap area, picture, name and the status badge.
struct StatusCell {
  // These are plain pointers for use while a cell is being built. Whatever a cell keeps is stored
  // as a handle.
  UISprite* background;
  GameObject* badge;
  UILabel* badgeLabel;
  GameObject* lockOverlay;
  GameObject* newMarker;
  UIEventButton* button;
  UILabel* nameLabel;
};

// Builds the shared children and hands them back without touching the cell's component, since kit
// and part cells have different classes and keep different pieces. The badge, lock overlay and new
// marker start hidden.
StatusCell BuildStatusCell(GameObject& root, Name backgroundSprite) {
  StatusCell c{};
  c.background = Sprite(root, "Background", backgroundSprite, 160.0f, 100.0f);
  c.button = MakeTappable(root, 160.0f, 100.0f);
  c.button->backgroundSprite = UpgradeHandle(c.background);
  UITexture* picture = UpgradeWidget<UITexture>(root, "Picture", 120.0f, 70.0f, {0.0f, 10.0f, 0.0f});
  // The image view sits on the same object as the texture and is linked to it, since that is the
  // texture it is meant to fill.
  picture->gameObject()->AddComponent<DownloadableImageView>()->texture = UpgradeHandle(picture);
  c.nameLabel = UpgradeLabel(root, "NameLabel", 150.0f, {0.0f, -35.0f, 0.0f});
  c.badge = Sprite(root, "StatusBadge", "garage_status_badge", 100.0f, 22.0f,
                   {0.0f, 35.0f, 0.0f}, false)
                ->gameObject();
  // Hung from the badge, so that showing or hiding the badge takes its text along.
  c.badgeLabel = UpgradeLabel(*c.badge, "StatusLabel", 96.0f);
  c.lockOverlay =
      Sprite(root, "LockOverlay", "garage_lock_overlay", 160.0f, 100.0f, {}, false)->gameObject();
  c.newMarker = Sprite(root, "NewMarker", "garage_new_marker", 24.0f, 24.0f,
                       {65.0f, 35.0f, 0.0f}, false)
                    ->gameObject();
  return c;
}

void UpgradeBuildKitCell(GameObject& root) {
  auto* cell = root.AddComponent<VCGarageUpgradeKitCellButton>();
  // The kit component is given neither the background nor the name label. The background is still
  // held by the tap button, but the name label is held by no field.
  const StatusCell c = BuildStatusCell(root, UpgradeViewTexts::UnselectedCellSprite);
  cell->statusBadge = ObjectMap::HandleOf(c.badge);
  cell->statusLabel = UpgradeHandle(c.badgeLabel);
  cell->lockOverlay = ObjectMap::HandleOf(c.lockOverlay);
  cell->newMarker = ObjectMap::HandleOf(c.newMarker);
  // Mirrors the new marker, at x -65 against 65, so both can show at once without covering each
  // other.
  cell->installingIcon = ObjectMap::HandleOf(
      Sprite(root, "InstallingIcon", "garage_installing", 24.0f, 24.0f, {-65.0f, 35.0f, 0.0f},
             false)
          ->gameObject());
}

void UpgradeBuildPartCell(GameObject& root) {
  auto* cell = root.AddComponent<VCGarageUpgradePartCellButton>();
  const StatusCell c = BuildStatusCell(root, UpgradeViewTexts::SelectedCellSprite);
  cell->background = UpgradeHandle(c.background);
  cell->statusBadge = ObjectMap::HandleOf(c.badge);
  cell->statusLabel = UpgradeHandle(c.badgeLabel);
  cell->lockOverlay = ObjectMap::HandleOf(c.lockOverlay);
  cell->newMarker = ObjectMap::HandleOf(c.newMarker);
  // At 164 by 104 the highlight stands out 2 on each side of the 160 by 100 background, which
  // makes it a rim around the cell. A change to the cell's size has to be carried over here.
  cell->highlight = UpgradeHandle(Sprite(root, "Highlight", "garage_cell_highlight", 164.0f, 104.0f, {}, false));
  // The part's name (its stage) is the tap button's title.
  c.button->titleLabel = UpgradeHandle(c.nameLabel);
}

void BuildRootCategoryButton(GameObject& root) {
  auto* button = root.AddComponent<VCGarageUpgradeRootPartCategoryButton>();
  UISprite* background = Sprite(root, "Background", "garage_side_tab", 225.0f, 80.0f);
  MakeTappable(root, 225.0f, 80.0f)->backgroundSprite = UpgradeHandle(background);
  UITexture* icon = UpgradeWidget<UITexture>(root, "Icon", 60.0f, 60.0f, {-70.0f, 0.0f, 0.0f});
  auto* image = icon->gameObject()->AddComponent<DownloadableImageView>();
  image->texture = UpgradeHandle(icon);
  button->image = UpgradeHandle(image);
  button->nameLabel = UpgradeHandle(UpgradeLabel(root, "NameLabel", 120.0f, {30.0f, 0.0f, 0.0f}));
  // The field holds the background, seen as a plain widget. Resizing it does not by itself change
  // the tap box, whose 225 by 80 was set separately.
  button->resizableWidget = UpgradeHandle<UIWidget>(background);
  Sprite(root, "LockIcon", "garage_lock_icon", 24.0f, 24.0f, {-90.0f, 25.0f, 0.0f}, false);
  UISprite* badge = Sprite(root, "Badge", "garage_badge", 24.0f, 24.0f, {95.0f, 25.0f, 0.0f}, false);
  // The count and the new-parts marker are children of the badge, so neither can show while the
  // badge is hidden, even if it is switched on itself.
  UpgradeLabel(*badge->gameObject(), "CountLabel", 22.0f);
  Sprite(*badge->gameObject(), "NewPartsMarker", "garage_new_marker", 24.0f, 24.0f, {}, false);
  button->highlight = ObjectMap::HandleOf(
      Sprite(root, "Highlight", "garage_side_tab_highlight", 229.0f, 84.0f, {}, false)
          ->gameObject());
}

void UpgradeBuildPaintCell(GameObject& root) {
  // This component is given no handles at all; background and swatch are identified by their
  // names. The swatch of 80 leaves a border of 10 inside the 100 wide cell.
  root.AddComponent<VCGarageUpgradePaintCellButton>();
  UISprite* background = Sprite(root, "Background", UpgradeViewTexts::UnselectedCellSprite, 100.0f, 100.0f);
  MakeTappable(root, 100.0f, 100.0f)->backgroundSprite = UpgradeHandle(background);
  Sprite(root, "Swatch", "garage_paint_swatch", 80.0f, 80.0f);
}

void BuildPartBaseCell(GameObject& root) {
  auto* cell = root.AddComponent<VCGarageUpgradePartBaseCellButton>();
  cell->background = UpgradeHandle<UIWidget>(Sprite(root, "Background", "garage_base_cell", 188.0f, 140.0f));
  // A bare widget that serves as a measure: 160 by 100, the same as the part and kit cells. The
  // background of 188 by 140 leaves 14 at the sides and 20 above and below it.
  cell->cellSize = UpgradeHandle(UpgradeWidget<UIWidget>(root, "CellSize", 160.0f, 100.0f));
  UpgradeChild(root, "CellContainer");
  // Centred at y -60 and 20 high, the name covers -70 to -50, which is exactly the strip between
  // the bottom of the cell area and the bottom of the background.
  cell->nameLabel = UpgradeHandle(UpgradeLabel(root, "NameLabel", 150.0f, {0.0f, -60.0f, 0.0f}));
  Sprite(root, "StageMarker", "garage_stage_marker", 20.0f, 20.0f, {-80.0f, -60.0f, 0.0f}, false);
}

void BuildCategoryCell(GameObject& root) {
  auto* cell = root.AddComponent<VCGarageUpgradePartCategoryCellBehavior>();
  UISprite* background = Sprite(root, "Background", UpgradeViewTexts::CategoryCellSprite, 160.0f, 100.0f);
  UIEventButton* button = MakeTappable(root, 160.0f, 100.0f);
  button->backgroundSprite = UpgradeHandle(background);
  UITexture* icon = UpgradeWidget<UITexture>(root, "Icon", 80.0f, 60.0f, {0.0f, 10.0f, 0.0f});
  icon->gameObject()->AddComponent<DownloadableImageView>()->texture = UpgradeHandle(icon);
  // The name hangs from a group of its own, so that switching off this one object hides the name
  // but leaves the icon and the background showing.
  GameObject* hidden = UpgradeChild(root, "HiddenInFrontView");
  // The category's name is the tap button's title (the factory titles the button).
  button->titleLabel = UpgradeHandle(UpgradeLabel(*hidden, "NameLabel", 150.0f, {0.0f, -35.0f, 0.0f}));
  cell->background = UpgradeHandle(background);
  cell->hiddenInFrontView = ObjectMap::HandleOf(hidden);
  cell->newPartsBadge = ObjectMap::HandleOf(
      Sprite(root, "NewPartsBadge", "garage_badge", 24.0f, 24.0f, {65.0f, 35.0f, 0.0f}, false)
          ->gameObject());
  Sprite(root, "InstallingBadge", "garage_installing", 24.0f, 24.0f, {-65.0f, 35.0f, 0.0f}, false);
}

void BuildCategoryHeader(GameObject& root) {
  root.AddComponent<VCGarageUpgradePartCategoryHeaderBehavior>();
  // Nothing links the label to the header component, so its name is the only way to tell it apart.
  UpgradeLabel(root, "TitleLabel", 300.0f);
}

// ---- Status bars ------------------------------------------------------------------------------

// The bar's widget on the root, and its left and right groups at their home positions.
void StatusBarBase(GameObject& root, VCGarageUpgradeStatusBarBaseBehaviour& bar) {
  // The upgrade screen sets this child's width to the room right of its side bar.
  UIWidget* widget = UpgradeWidget<UIWidget>(root, GarageScreenTexts::StatusBarWidgetChildName, 1000.0f, 80.0f);
  bar.statusBarWidget = UpgradeHandle(widget);
  // Both groups hang from the root, beside the widget and not under it, so a new width for the
  // widget does not move them.
  bar.leftViews = ObjectMap::HandleOf(UpgradeChild(root, "LeftViews", {-480.0f, 0.0f, 0.0f}));
  bar.rightViews = ObjectMap::HandleOf(UpgradeChild(root, "RightViews", {330.0f, 0.0f, 0.0f}));
}

void BuildCategoryStatusBar(GameObject& root) {
  auto* bar = root.AddComponent<VCGarageUpgradePartCategoryStatusBarBehavior>();
  // This has to come first: it fills in leftViews, which the next lines dereference without a
  // check.
  StatusBarBase(root, *bar);
  TextLinkTable(*bar->leftViews.Get(), {0.0f, 10.0f, 0.0f});
  // Centred at x 250 and 500 wide, the text starts at 0, the origin of the left group. A change of
  // width needs half that change in x to keep the edge in place.
  UpgradeLabel(*bar->leftViews.Get(), "DescriptionLabel", 500.0f, {250.0f, -20.0f, 0.0f});
}

void BuildPartStatusBar(GameObject& root) {
  auto* bar = root.AddComponent<VCGarageUpgradePartStatusBarBehavior>();
  StatusBarBase(root, *bar);
  GameObject& left = *bar->leftViews.Get();
  TextLinkTable(left, {0.0f, 10.0f, 0.0f});
  // The pieces run from left to right: the status text covers x 0 to 300, the perk badge 305 to
  // 335, and the perk text, placed 80 from the badge's centre, 340 to 460.
  UpgradeLabel(left, "StatusLabel", 300.0f, {150.0f, -20.0f, 0.0f});
  UISprite* perk = Sprite(left, "PerkBadge", "garage_perk_badge", 30.0f, 30.0f, {320.0f, -20.0f, 0.0f}, false);
  // A child of the badge, so the perk's text is shown and hidden with it.
  UpgradeLabel(*perk->gameObject(), "PerkLabel", 120.0f, {80.0f, 0.0f, 0.0f});
  GameObject& right = *bar->rightViews.Get();
  // The three buttons fit side by side: uninstall covers x -168 to -112, reduce time -110 to 10,
  // and action 15 to 165. With gaps of only 2 and 5, widening one means moving its neighbours.
  // Only the action button starts out shown.
  UIEventButton* action = UpgradeButton(right, "ActionButton", 150.0f, 56.0f, {90.0f, 0.0f, 0.0f});
  // Price and currency icon hang from the button, below its caption, and disappear with it when
  // HideRightViews switches the button off.
  UpgradeLabel(*action->gameObject(), "PriceLabel", 80.0f, {10.0f, -12.0f, 0.0f});
  Sprite(*action->gameObject(), "CurrencyIcon", "icon_cash", 20.0f, 20.0f, {-50.0f, -12.0f, 0.0f});
  bar->actionButton = UpgradeHandle(action);
  UIEventButton* reduceTime = UpgradeButton(right, "ReduceTimeButton", 120.0f, 56.0f, {-50.0f, 0.0f, 0.0f}, false);
  // UpgradeButton has linked the caption label by now, so there is a title to localize.
  LocalizeTitle(reduceTime, UpgradeViewTexts::ReduceTimeTitleKey);
  bar->reduceTimeButton = UpgradeHandle(reduceTime);
  bar->uninstallButton = UpgradeHandle(UpgradeButton(right, "UninstallButton", 56.0f, 56.0f, {-140.0f, 0.0f, 0.0f}, false));
  bar->rightExtraView = ObjectMap::HandleOf(UpgradeChild(right, "RightExtraView", {-50.0f, 30.0f, 0.0f}, false));
  // Stands on the same spot as the action button but beside it in the tree, not under it. The
  // spinner can therefore show while the button is hidden, and hiding the button does not hide the
  // spinner.
  bar->buyButtonLoadingView = ObjectMap::HandleOf(
      Sprite(right, "BuyButtonLoadingView", "garage_spinner", 40.0f, 40.0f, {90.0f, 0.0f, 0.0f}, false)
          ->gameObject());
  // Hung from the root, so the slides of the left and right groups do not carry it along. It stays
  // active but fully transparent, and AnimateTurfWarLensFlare only has to change its alpha.
  UISprite* flare = Sprite(root, "TurfWarLensFlare", "garage_lens_flare", 300.0f, 80.0f);
  flare->SetAlpha(0.0f);
  bar->turfWarLensFlare = ObjectMap::HandleOf(flare->gameObject());
}

// ---- Main views -------------------------------------------------------------------------------

// A splitter with two children of the sizes given, side by side.
UISplitterView* Splitter(GameObject& root, Name first, Name second, float height) {
  GameObject* o = UpgradeChild(root, "Splitter");
  auto* splitter = o->AddComponent<UISplitterView>();
  // Each child is 500 wide, centred at -250 and then at 250, so they cover -500 to 0 and 0 to 500
  // and meet in the middle.
  float x = -250.0f;
  for (Name name : {first, second}) {
    auto* widget = UpgradeWidget<UIWidget>(*o, name, 500.0f, height, {x, 0.0f, 0.0f});
    auto* child = widget->gameObject()->AddComponent<UISplitterChildView>();
    child->widget = UpgradeHandle(widget);
    // The order of adding is the order callers index by: childViews[0] is the first name and
    // childViews[1] the second. Swapping the names would put the contents on the wrong side.
    splitter->childViews.push_back(UpgradeHandle(child));
    x += 500.0f;
  }
  return splitter;
}

// A figure row: the value as it stands and the value with the item, with its change, each under
// a title a display may name (the titles are empty until then).
void FigureRow(GameObject& parent, Name name, Vector3 at) {
  // Titles sit 15 above their values. The current column covers x -155 to -5 and the new one 0 to
  // 200. The four label names are the same in every row, so a label has to be looked up under its
  // own row.
  GameObject* row = UpgradeChild(parent, name, at);
  UpgradeLabel(*row, "CurrentTitleLabel", 150.0f, {-80.0f, 15.0f, 0.0f});
  UpgradeLabel(*row, "NewTitleLabel", 200.0f, {100.0f, 15.0f, 0.0f});
  UpgradeLabel(*row, "CurrentLabel", 150.0f, {-80.0f, 0.0f, 0.0f});
  UpgradeLabel(*row, "NewLabel", 200.0f, {100.0f, 0.0f, 0.0f});
}

// A row of labels, shown or hidden as a whole.
void LabelRow(GameObject& parent, Name name, std::initializer_list<Name> labels, Vector3 at) {
  GameObject* row = UpgradeChild(parent, name, at);
  // Labels 140 wide at steps of 150 leave gaps of 10. Three of them stand at -150, 0 and 150,
  // while a row with a single label has it at -150, not in the middle.
  float x = -150.0f;
  for (Name label : labels) {
    UpgradeLabel(*row, label, 140.0f, {x, 0.0f, 0.0f});
    x += 150.0f;
  }
}

void BuildCarPartMainView(GameObject& root) {
  auto* view = root.AddComponent<VCGarageUpgradeCarPartMainViewBehavior>();
  // The height equals the view's kHeight, which holds whatever height is asked for later, so the
  // two should change together.
  UISplitterView* splitter = Splitter(root, "Figures", "Description", 80.0f);
  view->splitter = UpgradeHandle(splitter);
  GameObject& figures = *splitter->childViews[0]->gameObject();
  GameObject& description = *splitter->childViews[1]->gameObject();
  // At y 20 and -20 the rows stay apart: the lower row's titles reach up to 5, and the upper row's
  // values reach down to 10.
  FigureRow(figures, "Horsepower", {0.0f, 20.0f, 0.0f});
  FigureRow(figures, "Weight", {0.0f, -20.0f, 0.0f});
  UpgradeLabel(description, "StageLabel", 300.0f, {0.0f, 25.0f, 0.0f});
  // This row has a StageLabel of its own besides the one directly under the description, so a
  // search by that name has to start from the right parent.
  LabelRow(description, "FittedRow", {"StageLabel"}, {0.0f, 0.0f, 0.0f});
  LabelRow(description, "StatusRow", {"Label"}, {0.0f, -25.0f, 0.0f});
}

void BuildDynoGraph(GameObject& parent, VCGarageUpgradePartMainViewBehavior& view) {
  // The container and the graph inside it are separate objects, each with its own handle in the
  // view, so the graph can be switched off while the container stays.
  GameObject* container = UpgradeChild(parent, "DynoContainer");
  // The splitter child is 500 by 300, so its lower left corner is at (-250, -150), and the graph's
  // origin lies 10 in from both edges.
  GameObject* o = UpgradeChild(*container, "DynoGraph", {-240.0f, -140.0f, 0.0f});
  auto* graph = o->AddComponent<DynoGraph>();
  // This list and the names below are read by the same index, so their order must match; otherwise
  // a curve would be drawn by an object that carries another curve's name.
  Handle<LineRenderer>* lines[] = {&graph->currentTorqueLine, &graph->newTorqueLine,
                                   &graph->currentPowerLine, &graph->newPowerLine};
  const Name names[] = {"CurrentTorqueLine", "NewTorqueLine", "CurrentPowerLine", "NewPowerLine"};
  for (size_t i = 0; i < 4; ++i) *lines[i] = UpgradeHandle(UpgradeChild(*o, names[i])->AddComponent<LineRenderer>());
  graph->xAxisWidget = UpgradeHandle<UIWidget>(Sprite(*o, "XAxis", "garage_dyno_axis", 112.0f, 4.0f));
  UISprite* y = Sprite(*o, "YAxis", "garage_dyno_axis", 112.0f, 4.0f);
  // Laid along the vertical edge: its width is its height on screen.
  y->transform()->localRotation = Quaternion::Euler(0.0f, 0.0f, 90.0f);
  graph->yAxisWidget = UpgradeHandle<UIWidget>(y);
  view.dynoGraph = UpgradeHandle(graph);
  view.dynoGraphTransform = ObjectMap::HandleOf(container);
}

void BuildPartMainView(GameObject& root) {
  auto* view = root.AddComponent<VCGarageUpgradePartMainViewBehavior>();
  UISplitterView* splitter = Splitter(root, "Figures", "Graph", 300.0f);
  view->splitter = UpgradeHandle(splitter);
  GameObject& figures = *splitter->childViews[0]->gameObject();
  GameObject& graph = *splitter->childViews[1]->gameObject();
  BuildDynoGraph(graph, *view);
  // The stats hang from the root but are anchored to the splitter's second child, so they follow
  // the graph's area without being part of it.
  GameObject* stats = UpgradeChild(root, "Stats");
  auto* anchor = stats->AddComponent<UIAnchor>();
  anchor->container = ObjectMap::HandleOf(&graph);
  // The splitter is resized while the view is in use, so the anchor has to keep working. An anchor
  // that ran only once would leave the stats at their first place.
  anchor->runOnlyOnce = false;
  view->statsAnchor = UpgradeHandle(anchor);
  const Name figureNames[] = {"Horsepower", "Torque", "Weight", "SpeedRating", "ShiftDelay", "Stress"};
  // With its title a row reaches from 10 below its y to 25 above, 35 in all, which is the step.
  // The six rows stand at 110, 75, 40, 5, -30 and -65 and touch without overlapping, and the label
  // rows take the space above and below them.
  float y = 110.0f;
  for (Name name : figureNames) {
    FigureRow(figures, name, {0.0f, y, 0.0f});
    y -= 35.0f;
  }
  // Both rows get the same label names, so the row's name is what separates the previewed part
  // from the fitted one. The strings listed here live as long as this variable, so it can be
  // passed twice.
  const std::initializer_list<Name> partLabels = {"StageGroupLabel", "StageGroupNameLabel", "BrandLabel"};
  LabelRow(figures, "PreviewedRow", partLabels, {0.0f, 145.0f, 0.0f});
  LabelRow(figures, "FittedRow", partLabels, {0.0f, -105.0f, 0.0f});
  LabelRow(figures, "StatusRow", {"Label"}, {0.0f, -135.0f, 0.0f});
  const Name bottomNames[] = {"BottomStatA", "BottomStatB"};
  // The two stats land at x -100 and 100. The limit of 2 matches the size of the view's
  // bottomStats array and of the names above, so all three have to change together.
  for (size_t i = 0; i < 2; ++i) {
    GameObject* o = UpgradeChild(*stats, bottomNames[i], {-100.0f + 200.0f * static_cast<float>(i), -120.0f, 0.0f});
    UpgradeLabel(*o, "Label", 150.0f);
    view->bottomStats[i] = ObjectMap::HandleOf(o);
  }
}

void BuildWheelMainView(GameObject& root) {
  auto* view = root.AddComponent<VCGarageWheelMainViewBehavior>();
  auto* widget = UpgradeWidget<UIWidget>(root, "MainView", 600.0f, 200.0f);
  view->mainViewWidget = UpgradeHandle(widget);
  // The first cell is centred here. At 80 wide it covers x -290 to -210, which is 10 in from the
  // left edge of the 600 wide main view.
  GameObject* gridObject = UpgradeChild(*widget->gameObject(), "SizeGrid", {-250.0f, 0.0f, 0.0f});
  auto* grid = gridObject->AddComponent<UIGrid>();
  // The steps of 90 by 50 leave a gap of 10 each way around the 80 by 40 size cells.
  grid->cellWidth = 90.0f;
  grid->cellHeight = 50.0f;
  // The grid places cells by object name, not by the order they were added, so the names have to
  // sort the way the sizes should appear. As text, 10 comes before 9.
  grid->sorting = UISorting::Alphabetic;
  view->sizeGrid = UpgradeHandle(grid);
}

void BuildWheelSizeCell(GameObject& root) {
  auto* cell = root.AddComponent<VCGarageUpgradeWheelSizeCell>();
  UISprite* background = Sprite(root, "Background", UpgradeViewTexts::UnselectedCellSprite, 80.0f, 40.0f);
  UIEventButton* button = MakeTappable(root, 80.0f, 40.0f);
  button->backgroundSprite = UpgradeHandle(background);
  // The background is held twice, by the tap button and by the cell, so the cell can reach it
  // without going through the button.
  cell->background = UpgradeHandle(background);
  cell->sizeButton = UpgradeHandle(button);
  cell->sizeLabel = UpgradeHandle(UpgradeLabel(root, "SizeLabel", 70.0f));
}

// ---- Alert bodies -----------------------------------------------------------------------------

void BuildConversionKitInstallView(GameObject& root) {
  auto* view = root.AddComponent<ConversionKitInstallView>();
  // Only the empty texture is made here; the field is how the picture gets filled in later.
  view->kitTexture = UpgradeHandle(UpgradeWidget<UITexture>(root, "KitTexture", 240.0f, 120.0f, {0.0f, 30.0f, 0.0f}));
}

void BuildPartUninstallView(GameObject& root) {
  root.AddComponent<PartUninstallView>();
  // The picture is fixed by its sprite name, so the component needs no handle to it.
  Sprite(root, "Image", "part_uninstall", 120.0f, 60.0f, {0.0f, 40.0f, 0.0f});
}

}  // namespace

void RegisterUpgradeViewPrefabs() {
  static bool done = false;
  // Later calls return at once, so callers need not track whether registration has happened. The
  // flag is a plain bool with no lock, which fits use on the main thread only.
  if (done) return;
  done = true;
  // Pairs a path with the function that builds its view. A new prefab needs a row here, and its
  // builder must take just the root object.
  const std::pair<Name, void (*)(GameObject&)> prefabs[] = {
      {UpgradeViewTexts::TextLinkPrefab, BuildTextLink},
      {UpgradeViewTexts::TextLinkTablePrefab, BuildTextLinkTable},
      {UpgradeViewTexts::BrandCellPrefab, BuildBrandCell},
      {UpgradeViewTexts::KitCellPrefab, UpgradeBuildKitCell},
      {UpgradeViewTexts::PartCellPrefab, UpgradeBuildPartCell},
      {UpgradeViewTexts::RootCategoryButtonPrefab, BuildRootCategoryButton},
      {UpgradeViewTexts::PaintCellPrefab, UpgradeBuildPaintCell},
      {UpgradeViewTexts::PartBaseCellPrefab, BuildPartBaseCell},
      {UpgradeViewTexts::CategoryCellPrefab, BuildCategoryCell},
      {UpgradeViewTexts::CategoryHeaderPrefab, BuildCategoryHeader},
      {UpgradeViewTexts::CategoryStatusBarPrefab, BuildCategoryStatusBar},
      {UpgradeViewTexts::PartStatusBarPrefab, BuildPartStatusBar},
      {UpgradeViewTexts::CarPartMainViewPrefab, BuildCarPartMainView},
      {UpgradeViewTexts::PartMainViewPrefab, BuildPartMainView},
      {UpgradeViewTexts::WheelMainViewPrefab, BuildWheelMainView},
      {UpgradeViewTexts::WheelSizeCellPrefab, BuildWheelSizeCell},
  };
  for (const auto& [path, builder] : prefabs) Resources::RegisterPrefab(std::string(path), builder);
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  // The alert bodies are kept out of the table because their rows need two keys, the class name
  // that the alert view uses and a path, and they go to the screen registry instead of Resources.
  registry.AddRow(JUVAlertViewBold::kConversionKitInstallViewClassName,
                  std::string(UpgradeViewTexts::ConversionKitInstallViewRowPath), BuildConversionKitInstallView);
  registry.AddRow(JUVAlertViewBold::kPartUninstallViewClassName,
                  std::string(UpgradeViewTexts::PartUninstallViewRowPath), BuildPartUninstallView);
}
