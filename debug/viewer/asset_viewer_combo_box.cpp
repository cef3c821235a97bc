/*
 * Runs a drop-down made of a popup, a table of rows and a highlight bar. PopulateItems rebuilds
 * the rows and sizes the popup; rows then report clicks and hovers by index through callbacks that
 * reach the box by handle. Open and Close switch the popup's active state and share one Current
 * handle, which is how opening one box closes another. Awake finds the parts by path and the
 * prefab builders create them under the same names, so the two must change together.
 */
#include "debug/viewer/asset_viewer_combo_box.h"

#include <algorithm>
#include <cstdio>

#include "debug/debug_texts.h"
#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/ui/ngui_tools.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "foundation/juv_log.h"
#include "ui/widgets/ui_utilities.h"

namespace {

namespace T = DebugTexts;

Handle<AssetViewerComboBox>& CurrentHandle() {
  static Handle<AssetViewerComboBox> current;
  return current;
}

}  // namespace

// ---- Rows ---------------------------------------------------------------------------------------

void AssetViewerComboBoxItem::Awake() {
  if (!label.Get()) label = ComponentAtPath<UILabel>(transform(), T::ComboBoxItemLabel);
}

void AssetViewerComboBoxItem::Initialize(int32_t rowIndex, OnComboBoxItemInteracted click,
                                         OnComboBoxItemInteracted hover) {
  index = rowIndex;
  onClick = std::move(click);
  onHover = std::move(hover);
}

void AssetViewerComboBoxItem::OnClick() {
  if (onClick) onClick(index);
}

// Only the pointer's arrival is passed on, so the highlight stays on the last row when the pointer
// leaves.
void AssetViewerComboBoxItem::OnHover(bool over) {
  if (over && onHover) onHover(index);
}

// ---- The drop-down ------------------------------------------------------------------------------

AssetViewerComboBox* AssetViewerComboBox::Current() {
  return CurrentHandle().Get();
}

void AssetViewerComboBox::SetCurrent(AssetViewerComboBox* comboBox) {
  CurrentHandle() = ObjectMap::HandleOf(comboBox);
}

GameObject* AssetViewerComboBox::ComboBoxChildResource() {
  // A failed load leaves the handle empty, so the next call tries again.
  if (!itemPrefab.Get()) {
    GameObject* loaded = Resources::Load(T::ComboBoxItemPrefab);
    itemPrefab = loaded ? loaded->handle() : Handle<GameObject>{};
  }
  return itemPrefab.Get();
}

void AssetViewerComboBox::OnClick() {
  if (UIUtilities::IsActive(popup.Get())) {
    Close();
  } else {
    Open();
  }
}

void AssetViewerComboBox::Open() {
  AssetViewerComboBox* open = Current();
  if (open && open != this) open->Close();
  UIUtilities::SetActive(popup.Get(), true);
  // The callback runs with the popup already active but before SetCurrent, so inside it Current()
  // is null unless this box was Current already.
  if (openCallback) openCallback(this);
  SetCurrent(this);
}

void AssetViewerComboBox::Close() {
  if (UIScrollView* scroll = scrollView.Get()) scroll->DisableSpring();
  UIUtilities::SetActive(popup.Get(), false);
  // Only the open one stops being Current: closing a closed drop-down leaves the open one named.
  if (Current() == this || !Current()) SetCurrent(nullptr);
}

