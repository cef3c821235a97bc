// Scroll views, springs, centring, tables, grids and input fields.
#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_dump.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_scroll_view.h"
#include "tests/engine/ui/golden_support.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

class ScrollTest : public UIFixture {
 protected:
  // A vertical list 200 x 200 clipped, holding `rows` rows 100 high (each with a collider that
  // drags the list) laid out by a table.
  void MakeList(int rows) {
    list = Panel(root, "List", 1);
    list->clipping = UIClipping::SoftClip;
    list->baseClipRegion = {0, 0, 200, 200};
    view = list->gameObject()->AddComponent<UIScrollView>();
    view->movement = UIScrollView::Movement::Vertical;
    GameObject* content = Child(list->gameObject(), "Table", {-100, 100, 0});
    table = content->AddComponent<UITable>();
    table->columns = 1;
    table->sorting = UISorting::Alphabetic;
    for (int i = rows - 1; i >= 0; --i) {
      char name[16];
      std::snprintf(name, sizeof name, "Row%03d", i);
      GameObject* row = Child(content, name);
      auto* w = row->AddComponent<UIWidget>();
      w->pivot = UIPivot::TopLeft;
      w->SetDimensions(200, 100);
      auto* box = row->AddComponent<BoxCollider>();
      box->center = {100, -50, 0};
      box->size = {200, 100, 0};
      row->AddComponent<UIDragScrollView>();
    }
  }
  float Scrolled() const { return list->transform()->localPosition.y; }

  UIPanel* list = nullptr;
  UIScrollView* view = nullptr;
  UITable* table = nullptr;
};

TEST_F(ScrollTest, TableOrdersRowsByNameSkipsHiddenOnesAndReportsAfterTheLayout) {
  MakeList(4);
  std::vector<float> seenAtReport;
  table->onReposition.push_back([&] {
    seenAtReport.push_back(table->transform()->Find("Row003")->localPosition.y);
  });
  engine->RunFrame();  // the table lays out in its start step
  for (int i = 0; i < 4; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Row%03d", i);
    EXPECT_EQ(table->transform()->Find(name)->localPosition, (Vector3{0, -100.0f * i, 0})) << name;
  }
  EXPECT_EQ(seenAtReport, (std::vector<float>{-300}));
  // Hidden rows take no place; repositionNow waits for the next update.
  table->transform()->Find("Row001")->gameObject()->SetActive(false);
  table->repositionNow = true;
  EXPECT_EQ(table->transform()->Find("Row003")->localPosition.y, -300);
  engine->RunFrame();
  EXPECT_EQ(table->transform()->Find("Row003")->localPosition.y, -200);
  EXPECT_FALSE(table->repositionNow);
  table->padding = {5, 10};
  table->Reposition();
  EXPECT_EQ(table->transform()->Find("Row000")->localPosition, (Vector3{5, -10, 0}));
  EXPECT_EQ(table->transform()->Find("Row002")->localPosition, (Vector3{5, -130, 0}));
  // Its widget bounds now span the laid-out rows.
  const Bounds b = NGUIMath::CalculateRelativeWidgetBounds(table->transform(), table->transform());
  EXPECT_EQ(b.size(), (Vector3{200, 340, 0}));

  // An empty table lays out nothing and still reports.
  GameObject* empty = Child(root, "Empty");
  auto* none = empty->AddComponent<UITable>();
  none->Reposition();
  EXPECT_EQ(none->repositions, 1);
}

TEST_F(ScrollTest, GridPlacesCellsByLineSkippingHiddenChildren) {
  GameObject* o = Child(root, "Grid");
  auto* grid = o->AddComponent<UIGrid>();
  grid->cellWidth = 50;
  grid->cellHeight = 20;
  grid->maxPerLine = 2;
  grid->sorting = UISorting::Alphabetic;
  for (const char* name : {"d", "b", "c", "a", "e"}) Child(o, name);
  o->transform()->Find("c")->gameObject()->SetActive(false);
  grid->Reposition();
  auto at = [&](const char* name) { return o->transform()->Find(name)->localPosition; };
  EXPECT_EQ(at("a"), (Vector3{0, 0, 0}));
  EXPECT_EQ(at("b"), (Vector3{50, 0, 0}));
  EXPECT_EQ(at("d"), (Vector3{0, -20, 0}));
  EXPECT_EQ(at("e"), (Vector3{50, -20, 0}));
  grid->arrangement = UIGrid::Arrangement::Vertical;
  grid->repositionNow = true;
  engine->RunFrames(2);
  EXPECT_EQ(at("b"), (Vector3{0, -20, 0}));
  EXPECT_EQ(at("d"), (Vector3{50, 0, 0}));
  // Zero-size cells put everything at the origin, with a warning, and end.
  grid->cellWidth = 0;
  grid->cellHeight = std::nanf("");
  grid->Reposition();
  EXPECT_EQ(at("e"), (Vector3{0, 0, 0}));
}

