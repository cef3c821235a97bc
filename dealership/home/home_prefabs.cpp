// The prefabs of the home screen and its car row, and their registration.
#include "dealership/home/home_view.h"

#include "dealership/garage/garage_prefabs.h"
#include "dealership/home/garage_organizer_view.h"
#include "dealership/home/home_texts.h"
#include "dealership/home/my_cars_cell_view.h"
#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "ui/carviews/car_bar.h"
#include "ui/carviews/car_class_views.h"
#include "ui/carviews/car_transition_view.h"
#include "ui/carviews/car_view_texts.h"
#include "ui/display/image_views.h"
#include "ui/navigation_commander.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/ui_screens.h"
#include "ui/widgets/juv_badge_buttons.h"
#include "ui/widgets/ui_drag_button.h"
#include "ui/widgets/ui_event_button.h"

namespace {

constexpr float kRowWidth = 220.0f;
constexpr float kRowHeight = 130.0f;
// The open strip is shared by four action buttons, so each is 480 / 4 = 120 wide.
constexpr float kStripWidth = 480.0f;
constexpr float kStatusWidth = 20.0f;
// The base depth for this screen's buttons. Action buttons add 2 and markers add 3, so a marker is
// drawn over its button.
constexpr int kHomeButtonDepth = 10;

// The object is parented without keeping its world place, and the position is set afterwards, so
// the given coordinates are relative to the parent.
GameObject* HomeChild(GameObject& parent, const std::string& name, Vector3 at = {}) {
  GameObject* o = GameObject::Create(name);
  o->transform()->SetParent(parent.transform(), false);
  o->transform()->localPosition = at;
  return o;
}

// Makes a child carrying one widget of the given size and depth. Without a type argument it is a
// plain UIWidget, which takes up an area but draws nothing itself.
template <class W = UIWidget>
W* HomeWidget(GameObject& parent, const char* name, float w, float h, Vector3 at = {}, int depth = 0) {
  auto* widget = HomeChild(parent, name, at)->AddComponent<W>();
  widget->SetDimensions(w, h);
  widget->depth = depth;
  return widget;
}

UILabel* HomeLabel(GameObject& parent, const char* name, float w, Vector3 at = {}) {
  return HomeWidget<UILabel>(parent, name, w, 24.0f, at, kHomeButtonDepth + 1);
}

// A button on a sprite of that size, with a title label; B is the button class.
template <class B = UIEventButton>
B* HomeButton(GameObject& parent, const char* name, float w, float h, Vector3 at, int depth = kHomeButtonDepth) {
  // Sprite, collider and button share one object, so switching that object off hides the button
  // and stops its touches together.
  auto* background = HomeWidget<UISprite>(parent, name, w, h, at, depth);
  GameObject* o = background->gameObject();
  // The collider has the sprite's size, so the area that reacts is the area that is seen.
  o->AddComponent<BoxCollider>()->size = {w, h, 0.0f};
  auto* button = o->AddComponent<B>();
  button->backgroundSprite = ObjectMap::HandleOf(background);
  // The title is 10 narrower than the button, for example 190 on a button 200 wide, which leaves a
  // margin of 5 on either side.
  button->titleLabel = ObjectMap::HandleOf(HomeLabel(*o, "Title", w - 10.0f));
  return button;
}

// One action button of the open row, in its own group so the row can place the group.
template <class B = UIEventButton>
B* ActionButton(GameObject& strip, const char* group, const char* name, float x) {
  // The group carries the offset along the strip and the button sits at the group's origin, so
  // moving the group moves the whole button.
  GameObject* holder = HomeChild(strip, group, {x, 0.0f, 0.0f});
  B* button = HomeButton<B>(*holder, name, kStripWidth / 4.0f, kRowHeight - 20.0f, {}, kHomeButtonDepth + 2);
  // With a left pivot the sprite extends to the right of its origin, from 0 to 120. The collider
  // and the title are centred by default, so the next two lines move them by 480 / 8 = 60, half
  // the button's width, to lie over the sprite again.
  button->backgroundSprite->pivot = UIPivot::Left;
  if (auto* box = button->boxCollider()) box->center = {kStripWidth / 8.0f, 0.0f, 0.0f};
  if (UILabel* title = button->titleLabel.Get()) title->transform()->localPosition = {kStripWidth / 8.0f, 0.0f, 0.0f};
  return button;
}

// Built switched off, so a row shows no marker until something turns it on.
GameObject* Marker(GameObject& parent, const char* name, Vector3 at) {
  GameObject* o = HomeWidget<UISprite>(parent, name, 20.0f, 20.0f, at, kHomeButtonDepth + 3)->gameObject();
  o->SetActive(false);
  return o;
}

// Differs from HomeButton in having an icon child and no title. The icon's depth of 21 puts it
// over the background's 20.
UIEventButton* OrganizerButton(GameObject& parent, const std::string& name, Vector3 at, float w, float h) {
  GameObject* o = HomeChild(parent, name, at);
  auto* background = o->AddComponent<UISprite>();
  background->SetDimensions(static_cast<int>(w), static_cast<int>(h));
  background->depth = 20;
  o->AddComponent<BoxCollider>()->size = {w, h, 0.0f};
  auto* button = o->AddComponent<UIEventButton>();
  button->backgroundSprite = ObjectMap::HandleOf(background);
  GameObject* icon = HomeChild(*o, "Icon");
  auto* iconSprite = icon->AddComponent<UISprite>();
  iconSprite->SetDimensions(48, 48);
  iconSprite->depth = 21;
  button->imageSprite = ObjectMap::HandleOf(iconSprite);
  return button;
}

// Builds one row of the car list and hands its parts to the cell as handles. The row has a header
// that is always laid out and, to its right, a clipped strip with the four actions.
void BuildCarRow(GameObject& root) {
  auto* face = root.AddComponent<UIWidget>();
  // With the pivot on the left, x runs from 0 at the row's left edge to 220 at its right; the
  // positions below are measured that way. Vertically the row is centred, from -65 to 65.
  face->pivot = UIPivot::Left;
  face->SetDimensions(kRowWidth, kRowHeight);
  auto* cell = root.AddComponent<MyCarsCellView>();
  // The header: status strip, picture, name and the toggle that opens the row.
  cell->StatusBackground = ObjectMap::HandleOf(
      HomeWidget<UISprite>(root, "StatusBackground", kStatusWidth, kRowHeight, {kStatusWidth / 2.0f, 0.0f, 0.0f}, 6));
  GameObject* picture = HomeChild(root, "Picture", {kRowWidth / 2.0f, 10.0f, 0.0f});
  auto* texture = picture->AddComponent<UITexture>();
  texture->SetDimensions(180.0f, 90.0f);
  texture->depth = 7;
  // The image view gets the same limits as the texture, 180 by 90, so a picture is held to the
  // space reserved for it.
  auto* image = picture->AddComponent<CarImageView>();
  image->texture = ObjectMap::HandleOf(texture);
  image->maxWidth = 180.0f;
  image->maxHeight = 90.0f;
  cell->Picture = ObjectMap::HandleOf(image);
  // The toggle is 200 by 100 and centred at (120, 15), so it covers x from 20 to 220 and y from
  // -35 to 65. The name button below ends at -36, which keeps the two touch areas apart.
  auto* toggle = HomeButton(root, "Toggle", kRowWidth - kStatusWidth, kRowHeight - 30.0f,
                        {kStatusWidth + (kRowWidth - kStatusWidth) / 2.0f, 15.0f, 0.0f}, 8);
  // The toggle's collider covers most of the header and takes the touches there, so it must pass
  // drags on for the list to scroll.
  toggle->gameObject()->AddComponent<UIDragScrollView>();
  cell->toggleButton = ObjectMap::HandleOf(toggle);
  cell->NameButton = ObjectMap::HandleOf(
      HomeButton<JUVActionButton>(root, "NameButton", kRowWidth - kStatusWidth, 28.0f, {kRowWidth / 2.0f, -50.0f, 0.0f}, 9));
  cell->RepairStatusIcon = ObjectMap::HandleOf(HomeWidget<UISprite>(root, "RepairStatusIcon", 24.0f, 24.0f, {30.0f, 45.0f, 0.0f}, 9));
  cell->EligibilityMark = Marker(root, "EligibilityMark", {kRowWidth - 20.0f, 45.0f, 0.0f})->handle();
  // The open part: a clip window at the row's right edge holding the four action buttons.
  GameObject* clip = HomeChild(root, "Clip", {kRowWidth, 0.0f, 0.0f});
  auto* panel = clip->AddComponent<UIPanel>();
  panel->clipping = UIClipping::SoftClip;
  // The region is given by its centre and size. A centre of 240 with a width of 480 makes the
  // window start at the row's right edge and run 480 to the right.
  panel->baseClipRegion = {kStripWidth / 2.0f, 0.0f, kStripWidth, kRowHeight};
  panel->depth = 6;
  cell->rowPanel = ObjectMap::HandleOf(panel);
  // The strip is a child of the clipping panel, so whatever part of it is moved outside the window
  // is cut off.
  GameObject* strip = HomeChild(*clip, "Body");
  auto* stripWidget = strip->AddComponent<UIWidget>();
  stripWidget->pivot = UIPivot::Left;
  stripWidget->SetDimensions(kStripWidth, kRowHeight);
  cell->body = strip->handle();
  // q is 120, which puts the groups at 0, 120, 240 and 360 and fills the 480-wide strip without
  // gaps.
  const float q = kStripWidth / 4.0f;
  cell->SellButton = ObjectMap::HandleOf(ActionButton(*strip, "SellGroup", "SellButton", 0.0f));
  cell->RepairButton = ObjectMap::HandleOf(ActionButton(*strip, "RepairGroup", "RepairButton", q));
  auto* upgrade = ActionButton<JUVActionButton>(*strip, "UpgradeGroup", "UpgradeButton", 2.0f * q);
  cell->UpgradeButton = ObjectMap::HandleOf(upgrade);
  // The marker stands 60 - 12 = 48 to the right of the button's origin, which is its left edge,
  // and 40 up.
  cell->UpgradeNewMarker = Marker(*upgrade->gameObject(), "NewMarker", {q / 2.0f - 12.0f, 40.0f, 0.0f})->handle();
  auto* customize = ActionButton<JUVActionButton>(*strip, "CustomizeGroup", "CustomizeButton", 3.0f * q);
  cell->CustomizeButton = ObjectMap::HandleOf(customize);
  cell->CustomizeNewMarker = Marker(*customize->gameObject(), "NewMarker", {q / 2.0f - 12.0f, 40.0f, 0.0f})->handle();
  GameObject* extras = HomeChild(*strip, "OpenExtras");
  extras->AddComponent<UIWidget>()->SetDimensions(10.0f, 10.0f);
  cell->OpenExtras = extras->handle();
}

// Builds the home screen's widgets under the overlay's animated group and stores them in the view.
// Positions are measured from the screen's centre using half its width and height. The job widgets
// and the buy-back button are not stored here; HomeView::FindJobWidgets finds them by name.
void BuildHome(GameObject& root) {
  auto* home = root.AddComponent<HomeView>();
  // This has to come first, because the next line looks up the animated group by name and uses the
  // result directly.
  AddOverlayGroups(root);
  GameObject& group = *root.transform()->Find(JUVBaseOverlayView::kAnimatedGroupName)->gameObject();
  const Vector2 screen = NavigationCommander::SharedInstance().GetScreenDimensions();
  // If the screen reports no size, half sizes of 568 and 320 are used, which is a layout of 1136
  // by 640.
  const float halfW = screen.x > 0 ? screen.x / 2.0f : 568.0f;
  const float halfH = screen.y > 0 ? screen.y / 2.0f : 320.0f;

  // The invisible button over the 3D car, behind everything else.
  home->UnityButton = ObjectMap::HandleOf(HomeButton(group, "UnityButton", 2.0f * halfW - 240.0f, 2.0f * halfH - 270.0f,
                                                 {0.0f, 60.0f, 0.0f}, 0));
  // The car list along the bottom, left of the race button.
  GameObject* list = HomeChild(group, "CarList", {-halfW, -halfH + kRowHeight / 2.0f + 10.0f, 0.0f});
  auto* panel = list->AddComponent<UIPanel>();
  panel->clipping = UIClipping::SoftClip;
  // The window starts at the list's origin on the screen's left edge and is 460 narrower than the
  // screen. At a half width of 568 it is 676 wide and ends at x = 108, well short of the race
  // button, which begins at 348.
  panel->baseClipRegion = {(2.0f * halfW - 460.0f) / 2.0f, 0.0f, 2.0f * halfW - 460.0f, kRowHeight};
  panel->depth = 5;
  auto* scroll = list->AddComponent<UIScrollView>();
  scroll->movement = UIScrollView::Movement::Horizontal;
  auto* cycler = list->AddComponent<UIAccordionScrollCycler>();
  cycler->itemSpacing = {10.0f, 0.0f};
  home->CarList = ObjectMap::HandleOf(cycler);

  auto* race = HomeButton(group, "RaceButton", 200.0f, 90.0f, {halfW - 120.0f, -halfH + 60.0f, 0.0f});
  // LocalizeTitle returns the button it is given, which is why the calls further down can wrap
  // HomeButton directly.
  LocalizeTitle(race, HomeTexts::RaceButtonKey);
  home->RaceButton = ObjectMap::HandleOf(race);
  home->RaceButtonBackground = ObjectMap::HandleOf(HomeWidget(*race->gameObject(), "Background", 220.0f, 100.0f));

  // The grid's column is centred on the same x as the race button. Its places are 60 apart for
  // buttons 50 high, leaving gaps of 10.
  GameObject* grid = HomeChild(group, "ButtonGrid", {halfW - 120.0f, 0.0f, 0.0f});
  home->ButtonGrid = grid->handle();
  home->ShowroomButton = ObjectMap::HandleOf(LocalizeTitle(HomeButton(*grid, "ShowroomButton", 200.0f, 50.0f, {0.0f, 150.0f, 0.0f}), HomeTexts::ShowroomButtonKey));
  home->InventoryButton = ObjectMap::HandleOf(LocalizeTitle(HomeButton(*grid, "InventoryButton", 200.0f, 50.0f, {0.0f, 90.0f, 0.0f}), HomeTexts::InventoryButtonKey));
  home->ShipyardButton = ObjectMap::HandleOf(LocalizeTitle(HomeButton(*grid, "ShipyardButton", 200.0f, 50.0f, {0.0f, 30.0f, 0.0f}), HomeTexts::ShipyardButtonKey));
  auto* pack = LocalizeTitle(HomeButton(*grid, "StarterPackButton", 200.0f, 50.0f, {0.0f, -30.0f, 0.0f}), HomeTexts::StarterPackButtonKey);
  home->StarterPackButton = ObjectMap::HandleOf(pack);
  home->StarterPackCountdown = ObjectMap::HandleOf(HomeLabel(*pack->gameObject(), "Countdown", 180.0f, {0.0f, -18.0f, 0.0f}));
  // This button takes the starter pack button's exact place, so the two must not be shown
  // together.
  home->StarterPackReplacement = ObjectMap::HandleOf(LocalizeTitle(HomeButton(*grid, "GoalsButton", 200.0f, 50.0f, {0.0f, -30.0f, 0.0f}), HomeTexts::GoalsButtonKey));
  home->EarnButton = ObjectMap::HandleOf(LocalizeTitle(HomeButton(*grid, "EarnButton", 200.0f, 50.0f, {0.0f, -90.0f, 0.0f}), HomeTexts::EarnButtonKey));
  // The menu opens to the left of the grid, level with the earn button at y = -90. Its buttons end
  // at halfW - 240 and the grid's begin at halfW - 220, so 20 remains between them.
  GameObject* earn = HomeChild(group, "EarnMenu", {halfW - 340.0f, -90.0f, 0.0f});
  home->EarnMenu = earn->handle();
  home->WatchVideosButton = ObjectMap::HandleOf(LocalizeTitle(HomeButton(*earn, "WatchVideosButton", 200.0f, 50.0f, {0.0f, 30.0f, 0.0f}), HomeTexts::WatchVideosButtonKey));
  home->OfferWallButton = ObjectMap::HandleOf(LocalizeTitle(HomeButton(*earn, "OfferWallButton", 200.0f, 50.0f, {0.0f, -30.0f, 0.0f}), HomeTexts::OfferWallButtonKey));

  // The job panel in the race button's place: title and countdown over the finish-now button
  // (its gem icon and price) and the watch-to-reduce button.
  GameObject* job = HomeChild(group, "JobPanel", {halfW - 120.0f, -halfH + 60.0f, 0.0f});
  // The panel shares the race button's position, so it starts switched off; SetupDeliveryState or
  // SetupRepairState shows it when a job runs.
  job->SetActive(false);
  home->JobPanel = job->handle();
  // From here to the watch button, the child names are what FindJobWidgets searches for, as in
  // "FinishNowButton/PriceLabel". Changing a name or the nesting breaks that lookup.
  HomeLabel(*job, "TitleLabel", 200.0f, {0.0f, 60.0f, 0.0f});
  HomeLabel(*job, "TimeLabel", 200.0f, {0.0f, 34.0f, 0.0f});
  auto* finish = HomeButton(*job, "FinishNowButton", 100.0f, 50.0f, {-55.0f, -10.0f, 0.0f});
  HomeLabel(*finish->gameObject(), "PriceLabel", 50.0f, {20.0f, -14.0f, 0.0f});
  finish->imageSprite = ObjectMap::HandleOf(HomeWidget<UISprite>(*finish->gameObject(), "Icon", 20.0f, 20.0f,
                                                             {-30.0f, -14.0f, 0.0f}, kHomeButtonDepth + 2));
  HomeButton(*job, "WatchToReduceButton", 100.0f, 50.0f, {55.0f, -10.0f, 0.0f});
  // The buy-back panels of a lost car: its name, the countdown and the buy-back button with its
  // price in the race button's place; its class and rating in the car bar's.
  GameObject* slipA = HomeChild(group, "PinkSlipPanelA", {halfW - 120.0f, -halfH + 60.0f, 0.0f});
  // Unlike the job panel, the two buy-back panels are built switched on.
  // HomeView::UpdateRaceButton hides them for a car that is not lost, so it has to run before the
  // screen is presented.
  home->PinkSlipPanelA = slipA->handle();
  home->PinkSlipCarNameLabel = ObjectMap::HandleOf(HomeLabel(*slipA, "CarNameLabel", 200.0f, {0.0f, 60.0f, 0.0f}));
  home->PinkSlipCountdownLabel = ObjectMap::HandleOf(HomeLabel(*slipA, "CountdownLabel", 200.0f, {0.0f, 34.0f, 0.0f}));
  // FindJobWidgets looks up this button and its price label by these names and binds the press.
  auto* buyBack = HomeButton(*slipA, "BuyBackButton", 200.0f, 50.0f, {0.0f, -10.0f, 0.0f});
  HomeLabel(*buyBack->gameObject(), "PriceLabel", 60.0f, {60.0f, 0.0f, 0.0f});
  // Placed at the car bar's position below, because the panel replaces the bar while a lost car is
  // current.
  GameObject* slipB = HomeChild(group, "PinkSlipPanelB", {0.0f, halfH - 90.0f, 0.0f});
  home->PinkSlipPanelB = slipB->handle();
  // The name is the path by which FindJobWidgets finds the badge under panel B.
  BuildClassBadge(*slipB, "ClassView", {-350.0f, 0.0f, 0.0f});

  GameObject* stats = HomeChild(group, "Stats", {-halfW + 120.0f, halfH - 150.0f, 0.0f});
  // The four labels are 24 high and placed 26 apart, so they stack downwards with a gap of 2.
  home->HPLabel = ObjectMap::HandleOf(HomeLabel(*stats, "HPLabel", 160.0f));
  home->WeightLabel = ObjectMap::HandleOf(HomeLabel(*stats, "WeightLabel", 160.0f, {0.0f, -26.0f, 0.0f}));
  home->GripLabel = ObjectMap::HandleOf(HomeLabel(*stats, "GripLabel", 160.0f, {0.0f, -52.0f, 0.0f}));
  home->ShiftDelayLabel = ObjectMap::HandleOf(HomeLabel(*stats, "ShiftDelayLabel", 160.0f, {0.0f, -78.0f, 0.0f}));

  // The car bar along the top: make, model, class badge and best time.
  home->HomeCarBar = ObjectMap::HandleOf(BuildGarageCarBar(group, {0.0f, halfH - 90.0f, 0.0f}));

  GameObject* transition = HomeChild(group, "CarTransitionView");
  auto* view = transition->AddComponent<CarTransitionView>();
  view->MakeAndModelLabel = ObjectMap::HandleOf(HomeLabel(*transition, "MakeAndModelLabel", 400.0f));
  // The transition view starts switched off, so its label does not lie over the home screen.
  transition->SetActive(false);
  home->TransitionView = ObjectMap::HandleOf(view);
}

}  // namespace