// Replaces the rows, then fits the popup to them. An empty list only removes the old rows: the
// label and the sizes stay as they were. Otherwise the first text is shown as the chosen one,
// without a call to selectionCallback.
void AssetViewerComboBox::PopulateItems(const std::vector<std::string>& texts) {
  UITable* rows = table.Get();
  if (!rows) {
    JUVLog::Error("AssetViewerComboBox: no table; the list stays as it was");
    return;
  }
  UIWidget* bar = highlight.Get();
  // The bar is moved out first, because the next loop detaches whatever is under the table.
  if (bar && scrollView.Get()) bar->transform()->SetParent(scrollView->transform(), true);
  // Loops over a copy, since SetParent changes the child list. Detaching the old rows keeps them
  // out of the Reposition below, even if their destruction takes effect later.
  for (Transform* child : std::vector<Transform*>(rows->transform()->children()))
    child->SetParent(nullptr, true);
  for (const Handle<AssetViewerComboBoxItem>& item : items)
    if (AssetViewerComboBoxItem* row = item.Get()) GameObject::Destroy(row->gameObject());
  items.clear();
  if (texts.empty()) return;

  GameObject* prefab = ComboBoxChildResource();
  if (!prefab) {
    JUVLog::Error("AssetViewerComboBox: no row prefab; the list is empty");
    return;
  }
  size_t count = texts.size();
  if (count > kMaxRows) {
    JUVLog::Error("AssetViewerComboBox: " + std::to_string(count) + " entries; the first " +
                  std::to_string(kMaxRows) + " are listed");
    count = kMaxRows;
  }
  float widest = 0.0f;
  float height = 0.0f;
  Handle<AssetViewerComboBox> self = ObjectMap::HandleOf(this);
  // Wraps a member function in a callback that looks the box up by handle, so a row that outlives
  // its box does nothing when touched.
  auto forward = [self](void (AssetViewerComboBox::*handler)(int32_t)) {
    return [self, handler](int32_t index) {
      if (AssetViewerComboBox* box = self.Get()) (box->*handler)(index);
    };
  };
  for (size_t i = 0; i < count; ++i) {
    GameObject* object = NGUITools::AddChild(rows->gameObject(), prefab);
    auto* row = object->GetComponent<AssetViewerComboBoxItem>();
    if (!row) {
      JUVLog::Error("AssetViewerComboBox: the row prefab has no AssetViewerComboBoxItem");
      GameObject::Destroy(object);
      // The rows share one prefab, so the next one would fail in the same way.
      break;
    }
    const auto index = static_cast<int32_t>(i);
    // Added in step with i, so items[index] is the row that reports index; the click and hover
    // handlers rely on this.
    items.push_back(ObjectMap::HandleOf(row));
    char name[16];
    std::snprintf(name, sizeof name, T::ComboBoxRowNameFormat, index);
    // The prefab's table sorts alphabetically, so the names, not the order of creation, decide the
    // order on screen.
    object->SetName(name);
    row->Initialize(index, forward(&AssetViewerComboBox::OnItemClicked),
                    forward(&AssetViewerComboBox::OnItemHovered));
    if (UILabel* label = row->label.Get()) {
      label->SetText(texts[i]);
      // Measured after SetText, so that the size belongs to the new text.
      widest = std::max(widest, static_cast<float>(label->width()));
      height += static_cast<float>(label->height()) + rows->padding.y;
    }
  }
  // A widest label of 150 gives 200, and one of 520 gives 400. Three rows of 20 with a padding of
  // 2 add up to 66 and are raised to 100; twenty such rows add up to 440 and are cut to 300, the
  // rest being reached by scrolling.
  const float width = std::clamp(widest, kMinWidth, kMaxWidth);
  height = std::max(std::min(height, kMaxHeight), kMinHeight);

  if (UIPanel* clip = panel.Get()) {
    clip->clipOffset = {0.0f, 0.0f};
    // The region is a centre followed by a size. At 200 by 100 the centre is (100, -50), so the
    // clip spans x from 0 to 200 and y from 0 down to -100, with its top left corner at the
    // panel's origin.
    clip->baseClipRegion = {width / 2.0f, -height / 2.0f, width, height};
  }
  // The bar and background take whole units, while the clip and colliders keep any fraction: a
  // width of 250.7 gives 250 + 20 = 270 for the bar.
  const auto truncatedWidth = static_cast<int>(width);
  const auto truncatedHeight = static_cast<int>(height);
  if (bar) bar->SetWidth(static_cast<float>(truncatedWidth + kWidthMargin));
  if (UIWidget* background = popupBackground.Get()) {
    background->SetWidth(static_cast<float>(truncatedWidth + kWidthMargin));
    background->SetHeight(static_cast<float>(truncatedHeight + kHeightMargin));
  }
  for (const Handle<AssetViewerComboBoxItem>& item : items) {
    AssetViewerComboBoxItem* row = item.Get();
    if (!row) continue;
    if (auto* box = row->gameObject()->GetComponent<BoxCollider>()) {
      // Each collider gets the full list width, so a row also reacts beside a short text. The
      // centre at half the width keeps its left edge at the row's origin.
      box->size.x = width;
      box->center.x = width / 2.0f;
    }
  }
  if (UILabel* shown = selectedLabel.Get()) shown->SetText(texts.front());
  // Set before Reposition so that this layout is caught; assign also replaces a callback left from
  // an earlier call.
  rows->onReposition.assign(1, [self] {
    if (AssetViewerComboBox* box = self.Get()) box->OnTableRepositioned();
  });
  rows->Reposition();
  StartCoroutine(CheckIfOffScreen(), "CheckIfOffScreen");
}

void AssetViewerComboBox::OnItemClicked(int32_t index) {
  // Guards against an index from before the list was last rebuilt.
  if (index < 0 || static_cast<size_t>(index) >= items.size()) return;
  AssetViewerComboBoxItem* row = items[static_cast<size_t>(index)].Get();
  if (UILabel* shown = selectedLabel.Get(); shown && row && row->label.Get())
    shown->SetText(row->label->text());
  // Called before Close, so the popup is still open inside the callback. The index is passed on
  // even if the row is gone and the label could not be updated.
  if (selectionCallback) selectionCallback(this, index);
  Close();
}

