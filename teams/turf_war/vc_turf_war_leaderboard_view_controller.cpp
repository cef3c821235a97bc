/*
 * Builds the rows of a city's prize and rank lists and runs the screen around them, where two tabs
 * share one table. LoadWithData takes the manager, event and city and has the two data sources
 * copy the cached tiers and scores; ViewDidLoad then fills the labels and shows the first tab.
 * ShowTab clears both sources before it loads one, so the table holds the rows of a single tab.
 * Notifications go another way: they redo the action area through ConfigureView or show the
 * checking indicator. OnDestroy has to clear the table while the sources still exist.
 */
#include "teams/turf_war/vc_turf_war_leaderboard_view_controller.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

#include "app/loading/loading_screen_texts.h"
#include "app/loading/loading_unity_overlay_view.h"
#include "app/unity/scene_load_configs.h"
#include "engine/layer_mask.h"
#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "model/city_ownership.h"
#include "model/inventory_item.h"
#include "model/turf_war.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_car_list_rules.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_manager.h"
#include "teams/turf_war/turf_war_leaderboard_texts.h"
#include "teams/turf_war/turf_war_screen_parts.h"
#include "teams/turf_war/turf_war_text_helpers.h"
#include "teams/turf_war/turf_war_texts.h"
#include "teams/turf_war/vc_turf_war_claim_handler.h"
#include "teams/turf_war/vc_turf_war_event_store.h"
#include "teams/turf_war/vc_turf_war_leaderboard_cells.h"
#include "teams/turf_war/vc_turf_war_manager.h"
#include "teams/turf_war/vc_turf_war_notifications.h"
#include "ui/display/image_views.h"
#include "ui/widgets/ui_event_button.h"

namespace {

const Color kTabSelectedTint = Color::white();
const Color kTabOtherTint{0.5f, 0.5f, 0.5f, 1.0f};

// A width or height of the UI as a whole number of units: NaN gives 0, the rest is clamped.
int ClampedUnits(float value) {
  // NaN must go first: std::clamp would hand it back unchanged, and converting NaN to int is
  // undefined.
  if (std::isnan(value)) return 0;
  // Half of the int maximum turns into exactly 2^30 as a float, which fits an int again; the full
  // maximum would round up to 2^31 and overflow the conversion. So -12.5 gives 0 and 640.9 gives
  // 640.
  return static_cast<int>(std::clamp(value, 0.0f, static_cast<float>(std::numeric_limits<int>::max() / 2)));
}

using TurfWarScreenParts::PlayerHasTeam;
using TurfWarScreenParts::SetActive;
using TurfWarScreenParts::SetText;

// The result can be null. The callers here copy the list or pass the pointer straight on; none
// keeps it.
const VCTurfWarEventStore::NodeList* CachedNodes(const TurfWarEvent& event, const TurfWarCity& city) {
  return TurfWarScreenParts::CachedPrizeBoard(event.TurfWarEventID, city.TurfWarCityID);
}

// Negative sizes become 0, which happens when a margin is taken from a list narrower than that
// margin. An object that is null or has no widget is left as it is.
void SizeWidget(GameObject* object, int width, int height) {
  if (UIWidget* widget = object ? object->GetComponent<UIWidget>() : nullptr) {
    widget->SetDimensions(static_cast<float>(std::max(0, width)), static_cast<float>(std::max(0, height)));
  }
}
int WidgetHeight(GameObject* object) {
  const UIWidget* widget = object ? object->GetComponent<UIWidget>() : nullptr;
  return widget ? widget->height() : 0;
}

// Both states get the same tint, so the colour tells which tab is shown even after a press has
// changed the button's state.
void TintTab(UIEventButton* tab, Color tint, bool selected) {
  if (!tab) return;
  tab->SetBackgroundColorForState(tint, UIControlState::Normal);
  tab->SetBackgroundColorForState(tint, UIControlState::Selected);
  tab->SetSelected(selected);
}

}  // namespace

// ---- Rows ----------------------------------------------------------------------------------------

VCTurfWarLeaderboardRows::VCTurfWarLeaderboardRows(VCTurfWarManager* manager)
    : manager_(manager), separatorPrefab_(Resources::Load(TurfWarLeaderboardTexts::kSeparatorPrefab)) {
  // Only a warning: AddRow then builds the rows without separators.
  if (!separatorPrefab_) JUVLog::Warning(std::string("VCTurfWarLeaderboard: no separator prefab at ") + TurfWarLeaderboardTexts::kSeparatorPrefab);
}

// The container has no parent until AddRow places it, but its handle goes into rows_ here, so
// DestroyRows can find it from the start.
GameObject* VCTurfWarLeaderboardRows::MakeContainer(int index) {
  char name[16];
  std::snprintf(name, sizeof name, TurfWarLeaderboardTexts::kRowNameFormat, index);
  GameObject* container = GameObject::Create(name);
  const int32_t layer = LayerMask::NameToLayer(TurfWarLeaderboardTexts::kRowLayer);
  // An unknown layer name gives a negative number; the container then keeps the layer it was
  // created with.
  if (layer >= 0) container->SetLayer(layer);
  auto* widget = container->AddComponent<UIWidget>();
  widget->pivot = UIPivot::TopLeft;
  rows_.push_back(container->handle());
  return container;
}

