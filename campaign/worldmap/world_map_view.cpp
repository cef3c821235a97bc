// The world map screen.
#include "campaign/worldmap/world_map_view.h"

#include <utility>

#include "api/socket/vc_socket_services.h"
#include "campaign/campaign_screen_parts.h"
#include "campaign/worldmap/city_map_view.h"
#include "campaign/worldmap/world_map_manager.h"
#include "campaign/worldmap/world_map_side_bar_view.h"
#include "campaign/worldmap/world_map_texts.h"
#include "car/sound/juv_sound_manager.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_panel.h"
#include "foundation/juv_log.h"
#include "model/model_math.h"
#include "player/player_team_neighbours.h"
#include "ui/lists/ui_scroll_cycler.h"
#include "ui/view/page_control.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace {

// These numbers select the manager in the store and must agree with the types 0 and 1 that the
// selector code passes.
constexpr int32_t kTurfWarKind = 0;
constexpr int32_t kRacerShowdownKind = 1;

using CampaignScreenParts::Nav;

VCTurfWarLoginSource* TurfWarManager(int32_t eventType) {
  return PlayerTurfWarEventStore::Get().ManagerOfType(eventType);
}

// Arrows are shown and hidden through their parent object, so whatever else sits under that parent
// goes with them.
GameObject* ParentOf(UIEventButton* button) {
  if (!button) return nullptr;
  Transform* parent = button->transform()->parent();
  return parent ? parent->gameObject() : nullptr;
}

// A copy of the prefab placed under the parent (position zero, scale one), as its T; null (logged)
// when the prefab or the parent is missing or the prefab has no T.
template <class T>
T* InstantiateUnder(const std::string& path, GameObject* parent, const char* what) {
  if (!Resources::HasPrefab(path) || !parent) {
    JUVLog::Error(std::string("WorldMapView: no ") + what + " at " + path);
    return nullptr;
  }
  GameObject* prefab = Resources::Load(path);
  GameObject* object = prefab ? GameObject::Instantiate(prefab) : nullptr;
  T* component = object ? object->GetComponent<T>() : nullptr;
  if (!component) {
    JUVLog::Error(std::string("WorldMapView: the ") + what + " at " + path + " is not one");
    // The copy already exists at this point, so it has to be destroyed or it would stay behind
    // without anything referring to it.
    if (object) GameObject::Destroy(object);
    return nullptr;
  }
  object->transform()->SetParent(parent->transform(), false);
  object->transform()->localPosition = {};
  object->transform()->localScale = {1.0f, 1.0f, 1.0f};
  object->SetActive(true);
  return component;
}

void SetLocalY(UIWidget* widget, float y) {
  if (!widget) return;
  Vector3 position = widget->transform()->localPosition;
  position.y = y;
  widget->transform()->localPosition = position;
}

}  // namespace

// Copies only the handles set on the prefab. The manager, page, side bar and resize token start
// empty, so a copy has to run Initialize for itself. The copied handles still refer to the
// source's objects until RemapReferences translates them.
WorldMapView::WorldMapView(const WorldMapView& other)
    : JUVBaseOverlayView(other),
      NotificationObserver(other),
      SideBarContainer(other.SideBarContainer),
      CityPageContainer(other.CityPageContainer),
      Pager(other.Pager),
      Selector(other.Selector),
      SelectorParent(other.SelectorParent),
      SelectorLayout(other.SelectorLayout),
      InfoButton(other.InfoButton),
      NextArrow(other.NextArrow),
      PreviousArrow(other.PreviousArrow),
      NextArrowBackground(other.NextArrowBackground),
      PreviousArrowBackground(other.PreviousArrowBackground) {}

WorldMapView::~WorldMapView() = default;

// A new prefab handle has to be added both here and in the copy constructor. Left out here, the
// copy would keep pointing at the original's object.
void WorldMapView::RemapReferences(const ObjectMap& map) {
  JUVBaseOverlayView::RemapReferences(map);
  SideBarContainer = map.Map(SideBarContainer);
  CityPageContainer = map.Map(CityPageContainer);
  Pager = map.Map(Pager);
  Selector = map.Map(Selector);
  SelectorParent = map.Map(SelectorParent);
  SelectorLayout = map.Map(SelectorLayout);
  InfoButton = map.Map(InfoButton);
  NextArrow = map.Map(NextArrow);
  PreviousArrow = map.Map(PreviousArrow);
  NextArrowBackground = map.Map(NextArrowBackground);
  PreviousArrowBackground = map.Map(PreviousArrowBackground);
}

