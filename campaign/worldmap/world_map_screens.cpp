/*
 * Builds in code the object trees of the world map screen, its city pages and its side bars, and
 * registers the builders under the names they are loaded by. RegisterWorldMapScreens hands the
 * builders over as plain functions; a builder then receives a root object, adds the component that
 * drives it and stores handles to the new widgets in that component's fields. No click handler or
 * game data is set here: the side bars get theirs later through ConfigureSideBar, which works only
 * on the handles stored here. Small helpers share sizes and draw depths, so that titles lie over
 * buttons and buttons over backgrounds.
 */
#include "campaign/worldmap/world_map_screens.h"

#include <string>

#include "campaign/worldmap/city_map_view.h"
#include "campaign/worldmap/world_map_drivers_challenge_lobby.h"
#include "campaign/worldmap/world_map_side_bars.h"
#include "campaign/worldmap/world_map_texts.h"
#include "campaign/worldmap/world_map_view.h"
#include "engine/material.h"
#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "lobby/results/results_prefabs.h"
#include "ui/display/image_views.h"
#include "ui/lists/ui_scroll_cycler.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/ui_screens.h"
#include "ui/view/page_control.h"
#include "ui/widgets/ui_difficulty_meter.h"
#include "ui/widgets/ui_event_button.h"