// The container takes its size from the cell's frame; the width argument serves the separator
// alone. The separator becomes a sibling that follows its row in the table, not a child of the
// row.
void VCTurfWarLeaderboardRows::AddRow(UITable& table, GameObject& container, const CGRect& frame, int index,
                                      int width) {
  SizeWidget(&container, ClampedUnits(static_cast<float>(frame.Size.Width)),
             ClampedUnits(static_cast<float>(frame.Size.Height)));
  container.transform()->SetParent(table.transform(), false);
  container.transform()->localPosition = Vector3::zero();
  container.transform()->localScale = Vector3::one();
  if (!separatorPrefab_) return;
  GameObject* separator = GameObject::Instantiate(separatorPrefab_, table.transform());
  char name[16];
  std::snprintf(name, sizeof name, TurfWarLeaderboardTexts::kRowNameFormat, index);
  // The suffix does more than name the object: UpdateItemsDimensions recognises separators by it.
  separator->SetName(std::string(name) + TurfWarLeaderboardTexts::kSeparatorSuffix);
  separator->transform()->localPosition = Vector3::zero();
  separator->transform()->localScale = Vector3::one();
  SizeWidget(separator, width - TurfWarLeaderboardTexts::kRowMargin, WidgetHeight(separator));
  // Separators share rows_ with the containers, so resizing and destroying cover both.
  rows_.push_back(separator->handle());
}

// Fits existing rows to a new list width without rebuilding them. Heights stay as they are; a
// container passes its new size on to the cell inside it.
void VCTurfWarLeaderboardRows::UpdateItemsDimensions(int width) {
  for (const Handle<GameObject>& row : rows_) {
    GameObject* object = row.Get();
    // A handle is empty once its object has been destroyed elsewhere.
    if (!object) continue;
    const int height = WidgetHeight(object);
    SizeWidget(object, width - TurfWarLeaderboardTexts::kRowMargin, height);
    if (object->name().find(TurfWarLeaderboardTexts::kSeparatorSuffix) != std::string::npos) continue;
    if (object->transform()->childCount() > 0) {
      // Child 0 is the cell, since LoadTable puts nothing else into a container.
      SizeWidget(object->transform()->GetChild(0)->gameObject(), width - TurfWarLeaderboardTexts::kRowMargin, height);
    }
  }
}

// Detaching first takes the old rows out of the table at once, so the next Reposition cannot lay
// them out, whenever Destroy takes effect. It detaches every child, including the results header,
// which is not in rows_ and therefore survives; ShowTab attaches it again.
void VCTurfWarLeaderboardRows::DestroyRows(UITable& table) {
  table.transform()->DetachChildren();
  for (const Handle<GameObject>& row : rows_) {
    if (GameObject* object = row.Get()) GameObject::Destroy(object);
  }
  rows_.clear();
}

// ---- Prizes --------------------------------------------------------------------------------------

VCTurfWarLeaderboardPrizesDataSource::VCTurfWarLeaderboardPrizesDataSource(VCTurfWarManager* manager)
    : VCTurfWarLeaderboardRows(manager) {}

void VCTurfWarLeaderboardPrizesDataSource::LoadRewardsForTurfWarCity(const TurfWarEvent& event,
                                                                   std::shared_ptr<TurfWarCity> city) {
  city_ = std::move(city);
  // Reset before the city is checked, so that a null city or an uncached board leaves an empty
  // list and not the tiers of the city before.
  nodes_.reset();
  if (!city_) return;
  // Copies the list but not the tiers: the nodes are still the ones the cache holds, which is why
  // ClearTable has to tidy them.
  if (const auto* nodes = CachedNodes(event, *city_)) nodes_ = std::make_shared<const NodeList>(*nodes);
}

// Asks each node's own factory for a cell and wraps it in a container. The index counts only rows
// really made, so if the second of three tiers is null, the other two are named with 0 and 1.
void VCTurfWarLeaderboardPrizesDataSource::LoadTable(UITable& table, int width) {
  if (!nodes_ || !city_) return;
  int index = 0;
  for (const auto& node : *nodes_) {
    if (!node) continue;
    const auto& factory = node->DisplayFactory();
    const Handle<UIView> cell = factory ? factory->CreateTableCellWithNodeForCity(*node, manager_, *city_) : Handle<UIView>();
    UIView* view = cell.Get();
    // Checked before MakeContainer, so a tier without a cell leaves no empty row behind.
    if (!view) {
      JUVLog::Warning("VCTurfWarLeaderboardPrizesDataSource: a prize tier without a cell is left out");
      continue;
    }
    GameObject* container = MakeContainer(index);
    // Read before the cell is stretched to the list width; AddRow sizes the container by this same
    // frame.
    const CGRect frame = view->get_Frame();
    SizeWidget(view->gameObject(), width, ClampedUnits(static_cast<float>(frame.Size.Height)));
    view->transform()->SetParent(container->transform(), false);
    view->transform()->localPosition = {0.0f, TurfWarLeaderboardTexts::kPrizeCellTop, 0.0f};
    view->transform()->localScale = Vector3::one();
    AddRow(table, *container, frame, index, width);
    ++index;
  }
}

