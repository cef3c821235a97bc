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

namespace T = UpgradeViewTexts;
using Name = std::string_view;

template <class C>
Handle<C> H(C* component) {
  return ObjectMap::HandleOf(component);
}

GameObject* Child(GameObject& parent, Name name, Vector3 at = {}, bool active = true) {
  GameObject* o = GameObject::Create(std::string(name));
  o->transform()->SetParent(parent.transform(), false);
  o->transform()->localPosition = at;
  o->SetActive(active);
  return o;
}

template <class W>
W* Widget(GameObject& parent, Name name, float w, float h, Vector3 at = {}, bool active = true) {
  auto* widget = Child(parent, name, at, active)->template AddComponent<W>();
  widget->SetDimensions(w, h);
  return widget;
}

UISprite* Sprite(GameObject& parent, Name name, Name sprite, float w, float h, Vector3 at = {},
                 bool active = true) {
  auto* s = Widget<UISprite>(parent, name, w, h, at, active);
  s->SetSpriteName(std::string(sprite));
  return s;
}

UILabel* Label(GameObject& parent, Name name, float w, Vector3 at = {}) {
  return Widget<UILabel>(parent, name, w, 20.0f, at);
}

// The object takes taps over a box of the size about its origin.
UIEventButton* MakeTappable(GameObject& o, float w, float h) {
  o.AddComponent<BoxCollider>()->size = {w, h, 0.0f};
  return o.AddComponent<UIEventButton>();
}

// A sprite button with a caption.
UIEventButton* Button(GameObject& parent, Name name, float w, float h, Vector3 at = {},
                      bool active = true) {
  UISprite* sprite = Sprite(parent, name, "garage_button", w, h, at, active);
  UIEventButton* button = MakeTappable(*sprite->gameObject(), w, h);
  button->backgroundSprite = H(sprite);
  button->titleLabel = H(Label(*sprite->gameObject(), "Caption", w - 10.0f));
  return button;
}

// ---- Breadcrumbs ------------------------------------------------------------------------------

void BuildTextLink(GameObject& root) {
  auto* link = root.AddComponent<GarageTextLink>();
  UISprite* arrow = Sprite(root, "Arrow", "garage_breadcrumb_arrow", 14.0f, 14.0f);
  arrow->pivot = UIPivot::Left;
  UILabel* label = Widget<UILabel>(root, "Label", 10.0f, 20.0f);
  label->pivot = UIPivot::Left;
  label->SetOverflow(UILabelOverflow::ResizeFreely);
  UISprite* mark = Sprite(root, "SelectedMark", "garage_breadcrumb_selected", 10.0f, 2.0f,
                          {0.0f, -11.0f, 0.0f}, false);
  mark->pivot = UIPivot::Left;
  // The tap area sits on the start of the text.
  link->linkButton = H(MakeTappable(*label->gameObject(), 16.0f, 20.0f));
  link->linkLabel = H(label);
  link->arrow = ObjectMap::HandleOf(arrow->gameObject());
  link->selectedMark = ObjectMap::HandleOf(mark->gameObject());
}

// The breadcrumb row: the table and, below it, the parent of its links.
void BuildTextLinkTable(GameObject& o) {
  o.AddComponent<GarageTextLinkTable>()->linkParent = ObjectMap::HandleOf(Child(o, "Links"));
}

void TextLinkTable(GameObject& parent, Vector3 at) {
  BuildTextLinkTable(*Child(parent, "Breadcrumbs", at));
}

// ---- Cells ------------------------------------------------------------------------------------

void BuildBrandCell(GameObject& root) {
  auto* cell = root.AddComponent<VCGarageUpgradeBrandCellButton>();
  UISprite* background = Sprite(root, "Background", T::UnselectedCellSprite, 160.0f, 100.0f);
  MakeTappable(root, 160.0f, 100.0f)->backgroundSprite = H(background);
  Widget<UITexture>(root, "Logo", 120.0f, 60.0f);
  cell->background = H(background);
  cell->newMarker = ObjectMap::HandleOf(
      Sprite(root, "NewMarker", "garage_new_marker", 24.0f, 24.0f, {65.0f, 35.0f, 0.0f}, false)
          ->gameObject());
}