namespace {

using namespace ResultsPrefabParts;

// The map size serves twice: as the size of a city page's picture and drag area, and as the base
// width from which the selector's clip region is cut.
constexpr float kMapWidth = 1400.0f;
constexpr float kMapHeight = 768.0f;
constexpr float kButtonWidth = 150.0f;
constexpr float kButtonHeight = 60.0f;
constexpr float kArrowWidth = 60.0f;
// Base depth of the map's own widgets; neighbours are placed relative to it, such as the arrow
// bars at 9, titles at 11, selection markers at 12 and the sale marker at 13.
constexpr int kButtonDepth = 10;

// A tappable button of class B on a sprite, with a title label.
template <class B>
B* MakeButton(GameObject& parent, const std::string& name, float w, float h, Vector3 at, int depth = kButtonDepth) {
  // Everything sits on the sprite's own object: the collider gets the sprite's size, so the
  // tappable area equals the visible one, and the title is a child one depth higher, 10 units
  // smaller each way. A 150 by 60 button thus has a 140 by 50 title.
  UISprite* background = Picture(parent, name, "world_map_button", w, h, depth, at);
  GameObject* o = background->gameObject();
  o->AddComponent<BoxCollider>()->size = {w, h, 0.0f};
  auto* button = o->AddComponent<B>();
  button->backgroundSprite = ObjectMap::HandleOf(background);
  button->titleLabel = ObjectMap::HandleOf(Widget<UILabel>(*o, "Title", w - 10.0f, h - 10.0f, depth + 1));
  return button;
}

// An arrow in its own parent object, with the background widget whose length follows the screen.
UIEventButton* Arrow(GameObject& parent, const std::string& name, float x, Handle<UIWidget>& background) {
  // The holder carries the x offset while the button and the bar both sit at its origin, so the
  // two move together. The bar is one depth below the button and is returned through the reference
  // parameter.
  GameObject* holder = Node(parent, name + "Parent", {x, 0.0f, 0.0f});
  auto* button = MakeButton<UIEventButton>(*holder, name, kArrowWidth, kArrowWidth, {});
  background = ObjectMap::HandleOf(
      static_cast<UIWidget*>(Picture(*holder, "Background", "world_map_arrow_bar", 40.0f, kArrowWidth, kButtonDepth - 1)));
  return button;
}

// Fills the handles of WorldMapView: containers for pages and side bar, the pager with its dots,
// two arrows, the info button and the selector. Pages and side bars are not created here, only the
// empty nodes that will hold them.
void BuildWorldMapView(GameObject& root) {
  auto* view = root.AddComponent<WorldMapView>();
  // Must come before the lookup below, which dereferences the animated group without a check. All
  // later nodes hang under that group, so they move with the overlay's animation.
  AddOverlayGroups(root);
  GameObject& group = *root.transform()->Find(JUVBaseOverlayView::kAnimatedGroupName)->gameObject();
  view->CityPageContainer = Node(group, "CityPages")->handle();
  view->SideBarContainer = Node(group, "SideBar", {360.0f, 0.0f, 0.0f})->handle();
  GameObject* pager = Node(group, "Pager", {0.0f, -330.0f, 0.0f});
  GameObject* dots = Node(*pager, "PageControl");
  auto* control = dots->AddComponent<PageControl>();
  auto* table = Node(*dots, "Dots")->AddComponent<UITable>();
  // In NGUI a table with zero columns never wraps, so the dots form a single row however many
  // pages there are.
  table->columns = 0;
  control->pageTable = ObjectMap::HandleOf(table);
  control->dotPrefabPath = WorldMapTexts::PageDotPrefab;
  view->Pager = ObjectMap::HandleOf(control);
  view->PreviousArrow = ObjectMap::HandleOf(Arrow(group, "PreviousArrow", -480.0f, view->PreviousArrowBackground));
  view->NextArrow = ObjectMap::HandleOf(Arrow(group, "NextArrow", 480.0f, view->NextArrowBackground));
  view->InfoButton = ObjectMap::HandleOf(MakeButton<UIEventButton>(group, "InfoButton", 50.0f, 50.0f, {460.0f, 300.0f, 0.0f}));
  GameObject* selector = Node(group, "Selector", {0.0f, -330.0f, 0.0f});
  view->SelectorParent = selector->handle();
  // The cells scroll sideways in a clipped panel; WorldMapView sizes it to the screen.
  GameObject* cells = Node(*selector, "Cells");
  // The scroll view needs a panel on its own object, since it scrolls by moving that panel's clip
  // region; hence the panel is added first.
  auto* panel = cells->AddComponent<UIPanel>();
  panel->clipping = UIClipping::SoftClip;
  // The region is centre x, centre y, width, height. This is a starting size only.
  panel->baseClipRegion = {0.0f, 0.0f, kMapWidth - WorldMapView::kSelectorSideMargin, WorldMapView::kSelectorHeight};
  cells->AddComponent<UIScrollView>()->movement = UIScrollView::Movement::Horizontal;
  auto* cycler = cells->AddComponent<UIScrollCycler>();
  cycler->alignFirstView = true;
  view->Selector = ObjectMap::HandleOf(cycler);
  // The selector shares its place with the pager at y = -330, so it starts hidden.
  selector->SetActive(false);
}

// One builder serves all the city prefabs, so nothing here depends on the city. The map texture is
// created without a picture, and the page component receives handles to whatever has to change
// from city to city.
void BuildCityMap(GameObject& root) {
  auto* panel = root.AddComponent<UIPanel>();
  auto* page = root.AddComponent<CityMapView>();
  page->PagePanel = ObjectMap::HandleOf(panel);
  auto* scroll = root.AddComponent<UIScrollView>();
  scroll->movement = UIScrollView::Movement::Vertical;
  auto* map = Widget<UITexture>(root, "Map", kMapWidth, kMapHeight, 1);
  page->MapPicture = ObjectMap::HandleOf(map);
  // The collider covers the whole picture, so a drag can begin anywhere on the map; the detector
  // on the same object holds the scroll view it works with.
  map->gameObject()->AddComponent<BoxCollider>()->size = {kMapWidth, kMapHeight, 0.0f};
  auto* drag = map->gameObject()->AddComponent<CityMapDragDetector>();
  drag->scrollView = ObjectMap::HandleOf(scroll);
  page->DragDetector = ObjectMap::HandleOf(drag);
  page->OpponentAvatar = ObjectMap::HandleOf(Avatar(root, "OpponentAvatar", 96.0f, {-300.0f, 150.0f, 0.0f}, false));
  GameObject* buttons = Node(root, "Buttons", {-300.0f, 0.0f, 0.0f});
  page->ButtonContainer = buttons->handle();
  for (int i = 0; i < CityMapView::kButtonCount; ++i) {
    // The two campaign buttons share a place: one of them shows at a time.
    const int row = i == CityMapView::kCampaignComplete ? CityMapView::kCampaign : i;
    // Rows are 68 apart, the button height plus a gap of 8: row 0 lies at y = 120, row 1 at 52,
    // row 2 at -16. The names, title keys and Buttons array are all indexed by i, not by row, so
    // their order must match the button constants of CityMapView.
    auto* button = MakeButton<CityMapButton>(*buttons, WorldMapTexts::ModeButtonNames[static_cast<size_t>(i)], kButtonWidth,
                                             kButtonHeight, {0.0f, 120.0f - row * (kButtonHeight + 8.0f), 0.0f});
    // The marker is found by name rather than through a handle, so its object name must stay the
    // shared constant. It covers the button at a higher depth and starts hidden.
    Picture(*button->gameObject(), WorldMapTexts::SelectedMarkerName, "world_map_selected", kButtonWidth, kButtonHeight,
            kButtonDepth + 2)
        ->gameObject()
        ->SetActive(false);
    LocalizeTitle(button, WorldMapTexts::ModeButtonTitleKeys[static_cast<size_t>(i)]);
    page->Buttons[static_cast<size_t>(i)] = ObjectMap::HandleOf(button);
  }
  // Works only after the loop, because the lookup reads the Buttons array filled there.
  if (CityMapButton* shipyard = page->Button(CityMapView::kShipyard)) {
    GameObject* marker = Picture(*shipyard->gameObject(), "SaleMarker", "world_map_sale", 30.0f, 30.0f, kButtonDepth + 3,
                                 {-60.0f, 20.0f, 0.0f})
                             ->gameObject();
    marker->SetActive(false);
    page->ShipyardSaleMarker = marker->handle();
  }
  // The handle points at the label, but the parent node is what is switched off. Showing the
  // countdown therefore means activating the parent, not the label; the same holds for the
  // showdown timer below.
  GameObject* turfWar = Node(root, "TurfWarTimer", {200.0f, 300.0f, 0.0f});
  page->TurfWarCountdown = ObjectMap::HandleOf(Widget<UILabel>(*turfWar, "Label", 160.0f, 30.0f, kButtonDepth));
  turfWar->SetActive(false);
  GameObject* showdown = Node(root, "RacerShowdownTimer", {200.0f, 260.0f, 0.0f});
  page->RacerShowdownCountdown = ObjectMap::HandleOf(Widget<UILabel>(*showdown, "Label", 160.0f, 30.0f, kButtonDepth));
  showdown->SetActive(false);
}

// ---- Side bars --------------------------------------------------------------------------------

constexpr float kBarWidth = 300.0f;
// Side bars use their own depth range from 20 up, above the map's widgets: background 20, labels
// 22, buttons 23 and button titles 24.
constexpr float kBarHeight = 520.0f;
constexpr int kBarDepth = 20;

// The bar's background and its component.
template <class V>
V* SideBar(GameObject& root) {
  // The background is drawn at the lowest depth of the bar; the component goes on the root, so
  // that it can be found on the loaded prefab's top object.
  Picture(root, "Background", "world_map_side_bar", kBarWidth, kBarHeight, kBarDepth);
  return root.AddComponent<V>();
}

// The default width leaves 15 units free on either side of the 300 wide bar. The y is relative to
// the given parent, which may be a section with its own offset.
Handle<UILabel> BarLabel(GameObject& parent, const std::string& name, float y, float w = kBarWidth - 30.0f) {
  return ObjectMap::HandleOf(Widget<UILabel>(parent, name, w, 30.0f, kBarDepth + 2, {0.0f, y, 0.0f}));
}

Handle<UIEventButton> BarButton(GameObject& parent, const std::string& name, const char* titleKey, float y,
                                float w = 200.0f) {
  auto* button = MakeButton<UIEventButton>(parent, name, w, 56.0f, {0.0f, y, 0.0f}, kBarDepth + 3);
  LocalizeTitle(button, titleKey);
  return ObjectMap::HandleOf(button);
}

// The opponent, round and difficulty are common to all states of the bar; below them lie three
// sections at the same place, of which ConfigureSideBar shows one.
void BuildCampaignProgressBar(GameObject& root) {
  auto* bar = SideBar<WorldMapCampaignProgressView>(root);
  bar->OpponentAvatar = ObjectMap::HandleOf(Avatar(root, "OpponentAvatar", 96.0f, {0.0f, 190.0f, 0.0f}, false));
  bar->OpponentNameLabel = BarLabel(root, "OpponentName", 125.0f);
  bar->RoundLabel = BarLabel(root, "Round", 95.0f);
  GameObject* meter = Node(root, "Difficulty", {0.0f, 65.0f, 0.0f});
  auto* difficulty = meter->AddComponent<UIDifficultyMeter>();
  difficulty->label = ObjectMap::HandleOf(Widget<UILabel>(*meter, "Label", 200.0f, 24.0f, kBarDepth + 2));
  bar->DifficultyMeter = ObjectMap::HandleOf(difficulty);
  GameObject* prize = Node(root, "PrizeSection", {0.0f, -40.0f, 0.0f});
  bar->PrizeSection = prize->handle();
  bar->RoundPrizeLabel = BarLabel(*prize, "RoundPrize", 40.0f);
  bar->BonusLabel = BarLabel(*prize, "Bonus", 0.0f, 150.0f);
  bar->MaxBonusButton = ObjectMap::HandleOf(
      MakeButton<UIEventButton>(*prize, "MaxBonusButton", 40.0f, 40.0f, {110.0f, 0.0f, 0.0f}, kBarDepth + 3));
  // Has to follow the assignment of MaxBonusButton, since it reads that button's sprite. Its
  // width, 40 here, later decides how far the bonus label moves aside.
  bar->MaxBonusButtonBackground = ObjectMap::HandleOf(static_cast<UIWidget*>(bar->MaxBonusButton->backgroundSprite.Get()));
  // Inside a section at y = -40, so -170 puts the button at -210 in the bar, level with the race
  // button of the multiplayer and drivers' challenge bars. Each section owns its button, which
  // therefore disappears with it.
  bar->RaceButton = BarButton(*prize, "RaceButton", WorldMapTexts::RaceButtonKey, -170.0f);
  GameObject* ineligible = Node(root, "IneligibleSection", {0.0f, -40.0f, 0.0f});
  bar->IneligibleSection = ineligible->handle();
  bar->IneligibleTitleLabel = BarLabel(*ineligible, "Title", 40.0f);
  bar->IneligibleClassLabel = BarLabel(*ineligible, "Classes", 0.0f);
  bar->ChangeCarButton = BarButton(*ineligible, "ChangeCarButton", WorldMapTexts::ChangeCarButtonKey, -170.0f);
  GameObject* reg = Node(root, "RegisterSection", {0.0f, -40.0f, 0.0f});
  bar->RegisterSection = reg->handle();
  bar->RegisterButton = BarButton(*reg, "RegisterButton", WorldMapTexts::RegisterButtonKey, -170.0f);
  // All three overlap, so none may show before the bar is configured.
  for (GameObject* section : {prize, ineligible, reg}) section->SetActive(false);
}

void BuildCampaignCompleteBar(GameObject& root) {
  auto* bar = SideBar<WorldMapCampaignCompleteView>(root);
  bar->Trophy = ObjectMap::HandleOf(static_cast<UIWidget*>(Picture(root, "Trophy", "world_map_trophy", 160.0f, 160.0f, kBarDepth + 2)));
}

void BuildFutureCampaignBar(GameObject& root) {
  auto* bar = SideBar<WorldMapFutureCampaignView>(root);
  bar->UnlockMessageLabel = BarLabel(root, "UnlockMessage", 0.0f);
}

void BuildMultiplayerBar(GameObject& root) {
  auto* bar = SideBar<WorldMapMultiplayerSideBar>(root);
  bar->RaceButton = BarButton(root, "RaceButton", WorldMapTexts::RaceButtonKey, -210.0f);
}

// The two sections are alternatives that ConfigureSideBar switches. The race button hangs on the
// root instead, so it stays visible in both states.
void BuildDriversChallengeBar(GameObject& root) {
  auto* bar = SideBar<WorldMapDriversChallengeSideBar>(root);
  GameObject* completed = Node(root, "CompletedSection");
  bar->CompletedSection = completed->handle();
  Widget<UILabel>(*completed, "Label", kBarWidth - 30.0f, 60.0f, kBarDepth + 2);
  GameObject* active = Node(root, "ActiveSection");
  bar->ActiveSection = active->handle();
  bar->StageLabel = BarLabel(*active, "Stage", 120.0f);
  bar->ChallengeCarLabel = BarLabel(*active, "ChallengeCar", 80.0f);
  bar->PrizeLabel = BarLabel(*active, "Prize", 40.0f);
  bar->RaceButton = BarButton(root, "RaceButton", WorldMapTexts::RaceButtonKey, -210.0f);
}

void BuildShipyardBar(GameObject& root) {
  auto* bar = SideBar<WorldMapShipyardSidebar>(root);
  // The picture lies one depth above the plain bar background and hides it once a texture is
  // loaded.
  bar->Background = ObjectMap::HandleOf(Widget<UITexture>(root, "Picture", kBarWidth, kBarHeight, kBarDepth + 1));
  // The ribbons must be children of the table, which stacks them in one column. The y of 120 is
  // provisional: after each layout the sidebar sets a new height and keeps only x.
  auto* table = Node(root, "Ribbons", {0.0f, 120.0f, 0.0f})->AddComponent<UITable>();
  table->columns = 1;
  bar->RibbonTable = ObjectMap::HandleOf(table);
  GameObject* sale = Picture(*table->gameObject(), "SaleRibbon", "world_map_ribbon", kBarWidth, 40.0f, kBarDepth + 2)->gameObject();
  bar->SaleRibbon = sale->handle();
  bar->SaleLabel = BarLabel(*sale, "Label", 0.0f);
  GameObject* token = Picture(*table->gameObject(), "TokenRibbon", "world_map_ribbon", kBarWidth, 40.0f, kBarDepth + 2)->gameObject();
  bar->TokenRibbon = token->handle();
  bar->TokenLabel = BarLabel(*token, "Label", 0.0f);
  bar->GoButton = BarButton(root, "GoButton", WorldMapTexts::GoButtonKey, -210.0f);
}

}  // namespace