// The cells go away with their containers, while the nodes live on in the cache. Each node must
// therefore forget its cell here, or it would still refer to a destroyed one when the list is next
// loaded.
void VCTurfWarLeaderboardPrizesDataSource::ClearTable(UITable& table) {
  if (nodes_) {
    for (const auto& node : *nodes_) {
      if (node) node->SetDisplayView({});
    }
  }
  DestroyRows(table);
}

// ---- Ranking -------------------------------------------------------------------------------------

VCTurfWarLeaderboardRankingDataSource::VCTurfWarLeaderboardRankingDataSource(VCTurfWarManager* manager)
    : VCTurfWarLeaderboardRows(manager), rankingCellPrefab_(Resources::Load(TurfWarLeaderboardTexts::kRankingCellPrefab)) {
  if (!rankingCellPrefab_) {
    JUVLog::Warning(std::string("VCTurfWarLeaderboard: no ranking cell prefab at ") + TurfWarLeaderboardTexts::kRankingCellPrefab);
  }
}

// Takes a copy of the cached scores, found by a key made of the event and city ids. With nothing
// cached, scores_ stays null and LoadTable adds no rows.
void VCTurfWarLeaderboardRankingDataSource::LoadRankingsForTurfWarCity(const TurfWarEvent& event,
                                                                     const TurfWarCity& city) {
  scores_.reset();
  const auto& cache = VCTurfWarEventStore::SharedInstance().TeamLeaderboards;
  const auto found = cache.find(VCTurfWarEventStore::GenerateEventID(event.TurfWarEventID, city.TurfWarCityID));
  if (found != cache.end()) scores_ = std::make_shared<const ScoreList>(found->second);
}

void VCTurfWarLeaderboardRankingDataSource::LoadTable(UITable& table, int width) {
  if (!scores_ || !rankingCellPrefab_) return;
  int index = 0;
  for (const auto& score : *scores_) {
    if (!score) continue;
    GameObject* container = MakeContainer(index);
    // Created directly inside its container, unlike a prize cell, which the factory makes first
    // and LoadTable then moves.
    GameObject* made = GameObject::Instantiate(rankingCellPrefab_, container->transform());
    auto* cell = made->GetComponent<VCTurfWarLeaderboardTableRankingViewCell>();
    // A prefab without the cell component still gives a row, of the fixed fallback size, but its
    // texts are not filled in.
    const CGRect frame = cell ? cell->get_Frame() : CGRect(0, 0, TurfWarLeaderboardTexts::kRankingCellWidth, TurfWarLeaderboardTexts::kRankingCellHeight);
    SizeWidget(made, width, ClampedUnits(static_cast<float>(frame.Size.Height)));
    made->transform()->localPosition = Vector3::zero();
    made->transform()->localScale = Vector3::one();
    // Ranks beyond 32 bits show as the nearest 32-bit rank.
    const auto rank = static_cast<int32_t>(std::clamp<int64_t>(score->Rank, std::numeric_limits<int32_t>::min(),
                                                               std::numeric_limits<int32_t>::max()));
    if (cell) {
      // A missing team id or name is passed as an empty string. The width has the same margin
      // taken off that UpdateItemsDimensions uses.
      cell->SetUpRankingCell(score->TeamID.value_or(""), score->TeamName.value_or(""), rank, score->Score,
                             static_cast<float>(width - TurfWarLeaderboardTexts::kRowMargin));
    }
    AddRow(table, *container, frame, index, width);
    ++index;
  }
}

// Scores hold no reference to their cells, so destroying the rows is enough here.
void VCTurfWarLeaderboardRankingDataSource::ClearTable(UITable& table) { DestroyRows(table); }

// ---- Screen --------------------------------------------------------------------------------------

VCTurfWarLeaderboardViewController::~VCTurfWarLeaderboardViewController() {
  // OnDestroy removes the observer too; repeating it here covers a screen deleted without that
  // call, which would otherwise leave the centre with a dangling pointer.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
}