// What kit and part cells share: background, tap area, picture, name and the status badge.
struct StatusCell {
  UISprite* background;
  GameObject* badge;
  UILabel* badgeLabel;
  GameObject* lockOverlay;
  GameObject* newMarker;
  UIEventButton* button;
  UILabel* nameLabel;
};

StatusCell BuildStatusCell(GameObject& root, Name backgroundSprite) {
  StatusCell c{};
  c.background = Sprite(root, "Background", backgroundSprite, 160.0f, 100.0f);
  c.button = MakeTappable(root, 160.0f, 100.0f);
  c.button->backgroundSprite = H(c.background);
  UITexture* picture = Widget<UITexture>(root, "Picture", 120.0f, 70.0f, {0.0f, 10.0f, 0.0f});
  picture->gameObject()->AddComponent<DownloadableImageView>()->texture = H(picture);
  c.nameLabel = Label(root, "NameLabel", 150.0f, {0.0f, -35.0f, 0.0f});
  c.badge = Sprite(root, "StatusBadge", "garage_status_badge", 100.0f, 22.0f,
                   {0.0f, 35.0f, 0.0f}, false)
                ->gameObject();
  c.badgeLabel = Label(*c.badge, "StatusLabel", 96.0f);
  c.lockOverlay =
      Sprite(root, "LockOverlay", "garage_lock_overlay", 160.0f, 100.0f, {}, false)->gameObject();
  c.newMarker = Sprite(root, "NewMarker", "garage_new_marker", 24.0f, 24.0f,
                       {65.0f, 35.0f, 0.0f}, false)
                    ->gameObject();
  return c;
}

void BuildKitCell(GameObject& root) {
  auto* cell = root.AddComponent<VCGarageUpgradeKitCellButton>();
  const StatusCell c = BuildStatusCell(root, T::UnselectedCellSprite);
  cell->statusBadge = ObjectMap::HandleOf(c.badge);
  cell->statusLabel = H(c.badgeLabel);
  cell->lockOverlay = ObjectMap::HandleOf(c.lockOverlay);
  cell->newMarker = ObjectMap::HandleOf(c.newMarker);
  cell->installingIcon = ObjectMap::HandleOf(
      Sprite(root, "InstallingIcon", "garage_installing", 24.0f, 24.0f, {-65.0f, 35.0f, 0.0f},
             false)
          ->gameObject());
}

void BuildPartCell(GameObject& root) {
  auto* cell = root.AddComponent<VCGarageUpgradePartCellButton>();
  const StatusCell c = BuildStatusCell(root, T::SelectedCellSprite);
  cell->background = H(c.background);
  cell->statusBadge = ObjectMap::HandleOf(c.badge);
  cell->statusLabel = H(c.badgeLabel);
  cell->lockOverlay = ObjectMap::HandleOf(c.lockOverlay);
  cell->newMarker = ObjectMap::HandleOf(c.newMarker);
  cell->highlight = H(Sprite(root, "Highlight", "garage_cell_highlight", 164.0f, 104.0f, {}, false));
  // The part's name (its stage) is the tap button's title.
  c.button->titleLabel = H(c.nameLabel);
}

