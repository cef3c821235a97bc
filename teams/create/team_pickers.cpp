/*
 * Fills the two picker lists of the team creation form and reports the row that comes to rest in
 * the centre. Rows are named by their zero-based position, and that name is the link between a row
 * and its value: selecting finds a row by name, and a finished centring turns the name back into a
 * number. The base class builds the rows on Awake and hooks up the centring; each kind then passes
 * its value to the callback given to Initialize. The type picker reports the position itself, the
 * level picker the position plus one.
 */
#include "teams/create/team_pickers.h"

#include <charconv>
#include <optional>
#include <string>

#include "engine/localization.h"
#include "engine/physics.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "lobby/results/results_prefabs.h"
#include "model/team_catalogue.h"
#include "staticdata/static_data_manager.h"
#include "teams/create/team_create_texts.h"
#include "teams/start/team_start_support.h"

namespace {

// Reads a row's position back from its name. The whole name has to be a number: "12" gives 12,
// while "12a", an empty name or a null row gives nothing.
std::optional<int> RowIndex(const GameObject* row) {
  if (!row) return std::nullopt;
  const std::string& name = row->name();
  int index = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
  if (error != std::errc() || end != name.data() + name.size() || name.empty()) return std::nullopt;
  return index;
}

int TypeCount() {
  const auto* types = StaticDataManager::SharedInstance().TeamTypes();
  // With no type list loaded the count is 0, which also keeps BuildRows from touching the null
  // list.
  return types ? static_cast<int>(types->size()) : 0;
}

int LevelLimit() { return StaticDataManager::SharedInstance().GameSettings().UserLevelLimit; }

// The list panel one depth above the panel of the view.
void RaiseList(const GameObject& view, const Handle<UIPanel>& list) {
  const UIPanel* own = view.GetComponent<UIPanel>();
  // Depth decides the drawing order of panels: with the view at 5 the list goes to 6 and is drawn
  // over it.
  if (UIPanel* panel = list.Get(); panel && own) panel->depth = own->depth + 1;
}

}  // namespace

// ---- Pickers -------------------------------------------------------------------------------------

void TeamPickerView::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  ListPanel = map.Map(ListPanel);
  Centering = map.Map(Centering);
}

void TeamPickerView::Awake() {
  UIView::Awake();
  // Runs the kind's own BuildRows, so the handles it uses must be set before Awake.
  BuildRows();
  if (UICenterOnChild* centering = Centering.Get()) {
    const Handle<TeamPickerView> self = ObjectMap::HandleOf(this);
    // Holds a handle and not this, so a centring that ends after the view has gone is ignored.
    centering->onFinished = [self] {
      if (TeamPickerView* view = self.Get()) view->CenteringFinished();
    };
  }
  if (UIPanel* panel = ListPanel.Get()) listPosition_ = panel->transform()->localPosition;
}

void TeamPickerView::Start() { RaiseList(*gameObject(), ListPanel); }

// ---- Team type ----------------------------------------------------------------------------------

void TeamTypeSelectView::RemapReferences(const ObjectMap& map) {
  TeamPickerView::RemapReferences(map);
  Rows = map.Map(Rows);
}

void TeamTypeSelectView::BuildRows() {
  // One row per team type, named by its position and showing the type-label rule.
  if (GameObject* rows = Rows.Get(); rows && rows->transform()->childCount() == 0) {
    const auto* types = StaticDataManager::SharedInstance().TeamTypes();
    for (int i = 0; i < TypeCount(); ++i) {
      auto* row = ResultsPrefabParts::Widget<UILabel>(*rows, std::to_string(i), 380.0f, 70.0f, 6);
      row->SetText(TeamTypeLabelText((*types)[static_cast<size_t>(i)].get()));
    }
    // The grid can place the rows only once they all exist.
    if (auto* grid = rows->GetComponent<UIGrid>()) grid->Reposition();
  }
}

int TeamTypeSelectView::TableView(int /*section*/) const { return TypeCount(); }

void TeamTypeSelectView::SetCurrentTeamType(int index) {
  // Stored even when the index is out of range; in that case the list just does not move.
  currentTeamTypeID = index;
  // The first row is centred from the start.
  if (index == 0 || index < 0 || index >= TypeCount()) return;
  GameObject* rows = Rows.Get();
  Transform* row = rows ? rows->transform()->Find(std::to_string(index)) : nullptr;
  if (UICenterOnChild* centering = Centering.Get(); centering && row) {
    // Set ahead of the movement, so CenteredIndex already answers with the new row while the list
    // is still scrolling to it.
    centeredIndex_ = index;
    centering->CenterOn(row);
  }
}