// Finds the parts by path under the screen's root and binds the buttons. A path that is not found
// leaves its handle empty instead of failing here.
void VCTurfWarLeaderboardViewController::GetUIComponents() {
  JUVBaseModalController::GetUIComponents();
  Transform* root = transform();
  const auto part = [root](const std::string& path) -> GameObject* {
    Transform* found = root->Find(path);
    return found ? found->gameObject() : nullptr;
  };
  const auto object = [&](const char* path) {
    GameObject* found = part(path);
    return found ? found->handle() : Handle<GameObject>();
  };
  // The component of type C on the part at the path.
  const auto find = [&]<class C>(const std::string& path, Handle<C>& into) {
    GameObject* found = part(path);
    into = ObjectMap::HandleOf(found ? found->GetComponent<C>() : nullptr);
  };
  find(TurfWarLeaderboardTexts::kCloseButton, CloseButton);
  find(TurfWarLeaderboardTexts::kPrizesTab, PrizesTab);
  find(TurfWarLeaderboardTexts::kRankingTab, RankingTab);
  PrizesHeader = object(TurfWarLeaderboardTexts::kPrizesHeader);
  RankingHeader = object(TurfWarLeaderboardTexts::kRankingHeader);
  NormalHeader = object(TurfWarLeaderboardTexts::kNormalHeader);
  PreviousResultsElement = object(TurfWarLeaderboardTexts::kPreviousResults);
  find(TurfWarLeaderboardTexts::kDateLabel, DateLabel);
  find(TurfWarLeaderboardTexts::kListPanel, ListPanel);
  find(TurfWarLeaderboardTexts::kScrollView, ScrollView);
  // Recorded before anything has scrolled; ResetScroll brings the list back to this position.
  if (UIScrollView* scroll = ScrollView.Get()) scrollOrigin_ = scroll->transform()->localPosition;
  find(TurfWarLeaderboardTexts::kTable, Table);
  find(TurfWarLeaderboardTexts::kTitleLabel, TitleLabel);
  find(TurfWarLeaderboardTexts::kPerkLabel, PerkLabel);
  find(TurfWarLeaderboardTexts::kOwnerLabel, OwnerLabel);
  find(TurfWarLeaderboardTexts::kOwnerAvatar, OwnerAvatar);
  find(TurfWarLeaderboardTexts::kGrandPrizeImage, GrandPrizeImage);
  find(TurfWarLeaderboardTexts::kSeePrizeCarButton, SeePrizeCarButton);
  // The action buttons have the same name and differ by the group they sit in. That group is the
  // button's parent, which DisableButtons and ShowAction switch off and on.
  const std::string button = std::string("/") + TurfWarTexts::kActionButtonName;
  find(TurfWarTexts::kJoinTeamGroup + button, JoinTeamButton);
  find(TurfWarTexts::kIneligibleGroup + button, IneligibleButton);
  find(TurfWarTexts::kRaceGroup + button, RaceButton);
  find(TurfWarTexts::kClaimGroup + button, ClaimButton);
  CheckingIndicator = object(TurfWarTexts::kCheckingIndicator);
  CalculatingIndicator = object(TurfWarTexts::kCalculatingIndicator);
  NoActionElement = object(TurfWarTexts::kNoAction);

  // Comes after ListPanel has been found, because it sets the panel's clip size, and before any
  // tab is shown, because ShowTab builds its rows with the listWidth_ set here.
  ResizePanel();
  // The weak pointer expires with the screen, so a resize reported later does not touch a deleted
  // object.
  resizeToken_ = NavigationCommander::SharedInstance().AddOnScreenResized([alive = std::weak_ptr<bool>(alive_), this] {
    if (alive.lock()) ResizePanel();
  });
  Handle<VCTurfWarLeaderboardViewController> self = ObjectMap::HandleOf(this);
  const auto bind = [&self](const Handle<UIEventButton>& target, void (VCTurfWarLeaderboardViewController::*handler)()) {
    if (UIEventButton* b = target.Get()) {
      // Captures a handle and not the bare pointer: it resolves to null once the screen is gone,
      // and a late click then does nothing.
      b->OnClickCallback.Add([self, handler](UIEventButton*) {
        if (auto* screen = self.Get()) (screen->*handler)();
      });
    }
  };
  bind(CloseButton, &VCTurfWarLeaderboardViewController::OnClose);
  bind(PrizesTab, &VCTurfWarLeaderboardViewController::OnPrizes);
  bind(RankingTab, &VCTurfWarLeaderboardViewController::OnRanking);
  bind(SeePrizeCarButton, &VCTurfWarLeaderboardViewController::SeePrizeCarClicked);
  bind(JoinTeamButton, &VCTurfWarLeaderboardViewController::OnJoinTeam);
  bind(RaceButton, &VCTurfWarLeaderboardViewController::OnRace);
  bind(ClaimButton, &VCTurfWarLeaderboardViewController::OnClaim);
  // Bound separately because its handler needs the clicked button, while those given to bind take
  // no argument.
  if (UIEventButton* b = IneligibleButton.Get()) {
    b->OnClickCallback.Add([self](UIEventButton* sender) {
      if (auto* screen = self.Get()) screen->OnInelgibleCar(sender);
    });
  }
  TintTab(RankingTab.Get(), kTabOtherTint, false);
  SetActive(RankingHeader, false);
}