void WorldMapView::Initialize() {
  // The manager doubles as the mark that this has run. A second pass would add the click handlers
  // again, and one click would then act twice.
  if (manager_) return;
  for (const int32_t type : {kTurfWarKind, kRacerShowdownKind}) {
    if (VCTurfWarLoginSource* turfWar = TurfWarManager(type)) turfWar->UpdateCurrentCarIsEligible();
  }
  manager_ = std::make_unique<WorldMapManager>();
  // The manager reaches the side bar and selector through this pointer, so it is set before the
  // manager's own Initialize runs.
  manager_->SetWorldMapView(this);
  if (UIScrollCycler* selector = Selector.Get()) {
    selector->DataSourceDelegate = manager_.get();
    selector->Initialize();
  }
  ResizeScrollingPanel();
  // The resize callback holds a handle instead of this, so a call after the view is gone finds
  // null and does nothing.
  const Handle<WorldMapView> self = ObjectMap::HandleOf(this);
  resizeToken_ = Nav().AddOnScreenResized([self] {
    if (WorldMapView* view = self.Get()) view->ResizeScrollingPanel();
  });
  if (UIScrollCycler* selector = Selector.Get()) selector->ReloadData();
  UIUtilities::SetActive(SelectorParent.Get(), false);
  manager_->Initialize();
  const std::weak_ptr<WorldMapManager*> weak = manager_ ? manager_->WeakSelf() : std::weak_ptr<WorldMapManager*>();
  // The button callback takes its own copy of weak. The outer lambda captures it by reference,
  // which is fine only because wire is used solely inside this method.
  const auto wire = [&weak](UIEventButton* button, void (WorldMapManager::*handler)(Component*)) {
    if (!button) return;
    button->OnClickCallback.Add([weak, handler](UIEventButton* sender) {
      if (auto manager = weak.lock()) ((*manager)->*handler)(sender);
    });
  };
  wire(InfoButton.Get(), &WorldMapManager::OnShowTurfWarHowToPlayController);
  // The next arrow acts as a swipe to the left and the previous arrow as one to the right, so
  // arrows and gestures share the manager's handlers. These are called without a sender, so they
  // are not wired through the helper above.
  if (UIEventButton* next = NextArrow.Get()) {
    next->OnClickCallback.Add([weak](UIEventButton*) {
      if (auto manager = weak.lock()) (*manager)->OnCityMapSwipedLeft();
    });
  }
  if (UIEventButton* previous = PreviousArrow.Get()) {
    previous->OnClickCallback.Add([weak](UIEventButton*) {
      if (auto manager = weak.lock()) (*manager)->OnCityMapSwipedRight();
    });
  }
}

// Fits the selector and arrows to the screen. On a 1920 by 1080 screen the selector is 1670 wide;
// with it visible and filled, the arrow length is 1080 - 100 - 130 = 850 and the next arrow's
// background sits at y 100. Otherwise the length is 950 and y is 0.
void WorldMapView::ResizeScrollingPanel() {
  const Vector2 screen = Nav().GetScreenDimensions();
  float height = screen.y;
  float nextY = 0.0f;
  if (UIScrollCycler* selector = Selector.Get()) {
    selector->SetPanelDimensions({screen.x - kSelectorSideMargin, kSelectorHeight});
    // The selector takes up height only when it is active in the hierarchy and its data source has
    // rows.
    GameObject* parent = SelectorParent.Get();
    if (parent && parent->activeInHierarchy() && selector->DataSourceDelegate &&
        selector->DataSourceDelegate->NumberOfViews() > 0) {
      height -= kSelectorHeight;
      nextY = kSelectorHeight;
    }
  }
  SetArrowLengths(height - kArrowMargin, nextY);
}

// The length is applied to the widgets' width and their height is kept. Only the next arrow's
// background is moved; the previous one keeps its position.
void WorldMapView::SetArrowLengths(float length, float nextArrowY) {
  SetLocalY(NextArrowBackground.Get(), nextArrowY);
  const int width = ModelMath::TruncateToInt32(length);
  for (UIWidget* widget : {NextArrowBackground.Get(), PreviousArrowBackground.Get()}) {
    if (widget) widget->SetDimensions(width, widget->height());
  }
}

void WorldMapView::Show() {
  JUVBaseOverlayView::Show();
  if (JUVSoundManager* sound = JUVSoundManager::SharedInstance()) sound->MusicOn();
  if (manager_) {
    if (WorldMapAbstractState* state = manager_->GetCurrentState()) state->OnMapLoaded();
  }
  if (CityMapView* page = GetCurrentCityMapView(); page && manager_) {
    // Puts the page in the state a finished transition leaves. If a slide had been cut short, the
    // page could be off-centre and half faded, and a flag left set would make LoadCityView ignore
    // further requests.
    animating_ = false;
    if (UIPanel* panel = page->PagePanel.Get()) panel->alpha = 1.0f;
    page->transform()->localPosition = {};
    page->ConfigureMap(manager_.get(), TurfWarManager(kTurfWarKind), TurfWarManager(kRacerShowdownKind),
                       manager_->GetCurrentCityIndex());
  }
  for (const int32_t type : {kTurfWarKind, kRacerShowdownKind}) {
    VCTurfWarLoginSource* turfWar = TurfWarManager(type);
    if (turfWar && turfWar->NeedsLeaderboardUpdate()) turfWar->LoadTeamLeaderboards();
  }
}

