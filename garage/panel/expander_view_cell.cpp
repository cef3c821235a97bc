/*
 * Supplies the behaviour the row kinds share. GetUIComponents finds the child container and its
 * table by name and remembers where the table starts; LayoutChildren, ResetTable and
 * CellFinishedClosing then show, fill, hide and restore that table. Child rows are not kept here
 * but asked from DataSource each time, while taps and button clicks go out through ExpandDelegate.
 * The PanelCells helpers at the end collect fades and moves into lists that Run either animates or
 * applies directly.
 */
#include "garage/panel/expander_view_cell.h"

#include <cmath>

#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/device_targeting_util.h"
#include "foundation/juv_log.h"
#include "foundation/text_format.h"
#include "garage/garage_screen_parts.h"
#include "garage/panel/panel_texts.h"
#include "model/extra_login_info.h"
#include "ui/widgets/juv_badge_buttons.h"
#include "ui/widgets/ui_utilities.h"

namespace {

constexpr double kSecondsPerMinute = 60.0;

using GarageScreenParts::Text;

}  // namespace

void ExpanderViewCell::GetUIComponents() {
  // The tap button is the button on the cell's own object, when it has one.
  if (GameObject* own = gameObject())
    tapButton = ObjectMap::HandleOf(own->GetComponent<UIEventButton>());
  GameObject* container = FindChild(PanelTexts::kChildContainer);
  // Without a container the handles stay empty, and the table methods below then skip their work.
  if (!container) return;
  childContainer = ObjectMap::HandleOf(container->GetComponent<UIView>());
  childTable = ObjectMap::HandleOf(container->GetComponent<UITable>());
  // CellFinishedClosing puts the table back here after each close, so this must be read before a
  // close has shifted it.
  tableStartPosition = container->transform()->localPosition;
}

// Searches descendants only, never the cell's own object. Each branch is searched to its end
// before the next, and a parent is tested before its children, so with duplicate names the first
// in that order wins.
GameObject* ExpanderViewCell::FindChild(std::string_view name) const {
  Transform* t = transform();
  if (!t) return nullptr;
  for (Transform* child : t->children()) {
    if (GameObject* found = FindChildIn(child, name)) return found;
  }
  return nullptr;
}

GameObject* ExpanderViewCell::FindChildIn(Transform* t, std::string_view name) const {
  if (t->gameObject()->name() == name) return t->gameObject();
  for (Transform* child : t->children()) {
    if (GameObject* found = FindChildIn(child, name)) return found;
  }
  return nullptr;
}

std::string ExpanderViewCell::UpgradeTexturePath(std::string_view folder, std::string_view name) {
  // Folder and name are joined as they stand, so the folder has to bring its own separator.
  return DeviceTargetingUtil::GetTexturePath(PanelTexts::kUpgradeTextureFolder,
                                             std::string(folder) + std::string(name));
}

void ExpanderViewCell::CellTapped(Component* /*sender*/) {
  if (ExpandDelegate) ExpandDelegate->ExpanderViewCellTapped(this);
}

UIEventButtonCallback ExpanderViewCell::TapCallback() {
  Handle<ExpanderViewCell> self = ObjectMap::HandleOf(this);
  // Holds a handle instead of the cell, so a click that arrives after the cell is gone does
  // nothing.
  return [self](UIEventButton* button) {
    if (ExpanderViewCell* cell = self.Get()) cell->CellTapped(button);
  };
}

void ExpanderViewCell::AdjustForExpansion() {
  NotifyChildrenThatParentExpanded();
}

void ExpanderViewCell::AdjustForCollapse(bool /*animated*/) {
  NotifyChildrenThatParentCollapsed();
}

void ExpanderViewCell::AddUnityTap() {
  UIEventButton* button = tapButton.Get();
  if (!button) return;
  // Dropping the earlier registration first keeps a single one however often this runs; two would
  // report every click to the delegate twice.
  button->OnClickCallback.Remove(unityTapToken_);
  unityTapToken_ = button->OnClickCallback.Add(Bind(&ExpanderViewCell::TapForUnity));
}

