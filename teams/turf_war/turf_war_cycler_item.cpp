/*
 * Fills one selector cell for a city, the showdown or a leg, and drives the countdown of a running
 * leg. Each Configure method stores the index and callback, then sets the leg, countdown end,
 * title and picture size over whatever the reused cell held. UpdateTimer works only from the
 * stored leg and end, so a countdown appears with the next tick rather than during configuration.
 * BuildCell assembles the prefab, whose handles the copy constructor and RemapReferences carry
 * over to a clone.
 */
#include "teams/turf_war/turf_war_cycler_item.h"

#include <chrono>
#include <ctime>
#include <utility>

#include "campaign/worldmap/world_map_texts.h"
#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "foundation/game_timer.h"
#include "foundation/text_format.h"
#include "foundation/vc_game_one_second_notifier.h"
#include "model/turf_war.h"
#include "teams/turf_war/turf_war_event_icon_view.h"
#include "teams/turf_war/turf_war_map_texts.h"
#include "teams/turf_war/turf_war_screen_parts.h"
#include "ui/alerts/prefab_parts.h"
#include "ui/interface_sounds.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace {

using TurfWarScreenParts::SetText;

}  // namespace

// Copies the prefab's handles but not the callback, leg, index or countdown end, which keep their
// defaults: a clone starts unconfigured. The copied handles still name the source's children until
// RemapReferences has run.
TurfWarCyclerItem::TurfWarCyclerItem(const TurfWarCyclerItem& other)
    : WorldMapTurfWarCell(other),
      NotificationObserver(other),
      button(other.button),
      selectedHighlight(other.selectedHighlight),
      icon(other.icon),
      titleLabel(other.titleLabel),
      countdownLabel(other.countdownLabel),
      pastLegOverlay(other.pastLegOverlay) {}

// A new handle needs a line here as well as in the copy constructor; without it a clone would go
// on changing the source cell's child.
void TurfWarCyclerItem::RemapReferences(const ObjectMap& map) {
  button = map.Map(button);
  selectedHighlight = map.Map(selectedHighlight);
  icon = map.Map(icon);
  titleLabel = map.Map(titleLabel);
  countdownLabel = map.Map(countdownLabel);
  pastLegOverlay = map.Map(pastLegOverlay);
}

void TurfWarCyclerItem::Start() {
  if (UIEventButton* b = button.Get()) {
    // The callback keeps a handle instead of this, so a click that outlives the cell resolves to
    // null and is dropped.
    b->OnClickCallback.Add([self = ObjectMap::HandleOf(this)](UIEventButton* sender) {
      if (TurfWarCyclerItem* item = self.Get()) item->OnTurfWarItemClicked(sender);
    });
  }
  NSNotificationCenter::DefaultCenter().AddObserver<&TurfWarCyclerItem::UpdateTimer>(
      this, VCGameOneSecondNotifier::OneSecondTickNotification);
}

void TurfWarCyclerItem::OnDestroy() {
  // Releases whatever the callback captured and ends the subscription made in Start before the
  // base class cleans up, so no tick reaches a destroyed cell.
  onSelected_ = nullptr;
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  WorldMapTurfWarCell::OnDestroy();
}

std::string TurfWarCyclerItem::StartText(double epochSeconds) {
  auto [month, day] = MonthAndDay(epochSeconds);
  return FormatPlaceholders(Localization::Get(TurfWarSelectorTexts::kStartsFormatKey), {std::move(month), std::move(day)});
}

std::pair<std::string, std::string> TurfWarCyclerItem::MonthAndDay(double epochSeconds) {
  const std::time_t time = std::chrono::system_clock::to_time_t(GameTimer::GetDateTimeFromEpoch(epochSeconds));
  std::tm parts{};
  gmtime_r(&time, &parts);
  // tm_mon counts from 0: in March it is 2, so the key is built with 3 while the fallback table is
  // read at 2, "Mar". tm_mday already counts from 1.
  const std::string monthKey =
      std::string(GameTimer::kMonthKeyPrefix) + std::to_string(parts.tm_mon + 1) + GameTimer::kMonthKeySuffix;
  // The clock's own short names where no localisation holds the month.
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::string month = Localization::Exists(monthKey) ? Localization::Get(monthKey) : kMonths[parts.tm_mon];
  return {month, std::to_string(parts.tm_mday)};
}