// Registers the organizer's prefab once. The flag matters because RegisterHomeView calls this too,
// and a second call must not add the row again.
void RegisterGarageOrganizerView() {
  static bool done = false;
  if (done) return;
  done = true;
  ScreenRegistry::SharedInstance().AddRow(GarageOrganizerView::kClassName, "Home/GarageOrganizerView", [](GameObject& root) {
    auto* view = root.AddComponent<GarageOrganizerView>();
    AddOverlayGroups(root);
    // The menu's open place is measured from the organizer's origin, and the sort view rises as
    // high again above it (both the screen's height less the margin): the origin stands below the
    // screen's bottom edge so that the open view ends under the navigation bar, not beneath it.
    constexpr float kOriginBelowBottom = 120.0f;
    // The starting y of -440 is the bottom edge of a 640-high screen, -320, less the margin of
    // 120. The anchor below then applies the same offsets to the real bottom edge.
    GameObject* organizer = HomeChild(root, "OrganizerRoot", {-250.0f, -320.0f - kOriginBelowBottom, 0.0f});
    auto* bottom = organizer->AddComponent<UIAnchor>();
    bottom->side = UIAnchor::Side::Bottom;
    bottom->pixelOffset = {-250.0f, -kOriginBelowBottom};
    // Keeps the anchor updating after its first run, so the organizer follows the bottom edge if
    // the screen size changes.
    bottom->runOnlyOnce = false;
    view->OrganizerRoot = organizer->handle();
    // Adding the margin back cancels the origin's offset: 120 below the edge plus 340 up leaves
    // the toggle 220 above the screen's bottom. The label beside it uses the same sum.
    UIEventButton* toggle = OrganizerButton(*organizer, "ToggleButton", {0.0f, 220.0f + kOriginBelowBottom, 0.0f}, 120.0f, 40.0f);
    toggle->imageSprite->SetSpriteName(HomeTexts::OrganizerClosedSprite);
    view->ToggleButton = ObjectMap::HandleOf(toggle);
    view->ToggleArrow = HomeChild(*toggle->gameObject(), "Arrow")->handle();
    auto* sortedBy = HomeChild(*organizer, "SortedByLabel", {140.0f, 220.0f + kOriginBelowBottom, 0.0f})->AddComponent<UILabel>();
    sortedBy->SetDimensions(200, 30);
    view->SortedByLabel = ObjectMap::HandleOf(sortedBy);
    GameObject* menu = HomeChild(*organizer, "Menu");
    view->MenuObject = menu->handle();
    // The sort buttons in a clipped view above the menu's origin (the organizer sizes it to the
    // screen), four to a row from the top; dragging the view's empty part scrolls it.
    GameObject* panel = HomeChild(*menu, "ScrollPanel");
    auto* clip = panel->AddComponent<UIPanel>();
    clip->clipping = UIClipping::SoftClip;
    clip->depth = 7;
    panel->AddComponent<UIScrollView>()->movement = UIScrollView::Movement::Vertical;
    view->ScrollPanel = panel->handle();
    GameObject* dragArea = HomeChild(*panel, "DragArea");
    view->ScrollCollider = ObjectMap::HandleOf(dragArea->AddComponent<BoxCollider>());
    dragArea->AddComponent<UIDragScrollView>();
    constexpr int kPerRow = 4;
    // Division rounded up, so a partly filled last row still counts: 10 orders would give (10 + 3)
    // / 4 = 3 rows.
    constexpr int kRows = (GarageOrganizerView::kOrderCount + kPerRow - 1) / kPerRow;
    for (int i = 0; i < GarageOrganizerView::kOrderCount; ++i) {
      // The column is i % 4 and the row is i / 4, counted from the top. With 3 rows, button 0 is
      // at (65, 150) and button 5, in column 1 of the second row, is at (195, 90).
      const Vector3 at{65.0f + static_cast<float>(i % kPerRow) * 130.0f, 30.0f + static_cast<float>(kRows - 1 - i / kPerRow) * 60.0f, 0.0f};
      GameObject* cell = HomeChild(*panel, std::to_string(i), at);
      UIEventButton* button = OrganizerButton(*cell, "Button", {}, 120.0f, 50.0f);
      // The index names the cell, picks the icon and is the button's place in SortButtons, so the
      // three must stay in step when orders are added or moved.
      const std::string iconName = std::string(HomeTexts::SortIconSpritePrefix) + std::to_string(i);
      button->backgroundSprite->SetSpriteName(HomeTexts::SortButtonSprite);
      button->imageSprite->SetSpriteName(iconName);
      view->SortButtons[static_cast<size_t>(i)] = ObjectMap::HandleOf(button);
    }
    // Shown while the menu is open: its cap on the view's top edge, which also drags the view.
    GameObject* openWidget = HomeChild(*menu, "OpenMenuWidget");
    openWidget->SetActive(false);
    view->OpenMenuWidget = openWidget->handle();
    // The cap is 520 wide and centred at 260, so it spans 0 to 520 and covers the four columns,
    // whose last button ends at 455 + 60 = 515.
    GameObject* cap = HomeChild(*openWidget, "Cap", {260.0f, 15.0f, 0.0f});
    cap->AddComponent<UISprite>()->SetDimensions(520, 30);
    auto* capCollider = cap->AddComponent<BoxCollider>();
    capCollider->size = {520.0f, 30.0f, 0.0f};
    // The cap is outside the scroll panel, under a sibling object, so its scroll view is set
    // explicitly. The drag area lies inside the panel and is left without one.
    cap->AddComponent<UIDragScrollView>()->scrollView = panel->GetComponent<UIScrollView>();
    view->DragColliders.push_back(ObjectMap::HandleOf(capCollider));
  });
}

// Registers everything the home screen needs: the organizer, the garage screens, the row prefab
// and the view itself. The flag turns later calls into no-ops.
void RegisterHomeView() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterGarageOrganizerView();
  // The maintenance screen the rows' repair buttons open.
  RegisterGarageScreens();
  // Rows are loaded through this path, so the row prefab is registered under the same constant the
  // view declares.
  Resources::RegisterPrefab(HomeView::kCellPrefabPath, BuildCarRow);
  // The real screen takes the row of the least form registered with the user-interface screens.
  RegisterUserInterfaceScreens();
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  // Both rows use the same class name, so the earlier one is taken out before the new one is
  // added. The user-interface screens have to be registered before this point for that row to be
  // there to remove.
  registry.RemoveRow(NavigationCommander::kHomeViewClassName);
  registry.AddRow(NavigationCommander::kHomeViewClassName, "Home/HomeView", BuildHome, ScreenRegistry::LinkTarget::kYes);
}