// The selector holds a plain pointer to the manager as its data source, so that is cleared before
// the manager is freed. Cleanup runs while the view's members still exist, and freeing the manager
// is what turns the weak click callbacks into no-ops.
void WorldMapView::OnDestroy() {
  resizeToken_.Reset();
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  if (UIScrollCycler* selector = Selector.Get()) selector->DataSourceDelegate = nullptr;
  if (manager_) manager_->Cleanup();
  manager_.reset();
  JUVBaseOverlayView::OnDestroy();
}

void WorldMapView::ViewWillDisappear(bool animated) {
  JUVBaseOverlayView::ViewWillDisappear(animated);
  if (CityMapView* page = GetCurrentCityMapView()) page->CleanupMagBG();
}

void WorldMapView::SetNumberOfPages(int32_t pages) {
  if (PageControl* pager = Pager.Get()) pager->SetNumberOfPages(pages);
}

void WorldMapView::SetCurrentPage(int32_t page) {
  if (PageControl* pager = Pager.Get()) pager->SetCurrentPage(page);
}

CityMapView* WorldMapView::GetCurrentCityMapView() const { return page_.Get(); }
WorldMapSideBarView* WorldMapView::GetSideBar() const { return sideBar_.Get(); }

// Hides the arrow that would lead past either end. With six cities, index 0 shows only next and
// index 5 only previous. Without a manager the count is 0, so next is hidden.
void WorldMapView::SetArrowParents(int32_t cityIndex) {
  const int32_t cities = manager_ ? manager_->GetTotalNumberOfCities() : 0;
  UIUtilities::SetActive(ParentOf(PreviousArrow.Get()), cityIndex > 0);
  UIUtilities::SetActive(ParentOf(NextArrow.Get()), cityIndex < cities - 1);
}

void WorldMapView::LoadCityView(int32_t cityIndex, bool fromRight) {
  if (!GetCurrentCityMapView()) {
    SetArrowParents(cityIndex);
    CityMapView* page = CreateCityMapView(cityIndex);
    if (page) {
      if (UIPanel* panel = page->PagePanel.Get()) panel->alpha = 1.0f;
    }
    if (manager_) manager_->OnMapLoaded();
    return;
  }
  // A request during a transition is dropped and not queued. The flag is raised before the
  // coroutine starts, so a second call in the same frame is refused as well.
  if (animating_) return;
  animating_ = true;
  StartCoroutine(TransitionToCity(cityIndex, fromRight));
}

// Runs in three stages: fade out and destroy the old page, build the new one off screen, then
// slide and fade it in. Buttons are disabled on the page in motion, and each way out of the
// coroutine's body clears animating_.
Coroutine WorldMapView::TransitionToCity(int32_t cityIndex, bool fromRight) {
  if (CityMapView* old = GetCurrentCityMapView()) {
    old->ToggleButtonsEnabled(false);
    while (true) {
      UIPanel* panel = old->PagePanel.Get();
      if (!panel || panel->alpha <= 0.001f) break;
      // The fade is scaled by frame time, so a full one takes a quarter of a second: about 15
      // frames at 60 frames a second.
      panel->alpha -= Time::deltaTime() / kFadeSeconds;
      co_await WaitForEndOfFrame();
    }
    GameObject::Destroy(old->gameObject());
  }
  // Emptied before the new page is made, so if that fails the view reports no page and the next
  // LoadCityView builds one directly.
  page_ = {};
  SetArrowParents(cityIndex);
  CityMapView* page = CreateCityMapView(cityIndex);
  if (!page) {
    // Left set, the flag would block every later page change.
    animating_ = false;
    co_return;
  }
  // The page may be destroyed while the coroutine waits, so after each wait it is looked up again
  // through the handle.
  const Handle<CityMapView> handle = ObjectMap::HandleOf(page);
  page->ToggleButtonsEnabled(false);
  if (manager_) manager_->OnMapLoaded();
  if (UIPanel* panel = page->PagePanel.Get()) panel->alpha = 0.0f;
  // Half the screen plus half the page puts the page's near edge exactly on the screen's edge. For
  // a 1920 screen and a 1600 page, x is 1760, and 1760 - 800 = 960 is half the screen.
  const float x = (Nav().GetScreenDimensions().x + UIUtilities::GetRelativeSize(page->transform()).x) / 2.0f;
  const Vector3 start{fromRight ? x : -x, 0.0f, 0.0f};
  page->transform()->localPosition = start;
  co_await WaitForEndOfFrame();
  co_await WaitForEndOfFrame();
  float t = 0.0f;
  while (CityMapView* shown = handle.Get()) {
    if (shown->transform()->localPosition.magnitude() <= 1.0f) break;
    // At speed 4, t reaches 1 after 0.25 seconds, the same as the fade, so both end together.
    // Starting from x 1760, the page is at 880 after 0.125 seconds.
    t += kSlideSpeed * Time::deltaTime();
    shown->transform()->localPosition = Vector3::Lerp(start, {}, t);
    if (UIPanel* panel = shown->PagePanel.Get()) panel->alpha += Time::deltaTime() / kFadeSeconds;
    co_await WaitForEndOfFrame();
  }
  // The loop stops within one unit of the centre, so the exact position and full alpha are set
  // here before the buttons work again.
  if (CityMapView* shown = handle.Get()) {
    if (UIPanel* panel = shown->PagePanel.Get()) panel->alpha = 1.0f;
    shown->transform()->localPosition = {};
    shown->ToggleButtonsEnabled(true);
  }
  animating_ = false;
}