// Null when the label or its parent is missing, which UpdateTimer tests for before it reads the
// group's state.
GameObject* TurfWarCyclerItem::CountdownGroup() const {
  UILabel* label = countdownLabel.Get();
  Transform* parent = label ? label->transform()->parent() : nullptr;
  return parent ? parent->gameObject() : nullptr;
}

// Sizes the texture now and also stores the size on the view for the picture still to be
// downloaded. Passing false for past undoes the dimming and overlay a reused cell may carry.
void TurfWarCyclerItem::ShowPicture(bool past, float width, float height) {
  TurfWarEventIconView* view = icon.Get();
  if (UITexture* texture = view ? view->texture.Get() : nullptr) {
    texture->SetAlpha(past ? kPastLegIconAlpha : 1.0f);
    texture->SetDimensions(width, height);
  }
  if (view) {
    view->downloadedWidth = width;
    view->downloadedHeight = height;
  }
  UIUtilities::SetActive(pastLegOverlay.Get(), past);
}

// The shared reset comes first, so the icon view already has the city size when its download is
// requested.
void TurfWarCyclerItem::ConfigureForCity(int32_t campaignOrder, OnTurfWarCyclerItemSelected onSelected) {
  ConfigureEntry(campaignOrder, std::move(onSelected));
  if (TurfWarEventIconView* view = icon.Get()) view->SetTurfWarCityIcon(campaignOrder);
}

void TurfWarCyclerItem::ConfigureForRacerShowdown(OnTurfWarCyclerItemSelected onSelected) {
  ConfigureEntry(0, std::move(onSelected));
  if (TurfWarEventIconView* view = icon.Get()) view->SetRacerShowdownIcon();
}

void TurfWarCyclerItem::ConfigureEntry(int32_t index, OnTurfWarCyclerItemSelected onSelected) {
  itemIndex_ = index;
  onSelected_ = std::move(onSelected);
  // A reused cell forgets the leg it showed, so it stops counting down for it.
  leg_.reset();
  countdownEnd_ = 0;
  SetText(titleLabel, "");
  // With the leg gone, UpdateTimer returns before it touches the group, so a countdown left
  // showing has to be hidden here.
  UIUtilities::SetActive(CountdownGroup(), false);
  ShowPicture(false, kCityIconWidth, kCityIconHeight);
}

void TurfWarCyclerItem::ConfigureForLeg(int32_t legIndex, const std::shared_ptr<TurfWarEventLeg>& leg,
                                        OnTurfWarCyclerItemSelected onSelected, bool isRacerShowdown) {
  itemIndex_ = legIndex;
  onSelected_ = std::move(onSelected);
  leg_ = leg;
  countdownEnd_ = 0;
  // One clock reading serves both tests. For a leg from 1000 to 2000, running holds from 1000 up
  // to but not including 2000, and over holds only after 2000; at exactly 2000 the cell shows
  // neither a countdown nor the dimming.
  const double now = GameTimer::SharedInstance().GetTime();
  // A leg without dates (or with NaN ones) is neither running nor over: shown plain.
  const bool running = leg && leg->StartDate <= now && now < leg->EndDate;
  const bool over = leg && leg->EndDate < now;
  if (running) countdownEnd_ = leg->EndDate;
  else leg_.reset();
  if (!running) UIUtilities::SetActive(CountdownGroup(), false);
  ShowPicture(over, kLegIconWidth, kLegIconHeight);
  // Reads the parameter rather than leg_, which is empty by now unless the leg is running; a
  // coming or past leg still needs its logo and start date.
  if (TurfWarEventIconView* view = icon.Get(); view && leg) view->SetTurfWarEventIcon(leg->LogoID);
  if (isRacerShowdown) {
    // Showdown legs are numbered for the player from 1: legIndex 2 ends the title with "3", while
    // a tap still reports 2.
    SetText(titleLabel, Localization::Get(TurfWarSelectorTexts::kShowdownLegKey) + TurfWarSelectorTexts::kShowdownLegSeparator + std::to_string(legIndex + 1));
  } else {
    SetText(titleLabel, leg ? StartText(leg->StartDate) : std::string());
  }
}

void TurfWarCyclerItem::ToggleSelected(bool selected) {
  // Only the alpha changes; the highlight's object stays active in both states.
  if (UIWidget* highlight = selectedHighlight.Get()) highlight->SetAlpha(selected ? kSelectedAlpha : kUnselectedAlpha);
}