void ExpanderViewCell::TapForUnity(Component* /*sender*/) {
  if (ExpandDelegate) ExpandDelegate->OnUnity(nullptr);
}

namespace {

// Visits the direct children in order, building each path from the cell's own: a cell at [2] with
// two children asks for [2, 0] and [2, 1]. A child the data source answers with null is skipped,
// and nothing happens without a data source.
template <class Visit>
void ForEachChild(ExpanderViewCell& cell, Visit visit) {
  if (!cell.DataSource) return;
  const int n = cell.DataSource->NumberOfChildrenForIndex(cell.Index);
  for (int i = 0; i < n; ++i) {
    std::vector<int> path = cell.Index;
    path.push_back(i);
    if (ExpanderViewCell* child = cell.DataSource->ChildCellForIndex(path)) visit(*child);
  }
}

}  // namespace

void ExpanderViewCell::NotifyChildrenThatParentExpanded() {
  ForEachChild(*this, [](ExpanderViewCell& child) { child.ParentExpanded(); });
}

void ExpanderViewCell::NotifyChildrenThatParentCollapsed() {
  ForEachChild(*this, [](ExpanderViewCell& child) { child.ParentCollapsed(); });
}

void ExpanderViewCell::ResetTable() {
  if (UITable* table = childTable.Get()) table->gameObject()->SetActive(true);
}

// Counterpart of ResetTable. Closing has slid the table up, so it is returned to its start as well
// as hidden; ResetTable only has to activate it again.
void ExpanderViewCell::CellFinishedClosing() {
  UIPanel::ReleaseInactiveDrawCalls();
  if (UITable* table = childTable.Get()) {
    table->gameObject()->SetActive(false);
    table->transform()->localPosition = tableStartPosition;
  }
}

bool ExpanderViewCell::LayoutChildren() {
  if (!ChildrenAreExpanded) return false;
  // The table is activated before the children are moved into it and repositioned only after the
  // last one has arrived. Without a table the children are still asked for, which lets the data
  // source record them, and the result is still true.
  ResetTable();
  UITable* table = childTable.Get();
  ForEachChild(*this, [table](ExpanderViewCell& child) {
    if (table) child.transform()->SetParent(table->transform());
  });
  if (table) table->Reposition();
  return true;
}

void ExpanderViewCell::ForwardButton(Component* sender, std::string_view handler) {
  // A null sender fails the cast as well and ends in the same log entry.
  auto* button = dynamic_cast<UIEventButton*>(sender);
  if (!button) {
    const GameObject* row = gameObject();
    JUVLog::Error(std::string(handler) + " on " + (row ? row->name() : std::string("?")) +
                  ": the sender is not a button; nothing is forwarded");
    return;
  }
  if (ExpandDelegate) ExpandDelegate->ButtonTappedOnExpanderViewCell(button, this);
}

void ExpanderViewCell::WireActionButton(UIEventButton& button, UIEventButtonCallback callback) {
  // Adds without removing an earlier registration, so wiring the same button twice would forward
  // each click twice.
  button.OnClickCallback.Add(std::move(callback));
  PanelCells::DisabledLook(&button);
}

// With a reward of 120 seconds and 300 left, the text names 2 minutes; with 90 and 300 it names 90
// seconds, because 90 is not a whole number of minutes. With 120 and 45 left, the reward exceeds
// the wait and the covers-all text is used. An exact match still names the amount.
std::string ExpanderViewCell::VideoRewardText(const VideoAdReward* reward, double seconds) {
  if (!reward || seconds == 0.0) return "";
  const int32_t speedUp = reward->SpeedUp;
  // A remaining time that is not a number counts as at least the reward.
  if (std::isnan(seconds) || seconds >= static_cast<double>(speedUp)) {
    if (std::fmod(static_cast<double>(speedUp), kSecondsPerMinute) == 0.0) {
      return FormatPlaceholders(
          Text(PanelTexts::kVideoMinutesKey),
          {std::to_string(speedUp / static_cast<int32_t>(kSecondsPerMinute))});
    }
    return FormatPlaceholders(Text(PanelTexts::kVideoSecondsKey), {std::to_string(speedUp)});
  }
  return Text(PanelTexts::kVideoCoversAllKey);
}