void TeamTypeSelectView::CenterSelectView() {
  if (UICenterOnChild* centering = Centering.Get()) centering->Recenter();
}

void TeamTypeSelectView::OnTypeScrollViewCentered() {
  const UICenterOnChild* centering = Centering.Get();
  // With no centred row, or one whose name is no number, the first type is reported. The level
  // picker reports nothing in that case.
  const int index = RowIndex(centering ? centering->centeredObject() : nullptr).value_or(0);
  centeredIndex_ = index;
  ScrollViewDidScroll(index);
}

void TeamTypeSelectView::ScrollViewDidScroll(int index) {
  if (callback_) callback_(index);
}

// ---- Required level -----------------------------------------------------------------------------

void TeamLevelSelectView::RemapReferences(const ObjectMap& map) {
  TeamPickerView::RemapReferences(map);
  RowTemplate = map.Map(RowTemplate);
  RowGrid = map.Map(RowGrid);
}

void TeamLevelSelectView::BuildRows() {
  UILabel* first = RowTemplate.Get();
  UIGrid* grid = RowGrid.Get();
  // The flag, not the child count, guards against a second build, because the template row exists
  // from the start.
  if (!first || !grid || built_) return;
  built_ = true;
  first->SetText(teamstart::Format(Localization::Get(TeamCreateTexts::kLevelRowFormatKey), "{0}", "1"));
  // The template is level 1, so the copies start at index 1. With a limit of 100 they are named
  // "1" to "99" and read 2 to 100.
  for (int i = 1; i < LevelLimit(); ++i) {
    GameObject* copy = GameObject::Instantiate(first->gameObject(), grid->transform());
    copy->SetName(std::to_string(i));
    copy->transform()->localScale = first->transform()->localScale;
    if (auto* label = copy->GetComponent<UILabel>()) {
      label->SetText(teamstart::Format(Localization::Get(TeamCreateTexts::kLevelRowFormatKey), "{0}", std::to_string(i + 1)));
    }
  }
  const Handle<TeamLevelSelectView> self = ObjectMap::HandleOf(this);
  // Added before the Reposition below, so a level set before the rows existed is centred as soon
  // as they are laid out.
  grid->onReposition.push_back([self] {
    if (TeamLevelSelectView* view = self.Get(); view && view->centerIndex_ >= 0) view->CenterOnObject();
  });
  grid->Reposition();
}

int TeamLevelSelectView::RowCount() const {
  const UIGrid* grid = RowGrid.Get();
  return grid ? static_cast<int>(grid->transform()->childCount()) : 0;
}

void TeamLevelSelectView::SetCurrentLevel(int level) {
  CurrentLevel = level;
  const int index = level - 1;
  // Level 1 is row 0, where the list starts, so it needs no move. Level 40 gives index 39 and the
  // row named "39".
  if (level == 1 || index < 0 || index >= LevelLimit()) return;
  centerIndex_ = index;
  // Centred once the grid has laid its rows out.
  if (UIGrid* grid = RowGrid.Get()) grid->Reposition();
}

void TeamLevelSelectView::CenterOnObject() {
  const int index = centerIndex_;
  // Cleared before centring so that the choice is used once; otherwise each later layout of the
  // grid would pull the list back to it.
  centerIndex_ = -1;
  UIGrid* grid = RowGrid.Get();
  Transform* row = grid ? grid->transform()->Find(std::to_string(index)) : nullptr;
  if (UICenterOnChild* centering = Centering.Get(); centering && row) centering->CenterOn(row);
}

void TeamLevelSelectView::OnLevelScrollViewCentered() {
  const UICenterOnChild* centering = Centering.Get();
  if (const auto index = RowIndex(centering ? centering->centeredObject() : nullptr)) ScrollViewDidScroll(*index);
}

void TeamLevelSelectView::ScrollViewDidScroll(int index) {
  // Turns a row back into a level: index 39 reports 40. Indexes outside the level range are
  // dropped.
  if (index >= 0 && index < LevelLimit() && callback_) callback_(index + 1);
}

void TeamLevelSelectView::Recenter() {
  if (UICenterOnChild* centering = Centering.Get()) centering->Recenter();
  // Reports the centred row at once, without waiting for the centring to finish.
  OnLevelScrollViewCentered();
}