// The registry row doubles as the marker that registration has happened, so a second call returns
// before it can register any prefab or shader again.
void RegisterWorldMapScreens() {
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  if (registry.IsRegistered(WorldMapTexts::WorldMapViewClass)) return;
  registry.AddRow(WorldMapTexts::WorldMapViewClass, WorldMapTexts::WorldMapViewPath, BuildWorldMapView);
  constexpr int kCities = 6;
  for (int city = 0; city < kCities; ++city) {
    // Names end in the city index, 0 to 5, so a page is found by joining the prefix and the index.
    // A further city needs a higher kCities.
    Resources::RegisterPrefab(std::string(WorldMapTexts::CityMapPrefabPrefix) + std::to_string(city), BuildCityMap);
  }
  // The page control holds this same path as its dot prefab, so both must use the one constant.
  Resources::RegisterPrefab(WorldMapTexts::PageDotPrefab, [](GameObject& root) {
    root.AddComponent<UISprite>()->SetDimensions(16, 16);
  });
  Resources::RegisterPrefab(WorldMapTexts::CampaignProgressSideBar, BuildCampaignProgressBar);
  Resources::RegisterPrefab(WorldMapTexts::CampaignCompleteSideBar, BuildCampaignCompleteBar);
  Resources::RegisterPrefab(WorldMapTexts::FutureCampaignSideBar, BuildFutureCampaignBar);
  Resources::RegisterPrefab(WorldMapTexts::MultiplayerSideBar, BuildMultiplayerBar);
  Resources::RegisterPrefab(WorldMapTexts::DriversChallengeSideBar, BuildDriversChallengeBar);
  Resources::RegisterPrefab(WorldMapTexts::ShipyardSideBar, BuildShipyardBar);
  RegisterWorldMapDriversChallengeLobby();
  Shader::Register(WorldMapTexts::GreyShader);
  Shader::Register(WorldMapTexts::NormalShader);
}