void BuildRootCategoryButton(GameObject& root) {
  auto* button = root.AddComponent<VCGarageUpgradeRootPartCategoryButton>();
  UISprite* background = Sprite(root, "Background", "garage_side_tab", 225.0f, 80.0f);
  MakeTappable(root, 225.0f, 80.0f)->backgroundSprite = H(background);
  UITexture* icon = Widget<UITexture>(root, "Icon", 60.0f, 60.0f, {-70.0f, 0.0f, 0.0f});
  auto* image = icon->gameObject()->AddComponent<DownloadableImageView>();
  image->texture = H(icon);
  button->image = H(image);
  button->nameLabel = H(Label(root, "NameLabel", 120.0f, {30.0f, 0.0f, 0.0f}));
  button->resizableWidget = H<UIWidget>(background);
  Sprite(root, "LockIcon", "garage_lock_icon", 24.0f, 24.0f, {-90.0f, 25.0f, 0.0f}, false);
  UISprite* badge = Sprite(root, "Badge", "garage_badge", 24.0f, 24.0f, {95.0f, 25.0f, 0.0f}, false);
  Label(*badge->gameObject(), "CountLabel", 22.0f);
  Sprite(*badge->gameObject(), "NewPartsMarker", "garage_new_marker", 24.0f, 24.0f, {}, false);
  button->highlight = ObjectMap::HandleOf(
      Sprite(root, "Highlight", "garage_side_tab_highlight", 229.0f, 84.0f, {}, false)
          ->gameObject());
}

void BuildPaintCell(GameObject& root) {
  root.AddComponent<VCGarageUpgradePaintCellButton>();
  UISprite* background = Sprite(root, "Background", T::UnselectedCellSprite, 100.0f, 100.0f);
  MakeTappable(root, 100.0f, 100.0f)->backgroundSprite = H(background);
  Sprite(root, "Swatch", "garage_paint_swatch", 80.0f, 80.0f);
}

void BuildPartBaseCell(GameObject& root) {
  auto* cell = root.AddComponent<VCGarageUpgradePartBaseCellButton>();
  cell->background = H<UIWidget>(Sprite(root, "Background", "garage_base_cell", 188.0f, 140.0f));
  cell->cellSize = H(Widget<UIWidget>(root, "CellSize", 160.0f, 100.0f));
  Child(root, "CellContainer");
  cell->nameLabel = H(Label(root, "NameLabel", 150.0f, {0.0f, -60.0f, 0.0f}));
  Sprite(root, "StageMarker", "garage_stage_marker", 20.0f, 20.0f, {-80.0f, -60.0f, 0.0f}, false);
}

void BuildCategoryCell(GameObject& root) {
  auto* cell = root.AddComponent<VCGarageUpgradePartCategoryCellBehavior>();
  UISprite* background = Sprite(root, "Background", T::CategoryCellSprite, 160.0f, 100.0f);
  MakeTappable(root, 160.0f, 100.0f)->backgroundSprite = H(background);
  UITexture* icon = Widget<UITexture>(root, "Icon", 80.0f, 60.0f, {0.0f, 10.0f, 0.0f});
  icon->gameObject()->AddComponent<DownloadableImageView>()->texture = H(icon);
  GameObject* hidden = Child(root, "HiddenInFrontView");
  Label(*hidden, "NameLabel", 150.0f, {0.0f, -35.0f, 0.0f});
  cell->background = H(background);
  cell->hiddenInFrontView = ObjectMap::HandleOf(hidden);
  cell->newPartsBadge = ObjectMap::HandleOf(
      Sprite(root, "NewPartsBadge", "garage_badge", 24.0f, 24.0f, {65.0f, 35.0f, 0.0f}, false)
          ->gameObject());
  Sprite(root, "InstallingBadge", "garage_installing", 24.0f, 24.0f, {-65.0f, 35.0f, 0.0f}, false);
}

void BuildCategoryHeader(GameObject& root) {
  root.AddComponent<VCGarageUpgradePartCategoryHeaderBehavior>();
  Label(root, "TitleLabel", 300.0f);
}

// ---- Status bars ------------------------------------------------------------------------------

// The bar's widget on the root, and its left and right groups at their home positions.
void StatusBarBase(GameObject& root, VCGarageUpgradeStatusBarBaseBehaviour& bar) {
  // The upgrade screen sets this child's width to the room right of its side bar.
  UIWidget* widget = Widget<UIWidget>(root, GarageScreenTexts::StatusBarWidgetChildName, 1000.0f, 80.0f);
  bar.statusBarWidget = H(widget);
  bar.leftViews = ObjectMap::HandleOf(Child(root, "LeftViews", {-480.0f, 0.0f, 0.0f}));
  bar.rightViews = ObjectMap::HandleOf(Child(root, "RightViews", {330.0f, 0.0f, 0.0f}));
}