TEST_F(ScrollTest, DragPastTheEndSpringsBackWithOneFinishedCall) {
  MakeList(5);  // 500 high in a 200 window: scrolls 0..300
  engine->RunFrame();
  int started = 0, finished = 0;
  view->onDragStarted.push_back([&] { ++started; });
  view->onDragFinished.push_back([&] { ++finished; });
  // Dragging down at the top pulls the content past its start.
  ASSERT_TRUE(UIDriver::Drag("UI Root/List/Table/Row000", {0, -128}, 4));
  engine->RunFrames(5);
  EXPECT_LT(Scrolled(), -100.0f);
  engine->RunFrame();  // release
  EXPECT_EQ(started, 1);
  EXPECT_EQ(finished, 1);
  auto* spring = list->gameObject()->GetComponent<SpringPanel>();
  ASSERT_NE(spring, nullptr);
  int springDone = 0;
  spring->onFinished = [&] { ++springDone; };
  EXPECT_TRUE(engine->RunUntil([&] { return !spring->enabled(); }, 600));
  engine->RunFrames(30);
  EXPECT_EQ(springDone, 1);
  EXPECT_EQ(Scrolled(), 0.0f);
  EXPECT_NEAR(list->clipOffset.y, 0.0f, 1e-3f);
  EXPECT_EQ(view->currentMomentum, Vector3{});

  // A spring to a non-finite target is refused.
  EXPECT_EQ(SpringPanel::Begin(list->gameObject(), {0, std::nanf(""), 0}, 8), nullptr);
  // A NaN drag moves nothing.
  view->Press(true);
  view->Drag({0, std::nanf("")});
  view->Press(false);
  EXPECT_EQ(Scrolled(), 0.0f);
}

TEST_F(ScrollTest, MomentumCoastsDecaysAndStops) {
  MakeList(20);  // 2000 high
  engine->RunFrame();
  ASSERT_TRUE(UIDriver::Drag("UI Root/List/Table/Row001", {0, 160}, 4));
  engine->RunFrames(5);
  EXPECT_NEAR(Scrolled(), 150.0f, 1e-3f);
  engine->RunFrame();  // released: the content starts to coast in the same frame
  const float atRelease = Scrolled();
  EXPECT_GT(atRelease, 150.0f);
  EXPECT_GT(view->currentMomentum.y, 0.0f);
  int frames = 0;
  EXPECT_TRUE(engine->RunUntil([&] {
    ++frames;
    return std::fabs(view->currentMomentum.y) <= 0.001f;
  }, 1000));
  EXPECT_LT(frames, 200);
  const float coasted = Scrolled();
  EXPECT_GT(coasted, atRelease);
  engine->RunUntil([&] { return view->currentMomentum == Vector3{}; }, 1000);
  engine->RunFrames(5);
  EXPECT_NEAR(Scrolled(), coasted, 0.05f);
  // Same inputs, same result: the list moved by the clip offset's opposite.
  EXPECT_EQ(list->clipOffset.y, -Scrolled());
  // Momentum amount 0 stops at release.
  view->momentumAmount = 0;
  ASSERT_TRUE(UIDriver::Drag("UI Root/List/Table/Row005", {0, 64}, 4));
  engine->RunFrames(6);
  EXPECT_EQ(view->currentMomentum, Vector3{});
}

TEST_F(ScrollTest, CenterOnChildPicksTheNearestChild) {
  MakeList(6);
  auto* centre = table->gameObject()->AddComponent<UICenterOnChild>();
  int done = 0;
  centre->onFinished = [&] { ++done; };
  engine->RunFrame();
  // Scrolled by 180, row 3's origin (its top-left corner) is 20 below the view's centre, row 2's
  // 80 above it.
  view->MoveRelative({0, 180, 0});
  centre->Recenter();
  ASSERT_NE(centre->centeredObject(), nullptr);
  EXPECT_EQ(centre->centeredObject()->name(), "Row003");
  engine->RunUntil([&] { return done > 0; }, 600);
  engine->RunFrames(10);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(table->transform()->Find("Row003")->position().y, 0.0f);
}

