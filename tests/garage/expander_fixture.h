// A panel world: the panel's prefab made under the menu root and hosted by a fixture owner over a
// small catalogue (three category rows with part, kit, brand, wheel and detail rows below them),
// with the real sound manager recording the interface sounds.
//   [0] Engine category:  [0,0] Intake (engine part) > [0,0,0] detail
//                         [0,1] Turbo (kit) > [0,1,0] detail
//                         [0,2] Hood (body part, no children)
//   [1] Wheels category:  [1,0] Enkei (brand) > [1,0,0] RPF1 (wheel) > [1,0,0,0] sizes
//   [2] Body category:    [2,0] Spoiler (body part) > [2,0,0] detail
#pragma once

#include <map>
#include <string>
#include <vector>

#include "car/sound/juv_sound_manager.h"
#include "car/sound/sound_names.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "garage/panel/kit_cell.h"
#include "garage/panel/panel_view.h"
#include "garage/panel/part_cell.h"
#include "garage/panel/performance_detail_cell.h"
#include "garage/panel/tire_wheel_cell.h"
#include "tests/car/sound_fixture.h"
#include "tests/garage/panel_fixture.h"
#include "ui/carviews/performance_curve_view.h"
#include "ui/view/panel_tweens.h"

// Stands in for the panel's owner: it answers the expander's questions from a map of rows and
// records what it is asked and told. The fixture class below places that owner in a running engine
// with sounds and a pool for waiting cells. OpenPanel makes the panel, hands it the owner and
// expands it, which makes the expander ask for counts and then for cells. Tests change the owner's
// maps before a layout, act on the expander, then read cells, events and sound counts back.
struct CatalogueOwner : PanelViewDelegate {
  struct Row {
    std::string prefab;
    std::string name;
    int children = 0;
  };
  // The child count is the answer given to the expander and need not match the entries. With 4
  // children for [0], the expander can ask for [0, 3], which has no entry and gets no cell.
  std::map<IndexPath, Row> rows{
      {{0}, {std::string(PanelTexts::kPartCategoryCellPrefab), "Engine", 3}},
      {{0, 0}, {std::string(PanelTexts::kEnginePartCellPrefab), "Intake", 1}},
      {{0, 0, 0}, {std::string(PanelTexts::kPerformanceDetailCellPrefab), "IntakeDetail", 0}},
      {{0, 1}, {std::string(PanelTexts::kKitCellPrefab), "Turbo", 1}},
      {{0, 1, 0}, {std::string(PanelTexts::kPerformanceDetailCellPrefab), "TurboDetail", 0}},
      {{0, 2}, {std::string(PanelTexts::kCarPartCellPrefab), "Hood", 0}},
      {{1}, {std::string(PanelTexts::kPartCategoryCellPrefab), "Wheels", 1}},
      {{1, 0}, {std::string(PanelTexts::kWheelBrandCellPrefab), "Enkei", 1}},
      {{1, 0, 0}, {std::string(PanelTexts::kTireWheelCellPrefab), "RPF1", 1}},
      {{1, 0, 0, 0}, {std::string(PanelTexts::kWheelPreviewCellPrefab), "Sizes", 0}},
      {{2}, {std::string(PanelTexts::kPartCategoryCellPrefab), "Body", 1}},
      {{2, 0}, {std::string(PanelTexts::kCarPartCellPrefab), "Spoiler", 1}},
      {{2, 0, 0}, {std::string(PanelTexts::kCarPartDetailCellPrefab), "SpoilerDetail", 0}},
  };
  int rootRows = 3;
  // Where rows wait until the expander or their parent row takes them.
  Transform* pool = nullptr;
  // Filled at the first successful request for a path and used again for later ones. The owner
  // does not destroy these cells.
  std::map<IndexPath, ExpanderViewCell*> made;
  std::map<IndexPath, int> asked;
  int countQuestions = 0;
  // All callbacks write to one list, so a test can check their order as well as their content.
  std::vector<std::string> events;
  std::vector<ExpanderViewCell*> removedUpdates;
  // The click count of the sound manager when a button tap arrived.
  JUVSoundManager* sounds = nullptr;
  // The count is taken inside the callback, because a count read afterwards could not show whether
  // the click came before the owner was told.
  std::vector<int> clicksAtButton;

  static std::string Name(const ExpanderViewCell* cell) {
    return cell ? cell->gameObject()->name() : std::string("null");
  }