void BuildCategoryStatusBar(GameObject& root) {
  auto* bar = root.AddComponent<VCGarageUpgradePartCategoryStatusBarBehavior>();
  StatusBarBase(root, *bar);
  TextLinkTable(*bar->leftViews.Get(), {0.0f, 10.0f, 0.0f});
  Label(*bar->leftViews.Get(), "DescriptionLabel", 500.0f, {250.0f, -20.0f, 0.0f});
}

void BuildPartStatusBar(GameObject& root) {
  auto* bar = root.AddComponent<VCGarageUpgradePartStatusBarBehavior>();
  StatusBarBase(root, *bar);
  GameObject& left = *bar->leftViews.Get();
  TextLinkTable(left, {0.0f, 10.0f, 0.0f});
  Label(left, "StatusLabel", 300.0f, {150.0f, -20.0f, 0.0f});
  UISprite* perk = Sprite(left, "PerkBadge", "garage_perk_badge", 30.0f, 30.0f, {320.0f, -20.0f, 0.0f}, false);
  Label(*perk->gameObject(), "PerkLabel", 120.0f, {80.0f, 0.0f, 0.0f});
  GameObject& right = *bar->rightViews.Get();
  UIEventButton* action = Button(right, "ActionButton", 150.0f, 56.0f, {90.0f, 0.0f, 0.0f});
  Label(*action->gameObject(), "PriceLabel", 80.0f, {10.0f, -12.0f, 0.0f});
  Sprite(*action->gameObject(), "CurrencyIcon", "icon_cash", 20.0f, 20.0f, {-50.0f, -12.0f, 0.0f});
  bar->actionButton = H(action);
  bar->reduceTimeButton = H(Button(right, "ReduceTimeButton", 120.0f, 56.0f, {-50.0f, 0.0f, 0.0f}, false));
  bar->uninstallButton = H(Button(right, "UninstallButton", 56.0f, 56.0f, {-140.0f, 0.0f, 0.0f}, false));
  bar->rightExtraView = ObjectMap::HandleOf(Child(right, "RightExtraView", {-50.0f, 30.0f, 0.0f}, false));
  bar->buyButtonLoadingView = ObjectMap::HandleOf(
      Sprite(right, "BuyButtonLoadingView", "garage_spinner", 40.0f, 40.0f, {90.0f, 0.0f, 0.0f}, false)
          ->gameObject());
  UISprite* flare = Sprite(root, "TurfWarLensFlare", "garage_lens_flare", 300.0f, 80.0f);
  flare->SetAlpha(0.0f);
  bar->turfWarLensFlare = ObjectMap::HandleOf(flare->gameObject());
}

// ---- Main views -------------------------------------------------------------------------------

// A splitter with two children of the sizes given, side by side.
UISplitterView* Splitter(GameObject& root, Name first, Name second, float height) {
  GameObject* o = Child(root, "Splitter");
  auto* splitter = o->AddComponent<UISplitterView>();
  float x = -250.0f;
  for (Name name : {first, second}) {
    auto* widget = Widget<UIWidget>(*o, name, 500.0f, height, {x, 0.0f, 0.0f});
    auto* child = widget->gameObject()->AddComponent<UISplitterChildView>();
    child->widget = H(widget);
    splitter->childViews.push_back(H(child));
    x += 500.0f;
  }
  return splitter;
}

// A figure row: the value as it stands and the value with the item, with its change, each under
// a title a display may name (the titles are empty until then).
void FigureRow(GameObject& parent, Name name, Vector3 at) {
  GameObject* row = Child(parent, name, at);
  Label(*row, "CurrentTitleLabel", 150.0f, {-80.0f, 15.0f, 0.0f});
  Label(*row, "NewTitleLabel", 200.0f, {100.0f, 15.0f, 0.0f});
  Label(*row, "CurrentLabel", 150.0f, {-80.0f, 0.0f, 0.0f});
  Label(*row, "NewLabel", 200.0f, {100.0f, 0.0f, 0.0f});
}