TEST_F(ScrollTest, InputFieldSubmitCancelLimitAndValidation) {
  GameObject* field = Child(root, "Name");
  field->AddComponent<UIWidget>()->SetDimensions(200, 40);
  field->AddComponent<BoxCollider>()->size = {200, 40, 0};
  auto* label = Child(field, "Label")->AddComponent<UILabel>();
  auto* input = field->AddComponent<UIInput>();
  input->label = label;
  input->defaultText = "Your name";
  input->characterLimit = 5;
  std::vector<std::string> submitted;
  input->onSubmit.push_back([&] { submitted.push_back(UIInput::current()->value()); });
  engine->RunFrame();
  EXPECT_EQ(label->text(), "Your name");

  // Typed by path: beyond the limit is dropped (code points, not bytes); a line break submits.
  ASSERT_TRUE(UIDriver::Type("UI Root/Name", "h\xC3\xA9llo w\n"));
  engine->RunFrames(3);
  EXPECT_EQ(submitted, (std::vector<std::string>{"h\xC3\xA9llo"}));
  EXPECT_FALSE(input->isSelected());
  EXPECT_EQ(label->text(), "h\xC3\xA9llo");

  // Editing then Escape restores the earlier value.
  UIDriver::Type("UI Root/Name", "\b\b");
  engine->RunFrames(3);
  EXPECT_EQ(input->value(), "h\xC3\xA9l");
  EXPECT_EQ(input->caretPosition(), 3u);
  UIDriver::Key(KeyCode::Escape);
  engine->RunFrames(2);
  EXPECT_EQ(input->value(), "h\xC3\xA9llo");
  EXPECT_FALSE(input->isSelected());

  struct Case {
    UIInput::Validation validation;
    const char* typed;
    const char* expected;
  };
  const Case cases[] = {
      {UIInput::Validation::Integer, "-1a2-3", "-123"},
      {UIInput::Validation::Float, "1.2.3", "1.23"},
      {UIInput::Validation::Alphanumeric, "a b_c9", "abc9"},
      {UIInput::Validation::Username, "Ab_C!", "ab_c"},
      {UIInput::Validation::Name, "jOHN  smith", "John Smith"},
  };
  input->characterLimit = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    input->SetValue("");
    input->validation = c.validation;
    input->SetSelected(true);
    Input::Current()->InjectText(c.typed);
    engine->RunFrame();
    EXPECT_EQ(input->value(), c.expected);
    input->SetSelected(false);
  }
  // The hook sees each code point after the validation and may refuse it.
  input->validation = UIInput::Validation::None;
  input->onValidate = [](const std::string&, size_t, char32_t c) { return c == U'x' ? 0 : c; };
  input->SetValue("");
  input->SetSelected(true);
  Input::Current()->InjectText("axbx\xff");
  engine->RunFrame();
  EXPECT_EQ(input->value(), "ab");
  input->characterLimit = 1;
  input->SetValue("\xF0\x9F\x98\x80\xF0\x9F\x98\x80");
  EXPECT_EQ(input->value(), "\xF0\x9F\x98\x80");
}

TEST_F(ScrollTest, AScrollListDrivenByDragsByPathDumpsAGoldenText) {
  MakeList(5);
  auto* centre = table->gameObject()->AddComponent<UICenterOnChild>();
  engine->RunFrame();
  UIDriver::Drag("UI Root/List/Table/Row001", {0, 96}, 3);
  engine->RunFrames(5);
  engine->RunUntil([&] {
    auto* s = list->gameObject()->GetComponent<SpringPanel>();
    return s && !s->enabled();
  }, 600);
  ASSERT_NE(centre->centeredObject(), nullptr);
  UIDriver::Drag("UI Root/List/Table/Row004", {0, 400}, 4);  // past the end
  engine->RunFrames(6);
  engine->RunUntil([&] { return !list->gameObject()->GetComponent<SpringPanel>()->enabled(); }, 600);
  engine->RunFrames(2);
  ExpectGolden("scroll_dump.txt", UIDump::Tree(list->gameObject()));
}

}  // namespace
