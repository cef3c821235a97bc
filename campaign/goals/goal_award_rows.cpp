/*
 * Makes reward rows under a UI table and fills in their label and icon. A caller clears the table,
 * adds a row for an award, writes to it through the pointers in the returned Row, and repositions
 * the table itself, since nothing here lays it out. The pointers belong to the row's own
 * components, so they must not be kept past the next Clear.
 */
#include "campaign/goals/goal_award_rows.h"

#include <vector>

#include "campaign/goals/goals_texts.h"
#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/juv_log.h"
#include "foundation/text_format.h"
#include "foundation/utilities.h"

namespace GoalAwardRows {

void Clear(UITable& table) {
  std::vector<GameObject*> rows;
  // Collected first, because detaching a row changes the child list being walked.
  for (Transform* child : table.transform()->children()) rows.push_back(child->gameObject());
  for (GameObject* row : rows) {
    row->transform()->SetParent(nullptr, false);
    GameObject::Destroy(row);
  }
}

Row Add(UITable& table, const std::string& name) {
  GameObject* prefab = Resources::Load(GoalsTexts::AwardRowPrefab);
  if (!prefab) {
    JUVLog::Error("GoalAwardRows: no award row prefab");
    return {};
  }
  GameObject* made = GameObject::Instantiate(prefab, table.transform());
  if (!made) return {};
  made->SetName(name);
  made->transform()->localPosition = {0, 0, 0};
  made->transform()->localScale = {1, 1, 1};
  made->SetActive(true);
  Row row;
  // A part the prefab lacks leaves its pointer null, so callers test both before use.
  if (Transform* value = made->transform()->Find(GoalsTexts::AwardValueLabel)) {
    row.value = value->gameObject()->GetComponent<UILabel>();
  }
  if (Transform* icon = made->transform()->Find(GoalsTexts::AwardIcon)) {
    row.icon = icon->gameObject()->GetComponent<UISprite>();
  }
  return row;
}

void Show(const Row& row, const std::string& text, Color color, const char* icon) {
  if (row.value) {
    row.value->SetText(text);
    row.value->color = color;
  }
  if (!row.icon) return;
  if (icon) {
    row.icon->SetSpriteName(icon);
    row.icon->gameObject()->SetActive(true);
  } else {
    row.icon->gameObject()->SetActive(false);
  }
}

std::string Number(int64_t value) { return UtilityFunctions::FormatNumber(value); }

std::string Experience(int64_t value) {
  // The number goes in as plain digits, not through FormatNumber as in Number: 1500 is passed as
  // "1500".
  return FormatPlaceholders(Localization::Get(GoalsTexts::ExperienceFormatKey),
                            {std::to_string(value)});
}

}  // namespace GoalAwardRows