  int NumberOfCellsForIndex(const IndexPath& index, ExpanderView*) override {
    ++countQuestions;
    if (index.empty()) return rootRows;
    const auto it = rows.find(index);
    return it == rows.end() ? 0 : it->second.children;
  }
  ExpanderViewCell* CellForExpanderView(ExpanderView* expander, const IndexPath& index) override {
    // Counted before the lookup, so requests answered from the stored cells count too. Tests use
    // this to see whether a layout pass ran.
    ++asked[index];
    // A path keeps its cell; a new one for each request would lose the row's open state and its
    // position.
    if (const auto it = made.find(index); it != made.end()) return it->second;
    const auto row = rows.find(index);
    if (row == rows.end()) return nullptr;
    GameObject* o = UIUtilities::InstantiatePrefab(row->second.prefab, row->second.name, pool,
                                                   Vector3{}, Vector3::one());
    auto* cell = o ? o->GetComponent<ExpanderViewCell>() : nullptr;
    if (!cell) return nullptr;
    cell->GetUIComponents();
    cell->Initialize();
    // The path must be set by hand. The expander serves as both delegate and data source, so the
    // cell does not need to know the owner.
    cell->Index = index;
    cell->ExpandDelegate = expander;
    cell->DataSource = expander;
    if (auto* detail = dynamic_cast<PerformanceDetailCell*>(cell)) {
      detail->Initialize(PerformanceDetail::Type::Curve, CGRect{});
      // The curve reveals through a clipping panel of its own.
      if (PerformanceCurveView* curve = detail->curveView.Get()) {
        // A stored cell returns earlier, so this adds one panel for each curve, however often the
        // row is asked for.
        curve->RevealPanel = ObjectMap::HandleOf(curve->gameObject()->AddComponent<UIPanel>());
      }
    }
    made[index] = cell;
    return cell;
  }
  void ExpanderViewDidSelectCell(ExpanderView*, ExpanderViewCell* cell) override {
    events.push_back("select " + Name(cell));
  }
  void ExpanderViewButtonTapped(ExpanderView*, UIEventButton* button,
                                ExpanderViewCell* cell) override {
    events.push_back("button " + (button ? button->gameObject()->name() : std::string("null")) +
                     " " + Name(cell));
    if (sounds) clicksAtButton.push_back(Clicks(sounds, SoundNames::kClick.name));
  }
  void ExpanderViewUnityTapped(Component* sender) override {
    events.push_back(sender ? "unity sender" : "unity");
    if (sounds) clicksAtButton.push_back(Clicks(sounds, SoundNames::kClick.name));
  }
  void ExpanderViewRemoveInstallUpdate(ExpanderView*, ExpanderViewCell* cell) override {
    removedUpdates.push_back(cell);
  }
  void PanelViewWillExpand(PanelView*) override { events.push_back("will expand"); }
  void PanelViewWillCollapse(PanelView*) override { events.push_back("will collapse"); }
  void PanelViewRemoveInstallingUpdates(PanelView*, ExpanderView*) override {
    events.push_back("remove installing updates");
  }

  // Gives -1 when the sound has no source, which keeps that case apart from a source that has
  // never played (0).
  static int Clicks(JUVSoundManager* manager, std::string_view name) {
    JUVAudioSource* source = manager->interfaceCategory().Find(std::string(name));
    return source && source->source() ? source->source()->playCount() : -1;
  }
};

class ExpanderFixture : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    // The clips are registered before the manager is made, and the frame run afterwards lets the
    // new component start before a test uses its sounds.
    soundtest::RegisterSoundClips();
    soundManager = GameObject::Create("SoundManager")->AddComponent<JUVSoundManager>();
    engine->RunFrame();
    host.sounds = soundManager;
    host.pool = Child(nav().GetMenuRoot()->gameObject(), "Pool")->transform();
  }
  // A panel made from its prefab, hosted by the owner, shown.
  PanelView* MakePanel(CatalogueOwner& host, const std::string& name = "Panel") {
    // The parameter hides the fixture's own host, so a test can pass another owner. The panel is
    // given its address, so that owner must outlive the panel's use of it.
    GameObject* o = UIUtilities::InstantiatePrefab(std::string(PanelTexts::kPanelViewPrefab), name,
                                                   nav().GetMenuRoot(), Vector3{}, Vector3::one());
    auto* panel = o ? o->GetComponent<PanelView>() : nullptr;
    // EXPECT rather than ASSERT, since ASSERT can only be used in functions that return void.
    EXPECT_NE(panel, nullptr);
    if (!panel) return nullptr;
    panel->GetUIComponents();
    panel->Initialize(&host);
    panel->PanelViewDidAppear();
    return panel;
  }
  // The panel opened without animation, its root rows laid out.
  ExpanderView* OpenPanel() {
    panel = MakePanel(host);
    panel->ExpandAnimated(false);
    expander = panel->PanelViewExpanderView();
    return expander;
  }
  // Reads the owner's cells, not the expander's store: null means that no cell has been made for
  // this path yet.
  ExpanderViewCell* Row(const IndexPath& index) const {
    const auto it = host.made.find(index);
    return it == host.made.end() ? nullptr : it->second;
  }
  int Sound(std::string_view name) const { return CatalogueOwner::Clicks(soundManager, name); }
  // Height within the parent, so only rows of one table compare directly. Moving down makes it
  // smaller.
  static float Y(const Component* c) { return c->transform()->localPosition.y; }
  static float Y(const Transform* t) { return t->localPosition.y; }

  CatalogueOwner host;
  JUVSoundManager* soundManager = nullptr;
  // This and the expander stay null until OpenPanel runs; MakePanel alone sets neither.
  PanelView* panel = nullptr;
  ExpanderView* expander = nullptr;
};
