// The goal-complete popup's content.
#include "campaign/goals/goal_complete_view.h"

#include <string>

#include "campaign/goals/goal_award_rows.h"
#include "campaign/goals/goals_texts.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "model/mission.h"
#include "model/mission_award.h"

// A null mission leaves the popup as it was. Missing labels are skipped, and without an awards
// table only the texts are set.
void GoalCompleteView::Initialize(const std::shared_ptr<Mission>& mission) {
  if (!mission) return;
  if (UILabel* label = SubtitleLabel.Get()) label->SetText(mission->Subtitle());
  if (UILabel* label = NameLabel.Get()) label->SetText(mission->Name());
  UITable* table = AwardsTable.Get();
  if (!table) return;
  // Removes rows left by an earlier call, so a second mission does not add to the first one's
  // awards.
  GoalAwardRows::Clear(*table);
  for (const auto& award : mission->MissionAwards()) {
    if (!award) continue;
    const GoalAwardRows::Row row = GoalAwardRows::Add(*table, mission->Name());
    // Show copes with a null label, but skipping here leaves such a row's icon as the prefab has
    // it.
    if (!row.value) continue;
    // Other kinds keep the prefab's label and icon.
    if (dynamic_cast<const CoinMissionAward*>(award.get())) {
      GoalAwardRows::Show(row, GoalAwardRows::Number(award->Value()), kCashColor,
                          GoalsTexts::CashIconSprite);
    } else if (dynamic_cast<const PointMissionAward*>(award.get())) {
      GoalAwardRows::Show(row, GoalAwardRows::Number(award->Value()), kGemColor,
                          GoalsTexts::GemIconSprite);
    } else if (dynamic_cast<const XPMissionAward*>(award.get())) {
      // The null icon makes Show hide the sprite, so experience is text only.
      GoalAwardRows::Show(row, GoalAwardRows::Experience(award->Value()), kExperienceColor,
                          nullptr);
    }
  }
  table->Reposition();
}

// Each handle declared by this class needs its line here, or a copied popup would write to the
// source's parts.
void GoalCompleteView::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  SubtitleLabel = map.Map(SubtitleLabel);
  NameLabel = map.Map(NameLabel);
  AwardsTable = map.Map(AwardsTable);
}