CityMapView* WorldMapView::CreateCityMapView(int32_t cityIndex) {
  const std::string path = std::string(WorldMapTexts::CityMapPrefabPrefix) + std::to_string(cityIndex);
  CityMapView* page = InstantiateUnder<CityMapView>(path, CityPageContainer.Get(), "city page");
  if (!page) return nullptr;
  // The handle is stored before the page is configured, so code reached from there already gets
  // the new page from GetCurrentCityMapView.
  page_ = ObjectMap::HandleOf(page);
  page->HookupButtonCallBacks(manager_.get());
  page->ConfigureMap(manager_.get(), TurfWarManager(kTurfWarKind), TurfWarManager(kRacerShowdownKind),
                     cityIndex);
  return page;
}

// The old bar is destroyed first, so a failure leaves no side bar and an empty path. The path is
// filled only on success. Pointers to the previous bar must not be used after this call.
WorldMapSideBarView* WorldMapView::AddSideBarToWorldMap(const std::string& prefabPath) {
  if (WorldMapSideBarView* old = sideBar_.Get()) GameObject::Destroy(old->gameObject());
  sideBar_ = {};
  sideBarPath_.clear();
  WorldMapSideBarView* bar = InstantiateUnder<WorldMapSideBarView>(prefabPath, SideBarContainer.Get(), "side bar");
  if (!bar) return nullptr;
  sideBar_ = ObjectMap::HandleOf(bar);
  sideBarPath_ = prefabPath;
  return bar;
}

// The page dots and arrows follow the city buttons here; use the four-argument form to set them
// apart.
void WorldMapView::ToggleMapAccessoryVisibility(bool cityButtons, bool sideBar, bool selector) {
  ToggleMapAccessoryVisibility(cityButtons, sideBar, selector, cityButtons);
}

void WorldMapView::ToggleMapAccessoryVisibility(bool cityButtons, bool sideBar, bool selector, bool pager) {
  UIUtilities::SetActive(SideBarContainer.Get(), sideBar);
  UIUtilities::SetActive(SelectorParent.Get(), selector);
  if (PageControl* control = Pager.Get()) {
    if (Transform* parent = control->transform()->parent()) parent->gameObject()->SetActive(pager);
  }
  UIUtilities::SetActive(ParentOf(PreviousArrow.Get()), pager);
  UIUtilities::SetActive(ParentOf(NextArrow.Get()), pager);
  if (CityMapView* page = GetCurrentCityMapView()) page->ToggleParentButtonVisibility(cityButtons);
}

// Shows the selector and shortens the arrows to make room for it. At a screen height of 1080 the
// length is 850, the same as ResizeScrollingPanel gives for a filled selector, but here the row
// count is not consulted.
void WorldMapView::ShowTurfWarCycler() {
  UIUtilities::SetActive(SelectorParent.Get(), true);
  if (UIScrollCycler* selector = Selector.Get()) selector->RefreshCycler();
  if (UITable* layout = SelectorLayout.Get()) layout->repositionNow = true;
  SetArrowLengths(Nav().GetScreenDimensions().y - kArrowMargin - kSelectorHeight, kSelectorHeight);
}

// Undoes ShowTurfWarCycler: the arrow length returns to 950 on a 1080 screen and the next arrow's
// background goes back to y 0.
void WorldMapView::HideTurfWarCycler() {
  if (UIScrollCycler* selector = Selector.Get()) selector->CleanUp();
  UIUtilities::SetActive(SelectorParent.Get(), false);
  SetArrowLengths(Nav().GetScreenDimensions().y - kArrowMargin, 0.0f);
}
