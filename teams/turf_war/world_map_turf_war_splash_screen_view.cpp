/*
 * Fills the how-to-play screen from two sources. The event in the navigation data, or else the
 * manager's current one, decides the leg rows, the picture and the tint, while the title and the
 * prize count follow the manager. GetUIComponents finds the widgets that the setup methods write
 * to, so it has to run before LoadWithData.
 */
#include "teams/turf_war/world_map_turf_war_splash_screen_view.h"

#include <algorithm>
#include <string>

#include "campaign/worldmap/world_map_texts.h"
#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/device_targeting_util.h"
#include "foundation/text_format.h"
#include "player/user_data_manager.h"
#include "teams/turf_war/turf_war_screen_parts.h"
#include "teams/turf_war/turf_war_text_helpers.h"
#include "teams/turf_war/vc_turf_war_manager.h"
#include "teams/turf_war/world_map_turf_war_screen_texts.h"

namespace {

namespace K = WorldMapTexts;

using TurfWarScreenParts::CachedPrizeBoard;
using TurfWarScreenParts::SetActive;
using TurfWarScreenParts::SetText;

std::string PicturePath(const char* name) {
  return DeviceTargetingUtil::GetTexturePath(WorldMapTurfWarScreenTexts::kPictureFolder, name);
}

}  // namespace

void WorldMapTurfWarSplashScreenView::GetUIComponents() {
  JUVBaseModalController::GetUIComponents();
  FindBackButton();
  TitleLabel = ComponentAtPath<UILabel>(transform(), WorldMapTurfWarScreenTexts::kTitleLabel);
  // The rows are children named by their index from 0, so the date of the third leg is at
  // kLegsRoot + "/2/" + kLegDate.
  for (int i = 0; i < kLegRows; ++i) {
    const std::string row = std::string(WorldMapTurfWarScreenTexts::kLegsRoot) + "/" + std::to_string(i) + "/";
    LegDates[i] = ComponentAtPath<UILabel>(transform(), row + WorldMapTurfWarScreenTexts::kLegDate);
    LegNames[i] = ComponentAtPath<UILabel>(transform(), row + WorldMapTurfWarScreenTexts::kLegName);
  }
  PrizeCountLabel = ComponentAtPath<UILabel>(transform(), WorldMapTurfWarScreenTexts::kPrizeCount);
  Background = ComponentAtPath<UITexture>(transform(), WorldMapTurfWarScreenTexts::kBackground);
  Tint = ComponentAtPath<UIWidget>(transform(), WorldMapTurfWarScreenTexts::kTint);
}

void WorldMapTurfWarSplashScreenView::LoadWithData(const NavigationData& data) {
  LoadCommonData(data);
  if (manager_) SetupTurfWarEvents();
  // Set before SetupLayout, which reads event_. With neither a passed nor a current event it stays
  // null, and the layout hides the rows and takes the turf-war picture.
  event_ = data.Object<TurfWarEvent>(K::TurfWarEventDataKey);
  if (!event_ && manager_) event_ = manager_->CurrentTurfWarEvent;
  SetupLayout();
}

// Draws the legs of the manager's current event, not of event_. LoadWithData calls SetupLayout
// afterwards, so there the rows of a passed event win.
void WorldMapTurfWarSplashScreenView::SetupTurfWarEvents() {
  SetupLegRows(manager_ ? manager_->CurrentTurfWarEvent.get() : nullptr);
  SetupPrizeCount();
}

void WorldMapTurfWarSplashScreenView::SetupLayout() {
  const bool showdown = manager_ && manager_->EventType() == TurfWarEventType::RacerShowdown;
  SetText(TitleLabel, Localization::Get(showdown ? WorldMapTurfWarScreenTexts::RacerShowdownHowToPlayTitleKey : WorldMapTurfWarScreenTexts::TurfWarHowToPlayTitleKey));
  SetupLegRows(event_.get());
  SetupPrizeCount();
  SetHowToPlayBackground(event_.get());
}

// Two legs show rows 0 and 1 and hide 2 and 3; legs past the fourth are not shown. A null event,
// no leg list or a null entry hides the row too.
void WorldMapTurfWarSplashScreenView::SetupLegRows(const TurfWarEvent* event) {
  const auto* legs = event && event->TurfWarEventLegs ? &*event->TurfWarEventLegs : nullptr;
  for (int i = 0; i < kLegRows; ++i) {
    const auto leg = legs && static_cast<size_t>(i) < legs->size() ? (*legs)[static_cast<size_t>(i)] : nullptr;
    // Set both ways, so that a second call with fewer legs hides rows an earlier one had shown.
    SetActive(LegDates[i].Get(), leg != nullptr);
    SetActive(LegNames[i].Get(), leg != nullptr);
    if (!leg) continue;
    SetText(LegDates[i], DateText(leg->StartDate));
    SetText(LegNames[i], leg->Name.value_or(""));
  }
}

// The count is the highest Max of the board's tiers, whatever their order: tiers ending at 1, 10
// and 100 give 100. Without a manager, a current event, a board or a tier it is 0.
void WorldMapTurfWarSplashScreenView::SetupPrizeCount() {
  int32_t count = 0;
  const auto& current = manager_ ? manager_->CurrentTurfWarEvent : nullptr;
  if (current) {
    if (const auto* nodes = CachedPrizeBoard(current->TurfWarEventID, manager_->GetCurrentEventCityIndex())) {
      for (const auto& node : *nodes) {
        const auto& tier = node ? node->LeaderboardTier() : nullptr;
        if (tier) count = std::max(count, tier->Max);
      }
    }
  }
  const bool showdown = manager_ && manager_->EventType() == TurfWarEventType::RacerShowdown;
  SetText(PrizeCountLabel, FormatPlaceholders(Localization::Get(showdown ? WorldMapTurfWarScreenTexts::RacerShowdownPrizeCountKey
                                                                         : WorldMapTurfWarScreenTexts::TurfWarPrizeCountKey),
                                              {TurfWarTextHelpers::Grouped(count)}));
}

void WorldMapTurfWarSplashScreenView::SetHowToPlayBackground(const TurfWarEvent* event) {
  const bool showdown = event && event->Type == TurfWarEventType::RacerShowdown;
  if (UIWidget* tint = Tint.Get()) tint->color = showdown ? WorldMapTurfWarScreenTexts::kRacerShowdownTint : WorldMapTurfWarScreenTexts::kTurfWarTint;
  UITexture* background = Background.Get();
  if (!background) return;
  const std::string path = PicturePath(showdown ? WorldMapTurfWarScreenTexts::kRacerShowdownPicture : WorldMapTurfWarScreenTexts::kTurfWarPicture);
  // A missing picture is logged and the previous texture stays, although the tint has already
  // changed.
  if (!Resources::HasAsset(path)) {
    JUVLog::Error("WorldMapTurfWarSplashScreenView: no picture at " + path);
    return;
  }
  background->mainTexture = Resources::Load<Texture2D>(path);
}
