/*
 * Checks that a script path finds one object among same-named siblings, and that the path made for
 * an object leads back to it. The fixture builds a small tree and keeps its rows in order, so a
 * case can name the expected row by index. ScriptPath::Find returns an object, or null with a
 * reason that is compared too.
 */
#include "tools/velocare/script_paths.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/ui_label.h"

namespace {

// A table of three rows of one name, each with its label, and a fourth row of another name.
class ScriptPathTest : public ::testing::Test {
 protected:
  // Rows are made in label order, so an index into rows is also the place a pick such as Row[2]
  // counts: 0 is Tyres, 1 Performance Body, 2 Engine.
  void SetUp() override {
    GameObject* root = GameObject::Create("Root");
    table = Child(root, "Table");
    for (const char* text : {"Tyres", "Performance Body", "Engine"}) {
      rows.push_back(Child(table, "Row"));
      Child(rows.back(), "NameLabel")->AddComponent<UILabel>()->SetText(text);
    }
    Child(table, "Footer");
  }
  static GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* child = GameObject::Create(name);
    child->transform()->SetParent(parent->transform(), false);
    return child;
  }

  // Constructed with the fixture, so it exists before SetUp creates the first object.
  Engine engine;
  GameObject* table = nullptr;
  std::vector<GameObject*> rows;
};

TEST_F(ScriptPathTest, SiblingsOfOneNameArePickedByPlaceOrLabelAndAMissedPickNamesThem) {
  struct Case {
    const char* path;
    int row;             // the row found, or -1
    const char* reason;  // when none is
  };
  const Case cases[] = {
      {"Root/Table/Row", 0, ""},
      {"Root/Table/Row[2]", 2, ""},
      {"Root/Table/Row{Performance Body}", 1, ""},
      {"Root/Table/Row{Engine}", 2, ""},
      {"Root/Table/Row[3]",
       -1, "'Root/Table/Row[3]': 3 objects are named 'Row' under 'Root/Table' ([0] to [2]), not [3]"},
      {"Root/Table/Row{Brakes}", -1,
       "no 'Row' under 'Root/Table' has a label 'Brakes'; their labels: [0] 'Tyres', [1] "
       "'Performance Body', [2] 'Engine'"},
      {"Root/Table/Nothing", -1, "missing: nothing at 'Root/Table/Nothing'"},
  };
  for (const Case& c : cases) {
    const ScriptPath::Found found = ScriptPath::Find(c.path);
    if (c.row >= 0) {
      EXPECT_EQ(found.object, rows[static_cast<size_t>(c.row)]) << c.path << ": " << found.reason;
    } else {
      EXPECT_EQ(found.object, nullptr) << c.path;
      // The expected reason may be just a part of the full text.
      EXPECT_NE(found.reason.find(c.reason), std::string::npos) << c.path << ": " << found.reason;
    }
  }
  // The unique path of each row comes back to it; the label's path goes through its row's pick.
  for (GameObject* row : rows) EXPECT_EQ(ScriptPath::Find(ScriptPath::UniquePathOf(row)).object, row);
  // rows[1] needs its [1] among three rows named Row; NameLabel is the only child of its name and
  // gets no pick.
  EXPECT_EQ(ScriptPath::UniquePathOf(rows[1]->transform()->GetChild(0)->gameObject()),
            "Root/Table/Row[1]/NameLabel");
  // Neither Root nor Table shares its name with a sibling, so the path stays plain.
  EXPECT_EQ(ScriptPath::UniquePathOf(table), "Root/Table");
}

}  // namespace