// The flag keeps a second call from registering the handlers twice; OnDestroy clears it along with
// the registrations.
void VCTurfWarLeaderboardViewController::Initialize() {
  if (observing_) return;
  observing_ = true;
  auto& center = NSNotificationCenter::DefaultCenter();
  for (const char* name : {TurfWarNotifications::CalculatingResults, TurfWarNotifications::CityLeaderboardLoaded,
                           TurfWarNotifications::CarEligible, TurfWarNotifications::CarIneligible,
                           TurfWarNotifications::TeamPrizeClaimed, TurfWarNotifications::PrizesLoaded}) {
    center.AddObserver<&VCTurfWarLeaderboardViewController::TurfWarUpdate>(this, name);
  }
  // Has its own handler because it only adds the checking indicator. The next ConfigureView hides
  // that again through DisableButtons.
  center.AddObserver<&VCTurfWarLeaderboardViewController::CheckCarEligibility>(
      this, TurfWarNotifications::CarCheckingEligibility);
}

// Reads the navigation data, in which a part may be missing or of the wrong type. The sources are
// filled only when both the event and the city are known.
void VCTurfWarLeaderboardViewController::LoadWithData(const NavigationData& data) {
  manager_ = data.Object<VCTurfWarManager>(TurfWarLeaderboardTexts::kManagerDataKey);
  event_ = data.Object<TurfWarEvent>(TurfWarLeaderboardTexts::kEventDataKey);
  int32_t cityID = -1;
  if (data.is_object()) {
    const auto city = data.find(TurfWarLeaderboardTexts::kCityDataKey);
    if (city != data.end() && city->is_number_integer()) {
      const auto id = city->get<int64_t>();
      // Without the range check an id of 4,294,967,297 would be cut down to 1 and open another
      // city; now it stays -1, meaning no city.
      if (id >= std::numeric_limits<int32_t>::min() && id <= std::numeric_limits<int32_t>::max()) {
        cityID = static_cast<int32_t>(id);
      }
    }
    const auto previous = data.find(TurfWarLeaderboardTexts::kPreviousEventDataKey);
    // A missing or non-boolean value leaves the flag as it was.
    if (previous != data.end() && previous->is_boolean()) previousResults_ = previous->get<bool>();
  }
  city_ = cityID >= 0 ? StaticDataManager::SharedInstance().GetTurfWarCityByTurfWarCityID(cityID) : nullptr;
  // Made even without an event or a city, so ShowTab still works and shows an empty list. They get
  // a bare pointer, so manager_ has to stay set as long as they are in use.
  prizes_ = std::make_unique<VCTurfWarLeaderboardPrizesDataSource>(manager_.get());
  ranking_ = std::make_unique<VCTurfWarLeaderboardRankingDataSource>(manager_.get());
  if (event_ && city_) {
    prizes_->LoadRewardsForTurfWarCity(*event_, city_);
    ranking_->LoadRankingsForTurfWarCity(*event_, *city_);
  }
  // Logged once per screen. The text names just the first missing part, in the order manager,
  // event, city.
  if (!CanAct() && !warned_) {
    warned_ = true;
    JUVLog::Warning("VCTurfWarLeaderboardViewController: opened without " +
                    std::string(!manager_ ? "a turf-war manager" : !event_ ? "an event" : "a city the catalogue knows") +
                    " (city id " + std::to_string(cityID) + "); nothing to show");
  }
}

void VCTurfWarLeaderboardViewController::ViewDidLoad() {
  JUVBaseModalController::ViewDidLoad();
  if (manager_ && manager_->NeedsLeaderboardUpdate) {
    manager_->DataLoadingHelper().LoadTeamLeaderboards(*manager_);
    // The flag belongs to the manager and is cleared once the load is requested, so opening the
    // screen again does not repeat the request until something sets it.
    manager_->NeedsLeaderboardUpdate = false;
  }
  if (UIEventButton* tab = PrizesTab.Get()) tab->SetTitleForAllStates(Localization::Get(TurfWarLeaderboardTexts::PrizesTabKey));
  if (UIEventButton* tab = RankingTab.Get()) tab->SetTitleForAllStates(Localization::Get(TurfWarLeaderboardTexts::RankingTabKey));
  SetText(PerkLabel, city_ ? city_->PerkDescription.value_or("") : std::string());
  TurfWarScreenParts::ShowCityOwner(city_.get(), OwnerLabel, OwnerAvatar.Get(), Localization::Get(TurfWarLeaderboardTexts::NoOwnerKey),
                                    [](const std::string& team) { return std::pair{team, std::string()}; });
  ConfigureView();
  // The normal opening starts on the prizes. The rest of the method sets up the results of the
  // previous event, which start on the ranking.
  if (!previousResults_) {
    ShowTab(true);
    return;
  }
  if (GameObject* prefab = Resources::Load(TurfWarLeaderboardTexts::kResultsHeaderPrefab); prefab && Table) {
    // Has to exist before the ShowTab call below, which detaches it while clearing the table and
    // puts it back above the ranking rows.
    GameObject* header = GameObject::Instantiate(prefab, Table->transform());
    header->transform()->localPosition = Vector3::zero();
    header->transform()->localScale = Vector3::one();
    ResultsHeader = header->handle();
  }
  SetActive(PrizesTab.Get(), false);
  SetActive(NormalHeader, false);
  SetActive(PreviousResultsElement, true);
  // The dates come from the manager's previous event, not from the event this screen was opened
  // with.
  if (manager_ && manager_->PrevTurfWarEvent) SetText(DateLabel, TurfWarEventDateSpan(*manager_->PrevTurfWarEvent));
  ShowTab(false);
}