// A row of labels, shown or hidden as a whole.
void LabelRow(GameObject& parent, Name name, std::initializer_list<Name> labels, Vector3 at) {
  GameObject* row = Child(parent, name, at);
  float x = -150.0f;
  for (Name label : labels) {
    Label(*row, label, 140.0f, {x, 0.0f, 0.0f});
    x += 150.0f;
  }
}

void BuildCarPartMainView(GameObject& root) {
  auto* view = root.AddComponent<VCGarageUpgradeCarPartMainViewBehavior>();
  UISplitterView* splitter = Splitter(root, "Figures", "Description", 80.0f);
  view->splitter = H(splitter);
  GameObject& figures = *splitter->childViews[0]->gameObject();
  GameObject& description = *splitter->childViews[1]->gameObject();
  FigureRow(figures, "Horsepower", {0.0f, 20.0f, 0.0f});
  FigureRow(figures, "Weight", {0.0f, -20.0f, 0.0f});
  Label(description, "StageLabel", 300.0f, {0.0f, 25.0f, 0.0f});
  LabelRow(description, "FittedRow", {"StageLabel"}, {0.0f, 0.0f, 0.0f});
  LabelRow(description, "StatusRow", {"Label"}, {0.0f, -25.0f, 0.0f});
}

void BuildDynoGraph(GameObject& parent, VCGarageUpgradePartMainViewBehavior& view) {
  GameObject* container = Child(parent, "DynoContainer");
  GameObject* o = Child(*container, "DynoGraph", {-240.0f, -140.0f, 0.0f});
  auto* graph = o->AddComponent<DynoGraph>();
  Handle<LineRenderer>* lines[] = {&graph->currentTorqueLine, &graph->newTorqueLine,
                                   &graph->currentPowerLine, &graph->newPowerLine};
  const Name names[] = {"CurrentTorqueLine", "NewTorqueLine", "CurrentPowerLine", "NewPowerLine"};
  for (size_t i = 0; i < 4; ++i) *lines[i] = H(Child(*o, names[i])->AddComponent<LineRenderer>());
  graph->xAxisWidget = H<UIWidget>(Sprite(*o, "XAxis", "garage_dyno_axis", 112.0f, 4.0f));
  UISprite* y = Sprite(*o, "YAxis", "garage_dyno_axis", 112.0f, 4.0f);
  // Laid along the vertical edge: its width is its height on screen.
  y->transform()->localRotation = Quaternion::Euler(0.0f, 0.0f, 90.0f);
  graph->yAxisWidget = H<UIWidget>(y);
  view.dynoGraph = H(graph);
  view.dynoGraphTransform = ObjectMap::HandleOf(container);
}

void BuildPartMainView(GameObject& root) {
  auto* view = root.AddComponent<VCGarageUpgradePartMainViewBehavior>();
  UISplitterView* splitter = Splitter(root, "Figures", "Graph", 300.0f);
  view->splitter = H(splitter);
  GameObject& figures = *splitter->childViews[0]->gameObject();
  GameObject& graph = *splitter->childViews[1]->gameObject();
  BuildDynoGraph(graph, *view);
  GameObject* stats = Child(root, "Stats");
  auto* anchor = stats->AddComponent<UIAnchor>();
  anchor->container = ObjectMap::HandleOf(&graph);
  anchor->runOnlyOnce = false;
  view->statsAnchor = H(anchor);
  const Name figureNames[] = {"Horsepower", "Torque", "Weight", "SpeedRating", "ShiftDelay", "Stress"};
  float y = 110.0f;
  for (Name name : figureNames) {
    FigureRow(figures, name, {0.0f, y, 0.0f});
    y -= 35.0f;
  }
  const std::initializer_list<Name> partLabels = {"StageGroupLabel", "StageGroupNameLabel", "BrandLabel"};
  LabelRow(figures, "PreviewedRow", partLabels, {0.0f, 145.0f, 0.0f});
  LabelRow(figures, "FittedRow", partLabels, {0.0f, -105.0f, 0.0f});
  LabelRow(figures, "StatusRow", {"Label"}, {0.0f, -135.0f, 0.0f});
  const Name bottomNames[] = {"BottomStatA", "BottomStatB"};
  for (size_t i = 0; i < 2; ++i) {
    GameObject* o = Child(*stats, bottomNames[i], {-100.0f + 200.0f * static_cast<float>(i), -120.0f, 0.0f});
    Label(*o, "Label", 150.0f);
    view->bottomStats[i] = ObjectMap::HandleOf(o);
  }
}

