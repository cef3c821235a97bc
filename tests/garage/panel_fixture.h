// A UI world for the expandable panel's rows: the menu root with the alert prefabs, the panel's
// prefabs, texts with visible formats, and a fixture owner that stands where the expander view
// stands: it answers child counts and child rows, and records what the rows report.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "garage/panel/expander_view_cell.h"
#include "garage/panel/panel_prefabs.h"
#include "garage/panel/panel_texts.h"
#include "tests/ui/alerts_fixture.h"
#include "ui/widgets/ui_utilities.h"

// Rows reach this object through the ExpandDelegate and DataSource pointers that Make sets. Tests
// fill children with the rows under each index path and read taps afterwards. Both kinds of tap go
// into that one list, so a single comparison checks who reported, with which button and in what
// order.
struct PanelOwner : ExpanderViewCellDelegate, ExpanderViewCellDataSource {
  std::map<std::vector<int>, std::vector<ExpanderViewCell*>> children;
  std::vector<std::string> taps;
  std::vector<UIEventButton*> buttons;
  int unityTaps = 0;

  void ExpanderViewCellTapped(ExpanderViewCell* cell) override {
    taps.push_back("cell:" + cell->gameObject()->name());
  }
  // A null button is written as the word null, because a row may forward a sender that was no
  // button. The cell itself must not be null.
  void ButtonTappedOnExpanderViewCell(UIEventButton* button, ExpanderViewCell* cell) override {
    buttons.push_back(button);
    taps.push_back("button:" + (button ? button->gameObject()->name() : std::string("null")) + "@" +
                   cell->gameObject()->name());
  }
  void OnUnity(Component* sender) override {
    EXPECT_EQ(sender, nullptr);
    ++unityTaps;
  }
  // A path without an entry has no children, so leaf rows need none in the map.
  int NumberOfChildrenForIndex(const std::vector<int>& index) override {
    auto it = children.find(index);
    return it == children.end() ? 0 : static_cast<int>(it->second.size());
  }
  // The last number of the path is the slot and the rest is the parent's key: {0, 1} looks up {0}
  // and returns its second row. An empty path has no last number to read, so it is answered first.
  ExpanderViewCell* ChildCellForIndex(const std::vector<int>& index) override {
    if (index.empty()) return nullptr;
    std::vector<int> parent(index.begin(), index.end() - 1);
    auto it = children.find(parent);
    const size_t i = static_cast<size_t>(index.back());
    return it != children.end() && i < it->second.size() ? it->second[i] : nullptr;
  }
};

class PanelFixture : public AlertsFixture {
 protected:
  void SetUp() override {
    AlertsFixture::SetUp();
    RegisterPanelPrefabs();
    namespace T = PanelTexts;
    // The formats are readable so that tests can compare whole texts: 2 in the minutes format
    // gives "-2 min".
    Localization::Set(std::string(T::kVideoMinutesKey), "-{0} min");
    Localization::Set(std::string(T::kVideoSecondsKey), "-{0} s");
    Localization::Set(std::string(T::kVideoCoversAllKey), "finish now");
    Localization::Set(std::string(T::kFreeRushKey), "FREE");
    Localization::Set(std::string(T::kLockedStageKey), "unlock stage {0} first");
    Localization::Set(std::string(T::kLockedKey), "locked");
    Localization::Set(std::string(T::kConfirmKey), "OK");
    Localization::Set(std::string(T::kWatchCaptionKey), "Watch");
  }

  // A row made from its prefab under the menu root, its components gathered, owned by `owner`.
  template <class Cell>
  Cell* Make(std::string_view prefab, const std::string& name = "Row") {
    GameObject* o = UIUtilities::InstantiatePrefab(std::string(prefab), name, nav().GetMenuRoot(),
                                                   Vector3{}, Vector3::one());
    Cell* cell = o->GetComponent<Cell>();
    EXPECT_NE(cell, nullptr) << prefab;
    // The gtest ASSERT macros cannot be used in a function that returns a value, so the failure is
    // recorded and null is handed back.
    if (!cell) return nullptr;
    cell->GetUIComponents();
    // Both pointers lead to the fixture's one owner. A test that needs another listener replaces
    // ExpandDelegate after this call.
    cell->ExpandDelegate = &owner;
    cell->DataSource = &owner;
    return cell;
  }
  // Lets every running fade and slide end.
  void Settle() { engine->RunFor(1.0); }

 public:
  template <class W>
  static W* Part(ExpanderViewCell* cell, std::string_view name) {
    Transform* t = cell->transform()->Find(std::string(name));
    return t ? t->gameObject()->GetComponent<W>() : nullptr;
  }
  // Looks at the child's own flag, not at its parents'. A child that does not exist counts as
  // inactive.
  static bool Active(ExpanderViewCell* cell, std::string_view name) {
    Transform* t = cell->transform()->Find(std::string(name));
    return t && t->gameObject()->activeSelf();
  }
  // A missing child or widget gives -1, which no expected alpha equals, so a wrong name fails the
  // check instead of passing as transparent.
  static float Alpha(ExpanderViewCell* cell, std::string_view name) {
    Transform* t = cell->transform()->Find(std::string(name));
    UIWidget* w = t ? t->gameObject()->GetComponent<UIWidget>() : nullptr;
    return w ? w->alpha() : -1.0f;
  }

 protected:
  PanelOwner owner;
};