// The order matters: callbacks are cut off first, then the table is cleared while the sources
// still exist, so that tiers shared with the cache let go of their cells. The results header is
// destroyed by hand because clearing has detached it from the table.
void VCTurfWarLeaderboardViewController::OnDestroy() {
  resizeToken_.Reset();
  dismissTimer_.Delete();
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  observing_ = false;
  if (UITable* table = Table.Get()) {
    if (prizes_) prizes_->ClearTable(*table);
    if (ranking_) ranking_->ClearTable(*table);
  }
  prizes_.reset();
  ranking_.reset();
  if (GameObject* header = ResultsHeader.Get()) GameObject::Destroy(header);
  JUVBaseModalController::OnDestroy();
}

// ---- Refresh -------------------------------------------------------------------------------------

void VCTurfWarLeaderboardViewController::TurfWarUpdate(const NSNotification& /*notification*/) { RefreshView(); }
void VCTurfWarLeaderboardViewController::RefreshView() { ConfigureView(); }

void VCTurfWarLeaderboardViewController::DisableButtons() {
  for (const Handle<UIEventButton>* button : {&JoinTeamButton, &IneligibleButton, &RaceButton, &ClaimButton}) {
    // Hides the whole group around the button, not the button alone.
    if (UIEventButton* b = button->Get()) SetActive(b->transform()->parent()->gameObject(), false);
  }
  SetActive(CheckingIndicator, false);
  SetActive(CalculatingIndicator, false);
  SetActive(NoActionElement, false);
}

// Activates the button as well as its group, because OnInelgibleCar hides the button itself; with
// the group alone it would stay invisible.
void VCTurfWarLeaderboardViewController::ShowAction(const Handle<UIEventButton>& button) {
  if (UIEventButton* b = button.Get()) {
    SetActive(b->transform()->parent()->gameObject(), true);
    SetActive(b, true);
  }
}

// Reads the cache on every call, so prizes that arrive after the screen has opened appear at the
// next ConfigureView. The list passed on may be null.
std::shared_ptr<IInventoryItemMysteryBoxListable> VCTurfWarLeaderboardViewController::GrandPrize() const {
  if (!CanAct()) return nullptr;
  return VCTurfWarManager::GetEventGrandPrizeCarForLeaderboardArray(CachedNodes(*event_, *city_));
}

// Hides every action and then turns on one: no action without data, joining a team for a player
// without one, otherwise whatever the event's state calls for. It can be called at any time, and
// the list rows are not touched.
void VCTurfWarLeaderboardViewController::ConfigureView() {
  DisableButtons();
  SetText(TitleLabel, CanAct() ? TurfWarTextHelpers::Upper(city_->Name.value_or("")) : std::string());
  const auto prize = GrandPrize();
  const auto* car = dynamic_cast<const IInventoryItemTurfWarRewardCarListable*>(prize.get());
  const bool showCar = prize && prize->EnumID() == Item::AwardableEnum::RewardCar;
  if (CarImageView* image = GrandPrizeImage.Get()) {
    SetActive(image, showCar);
    if (showCar) {
      // The reward's enum id decides whether a car is shown; if its details are missing, colour
      // and wrap fall back to 0.
      const auto reward = car ? car->RewardCar() : nullptr;
      image->SetStockCarID(prize->ID(), reward ? reward->CarColorID() : 0, TorvikConstants::UserImageIndex::Image3,
                           true, reward ? reward->CarWrapID() : 0);
    }
  }
  SetActive(SeePrizeCarButton.Get(), showCar);
  // Must come before the state switch, which uses manager_ without a further check.
  if (!CanAct()) {
    SetActive(NoActionElement, true);
    return;
  }
  // A player without a team is offered a team, in a racer showdown too.
  if (!PlayerHasTeam()) {
    ShowAction(JoinTeamButton);
    return;
  }
  switch (manager_->GetCurrentEventState()) {
    case VCTurfWarManager::kRunning:
      ConfigureLiveActionButton();
      break;
    case VCTurfWarManager::kValidating:
      SetActive(CalculatingIndicator, true);
      break;
    case VCTurfWarManager::kEnded:
      ConfigureClaimButton();
      break;
    default:
      SetActive(NoActionElement, true);
      break;
  }
}