void BuildWheelMainView(GameObject& root) {
  auto* view = root.AddComponent<VCGarageWheelMainViewBehavior>();
  auto* widget = Widget<UIWidget>(root, "MainView", 600.0f, 200.0f);
  view->mainViewWidget = H(widget);
  GameObject* gridObject = Child(*widget->gameObject(), "SizeGrid", {-250.0f, 0.0f, 0.0f});
  auto* grid = gridObject->AddComponent<UIGrid>();
  grid->cellWidth = 90.0f;
  grid->cellHeight = 50.0f;
  grid->sorting = UISorting::Alphabetic;
  view->sizeGrid = H(grid);
}

void BuildWheelSizeCell(GameObject& root) {
  auto* cell = root.AddComponent<VCGarageUpgradeWheelSizeCell>();
  UISprite* background = Sprite(root, "Background", T::UnselectedCellSprite, 80.0f, 40.0f);
  UIEventButton* button = MakeTappable(root, 80.0f, 40.0f);
  button->backgroundSprite = H(background);
  cell->background = H(background);
  cell->sizeButton = H(button);
  cell->sizeLabel = H(Label(root, "SizeLabel", 70.0f));
}

// ---- Alert bodies -----------------------------------------------------------------------------

void BuildConversionKitInstallView(GameObject& root) {
  auto* view = root.AddComponent<ConversionKitInstallView>();
  view->kitTexture = H(Widget<UITexture>(root, "KitTexture", 240.0f, 120.0f, {0.0f, 30.0f, 0.0f}));
}

void BuildPartUninstallView(GameObject& root) {
  root.AddComponent<PartUninstallView>();
  Sprite(root, "Image", "part_uninstall", 120.0f, 60.0f, {0.0f, 40.0f, 0.0f});
}

}  // namespace

void RegisterUpgradeViewPrefabs() {
  static bool done = false;
  if (done) return;
  done = true;
  const std::pair<Name, void (*)(GameObject&)> prefabs[] = {
      {T::TextLinkPrefab, BuildTextLink},
      {T::TextLinkTablePrefab, BuildTextLinkTable},
      {T::BrandCellPrefab, BuildBrandCell},
      {T::KitCellPrefab, BuildKitCell},
      {T::PartCellPrefab, BuildPartCell},
      {T::RootCategoryButtonPrefab, BuildRootCategoryButton},
      {T::PaintCellPrefab, BuildPaintCell},
      {T::PartBaseCellPrefab, BuildPartBaseCell},
      {T::CategoryCellPrefab, BuildCategoryCell},
      {T::CategoryHeaderPrefab, BuildCategoryHeader},
      {T::CategoryStatusBarPrefab, BuildCategoryStatusBar},
      {T::PartStatusBarPrefab, BuildPartStatusBar},
      {T::CarPartMainViewPrefab, BuildCarPartMainView},
      {T::PartMainViewPrefab, BuildPartMainView},
      {T::WheelMainViewPrefab, BuildWheelMainView},
      {T::WheelSizeCellPrefab, BuildWheelSizeCell},
  };
  for (const auto& [path, builder] : prefabs) Resources::RegisterPrefab(std::string(path), builder);
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  registry.AddRow(JUVAlertViewBold::kConversionKitInstallViewClassName,
                  std::string(T::ConversionKitInstallViewRowPath), BuildConversionKitInstallView);
  registry.AddRow(JUVAlertViewBold::kPartUninstallViewClassName,
                  std::string(T::PartUninstallViewRowPath), BuildPartUninstallView);
}