void TurfWarCyclerItem::UpdateTimer(const NSNotification& /*notification*/) {
  // Every started cell gets the tick, including those showing a city, the showdown or a leg that
  // is not running.
  if (!leg_) return;
  GameObject* group = CountdownGroup();
  const double now = GameTimer::SharedInstance().GetTime();
  // The leg is kept after its end, so later ticks take this branch again and find the group
  // already hidden. The dimmed look is set only by the next ConfigureForLeg.
  if (countdownEnd_ <= now) {
    if (group && group->activeSelf()) UIUtilities::SetActive(group, false);
    return;
  }
  if (group && !group->activeSelf()) UIUtilities::SetActive(group, true);
  SetText(countdownLabel, GameTimer::ConvertTimeToString(countdownEnd_ - now));
}

void TurfWarCyclerItem::OnTurfWarItemClicked(UIEventButton* /*sender*/) {
  InterfaceSounds::Get().PlayInterfaceSound();
  // The callback is empty until the first configuration and again after OnDestroy; the click sound
  // plays either way.
  if (onSelected_) onSelected_(itemIndex_);
}

// ---- Prefab --------------------------------------------------------------------------------------

namespace {

namespace P = PrefabParts;
// The cell's layers count up from here: button 30, highlight 31, picture 32, spinner 33, both
// labels 34, past-leg overlay 35. A new layer has to fit into this order.
constexpr int kCyclerDepth = 30;
constexpr float kCellWidth = 135.0f;
constexpr float kCellHeight = 100.0f;

void BuildCell(GameObject& root) {
  root.AddComponent<UIWidget>()->SetDimensions(kCellWidth, kCellHeight);
  auto* cell = root.AddComponent<TurfWarCyclerItem>();
  cell->button = ObjectMap::HandleOf(
      P::Button(root, TurfWarSelectorTexts::kButton, "turf_war_cell", kCellWidth, kCellHeight, kCyclerDepth));
  auto* highlight = P::Sprite(root, TurfWarSelectorTexts::kHighlight, "turf_war_cell_selected", kCellWidth, kCellHeight, kCyclerDepth + 1);
  highlight->SetAlpha(TurfWarCyclerItem::kUnselectedAlpha);
  cell->selectedHighlight = ObjectMap::HandleOf(static_cast<UIWidget*>(highlight));
  GameObject* iconObject = P::Child(root, TurfWarSelectorTexts::kIcon, {0.0f, 8.0f, 0.0f});
  auto* iconView = iconObject->AddComponent<TurfWarEventIconView>();
  auto* texture = P::Child(*iconObject, "Texture")->AddComponent<UITexture>();
  texture->SetDimensions(TurfWarCyclerItem::kCityIconWidth, TurfWarCyclerItem::kCityIconHeight);
  texture->depth = kCyclerDepth + 2;
  iconView->texture = ObjectMap::HandleOf(texture);
  iconView->loadingIndicator =
      P::Sprite(*iconObject, "Loading", "spinner", 32.0f, 32.0f, kCyclerDepth + 3)->gameObject()->handle();
  cell->icon = ObjectMap::HandleOf(iconView);
  cell->titleLabel = ObjectMap::HandleOf(P::Label(root, TurfWarSelectorTexts::kTitle, kCellWidth - 10.0f, 24.0f, kCyclerDepth + 4, {0.0f, -38.0f, 0.0f}));
  // The countdown label must stay a direct child of this object, because CountdownGroup takes the
  // label's parent as the group to show and hide.
  GameObject* countdown = P::Child(root, TurfWarSelectorTexts::kCountdown, {0.0f, 38.0f, 0.0f}, false);
  cell->countdownLabel = ObjectMap::HandleOf(P::Label(*countdown, "Label", kCellWidth - 10.0f, 22.0f, kCyclerDepth + 4));
  cell->pastLegOverlay =
      P::Sprite(root, TurfWarSelectorTexts::kPastLeg, "turf_war_cell_past", kCellWidth, kCellHeight, kCyclerDepth + 5)->gameObject()->handle();
  // Starts hidden; ShowPicture turns it on for a leg that is over.
  cell->pastLegOverlay->SetActive(false);
}

}  // namespace

void RegisterTurfWarCyclerItem() {
  // Makes repeated calls harmless: the prefab is registered once.
  if (Resources::HasPrefab(WorldMapTexts::TurfWarCyclerItemPrefab)) return;
  Resources::RegisterPrefab(WorldMapTexts::TurfWarCyclerItemPrefab, BuildCell);
}