void VCTurfWarLeaderboardViewController::ConfigureLiveActionButton() {
  // With nobody signed in, or no current car, the ineligible button is shown.
  const auto user = UserDataManager::SharedInstance().SignedInUser();
  const auto car = user ? BusinessExtension::UserBusinessExtension::CurrentUserCar(user.get()) : nullptr;
  // Judged by the live leg's eligible catalogue car ids only, not by the leg's car rules.
  ShowAction(car && manager_->IsCarIDEligibleForCurrentTurfWarEventLeg(car->CarID) ? RaceButton : IneligibleButton);
}

// Asks the store about the first city of the manager's current event. No event, no cities or a
// null first entry all count as nothing to claim.
void VCTurfWarLeaderboardViewController::ConfigureClaimButton() {
  const auto& current = manager_->CurrentTurfWarEvent;
  const std::shared_ptr<TurfWarCity> first =
      current && current->TurfWarCities && !current->TurfWarCities->empty() ? current->TurfWarCities->front() : nullptr;
  const bool claimable =
      first && VCTurfWarEventStore::SharedInstance().IsTurfWarPrizeClaimableForEventID(current->TurfWarEventID,
                                                                                       first->TurfWarCityID);
  if (claimable) {
    ShowAction(ClaimButton);
  } else {
    SetActive(NoActionElement, true);
  }
}

void VCTurfWarLeaderboardViewController::CheckCarEligibility(const NSNotification& /*notification*/) {
  const auto user = UserDataManager::SharedInstance().SignedInUser();
  // Shown on top of the present action, and only for a signed-in player with a team, since others
  // are offered a team instead.
  if (CanAct() && user && user->TeamID()) SetActive(CheckingIndicator, true);
}

// Runs once during setup and again on every screen resize. The clip region keeps its offset and
// changes only its size; a screen smaller than the inset gives 0, not a negative size.
void VCTurfWarLeaderboardViewController::ResizePanel() {
  const Vector2 screen = NavigationCommander::SharedInstance().GetScreenDimensions();
  // Negative dimensions are ignored, so the last good width stays in use.
  if (screen.x < 0.0f || screen.y < 0.0f) return;
  const int width = ClampedUnits(screen.x - TurfWarLeaderboardTexts::kPanelWidthInset);
  const int height = ClampedUnits(screen.y - TurfWarLeaderboardTexts::kPanelHeightInset);
  if (UIPanel* panel = ListPanel.Get()) {
    panel->baseClipRegion = {panel->baseClipRegion.x, panel->baseClipRegion.y, static_cast<float>(width),
                             static_cast<float>(height)};
  }
  listWidth_ = width;
  if (!city_) return;
  // Only the shown tab has rows, because ShowTab has cleared the other, so one source is enough.
  if (shownTab_ == kPrizesShown && prizes_) {
    prizes_->UpdateItemsDimensions(listWidth_);
  } else if (shownTab_ != kPrizesShown && ranking_) {
    ranking_->UpdateItemsDimensions(listWidth_);
  }
}

// ---- Tabs ----------------------------------------------------------------------------------------

void VCTurfWarLeaderboardViewController::OnPrizes() {
  if (shownTab_ != kPrizesShown) return ShowTab(true);
  // A press and release leave the button in its normal look: it is selected again, and nothing
  // reloads.
  if (UIEventButton* tab = PrizesTab.Get()) tab->SetSelected(true);
}

void VCTurfWarLeaderboardViewController::OnRanking() {
  if (shownTab_ != kRankingShown) return ShowTab(false);
  if (UIEventButton* tab = RankingTab.Get()) tab->SetSelected(true);
}

// Rebuilds the list from the sources' copies. Without a table or sources it returns before
// changing anything, so shownTab_ still matches what is on screen.
void VCTurfWarLeaderboardViewController::ShowTab(bool prizes) {
  UITable* table = Table.Get();
  if (!table || !prizes_ || !ranking_) return;
  // Both are cleared, whichever was shown, because they fill the same table.
  prizes_->ClearTable(*table);
  ranking_->ClearTable(*table);
  shownTab_ = prizes ? kPrizesShown : kRankingShown;
  SetActive(PrizesHeader, prizes);
  SetActive(RankingHeader, !prizes);
  TintTab(PrizesTab.Get(), prizes ? kTabSelectedTint : kTabOtherTint, prizes);
  TintTab(RankingTab.Get(), prizes ? kTabOtherTint : kTabSelectedTint, !prizes);
  if (prizes) {
    prizes_->LoadTable(*table, listWidth_);
  } else {
    // Clearing has detached the header. It is attached before the rows are loaded so that it comes
    // first among the table's children; on the prizes tab it stays detached.
    if (GameObject* header = ResultsHeader.Get()) header->transform()->SetParent(table->transform(), false);
    ranking_->LoadTable(*table, listWidth_);
  }
  table->repositionNow = true;
  // Lays the rows out now, not at the table's next update, so the scroll reset below works on the
  // finished list.
  table->Reposition();
  ResetScroll();
}

