/*
 * Shows a list of recent racers and narrows it as the player searches. LoadWithData takes the
 * racers and texts from the navigation data and then calls ViewDidLoad, which fills the header and
 * reloads the list. The list cycler pulls its rows back through NumberOfViews, CreateView and
 * ConfigureViewAtIndex, which read shownRacers only. A search rebuilds shownRacers from the
 * untouched allRacers, so each change to it has to be followed by a reload and a new check of the
 * scroll tabs.
 */
#include "social/profile/racer_scroll_view_controller.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_widget.h"
#include "model/recent_racer.h"
#include "foundation/juv_log.h"
#include "engine/ui/ui_scroll_view.h"
#include "social/profile/profile_texts.h"
#include "social/profile/racer_rows.h"
#include "ui/navigation_commander.h"
#include "ui/widgets/ui_drag_button.h"
#include "ui/widgets/ui_scroll_tabs.h"

namespace {

// The scroll tabs are this much narrower than the screen is high.
constexpr float kTabsInset = 302.0f;

// The root locale keeps the result independent of the device's language: under Turkish rules "I"
// would become a dotless letter and "ID" would no longer match "id".
std::string Lower(const std::string& text) {
  std::string out;
  icu::UnicodeString::fromUTF8(text).toLower(icu::Locale::getRoot()).toUTF8String(out);
  return out;
}

// Absent, non-string and empty values all count as nothing given, which lets the caller keep the
// text it already has.
std::optional<std::string> NonEmptyText(const NavigationData& data, const char* key) {
  if (!data.is_object()) return std::nullopt;
  const auto it = data.find(key);
  if (it == data.end() || !it->is_string() || it->get<std::string>().empty()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

// The racer lists and the resize token are left out on purpose of the copy: it starts without
// racers and registers its own resize listener in GetUIComponents.
RacerScrollViewController::RacerScrollViewController(const RacerScrollViewController& other)
    : JUVBaseModalController(other),
      HeaderBarSearchDelegate(other),
      IUIScrollCyclerDataSource(other),
      title(other.title),
      subtitle(other.subtitle),
      headerBar(other.headerBar),
      listCycler(other.listCycler),
      scrollTabs(other.scrollTabs) {}

void RacerScrollViewController::RemapReferences(const ObjectMap& map) {
  JUVBaseModalController::RemapReferences(map);
  headerBar = map.Map(headerBar);
  listCycler = map.Map(listCycler);
  scrollTabs = map.Map(scrollTabs);
}

void RacerScrollViewController::GetUIComponents() {
  JUVBaseModalController::GetUIComponents();
  const Handle<RacerScrollViewController> self = ObjectMap::HandleOf(this);
  if (GenericBlackHeaderBar* bar = headerBar.Get()) {
    if (!bar->componentsLoaded()) bar->GetUIComponents();
    bar->SetBackButtonCallback([self](UIEventButton*) {
      if (RacerScrollViewController* screen = self.Get()) screen->OnBack();
    });
    bar->SetCloseButtonCallback([self](UIEventButton*) {
      if (RacerScrollViewController* screen = self.Get()) screen->OnClose();
    });
  }
  if (UIScrollCycler* list = listCycler.Get()) {
    // The source is set before the list is initialised; while no racers are loaded, NumberOfViews
    // answers 0.
    list->DataSourceDelegate = this;
    list->Initialize();
  }
  ResizePanels();
  resizeToken_ = UICamera::AddScreenResizeListener([self] {
    if (RacerScrollViewController* screen = self.Get()) screen->ResizePanels();
  });
}

void RacerScrollViewController::ResizePanels() { ResizeSocialList(listCycler.Get(), scrollTabs.Get()); }

void ResizeSocialList(UIScrollCycler* list, UIScrollTabs* tabs) {
  const Vector2 screen = NavigationCommander::SharedInstance().GetScreenDimensions();
  if (list) {
    const UIScrollView* view = list->GetScrollView();
    const UIPanel* panel = view ? view->gameObject()->GetComponent<UIPanel>() : nullptr;
    // The present clip height is handed back so that only the width changes; without a panel the
    // full screen height is used.
    list->SetPanelDimensions({screen.x, panel ? panel->baseClipRegion.w : screen.y});
  }
  if (!tabs) return;
  // The cast drops the fraction: a screen height of 1080 gives 778, and 750.5 gives 448. Each
  // button keeps its own height.
  const float width = static_cast<float>(static_cast<int>(screen.y - kTabsInset));
  for (Component* button : {static_cast<Component*>(tabs->forwardButton.Get()),
                            static_cast<Component*>(tabs->backButton.Get())}) {
    UIWidget* widget = button ? button->gameObject()->GetComponent<UIWidget>() : nullptr;
    if (widget) widget->SetDimensions(width, static_cast<float>(widget->height()));
  }
}

void RacerScrollViewController::LoadWithData(const NavigationData& data) {
  GenericBlackHeaderBar* bar = headerBar.Get();
  if (bar) bar->set_ShowBackButton(true);
  if (auto racers = data.Object<Racers>(ProfileTexts::RacerListKey)) {
    allRacers = *racers;
    shownRacers = *racers;
  } else if (data.Objects.Contains(ProfileTexts::RacerListKey)) {
    JUVLog::Warning("RacerScrollViewController: the racer list is of another type; no racers shown");
  }
  if (auto text = NonEmptyText(data, ProfileTexts::RacerListTitleKey)) {
    title = *text;
    if (bar) bar->set_TitleString(title);
  }
  if (auto text = NonEmptyText(data, ProfileTexts::RacerListSubtitleKey)) {
    subtitle = *text;
    if (bar) bar->set_SubtitleString(subtitle);
  }
  ViewDidLoad();
}

void RacerScrollViewController::ViewDidLoad() {
  JUVBaseModalController::ViewDidLoad();
  if (GenericBlackHeaderBar* bar = headerBar.Get()) {
    bar->set_ShowBackButton(true);
    bar->set_ShowSearchBox(true);
    bar->set_TitleString(title);
    bar->SearchDelegate = this;
  }
  if (UIScrollCycler* list = listCycler.Get()) list->ReloadData();
  CheckToShowScrollTabs();
  UIScrollCycler* list = listCycler.Get();
  const UIScrollView* view = list ? list->GetScrollView() : nullptr;
  const UIPanel* listPanel = view ? view->gameObject()->GetComponent<UIPanel>() : nullptr;
  UIScrollTabs* tabs = scrollTabs.Get();
  if (tabs && listPanel) {
    if (UIPanel* panel = tabs->tabsPanel.Get()) {
      // One above the list's depth, so the tabs draw over the rows: a list at depth 5 puts them at
      // 6.
      panel->depth = listPanel->depth + 1;
      panel->SetDirty();
    }
  }
}

void RacerScrollViewController::OnDestroy() {
  resizeToken_ = {};
  // The delegate is cleared only while it is still this screen, so a successor that has already
  // taken over the bar keeps its search.
  if (GenericBlackHeaderBar* bar = headerBar.Get(); bar && bar->SearchDelegate == this) bar->SearchDelegate = nullptr;
  JUVBaseModalController::OnDestroy();
}

void RacerScrollViewController::SearchWithString(const std::string& text) {
  if (!allRacers || allRacers->empty()) return;
  // Filtering starts from the full list each time, so deleting a letter brings racers back. Empty
  // text bypasses the filter, which would drop racers without a name.
  shownRacers = text.empty() ? *allRacers : FilterRecentRacers(text);
  if (UIScrollCycler* list = listCycler.Get()) list->ReloadData();
  CheckToShowScrollTabs();
}

RacerScrollViewController::Racers RacerScrollViewController::FilterRecentRacers(const std::string& text) const {
  Racers found;
  if (!allRacers) return found;
  const std::string wanted = Lower(text);
  for (const auto& racer : *allRacers) {
    // Matches anywhere in the name, ignoring case: "AN" finds both "Andy" and "Ivan". Null entries
    // and nameless racers never match.
    if (racer && racer->Username && Lower(*racer->Username).find(wanted) != std::string::npos) {
      found.push_back(racer);
    }
  }
  return found;
}

void RacerScrollViewController::CheckToShowScrollTabs() {
  UIScrollTabs* tabs = scrollTabs.Get();
  if (!tabs) return;
  const bool any = shownRacers && !shownRacers->empty();
  if (any) tabs->CheckToShowScrollTabs();
  tabs->gameObject()->SetActive(any);
}

int RacerScrollViewController::NumberOfViews() {
  return shownRacers ? static_cast<int>(shownRacers->size()) : 0;
}

Transform* RacerScrollViewController::CreateView() {
  auto* row = NavigationCommander::SharedInstance().UIViewFromClassName<RacerScrollItemView>(
      ProfileTexts::RacerScrollItemViewClass);
  return row ? row->transform() : nullptr;
}

void RacerScrollViewController::ConfigureViewAtIndex(int index, Transform* view) {
  // With three racers only indexes 0 to 2 pass; any other leaves the view as it was.
  if (!view || !shownRacers || index < 0 || index >= static_cast<int>(shownRacers->size())) return;
  if (auto* row = view->gameObject()->GetComponent<RacerScrollItemView>()) {
    row->SetupViewForRecentRacer((*shownRacers)[static_cast<size_t>(index)], false);
  }
}