void ExpanderViewCell::ShowVideoReward(UILabel* label) const {
  // An empty text is written too, so a label from an earlier reward is cleared.
  if (label) label->SetText(VideoRewardText(get_VideoAdRewardInst().get(), installSeconds));
}

namespace PanelCells {

void SetObjectActive(UIReceiver receiver, bool active) {
  if (GameObject* o = receiver.gameObject()) o->SetActive(active);
}

// Reads the object's own flag, so it can be true under an inactive parent. No object counts as
// inactive.
bool ObjectActive(UIReceiver receiver) {
  GameObject* o = receiver.gameObject();
  return o && o->activeSelf();
}

void Enable(Component* component, bool enabled) {
  if (component) component->SetEnabled(enabled);
}

namespace {
// A later target for the same object replaces the earlier one, so the last word wins.
void Put(AlphaList& alphas, const AnimateAlphaArg& arg) {
  for (AnimateAlphaArg& a : alphas) {
    // Matching by object keeps one entry per target, so a fade never gets two competing end values
    // for the same widget.
    if (a.target.Get() == arg.target.Get()) {
      a.alpha = arg.alpha;
      return;
    }
  }
  alphas.push_back(arg);
}
}  // namespace

void AddAlpha(AlphaList& alphas, UIReceiver receiver, float alpha) {
  if (Transform* t = receiver.transform()) Put(alphas, AnimateAlphaArg(t, alpha));
}

void AddButton(AlphaList& alphas, UIEventButton* button, float alpha, std::optional<bool> enabled) {
  if (!button) return;
  // The fade arguments only join the list, but the enabled flag below takes effect at once, before
  // Run is called. Leaving it unset keeps the button's current state.
  for (const AnimateAlphaArg& arg : button->GetAnimateButtonArgs(alpha)) Put(alphas, arg);
  if (enabled) button->SetEnabled(*enabled);
}

void Run(const AlphaList& alphas, const PositionList& positions, bool animated) {
  if (animated) {
    UIView::AnimateWithDurations(PanelTiming::kOpenCloseSeconds, 0.0f, UITweenMethod::Linear,
                                 alphas, positions, {}, {}, nullptr);
    return;
  }
  // The direct path reaches the same end values without a tween. A move whose target is gone is
  // skipped.
  for (const AnimateAlphaArg& a : alphas) UIUtilities::SetAlpha(a.target.Get(), a.alpha);
  for (const AnimateTransformArg& p : positions) {
    if (GameObject* o = p.target.Get()) o->transform()->localPosition = p.vector;
  }
}

void DisabledLook(UIEventButton* button) {
  if (button) button->SetButtonColorForState(UIEventButton::kUnsetColor, UIControlState::Disabled);
}

UILabel* PriceLabel(UIEventButton* button) {
  auto* price = dynamic_cast<JUVActionPriceButton*>(button);
  // Null both for a button of another kind and for one whose first accessory is not a label, so
  // callers must check.
  return price ? dynamic_cast<UILabel*>(price->AccessoryA.Get()) : nullptr;
}

std::string RushText(int rushCost) {
  return rushCost != 0 ? std::to_string(rushCost) : Text(PanelTexts::kFreeRushKey);
}

std::string IdleBackground(bool open) {
  return std::string(open ? PanelTexts::kOpenSprite : PanelTexts::kClosedSprite);
}

void LoadIcon(UITexture* texture, const std::string& name) {
  // A texture that already has an image is left alone, even when the name differs. To change an
  // icon, its main texture has to be cleared first.
  if (!texture || texture->mainTexture) return;
  UIUtilities::ChangeTexture(texture,
                             ExpanderViewCell::UpgradeTexturePath(PanelTexts::kIconFolder, name));
}

}  // namespace PanelCells