// Spring and momentum are stopped first, or they would carry the list on after the move.
// MoveRelative takes an offset: with an origin at y 0 and the list at y 120, it moves by -120.
void VCTurfWarLeaderboardViewController::ResetScroll() {
  UIScrollView* scroll = ScrollView.Get();
  if (!scroll) return;
  scroll->DisableSpring();
  scroll->currentMomentum = Vector3::zero();
  scroll->MoveRelative(scrollOrigin_ - scroll->transform()->localPosition);
}

// ---- Buttons -------------------------------------------------------------------------------------

void VCTurfWarLeaderboardViewController::OnClose() {
  // The screen goes by the stack's pop, as its Back does.
  JUVBaseModalController::OnBack();
}

void VCTurfWarLeaderboardViewController::OnJoinTeam() {
  if (Acting()) manager_->ShowTeamManagerDisplay();
}

void VCTurfWarLeaderboardViewController::OnRace() {
  if (Acting()) manager_->Race();
}

void VCTurfWarLeaderboardViewController::OnInelgibleCar(UIEventButton* sender) {
  if (!Acting()) return;
  // Hides the button but not its group; ShowAction makes it visible again at the next refresh.
  if (sender) SetActive(sender, false);
  manager_->ShowCarInEligible(sender);
}

// Hands the store a handler with two callbacks. Both check the weak pointer first, as the answer
// may arrive after the screen is gone.
void VCTurfWarLeaderboardViewController::OnClaim() {
  if (!Acting() || !manager_->CurrentTurfWarEvent) return;
  const std::weak_ptr<bool> alive = alive_;
  const auto result = [this, alive](bool, const TurfWarClaimResponse& response) {
    if (!alive.lock()) return;
    StartDismissTimer();
    // Without a score in the response the popup gets rank 0.
    const int64_t rank = response.TeamLeaderboardScore ? response.TeamLeaderboardScore->Rank : 0;
    if (manager_) manager_->DisplayTurfWarClaimCarPopupInGarage(true, response.CityID, rank, response.EventRewards);
  };
  const auto finished = [this, alive](bool retry) {
    // When a retry is asked for, the screen stays open so that the player can claim again.
    if (alive.lock() && !retry) StartDismissTimer();
  };
  // The event's type picks the kind of handler; both kinds get the same two callbacks.
  claimHandler_ = TurfWarScreenParts::MakeClaimHandler(manager_->EventType() == TurfWarEventType::TurfWar, result,
                                                       finished);
  // Claimed for the manager's current event in this screen's city.
  VCTurfWarEventStore::SharedInstance().HandleClaimForEventID(manager_->CurrentTurfWarEvent->TurfWarEventID,
                                                              city_->TurfWarCityID, claimHandler_);
}

void VCTurfWarLeaderboardViewController::SeePrizeCarClicked() {
  if (!Acting()) return;
  // The dismissal is on its way before the prize is looked at.
  StartDismissTimer();
  // Looked up afresh from the cache, so its type is checked again here and not assumed from the
  // button being visible.
  const auto prize = GrandPrize();
  if (!prize || prize->EnumID() != Item::AwardableEnum::RewardCar) return;
  TurfWarScreenParts::ShowPrizeCar("VCTurfWarLeaderboardViewController", manager_, event_, city_, prize, true,
                                   TurfWarLeaderboardTexts::LoadingPrizeCarKey,
                                   TurfWarScreenParts::PrizeCarEntry::Load);
}

// The flag stays set once a timer has started, so a claim whose two callbacks both get here still
// dismisses the screen only once.
void VCTurfWarLeaderboardViewController::StartDismissTimer() {
  if (dismissing_) return;
  dismissing_ = true;
  dismissTimer_ = UnityTimer::StartTimer(
      [alive = std::weak_ptr<bool>(alive_), this] {
        if (alive.lock()) TimedDismiss();
      },
      TurfWarLeaderboardTexts::kDismissDelayMs);
}

// The timer goes first and the dismissal last, so no member is touched after a call that may end
// this screen.
void VCTurfWarLeaderboardViewController::TimedDismiss() {
  dismissTimer_.Delete();
  NavigationCommander::SharedInstance().PerformDismiss();
}

// Joins start and end date with the separator, both in the same format.
std::string VCTurfWarLeaderboardViewController::TurfWarEventDateSpan(const TurfWarEvent& event) {
  return TurfWarScreenParts::DateText(event.StartDate, TurfWarLeaderboardTexts::kDateFormat) + TurfWarLeaderboardTexts::kRangeSeparator +
         TurfWarScreenParts::DateText(event.EndDate, TurfWarLeaderboardTexts::kDateFormat);
}