void AssetViewerComboBox::OnItemHovered(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= items.size()) return;
  AssetViewerComboBoxItem* row = items[static_cast<size_t>(index)].Get();
  UIWidget* bar = highlight.Get();
  if (!row || !bar) return;
  // World positions are used because the bar and the row have different parents. Only the height
  // is taken from the row.
  Vector3 at = bar->transform()->position();
  at.y = row->transform()->position().y;
  bar->transform()->SetPosition(at);
}

void AssetViewerComboBox::OnTableRepositioned() {
  // Cleared before the move: later repositions leave the highlight where the pointer put it.
  if (UITable* rows = table.Get()) rows->onReposition.clear();
  // The first row's position is known only after the layout. With an empty list the range check in
  // OnItemHovered ends the call.
  OnItemHovered(0);
}

Coroutine AssetViewerComboBox::CheckIfOffScreen() {
  co_await WaitForEndOfFrame();
  co_await WaitForEndOfFrame();
}

void AssetViewerComboBox::Awake() {
  const Transform* root = transform();
  const std::string popupPath = T::ComboBoxPopup;
  const std::string scrollPath = popupPath + "/" + T::ComboBoxScrollView;
  if (!selectedLabel.Get()) selectedLabel = ComponentAtPath<UILabel>(root, T::ComboBoxSelectedLabel);
  if (!popup.Get()) {
    const Transform* part = root->Find(popupPath);
    popup = part ? part->gameObject()->handle() : Handle<GameObject>{};
  }
  if (!scrollView.Get()) scrollView = ComponentAtPath<UIScrollView>(root, scrollPath.c_str());
  // The panel and the scroll view sit on the same object, hence the same path.
  if (!panel.Get()) panel = ComponentAtPath<UIPanel>(root, scrollPath.c_str());
  if (!table.Get()) table = ComponentAtPath<UITable>(root, (scrollPath + "/" + T::ComboBoxTable).c_str());
  if (!highlight.Get()) highlight = ComponentAtPath<UIWidget>(root, (scrollPath + "/" + T::ComboBoxHighlight).c_str());
  if (!popupBackground.Get())
    popupBackground = ComponentAtPath<UIWidget>(root, (popupPath + "/" + T::ComboBoxBackground).c_str());
}

void AssetViewerComboBox::OnDestroy() {
  if (Current() == this) SetCurrent(nullptr);
}

// ---- Prefabs ------------------------------------------------------------------------------------

namespace {

GameObject* ChildOf(GameObject& parent, const std::string& name, bool active = true) {
  GameObject* o = GameObject::Create(name);
  o->transform()->SetParent(parent.transform(), false);
  o->SetActive(active);
  return o;
}

void BuildItem(GameObject& root) {
  root.AddComponent<BoxCollider>()->size = {200.0f, 20.0f, 0.0f};
  root.AddComponent<AssetViewerComboBoxItem>();
  auto* label = ChildOf(root, T::ComboBoxItemLabel)->AddComponent<UILabel>();
  label->SetDimensions(180.0f, 20.0f);
  label->depth = 12;
}

void BuildComboBox(GameObject& root) {
  root.AddComponent<UIWidget>()->SetDimensions(200.0f, 40.0f);
  root.AddComponent<BoxCollider>()->size = {200.0f, 40.0f, 0.0f};
  root.AddComponent<AssetViewerComboBox>();
  auto* shown = ChildOf(root, T::ComboBoxSelectedLabel)->AddComponent<UILabel>();
  shown->SetDimensions(180.0f, 30.0f);
  shown->depth = 2;
  // Starts inactive, so the first tap opens it.
  GameObject* popup = ChildOf(root, T::ComboBoxPopup, false);
  popup->transform()->localPosition = {-100.0f, -30.0f, 0.0f};
  auto* background = ChildOf(*popup, T::ComboBoxBackground)->AddComponent<UISprite>();
  background->SetSpriteName("asset_viewer_popup");
  background->depth = 10;
  GameObject* scroll = ChildOf(*popup, T::ComboBoxScrollView);
  auto* clip = scroll->AddComponent<UIPanel>();
  clip->depth = 20;
  scroll->AddComponent<UIScrollView>();
  auto* rows = ChildOf(*scroll, T::ComboBoxTable)->AddComponent<UITable>();
  rows->columns = 1;
  rows->sorting = UISorting::Alphabetic;
  auto* bar = ChildOf(*scroll, T::ComboBoxHighlight)->AddComponent<UISprite>();
  bar->SetSpriteName("asset_viewer_highlight");
  bar->SetHeight(20.0f);
  // One below the row label's depth of 12, so the text draws over the bar.
  bar->depth = 11;
}

}  // namespace

void RegisterAssetViewerPrefabs() {
  // Both prefabs are registered together, so the row prefab stands for the pair and a second call
  // does nothing.
  if (Resources::HasPrefab(T::ComboBoxItemPrefab)) return;
  Resources::RegisterPrefab(T::ComboBoxItemPrefab, BuildItem);
  Resources::RegisterPrefab(T::ComboBoxPrefab, BuildComboBox);
}
