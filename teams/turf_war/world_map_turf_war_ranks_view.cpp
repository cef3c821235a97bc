/*
 * Shows a city's team ranking as a scrolling table filled by a ranking data source. LoadWithData
 * creates that source and takes the event, the city and the previous-event flag; GetUIComponents
 * finds the widgets and records where the list rests; ViewDidLoad fills the table and picks the
 * header. Refresh rebuilds the list and runs again when a prize notification matches the manager's
 * current event. LoadWithData has to come first, since Refresh returns early without a data
 * source.
 */
#include "teams/turf_war/world_map_turf_war_ranks_view.h"

#include <string>

#include "campaign/worldmap/world_map_texts.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "teams/turf_war/turf_war_screen_parts.h"
#include "teams/turf_war/vc_turf_war_leaderboard_view_controller.h"
#include "teams/turf_war/vc_turf_war_manager.h"
#include "teams/turf_war/vc_turf_war_notifications.h"
#include "teams/turf_war/world_map_turf_war_screen_texts.h"
#include "ui/widgets/ui_utilities.h"

namespace {

namespace K = WorldMapTexts;

using TurfWarScreenParts::SetActive;
using TurfWarScreenParts::SetText;

}  // namespace

WorldMapTurfWarRanksView::WorldMapTurfWarRanksView() = default;
WorldMapTurfWarRanksView::WorldMapTurfWarRanksView(const WorldMapTurfWarRanksView& other)
    : WorldMapTurfWarScreen(other) {}
WorldMapTurfWarRanksView::~WorldMapTurfWarRanksView() = default;

void WorldMapTurfWarRanksView::LoadWithData(const NavigationData& data) {
  LoadCommonData(data);
  // The source gets a raw pointer to the manager, so LoadCommonData must run first; the pointer is
  // null when the data holds no manager.
  ranking_ = std::make_unique<VCTurfWarLeaderboardRankingDataSource>(manager_.get());
  event_ = data.Object<TurfWarEvent>(K::TurfWarRanksEventDataKey);
  city_ = data.Object<TurfWarCity>(K::TurfWarRanksCityDataKey);
  // The flag is optional: data that is no object, lacks the key or holds a non-boolean there
  // leaves previousEvent_ unchanged, which is false by default.
  if (data.is_object()) {
    const auto previous = data.find(K::TurfWarPreviousEventDataKey);
    if (previous != data.end() && previous->is_boolean()) previousEvent_ = previous->get<bool>();
  }
}

void WorldMapTurfWarRanksView::GetUIComponents() {
  JUVBaseModalController::GetUIComponents();
  CurrentHeader = ObjectAtPath(transform(), WorldMapTurfWarScreenTexts::kCurrentHeader);
  PreviousHeader = ObjectAtPath(transform(), WorldMapTurfWarScreenTexts::kPreviousHeader);
  PreviousDateLabel = ComponentAtPath<UILabel>(transform(), WorldMapTurfWarScreenTexts::kPreviousDate);
  ListPanel = ComponentAtPath<UIPanel>(transform(), WorldMapTurfWarScreenTexts::kScrollView);
  ScrollView = ComponentAtPath<UIScrollView>(transform(), WorldMapTurfWarScreenTexts::kScrollView);
  // Recorded before Refresh first moves the list, because Refresh scrolls back to this position.
  if (UIScrollView* scroll = ScrollView.Get()) scrollOrigin_ = scroll->transform()->localPosition;
  Table = ComponentAtPath<UITable>(transform(), WorldMapTurfWarScreenTexts::kTable);
  // Sizes the list at once as well as on later resizes, so listWidth_ is set before a later
  // Refresh loads rows with it.
  FollowScreenSize(ListPanel);
  // The stretch and anchors are applied again from the new size.
  UIUtilities::DisableStretch(gameObject());
  UIUtilities::DisableAnchors(gameObject());
  UIUtilities::EnableStretch(gameObject());
  UIUtilities::EnableAnchors(gameObject());
  FindBackButton();
}

void WorldMapTurfWarRanksView::Initialize() {
  // A repeated call adds no second observer; OnDestroy clears the flag again.
  if (observing_) return;
  observing_ = true;
  NSNotificationCenter::DefaultCenter().AddObserver<&WorldMapTurfWarRanksView::TurfWarUpdate>(
      this, TurfWarNotifications::PrizesLoaded);
}

void WorldMapTurfWarRanksView::ViewDidLoad() {
  WorldMapTurfWarScreen::ViewDidLoad();
  Refresh();
  SetActive(CurrentHeader, !previousEvent_);
  SetActive(PreviousHeader, previousEvent_);
  if (previousEvent_ && event_) SetText(PreviousDateLabel, TurfWarEventDateSpan(*event_));
}

void WorldMapTurfWarRanksView::OnDestroy() {
  // The rows are cleared while the data source still exists; resetting ranking_ first would skip
  // this step.
  if (UITable* table = Table.Get(); table && ranking_) ranking_->ClearTable(*table);
  ranking_.reset();
  observing_ = false;
  WorldMapTurfWarScreen::OnDestroy();
}

void WorldMapTurfWarRanksView::ListResized() {
  // Without a data source the new width just stays in listWidth_, and LoadTable picks it up later.
  if (ranking_) ranking_->UpdateItemsDimensions(listWidth_);
}

void WorldMapTurfWarRanksView::Refresh() {
  // Counted before the early return, so Refreshes() also includes calls that found no table or
  // data source.
  ++refreshes_;
  UITable* table = Table.Get();
  if (!ranking_ || !table) return;
  ranking_->ClearTable(*table);
  if (event_ && city_) ranking_->LoadRankingsForTurfWarCity(*event_, *city_);
  ranking_->LoadTable(*table, listWidth_);
  table->repositionNow = true;
  table->Reposition();
  if (UIScrollView* scroll = ScrollView.Get()) {
    // Spring and momentum are stopped first, or they could carry the list away again. MoveRelative
    // takes an offset: with a resting y of 180 and a current y of 300 it moves the list by -120.
    scroll->DisableSpring();
    scroll->currentMomentum = Vector3::zero();
    scroll->MoveRelative(scrollOrigin_ - scroll->transform()->localPosition);
  }
}

void WorldMapTurfWarRanksView::TurfWarUpdate(const NSNotification& notification) {
  // Only a prize notification carrying a leg of the current event refreshes the list; the states
  // post theirs without one, so the list stays as it opened.
  const auto leg = TurfWarNotifications::LegOf(notification);
  if (!leg || !manager_ || !manager_->CurrentTurfWarEvent) return;
  if (leg->TurfWarEventID == manager_->CurrentTurfWarEvent->TurfWarEventID) Refresh();
}

std::string WorldMapTurfWarRanksView::TurfWarEventDateSpan(const TurfWarEvent& event) {
  return DateText(event.StartDate) + WorldMapTurfWarScreenTexts::kDateSeparator + DateText(event.EndDate);
}
